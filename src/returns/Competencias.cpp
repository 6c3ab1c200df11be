#include "returns/Competencias.h"

#include "app/dados/Transacao.h"
#include "returns/LogRetornos.h"

namespace retornos {

Competencias::Competencias(bd::Transacao& t) {
  for (const bd::Linha& l : t.consultar(
           QStringLiteral("SELECT MES, ANO, MES_SEFIP, ANO_SEFIP FROM PARAMETROS WHERE MES > '12' "
                          "ORDER BY ANO, MES"))) {
    QString porque;
    const Periodo p =
        Periodo::LeCampos(l[0].texto(), l[1].texto(), leitura::Meses::DaFolha, &porque);
    if (!p.valido()) {
      problemas_ << QStringLiteral("a folha de Parâmetros não é um período: %1").arg(porque);
      continue;
    }
    // A month written short ("9") sorts above "12" as text: a month is its own competence.
    if (!p.acimaDe12()) continue;
    const QString mes = l[2].texto().trimmed(), ano = l[3].texto().trimmed();
    const Periodo c = Periodo::LeCampos(mes, ano, leitura::Meses::DoAno, &porque);
    if (c.valido()) {
      porPeriodo_.emplace(p, c);
      ordem_.append(p);
    } else if (!mes.isEmpty() || !ano.isEmpty()) {
      const QString problema =
          QStringLiteral(
              "a folha %1 não tem competência SEFIP em Parâmetros: \"Mês SEFIP\" \"%2\" e "
              "\"Ano SEFIP\" \"%3\" não são um mês (%4)")
              .arg(p.texto(), mes, ano, porque);
      problemaDe_.emplace(p, problema);
      problemas_ << problema;
    }
  }
  for (const QString& problema : problemas_)
    qCWarning(lcRetornos).noquote() << problema;
}

std::optional<Periodo> Competencias::de(const Periodo& periodo) const {
  if (!periodo.valido()) return std::nullopt;
  if (periodo.mensal()) return periodo;
  const auto i = porPeriodo_.find(periodo);
  if (i == porPeriodo_.end()) return std::nullopt;
  return i->second;
}

QVector<Periodo> Competencias::acimaDe12(const Periodo& competencia) const {
  QVector<Periodo> r;
  for (const Periodo& p : ordem_)
    if (porPeriodo_.at(p) == competencia) r.append(p);
  return r;
}

QVector<Periodo> Competencias::complementaresDeOutroAno(int ano) const {
  QVector<Periodo> r;
  for (const Periodo& p : ordem_)
    if (p.complementar() && p.ano() != ano && porPeriodo_.at(p).ano() == ano) r.append(p);
  return r;
}

QString Competencias::problema(const Periodo& periodo) const {
  const auto i = problemaDe_.find(periodo);
  return i == problemaDe_.end() ? QString() : i->second;
}

void SemCompetencia::anota(const Periodo& periodo, const QString& problema) {
  if (problema.isEmpty())
    periodos_.insert(periodo.texto());
  else
    anotaLinha(problema);
}

void SemCompetencia::anotaLinha(const QString& problema) {
  if (!problemas_.contains(problema)) problemas_ << problema;
}

QString SemCompetencia::aviso(const QString& retorno) const {
  QStringList partes;
  if (!periodos_.isEmpty()) {
    QStringList ordenados = periodos_.values();
    ordenados.sort();
    for (const QString& periodo : ordenados)
      qCWarning(lcRetornos).noquote()
          << QStringLiteral(
                 "%1: a folha %2 não tem competência SEFIP em Parâmetros; suas linhas "
                 "não entram no arquivo.")
                 .arg(retorno, periodo);
    partes << QStringLiteral(
                  "Atenção, as linhas da(s) folha(s) %1 não entraram no arquivo: a folha não tem "
                  "\"Mês SEFIP\" e \"Ano SEFIP\" em Parâmetros. Informe-os e gere o arquivo de "
                  "novo.")
                  .arg(ordenados.join(QStringLiteral(", ")));
  }
  if (!problemas_.isEmpty()) {
    for (const QString& problema : problemas_)
      qCWarning(lcRetornos).noquote() << QStringLiteral("%1: %2").arg(retorno, problema);
    partes << QStringLiteral(
                  "Atenção, estas linhas não entraram no arquivo; corrija Parâmetros e gere o "
                  "arquivo de novo:\n") +
                  problemas_.join(u'\n');
  }
  return partes.join(QStringLiteral("\n\n"));
}

}  // namespace retornos
