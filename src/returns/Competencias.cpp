#include "returns/Competencias.h"

#include "app/dados/Transacao.h"
#include "returns/LogRetornos.h"

namespace retornos {

namespace {

QString chave(const QString& mes, const QString& ano) {
  return mes.trimmed() + u'/' + ano.trimmed();
}

}  // namespace

Competencias::Competencias(bd::Transacao& t) {
  for (const bd::Linha& l : t.consultar(
           QStringLiteral("SELECT MES, ANO, MES_SEFIP, ANO_SEFIP FROM PARAMETROS WHERE MES > '12' "
                          "ORDER BY ANO, MES"))) {
    bool okMes = false, okAno = false;
    const int mes = l[2].texto().trimmed().toInt(&okMes);
    const int ano = l[3].texto().trimmed().toInt(&okAno);
    if (!okMes || !okAno || mes < 1 || mes > 12 || ano < 1) continue;
    const PeriodoFolha p{l[0].texto().trimmed(), l[1].texto().trimmed()};
    porPeriodo_.insert(chave(p.mes, p.ano), {mes, ano});
    ordem_.append(p);
  }
}

std::optional<Competencia> Competencias::de(const QString& mes, const QString& ano) const {
  bool okMes = false, okAno = false;
  const int m = mes.trimmed().toInt(&okMes);
  const int a = ano.trimmed().toInt(&okAno);
  if (!okMes || !okAno) return std::nullopt;
  if (m >= 1 && m <= 12) return Competencia{m, a};
  const auto i = porPeriodo_.constFind(chave(mes, ano));
  if (i == porPeriodo_.cend()) return std::nullopt;
  return *i;
}

QVector<PeriodoFolha> Competencias::acimaDe12(int mes, int ano) const {
  QVector<PeriodoFolha> r;
  for (const PeriodoFolha& p : ordem_)
    if (porPeriodo_.value(chave(p.mes, p.ano)) == Competencia{mes, ano}) r.append(p);
  return r;
}

QVector<PeriodoFolha> Competencias::complementaresDeOutroAno(int ano) const {
  QVector<PeriodoFolha> r;
  for (const PeriodoFolha& p : ordem_)
    if (p.mes > QStringLiteral("13") && p.ano.toInt() != ano &&
        porPeriodo_.value(chave(p.mes, p.ano)).ano == ano)
      r.append(p);
  return r;
}

void SemCompetencia::anota(const QString& mes, const QString& ano) {
  periodos_.insert(chave(mes, ano));
}

QString SemCompetencia::aviso(const QString& retorno) const {
  if (periodos_.isEmpty()) return {};
  QStringList ordenados = periodos_.values();
  ordenados.sort();
  for (const QString& periodo : ordenados)
    qCWarning(lcRetornos).noquote()
        << QStringLiteral(
               "%1: a folha %2 não tem competência SEFIP em Parâmetros; suas linhas "
               "não entram no arquivo.")
               .arg(retorno, periodo);
  return QStringLiteral(
             "Atenção, as linhas da(s) folha(s) %1 não entraram no arquivo: a folha não tem "
             "\"Mês SEFIP\" e \"Ano SEFIP\" em Parâmetros. Informe-os e gere o arquivo de novo.")
      .arg(ordenados.join(QStringLiteral(", ")));
}

}  // namespace retornos
