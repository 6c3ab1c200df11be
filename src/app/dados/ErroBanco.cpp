#include "app/dados/ErroBanco.h"

#include <QStringList>

namespace bd {

ErroBanco::ErroBanco(const QString& texto, QVector<qint64> codigos)
    : ErroFolha(texto), codigos_(std::move(codigos)) {}

bool ErroBanco::conflito() const {
  return tem(kImpasse) || tem(kConflitoDeAtualizacao) || tem(kConflitoDeLeitura) ||
         tem(kConflitoDeBloqueio) || tem(kEsperaEsgotada) || tem(kTransacaoConcorrente);
}

const char ErroBanco::kTextoConexaoPerdida[] =
    "A conexão com o banco de dados foi perdida: o servidor do banco de dados a encerrou ou "
    "parou, ou a rede falhou. O que não estava gravado quando ela caiu não foi gravado. Feche o "
    "sistema e entre de novo.";

ErroBanco ErroBanco::ConexaoPerdida(const QString& textoDoMotor, QVector<qint64> codigos) {
  ErroBanco e(QString::fromUtf8(kTextoConexaoPerdida), std::move(codigos));
  e.perdida_ = true;
  e.textoDoMotor_ = textoDoMotor;
  return e;
}

bool ErroBanco::CodigosDeConexaoPerdida(const QVector<qint64>& codigos) {
  for (qint64 c : {kConexaoEncerrada, kBancoDesligado, kFalhaDeRede, kFalhaDeLeitura,
                   kFalhaDeEscrita, kConexaoCaiu, kConexaoPerdida})
    if (codigos.contains(c)) return true;
  return false;
}

QString ErroBanco::detalhes() const {
  if (codigos_.isEmpty()) return textoDoMotor_;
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
  if (!textoDoMotor_.isEmpty()) d += u' ' + textoDoMotor_;
  return d;
}

}  // namespace bd
