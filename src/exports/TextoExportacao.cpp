#include "exports/TextoExportacao.h"

#include "app/arquivos/ConjuntoArquivos.h"
#include "app/nucleo/uGlobalRotinas.h"

namespace exportacao {

QString LiteralSql(const QString& texto) {
  QString t = texto;
  t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  t.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + t + QLatin1Char('\'');
}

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

ArquivoTexto::ArquivoTexto(const QString& pasta, const QString& nome)
    : conjunto_(std::make_unique<ConjuntoArquivos>(pasta)) {
  conjunto_->novo(nome);
}

ArquivoTexto::~ArquivoTexto() = default;

void ArquivoTexto::linha(const QString& texto) {
  conjunto_->linha(texto);
}

void ArquivoTexto::conclui() {
  conjunto_->confirma();
}

}  // namespace exportacao
