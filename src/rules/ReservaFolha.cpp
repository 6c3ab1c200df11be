#include "rules/ReservaFolha.h"

#include "app/dados/ErroBanco.h"
#include "app/dados/Transacao.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/udmPrincipal.h"
#include "rules/LogRegras.h"
#include "rules/PeriodoFolha.h"

namespace regras {

QString MensagemFolhaEmUso(const QString& mes, const QString& ano) {
  return QStringLiteral(
             "Atenção, procedimento cancelado, a folha %1/%2 está sendo calculada em outra "
             "estação de trabalho. Tente novamente quando o cálculo terminar.")
      .arg(mes, ano);
}

bool ConflitoDeBloqueio(const bd::ErroBanco& e) {
  // The engine reports a row held by a live transaction as an update conflict (under
  // "deadlock"), naming that transaction; a lock of its own as a lock conflict.
  constexpr qint64 kConflitoDeAtualizacao = 335544451;  // isc_update_conflict
  constexpr qint64 kTransacaoConcorrente = 335544878;   // isc_concurrent_transaction
  constexpr qint64 kConflitoDeBloqueio = 335544345;     // isc_lock_conflict
  return e.tem(kConflitoDeAtualizacao) || e.tem(kTransacaoConcorrente) ||
         e.tem(kConflitoDeBloqueio);
}

ReservaFolha::ReservaFolha(bd::Conexao& con, const QString& mes, const QString& ano)
    : t_(std::make_unique<bd::Transacao>(con, bd::Transacao::Espera::NaoAguarda)) {
  try {
    // The lock changes nothing; letting it go by a rollback lets a writer that waited on the
    // row go on instead of failing.
    t_->consultar(QStringLiteral("SELECT MES FROM PARAMETROS WHERE MES = :MES AND ANO = :ANO "
                                 "WITH LOCK"),
                  {{QStringLiteral("MES"), mes}, {QStringLiteral("ANO"), ano}});
  } catch (const bd::ErroBanco& e) {
    if (ConflitoDeBloqueio(e)) throw FolhaEmUso(MensagemFolhaEmUso(mes, ano));
    throw;
  }
}

ReservaFolha::~ReservaFolha() = default;

void ReservaTodasAsFolhas(bd::Transacao& t, bd::Conexao& con) {
  for (const bd::Linha& l : t.consultar(QStringLiteral("SELECT MES, ANO FROM PARAMETROS"))) {
    const ReservaFolha tentativa(con, l[0].texto(), l[1].texto());
  }
  // A run that starts between the try and the lock is waited for: nothing is overwritten.
  t.consultar(QStringLiteral("SELECT MES FROM PARAMETROS WITH LOCK"));
}

bool RecusaFolhaEmUso(bd::Conexao& con, const QString& mes, const QString& ano) {
  try {
    const ReservaFolha reserva(con, mes, ano);
  } catch (const FolhaEmUso& e) {
    Atencao(e.texto());
    return true;
  }
  return false;
}

bool RecusaFolhaFechada(const QString& mes, const QString& ano) {
  const QString contexto = QStringLiteral("Situação da folha %1/%2").arg(mes, ano);
  // A period whose state cannot be read is refused too.
  bool fechada = true;
  ExecutaMostrandoFalha(lcRegras, contexto, [&] {
    fechada = FolhaFechada(ConexaoPrincipal(), mes, ano);
    if (fechada)
      Atencao(MensagemFolhaFechada());
    else
      fechada = RecusaFolhaEmUso(ConexaoPrincipal(), mes, ano);
  });
  return fechada;
}

}  // namespace regras
