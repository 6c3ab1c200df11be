#include "app/dados/ErroBanco.h"

#include <QStringList>
#include <cerrno>

#include "app/dados/CausaDoMotor.h"

namespace bd {

ErroBanco::ErroBanco(const QString& texto, QVector<qint64> codigos)
    : ErroFolha(texto), codigos_(std::move(codigos)) {}

ErroBanco ErroBanco::DoMotor(const QString& textoDoMotor, QVector<qint64> codigos) {
  ErroBanco e(QString(), std::move(codigos));
  e.textoDoMotor_ = textoDoMotor;
  e.dizACausa();
  return e;
}

void ErroBanco::dizACausa() {
  if (!codigos_.isEmpty()) defineTexto(TextoDoMotor(*this));
}

bool ErroBanco::conflito() const {
  return tem(kImpasse) || tem(kConflitoDeAtualizacao) || tem(kConflitoDeLeitura) ||
         tem(kConflitoDeBloqueio) || tem(kEsperaEsgotada) || tem(kTransacaoConcorrente);
}

bool ErroBanco::threadNaoIniciada() const {
  // A thread of the engine's own (its garbage collector, its cache writer) that could not be
  // started: the system had no room for its stack. The engine says so by its own check, or as
  // the call that failed ("pthread_create", EAGAIN).
  if (tem(kChamadaDoSistema) && !erroDoWindows_ && erroDoSistema_ == EAGAIN &&
      argumentos_.value(0) == QLatin1String("pthread_create"))
    return true;
  if (!tem(kConsistencia)) return false;
  for (const QString& a : argumentos_)
    if (a.contains(QLatin1String("cannot start")) && a.contains(QLatin1String("thread")))
      return true;
  return false;
}

std::optional<FalhaDaMaquina> ErroBanco::causaDaMaquina() const {
  // Another process holding the database is told as such, whatever the system's number of
  // its lock (EAGAIN is a file in use to the judge).
  if (codigos_.isEmpty() || perdida_ || bancoEmUsoPorOutroProcesso()) return std::nullopt;
  if (tem(kSemMemoria) || tem(kOrdenacaoSemMemoria) || threadNaoIniciada())
    return FalhaDaMaquina{CausaDaMaquina::SemMemoria, {}};
  // Another call of the system the engine made (mmap) that found no memory.
  if (tem(kChamadaDoSistema) && erroDoSistema_)
    if (std::optional<FalhaDaMaquina> f =
            FalhaDoSistema(*erroDoSistema_, QString(), true, erroDoWindows_);
        f && f->causa == CausaDaMaquina::SemMemoria)
      return f;
  // The engine checks its lock folder with access(2) and names the folder last.
  if (tem(kPastaDeBloqueio) ||
      (tem(kChamadaDoSistema) && argumentos_.value(0) == QLatin1String("access")))
    return FalhaDaMaquina{CausaDaMaquina::PastaDeBloqueio,
                          argumentos_.isEmpty() ? QString() : argumentos_.last()};
  // A server name the network does not know: nothing was asked of any server.
  if (tem(kNomeNaoEncontrado) || tem(kServidorDesconhecido))
    return FalhaDaMaquina{CausaDaMaquina::ServidorDesconhecido,
                          tem(kFalhaDeRede) ? argumentos_.value(0) : QString()};
  // A server that refused or never answered the attachment (its wait ran out), or that the
  // network did not reach; the network's error names the host. (One that answered that the
  // database is unavailable there is up: the judge of the engine's codes tells it.)
  if (tem(kConexaoRecusada) || tem(kServidorInacessivel) || tem(kFalhaDeRede))
    return FalhaDaMaquina{CausaDaMaquina::ServidorSemResposta,
                          tem(kFalhaDeRede) ? argumentos_.value(0) : QString()};
  // An input or output of a file: the operation, then the file, then the system's number.
  if (tem(kFalhaDeES) && erroDoSistema_) {
    // Opening an existing file ("open", Windows' "CreateFile (open)") asks to read it first;
    // making one ("open O_CREAT", "CreateFile (create)") asks to write.
    const QString operacao = argumentos_.value(0);
    const bool leitura =
        operacao == QLatin1String("read") ||
        (operacao.contains(QLatin1String("open")) && !operacao.contains(QLatin1String("O_CREAT")) &&
         !operacao.contains(QLatin1String("(create)")));
    // The engine gives the file it has just made, its own, the database's mode: a refusal is
    // the file system's, which keeps no such mode (a FAT disk), not a permission.
    if (!erroDoWindows_ && *erroDoSistema_ == EPERM &&
        (operacao == QLatin1String("chmod") || operacao == QLatin1String("fchmod")))
      return FalhaDoSistema(EOPNOTSUPP, argumentos_.value(1), true);
    return FalhaDoSistema(*erroDoSistema_, argumentos_.value(1), !leitura, erroDoWindows_);
  }
  return std::nullopt;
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
  // The clerk reads the cause; the log keeps the engine's own words besides.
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
  if (erroDoSistema_)
    d += QStringLiteral(" [erro do sistema %1%2]")
             .arg(*erroDoSistema_)
             .arg(erroDoWindows_ ? QStringLiteral(", Windows") : QString());
  if (!textoDoMotor_.isEmpty()) d += u' ' + textoDoMotor_;
  return d;
}

}  // namespace bd
