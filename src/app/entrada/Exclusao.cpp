#include "app/entrada/Exclusao.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <optional>
#include <stdexcept>

#include "app/dados/Transacao.h"
#include "app/entrada/MesmaPessoa.h"
#include "app/entrada/Substituicao.h"
#include "app/naturezas/Colunas.h"

namespace entrada {

namespace {

using colunas::AoExcluir;
using colunas::Referencia;

// Far deeper than any chain the schema declares (a plan, its classes, their references): a
// chain that long is a declaration that loops.
constexpr int kProfundidade = 8;

QString comMaiuscula(QString texto) {
  if (!texto.isEmpty()) texto[0] = texto[0].toUpper();
  return texto;
}

QString valorEmPalavras(const bd::Valor& v) {
  return v.nulo() ? QString() : v.texto().trimmed();
}

// The value naming column `i` of `r` holds to name the row whose key column `i` holds `chave`:
// as it is, or, by its number, in the naming column's type; none when no row of `r` can name
// it (a key that is no number, or zero).
std::optional<bd::Valor> valorQueNomeia(const Referencia& r, int i, const bd::Valor& chave) {
  if (chave.nulo()) return std::nullopt;
  if (r.forma == colunas::Forma::Igual) return chave;
  const QString v = r.valorQueNomeia(i, chave.texto());
  if (v.isEmpty()) return std::nullopt;
  const colunas::Coluna* c = colunas::Procura(r.tabela, r.colunas.value(i));
  if (c && c->tipo == colunas::Tipo::Inteiro) return bd::Valor(v.toLongLong());
  return bd::Valor(v);
}

// Rows of one table, picked by a condition on its alias X (names from the declaration only,
// values bound).
struct Alvo {
  QString tabela;
  QString onde;
  bd::Parametros parametros;
};

// The rows of `tabela` whose `colunas` hold `valores`, their parameters numbered from
// `contador` on.
Alvo alvo(const QString& tabela, const QStringList& colunas, const QVector<bd::Valor>& valores,
          int& contador) {
  Alvo a{tabela, {}, {}};
  QStringList partes;
  for (int i = 0; i < colunas.size(); ++i) {
    const QString nome = QStringLiteral("P%1").arg(++contador);
    partes << QStringLiteral("X.%1 = :%2").arg(colunas[i], nome);
    a.parametros(nome, valores.value(i));
  }
  a.onde = partes.join(QStringLiteral(" AND "));
  return a;
}

QString prefixadas(const QStringList& colunas) {
  QStringList r;
  for (const QString& c : colunas)
    r << QStringLiteral("X.") + c;
  return r.join(QStringLiteral(", "));
}

// How many rows `quem` of the reference `r` are, naming the row whose key holds `valores`, and
// the first of them in words: "o evento 150 está na base de cálculo do evento 998". None when
// there is none.
std::optional<Impedimento> descreve(bd::Transacao& t, const Referencia& r,
                                    const QVector<bd::Valor>& valores, const Alvo& quem) {
  const qint64 n =
      t.valor(QStringLiteral("SELECT COUNT(*) FROM %1 X WHERE %2").arg(quem.tabela, quem.onde),
              quem.parametros)
          .inteiro();
  if (n == 0) return std::nullopt;
  bd::Parametros nomeada;
  for (int i = 0; i < r.chave.size(); ++i)
    nomeada(r.chave[i], valores.value(i));
  const QStringList palavras = colunas::ColunasEntreChaves(r.onde);
  std::optional<bd::Linha> primeira;
  if (!palavras.isEmpty())
    primeira = t.primeira(QStringLiteral("SELECT FIRST 1 %1 FROM %2 X WHERE %3 ORDER BY %1")
                              .arg(prefixadas(palavras), quem.tabela, quem.onde),
                          quem.parametros);
  const QString predicado = colunas::Preenche(r.onde, [&](const QString& coluna) {
    return primeira ? valorEmPalavras((*primeira)[int(palavras.indexOf(coluna))]) : QString();
  });
  return Impedimento{LinhaNomeada(r.nomeada, nomeada), predicado, n, r.nomeada, nomeada};
}

// What deleting some rows takes along and what stops it, worked out before anything is deleted.
class Plano {
 public:
  // `levaJunto` off: nothing goes along but what only tells of them (AoExcluir::Acompanha), and
  // every other row that names them stops the delete.
  explicit Plano(bd::Transacao& t, bool levaJunto = true) : t_(t), levaJunto_(levaJunto) {}

  Alvo alvo(const QString& tabela, const QStringList& colunas, const QVector<bd::Valor>& valores) {
    return entrada::alvo(tabela, colunas, valores, parametros_);
  }

  // Every row that names a row of `alvo`: those going with it planned (and theirs), the others
  // kept to be counted once the whole plan is known.
  void visita(const Alvo& a, int profundidade = 0) {
    if (profundidade > kProfundidade)
      throw std::logic_error(("references loop through " + a.tabela).toStdString());
    alvos_ << a;
    // The rows' values of each key the references name, read once.
    QHash<QString, bd::Linhas> chaves;
    for (const Referencia* r : colunas::ReferenciasA(a.tabela)) {
      const QString chave = prefixadas(r->chave);
      if (!chaves.contains(chave))
        chaves.insert(chave, t_.consultar(QStringLiteral("SELECT DISTINCT %1 FROM %2 X WHERE %3")
                                              .arg(chave, a.tabela, a.onde),
                                          a.parametros));
      for (const bd::Linha& l : chaves.value(chave)) {
        QVector<bd::Valor> valores, queNomeiam;
        bool algum = true;
        for (int i = 0; i < r->chave.size() && algum; ++i) {
          const std::optional<bd::Valor> v = valorQueNomeia(*r, i, l[i]);
          valores << l[i];
          if (v) queNomeiam << *v;
          algum = v.has_value();
        }
        if (!algum) continue;
        const Alvo quem = alvo(r->tabela, r->colunas, queNomeiam);
        // A row that only tells of it goes along even where nothing else does: it neither
        // stops the delete nor keeps the row.
        if (r->aoExcluir == AoExcluir::Acompanha ||
            (levaJunto_ && r->aoExcluir == AoExcluir::VaiJunto)) {
          juntos_ << quem;
          visita(quem, profundidade + 1);
        } else {
          pendentes_ << Pendente{r, valores, quem};
        }
      }
    }
  }

  // What names the planned rows, besides the planned rows themselves. A naming row that
  // belongs to nothing any more (the event of a list row, gone) can be reached by no register
  // and would name nothing twice: it goes along instead (unless nothing goes along).
  Impedimentos impedimentos() {
    Impedimentos r;
    for (const Pendente& p : pendentes_) {
      bd::Parametros parametros = p.quem.parametros;
      QString onde = p.quem.onde;
      if (const QString dono = temDono(p.quem.tabela); levaJunto_ && !dono.isEmpty()) {
        juntos_ << Alvo{p.quem.tabela, QStringLiteral("%1 AND NOT (%2)").arg(p.quem.onde, dono),
                        p.quem.parametros};
        onde += QStringLiteral(" AND ") + dono;
      }
      for (const Alvo& a : alvos_) {
        if (a.tabela != p.quem.tabela) continue;
        onde += QStringLiteral(" AND NOT (%1)").arg(a.onde);
        for (const auto& [nome, valor] : a.parametros.itens())
          parametros(nome, valor);
      }
      if (auto i = descreve(t_, *p.referencia, p.valores, {p.quem.tabela, onde, parametros}))
        r << *i;
    }
    return r;
  }

  // The condition that a row of `tabela` (alias X) still has each row it belongs to; empty when
  // it belongs to none by declaration.
  static QString temDono(const QString& tabela) {
    QStringList donos;
    for (const Referencia& r : colunas::Referencias()) {
      if (r.tabela != tabela || r.aoExcluir != AoExcluir::VaiJunto) continue;
      donos << QStringLiteral("EXISTS (SELECT 1 FROM %1 D WHERE %2)")
                   .arg(r.nomeada, r.liga(QStringLiteral("D"), QStringLiteral("X")));
    }
    return donos.join(QStringLiteral(" AND "));
  }

  // Deletes every row planned to go along (impedimentos() first: it adds the rows no one's).
  void excluiJuntos() {
    for (const Alvo& a : juntos_)
      t_.executar(QStringLiteral("DELETE FROM %1 X WHERE %2").arg(a.tabela, a.onde), a.parametros);
  }

 private:
  struct Pendente {
    const Referencia* referencia;
    QVector<bd::Valor> valores;  // of the named row, by the reference's key
    Alvo quem;                   // the rows naming it
  };

  bd::Transacao& t_;
  bool levaJunto_;
  int parametros_ = 0;
  QVector<Alvo> alvos_;   // every row set to go: the row asked for and those going with it
  QVector<Alvo> juntos_;  // those going with it, in the order found
  QVector<Pendente> pendentes_;
};

Plano planeja(bd::Transacao& t, const LinhaAExcluir& linha, bool levaJunto = true,
              const QVector<LinhaAExcluir>& tambem = {}) {
  Plano p(t, levaJunto);
  const auto visita = [&p](const LinhaAExcluir& l) {
    QStringList colunas;
    QVector<bd::Valor> valores;
    for (const auto& [coluna, valor] : l.chave.itens()) {
      colunas << coluna.toUpper();
      valores << valor;
    }
    p.visita(p.alvo(l.tabela.toUpper(), colunas, valores));
  };
  visita(linha);
  for (const LinhaAExcluir& l : tambem)
    visita(l);
  return p;
}

QString textoDaRecusa(const Impedimentos& impedimentos) {
  QStringList linhas{QStringLiteral("Atenção, exclusão cancelada!")};
  for (const Impedimento& i : impedimentos)
    linhas << comMaiuscula(i.texto()) + u'.';
  return linhas.join(u'\r');
}

}  // namespace

RecusaExclusao::RecusaExclusao(Impedimentos impedimentos)
    : Recusa(textoDaRecusa(impedimentos)), impedimentos_(std::move(impedimentos)) {}

namespace {
QString textoDasOutras(const QVector<OutraPessoa>& outras);
}  // namespace

RecusaOutraPessoa::RecusaOutraPessoa(QVector<OutraPessoa> outras)
    : Recusa(textoDasOutras(outras)), outras_(std::move(outras)) {}

QString LinhaNomeada(const QString& tabela, const bd::Parametros& valores) {
  const colunas::Tabela* t = colunas::ProcuraTabela(tabela);
  const QString palavras = t && !t->umaLinha.isEmpty()
                               ? t->umaLinha
                               : QStringLiteral("a linha de %1").arg(tabela.toUpper());
  return colunas::Preenche(palavras, [&](const QString& coluna) {
    for (const auto& [nome, valor] : valores.itens())
      if (nome.compare(coluna, Qt::CaseInsensitive) == 0) return valorEmPalavras(valor);
    return QString();
  });
}

Impedimentos QuemImpede(bd::Transacao& t, const LinhaAExcluir& linha,
                        const QVector<LinhaAExcluir>& tambem) {
  return planeja(t, linha, true, tambem).impedimentos();
}

Impedimentos TudoQueNomeia(bd::Transacao& t, const LinhaAExcluir& linha) {
  return planeja(t, linha, false).impedimentos();
}

void ExcluiOQueVaiJunto(bd::Transacao& t, const LinhaAExcluir& linha) {
  Plano p = planeja(t, linha);
  const Impedimentos impedimentos = p.impedimentos();
  if (!impedimentos.isEmpty()) throw RecusaExclusao(impedimentos);
  p.excluiJuntos();
}

void ExcluiOQueVaiJunto(bd::Transacao& t, const QString& tabela, const QString& onde,
                        const bd::Parametros& parametros) {
  Plano p(t);
  p.visita(Alvo{tabela.toUpper(), onde, parametros});
  const Impedimentos impedimentos = p.impedimentos();
  if (!impedimentos.isEmpty()) throw RecusaExclusao(impedimentos);
  p.excluiJuntos();
}

namespace {

// The row itself: the rows deleted of its table.
int excluiALinha(bd::Transacao& t, const LinhaAExcluir& linha) {
  QStringList onde;
  bd::Parametros p;
  int i = 0;
  for (const auto& [coluna, valor] : linha.chave.itens()) {
    const QString nome = QStringLiteral("K%1").arg(++i);
    onde << QStringLiteral("%1 = :%2").arg(coluna, nome);
    p(nome, valor);
  }
  return t.executar(QStringLiteral("DELETE FROM %1 WHERE %2")
                        .arg(linha.tabela, onde.join(QStringLiteral(" AND "))),
                    p);
}

}  // namespace

QString QuantasAoTodo(const Impedimento& i) {
  if (i.quantas <= 1) return {};
  // Grouped by thousands, as every count the clerk reads ("1.234").
  return QStringLiteral(" (%1 ao todo)")
      .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(i.quantas));
}

QString PredicadosDosImpedimentos(const Impedimentos& impedimentos) {
  QStringList r;
  for (const Impedimento& i : impedimentos)
    r << i.predicado + QuantasAoTodo(i);
  return r.join(QStringLiteral("; "));
}

int Exclui(bd::Transacao& t, const LinhaAExcluir& linha) {
  ExcluiOQueVaiJunto(t, linha);
  return excluiALinha(t, linha);
}

Impedimentos ExcluiSeNadaONomeia(bd::Transacao& t, const LinhaAExcluir& linha) {
  Plano p = planeja(t, linha, false);
  const Impedimentos quem = p.impedimentos();
  if (!quem.isEmpty()) return quem;
  p.excluiJuntos();
  excluiALinha(t, linha);
  return {};
}

namespace {

QString texto(const bd::Valor& v) {
  return v.nulo() ? QString() : v.texto();
}

QString textoDasOutras(const QVector<OutraPessoa>& outras) {
  QStringList linhas{QStringLiteral("Atenção, importação cancelada! Nada foi gravado."),
                     QStringLiteral("Estes códigos voltam como outra pessoa, e o que é da pessoa "
                                    "que o cadastro tem em cada um passaria a ser da que chega:")};
  QString documento;
  for (const OutraPessoa& o : outras) {
    linhas << QStringLiteral("%1 é %2 e volta como %3: %4.")
                  .arg(comMaiuscula(o.nomeada), o.era, o.vem, PredicadosDosImpedimentos(o.quem));
    documento = o.documento;
  }
  linhas << QStringLiteral(
                "Onde é a mesma pessoa, corrija o nome ou o %1 no cadastro; onde não "
                "é, dê a quem chega, na origem da importação, um código que o cadastro "
                "não tem. Depois, importe de novo.")
                .arg(documento);
  return linhas.join(u'\n');
}

// "a", "a e b", "a, b e c".
QString emLista(const QStringList& itens) {
  if (itens.size() < 2) return itens.value(0);
  return itens.mid(0, itens.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") +
         itens.last();
}

// How a message names the column `c` of a register: by the words the register of people
// gives an identifier ("o CPF", "a data de nascimento"), else by its name ("a coluna MAE").
QString palavrasDaColuna(const ChaveDaPessoa* p, const colunas::Coluna& c) {
  if (p)
    for (const ChaveDaPessoa::Identificador& id : p->identificadores)
      if (id.coluna.compare(c.nome, Qt::CaseInsensitive) == 0) return id.rotulo;
  return c.comoNomeada();
}

bool ehIdentificador(const ChaveDaPessoa* p, const colunas::Coluna& c) {
  if (!p) return false;
  for (const ChaveDaPessoa::Identificador& id : p->identificadores)
    if (id.coluna.compare(c.nome, Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool ehBlob(const colunas::Coluna& c) {
  return c.tipo == colunas::Tipo::Blob || c.tipo == colunas::Tipo::BlobBinario;
}

// What says nothing in a column of `s`: the register of people's own reading for its columns
// (its name column a name), the column's otherwise.
bool nadaDiz(const ChaveDaPessoa* p, const QString& tabela, const colunas::Coluna& c,
             const bd::Valor& v) {
  return p ? NadaDiz(*p, c.nome, v) : NadaDiz(tabela, c.nome, v);
}

// A stored value, as a message quotes it: an identifier as its words and the value ("o CPF
// 529.982.247-25"), another column with the value in quotes, a picture by its column alone.
QString citadoDoCadastro(const ChaveDaPessoa* p, const colunas::Coluna& c, const bd::Valor& v) {
  const QString palavras = palavrasDaColuna(p, c);
  if (ehBlob(c)) return palavras;
  if (ehIdentificador(p, c)) return palavras + u' ' + TextoDoIdentificador(v);
  return QStringLiteral("%1 \"%2\"").arg(palavras, TextoDoIdentificador(v));
}

// " (veio "000.00000.00-0")" after a value, where the source wrote its nothing.
QString comoVeio(const QString& escrito) {
  return escrito.isEmpty() ? QString() : QStringLiteral(" (veio \"%1\")").arg(Trecho(escrito));
}

// How a line of the end message names the row `nova` of code `codigo`, with its name (or the
// register's, where it brings none): "Linha 5, o servidor 00000007 - MARIA".
QString quemVem(const ChaveDaPessoa* p, const Substituida& s, const QString& codigo,
                const LinhaConferida& nova, const std::optional<bd::Linha>& guardada) {
  QString nome;
  if (p) {
    nome = texto(nova.valor(p->nome)).trimmed();
    if ((nome.isEmpty() || NadaDiz(*p, p->nome, nome)) && guardada)
      nome = texto(guardada->valor(p->nome)).trimmed();
  }
  QString linha = LinhaNomeada(s.tabela, {{s.chave, codigo}});
  if (!nome.isEmpty()) linha += QStringLiteral(" - ") + nome;
  if (!nova.onde.isEmpty() && !nova.onde.contains(codigo))
    return comMaiuscula(nova.onde) + QStringLiteral(", ") + linha;
  return comMaiuscula(linha);
}

// The stored row of `codigo` (`guardada`) come back as the same row (`nova`): what the import
// sets on it and what the end message says of it. Every column its source has no field for
// (one the row does not carry, or the path's own, Vinda::Caminho) keeps the register's value;
// one its source brings as nothing (Vinda::Nada, or NadaDiz) where the register holds
// something keeps it too, named, and so does an identifier of a person the import does not
// bring (ChaveDaPessoa::identificadores); unless it is a document the import gives another of
// its rows (`donoDoDocumento`: its digits and the code given them), which goes, said as lost.
struct Volta {
  Gravador::Valores valores;
  QString linha;  // empty when nothing was kept or lost
};
Volta volta(const ChaveDaPessoa* p, const Substituida& s, const QString& codigo,
            const bd::Linha& guardada, const LinhaConferida& nova,
            const QHash<QString, QString>& donoDoDocumento) {
  Volta r;
  const colunas::Tabela& tabela = *colunas::ProcuraTabela(s.tabela);
  QStringList mantidos, perdidos;
  for (const colunas::Coluna& c : tabela.colunas) {
    if (tabela.chave.contains(c.nomeMaiusculo())) continue;
    const bd::Valor antes = guardada.valor(c.nomeMaiusculo());
    const std::optional<Vinda> vinda = nova.vinda(c.nome);
    const bool daOrigem = vinda && *vinda != Vinda::Caminho;
    const bd::Valor vem = nova.valor(c.nome);
    if (daOrigem && (nadaDiz(p, s.tabela, c, antes) ||
                     (*vinda != Vinda::Nada && !nadaDiz(p, s.tabela, c, vem)))) {
      r.valores << std::pair{c.nomeMaiusculo(), vem};
      continue;
    }
    // Nothing comes where the register holds something, or the source has no field for it.
    if (nadaDiz(p, s.tabela, c, antes) || (!daOrigem && !ehIdentificador(p, c))) continue;
    const QString citado = citadoDoCadastro(p, c, antes);
    if (p && c.nome.compare(p->documento, Qt::CaseInsensitive) == 0) {
      const QString outro = donoDoDocumento.value(DigitosDoDocumento(texto(antes)));
      if (!outro.isEmpty() && outro != codigo) {
        r.valores << std::pair{c.nomeMaiusculo(), daOrigem ? vem : bd::Valor()};
        perdidos << QStringLiteral(
                        "%1 do cadastro: a importação não o traz para ele, e o traz "
                        "para %2")
                        .arg(citado, LinhaNomeada(s.tabela, {{s.chave, outro}}));
        continue;
      }
    }
    mantidos << citado + comoVeio(nova.escrito(c.nome));
  }
  if (mantidos.isEmpty() && perdidos.isEmpty()) return r;
  r.linha = quemVem(p, s, codigo, nova, guardada);
  if (!mantidos.isEmpty())
    r.linha += QStringLiteral(": ficou com %1 do cadastro, que a importação não traz")
                   .arg(emLista(mantidos));
  if (!perdidos.isEmpty())
    r.linha +=
        (mantidos.isEmpty() ? QStringLiteral(": ficou sem ") : QStringLiteral("; ficou sem ")) +
        perdidos.join(QStringLiteral("; ficou sem "));
  r.linha += u'.';
  return r;
}

// A row that does not come back to a stored one (a new code, or another person's) and whose
// source wrote nothing in a column (Vinda::Nada, written): what it is left without, named with
// what was written; empty when there is none.
QString semODaOrigem(const ChaveDaPessoa* p, const Substituida& s, const QString& codigo,
                     const LinhaConferida& nova) {
  QStringList sem;
  for (const LinhaConferida::Outra& o : nova.outras)
    if (o.vinda == Vinda::Nada && !o.escrito.isEmpty())
      sem << palavrasDaColuna(p, *o.coluna) + comoVeio(o.escrito);
  if (sem.isEmpty()) return {};
  return quemVem(p, s, codigo, nova, std::nullopt) +
         QStringLiteral(": ficou sem %1, que nada diz.").arg(emLista(sem));
}

// The codes of `s` that come back as another person than the one the register holds under
// them (none for a register of other things): those rows still name, and those only rows that
// tell of him name, whose stored row goes with them; what each row that comes back as the same
// one takes and keeps (volta(), which `g` sets on it), and what the rows that come new are
// left without (semODaOrigem).
struct Trocas {
  QVector<OutraPessoa> nomeadas;
  QSet<QString> soContadas;
  QStringList doCadastro;
};
Trocas trocas(bd::Transacao& t, Gravador& g, const Substituida& s) {
  Trocas r;
  const ChaveDaPessoa* p = PessoaDe(s.tabela);
  const colunas::Tabela* tabela = colunas::ProcuraTabela(s.tabela);
  if (!tabela) qFatal("a register the schema does not declare: %s", qPrintable(s.tabela));
  struct Vem {
    const LinhaConferida* linha;
    Identidade identidade;
    bool volta = false;
  };
  QHash<QString, Vem> vem;
  QStringList codigos;                      // in the import's order
  QHash<QString, QString> donoDoDocumento;  // the digits of a document the import brings: code
  for (const LinhaConferida& l : s.novas) {
    if (l.recusada) continue;
    const QString codigo = texto(l.valor(s.chave)).trimmed();
    if (vem.contains(codigo)) continue;
    codigos << codigo;
    vem.insert(codigo,
               {&l, p ? IdentidadeDe(*p, l.valor(p->documento), l.valor(p->nome)) : Identidade{}});
    if (p)
      if (const QString d = DigitosDoDocumento(texto(l.valor(p->documento))); !d.isEmpty())
        if (!donoDoDocumento.contains(d)) donoDoDocumento.insert(d, codigo);
  }
  // Names from the declaration only; a picture read as whether there is one.
  QStringList lidas{s.chave};
  for (const colunas::Coluna& c : tabela->colunas)
    if (c.nomeMaiusculo() != s.chave.toUpper())
      lidas << (ehBlob(c) ? QStringLiteral("IIF(%1 IS NULL, NULL, 1) AS %1").arg(c.nomeMaiusculo())
                          : c.nomeMaiusculo());
  for (const bd::Linha& l :
       t.consultar(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                       .arg(lidas.join(QStringLiteral(", ")), tabela->nome, s.chave))) {
    const QString codigo = texto(l[0]).trimmed();
    const auto novo = vem.find(codigo);
    if (novo == vem.end()) continue;
    if (!p ||
        MesmaPessoa(IdentidadeDe(*p, l.valor(p->documento), l.valor(p->nome)), novo->identidade)) {
      novo->volta = true;
      const Volta v = volta(p, s, codigo, l, *novo->linha, donoDoDocumento);
      g.volta(s.tabela, codigo, {{s.chave, l[0]}}, v.valores);
      if (!v.linha.isEmpty()) r.doCadastro << v.linha;
      continue;
    }
    const Identidade era = IdentidadeDe(*p, l.valor(p->documento), l.valor(p->nome));
    const Impedimentos quem = HistoricoDaPessoa(t, *p, l[0]);
    if (quem.isEmpty()) {
      r.soContadas.insert(codigo);
      continue;
    }
    r.nomeadas << OutraPessoa{LinhaNomeada(s.tabela, {{s.chave, l[0]}}), TextoDaIdentidade(*p, era),
                              TextoDaIdentidade(*p, novo->identidade), p->rotulo, quem};
  }
  for (const QString& codigo : codigos)
    if (const Vem& v = vem[codigo]; !v.volta)
      if (const QString linha = semODaOrigem(p, s, codigo, *v.linha); !linha.isEmpty())
        r.doCadastro << linha;
  return r;
}

// Deletes, in `t`, the rows of the other registers that name the row `linha` of a register of
// one key column, and what goes with them, adding each table's count to `apagadas`.
void excluiOQueNomeia(bd::Transacao& t, const LinhaAExcluir& linha,
                      QVector<std::pair<QString, int>>& apagadas) {
  const QString tabela = linha.tabela.toUpper();
  const auto& [chave, valor] = linha.chave.itens().first();
  for (const Referencia* r : colunas::ReferenciasA(tabela)) {
    // A row of the register itself is replaced by the import's, which name only its own rows.
    if (r->tabela == tabela) continue;
    const std::optional<bd::Linha> nomeada =
        t.primeira(QStringLiteral("SELECT %1 FROM %2 X WHERE X.%3 = :C")
                       .arg(prefixadas(r->chave), tabela, chave),
                   {{QStringLiteral("C"), valor}});
    if (!nomeada) return;
    QStringList onde;
    bd::Parametros parametros;
    bool nomeia = true;
    for (int i = 0; i < r->chave.size() && nomeia; ++i) {
      const std::optional<bd::Valor> v = valorQueNomeia(*r, i, (*nomeada)[i]);
      nomeia = v.has_value();
      if (!nomeia) break;
      const QString marca = QStringLiteral("N%1").arg(i + 1);
      onde << QStringLiteral("X.%1 = :%2").arg(r->colunas[i], marca);
      parametros(marca, *v);
    }
    if (!nomeia) continue;
    const QString condicao = onde.join(QStringLiteral(" AND "));
    ExcluiOQueVaiJunto(t, r->tabela, condicao, parametros);
    const int n = t.executar(QStringLiteral("DELETE FROM %1 X WHERE %2").arg(r->tabela, condicao),
                             parametros);
    if (n == 0) continue;
    auto conta = std::find_if(apagadas.begin(), apagadas.end(),
                              [&](const auto& a) { return a.first == r->tabela; });
    if (conta == apagadas.end())
      apagadas.append({r->tabela, n});
    else
      conta->second += n;
  }
}

void esvazia(bd::Transacao& t, const Substituida& s, const QSet<QString>& trocadas,
             Substituicao& r) {
  QSet<QString> voltam;
  for (const LinhaConferida& l : s.novas)
    if (!l.recusada) voltam.insert(texto(l.valor(s.chave)).trimmed());
  // Names from the callers' declarations only, values bound.
  const QString exclui = QStringLiteral("DELETE FROM %1 WHERE %2 = :C").arg(s.tabela, s.chave);
  for (const bd::Linha& l :
       t.consultar(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(s.chave, s.tabela))) {
    const QString codigo = texto(l[0]).trimmed();
    const LinhaAExcluir linha{s.tabela, {{s.chave, l[0]}}};
    const bool volta = voltam.contains(codigo);
    if (volta && !trocadas.contains(codigo)) {
      // The same row, or person, again: it stays, and the import's row sets on it what its
      // source brings (Gravador::volta); what names it goes on naming it.
    } else if (volta) {
      // Another person's code, with nothing of the one before but what only tells of him,
      // which goes with him.
      Exclui(t, linha);
    } else if (s.semVolta == SemVolta::SaiComOQueONomeia) {
      excluiOQueNomeia(t, linha, r.apagadas);
      t.executar(exclui, {{QStringLiteral("C"), l[0]}});
    } else if (const Impedimentos quem = ExcluiSeNadaONomeia(t, linha); !quem.isEmpty()) {
      r.mantidas << Mantida{codigo, LinhaNomeada(s.tabela, linha.chave), quem};
    }
  }
}

}  // namespace

QString TextoDoCadastro(const QStringList& linhas) {
  if (linhas.isEmpty()) return {};
  return kTituloDoCadastro + u'\n' + linhas.join(u'\n');
}

Substituicao EsvaziaParaSubstituir(bd::Transacao& t, Gravador& g, const Substituida& tabela) {
  return EsvaziaParaSubstituir(t, g, QVector<Substituida>{tabela});
}

Substituicao EsvaziaParaSubstituir(bd::Transacao& t, Gravador& g, QVector<Substituida> tabelas) {
  // Every code that comes back as another person is found before anything is deleted.
  QVector<OutraPessoa> outras;
  QHash<QString, QSet<QString>> trocadas;
  QStringList doCadastro;
  for (const Substituida& s : tabelas) {
    Trocas x = trocas(t, g, s);
    outras += x.nomeadas;
    trocadas.insert(s.tabela.toUpper(), x.soContadas);
    doCadastro += x.doCadastro;
  }
  if (!outras.isEmpty()) throw RecusaOutraPessoa(outras);
  // Whether rows of `a` name rows of `b`, as the declaration says.
  const auto nomeia = [](const QString& a, const QString& b) {
    for (const Referencia* r : colunas::ReferenciasA(b))
      if (r->tabela == a && a != b) return true;
    return false;
  };
  Substituicao r;
  while (!tabelas.isEmpty()) {
    // The first one no other still waiting names.
    qsizetype proxima = 0;
    for (qsizetype i = 0; i < tabelas.size(); ++i) {
      bool nomeada = false;
      for (qsizetype j = 0; j < tabelas.size() && !nomeada; ++j)
        nomeada = j != i && nomeia(tabelas[j].tabela.toUpper(), tabelas[i].tabela.toUpper());
      if (!nomeada) {
        proxima = i;
        break;
      }
    }
    const Substituida s = tabelas.takeAt(proxima);
    esvazia(t, s, trocadas.value(s.tabela.toUpper()), r);
  }
  // The tables in the declaration's order.
  const auto ordem = [](const std::pair<QString, int>& a) {
    const QVector<colunas::Tabela>& todas = colunas::Tabelas();
    for (qsizetype i = 0; i < todas.size(); ++i)
      if (todas[i].nome == a.first) return i;
    return todas.size();
  };
  std::stable_sort(r.apagadas.begin(), r.apagadas.end(),
                   [&](const auto& a, const auto& b) { return ordem(a) < ordem(b); });
  r.doCadastro = doCadastro;
  return r;
}

QVector<Mantida> EsvaziaTabela(bd::Transacao& t, const QString& tabela) {
  const QString nome = tabela.trimmed().toUpper();
  QVector<Mantida> mantidas;
  QHash<QString, qsizetype> porCodigo;  // the kept rows, by their key's values
  QStringList fora;                     // "NOT (X.MES = :K1 AND X.ANO = :K2)", one a kept row
  bd::Parametros valores;
  int k = 0;
  // A row kept makes what it names stay too (a period kept names its source period): each
  // round plans the rest again, until nothing the plan deletes is named.
  for (;;) {
    const QString onde =
        fora.isEmpty() ? QStringLiteral("1 = 1") : fora.join(QStringLiteral(" AND "));
    Plano p(t);
    p.visita(Alvo{nome, onde, valores});
    const Impedimentos impedimentos = p.impedimentos();
    if (impedimentos.isEmpty()) {
      p.excluiJuntos();
      t.executar(QStringLiteral("DELETE FROM %1 X WHERE %2").arg(nome, onde), valores);
      return mantidas;
    }
    // What names a row that would go with one of the table (its detail) is no row of the table
    // to keep: the whole is refused, naming it.
    Impedimentos deOutras;
    for (const Impedimento& i : impedimentos) {
      if (i.tabela != nome) {
        deOutras << i;
        continue;
      }
      QStringList partes, codigo;
      for (const auto& [coluna, valor] : i.chave.itens()) {
        const QString marca = QStringLiteral("K%1").arg(++k);
        partes << QStringLiteral("X.%1 = :%2").arg(coluna, marca);
        valores(marca, valor);
        codigo << valorEmPalavras(valor);
      }
      const QString chave = codigo.join(u'/');
      if (const auto achada = porCodigo.constFind(chave); achada != porCodigo.cend()) {
        mantidas[*achada].quem << i;
        continue;
      }
      porCodigo.insert(chave, mantidas.size());
      mantidas << Mantida{chave, i.nomeada, {i}};
      fora << QStringLiteral("NOT (%1)").arg(partes.join(QStringLiteral(" AND ")));
    }
    if (!deOutras.isEmpty()) throw RecusaExclusao(deOutras);
  }
}

}  // namespace entrada
