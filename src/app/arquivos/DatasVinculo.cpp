#include "app/arquivos/DatasVinculo.h"

namespace arquivos {

namespace {

QString br(const QDate& d) {
  return d.toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

QStringList ProblemasDatas(const DatasVinculo& d, bool exigeNascimento) {
  QStringList r;
  if (!d.admissao.isValid()) r << QStringLiteral("data de admissão não informada");
  if (!d.nascimento.isValid()) {
    if (exigeNascimento) r << QStringLiteral("data de nascimento não informada");
  } else if (d.admissao.isValid() && d.nascimento >= d.admissao) {
    r << QStringLiteral("data de nascimento %1 não é anterior à admissão %2")
             .arg(br(d.nascimento), br(d.admissao));
  }
  if (d.demissao.isValid() && d.admissao.isValid() && d.demissao < d.admissao)
    r << QStringLiteral("data de demissão %1 anterior à admissão %2")
             .arg(br(d.demissao), br(d.admissao));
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
