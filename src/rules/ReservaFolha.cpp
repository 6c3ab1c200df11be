#include "rules/ReservaFolha.h"

#include "app/dados/ErroBanco.h"
#include "app/dados/Transacao.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/udmPrincipal.h"
#include "rules/LogRegras.h"
#include "rules/PeriodoFolha.h"

namespace regras {

QString MensagemFolhaEmUso(const QString& mes, const QString& ano, std::optional<Trabalho> quem) {
  if (quem == Trabalho::Calculo)
    return QStringLiteral(
               "Atenção, procedimento cancelado, a folha %1/%2 está sendo calculada em outra "
               "estação de trabalho. Tente novamente quando o cálculo terminar.")
        .arg(mes, ano);
  if (!quem)
    return QStringLiteral(
               "Atenção, procedimento cancelado, a folha %1/%2 está em uso %3. Tente novamente "
               "em instantes.")
        .arg(mes, ano, QuemSegura(quem));
  return QStringLiteral(
             "Atenção, procedimento cancelado, a folha %1/%2 está sendo alterada %3. Tente "
             "novamente quando %4 terminar.")
      .arg(mes, ano, QuemSegura(quem), NomeDoTrabalho(*quem));
}

namespace {

// Locks the period's row in `t`, which does not wait, reading its state as it is now (and
// stays while the lock is held); empty when the period has no row. Throws FolhaEmUso naming
// the work that holds the row.
QString travaPeriodo(bd::Transacao& t, const QString& mes, const QString& ano) {
  try {
    // The lock changes nothing; letting it go by a rollback lets a writer that waited on the
    // row go on instead of failing.
    const bd::Linhas l = t.consultar(
        QStringLiteral("SELECT SITUACAO FROM PARAMETROS WHERE MES = :MES AND ANO = :ANO "
                       "WITH LOCK"),
        {{QStringLiteral("MES"), mes}, {QStringLiteral("ANO"), ano}});
    return l.isEmpty() ? QString() : l.front()[0].texto();
  } catch (const bd::ErroBanco& e) {
    if (!e.conflito()) throw;
    RegistraFalha(lcRegras, QStringLiteral("Folha %1/%2 em uso").arg(mes, ano), e);
    throw FolhaEmUso(MensagemFolhaEmUso(mes, ano, TrabalhoDoOcupante(e)));
  }
}

}  // namespace

ReservaFolha::ReservaFolha(bd::Conexao& con, const QString& mes, const QString& ano,
                           Trabalho trabalho, SeFechada seFechada)
    : t_(std::make_unique<bd::Transacao>(con, bd::Transacao::Espera::NaoAguarda)) {
  DeclaraTrabalho(*t_, trabalho);
  fechada_ = travaPeriodo(*t_, mes, ano) == u"FECHADA";
  if (fechada_ && seFechada == SeFechada::Recusa)
    throw FolhaFechadaRecusada(MensagemFolhaFechada());
}

ReservaFolha::~ReservaFolha() = default;

void ReservaTodasAsFolhas(bd::Transacao& t, bd::Conexao& con, Trabalho trabalho) {
  DeclaraTrabalho(t, trabalho);
  for (const bd::Linha& l : t.consultar(QStringLiteral("SELECT MES, ANO FROM PARAMETROS"))) {
    bd::Transacao tentativa(con, bd::Transacao::Espera::NaoAguarda);
    travaPeriodo(tentativa, l[0].texto(), l[1].texto());
  }
  // A run that starts between the try and the lock is waited for (up to the connection's
  // bounded wait): nothing is overwritten.
  t.consultar(QStringLiteral("SELECT MES FROM PARAMETROS WITH LOCK"));
}

bool RecusaFolhaEmUso(bd::Conexao& con, const QString& mes, const QString& ano) {
  try {
    bd::Transacao tentativa(con, bd::Transacao::Espera::NaoAguarda);
    travaPeriodo(tentativa, mes, ano);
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

bool RecusaFolhaOcupada(const QString& mes, const QString& ano) {
  bool ocupada = true;
  ExecutaMostrandoFalha(lcRegras, QStringLiteral("Situação da folha %1/%2").arg(mes, ano),
                        [&] { ocupada = RecusaFolhaEmUso(ConexaoPrincipal(), mes, ano); });
  return ocupada;
}

}  // namespace regras
