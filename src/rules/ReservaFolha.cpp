#include "rules/ReservaFolha.h"

#include "app/dados/ErroBanco.h"
#include "app/dados/Transacao.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/udmPrincipal.h"
#include "rules/LogRegras.h"
#include "rules/PeriodoFolha.h"

namespace regras {

QString MensagemFolhaEmUso(const Periodo& periodo, std::optional<Trabalho> quem) {
  if (quem == Trabalho::Calculo)
    return QStringLiteral(
               "Atenção, procedimento cancelado, a folha %1 está sendo calculada em outra "
               "estação de trabalho. Tente novamente quando o cálculo terminar.")
        .arg(periodo.texto());
  if (!quem)
    return QStringLiteral(
               "Atenção, procedimento cancelado, a folha %1 está em uso %2. Tente novamente "
               "em instantes.")
        .arg(periodo.texto(), QuemSegura(quem));
  return QStringLiteral(
             "Atenção, procedimento cancelado, a folha %1 está sendo alterada %2. Tente "
             "novamente quando %3 terminar.")
      .arg(periodo.texto(), QuemSegura(quem), NomeDoTrabalho(*quem));
}

namespace {

// Locks the period's row in `t`, which does not wait, reading its state as it is now (and
// stays while the lock is held); empty when the period has no row. Throws FolhaEmUso naming
// the work that holds the row.
QString travaPeriodo(bd::Transacao& t, const Periodo& periodo) {
  try {
    // The lock changes nothing; letting it go by a rollback lets a writer that waited on the
    // row go on instead of failing.
    const bd::Linhas l = t.consultar(
        QStringLiteral("SELECT SITUACAO FROM PARAMETROS WHERE MES = :MES AND ANO = :ANO "
                       "WITH LOCK"),
        periodo);
    return l.isEmpty() ? QString() : l.front()[0].texto();
  } catch (const bd::ErroBanco& e) {
    if (!e.conflito()) throw;
    RegistraFalha(lcRegras, QStringLiteral("Folha %1 em uso").arg(periodo.texto()), e);
    throw FolhaEmUso(MensagemFolhaEmUso(periodo, TrabalhoDoOcupante(e)));
  }
}

}  // namespace

ReservaFolha::ReservaFolha(bd::Conexao& con, const Periodo& periodo, Trabalho trabalho,
                           SeFechada seFechada)
    : t_(std::make_unique<bd::Transacao>(con, bd::Transacao::Espera::NaoAguarda)) {
  DeclaraTrabalho(*t_, trabalho);
  fechada_ = travaPeriodo(*t_, periodo) == u"FECHADA";
  if (fechada_ && seFechada == SeFechada::Recusa)
    throw FolhaFechadaRecusada(MensagemFolhaFechada());
}

ReservaFolha::~ReservaFolha() = default;

void ReservaTodasAsFolhas(bd::Transacao& t, bd::Conexao& con, Trabalho trabalho) {
  DeclaraTrabalho(t, trabalho);
  for (const bd::Linha& l : t.consultar(QStringLiteral("SELECT MES, ANO FROM PARAMETROS"))) {
    // A row that is no period is held by no run (a run holds a period): the lock below takes
    // it with the others.
    const Periodo periodo = Periodo::LeCampos(l[0].texto(), l[1].texto());
    if (!periodo.valido()) continue;
    bd::Transacao tentativa(con, bd::Transacao::Espera::NaoAguarda);
    travaPeriodo(tentativa, periodo);
  }
  // A run that starts between the try and the lock is waited for (up to the connection's
  // bounded wait): nothing is overwritten.
  t.consultar(QStringLiteral("SELECT MES FROM PARAMETROS WITH LOCK"));
}

bool RecusaFolhaEmUso(bd::Conexao& con, const Periodo& periodo) {
  try {
    bd::Transacao tentativa(con, bd::Transacao::Espera::NaoAguarda);
    travaPeriodo(tentativa, periodo);
  } catch (const FolhaEmUso& e) {
    Atencao(e.texto());
    return true;
  }
  return false;
}

bool RecusaFolhaFechada(const Periodo& periodo) {
  const QString contexto = QStringLiteral("Situação da folha %1").arg(periodo.texto());
  // A period whose state cannot be read is refused too.
  bool fechada = true;
  ExecutaMostrandoFalha(lcRegras, contexto, [&] {
    fechada = FolhaFechada(ConexaoPrincipal(), periodo);
    if (fechada)
      Atencao(MensagemFolhaFechada());
    else
      fechada = RecusaFolhaEmUso(ConexaoPrincipal(), periodo);
  });
  return fechada;
}

bool RecusaFolhaOcupada(const Periodo& periodo) {
  bool ocupada = true;
  ExecutaMostrandoFalha(lcRegras, QStringLiteral("Situação da folha %1").arg(periodo.texto()),
                        [&] { ocupada = RecusaFolhaEmUso(ConexaoPrincipal(), periodo); });
  return ocupada;
}

}  // namespace regras
