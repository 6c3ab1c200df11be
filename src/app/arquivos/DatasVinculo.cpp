#include "app/arquivos/DatasVinculo.h"

#include "app/dados/Leituras.h"

namespace arquivos {

namespace {

QString br(const QDate& d) {
  return d.toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

QVector<ProblemaDaData> ProblemasDasDatas(const DatasVinculo& datas, bool exigeNascimento) {
  QVector<ProblemaDaData> r;
  // A date of a year the system does not serve (an older database's 02/01/0020) is named as its
  // own fault and compared with nothing: the sound dates beside it are not blamed for it.
  DatasVinculo d = datas;
  const auto foraDosAnos = [&r](QDate& data, DataDoVinculo qual, const char* campo) {
    const QString problema = leitura::ProblemaDoAno(data);
    if (problema.isEmpty()) return false;
    r << ProblemaDaData{qual, QString::fromUtf8(campo) + QStringLiteral(": ") + problema};
    data = QDate();
    return true;
  };
  const bool admissaoFora = foraDosAnos(d.admissao, DataDoVinculo::Admissao, "data de admissão");
  const bool nascimentoFora =
      foraDosAnos(d.nascimento, DataDoVinculo::Nascimento, "data de nascimento");
  foraDosAnos(d.demissao, DataDoVinculo::Demissao, "data de demissão");
  if (!d.admissao.isValid() && !admissaoFora)
    r << ProblemaDaData{DataDoVinculo::Admissao, QStringLiteral("data de admissão não informada")};
  if (!d.nascimento.isValid()) {
    if (exigeNascimento && !nascimentoFora)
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
