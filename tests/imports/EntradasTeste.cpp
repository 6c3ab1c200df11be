#include "EntradasTeste.h"

#include "app/dados/ErroFolha.h"
#include "app/planilha/PlanilhaCsv.h"
#include "consignments/Credores.h"

namespace entradas_teste {

QString emErro(const std::function<void()>& f) {
  try {
    f();
  } catch (const ErroFolha& e) {
    return e.texto();
  }
  return {};
}

QString linhaDaPlanilha(const QMap<QString, QString>& celulas, int colunas) {
  QStringList campos(colunas);
  for (auto it = celulas.begin(); it != celulas.end(); ++it)
    campos[planilha::NumeroColuna(it.key()) - 1] = it.value();
  return campos.join(u';') + QStringLiteral("\r\n");
}

bd::Linha linhaAntiga(const QMap<QString, bd::Valor>& valores, const QStringList& colunas) {
  QVector<bd::Valor> v(colunas.size());
  for (int i = 0; i < colunas.size(); ++i)
    v[i] = valores.value(colunas[i]);
  return bd::Linha(std::make_shared<const bd::Colunas>(colunas), v);
}

const QStringList& ColunasDoTamaril() {
  static const QStringList c = {"CODFUN",  "NOMFUN", "CPFFUN",    "PISFUN", "AGENCIA",  "CONBPG",
                                "CODCOMP", "DTANAS", "MAE",       "PAI",    "NIVELESC", "DTAADM",
                                "SITFUN",  "TITULO", "SECAO",     "ZONA",   "FOTO",     "DTAOPC",
                                "CARIDE",  "ORGIDE", "SEXFUN",    "MUNFUN", "CEPFUN",   "ENDFUN",
                                "BAIFUN",  "ESTFUN", "LOCAL_NASC"};
  return c;
}

QMap<QString, QString> LinhaDeConsignado(consignados::Modelo modelo) {
  if (modelo == consignados::Modelo::Mensal)
    return {{"A", "7"}, {"B", "1"},  {"C", "2020"},   {"D", "001"},
            {"E", "3"}, {"F", "24"}, {"G", "100,00"}, {"H", "123.456.789-09"}};
  return {{"B", "7"}, {"C", "123.456.789-09"}, {"E", "100,00"}};
}

QString PlanilhaDeConsignados(consignados::Modelo modelo, const QMap<QString, QString>& linha) {
  return (modelo == consignados::Modelo::Mensal
              ? QStringLiteral("MATRICULA;MES;ANO;BANCO;PRAZO;TOTAL;VALOR;CPF\r\n")
              : QString()) +
         linhaDaPlanilha(linha, 8);
}

consignados::ResultadoImportacao ImportaConsignados(bd::Conexao& conexao,
                                                    consignados::Modelo modelo,
                                                    const QString& texto) {
  const auto p = planilha::PlanilhaCsv::deBytes(texto.toUtf8());
  const consignados::Periodo periodo{QStringLiteral("01"), QStringLiteral("2020")};
  return modelo == consignados::Modelo::Mensal
             ? consignados::ImportaMensal(conexao, p, periodo,
                                          consignados::Credores({750, 550, 850, 860, 870, 880}))
             : consignados::ImportaSimples(conexao, p, periodo);
}

}  // namespace entradas_teste
