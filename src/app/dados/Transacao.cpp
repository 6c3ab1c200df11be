#include "app/dados/Transacao.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/ErroBanco.h"
#include "app/dados/FbInterno.h"

using namespace Firebird;

namespace bd {

using interno::Estado;
using interno::NoMotor;

Transacao::Transacao(Conexao& conexao, Espera espera, Visao visao) : conexao_(conexao) {
  // A wait is bounded: the lock time-out is a four-byte count of seconds, within the range
  // the engine takes.
  const auto segundos =
      static_cast<std::uint32_t>(interno::SegundosDeBloqueio(conexao_.parametros()));
  std::vector<unsigned char> tpb{isc_tpb_version3, isc_tpb_write};
  if (visao == Visao::Instantanea) {
    tpb.push_back(isc_tpb_concurrency);
  } else {
    tpb.push_back(isc_tpb_read_committed);
    tpb.push_back(isc_tpb_rec_version);
  }
  if (espera == Espera::Aguarda) {
    tpb.push_back(isc_tpb_wait);
    tpb.push_back(isc_tpb_lock_timeout);
    tpb.push_back(4);
    for (int i = 0; i < 4; ++i)
      tpb.push_back(static_cast<unsigned char>(segundos >> (8 * i)));
  } else {
    tpb.push_back(isc_tpb_nowait);
  }
  IAttachment* att = conexao_.anexo();
  tr_ = NoMotor(&conexao_, Pedido::Inicio, [&](Estado& st) {
    return att->startTransaction(&st, unsigned(tpb.size()), tpb.data());
  });
  conexao_.transacoes_.append(this);
}

Transacao::~Transacao() {
  // The engine rolls back what a failed rollback or a lost session left.
  abandonar();
  // The list is never shared (nothing copies it): the removal takes no memory.
  conexao_.transacoes_.removeOne(this);
}

ITransaction* Transacao::handle() const {
  if (!tr_) throw ErroBanco(QStringLiteral("A transação já foi encerrada."));
  if (conexao_.perdida()) throw ErroBanco::ConexaoPerdida();
  return tr_;
}

void Transacao::encerrarCursores() noexcept {
  // Taken out whole, so that each cursor's removal of itself finds the list empty and takes no
  // memory.
  const QList<Comando*> abertos = std::exchange(comCursor_, {});
  for (Comando* c : abertos)
    c->fecharCursor();
}

void Transacao::confirmar() {
  ITransaction* tr = handle();
  encerrarCursores();
  NoMotor(&conexao_, Pedido::Confirmacao, [&](Estado& st) { tr->commit(&st); });
  tr_ = nullptr;
}

void Transacao::desfazer() {
  if (!tr_) handle();  // says that it has ended
  ITransaction* tr = std::exchange(tr_, nullptr);
  encerrarCursores();
  // A lost connection's transaction is dropped without a call: the server discards it, and
  // a rollback (or a release, which rolls back) may never return.
  if (conexao_.perdida()) return;
  try {
    NoMotor(&conexao_, Pedido::Desfazer, [&](Estado& st) { tr->rollback(&st); });
  } catch (const ErroBanco& erro) {
    // What the client holds of it goes, unless the connection was found lost (see above).
    if (!erro.conexaoPerdida())
      interno::SemExcecao("A liberação da transação", [&] { tr->release(); });
    throw;
  }
}

// Commit or rollback retaining.
void Transacao::continuar(bool confirma) {
  ITransaction* tr = handle();
  encerrarCursores();
  NoMotor(&conexao_, confirma ? Pedido::Confirmacao : Pedido::Desfazer, [&](Estado& st) {
    if (confirma)
      tr->commitRetaining(&st);
    else
      tr->rollbackRetaining(&st);
  });
}

void Transacao::confirmarEContinuar() {
  continuar(true);
}

void Transacao::desfazerEContinuar() {
  continuar(false);
}

void Transacao::abandonar() noexcept {
  if (!tr_) return;
  interno::SemExcecao("O desfazimento da transação", [&] { desfazer(); });
}

int Transacao::executar(const QString& sql, const Parametros& p) {
  Comando c(conexao_, sql);
  c.definir(p);
  return c.executar(*this);
}

Linhas Transacao::consultar(const QString& sql, const Parametros& p) {
  Comando c(conexao_, sql);
  c.definir(p);
  return c.consultar(*this);
}

std::optional<Linha> Transacao::primeira(const QString& sql, const Parametros& p) {
  Comando c(conexao_, sql);
  c.definir(p);
  Cursor cur = c.abrir(*this);
  if (!cur.proximo()) return std::nullopt;
  return cur.linha();
}

void Transacao::declararTrabalho(const QString& trabalho) {
  valor(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', '%1', :TRABALHO) FROM "
                       "RDB$DATABASE")
            .arg(QLatin1String(kVariavelTrabalho)),
        {{QStringLiteral("TRABALHO"), trabalho.isEmpty() ? Valor() : Valor(trabalho)}});
}

Valor Transacao::valor(const QString& sql, const Parametros& p) {
  const auto l = primeira(sql, p);
  return l && l->quantidade() > 0 ? l->valor(0) : Valor();
}

}  // namespace bd
