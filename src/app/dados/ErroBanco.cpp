#include "app/dados/ErroBanco.h"

#include <QStringList>

namespace bd {

ErroBanco::ErroBanco(const QString& texto, QVector<qint64> codigos)
    : ErroFolha(texto), codigos_(std::move(codigos)) {}

bool ErroBanco::conflito() const {
  return tem(kImpasse) || tem(kConflitoDeAtualizacao) || tem(kConflitoDeLeitura) ||
         tem(kConflitoDeBloqueio) || tem(kEsperaEsgotada) || tem(kTransacaoConcorrente);
}

QString ErroBanco::detalhes() const {
  if (codigos_.isEmpty()) return {};
  QStringList c;
  for (qint64 n : codigos_)
    c << QString::number(n);
  QString d = QStringLiteral("[códigos: ") + c.join(QStringLiteral(", ")) + u']';
  if (transacaoConcorrente_)
    d += QStringLiteral(" [transação concorrente %1%2%3]")
             .arg(*transacaoConcorrente_)
             .arg(ocupante_.ativo ? QStringLiteral(", ativa") : QString())
             .arg(ocupante_.trabalho.isEmpty() ? QString()
                                               : QStringLiteral(", ") + ocupante_.trabalho);
  return d;
}

}  // namespace bd
