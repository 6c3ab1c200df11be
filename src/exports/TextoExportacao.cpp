#include "exports/TextoExportacao.h"

#include "app/arquivos/Quantia.h"
#include "app/dados/Leituras.h"
#include "app/nucleo/uGlobalRotinas.h"

namespace exportacao {

QString DinheiroVirgula(Dinheiro valor) {
  return arquivos::Escrito(arquivos::Decimal(u',', arquivos::kDigitosDoCadastro, true), valor);
}

QString DinheiroCompacto(Dinheiro valor) {
  return arquivos::Escrito(arquivos::DecimalCompacta(arquivos::kDigitosDoCadastro), valor);
}

QString MesDoItem(const QString& item) {
  const QString mes = item.left(2);
  return mes >= QLatin1String("01") && mes <= QLatin1String("12") && mes.size() == 2 ? mes
                                                                                     : QString();
}

QString MesComNome(const QString& mes) {
  if (MesDoItem(mes) != mes) return {};
  const auto m = leitura::LeMes(mes, leitura::Meses::DoAno);
  return m ? ItemDoPeriodo(*m) : QString();
}

}  // namespace exportacao
