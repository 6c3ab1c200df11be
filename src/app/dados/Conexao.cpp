#include "app/dados/Conexao.h"

#include "app/dados/Comando.h"
#include "app/dados/ErroBanco.h"
#include "app/dados/EsperaConexao.h"
#include "app/dados/FbInterno.h"
#include "app/dados/FimSemMemoria.h"
#include "app/dados/Transacao.h"
#include "app/dados/uWin1252.h"

using namespace Firebird;

namespace bd {

using interno::Estado;
using interno::NoMotor;

QString ServidorDoBanco(const QString& local) {
  // "host/porta:caminho" or "host:caminho"; a drive letter ("C:") is no server.
  const qsizetype doisPontos = local.indexOf(u':');
  if (doisPontos <= 1 || local.startsWith(u'/')) return {};
  return local.left(doisPontos).section(u'/', 0, 0);
}

namespace {

int esperaConexao = kEsperaConexaoPadrao;

}  // namespace

int EsperaConexao() {
  return esperaConexao;
}

void DefineEsperaConexao(int segundos) {
  esperaConexao = segundos;
}

namespace {

// A text of the parameter block or the database's location. The engine takes them as UTF-8
// (the block says so), but the system's texts are Windows-1252 throughout: a character
// outside it is refused here, naming the parameter, rather than passed on or replaced.
// A password is never quoted, not even the offending character.
std::string textoDoParametro(const QString& s, const QString& parametro, bool secreto = false) {
  QByteArray b;
  const qsizetype erro = win1252::codificar(s, b);
  if (erro >= 0) {
    const QString caractere =
        secreto ? QStringLiteral("um caractere")
                : QStringLiteral("o caractere %1,").arg(win1252::descreveCaractere(s, erro));
    throw ErroBanco(QStringLiteral("%1 tem %2 que não existe na codificação Windows-1252. A "
                                   "conexão com o banco de dados não foi aberta.")
                        .arg(parametro, caractere));
  }
  const QByteArray u = s.toUtf8();
  return std::string(u.constData(), std::size_t(u.size()));
}

std::string localDoBanco(const ParametrosConexao& p) {
  return textoDoParametro(p.banco, QStringLiteral("O caminho do banco de dados"));
}

IXpbBuilder* montarDpb(Estado& st, const ParametrosConexao& p) {
  const std::string usuario =
      textoDoParametro(p.usuario, QStringLiteral("O usuário do banco de dados"));
  const std::string senha =
      textoDoParametro(p.senha, QStringLiteral("A senha do banco de dados"), true);
  const std::string papel =
      textoDoParametro(p.papel, QStringLiteral("O papel (role) do banco de dados"));
  const std::string conjunto =
      textoDoParametro(p.conjuntoCaracteres, QStringLiteral("O conjunto de caracteres da conexão"));
  IXpbBuilder* dpb = interno::util()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
  try {
    // Every text of the block, and the location, go in UTF-8 and the block says so; otherwise
    // the client would read them in the encoding of the process's locale.
    dpb->insertTag(&st, isc_dpb_utf8_filename);
    dpb->insertString(&st, isc_dpb_user_name, usuario.c_str());
    if (!p.senha.isEmpty()) dpb->insertString(&st, isc_dpb_password, senha.c_str());
    if (!p.papel.isEmpty()) dpb->insertString(&st, isc_dpb_sql_role_name, papel.c_str());
    if (!p.conjuntoCaracteres.isEmpty()) dpb->insertString(&st, isc_dpb_lc_ctype, conjunto.c_str());
    dpb->insertInt(&st, isc_dpb_sql_dialect, p.dialeto);
    dpb->insertInt(&st, isc_dpb_connect_timeout, EsperaConexao());
    if (p.escritaForcada) dpb->insertInt(&st, isc_dpb_force_write, *p.escritaForcada ? 1 : 0);
  } catch (...) {
    dpb->dispose();
    throw;
  }
  return dpb;
}

// Attaches to or creates the database with the block `dpb` (disposed of here).
IAttachment* anexar(Estado& st, const std::string& banco, IXpbBuilder* dpb, bool criar) {
  IAttachment* a = nullptr;
  try {
    IProvider* p = interno::mestre()->getDispatcher();
    a = criar
            ? p->createDatabase(&st, banco.c_str(), dpb->getBufferLength(&st), dpb->getBuffer(&st))
            : p->attachDatabase(&st, banco.c_str(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
  } catch (...) {
    dpb->dispose();
    throw;
  }
  dpb->dispose();
  return a;
}

}  // namespace

Conexao::Conexao() : vigiada_(std::make_shared<interno::Vigiada>()) {
  interno::Vigia(vigiada_);
}

Conexao::~Conexao() {
  fechar();
  interno::SemExcecao("A retirada da conexão da vigia", [&] { interno::Retira(vigiada_.get()); });
}

IAttachment* Conexao::anexo() const {
  if (!anexo_) throw ErroBanco(QStringLiteral("Não há conexão com o banco de dados."));
  if (perdida()) throw ErroBanco::ConexaoPerdida();
  return anexo_;
}

void Conexao::julgar(ErroBanco& erro) {
  if (ErroBanco::CodigosDeConexaoPerdida(erro.codigos())) {
    vigiada_->perdida.store(true);
    erro = ErroBanco::ConexaoPerdida(erro.textoDoMotor(), erro.codigos());
    return;
  }
  // Looked up now, while the holder may still run: later it may be gone.
  if (erro.conflito()) identificaOcupante(erro);
}

// The engine's error at the opening or making of a database knows which (a server's or this
// computer's): the judge tells a cause by where it was met.
void Conexao::noBanco(ErroBanco& erro, const ParametrosConexao& p) {
  erro.defineBanco(p.banco);
  erro.dizACausa();
}

void Conexao::prepararAbertura(const ParametrosConexao& p) {
  fechar();
  vigiada_->perdida.store(false);
  parametros_ = p;
  vigiar(nullptr);
}

void Conexao::vigiar(IAttachment* anexo) {
  const std::lock_guard<std::mutex> trava(vigiada_->m);
  vigiada_->anexo = anexo;
  vigiada_->banco = parametros_.banco;
  vigiada_->esperaBloqueio.store(interno::SegundosDeBloqueio(parametros_),
                                 std::memory_order_relaxed);
}

bool Conexao::perdida() const {
  return vigiada_->perdida.load(std::memory_order_relaxed);
}

void Conexao::abrir(const ParametrosConexao& p) {
  prepararAbertura(p);
  const std::string banco = localDoBanco(p);
  // No connection yet to judge the error by: it is the engine's own. A server's wait is the
  // attachment's own (EsperaConexao); the watch sees it too (a local file on a disk that does
  // not answer).
  const interno::EmChamada abrindo(this, Pedido::Abertura);
  try {
    anexo_ = NoMotor(nullptr, Pedido::Abertura,
                     [&](Estado& st) { return anexar(st, banco, montarDpb(st, p), false); });
  } catch (ErroBanco& e) {
    noBanco(e, p);
    throw;
  }
  vigiar(anexo_);
}

void Conexao::criarBanco(const ParametrosConexao& p, const OpcoesCriacao& o) {
  prepararAbertura(p);
  parametros_.escritaForcada.reset();  // the creation options decide
  const std::string banco = localDoBanco(p);
  const std::string conjuntoPadrao = textoDoParametro(
      o.conjuntoCaracteresPadrao, QStringLiteral("O conjunto de caracteres do banco de dados"));
  const interno::EmChamada criando(this, Pedido::Abertura);
  try {
    anexo_ = NoMotor(nullptr, Pedido::Abertura, [&](Estado& st) {
      IXpbBuilder* dpb = montarDpb(st, parametros_);
      try {
        if (!o.conjuntoCaracteresPadrao.isEmpty())
          dpb->insertString(&st, isc_dpb_set_db_charset, conjuntoPadrao.c_str());
        dpb->insertInt(&st, isc_dpb_page_size, o.tamanhoPagina);
        dpb->insertInt(&st, isc_dpb_force_write, o.escritaForcada ? 1 : 0);
      } catch (...) {
        dpb->dispose();
        throw;
      }
      return anexar(st, banco, dpb, true);
    });
  } catch (ErroBanco& e) {
    noBanco(e, p);
    throw;
  }
  vigiar(anexo_);
}

void Conexao::liberarTudo() noexcept {
  // Neither list is copied (a copy would have the removals below allocate), nor changed by
  // what ends its items.
  for (Transacao* t : std::as_const(transacoes_))
    t->abandonar();
  for (Comando* c : std::as_const(comandos_))
    c->liberar();
}

void Conexao::fechar() noexcept {
  if (!anexo_) return;
  // Memory ran out in this process: the client gets the reserve's room to detach.
  if (memoria::MemoriaAcabouAqui()) memoria::LiberaReserva();
  liberarTudo();
  // The watch lets go of the attachment before it goes: it never ends a call of one being
  // detached (a detach that does not come back is told, and ends the program if stopped).
  interno::SemExcecao("A vigia da conexão", [&] { vigiar(nullptr); });
  // Also a lost one: the server answers a detach of the attachment it ended.
  const bool desanexado = interno::SemExcecao("O fechamento da conexão com o banco de dados", [&] {
    NoMotor(this, Pedido::Encerramento, [&](Estado& st) { anexo_->detach(&st); });
  });
  // A connection that failed cannot be detached cleanly; release what the client holds,
  // unless it is lost: the release would roll its transactions back, and that may never
  // return. What the client keeps of it then stays until the program ends.
  if (!desanexado && !perdida())
    interno::SemExcecao("A liberação da conexão com o banco de dados", [&] { anexo_->release(); });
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

void Conexao::identificaOcupante(ErroBanco& erro) {
  const std::optional<qint64> numero = erro.transacaoConcorrente();
  if (!numero || !anexo_) return;
  // The holder's own declaration first, then one of another transaction of its attachment
  // (a period's hold declares the work whose writes hold the rows).
  static const QString kSql = QStringLiteral(
      "SELECT FIRST 1 V.MON$VARIABLE_VALUE FROM MON$TRANSACTIONS T "
      "LEFT JOIN MON$TRANSACTIONS O ON O.MON$ATTACHMENT_ID = T.MON$ATTACHMENT_ID "
      "LEFT JOIN MON$CONTEXT_VARIABLES V ON V.MON$TRANSACTION_ID = O.MON$TRANSACTION_ID "
      "AND V.MON$VARIABLE_NAME = '%1' WHERE T.MON$TRANSACTION_ID = :T "
      "ORDER BY CASE WHEN V.MON$VARIABLE_VALUE IS NULL THEN 2 "
      "WHEN O.MON$TRANSACTION_ID = T.MON$TRANSACTION_ID THEN 0 ELSE 1 END");
  try {
    Transacao t(*this, Transacao::Espera::NaoAguarda);
    const std::optional<Linha> l =
        t.primeira(kSql.arg(Transacao::kVariavelTrabalho), {{QStringLiteral("T"), *numero}});
    t.confirmar();
    if (l) erro.defineOcupante({true, l->valor(0).texto()});
  } catch (const std::exception&) {
    // Unknown holder: the conflict is reported without one.
  }
}

}  // namespace bd
