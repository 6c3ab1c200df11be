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
// opened for, else the session's.
QString doPeriodo(const cad::Conjunto& registro, const char* coluna, const QString& sessao) {
  if (registro.atual() >= 0) return registro.texto(QString::fromLatin1(coluna));
  const QString v = aberto(registro, coluna);
  return v.isEmpty() ? sessao : v;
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
  const QString mes = doPeriodo(registro, "MES", Global.PeriodoFolha.mm());
  const QString ano = doPeriodo(registro, "ANO", Global.PeriodoFolha.aaaa());
  const QString contexto = QStringLiteral("Gravação do servidor %1 na folha %2/%3")
                               .arg(ServidorNaMensagem(registro), mes, ano);
  const cad::Conjunto* m = registro.detalhe(kMensal);
  const QString servidor =
      m && m->atual() >= 0 ? m->valorGuardado(QStringLiteral("IDSERVIDOR")).texto() : QString();
  if (!servidor.isEmpty()) {
    const QString sql = regras::SqlTravaMensal(QStringLiteral("MES"));
    const bd::Parametros p{{QStringLiteral("S"), servidor},
                           {QStringLiteral("MES"), m->valorGuardado(QStringLiteral("MES"))},
                           {QStringLiteral("ANO"), m->valorGuardado(QStringLiteral("ANO"))}};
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
              {{QStringLiteral("MES"), mes}, {QStringLiteral("ANO"), ano}})
          .texto() != u"ABERTA") {
    qCWarning(lcServidores).noquote() << contexto + QStringLiteral(
                                                        ": recusada, a folha não está "
                                                        "aberta.");
    throw cad::RecusaAplicacao(regras::MensagemFolhaFechadaAoGravar(mes, ano));
  }
}

}  // namespace srv
