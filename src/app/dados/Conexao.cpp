#include "app/dados/Conexao.h"

#include "app/dados/Comando.h"
#include "app/dados/ErroBanco.h"
#include "app/dados/FbInterno.h"
#include "app/dados/Transacao.h"
#include "app/dados/uWin1252.h"

using namespace Firebird;

namespace bd {

using interno::Status;

namespace {

// Texts of the parameter block travel in the session's character set; paths and names
// are plain Windows-1252 on the wire.
std::string bytes(const QString& s) {
  const QByteArray b = win1252::codificarSubstituindo(s);
  return std::string(b.constData(), std::size_t(b.size()));
}

IXpbBuilder* montarDpb(Status& st, const ParametrosConexao& p) {
  IXpbBuilder* dpb = interno::util()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
  dpb->insertString(&st, isc_dpb_user_name, bytes(p.usuario).c_str());
  if (!p.senha.isEmpty()) dpb->insertString(&st, isc_dpb_password, bytes(p.senha).c_str());
  if (!p.papel.isEmpty()) dpb->insertString(&st, isc_dpb_sql_role_name, bytes(p.papel).c_str());
  if (!p.conjuntoCaracteres.isEmpty())
    dpb->insertString(&st, isc_dpb_lc_ctype, bytes(p.conjuntoCaracteres).c_str());
  dpb->insertInt(&st, isc_dpb_sql_dialect, p.dialeto);
  if (p.escritaForcada) dpb->insertInt(&st, isc_dpb_force_write, *p.escritaForcada ? 1 : 0);
  return dpb;
}

}  // namespace

Conexao::Conexao() = default;

Conexao::~Conexao() {
  fechar();
}

IAttachment* Conexao::anexo() const {
  if (!anexo_) throw ErroBanco(QStringLiteral("Não há conexão com o banco de dados."));
  return anexo_;
}

void Conexao::abrir(const ParametrosConexao& p) {
  fechar();
  parametros_ = p;
  Status st;
  IXpbBuilder* dpb = nullptr;
  try {
    dpb = montarDpb(st, p);
    anexo_ = interno::mestre()->getDispatcher()->attachDatabase(
        &st, bytes(p.banco).c_str(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
    dpb->dispose();
  } catch (const FbException& e) {
    if (dpb) dpb->dispose();
    anexo_ = nullptr;
    interno::relancar(e);
  }
}

void Conexao::criarBanco(const ParametrosConexao& p, const OpcoesCriacao& o) {
  fechar();
  parametros_ = p;
  parametros_.escritaForcada.reset();  // the creation options decide
  Status st;
  IXpbBuilder* dpb = nullptr;
  try {
    dpb = montarDpb(st, parametros_);
    if (!o.conjuntoCaracteresPadrao.isEmpty())
      dpb->insertString(&st, isc_dpb_set_db_charset, bytes(o.conjuntoCaracteresPadrao).c_str());
    dpb->insertInt(&st, isc_dpb_page_size, o.tamanhoPagina);
    dpb->insertInt(&st, isc_dpb_force_write, o.escritaForcada ? 1 : 0);
    anexo_ = interno::mestre()->getDispatcher()->createDatabase(
        &st, bytes(p.banco).c_str(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
    dpb->dispose();
  } catch (const FbException& e) {
    if (dpb) dpb->dispose();
    anexo_ = nullptr;
    interno::relancar(e);
  }
}

void Conexao::liberarTudo() {
  for (Transacao* t : QList<Transacao*>(transacoes_))
    t->abandonar();
  for (Comando* c : QList<Comando*>(comandos_))
    c->liberar();
}

void Conexao::fechar() {
  if (!anexo_) return;
  liberarTudo();
  Status st;
  try {
    anexo_->detach(&st);
  } catch (const FbException&) {
    // A lost connection cannot be detached cleanly; release what the client holds.
    anexo_->release();
  }
  anexo_ = nullptr;
}

int Conexao::executar(const QString& sql, const Parametros& p) {
  Transacao t(*this);
  const int n = t.executar(sql, p);
  t.confirmar();
  return n;
}

Linhas Conexao::consultar(const QString& sql, const Parametros& p) {
  Transacao t(*this);
  Linhas r = t.consultar(sql, p);
  t.confirmar();
  return r;
}

std::optional<Linha> Conexao::primeira(const QString& sql, const Parametros& p) {
  Transacao t(*this);
  std::optional<Linha> r = t.primeira(sql, p);
  t.confirmar();
  return r;
}

Valor Conexao::valor(const QString& sql, const Parametros& p) {
  const auto l = primeira(sql, p);
  return l && l->quantidade() > 0 ? l->valor(0) : Valor();
}

}  // namespace bd
