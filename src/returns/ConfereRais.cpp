#include "returns/ConfereRais.h"

#include <QDate>

#include "app/arquivos/CpfArquivo.h"
#include "app/arquivos/IdentificadoresArquivo.h"
#include "app/nucleo/uGlobalRotinas.h"

namespace rais {

namespace {

// Where the body's identifiers are corrected.
const QString kOndeResponsavel = QStringLiteral("\"Órgão Público\", aba \"Responsável SEFIP\"");

// A contribution CNPJ of the dialog: a valid one, or zeros for none.
QString problemaContribuicao(const QString& cnpj) {
  return cnpj == QString(14, u'0') ? QString() : arquivos::ProblemaCnpj(cnpj);
}

// The responsible's inscription by its type: a CNPJ or a CPF must be right.
QString problemaInscricao(const QString& tipo, const QString& inscricao) {
  if (inscricao.trimmed().isEmpty()) return QStringLiteral("inscrição não informada");
  if (tipo.trimmed().startsWith(u'1')) return arquivos::ProblemaCnpj(inscricao);
  if (tipo.trimmed().startsWith(u'4')) return arquivos::ProblemaCpf(inscricao);
  return {};
}

// A code of the body the file carries as its digits (municipality, activity): exactly `n`.
QString problemaCodigo(const QString& codigo, int n) {
  const QString c = codigo.trimmed();
  if (c.isEmpty()) return QStringLiteral("não informado");
  if (SomenteNumeros(c) != c || c.size() != n)
    return QStringLiteral("\"%1\" não tem %2 dígitos").arg(c).arg(n);
  return {};
}

retornos::ServidorNomeado nomeado(const bd::Linha& l) {
  return {l["IDSERVIDOR"].texto(), l["NOME"].texto()};
}

// The checks of a bond the file reports: it carries his CPF, PIS and birth date.
void confereVinculo(const bd::Linha& s, retornos::Pendencias& r) {
  const retornos::ServidorNomeado quem = nomeado(s);
  r.doServidor(quem, arquivos::ProblemaCpf(s["CPF"].texto()));
  r.doServidor(quem, arquivos::ProblemaPis(s["PIS_PASEP"].texto()));
  if (s["DATA_NASCIMENTO"].nulo())
    r.doServidor(quem, QStringLiteral("data de nascimento não informada"));
}

// One person per CPF and per PIS: two names under one of them is a typing error that would
// give one person's number to another.
void confereMesmaPessoa(const bd::Linhas& vinculos, retornos::Pendencias& r) {
  QVector<retornos::ComIdentificador> cpf, pis;
  for (const bd::Linha& s : vinculos) {
    cpf.append({arquivos::DigitosCpf(s["CPF"].texto()), s["CPF"].texto(), nomeado(s)});
    pis.append({arquivos::DigitosPis(s["PIS_PASEP"].texto()), s["PIS_PASEP"].texto(), nomeado(s)});
  }
  for (const QString& l : retornos::MesmoIdentificadorOutroNome(cpf, QStringLiteral("CPF")))
    r.deVarios(l);
  for (const QString& l : retornos::MesmoIdentificadorOutroNome(pis, QStringLiteral("PIS")))
    r.deVarios(l);
}

}  // namespace

void ConfereOrgao(const bd::Linha& o, const Pedido& p, retornos::Pendencias& r) {
  r.doOrgao(QStringLiteral("CNPJ do órgão (\"Órgão Público\", campo \"CNPJ\")"),
            arquivos::ProblemaCnpj(o["IDORGAO"].texto()));
  r.doOrgao(QStringLiteral("Município (\"Órgão Público\", campo \"Código IBGE\")"),
            problemaCodigo(o["CODIGO_IBGE"].texto(), 7));
  r.doOrgao(QStringLiteral("CNAE (\"Órgão Público\", campo \"Código CNAE\")"),
            problemaCodigo(o["CODIGO_CNAE"].texto(), 7));
  const QDate geracao(p.ano.toInt(), p.mes.toInt(), p.dia.toInt());
  r.doOrgao(QStringLiteral("Data de geração (nesta janela)"),
            geracao.isValid()
                ? QString()
                : QStringLiteral("\"%1/%2/%3\" não é uma data").arg(p.dia, p.mes, p.ano));
  r.doOrgao(
      QStringLiteral("Inscrição do responsável (%1, campo \"CPF/CEI/CNPJ\")").arg(kOndeResponsavel),
      problemaInscricao(o["TIPO_INSC_RESPONSAVEL"].texto(), o["INSCRICAO_RESPONSAVEL"].texto()));
  r.doOrgao(QStringLiteral("CPF do responsável (%1, campo \"CPF Responsável RAIS\")")
                .arg(kOndeResponsavel),
            arquivos::ProblemaCpf(o["CPF_RESPONSAVEL"].texto()));
  r.doOrgao(
      QStringLiteral("Nascimento do responsável (%1, campo \"Nascimento Responsável\")")
          .arg(kOndeResponsavel),
      o["D_NASCIMENTO_RESPONSAVEL"].nulo() ? QStringLiteral("data não informada") : QString());
  r.doOrgao(
      QStringLiteral("CNPJ Contribuição Sindical - Mensal (nesta janela; zeros quando não há)"),
      problemaContribuicao(p.cnpjMensal));
  r.doOrgao(
      QStringLiteral("CNPJ Contribuição Associativa - Anual (nesta janela; zeros quando não há)"),
      problemaContribuicao(p.cnpjAnual));
}

void ConfereVinculos(const bd::Linhas& vinculos, retornos::Pendencias& r) {
  for (const bd::Linha& s : vinculos)
    confereVinculo(s, r);
  confereMesmaPessoa(vinculos, r);
}

}  // namespace rais
