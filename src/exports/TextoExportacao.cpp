#include "exports/TextoExportacao.h"

#include "app/nucleo/uGlobalRotinas.h"

namespace exportacao {

QString DinheiroVirgula(Dinheiro valor) {
  QString texto = valor.textoSimples();
  texto[texto.size() - 3] = QLatin1Char(',');
  return texto;
}

QString DinheiroCompacto(Dinheiro valor) {
  QString texto = DinheiroVirgula(valor);
  while (texto.endsWith(QLatin1Char('0')))
    texto.chop(1);
  if (texto.endsWith(QLatin1Char(','))) texto.chop(1);
  return texto;
}

QString MesDoItem(const QString& item) {
  const QString mes = item.left(2);
  return mes >= QLatin1String("01") && mes <= QLatin1String("12") && mes.size() == 2 ? mes
                                                                                     : QString();
}

QString MesComNome(const QString& mes) {
  if (MesDoItem(mes) != mes) return {};
  return ItemDoPeriodo(mes.toInt());
}

}  // namespace exportacao
