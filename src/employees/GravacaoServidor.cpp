#include "employees/GravacaoServidor.h"

#include "app/dados/ErroBanco.h"
#include "app/dados/Transacao.h"
#include "app/nucleo/Concorrencia.h"
#include "app/nucleo/uGlobal.h"
#include "employees/LogServidores.h"
#include "employees/udmServidores.h"
#include "registers/ConjuntoCadastro.h"
#include "rules/PeriodoFolha.h"
#include "rules/TravaServidor.h"

namespace srv {

namespace {

// A value the record was opened with (its number UM, its period MES and ANO).
QString aberto(const cad::Conjunto& registro, const char* parametro) {
  for (const auto& [nome, valor] : registro.ultimosParametros().itens())
    if (nome == QLatin1String(parametro) && !valor.nulo()) return valor.texto();
  return {};
}

// The record's period: its row's, or, for a bond being deleted (no row left), the one it was
// opened for, else the session's. Null, with `problema`, when they hold no period.
Periodo doPeriodo(const cad::Conjunto& registro, const Periodo& sessao, QString* problema) {
  if (registro.atual() >= 0)
    return Periodo::LeCampos(registro.texto(QStringLiteral("MES")),
                             registro.texto(QStringLiteral("ANO")), leitura::Meses::DaFolha,
                             problema);
  const QString mes = aberto(registro, "MES");
  const QString ano = aberto(registro, "ANO");
  if (mes.isEmpty() && ano.isEmpty()) return sessao;
  return Periodo::LeCampos(mes, ano, leitura::Meses::DaFolha, problema);
}

// A save of a record whose period is no period: nothing is written, the clerk is told which
// employee and what it holds.
[[noreturn]] void recusaPeriodo(const cad::Conjunto& registro, const QString& problema) {
  const QString texto = QStringLiteral("Atenção, procedimento cancelado! O servidor %1 tem %2.")
                            .arg(ServidorNaMensagem(registro), problema);
  qCWarning(lcServidores).noquote() << texto;
  throw cad::RecusaAplicacao(texto);
}

}  // namespace

QString ServidorNaMensagem(const cad::Conjunto& registro) {
  QString servidor = registro.valorGuardado(QStringLiteral("IDSERVIDOR")).texto();
  if (servidor.isEmpty()) servidor = registro.texto(QStringLiteral("IDSERVIDOR"));
  // A bond being deleted has no row left: the one it was opened for.
  if (servidor.isEmpty() && registro.atual() < 0) servidor = aberto(registro, "UM");
  if (servidor.isEmpty()) return {};
  return regras::OServidor(servidor,
                           registro.valorGuardado(QStringLiteral("SERVIDOR")).texto().trimmed());
}

void TravaMensalDoRegistro(bd::Transacao& t, const cad::Conjunto& registro) {
  QString problema;
  const Periodo periodo = doPeriodo(registro, Global.PeriodoFolha, &problema);
  if (!periodo.valido()) recusaPeriodo(registro, problema);
  const QString contexto = QStringLiteral("Gravação do servidor %1 na folha %2")
                               .arg(ServidorNaMensagem(registro), periodo.texto());
  const cad::Conjunto* m = registro.detalhe(kMensal);
  const QString servidor =
      m && m->atual() >= 0 ? m->valorGuardado(QStringLiteral("IDSERVIDOR")).texto() : QString();
  if (!servidor.isEmpty()) {
    const QString sql = regras::SqlTravaMensal(QStringLiteral("MES"));
    const Periodo guardado = Periodo::LeCampos(m->valorGuardado(QStringLiteral("MES")).texto(),
                                               m->valorGuardado(QStringLiteral("ANO")).texto(),
                                               leitura::Meses::DaFolha, &problema);
    if (!guardado.valido()) recusaPeriodo(registro, problema);
    const bd::Parametros p = bd::Parametros(guardado)(QStringLiteral("S"), servidor);
    try {
      t.consultar(sql, p);
    } catch (const bd::ErroBanco& e) {
      if (!e.conflito()) throw;
      RegistraFalha(lcServidores, contexto, e);
      // Still held when the wait ran out: the clerk is told who holds him. Otherwise the
      // other writer committed and the row, as it left it, is free now.
      if (e.ocupante().ativo)
        throw cad::RecusaAplicacao(MensagemDeConflito(e, ServidorNaMensagem(registro)));
      try {
        t.consultar(sql, p);
      } catch (const bd::ErroBanco& e2) {
        if (!e2.conflito()) throw;
        RegistraFalha(lcServidores, contexto, e2);
        throw cad::RecusaAplicacao(MensagemDeConflito(e2, ServidorNaMensagem(registro)));
      }
    }
  }
  // The period as it is now, not as it was when the record was opened.
  if (t.valor(QStringLiteral("SELECT SITUACAO FROM PARAMETROS WHERE MES = :MES AND ANO = :ANO"),
              periodo)
          .texto() != u"ABERTA") {
    qCWarning(lcServidores).noquote() << contexto + QStringLiteral(
                                                        ": recusada, a folha não está "
                                                        "aberta.");
    throw cad::RecusaAplicacao(regras::MensagemFolhaFechadaAoGravar(periodo));
  }
}

}  // namespace srv
