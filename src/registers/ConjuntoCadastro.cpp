#include "registers/ConjuntoCadastro.h"

#include <algorithm>
#include <cmath>

#include "app/dados/Comando.h"
#include "app/dados/ErroBanco.h"
#include "app/dados/Transacao.h"
#include "app/entrada/Conferencia.h"
#include "app/entrada/Exclusao.h"
#include "app/entrada/Gravador.h"
#include "app/entrada/MesmaPessoa.h"
#include "app/naturezas/Colunas.h"
#include "app/naturezas/NaturezasCadastro.h"
#include "app/nucleo/ExclusaoRecusada.h"
#include "app/nucleo/FimDaGravacao.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "registers/LogCadastros.h"
#include "registers/uFrm_CadastroInterno.h"

namespace cad {

void PreencheComZeros(DescricaoConjunto& d, const QStringList& lista) {
  for (const QString& c : lista)
    d.preencherComZeros.insert(c, colunas::Largura(d.tabela, c));
}

DescricaoConjunto DetalheCodificado(const QString& tabela, const QString& sql,
                                    const QStringList& chavePai, const QString& codigo) {
  DescricaoConjunto d;
  d.tabela = tabela;
  d.sql = sql;
  d.chave = chavePai + QStringList{codigo};
  for (const QString& c : chavePai)
    d.ligacao.append({c, c});
  d.chaveUnica = true;
  PreencheComZeros(d, {codigo});
  return d;
}

namespace {

bool numerico(const bd::Valor& v) {
  using T = bd::Valor::Tipo;
  return v.tipo() == T::Inteiro || v.tipo() == T::Decimal || v.tipo() == T::Real;
}

// Two numbers as the column holds them: exact decimals at the finer scale, a double rounded
// to the scale of the exact one.
bool mesmoNumero(const bd::Valor& a, const bd::Valor& b) {
  using T = bd::Valor::Tipo;
  if (a.tipo() == T::Real && b.tipo() == T::Real) return a.real() == b.real();
  if (a.tipo() == T::Real) return mesmoNumero(b, a);
  const bd::Decimal x = a.decimal();
  if (b.tipo() == T::Real) return std::llround(b.real() * std::pow(10.0L, -x.escala)) == x.mantissa;
  const bd::Decimal y = b.decimal();
  const int escala = std::min(x.escala, y.escala);
  __int128 mx = x.mantissa, my = y.mantissa;
  for (int e = x.escala; e > escala; --e)
    mx *= 10;
  for (int e = y.escala; e > escala; --e)
    my *= 10;
  return mx == my;
}

// Whether the register row a value names is stored (names from the declaration only, the value
// bound).
bool guardada(bd::Conexao& con, const QString& tabela, const QString& coluna, const QString& v) {
  return con
      .primeira(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :V").arg(tabela, coluna),
                {{QStringLiteral("V"), v}})
      .has_value();
}

QString semBrancosAoFim(const QString& t) {
  qsizetype n = t.size();
  while (n > 0 && t[n - 1] == u' ')
    --n;
  return t.left(n);
}

}  // namespace

bool MesmoValorGuardado(const bd::Valor& a, const bd::Valor& b) {
  if (a.nulo() || b.nulo()) return a.nulo() == b.nulo();
  if (a == b) return true;
  if (numerico(a) && numerico(b)) return mesmoNumero(a, b);
  return semBrancosAoFim(a.texto()) == semBrancosAoFim(b.texto());
}

ErroPostagem::ErroPostagem(Motivo motivo, const QString& coluna, QString mensagem,
                           const Conjunto* nivel)
    : ErroFolha(!mensagem.isEmpty()               ? mensagem
                : motivo == Motivo::CampoVazio    ? QStringLiteral("Campo obrigatório: ") + coluna
                : motivo == Motivo::ValorInvalido ? QStringLiteral("Valor inválido: ") + coluna
                                                  : QStringLiteral("Chave repetida: ") + coluna),
      motivo_(motivo),
      coluna_(coluna),
      mensagem_(std::move(mensagem)),
      nivel_(nivel) {}

Conjunto::Conjunto(bd::Conexao& conexao, const DescricaoConjunto& descricao, Conjunto* pai)
    : con_(conexao), d_(descricao), pai_(pai) {}

Conjunto::~Conjunto() = default;

void Conjunto::usarColunas(const QVector<bd::InfoColuna>& colunas) {
  colunas_ = colunas;
  indices_.clear();
  gravaveis_.fill(false, colunas_.size());
  QStringList escritas;
  for (int i = 0; i < colunas_.size(); ++i) {
    indices_.insert(colunas_[i].nome.toUpper(), i);
    // Written only when the database says the column is one of the level's table, and
    // only once should the query show it twice.
    const bd::InfoColuna& c = colunas_[i];
    const QString campo = c.campo.trimmed().toUpper();
    if (campo.isEmpty() || c.tabela.trimmed().compare(d_.tabela, Qt::CaseInsensitive) != 0 ||
        escritas.contains(campo))
      continue;
    gravaveis_[i] = true;
    escritas << campo;
  }
}

void Conjunto::descrever(bd::Transacao& t) {
  if (!colunas_.isEmpty()) return;
  bd::Comando c(con_, d_.sql);
  usarColunas(c.descreverColunas(t));
}

int Conjunto::indice(const QString& coluna) const {
  return indices_.value(coluna.toUpper(), -1);
}

const bd::InfoColuna* Conjunto::info(const QString& coluna) const {
  const int i = indice(coluna);
  return i < 0 ? nullptr : &colunas_[i];
}

bool Conjunto::gravavel(const QString& coluna) const {
  const int i = indice(coluna);
  return i >= 0 && colunaGravavel(i);
}

QString Conjunto::nomeNaTabela(int i) const {
  return colunas_[i].campo.trimmed();
}

int Conjunto::indiceDaChave(const QString& coluna) const {
  for (int i = 0; i < colunas_.size(); ++i)
    if (colunaGravavel(i) && nomeNaTabela(i).compare(coluna, Qt::CaseInsensitive) == 0) return i;
  const int i = indice(coluna);
  if (i < 0)
    throw bd::ErroBanco(
        QStringLiteral("A chave %1 de %2 não está entre as colunas lidas.").arg(coluna, d_.tabela));
  return i;
}

QString Conjunto::carimbo() const {
  return Global.CPFUsuario + QStringLiteral(" - ") + Global.NomeUsuario;
}

void Conjunto::notificar() {
  // Details report through their master, which the window listens to.
  Conjunto* c = this;
  while (c->pai_)
    c = c->pai_;
  if (c->aoAlterarDados) c->aoAlterarDados();
}

bd::Parametros Conjunto::parametrosDoFilho(int k, const Linha& l) const {
  const DescricaoConjunto& filho = d_.detalhes[k];
  bd::Parametros p;
  for (const QString& nome : parametrosFilhos_[std::size_t(k)]) {
    const int i = indice(nome);
    if (i < 0)
      throw bd::ErroBanco(
          QStringLiteral("O detalhe %1 usa o parâmetro %2, que não é coluna do mestre.")
              .arg(filho.tabela, nome));
    p(nome, l.valores[i]);
  }
  return p;
}

void Conjunto::criarFilhos(Linha& l, bd::Transacao* t) {
  l.filhos.clear();
  if (colunasFilhos_.size() != std::size_t(d_.detalhes.size())) {
    // Each detail level's columns and parameter names are learnt once, not per row.
    colunasFilhos_.resize(d_.detalhes.size());
    parametrosFilhos_.clear();
    for (const DescricaoConjunto& f : d_.detalhes)
      parametrosFilhos_.push_back(bd::Comando(con_, f.sql).nomesParametros());
  }
  for (int k = 0; k < d_.detalhes.size(); ++k) {
    auto filho = std::make_unique<Conjunto>(con_, d_.detalhes[k], this);
    if (!colunasFilhos_[k]) {
      std::optional<bd::Transacao> propria;
      bd::Transacao* tr = t;
      if (!tr) tr = &propria.emplace(con_);
      filho->descrever(*tr);
      colunasFilhos_[k] = std::make_shared<const QVector<bd::InfoColuna>>(filho->colunas_);
    } else {
      filho->usarColunas(*colunasFilhos_[k]);
    }
    if (t)
      filho->carregar(*t, parametrosDoFilho(k, l));
    else
      filho->estado_ = Estado::Navegando;
    l.filhos.push_back(std::move(filho));
  }
}

void Conjunto::carregar(bd::Transacao& t, const bd::Parametros& p) {
  descrever(t);
  linhas_.clear();
  excluidas_.clear();
  antesDaEdicao_.reset();
  bd::Comando c(con_, d_.sql);
  c.definir(p);
  const bd::Linhas lidas = c.consultar(t);
  linhas_.reserve(std::size_t(lidas.size()));
  for (const bd::Linha& r : lidas) {
    Linha l;
    l.valores = r.valores();
    l.originais = l.valores;
    linhas_.push_back(std::move(l));
  }
  for (Linha& l : linhas_)
    criarFilhos(l, &t);
  atual_ = linhas_.empty() ? -1 : 0;
  estado_ = Estado::Navegando;
}

void Conjunto::abrir(const bd::Parametros& p) {
  ultimosParametros_ = p;
  bd::Transacao t(con_);
  carregar(t, p);
  t.confirmar();
  notificar();
}

void Conjunto::recarregar() {
  if (pai_) throw std::logic_error("recarregar on a detail");
  abrir(ultimosParametros_);
}

void Conjunto::fechar() {
  linhas_.clear();
  excluidas_.clear();
  antesDaEdicao_.reset();
  atual_ = -1;
  estado_ = Estado::Fechado;
  notificar();
}

void Conjunto::irPara(int linha) {
  if (editando()) throw std::logic_error("irPara while inserting or editing");
  if (linha < 0 || linha >= quantidade()) return;
  atual_ = linha;
  notificar();
}

bd::Valor Conjunto::valor(const QString& coluna) const {
  return valor(atual_, coluna);
}

bd::Valor Conjunto::valor(int linha, const QString& coluna) const {
  const int i = indice(coluna);
  if (i < 0) throw bd::ErroBanco(QStringLiteral("Campo '%1' não encontrado.").arg(coluna));
  if (linha < 0 || linha >= quantidade()) return bd::Valor();
  return linhas_[std::size_t(linha)].valores[i];
}

bd::Valor Conjunto::valorGuardado(const QString& coluna) const {
  const int i = indice(coluna);
  if (i < 0) throw bd::ErroBanco(QStringLiteral("Campo '%1' não encontrado.").arg(coluna));
  if (atual_ < 0 || atual_ >= quantidade()) return bd::Valor();
  return linhas_[std::size_t(atual_)].originais.value(i);
}

void Conjunto::definirDireto(const QString& coluna, const bd::Valor& v) {
  const int i = indice(coluna);
  if (i < 0) throw bd::ErroBanco(QStringLiteral("Campo '%1' não encontrado.").arg(coluna));
  if (atual_ < 0) throw std::logic_error("definir without a row");
  bd::Valor novo = v;
  linhas_[std::size_t(atual_)].digitados.remove(i);
  if (novo.tipo() == bd::Valor::Tipo::Texto) {
    // An emptied edit leaves the field null, as the data-aware controls did. A text is kept
    // composed (an accent typed or pasted apart from its letter joins it); one longer than
    // its column is refused when the row is posted, never cut in silence.
    const QString s = novo.texto();
    novo = s.isEmpty() ? bd::Valor() : bd::Valor(entrada::Composto(s));
  }
  linhas_[std::size_t(atual_)].valores[i] = novo;
}

void Conjunto::definir(const QString& coluna, const bd::Valor& v) {
  if (!editando())
    throw std::logic_error("definir outside insert or edit: " + coluna.toStdString());
  definirDireto(coluna, v);
  // Padding: while the text is shorter than the width, put a "0" in front.
  if (const int largura = larguraComZeros(coluna); largura > 0) {
    const QString digitado = valor(coluna).texto();
    QString s = digitado;
    while (s.size() < largura)
      s.prepend(u'0');
    definirDireto(coluna, s);
    if (s != digitado) linhas_[std::size_t(atual_)].digitados.insert(indice(coluna), digitado);
  }
  if (!conferirAoMudar(coluna)) {
    definirDireto(coluna, bd::Valor());
    mudou(coluna);
    return;
  }
  mudou(coluna);
}

int Conjunto::larguraComZeros(const QString& coluna) const {
  const QString c = coluna.toUpper();
  if (const auto pad = d_.preencherComZeros.constFind(c); pad != d_.preencherComZeros.constEnd())
    return *pad;
  const auto k = arquivos::ColunaDoCadastro(d_.tabela, c);
  return k && k->forma.mascara.isEmpty() && k->natureza != arquivos::Natureza::Digito
             ? k->forma.zeros
             : 0;
}

std::function<QString(const QString&)> Conjunto::colunasDaLinha() const {
  return [this](const QString& outra) {
    const int i = indice(outra);
    return i < 0 || atual_ < 0 ? QString() : linhas_[std::size_t(atual_)].valores[i].texto();
  };
}

bool Conjunto::conferirAoMudar(const QString& coluna) {
  const auto m = d_.conferirAoMudar.constFind(coluna.toUpper());
  if (m == d_.conferirAoMudar.constEnd() || valor(coluna).nulo()) return true;
  const QString problema = arquivos::ProblemaNoCadastro(
      d_.tabela, coluna, texto(coluna), larguraComZeros(coluna) > 0, colunasDaLinha());
  if (problema.isEmpty()) return true;
  qCInfo(lcCadastros).noquote() << d_.tabela << coluna << "recusado ao mudar:" << problema;
  Atencao(*m);
  return false;
}

void Conjunto::mudou(const QString& coluna) {
  buscarNomes(coluna);
  if (d_.aoMudar && !emHook_) {
    emHook_ = true;
    try {
      d_.aoMudar(*this, coluna.toUpper());
    } catch (...) {
      emHook_ = false;
      throw;
    }
    emHook_ = false;
  }
  notificar();
}

void Conjunto::esvaziar(const QString& coluna) {
  if (!editando())
    throw std::logic_error("esvaziar outside insert or edit: " + coluna.toStdString());
  definirDireto(coluna, bd::Valor());
  mudou(coluna);
}

void Conjunto::buscarNomes(const QString& coluna) {
  for (const BuscaNome& b : d_.buscasNome) {
    if (b.colunaCodigo.compare(coluna, Qt::CaseInsensitive) != 0) continue;
    const bd::Valor codigo = valor(coluna);
    bd::Valor nome;
    if (!codigo.nulo()) {
      bd::Transacao t(con_);
      nome = t.valor(b.sql, {{QStringLiteral("CODIGO"), codigo}});
      t.confirmar();
    }
    definirDireto(b.colunaNome, nome);
  }
}

void Conjunto::novo() {
  if (editando()) throw std::logic_error("novo while inserting or editing");
  Linha l;
  l.valores.resize(colunas_.size());
  l.originais.resize(colunas_.size());
  l.situacao = Situacao::Inserida;
  linhas_.push_back(std::move(l));
  atual_ = quantidade() - 1;
  estado_ = Estado::Inserindo;
  criarFilhos(linhas_.back(), nullptr);
  if (pai_) {
    for (const auto& [filho, doPai] : d_.ligacao)
      if (tem(filho)) definirDireto(filho, pai_->valor(doPai));
  }
  if (!d_.colunaDigitado.isEmpty() && tem(d_.colunaDigitado))
    definirDireto(d_.colunaDigitado, carimbo());
  for (auto it = d_.valoresIniciais.constBegin(); it != d_.valoresIniciais.constEnd(); ++it)
    definirDireto(it.key(), it.value());
  // A code given by default shows its name like a typed one.
  for (auto it = d_.valoresIniciais.constBegin(); it != d_.valoresIniciais.constEnd(); ++it)
    buscarNomes(it.key());
  if (d_.aoInserir) d_.aoInserir(*this);
  for (const auto& f : linhas_.back().filhos)
    if (f->d_.umParaUm) f->novo();
  notificar();
}

void Conjunto::alterar() {
  if (editando()) throw std::logic_error("alterar while inserting or editing");
  if (atual_ < 0) throw std::logic_error("alterar without a row");
  antesDaEdicao_.emplace();
  antesDaEdicao_->valores = linhas_[std::size_t(atual_)].valores;
  estado_ = Estado::Editando;
  // A row not yet in the database has been changed by nobody.
  if (!d_.colunaUltimo.isEmpty() && tem(d_.colunaUltimo) &&
      linhas_[std::size_t(atual_)].situacao != Situacao::Inserida)
    definirDireto(d_.colunaUltimo, carimbo());
  for (const auto& f : linhas_[std::size_t(atual_)].filhos) {
    if (!f->d_.umParaUm) continue;
    if (f->vazio()) {
      f->novo();
    } else {
      f->irPara(0);
      f->alterar();
    }
  }
  notificar();
}

void Conjunto::retomar() {
  if (editando() || atual_ < 0) return;
  Linha& l = linhas_[std::size_t(atual_)];
  antesDaEdicao_.reset();
  if (l.situacao == Situacao::Inserida) {
    estado_ = Estado::Inserindo;
  } else {
    estado_ = Estado::Editando;
    // Cancelling goes back to what is stored.
    antesDaEdicao_.emplace();
    antesDaEdicao_->valores = l.originais;
  }
  for (const auto& f : l.filhos)
    if (f->d_.umParaUm) f->retomar();
  notificar();
}

void Conjunto::postar() {
  if (!editando()) return;
  if (d_.antesPostar) d_.antesPostar(*this);
  Linha& l = linhas_[std::size_t(atual_)];
  conferirLinha();
  // The row's own checks passed: its one-to-one details go first, so that a refusal of
  // theirs leaves the whole row being edited.
  for (const auto& f : l.filhos)
    if (f->d_.umParaUm && f->editando()) f->postar();
  if (estado_ == Estado::Editando && l.situacao == Situacao::Carregada)
    l.situacao = Situacao::Modificada;
  estado_ = Estado::Navegando;
  antesDaEdicao_.reset();
  notificar();
}

void Conjunto::conferirLinha() const {
  const Linha& l = linhas_[std::size_t(atual_)];
  for (int i = 0; i < colunas_.size(); ++i) {
    if (colunas_[i].anulavel || !colunaGravavel(i) || !l.valores[i].nulo()) continue;
    // The parent's key reaches its details when the master is saved.
    if (!daLigacao(colunas_[i].nome))
      throw ErroPostagem(ErroPostagem::Motivo::CampoVazio, colunas_[i].nome, {}, this);
  }
  verificarNaturezas();
  verificarPessoa();
  if (d_.chaveUnica) verificarChaveUnica();
}

void Conjunto::verificarNaturezas() const {
  const Linha& l = linhas_[std::size_t(atual_)];
  const auto outra = colunasDaLinha();
  for (int i = 0; i < colunas_.size(); ++i) {
    if (!colunaGravavel(i) || l.valores[i].nulo()) continue;
    const QString& coluna = colunas_[i].nome;
    // A column the register keeps zero-filled is empty when it is all zeros.
    const bool comZeros = larguraComZeros(coluna) > 0;
    const QString problema =
        arquivos::ProblemaNoCadastro(d_.tabela, coluna, l.valores[i].texto(), comZeros, outra);
    if (!problema.isEmpty())
      throw ErroPostagem(ErroPostagem::Motivo::ValorInvalido, coluna,
                         comoDigitado(l, {i}, problema), this)
          .comoIdentificador();
    // Every value by its column's declaration: a character the database's code page lacks, a
    // text longer than the column, an amount beyond it, a date of a year the system does not
    // serve.
    const QString tabela = colunas_[i].tabela.isEmpty() ? d_.tabela : colunas_[i].tabela;
    const colunas::Coluna* dc = colunas::Procura(tabela, coluna);
    const entrada::Conferido c =
        !dc ? entrada::Conferido{l.valores[i], {}, {}}
        : confereLinhaNomeada(l, i)
            ? entrada::Confere(*dc, l.valores[i], colunas::Caminho::Cadastro, existe())
            : entrada::Confere(*dc, l.valores[i], colunas::Caminho::Cadastro);
    if (c.recusado())
      throw ErroPostagem(ErroPostagem::Motivo::ValorInvalido, coluna,
                         comoDigitado(l, {i}, c.recusa), this);
    // A column the declaration does not know is held to the width the database gives it.
    const bd::InfoColuna& info = colunas_[i];
    if (info.tipo == bd::InfoColuna::Tipo::Texto && info.tamanho > 0 &&
        l.valores[i].tipo() == bd::Valor::Tipo::Texto && l.valores[i].texto().size() > info.tamanho)
      throw ErroPostagem(ErroPostagem::Motivo::ValorInvalido, coluna,
                         QStringLiteral("tem %1 caracteres, e a coluna %2 guarda %3")
                             .arg(l.valores[i].texto().size())
                             .arg(coluna.toUpper())
                             .arg(info.tamanho),
                         this);
  }
  // What the row's columns say together, as every path asks it: a date the declaration puts
  // before another (birth before admission), refused here too, where the clerk types it, not
  // months later by a return; a month and its year that make no period; a table's bands out of
  // order. A period stored before is corrected in its own time, not in the way of every other
  // change to the row; a version's bands are on the screen whole, and are saved only in order.
  const colunas::Tabela* t = colunas::ProcuraTabela(d_.tabela);
  if (!t) return;
  // A column this register does not carry does not change what it says with another.
  const auto valor = [&](const QString& c) -> std::optional<bd::Valor> {
    const int j = indice(c);
    if (j < 0 || !colunaGravavel(j)) return std::nullopt;
    return l.valores[j];
  };
  const auto mudou = [&](const QString& c) {
    const int j = indice(c);
    return j >= 0 && (l.situacao == Situacao::Inserida || j >= l.originais.size() ||
                      !MesmoValorGuardado(l.valores[j], l.originais[j]));
  };
  // A row named by several columns is asked as a code of one is (confereLinhaNomeada): not
  // where the parent row gives them (checked there), nor where the register keeps them as
  // typed.
  const auto semLinhaNomeada = [&](const QString& c) {
    return daLigacao(c) || d_.codigoSemLinha.contains(c, Qt::CaseInsensitive);
  };
  for (const entrada::ProblemaDaLinha& p : entrada::ProblemasDaLinha(*t, valor, existeLinha())) {
    if (p.daReferencia && std::any_of(p.colunas.cbegin(), p.colunas.cend(), semLinhaNomeada))
      continue;
    if (!p.soOrdem && !p.daFaixa && std::none_of(p.colunas.cbegin(), p.colunas.cend(), mudou))
      continue;
    QVector<int> lidas;
    for (const QString& nome : p.colunas)
      lidas << indice(nome);
    throw ErroPostagem(ErroPostagem::Motivo::ValorInvalido, colunas_[indice(p.coluna->nome)].nome,
                       comoDigitado(l, lidas, p.texto), this);
  }
}

void Conjunto::verificarPessoa() const {
  const entrada::ChaveDaPessoa* p = entrada::PessoaDe(d_.tabela);
  if (!p) return;
  const int documento = indice(p->documento), chave = indice(p->chave), nome = indice(p->nome);
  if (documento < 0 || chave < 0 || nome < 0) return;
  const Linha& l = linhas_[std::size_t(atual_)];
  const QString valor = l.valores[documento].texto();
  const QString digitos = entrada::DigitosDoDocumento(valor);
  if (digitos.isEmpty()) return;
  // By its digits, as every path compares it: the rows not yet applied, and the stored ones
  // in whatever form each was kept.
  QVector<entrada::Pessoa> outras;
  for (int j = 0; j < quantidade(); ++j) {
    const Linha& o = linhas_[std::size_t(j)];
    if (j != atual_ && entrada::DigitosDoDocumento(o.valores[documento].texto()) == digitos)
      outras << entrada::Pessoa{o.valores[chave].texto(), o.valores[nome].texto()};
  }
  outras += entrada::QuemTemODocumento(con_, *p, valor);
  const entrada::Pessoa esta{l.valores[chave].texto(), l.valores[nome].texto()};
  if (const QString problema = entrada::ProblemaDaPessoa(*p, valor, esta, outras);
      !problema.isEmpty())
    throw ErroPostagem(ErroPostagem::Motivo::ValorInvalido, colunas_[documento].nome, problema,
                       this)
        .comoIdentificador();
}

void Conjunto::conferirPessoas(bd::Transacao& t) const {
  const entrada::ChaveDaPessoa* p = entrada::PessoaDe(d_.tabela);
  if (!p) return;
  const int documento = indice(p->documento), chave = indice(p->chave), nome = indice(p->nome);
  if (documento < 0 || chave < 0 || nome < 0) return;
  for (const Linha& l : linhas_) {
    if (l.situacao != Situacao::Modificada) continue;
    const entrada::Identidade era =
        entrada::IdentidadeDe(*p, l.originais[documento], l.originais[nome]);
    const entrada::Identidade vem =
        entrada::IdentidadeDe(*p, l.valores[documento], l.valores[nome]);
    if (!entrada::OutraPessoaNoLugar(era, vem)) continue;
    const bd::Valor codigo = l.originais[indiceDaChave(p->chave)];
    const entrada::Impedimentos historico = entrada::HistoricoDaPessoa(t, *p, codigo);
    if (historico.isEmpty()) continue;
    const QString texto = entrada::TextoDaOutraPessoaNoLugar(*p, codigo, era, vem, historico);
    qCWarning(lcCadastros).noquote()
        << QStringLiteral("Gravação em %1 recusada: %2").arg(d_.tabela, texto);
    throw RecusaAplicacao(texto);
  }
}

bool Conjunto::confereLinhaNomeada(const Linha& l, int i) const {
  const QString& coluna = colunas_[i].nome;
  if (daLigacao(coluna) || d_.codigoSemLinha.contains(coluna, Qt::CaseInsensitive)) return false;
  // A code stored before is no new reference: a row named by an older import is corrected in
  // its own time, not in the way of every other change to the row.
  return l.situacao == Situacao::Inserida || i >= l.originais.size() ||
         !MesmoValorGuardado(l.valores[i], l.originais[i]);
}

bool Conjunto::daLigacao(const QString& coluna) const {
  for (const auto& par : d_.ligacao)
    if (par.first.compare(coluna, Qt::CaseInsensitive) == 0) return true;
  return false;
}

std::function<bool(const QString&, const QString&, const QString&)> Conjunto::existe() const {
  // A row of this level not yet applied counts, as it is stored with the one that names it.
  return [this](const QString& tabela, const QString& coluna, const QString& valor) {
    if (tabela.compare(d_.tabela, Qt::CaseInsensitive) == 0)
      if (const int k = indice(coluna); k >= 0)
        for (int j = 0; j < quantidade(); ++j)
          if (j != atual_ && linhas_[std::size_t(j)].valores[k].texto().trimmed() == valor)
            return true;
    return guardada(con_, tabela, coluna, valor);
  };
}

std::function<bool(const QString&, const QStringList&, const QStringList&)> Conjunto::existeLinha()
    const {
  // A row of this level not yet applied counts, as it is stored with the one that names it.
  return [this](const QString& tabela, const QStringList& colunas, const QStringList& valores) {
    if (tabela.compare(d_.tabela, Qt::CaseInsensitive) == 0) {
      QVector<int> k;
      for (const QString& c : colunas)
        k << indice(c);
      if (!k.contains(-1))
        for (int j = 0; j < quantidade(); ++j) {
          if (j == atual_) continue;
          bool igual = true;
          for (qsizetype i = 0; i < k.size() && igual; ++i)
            igual = linhas_[std::size_t(j)].valores[k[i]].texto().trimmed() == valores.value(i);
          if (igual) return true;
        }
    }
    return entrada::ExisteLinhaGuardada(con_)(tabela, colunas, valores);
  };
}

QString Conjunto::comoDigitado(const Linha& l, const QVector<int>& colunas,
                               QString mensagem) const {
  for (int i : colunas) {
    const auto digitado = l.digitados.constFind(i);
    if (digitado == l.digitados.cend()) continue;
    mensagem.replace(u'"' + arquivos::Citado(l.valores[i].texto()) + u'"',
                     u'"' + arquivos::Citado(*digitado) + u'"');
  }
  return mensagem;
}

void Conjunto::verificarChaveUnica() const {
  QVector<int> chave;
  for (const QString& c : d_.chave)
    chave << indiceDaChave(c);
  const Linha& l = linhas_[std::size_t(atual_)];
  for (int j = 0; j < quantidade(); ++j) {
    if (j == atual_) continue;
    const Linha& o = linhas_[std::size_t(j)];
    bool igual = true;
    for (int i : chave)
      igual = igual && o.valores[i].texto() == l.valores[i].texto();
    if (!igual) continue;
    ErroPostagem erro(ErroPostagem::Motivo::ChaveRepetida, d_.chave.join(QStringLiteral(", ")),
                      d_.mensagemDuplicada, this);
    if (d_.descreveRepetida) erro.defineRepetida(d_.descreveRepetida(*this, j));
    throw erro;
  }
}

void Conjunto::cancelar() {
  if (atual_ >= 0)
    for (const auto& f : linhas_[std::size_t(atual_)].filhos)
      if (f->d_.umParaUm) f->cancelar();
  if (estado_ == Estado::Inserindo) {
    linhas_.erase(linhas_.begin() + atual_);
    atual_ = linhas_.empty() ? -1 : quantidade() - 1;
  } else if (estado_ == Estado::Editando && antesDaEdicao_) {
    linhas_[std::size_t(atual_)].valores = antesDaEdicao_->valores;
    linhas_[std::size_t(atual_)].digitados.clear();
  }
  antesDaEdicao_.reset();
  if (estado_ != Estado::Fechado) estado_ = Estado::Navegando;
  notificar();
}

void Conjunto::excluir() {
  if (editando()) throw std::logic_error("excluir while inserting or editing");
  if (atual_ < 0) return;
  Linha l = std::move(linhas_[std::size_t(atual_)]);
  linhas_.erase(linhas_.begin() + atual_);
  if (l.situacao != Situacao::Inserida) excluidas_.push_back(std::move(l));
  if (atual_ >= quantidade()) atual_ = quantidade() - 1;
  notificar();
}

bool Conjunto::pendente() const {
  if (!excluidas_.empty() || editando()) return true;
  for (const Linha& l : linhas_) {
    if (l.situacao != Situacao::Carregada) return true;
    for (const auto& f : l.filhos)
      if (f->pendente()) return true;
  }
  return false;
}

void Conjunto::desfazerPendencias() {
  if (pai_) throw std::logic_error("desfazerPendencias on a detail");
  recarregar();
}

Conjunto* Conjunto::detalhe(int i) const {
  if (atual_ < 0) return nullptr;
  const Linha& l = linhas_[std::size_t(atual_)];
  return i >= 0 && i < int(l.filhos.size()) ? l.filhos[std::size_t(i)].get() : nullptr;
}

entrada::LinhaAExcluir Conjunto::linhaAExcluir() const {
  entrada::LinhaAExcluir linha{d_.tabela, {}};
  for (const QString& c : d_.chave)
    linha.chave(c, valorGuardado(c));
  return linha;
}

QVector<entrada::LinhaAExcluir> Conjunto::detalhesAExcluir() const {
  QVector<entrada::LinhaAExcluir> r;
  if (atual_ >= 0) juntaDetalhes(linhas_[std::size_t(atual_)], r);
  return r;
}

void Conjunto::juntaDetalhes(const Linha& l, QVector<entrada::LinhaAExcluir>& r) const {
  for (const auto& f : l.filhos)
    for (const Linha& fl : f->linhas_) {
      if (fl.situacao == Situacao::Inserida) continue;
      entrada::LinhaAExcluir linha{f->d_.tabela, {}};
      for (const QString& c : f->d_.chave)
        linha.chave(c, fl.originais[f->indiceDaChave(c)]);
      r << linha;
      f->juntaDetalhes(fl, r);
    }
}

bd::ErroBanco Conjunto::linhaSumiu(const Linha& l) const {
  QStringList chave;
  for (const QString& c : d_.chave)
    chave << c + u'=' + l.originais[indiceDaChave(c)].texto();
  return bd::ErroBanco(
      QStringLiteral("Nenhuma linha de %1 com %2: outra estação a excluiu ou mudou sua chave.")
          .arg(d_.tabela, chave.join(QStringLiteral(", "))));
}

void Conjunto::excluirNoBanco(bd::Transacao& t, const Linha& l) {
  // Details first, so that no detail row is left without its parent.
  for (const auto& f : l.filhos) {
    for (const Linha& fl : f->linhas_)
      if (fl.situacao != Situacao::Inserida) f->excluirNoBanco(t, fl);
    for (const Linha& fl : f->excluidas_)
      f->excluirNoBanco(t, fl);
  }
  // What the declaration says goes with the row goes; while another row names it, nothing.
  entrada::LinhaAExcluir linha{d_.tabela, {}};
  for (const QString& c : d_.chave)
    linha.chave(c, l.originais[indiceDaChave(c)]);
  try {
    if (entrada::Exclui(t, linha) == 0) throw linhaSumiu(l);
  } catch (const entrada::RecusaExclusao& e) {
    throw RecusaAplicacao(
        MensagemExclusaoRecusada(interno::kMsgExclusaoCancelada, e.impedimentos()));
  }
}

void Conjunto::aplicarExclusoes(bd::Transacao& t) {
  for (const Linha& l : linhas_)
    for (const auto& f : l.filhos)
      f->aplicarExclusoes(t);
  for (const Linha& l : excluidas_)
    excluirNoBanco(t, l);
}

void Conjunto::aplicarInclusoes(bd::Transacao& t, entrada::Gravador& gravador) {
  for (Linha& l : linhas_) {
    if (l.situacao == Situacao::Inserida) {
      entrada::Gravador::Valores valores;
      for (int i = 0; i < colunas_.size(); ++i)
        if (colunaGravavel(i) && !l.valores[i].nulo())
          valores.append({nomeNaTabela(i), l.valores[i]});
      gravador.insere(t, d_.tabela, valores);
    } else if (l.situacao == Situacao::Modificada) {
      entrada::Gravador::Valores valores, chave;
      for (int i = 0; i < colunas_.size(); ++i)
        if (colunaGravavel(i) && l.valores[i] != l.originais[i])
          valores.append({nomeNaTabela(i), l.valores[i]});
      if (!valores.isEmpty()) {
        for (const QString& c : d_.chave)
          chave.append({c, l.originais[indiceDaChave(c)]});
        if (gravador.atualiza(t, d_.tabela, valores, chave) == 0) throw linhaSumiu(l);
      }
    }
    for (const auto& f : l.filhos) {
      // Rows added under a new parent carry the parent's key as it is now.
      for (Linha& fl : f->linhas_) {
        if (fl.situacao != Situacao::Inserida) continue;
        for (const auto& [colFilho, colPai] : f->d_.ligacao) {
          const int iF = f->indice(colFilho), iP = indice(colPai);
          if (iF >= 0 && iP >= 0) fl.valores[iF] = l.valores[iP];
        }
      }
      f->aplicarInclusoes(t, gravador);
    }
  }
}

void Conjunto::marcarAplicado() {
  excluidas_.clear();
  for (Linha& l : linhas_) {
    l.originais = l.valores;
    l.digitados.clear();
    l.situacao = Situacao::Carregada;
    for (const auto& f : l.filhos)
      f->marcarAplicado();
  }
}

bd::Parametros Conjunto::ligacaoDosFilhos(const Linha& l, const Conjunto& filho) const {
  bd::Parametros p;
  for (int k = 0; k < filho.d_.ligacao.size(); ++k)
    p(QStringLiteral("L%1").arg(k), l.originais.value(indice(filho.d_.ligacao[k].second)));
  return p;
}

bd::Linhas Conjunto::guardadas(bd::Transacao& t, const QString& onde,
                               const bd::Parametros& p) const {
  QStringList colunas;
  for (int i = 0; i < colunas_.size(); ++i)
    if (colunaGravavel(i)) colunas << nomeNaTabela(i);
  return t.consultar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 WITH LOCK")
                         .arg(colunas.join(QStringLiteral(", ")), d_.tabela, onde),
                     p);
}

QString Conjunto::nomeNaMensagem() const {
  const QString nome = d_.nomeNaMensagem ? d_.nomeNaMensagem(*this) : QString();
  return nome.isEmpty() ? QStringLiteral("este registro") : nome;
}

QString Conjunto::mensagemDeConflito(const bd::ErroBanco& erro) const {
  return erro.conflito() ? MensagemDeConflito(erro, nomeNaMensagem()) : QString();
}

void Conjunto::recusaAlterada(const Conjunto& mestre, const QString& porque, bool excluida) const {
  qCWarning(lcCadastros).noquote()
      << QStringLiteral("Gravação em %1 recusada: %2").arg(mestre.d_.tabela, porque);
  throw RecusaAplicacao(excluida ? MensagemRegistroExcluido(mestre.nomeNaMensagem())
                                 : MensagemRegistroAlterado(mestre.nomeNaMensagem()));
}

void Conjunto::conferir(bd::Transacao& t, const Conjunto& mestre,
                        const bd::Parametros& ligacao) const {
  // The writable columns in the order guardadas() reads them, and the key's among them.
  QVector<int> gravaveis;
  for (int i = 0; i < colunas_.size(); ++i)
    if (colunaGravavel(i)) gravaveis << i;
  QVector<int> chave;  // positions in `gravaveis`
  for (const QString& c : d_.chave)
    if (const qsizetype k = gravaveis.indexOf(indiceDaChave(c)); k >= 0) chave << int(k);
  const auto textoDaChave = [&](const auto& valor) {
    QStringList partes;
    for (int k : chave)
      partes << semBrancosAoFim(valor(k).texto());
    return partes.join(QChar(0x1f));
  };
  const auto descreve = [&](const Linha& l) {
    return d_.tabela + u' ' + textoDaChave([&](int k) { return l.originais[gravaveis[k]]; });
  };
  // The stamps say who changed a row last: another's stamp is no change of what this writes.
  const auto carimbo = [&](int i) {
    const QString c = nomeNaTabela(i);
    return (!d_.colunaDigitado.isEmpty() &&
            c.compare(d_.colunaDigitado, Qt::CaseInsensitive) == 0) ||
           (!d_.colunaUltimo.isEmpty() && c.compare(d_.colunaUltimo, Qt::CaseInsensitive) == 0);
  };
  // Every column, or only those the update writes (what changed here).
  const auto confere = [&](const Linha& l, const bd::Linha& guardada, bool soAsAlteradas) {
    for (int k = 0; k < gravaveis.size(); ++k) {
      const int i = gravaveis[k];
      if (carimbo(i) || (soAsAlteradas && l.valores[i] == l.originais[i])) continue;
      if (!MesmoValorGuardado(guardada[k], l.originais[i]))
        recusaAlterada(mestre, descreve(l) + QStringLiteral(": a coluna %1 mudou em outra "
                                                            "estação de trabalho")
                                                 .arg(nomeNaTabela(i)));
    }
  };
  const auto porChave = [&](const Linha& l, bool soAsAlteradas) {
    QStringList onde;
    bd::Parametros p;
    for (int k = 0; k < d_.chave.size(); ++k) {
      onde << QStringLiteral("%1 = :K%2").arg(d_.chave[k]).arg(k);
      p(QStringLiteral("K%1").arg(k), l.originais[indiceDaChave(d_.chave[k])]);
    }
    const bd::Linhas g = guardadas(t, onde.join(QStringLiteral(" AND ")), p);
    if (g.isEmpty())
      // The master row itself gone: the record was deleted, not changed.
      recusaAlterada(
          mestre, descreve(l) + QStringLiteral(": excluída em outra estação de trabalho"), !pai_);
    confere(l, g.front(), soAsAlteradas);
  };

  std::vector<const Linha*> guardadasAqui;  // the level's stored rows as read here
  for (const Linha& l : linhas_)
    if (l.situacao != Situacao::Inserida) guardadasAqui.push_back(&l);
  for (const Linha& l : excluidas_)
    guardadasAqui.push_back(&l);

  if (d_.conferirTodas && pai_) {
    QStringList onde;
    for (int k = 0; k < d_.ligacao.size(); ++k)
      onde << QStringLiteral("%1 = :L%2").arg(d_.ligacao[k].first).arg(k);
    const bd::Linhas g = guardadas(t, onde.join(QStringLiteral(" AND ")), ligacao);
    QHash<QString, const Linha*> lidas;
    for (const Linha* l : guardadasAqui)
      lidas.insert(textoDaChave([&](int k) { return l->originais[gravaveis[k]]; }), l);
    for (const bd::Linha& r : g) {
      const Linha* l = lidas.value(textoDaChave([&](int k) { return r[k]; }));
      if (!l)
        recusaAlterada(mestre, d_.tabela + u' ' + textoDaChave([&](int k) { return r[k]; }) +
                                   QStringLiteral(": incluída em outra estação de trabalho"));
      confere(*l, r, false);
    }
    if (g.size() != qsizetype(guardadasAqui.size()))
      recusaAlterada(mestre, d_.tabela + QStringLiteral(": linhas excluídas em outra estação "
                                                        "de trabalho"));
  } else {
    for (const Linha& l : linhas_)
      if (l.situacao == Situacao::Modificada ||
          (d_.conferirTodas && l.situacao == Situacao::Carregada))
        porChave(l, !d_.conferirTodas);
    for (const Linha& l : excluidas_)
      porChave(l, false);
  }
  // The details of every stored row, written with it or deleted with it.
  for (const Linha* l : guardadasAqui)
    for (const auto& f : l->filhos)
      f->conferir(t, mestre, ligacaoDosFilhos(*l, *f));
}

std::optional<bd::ErroBanco> Conjunto::aplicar() {
  if (pai_) throw std::logic_error("aplicar on a detail: the master applies");
  try {
    bd::Transacao t(con_);
    DeclaraTrabalho(t, d_.trabalho);
    if (d_.antesDeAplicar) d_.antesDeAplicar(t, *this);
    conferir(t, *this, {});
    conferirPessoas(t);
    aplicarExclusoes(t);
    // Every row a clerk typed enters through the one writer of inbound rows.
    entrada::Problemas problemas;
    entrada::Gravador gravador(con_, colunas::Caminho::Cadastro, entrada::Politica::RecusaTudo,
                               problemas);
    aplicarInclusoes(t, gravador);
    t.confirmar();
  } catch (const bd::ErroBanco& e) {
    RegistraFalha(lcCadastros, QStringLiteral("Gravação em ") + d_.tabela, e);
    return e;
  }
  marcarAplicado();
  notificar();
  return std::nullopt;
}

entrada::Impedimentos QuemImpedeExclusao(const Conjunto& dados) {
  if (dados.atual() < 0) return {};
  bd::Transacao t(dados.conexao());
  return entrada::QuemImpede(t, dados.linhaAExcluir(), dados.detalhesAExcluir());
}

bool ExclusaoImpedida(const Conjunto& dados, const QString& aviso) {
  const entrada::Impedimentos quem = QuemImpedeExclusao(dados);
  if (quem.isEmpty()) return false;
  Atencao(MensagemExclusaoRecusada(aviso, quem));
  return true;
}

void MostraFalhaDaAplicacao(const Conjunto& dados, const bd::ErroBanco& erro,
                            const QString& linhasRecusadas, bool exclusao) {
  switch (CausaDe(erro)) {
    case CausaDaFalha::Conflito:
      // Another workstation held or changed a row meanwhile: said in words, naming who.
      Atencao(dados.mensagemDeConflito(erro));
      return;
    case CausaDaFalha::RecusaDoBanco:
      // The rows the database refused: the register's own message.
      Atencao(linhasRecusadas);
      return;
    case CausaDaFalha::ConexaoPerdida:
    case CausaDaFalha::Maquina:
    case CausaDaFalha::RecusaDoSistema:
    case CausaDaFalha::Falha:
      break;
  }
  // Nothing the row holds is wrong: the cause is said as it is.
  FimDaGravacao fim;
  // "deste registro", "do servidor 00000003 - ANA".
  fim.trabalho = (exclusao ? QStringLiteral("a exclusão d") : QStringLiteral("a gravação d")) +
                 dados.nomeNaMensagem();
  fim.naoGravado = exclusao ? QStringLiteral("Nada foi excluído.")
                            : QStringLiteral("Nada foi gravado: o registro continua como estava.");
  fim.refazer =
      exclusao ? QStringLiteral("exclua-o outra vez") : QStringLiteral("grave-o outra vez");
  MostraFimDaGravacao(fim, erro);
}

bool AplicaOuDiz(Conjunto& dados, const QString& outraFalha, bool exclusao) {
  std::optional<bd::ErroBanco> erro;
  try {
    erro = dados.aplicar();
  } catch (const RecusaAplicacao& recusa) {
    Atencao(recusa.texto());
    return false;
  }
  if (!erro) return true;
  MostraFalhaDaAplicacao(dados, *erro, outraFalha, exclusao);
  return false;
}

}  // namespace cad
