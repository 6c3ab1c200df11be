#include "exports/DocumentosExportacao.h"

#include "app/arquivos/CpfArquivo.h"
#include "app/arquivos/IdentificadoresArquivo.h"
#include "app/nucleo/uGlobalRotinas.h"

namespace exportacao {

QString DaUnidade(const QString& codigo) {
  return QStringLiteral("da unidade autônoma ") + codigo.trimmed();
}

void Pendencias::anota(const QString& matricula, const QString& nome, const QString& problema) {
  const QString chave = matricula.trimmed();
  if (!problemas_.contains(chave)) {
    chaves_ << chave;
    nomes_.insert(chave, nome.trimmed());
  }
  QStringList& lista = problemas_[chave];
  if (!lista.contains(problema)) lista << problema;
}

void Pendencias::cpf(const QString& matricula, const QString& nome, const QString& cpf,
                     const QString& qual) {
  QString problema = arquivos::ProblemaCpf(cpf);
  if (problema.isEmpty()) return;
  // "CPF não informado" names the CPF first.
  anota(matricula, nome, problema.replace(0, 3, qual));
}

void Pendencias::pis(const QString& matricula, const QString& nome, const QString& pis,
                     const QString& qual) {
  // Zeros only is how a register keeps "no PIS".
  const QString digitos = SomenteNumeros(pis);
  if (digitos.count(u'0') == digitos.size() || !arquivos::DigitosPis(pis).isEmpty()) return;
  anota(matricula, nome, QStringLiteral("%1 \"%2\" inválido").arg(qual, pis.trimmed()));
}

void Pendencias::cnpj(const QString& cnpj, const QString& deQuem, const QString& onde) {
  const QString problema = arquivos::ProblemaCnpj(cnpj);
  if (problema.isEmpty()) return;
  const QString linha = QStringLiteral("%1 %2; corrija-o em \"%3\".").arg(problema, deQuem, onde);
  if (!outras_.contains(linha)) outras_ << linha;
}

QStringList Pendencias::linhas() const {
  QStringList l;
  for (const QString& chave : chaves_)
    l << QStringLiteral("%1 - %2: %3")
             .arg(chave, nomes_.value(chave), problemas_.value(chave).join(QStringLiteral("; ")));
  return l + outras_;
}

QString Pendencias::texto() const {
  if (vazia()) return {};
  return QStringLiteral(
             "Atenção, o arquivo foi gravado com estes dados como estão no cadastro; corrija-os "
             "e gere o arquivo de novo:\n") +
         linhas().join(QLatin1Char('\n'));
}

}  // namespace exportacao
