#include "app/arquivos/CpfArquivo.h"

#include <QStringList>

#include "app/arquivos/Especie.h"
#include "app/nucleo/uGlobalRotinas.h"

namespace arquivos {

QString DigitosCpf(const QString& cpf) {
  const Leitura l = Le(Especie::Cpf, cpf);
  return l.vazio || !l.problema.isEmpty() ? QString() : l.valor;
}

QString CpfMascarado(const QString& cpf) {
  const QString d = SomenteNumeros(cpf);
  if (d.size() != 11) return {};
  return QStringLiteral("***.") + d.mid(3, 3) + u'.' + d.mid(6, 3) + QStringLiteral("-**");
}

QString CpfPontuado(const QString& cpf) {
  const QString d = SomenteNumeros(cpf);
  if (d.size() != 11) return cpf.trimmed();
  return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9);
}

QString ProblemaCpf(const QString& cpf) {
  return Problema(Especie::Cpf, cpf);
}

QString RecusaCpf(const bd::Linhas& linhas, const QString& id, const QString& nome,
                  const QString& cpf) {
  QStringList servidores;
  for (const bd::Linha& l : linhas) {
    const QString problema = ProblemaCpf(l[cpf].texto());
    if (!problema.isEmpty())
      servidores << QStringLiteral("%1 - %2: %3")
                        .arg(l[id].texto().trimmed(), l[nome].texto().trimmed(), problema);
  }
  if (servidores.isEmpty()) return {};
  return QStringLiteral(
             "Atenção, arquivo não gerado: servidores sem CPF válido (informe o CPF no cadastro "
             "do servidor):\n") +
         servidores.join(u'\n');
}

}  // namespace arquivos
