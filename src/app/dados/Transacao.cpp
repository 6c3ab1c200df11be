#include "app/dados/Transacao.h"

#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/ErroBanco.h"
#include "app/dados/FbInterno.h"

using namespace Firebird;

namespace bd {

using interno::Status;

Transacao::Transacao(Conexao& conexao, Espera espera, Visao visao) : conexao_(conexao) {
  const unsigned char aguarda =
      static_cast<unsigned char>(espera == Espera::Aguarda ? isc_tpb_wait : isc_tpb_nowait);
  const unsigned char confirmada[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                      isc_tpb_rec_version, aguarda};
  const unsigned char instantanea[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency,
                                       aguarda};
  const bool snapshot = visao == Visao::Instantanea;
  IAttachment* att = conexao_.anexo();
  Status st;
  try {
    tr_ = snapshot ? att->startTransaction(&st, sizeof instantanea, instantanea)
                   : att->startTransaction(&st, sizeof confirmada, confirmada);
  } catch (const FbException& e) {
    interno::relancar(e);
  }
  conexao_.transacoes_.append(this);
}

Transacao::~Transacao() {
  try {
    if (tr_) desfazer();
  } catch (...) {
    // A destructor must not throw; the engine rolls back what a lost session left.
  }
  conexao_.transacoes_.removeOne(this);
}

ITransaction* Transacao::handle() const {
  if (!tr_) throw ErroBanco(QStringLiteral("A transação já foi encerrada."));
  return tr_;
}

void Transacao::encerrarCursores() {
  for (Comando* c : QList<Comando*>(comCursor_))
    c->fecharCursor();
  comCursor_.clear();
}

void Transacao::confirmar() {
  ITransaction* tr = handle();
  encerrarCursores();
  Status st;
  try {
    tr->commit(&st);
    tr_ = nullptr;
  } catch (const FbException& e) {
    interno::relancar(e);
  }
}

void Transacao::desfazer() {
  ITransaction* tr = handle();
  encerrarCursores();
  tr_ = nullptr;
  Status st;
  try {
    tr->rollback(&st);
  } catch (const FbException& e) {
    tr->release();
    interno::relancar(e);
  }
}

namespace {

// Commit or rollback retaining.
void continuar(ITransaction* tr, bool confirma) {
  Status st;
  try {
    if (confirma)
      tr->commitRetaining(&st);
    else
      tr->rollbackRetaining(&st);
  } catch (const FbException& e) {
    interno::relancar(e);
  }
}

}  // namespace

void Transacao::confirmarEContinuar() {
  ITransaction* tr = handle();
  encerrarCursores();
  continuar(tr, true);
}

void Transacao::desfazerEContinuar() {
  ITransaction* tr = handle();
  encerrarCursores();
  continuar(tr, false);
}

void Transacao::abandonar() {
  if (!tr_) return;
  try {
    desfazer();
  } catch (...) {
  }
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

Valor Transacao::valor(const QString& sql, const Parametros& p) {
  const auto l = primeira(sql, p);
  return l && l->quantidade() > 0 ? l->valor(0) : Valor();
}

}  // namespace bd
