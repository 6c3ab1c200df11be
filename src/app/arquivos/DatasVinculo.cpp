#include "app/arquivos/DatasVinculo.h"

namespace arquivos {

namespace {

QString br(const QDate& d) {
  return d.toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

QVector<ProblemaDaData> ProblemasDasDatas(const DatasVinculo& d, bool exigeNascimento) {
  QVector<ProblemaDaData> r;
  if (!d.admissao.isValid())
    r << ProblemaDaData{DataDoVinculo::Admissao, QStringLiteral("data de admissão não informada")};
  if (!d.nascimento.isValid()) {
    if (exigeNascimento)
      r << ProblemaDaData{DataDoVinculo::Nascimento,
                          QStringLiteral("data de nascimento não informada")};
  } else if (d.admissao.isValid() && d.nascimento >= d.admissao) {
    r << ProblemaDaData{DataDoVinculo::Nascimento,
                        QStringLiteral("data de nascimento %1 não é anterior à admissão %2")
                            .arg(br(d.nascimento), br(d.admissao))};
  }
  if (d.demissao.isValid() && d.admissao.isValid() && d.demissao < d.admissao)
    r << ProblemaDaData{DataDoVinculo::Demissao,
                        QStringLiteral("data de demissão %1 anterior à admissão %2")
                            .arg(br(d.demissao), br(d.admissao))};
  return r;
}

QStringList ProblemasDatas(const DatasVinculo& d, bool exigeNascimento) {
  QStringList r;
  for (const ProblemaDaData& p : ProblemasDasDatas(d, exigeNascimento))
    r << p.texto;
  return r;
}

QString AdmitidoDepois(const QDate& admissao, const QDate& fim) {
  if (!admissao.isValid() || !fim.isValid() || admissao <= fim) return {};
  return QStringLiteral("admitido em %1, depois do período do arquivo, até %2")
      .arg(br(admissao), br(fim));
}

QDate FimDoMes(const Periodo& periodo) {
  return periodo.ultimoDia();
}

}  // namespace arquivos
