#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "app/dados/Conexao.h"
#include "app/dados/ErroBanco.h"
#include "app/dados/ErroFolha.h"
#include "app/dados/InfoColuna.h"
#include "app/dados/Valor.h"
#include "app/entrada/Exclusao.h"
#include "app/nucleo/Concorrencia.h"

namespace entrada {
class Gravador;
}  // namespace entrada

namespace cad {

class Conjunto;

// A name fetched by code whenever the code column changes: `sql` has one parameter,
// :CODIGO, bound to the new code; its first column goes to `colunaNome` (empty when no row
// has the code).
struct BuscaNome {
  QString colunaCodigo;
  QString sql;
  QString colunaNome;
};

// One level of a register's rows: the master table, or a detail table nested under each
// master row (and a detail may have details of its own).
struct DescricaoConjunto {
  // Table that saving writes to. Only the result columns that the database says come from
  // this table are written, under their real column names; joined names, expressions and
  // constants are read only.
  QString tabela;
  // The rows. The master's parameters are the keys to load (:UM, :DOIS, ...); a detail's
  // parameters are named after the parent's columns (":IDFUNCAO") and take their values
  // from the parent row.
  QString sql;
  // Columns of `tabela` that identify a row; updates and deletes find the row by them.
  QStringList chave;
  // Detail: columns filled from the parent row (detail column, parent column).
  QVector<QPair<QString, QString>> ligacao;
  // A detail of exactly one row per parent, edited together with it and without buttons
  // of its own (an employee's month record): it enters insert or edit state with its
  // parent, is posted before it and cancelled with it.
  bool umParaUm = false;
  // Posting refuses a row whose key another row of this level already has, with
  // `mensagemDuplicada` (empty: the register's "already exists" message).
  bool chaveUnica = false;
  QString mensagemDuplicada;
  // Said after that message: the row already holding the key, by the columns the clerk
  // tells rows apart by ("PCCS 0001, classe 0005, referência 0001, data 01/01/2021").
  std::function<QString(const Conjunto&, int linha)> descreveRepetida;
  // Stamp columns written with CPFUsuario + " - " + NomeUsuario when a row is inserted or
  // changed; left alone when the result does not have them.
  QString colunaDigitado = QStringLiteral("DIGITADO");
  QString colunaUltimo = QStringLiteral("ULTIMO");
  // Text columns left-padded with "0" to this width whenever they change. A column of a kind
  // the register keeps zero-filled (an account, a registration) takes its kind's width
  // without being listed.
  QHash<QString, int> preencherComZeros;
  // Columns of a kind checked as soon as they change, as the field is left: a value typed
  // that its kind refuses is told with this message and emptied (the same reading the save
  // checks by, so the two never differ).
  QHash<QString, QString> conferirAoMudar;
  // Names fetched when their code changes.
  QVector<BuscaNome> buscasNome;
  // Columns whose code may name no row of the register the declaration says it names: the
  // register keeps such a code as typed (a group's member nobody has, with an empty name).
  // Every other code a row is given or changed to must name a stored row to be posted.
  QStringList codigoSemLinha;
  // Columns given a value when a row is appended (after the stamps).
  QHash<QString, bd::Valor> valoresIniciais;
  // Runs after a row is appended and its defaults set (more defaults, session values).
  std::function<void(Conjunto&)> aoInserir;
  // Runs when a row being inserted or edited is posted, before its checks (a code
  // computed at the last moment).
  std::function<void(Conjunto&)> antesPostar;
  // Runs after a column changed (name look-ups, derived columns).
  std::function<void(Conjunto&, const QString& coluna)> aoMudar;
  // A deleted row of any level takes along, in the same transaction, every row the
  // declaration says goes with it (loaded or not: a row another workstation added meanwhile),
  // and is refused while any other row names it (entrada::ExcluiOQueVaiJunto).
  QVector<DescricaoConjunto> detalhes;
  // Master: the first statements of every apply, in its transaction, before anything is
  // written (a lock on rows another writer shares, a state the rows depend on). It refuses
  // with RecusaAplicacao; nothing is written then.
  std::function<void(bd::Transacao&, const Conjunto& mestre)> antesDeAplicar;
  // An apply never undoes another workstation's save without a word: before it writes, in
  // its transaction, it reads again (and locks) every stored row of this level it updates or
  // deletes, and refuses (RecusaAplicacao, MensagemRegistroAlterado) when a column it writes
  // (every column of a row it deletes) no longer holds what it held when read here (or last
  // applied), or the row is gone; another workstation's change of a column this one leaves
  // alone stays, and the stamps (who changed the row last) are no change. With
  // `conferirTodas` every column of every stored row of the level under each stored parent
  // row is checked, and a row another workstation added is refused too: for a level that the
  // apply writes from as a whole (an employee's month is calculated from his row, entries,
  // dependants and absences).
  bool conferirTodas = false;
  // Master: how messages name the row being saved (a masculine phrase, as the clerk knows
  // it: "o servidor 00000003 - NOME"); without it, "este registro".
  std::function<QString(const Conjunto& mestre)> nomeNaMensagem;
  // Master: the work an apply declares on its transaction, named to another workstation
  // whose save or tool meets a row this one holds.
  Trabalho trabalho = Trabalho::Cadastro;
};

// A detail level of coded rows under a parent row (the values of a post, the classes of a
// plan): its table and rows, the parent's key columns (named alike on both levels), which
// the rows take from the parent, and the rows' own code, left-padded with "0" to its
// column's width and refused at posting when another row of the same parent has it.
// Pads each column of `lista` (of `d.tabela`) with "0" to its declared width whenever it changes.
void PreencheComZeros(DescricaoConjunto& d, const QStringList& lista);

DescricaoConjunto DetalheCodificado(const QString& tabela, const QString& sql,
                                    const QStringList& chavePai, const QString& codigo);

// Raised by postar() when a row cannot be posted: a required column empty, a key that
// another row of the level already has (then with the level's own message, if any), or a
// value no generated file could carry (an identifier its kind refuses; the message says
// what is wrong, quoting the value).
class ErroPostagem : public ErroFolha {
 public:
  enum class Motivo { CampoVazio, ChaveRepetida, ValorInvalido };
  ErroPostagem(Motivo motivo, const QString& coluna, QString mensagem = {},
               const Conjunto* nivel = nullptr);
  Motivo motivo() const { return motivo_; }
  const QString& coluna() const { return coluna_; }
  // The message for the clerk; empty: the register's own.
  const QString& mensagem() const { return mensagem_; }
  // The level whose row was refused (a detail's, when posted with its master); null when
  // not known.
  const Conjunto* nivel() const { return nivel_; }
  // A repeated key: the row already holding it, as the level describes it (empty: none).
  const QString& repetida() const { return repetida_; }
  void defineRepetida(QString r) { repetida_ = std::move(r); }
  // An identifier of a kind the generated files check (a CPF, a PIS, an agency, a CBO): a
  // file would refuse it, as the message says; other values are refused for what the register
  // means by them (a rate, a band, a date).
  bool deIdentificador() const { return deIdentificador_; }
  ErroPostagem& comoIdentificador() {
    deIdentificador_ = true;
    return *this;
  }

 private:
  Motivo motivo_;
  QString coluna_;
  QString mensagem_;
  const Conjunto* nivel_;
  QString repetida_;
  bool deIdentificador_ = false;
};

// An apply refused before it wrote anything (by the master's antesDeAplicar, or because
// another workstation stored its rows since they were read), with the clerk's message.
class RecusaAplicacao : public Recusa {
 public:
  using Recusa::Recusa;
};

// Whether two values are the same stored value, whatever their representation (a CHAR's
// padding, a decimal's scale, a double and the exact decimal it was stored as).
bool MesmoValorGuardado(const bd::Valor& a, const bd::Valor& b);

enum class Estado { Fechado, Navegando, Inserindo, Editando };

// The rows of one level held in memory, as a client dataset holds them: the window works
// on them (append, edit, post, cancel, delete) and every change stays pending until
// aplicar() writes the master and all its details in one transaction.
class Conjunto {
 public:
  Conjunto(bd::Conexao& conexao, const DescricaoConjunto& descricao, Conjunto* pai = nullptr);
  // The connection it reads and writes on.
  bd::Conexao& conexao() const { return con_; }
  ~Conjunto();
  Conjunto(const Conjunto&) = delete;
  Conjunto& operator=(const Conjunto&) = delete;

  const DescricaoConjunto& descricao() const { return d_; }
  Conjunto* pai() const { return pai_; }

  // Master: loads the rows for the key values (:UM, :DOIS, ...). Throws bd::ErroBanco.
  void abrir(const bd::Parametros& parametros);
  // Master: loads again with the last keys.
  void recarregar();
  const bd::Parametros& ultimosParametros() const { return ultimosParametros_; }
  void fechar();

  Estado estado() const { return estado_; }
  bool editando() const { return estado_ == Estado::Inserindo || estado_ == Estado::Editando; }
  int quantidade() const { return int(linhas_.size()); }
  bool vazio() const { return linhas_.empty(); }
  int atual() const { return atual_; }
  // Moves to another row (posting is the caller's business: moving is refused while a row
  // is being inserted or edited).
  void irPara(int linha);

  // Columns as the database describes them.
  const QVector<bd::InfoColuna>& colunas() const { return colunas_; }
  // Whether saving writes the column (it comes from the level's table).
  bool gravavel(const QString& coluna) const;
  int indice(const QString& coluna) const;  // -1 when absent
  const bd::InfoColuna* info(const QString& coluna) const;
  bool tem(const QString& coluna) const { return indice(coluna) >= 0; }

  // The current row's value; null when there is no row.
  bd::Valor valor(const QString& coluna) const;
  bd::Valor valor(int linha, const QString& coluna) const;
  QString texto(const QString& coluna) const { return valor(coluna).texto(); }
  // The current row's value as the database holds it (as loaded or last applied, whatever is
  // being typed); null when there is no row or the row is not stored yet.
  bd::Valor valorGuardado(const QString& coluna) const;
  // Sets a value of the current row while inserting or editing; empty text is stored as
  // null, text is cut to the column's width, and the column's padding and change hook run.
  void definir(const QString& coluna, const bd::Valor& valor);
  // Sets a value without padding or hooks (for hooks themselves).
  void definirDireto(const QString& coluna, const bd::Valor& valor);
  // Empties a column of the current row while inserting or editing: null, not padded; its
  // fetched names are emptied and the change hook runs.
  void esvaziar(const QString& coluna);

  // Insert and edit take the one-to-one details of the row along (a new one is appended
  // where the row has none); post posts them first and cancel cancels them too. Editing
  // stamps the row as changed only when it is a stored one.
  void novo();
  void alterar();
  // Ends the insert or edit of the current row; throws ErroPostagem when a column the
  // table requires is empty or the key is repeated.
  void postar();
  // The checks postar() makes of the row being edited, without posting it: a required column
  // left empty, a value its kind refuses, another person's document, a repeated key; each
  // throws ErroPostagem as postar() does. A question asked before the save (is this what you
  // mean?) is asked only of a row the save will take.
  void conferirLinha() const;
  void cancelar();
  // Removes the current row (pending until applied).
  void excluir();

  // Changes not yet applied, here or in any detail.
  bool pendente() const;
  // Master: forgets every pending change of this level and its details by loading the
  // rows again with the last keys.
  void desfazerPendencias();

  // Details of the current row (one per detail description); null without a row.
  Conjunto* detalhe(int i = 0) const;
  // The current row as a delete finds it (its key as stored), and the stored rows its details
  // hold, at every depth, which its delete deletes first.
  entrada::LinhaAExcluir linhaAExcluir() const;
  QVector<entrada::LinhaAExcluir> detalhesAExcluir() const;

  // Writes every pending change of this level and its details in one transaction (details
  // deleted before their parents, parents inserted before their details), after checking
  // that no row it writes was changed elsewhere since it was read (conferirTodas), and that no
  // stored row of a register of people becomes another person while its history names it (the
  // rule every path that gives a person's code to someone reads, entrada::MesmaPessoa). An update
  // or a delete that finds no row fails the whole apply. On failure nothing is written, the
  // changes stay pending, the failure is logged with the database's text and codes, and the
  // error comes back; a refusal (antesDeAplicar's, or a row changed elsewhere) is thrown
  // (RecusaAplicacao), also with nothing written.
  std::optional<bd::ErroBanco> aplicar();
  // Master: how messages name the row being saved (DescricaoConjunto::nomeNaMensagem, or
  // "este registro").
  QString nomeNaMensagem() const;
  // The clerk's message for an apply's failure `erro` that another workstation caused (a row
  // it held, or changed while this one waited: bd::ErroBanco::conflito()), naming the row
  // and who held it; empty for any other failure.
  QString mensagemDeConflito(const bd::ErroBanco& erro) const;
  // After a failed apply: the current row goes back to the state it was posted from, with
  // its one-to-one details, keeping what was typed and stamping nothing: a row never
  // stored is being inserted again, a stored one is being changed again.
  void retomar();

  // The width a column is kept zero-filled in (the register's or its kind's); 0 for none.
  int larguraComZeros(const QString& coluna) const;

  // Callbacks for the window: any change of rows, position or values.
  std::function<void()> aoAlterarDados;

 private:
  enum class Situacao { Carregada, Inserida, Modificada };
  struct Linha {
    QVector<bd::Valor> valores;
    QVector<bd::Valor> originais;
    Situacao situacao = Situacao::Carregada;
    std::vector<std::unique_ptr<Conjunto>> filhos;
    // What the clerk typed into a column the register pads with zeros, where the padding
    // changed it (by the column's index): a refusal quotes it, not the padded value.
    QHash<int, QString> digitados;
  };

  void descrever(bd::Transacao& t);
  void usarColunas(const QVector<bd::InfoColuna>& colunas);
  void carregar(bd::Transacao& t, const bd::Parametros& p);
  void criarFilhos(Linha& l, bd::Transacao* t);
  bd::Parametros parametrosDoFilho(int k, const Linha& l) const;
  void marcarAplicado();
  void aplicarExclusoes(bd::Transacao& t);
  void juntaDetalhes(const Linha& l, QVector<entrada::LinhaAExcluir>& r) const;
  // The check before an apply writes; `ligacao` the parent row's values of a detail level.
  void conferir(bd::Transacao& t, const Conjunto& mestre, const bd::Parametros& ligacao) const;
  bd::Parametros ligacaoDosFilhos(const Linha& l, const Conjunto& filho) const;
  // The level's writable columns as stored in the rows that `onde` (bound to `p`) selects,
  // locked as they are read.
  bd::Linhas guardadas(bd::Transacao& t, const QString& onde, const bd::Parametros& p) const;
  [[noreturn]] void recusaAlterada(const Conjunto& mestre, const QString& porque,
                                   bool excluida = false) const;
  void buscarNomes(const QString& coluna);
  // After a column changed: its names fetched, the change hook, the window told.
  void mudou(const QString& coluna);
  void verificarChaveUnica() const;
  // `mensagem`, a refusal of the columns `colunas` of `l`, quoting what the clerk typed into a
  // column the register padded with zeros instead of the padded value it checked ("-", not
  // "0000-").
  QString comoDigitado(const Linha& l, const QVector<int>& colunas, QString mensagem) const;
  void verificarNaturezas() const;
  // A register of people: the row's document held by no other person (ErroPostagem naming
  // both).
  void verificarPessoa() const;
  // A register of people, before an apply writes, in its transaction: a stored row changed into
  // another person (entrada::OutraPessoaNoLugar) while its history names it is refused
  // (RecusaAplicacao, entrada::TextoDaOutraPessoaNoLugar).
  void conferirPessoas(bd::Transacao& t) const;
  // Whether the row's code in column `i` must name a stored row: typed or changed, not filled
  // from the parent row (checked there), not one the register keeps as typed.
  bool confereLinhaNomeada(const Linha& l, int i) const;
  // Whether the column takes its value from the parent row (checked there).
  bool daLigacao(const QString& coluna) const;
  // Whether a register row a value names exists: stored, or a row of this level to be applied.
  // (entrada::Existe, spelled out: the checks' header stays out of every register's.)
  std::function<bool(const QString& tabela, const QString& coluna, const QString& valor)> existe()
      const;
  // The same for a row named by several columns (entrada::ExisteLinha).
  std::function<bool(const QString& tabela, const QStringList& colunas, const QStringList& valores)>
  existeLinha() const;
  // The current row's other columns by name, for a kind that depends on one (a check digit
  // on its bank).
  std::function<QString(const QString&)> colunasDaLinha() const;
  // The check of a column listed in conferirAoMudar: false (told to the clerk) when its new
  // value is one its kind refuses.
  bool conferirAoMudar(const QString& coluna);
  QString nomeNaTabela(int i) const;
  int indiceDaChave(const QString& coluna) const;
  void aplicarInclusoes(bd::Transacao& t, entrada::Gravador& gravador);
  void excluirNoBanco(bd::Transacao& t, const Linha& l);
  bd::ErroBanco linhaSumiu(const Linha& l) const;
  void notificar();
  QString carimbo() const;
  bool colunaGravavel(int i) const { return gravaveis_.value(i); }

  bd::Conexao& con_;
  DescricaoConjunto d_;
  Conjunto* pai_;
  QVector<bd::InfoColuna> colunas_;
  QHash<QString, int> indices_;
  QVector<bool> gravaveis_;
  std::vector<Linha> linhas_;
  std::vector<Linha> excluidas_;
  bd::Parametros ultimosParametros_;
  // Columns of each detail level, described once.
  std::vector<std::shared_ptr<const QVector<bd::InfoColuna>>> colunasFilhos_;
  std::vector<QStringList> parametrosFilhos_;
  int atual_ = -1;
  Estado estado_ = Estado::Fechado;
  std::optional<Linha> antesDaEdicao_;
  bool emHook_ = false;
};

// What still names the current row of `dados` as stored, by the declaration's references (those
// going with it aside): empty when it may be deleted. Read in a transaction of its own.
entrada::Impedimentos QuemImpedeExclusao(const Conjunto& dados);
// Before a delete's question: when rows still name the current row of `dados`, tells the clerk
// (`aviso`, the template's cancel line, their count and each of them) and says true.
bool ExclusaoImpedida(const Conjunto& dados, const QString& aviso);

// How a failed apply of `dados` is told: a conflict naming who held the row; rows the database
// refused by `linhasRecusadas` (the register's own message); a lost connection, or the
// system's own refusal, by its cause, saying that nothing was saved (deleted, for
// `exclusao`) and what to do.
void MostraFalhaDaAplicacao(const Conjunto& dados, const bd::ErroBanco& erro,
                            const QString& linhasRecusadas, bool exclusao = false);

// Applies what is pending (a deletion, a row of a window of its own) and tells the clerk why
// when it fails: a refusal's own message, otherwise MostraFalhaDaAplicacao with `outraFalha`
// for the rows the database refused. False when nothing was written.
bool AplicaOuDiz(Conjunto& dados, const QString& outraFalha, bool exclusao = false);

}  // namespace cad
