#include "app/entrada/Gravador.h"

#include <algorithm>

#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/ErroBanco.h"
#include "app/dados/Parametros.h"
#include "app/dados/Transacao.h"

namespace entrada {

namespace {

QString ondeDoCampo(const QString& onde, const Campo& c) {
  const QString coluna = c.origem.isEmpty() ? c.coluna : c.origem;
  return onde.isEmpty() ? QStringLiteral("coluna ") + coluna
                        : onde + QStringLiteral(", coluna ") + coluna;
}

// The source's column a value of `coluna` came from, as the row's fields give it.
QString origemDe(const Campos& campos, const colunas::Coluna* coluna) {
  for (const Campo& c : campos)
    if (c.coluna.compare(coluna->nome, Qt::CaseInsensitive) == 0) return c.origem;
  return {};
}

// "linha 5, colunas MES e ANO": the source's columns, where the fields say them.
QString ondeDasColunas(const QString& onde, const colunas::Tabela& t, const QStringList& nomes,
                       const Campos& campos) {
  QStringList cs;
  for (const QString& nome : nomes) {
    const colunas::Coluna* c = t.coluna(nome);
    const QString origem = c ? origemDe(campos, c) : QString();
    cs << (origem.isEmpty() ? nome : origem);
  }
  const QString colunas = QStringLiteral("colunas ") +
                          cs.mid(0, cs.size() - 1).join(QStringLiteral(", ")) +
                          QStringLiteral(" e ") + cs.last();
  return onde.isEmpty() ? colunas : onde + QStringLiteral(", ") + colunas;
}

}  // namespace

Existe ExisteGuardado(bd::Conexao& conexao) {
  return [&conexao](const QString& tabela, const QString& coluna, const QString& valor) {
    // Names from the declaration only: never a text from outside.
    const colunas::Coluna* c = colunas::Procura(tabela, coluna);
    if (!c) return false;
    return conexao
        .primeira(
            QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :V").arg(c->tabela, c->nomeMaiusculo()),
            {{QStringLiteral("V"), valor}})
        .has_value();
  };
}

ExisteLinha ExisteLinhaGuardada(bd::Conexao& conexao) {
  return [&conexao](const QString& tabela, const QStringList& colunas, const QStringList& valores) {
    // Names from the declaration only: never a text from outside.
    const colunas::Tabela* t = colunas::ProcuraTabela(tabela);
    if (!t) return false;
    QStringList onde;
    bd::Parametros p;
    for (qsizetype i = 0; i < colunas.size(); ++i) {
      const colunas::Coluna* c = t->coluna(colunas[i]);
      if (!c) return false;
      onde << QStringLiteral("%1 = :V%2").arg(c->nomeMaiusculo()).arg(i);
      p(QStringLiteral("V%1").arg(i), valores.value(i));
    }
    return conexao
        .primeira(QStringLiteral("SELECT 1 FROM %1 WHERE %2")
                      .arg(t->nome, onde.join(QStringLiteral(" AND "))),
                  p)
        .has_value();
  };
}

Campos CamposDe(const QVector<std::pair<QString, bd::Valor>>& valores,
                const QHash<QString, QString>& origens) {
  Campos r;
  r.reserve(valores.size());
  for (const auto& [coluna, valor] : valores) {
    const auto origem = origens.constFind(coluna.toUpper());
    if (origem != origens.cend())
      r << Campo{coluna, valor, *origem};
    else
      r << Campo{coluna, valor, {}, origens.isEmpty() ? Vinda::Origem : Vinda::Caminho};
  }
  return r;
}

Campo DoCaminho(const QString& coluna, const bd::Valor& valor) {
  return Campo{coluna, valor, {}, Vinda::Caminho};
}

void NadaEm(Campos& campos, const QString& origem, const QString& escrito) {
  for (Campo& c : campos)
    if (c.origem == origem) {
      c.vinda = Vinda::Nada;
      c.escrito = escrito.trimmed();
    }
}

void NadaDaFonte(Campos& campos, const QString& tabela, const bd::Linha& fonte) {
  for (Campo& c : campos) {
    if (c.vinda != Vinda::Origem || c.origem.isEmpty()) continue;
    const bd::Valor* v = fonte.procura(c.origem);
    if (!v || !NadaDiz(tabela, c.coluna, *v)) continue;
    c.vinda = Vinda::Nada;
    c.escrito = v->nulo() ? QString() : v->texto().trimmed();
  }
}

bd::Valor LinhaConferida::valor(const QString& coluna) const {
  const QString c = coluna.toUpper();
  for (const auto& [col, v] : valores)
    if (col->nomeMaiusculo() == c) return v;
  return {};
}

std::optional<Vinda> LinhaConferida::vinda(const QString& coluna) const {
  const QString c = coluna.toUpper();
  for (const Outra& o : outras)
    if (o.coluna->nomeMaiusculo() == c) return o.vinda;
  for (const auto& [col, v] : valores)
    if (col->nomeMaiusculo() == c) return Vinda::Origem;
  return std::nullopt;
}

QString LinhaConferida::escrito(const QString& coluna) const {
  const QString c = coluna.toUpper();
  for (const Outra& o : outras)
    if (o.coluna->nomeMaiusculo() == c) return o.escrito;
  return {};
}

QStringList LinhaConferida::chave() const {
  const colunas::Tabela* t = colunas::ProcuraTabela(tabela);
  if (!t) return {};
  QStringList r;
  for (const QString& c : t->chave) {
    const bd::Valor v = valor(c);
    if (v.nulo()) return {};
    r << v.texto().trimmed();
  }
  return r;
}

Gravador::Gravador(bd::Conexao& conexao, Caminho caminho, Politica politica, Problemas& problemas)
    : conexao_(conexao), caminho_(caminho), politica_(politica), problemas_(problemas) {}

Gravador::~Gravador() = default;

QString Gravador::NomeDoCadastro(const QString& tabela) {
  return entrada::NomeDoCadastro(tabela);
}

void Gravador::esvazia(const QString& tabela) {
  const QString t = tabela.toUpper();
  esvaziadas_.insert(t);
  pessoas_.remove(t);
  for (auto it = chaves_.begin(); it != chaves_.end(); ++it)
    if (it.key().startsWith(t + u'.')) it->clear();
}

QSet<QString>& Gravador::chaves(const QString& tabela, const QString& coluna) {
  return chaves(tabela, QStringList{coluna});
}

QSet<QString>& Gravador::chaves(const QString& tabela, const QStringList& colunas) {
  const QString nome = tabela.toUpper() + u'.' + colunas.join(u'+').toUpper();
  const auto achado = chaves_.find(nome);
  if (achado != chaves_.end()) return *achado;
  QSet<QString>& r = chaves_[nome];
  if (esvaziadas_.contains(tabela.toUpper())) return r;
  // Names from the declaration only: never a text from outside.
  QStringList lidas;
  for (const QString& coluna : colunas) {
    const colunas::Coluna* c = colunas::Procura(tabela, coluna);
    if (!c) return r;
    lidas << c->nomeMaiusculo();
  }
  bd::Transacao t(conexao_);
  for (const bd::Linha& l : t.consultar(
           QStringLiteral("SELECT %1 FROM %2")
               .arg(lidas.join(QStringLiteral(", ")), colunas::ProcuraTabela(tabela)->nome))) {
    QStringList valores;
    for (int i = 0; i < lidas.size(); ++i)
      valores << l[i].texto().trimmed();
    r.insert(valores.join(QChar(0)));
  }
  t.confirmar();
  return r;
}

QVector<Pessoa> QuemTemODocumento(bd::Conexao& conexao, const ChaveDaPessoa& p,
                                  const QString& documento) {
  const QString digitos = DigitosDoDocumento(documento);
  QVector<Pessoa> r;
  if (digitos.isEmpty()) return r;
  // The database narrows by the digits' pattern; the one comparison decides.
  bd::Transacao t(conexao);
  // Names from the register's declaration only: never a text from outside.
  for (const bd::Linha& l :
       t.consultar(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %3 SIMILAR TO CAST(:PADRAO AS "
                                  "VARCHAR(200))")
                       .arg(p.chave, p.nome, p.documento, p.tabela),
                   {{QStringLiteral("PADRAO"), PadraoDosDigitos(digitos)}}))
    if (DigitosDoDocumento(l[2].texto()) == digitos) r << Pessoa{l[0].texto(), l[1].texto()};
  t.confirmar();
  return r;
}

QHash<QString, QVector<Pessoa>>& Gravador::pessoas(const ChaveDaPessoa& p) {
  if (const auto achado = pessoas_.find(p.tabela); achado != pessoas_.end()) return *achado;
  QHash<QString, QVector<Pessoa>>& r = pessoas_[p.tabela];
  if (esvaziadas_.contains(p.tabela)) return r;
  bd::Transacao t(conexao_);
  // Names from the declaration only: never a text from outside.
  for (const bd::Linha& l : t.consultar(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %3 IS NOT "
                                                       "NULL")
                                            .arg(p.chave, p.nome, p.documento, p.tabela)))
    if (const QString d = DigitosDoDocumento(l[2].texto()); !d.isEmpty())
      r[d] << Pessoa{l[0].texto(), l[1].texto()};
  t.confirmar();
  return r;
}

QString Gravador::problemaDaPessoa(const ChaveDaPessoa& p, const Campos& campos,
                                   const bd::Valor& valor) {
  const QString digitos = DigitosDoDocumento(valor.texto());
  if (digitos.isEmpty()) return {};
  Pessoa esta;
  for (const Campo& c : campos) {
    if (c.coluna.compare(p.chave, Qt::CaseInsensitive) == 0) esta.chave = c.valor.texto();
    if (c.coluna.compare(p.nome, Qt::CaseInsensitive) == 0) esta.nome = c.valor.texto();
  }
  return ProblemaDaPessoa(p, valor.texto(), esta, pessoas(p).value(digitos));
}

bool Gravador::existe(const QString& tabela, const QString& coluna, const QString& valor) {
  return chaves(tabela, coluna).contains(valor.trimmed());
}

bool Gravador::existe(const QString& tabela, const QStringList& colunas,
                      const QStringList& valores) {
  QStringList v;
  for (const QString& x : valores)
    v << x.trimmed();
  return chaves(tabela, colunas).contains(v.join(QChar(0)));
}

void Gravador::cria(const QString& tabela, const QString& valor) {
  const colunas::Tabela* t = colunas::ProcuraTabela(tabela);
  if (!t || t->chave.size() != 1) return;
  chaves(t->nome, t->chave.first()).insert(valor.trimmed());
}

LinhaConferida Gravador::confere(const QString& tabela, const Campos& campos, const QString& onde) {
  const Existe existe = [this](const QString& t, const QString& c, const QString& v) {
    return this->existe(t, c, v);
  };
  LinhaConferida r;
  r.tabela = tabela.toUpper();
  r.onde = onde;
  const colunas::Tabela* t = colunas::ProcuraTabela(tabela);
  if (!t) qFatal("a row for a table the schema does not declare: %s", qPrintable(tabela));
  QVector<Problema> recusas;
  for (const Campo& campo : campos) {
    const colunas::Coluna* c = t->coluna(campo.coluna);
    if (!c)
      qFatal("a row for a column the schema does not declare: %s.%s", qPrintable(tabela),
             qPrintable(campo.coluna));
    Conferido v = Confere(*c, campo.valor, caminho_, existe);
    if (const ChaveDaPessoa* p = PessoaDe(r.tabela);
        p && !v.recusado() && !v.valor.nulo() && c->nomeMaiusculo() == p->documento)
      v.recusa = problemaDaPessoa(*p, campos, v.valor);
    const QString lugar = ondeDoCampo(onde, campo);
    if (!v.corte.isEmpty()) problemas_.corte(lugar, v.corte);
    if (v.recusado()) {
      recusas << Problema{lugar, v.recusa, Gravidade::Recusa};
      // An older database's row goes on without a value that may be empty.
      const bool essencial = c->naoNula || c->essencial || t->chave.contains(c->nomeMaiusculo());
      if (politica_ == Politica::DeixaDeFora && !essencial) {
        recusas.back().texto += QStringLiteral("; não gravado");
        r.valores << std::pair{c, bd::Valor()};
        if (campo.vinda != Vinda::Origem)
          r.outras << LinhaConferida::Outra{c, campo.vinda, campo.escrito};
      } else {
        r.recusada = true;
      }
      continue;
    }
    r.valores << std::pair{c, v.valor};
    if (campo.vinda != Vinda::Origem)
      r.outras << LinhaConferida::Outra{c, campo.vinda, campo.escrito};
  }
  // What the row's columns say together. Dates out of order: a sheet refuses the row, an older
  // database's row is stored as it was and named for the clerk to correct. A month and year
  // that make no period: refused; an older database's row goes on without them where they may
  // be empty.
  const auto naLinha = [&](const QString& coluna) -> std::optional<bd::Valor> {
    for (const auto& [c, v] : r.valores)
      if (c->nome.compare(coluna, Qt::CaseInsensitive) == 0) return v;
    return std::nullopt;
  };
  const ExisteLinha existeLinha = [this](const QString& t, const QStringList& c,
                                         const QStringList& v) { return this->existe(t, c, v); };
  for (const ProblemaDaLinha& p : ProblemasDaLinha(*t, naLinha, existeLinha)) {
    if (politica_ == Politica::DeixaDeFora && p.soOrdem) {
      problemas_.aviso(onde, p.texto);
      continue;
    }
    // A date out of order is the row's; a period is told on the column at fault, a row named
    // by several columns on them all.
    const QString lugar =
        p.soOrdem ? onde
        : p.daReferencia
            ? ondeDasColunas(onde, *t, p.colunas, campos)
            : ondeDoCampo(onde, Campo{p.coluna->nomeMaiusculo(), {}, origemDe(campos, p.coluna)});
    recusas << Problema{lugar, p.texto, Gravidade::Recusa};
    bool essencial = false;
    for (const QString& nome : p.colunas)
      if (const colunas::Coluna* c = t->coluna(nome))
        essencial =
            essencial || c->naoNula || c->essencial || t->chave.contains(c->nomeMaiusculo());
    if (politica_ == Politica::DeixaDeFora && !essencial) {
      recusas.back().texto += QStringLiteral("; não gravado");
      for (auto& [c, v] : r.valores)
        if (p.colunas.contains(c->nomeMaiusculo())) v = bd::Valor();
    } else {
      r.recusada = true;
    }
  }
  if (r.recusada && politica_ == Politica::DeixaDeFora)
    for (Problema& p : recusas)
      if (!p.texto.endsWith(QStringLiteral("; não gravado")))
        p.texto += QStringLiteral("; a linha não foi importada");
  for (const Problema& p : recusas)
    problemas_.anota(p);
  if (!r.recusada && t->chave.size() == 1) {
    const bd::Valor chave = r.valor(t->chave.first());
    if (!chave.nulo()) cria(t->nome, chave.texto());
  }
  // A row others name by several columns (a period a month record names) counts as created
  // too: the month records of a period this import writes name it.
  if (!r.recusada)
    for (const colunas::Referencia* ref : colunas::CompostasA(t->nome)) {
      QStringList valores;
      for (const QString& c : ref->chave)
        if (const bd::Valor v = r.valor(c); !v.nulo()) valores << v.texto().trimmed();
      if (valores.size() == ref->chave.size())
        chaves(t->nome, ref->chave).insert(valores.join(QChar(0)));
    }
  if (const ChaveDaPessoa* p = PessoaDe(r.tabela); p && !r.recusada)
    if (const QString d = DigitosDoDocumento(r.valor(p->documento).texto()); !d.isEmpty())
      pessoas(*p)[d] << Pessoa{r.valor(p->chave).texto(), r.valor(p->nome).texto()};
  return r;
}

bool Gravador::insereSeNovo(bd::Transacao& t, const LinhaConferida& linha) {
  if (linha.recusada) return false;
  // The database tells the key held: the paths that write millions of rows come this way, and
  // no list of their keys is kept.
  try {
    executaInsercao(t, linha);
    return true;
  } catch (const bd::ErroBanco& e) {
    if (!e.chaveRepetida()) throw;
    return false;
  }
}

void Gravador::insere(bd::Transacao& t, const LinhaConferida& linha) {
  if (linha.recusada) return;
  const QStringList chave = linha.chave();
  if (!chave.isEmpty()) {
    QHash<quint64, qsizetype>& feitas = inseridas_[linha.tabela];
    const quint64 marca = quint64(qHash(chave.join(u'|'), size_t(0x9e3779b97f4a7c15)));
    const auto antes = feitas.constFind(marca);
    if (antes == feitas.constEnd()) {
      executaInsercao(t, linha);
    } else {
      try {
        executaInsercao(t, linha);
      } catch (const bd::ErroBanco& e) {
        if (!e.chaveRepetida()) throw;
        const QString onde = QString::fromUtf8(ondes_.at(*antes));
        throw ErroChaveRepetida(
            QStringLiteral("Atenção, %1 e %2 dão a mesma chave (%3) à tabela %4, que guarda uma "
                           "só linha de cada. Nada foi gravado.")
                .arg(onde.isEmpty() ? QStringLiteral("uma linha") : onde,
                     linha.onde.isEmpty() ? QStringLiteral("outra") : linha.onde,
                     chave.join(QStringLiteral(", ")), linha.tabela));
      }
    }
    const QByteArray onde = linha.onde.toUtf8();
    if (ondes_.isEmpty() || ondes_.constLast() != onde) ondes_.append(onde);
    feitas.insert(marca, ondes_.size() - 1);
    return;
  }
  executaInsercao(t, linha);
}

void Gravador::volta(const QString& tabela, const QString& codigo, const Valores& chave,
                     const Valores& valores) {
  voltas_.insert(tabela.toUpper() + QChar(0) + codigo.trimmed(), {chave, valores});
}

void Gravador::executaInsercao(bd::Transacao& t, const LinhaConferida& linha) {
  const auto v = voltas_.isEmpty()
                     ? voltas_.end()
                     : voltas_.find(linha.tabela + QChar(0) + linha.chave().join(u'|'));
  if (v == voltas_.end()) {
    executaComando(t, linha);
    return;
  }
  const auto [chave, valores] = *v;
  // Once: a later row of the code is a repeat, which the stored row's key refuses as such.
  voltas_.erase(v);
  // The row stays where it stands, with what the import does not bring; it is inserted only
  // where it went meanwhile.
  if (!valores.isEmpty() && atualiza(t, linha.tabela, valores, chave) > 0) return;
  if (valores.isEmpty() && existeLinha(t, linha.tabela, chave)) return;
  executaComando(t, linha);
}

bool Gravador::existeLinha(bd::Transacao& t, const QString& tabela, const Valores& chave) {
  QStringList onde;
  bd::Parametros p;
  for (qsizetype k = 0; k < chave.size(); ++k) {
    onde << QStringLiteral("%1 = :K%2").arg(chave[k].first).arg(k);
    p(QStringLiteral("K%1").arg(k), chave[k].second);
  }
  return t
      .primeira(QStringLiteral("SELECT 1 FROM %1 WHERE %2")
                    .arg(tabela, onde.join(QStringLiteral(" AND "))),
                p)
      .has_value();
}

void Gravador::executaComando(bd::Transacao& t, const LinhaConferida& linha) {
  // The statement and its parameters' names are made once for each table and column list: an
  // import writes millions of rows of a few shapes.
  QVector<const colunas::Coluna*> colunas;
  colunas.reserve(linha.valores.size());
  for (const auto& [c, v] : linha.valores)
    colunas << c;
  Insercao*& insercao = insercoes_[linha.tabela][colunas];
  if (!insercao) {
    auto nova = std::make_unique<Insercao>();
    QStringList marcas;
    for (const colunas::Coluna* c : colunas) {
      nova->nomes << c->nomeMaiusculo();
      marcas << u':' + c->nomeMaiusculo();
    }
    nova->comando = std::make_unique<bd::Comando>(
        conexao_, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(linha.tabela, nova->nomes.join(QStringLiteral(", ")),
                           marcas.join(QStringLiteral(", "))));
    insercao = nova.get();
    feitas_.push_back(std::move(nova));
  }
  bd::Parametros p;
  for (qsizetype i = 0; i < linha.valores.size(); ++i)
    p(insercao->nomes[i], linha.valores[i].second);
  insercao->comando->definir(p);
  insercao->comando->executar(t);
}

bd::Comando& Gravador::comando(const QString& sql) {
  std::unique_ptr<bd::Comando>& c = comandos_[sql];
  if (!c) c = std::make_unique<bd::Comando>(conexao_, sql);
  return *c;
}

void Gravador::insere(bd::Transacao& t, const QString& tabela, const Valores& valores) {
  QStringList nomes, marcas;
  bd::Parametros p;
  for (qsizetype i = 0; i < valores.size(); ++i) {
    nomes << valores[i].first;
    marcas << QStringLiteral(":V%1").arg(i);
    p(QStringLiteral("V%1").arg(i), valores[i].second);
  }
  bd::Comando& c = comando(
      QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
          .arg(tabela, nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
  c.definir(p);
  c.executar(t);
}

int Gravador::atualiza(bd::Transacao& t, const QString& tabela, const Valores& valores,
                       const Valores& chave) {
  QStringList sets, onde;
  bd::Parametros p;
  for (qsizetype i = 0; i < valores.size(); ++i) {
    sets << QStringLiteral("%1 = :V%2").arg(valores[i].first).arg(i);
    p(QStringLiteral("V%1").arg(i), valores[i].second);
  }
  for (qsizetype k = 0; k < chave.size(); ++k) {
    onde << QStringLiteral("%1 = :K%2").arg(chave[k].first).arg(k);
    p(QStringLiteral("K%1").arg(k), chave[k].second);
  }
  bd::Comando& c = comando(
      QStringLiteral("UPDATE %1 SET %2 WHERE %3")
          .arg(tabela, sets.join(QStringLiteral(", ")), onde.join(QStringLiteral(" AND "))));
  c.definir(p);
  return c.executar(t);
}

int Gravador::atualiza(bd::Transacao& t, const LinhaConferida& linha, const Valores& chave) {
  if (linha.recusada) return 0;
  Valores valores;
  for (const auto& [c, v] : linha.valores)
    valores.append({c->nomeMaiusculo(), v});
  return atualiza(t, linha.tabela, valores, chave);
}

}  // namespace entrada
