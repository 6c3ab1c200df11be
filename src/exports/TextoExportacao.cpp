#include "exports/TextoExportacao.h"

#include "app/arquivos/ConjuntoArquivos.h"
#include "app/nucleo/uGlobalRotinas.h"

namespace exportacao {

namespace {

QString Absoluto(Dinheiro valor, const QString& separador, bool compacto) {
  const std::int64_t c = valor.centavos();
  const std::uint64_t absoluto = c < 0 ? std::uint64_t(0) - std::uint64_t(c) : std::uint64_t(c);
  QString texto = QString::number(absoluto / 100);
  QString decimais = QStringLiteral("%1").arg(absoluto % 100, 2, 10, QLatin1Char('0'));
  if (compacto) {
    while (decimais.endsWith(QLatin1Char('0')))
      decimais.chop(1);
  }
  if (!decimais.isEmpty()) texto += separador + decimais;
  if (c < 0) texto.prepend(QLatin1Char('-'));
  return texto;
}

}  // namespace

QString LiteralSql(const QString& texto) {
  QString t = texto;
  t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  t.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + t + QLatin1Char('\'');
}

QString DinheiroCompacto(Dinheiro valor) {
  return Absoluto(valor, QStringLiteral(","), true);
}

QString DinheiroVirgula(Dinheiro valor) {
  return Absoluto(valor, QStringLiteral(","), false);
}

QString DinheiroPonto(Dinheiro valor) {
  return Absoluto(valor, QStringLiteral("."), false);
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
