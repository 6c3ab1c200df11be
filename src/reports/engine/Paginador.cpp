#include "reports/engine/Paginador.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <variant>

#include "reports/engine/ConjuntoDados.h"
#include "reports/engine/MascaraExibicao.h"
#include "reports/engine/Pintor.h"

namespace rel {

namespace {

constexpr double kFolga = 1e-6;

const bd::Linha& linhaVazia() {
  static const bd::Linha vazia;
  return vazia;
}

QString textoCampo(const Controle& c, const ConjuntoDados* dados, bool& numero) {
  if (!dados) return QString();
  const bd::Linha& linha = dados->atual();
  if (linha.quantidade() == 0) return QString();
  const bd::Valor* valor = linha.procura(c.campo);
  if (!valor)
    throw ErroRelatorio(QStringLiteral("Campo inexistente em %1: %2").arg(c.nome, c.campo));
  const bd::Valor::Tipo t = valor->tipo();
  numero =
      t == bd::Valor::Tipo::Inteiro || t == bd::Valor::Tipo::Decimal || t == bd::Valor::Tipo::Real;
  return FormataValor(*valor, c.mascara);
}

// The sub-detail datasets linked to their master by key, at every level.
void ligadosPorChave(const std::vector<SubDetalhe*>& subs, std::vector<ConjuntoDados*>& r) {
  for (SubDetalhe* s : subs) {
    if (s->dados && s->dados->ligadoPorChave() &&
        std::find(r.begin(), r.end(), s->dados) == r.end())
      r.push_back(s->dados);
    ligadosPorChave(s->filhos(), r);
  }
}

// Each sub-detail's query takes the parameters it lacks from its master's, level by level.
void herdaParametros(const std::vector<SubDetalhe*>& subs, const ConjuntoDados* mestre) {
  for (SubDetalhe* s : subs) {
    if (!s->dados) continue;
    if (mestre) s->dados->herdaParametros(*mestre);
    herdaParametros(s->filhos(), s->dados);
  }
}

// The page's vector moved to one of its size; its room, emptied, goes to `sobra`.
template <typename T>
std::vector<T> ajustada(std::vector<T>& daPagina, std::vector<T>& sobra) {
  sobra = std::move(daPagina);
  std::vector<T> r(std::make_move_iterator(sobra.begin()), std::make_move_iterator(sobra.end()));
  sobra.clear();
  return r;
}

// Moves an item of the page model down by dy.
struct Desloca {
  double dy;
  void operator()(ItemTexto& i) const { i.area = i.area.rect().translated(0, dy); }
  void operator()(ItemCaixa& i) const { i.area = i.area.rect().translated(0, dy); }
  void operator()(ItemImagem& i) const { i.area = i.area.rect().translated(0, dy); }
  void operator()(ItemLinha& i) const { i.linha.translate(0, dy); }
};

}  // namespace

Paginador::Paginador(Relatorio& relatorio) : r_(relatorio) {}

Documento Paginador::executa() {
  // A sub-detail linked by key reads its rows at the run's first master row and drops
  // them when the run ends, failed or not: the pages are all the preview needs.
  std::vector<ConjuntoDados*> porChave;
  ligadosPorChave(r_.subDetalhes(), porChave);
  struct Libera {
    std::vector<ConjuntoDados*>& conjuntos;
    ~Libera() {
      for (ConjuntoDados* c : conjuntos)
        c->fechar();
    }
  } libera{porChave};
  for (ConjuntoDados* c : porChave)
    c->fechar();

  if (r_.antesImprimir) r_.antesImprimir();
  doc_.titulo = r_.titulo.isEmpty() ? r_.nome() : r_.titulo;
  doc_.configuracao = r_.pagina;

  ConjuntoDados* dados = r_.dados();
  herdaParametros(r_.subDetalhes(), dados);
  if (dados && !dados->aberto()) dados->abrir(nullptr);
  const bool temLinhas = dados && dados->primeiro();
  if (temLinhas)
    for (SubDetalhe* s : r_.subDetalhes())
      if (s->dados && s->dados->ligadoPorChave()) s->dados->preveMestres(dados->linhas());
  if (!temLinhas && !r_.imprimeSeVazio) {
    if (r_.depoisImprimir) r_.depoisImprimir();
    return std::move(doc_);
  }

  abrePagina();
  Banda* detalhe = r_.banda(TipoBanda::Detalhe);
  const std::vector<Grupo*>& grupos = r_.grupos();
  const int nGrupos = int(grupos.size());
  if (temLinhas) {
    QStringList chaves;
    for (int i = 0; i < nGrupos; ++i)
      chaves.append(QString());
    bool primeiro = true;
    do {
      const bd::Linha& linha = dados->atual();
      // The sub-details follow the row as soon as it is current, so the handlers of its
      // group headers and detail already see its rows (a payslip colours its lines by
      // their count).
      abreSubDetalhes(r_.subDetalhes(), linha);
      int mudou = primeiro && nGrupos > 0 ? 0 : -1;
      for (int i = 0; !primeiro && i < nGrupos; ++i)
        if (grupos[size_t(i)]->valorChave(linha) != chaves[i]) {
          mudou = i;
          break;
        }
      if (mudou >= 0) {
        for (int i = mudou; i < nGrupos; ++i) {
          Grupo* g = grupos[size_t(i)];
          chaves[i] = g->valorChave(linha);
          if (primeiro && !g->imprimeAntesDoPrimeiro) continue;
          imprime(*g);
        }
      }
      if (detalhe) imprime(*detalhe);
      imprimeSubDetalhes(r_.subDetalhes());
      // Group footers print while the group's last row is still current.
      const int proxima = dados->posicao() + 1;
      int fecha = proxima >= dados->quantidade() && nGrupos > 0 ? 0 : -1;
      for (int i = 0; fecha < 0 && i < nGrupos; ++i)
        if (grupos[size_t(i)]->valorChave(dados->linhas()[proxima]) != chaves[i]) fecha = i;
      for (int i = nGrupos - 1; fecha >= 0 && i >= fecha; --i)
        if (Banda* rodape = grupos[size_t(i)]->rodape) imprime(*rodape);
      primeiro = false;
    } while (dados->proximo());
  } else {
    // Print-if-empty: one detail on empty fields.
    abreSubDetalhes(r_.subDetalhes(), linhaVazia());
    if (detalhe) imprime(*detalhe);
    imprimeSubDetalhes(r_.subDetalhes());
  }
  Banda* resumo = r_.banda(TipoBanda::Resumo);
  if (!resumo || bloco_.ate != resumo) fechaBloco();
  if (resumo) imprime(*resumo);
  fechaPagina(true);
  // The number of pages is known now: a last pass completes the page numbers that show
  // it, without laying anything out again.
  const QString total = QString::number(doc_.paginas.size());
  for (const auto& [pagina, item] : totaisPendentes_)
    std::get<ItemTexto>(doc_.paginas[pagina].itens[size_t(item)]).texto += total;
  totaisPendentes_.clear();
  if (r_.depoisImprimir) r_.depoisImprimir();
  return std::move(doc_);
}

void Paginador::abreSubDetalhes(const std::vector<SubDetalhe*>& subs, const bd::Linha& mestre) {
  for (SubDetalhe* s : subs)
    if (s->dados) s->dados->abrir(&mestre);
}

void Paginador::imprimeSubDetalhes(const std::vector<SubDetalhe*>& subs) {
  for (SubDetalhe* s : subs) {
    if (!s->habilitada || !s->dados) continue;
    ConjuntoDados& d = *s->dados;
    const bool temLinhas = d.primeiro();
    if (!temLinhas && !s->imprimeSeVazio) continue;
    if (s->cabecalho) imprime(*s->cabecalho);
    if (temLinhas) {
      do {
        abreSubDetalhes(s->filhos(), d.atual());
        imprime(*s);
        imprimeSubDetalhes(s->filhos());
      } while (d.proximo());
    } else if (s->linhaEmBrancoSeVazio) {
      imprime(*s);
    }
    if (s->rodape) imprime(*s->rodape);
  }
}

bool Paginador::ehCorpo(const Banda& banda) const {
  switch (banda.tipo()) {
    case TipoBanda::Titulo:
    case TipoBanda::CabecalhoPagina:
    case TipoBanda::CabecalhoColunas:
    case TipoBanda::RodapePagina:
      return false;
    default:
      return true;
  }
}

double Paginador::limiteInferior() const {
  const ConfiguracaoPagina& c = r_.pagina;
  double limite = c.tamanho().height() - c.margemInferior;
  if (Banda* rodape = r_.banda(TipoBanda::RodapePagina); rodape && rodape->habilitada)
    limite -= std::max(0.0, rodape->altura);
  return limite;
}

bool Paginador::cabe(double altura) const {
  return !algoNaPagina_ || y_ + altura <= limiteInferior() + kFolga;
}

void Paginador::imprime(Banda& banda) {
  if (banda.juntoAte) fechaBloco();
  imprimeBanda(banda);
  if (&banda == bloco_.ate) fechaBloco();
}

void Paginador::imprimeBanda(Banda& banda) {
  if (!banda.habilitada) return;
  bool imprimir = true;
  if (banda.antesImprimir) banda.antesImprimir(banda, imprimir);
  if (!imprimir || !banda.habilitada) {
    if (banda.depoisImprimir) banda.depoisImprimir(banda, false);
    return;
  }
  if (banda.altura > 0) {
    if (!paginaAberta_) abrePagina();
    const Esticamento e = esticamento(banda);
    const double altura = banda.altura + e.acrescimo;
    const bool corpo = ehCorpo(banda);
    const bool pedida = corpoNaPagina_ && (quebraPedida_ || (banda.forcaNovaPagina && corpo));
    quebraPedida_ = false;
    // An open block that does not fit moves whole to a new page; when even there the band
    // does not fit under it, the block is cut.
    if (pedida || (!cabe(altura) && (!moveBloco() || !cabe(altura)))) {
      fechaBloco();
      fechaPagina(false);
      abrePagina();
    }
    if (banda.juntoAte) abreBloco(banda);
    desenha(banda, y_, altura, e);
    y_ += altura;
    algoNaPagina_ = true;
    if (corpo) corpoNaPagina_ = true;
  } else if (banda.juntoAte) {
    if (!paginaAberta_) abrePagina();
    abreBloco(banda);
  }
  if (banda.depoisImprimir) banda.depoisImprimir(banda, true);
}

void Paginador::abreBloco(const Banda& banda) {
  const Pagina& p = doc_.paginas.back();
  bloco_.ate = banda.juntoAte;
  bloco_.primeiroItem = int(p.itens.size());
  bloco_.primeiraBanda = int(p.bandas.size());
  bloco_.primeiroPendente = totaisPendentes_.size();
  bloco_.topo = y_;
  bloco_.movel = corpoNaPagina_;
  bloco_.numeros.clear();
}

void Paginador::fechaBloco() {
  bloco_.ate = nullptr;
  bloco_.numeros.clear();
}

bool Paginador::moveBloco() {
  if (!bloco_.ate || !bloco_.movel) return false;
  // Take the block off its page, with the page numbers waiting for the total it holds.
  Pagina& antiga = doc_.paginas.back();
  // (A report of slips kept whole moves one on almost every page: the room is the run's.)
  const auto inicioItens = antiga.itens.begin() + bloco_.primeiroItem;
  std::vector<Item>& itens = itensMovidos_;
  itens.assign(std::make_move_iterator(inicioItens), std::make_move_iterator(antiga.itens.end()));
  antiga.itens.erase(inicioItens, antiga.itens.end());
  const auto inicioBandas = antiga.bandas.begin() + bloco_.primeiraBanda;
  std::vector<BandaImpressa>& bandas = bandasMovidas_;
  bandas.assign(std::make_move_iterator(inicioBandas),
                std::make_move_iterator(antiga.bandas.end()));
  antiga.bandas.erase(inicioBandas, antiga.bandas.end());
  const auto inicioPendentes = totaisPendentes_.begin() + std::ptrdiff_t(bloco_.primeiroPendente);
  const std::vector<std::pair<int, int>> pendentes(inicioPendentes, totaisPendentes_.end());
  totaisPendentes_.erase(inicioPendentes, totaisPendentes_.end());
  const double altura = y_ - bloco_.topo;

  fechaPagina(false);
  abrePagina();
  Pagina& nova = doc_.paginas.back();
  const Desloca desloca{y_ - bloco_.topo};
  const int base = int(nova.itens.size());
  const int ajuste = base - bloco_.primeiroItem;
  for (Item& i : itens) {
    std::visit(desloca, i);
    nova.itens.push_back(std::move(i));
  }
  const int primeiraBanda = int(nova.bandas.size());
  for (BandaImpressa& b : bandas) {
    b.topo += desloca.dy;
    b.primeiroItem += ajuste;
    b.fimItem += ajuste;
    nova.bandas.push_back(std::move(b));
  }
  const size_t primeiroPendente = totaisPendentes_.size();
  const int indice = int(doc_.paginas.size()) - 1;
  for (const auto& pendente : pendentes)
    totaisPendentes_.emplace_back(indice, pendente.second + ajuste);
  for (Bloco::Numero& n : bloco_.numeros) {
    n.item += ajuste;
    std::get<ItemTexto>(nova.itens[size_t(n.item)]).texto =
        n.prefixo + QString::number(nova.numero) + (n.comTotal ? QStringLiteral("/") : QString());
  }
  bloco_.primeiroItem = base;
  bloco_.primeiraBanda = primeiraBanda;
  bloco_.primeiroPendente = primeiroPendente;
  bloco_.topo = y_;
  bloco_.movel = false;
  y_ += altura;
  if (!bandas.empty()) {
    algoNaPagina_ = true;
    corpoNaPagina_ = true;
  }
  itens.clear();
  bandas.clear();
  return true;
}

void Paginador::imprimeTopo(Banda* banda) {
  if (!banda || !banda->habilitada) return;
  bool imprimir = true;
  if (banda->antesImprimir) banda->antesImprimir(*banda, imprimir);
  if (!imprimir || !banda->habilitada) {
    if (banda->depoisImprimir) banda->depoisImprimir(*banda, false);
    return;
  }
  if (banda->altura > 0) {
    const Esticamento e = esticamento(*banda);
    desenha(*banda, y_, banda->altura + e.acrescimo, e);
    y_ += banda->altura + e.acrescimo;
  }
  if (banda->depoisImprimir) banda->depoisImprimir(*banda, true);
}

void Paginador::abrePagina() {
  Pagina p;
  p.numero = int(doc_.paginas.size()) + 1;
  p.tamanho = r_.pagina.tamanho();
  p.esquerdaBandas = r_.pagina.margemEsquerda;
  p.larguraBandas = r_.pagina.larguraUtil();
  // A page is filled in the run's own room, kept from page to page (no growing steps,
  // each a copy of the page's items), and takes what it holds when it closes.
  p.itens = std::move(itensDaPagina_);
  p.bandas = std::move(bandasDaPagina_);
  doc_.paginas.push_back(std::move(p));
  paginaAberta_ = true;
  y_ = r_.pagina.margemSuperior;
  corpoNaPagina_ = false;
  algoNaPagina_ = false;
  const bool primeira = doc_.paginas.size() == 1;
  if (!primeira || r_.cabecalhoNaPrimeiraPagina) imprimeTopo(r_.banda(TipoBanda::CabecalhoPagina));
  if (primeira) {
    const double antes = y_;
    imprimeTopo(r_.banda(TipoBanda::Titulo));
    if (y_ > antes) algoNaPagina_ = true;
  }
  imprimeTopo(r_.banda(TipoBanda::CabecalhoColunas));
}

void Paginador::fechaPagina(bool ultima) {
  if (!paginaAberta_) return;
  Banda* rodape = r_.banda(TipoBanda::RodapePagina);
  if (rodape && rodape->habilitada && (!ultima || r_.rodapeNaUltimaPagina)) {
    bool imprimir = true;
    if (rodape->antesImprimir) rodape->antesImprimir(*rodape, imprimir);
    const bool imprime = imprimir && rodape->habilitada && rodape->altura > 0;
    if (imprime) {
      const ConfiguracaoPagina& c = r_.pagina;
      // The page footer keeps its height: it stands at the bottom margin.
      desenha(*rodape, c.tamanho().height() - c.margemInferior - rodape->altura, rodape->altura,
              Esticamento());
    }
    if (rodape->depoisImprimir) rodape->depoisImprimir(*rodape, imprimir && rodape->habilitada);
  }
  // A finished page keeps no spare room: a long report holds tens of thousands of them.
  // Its items move to a block of their size, and the room goes back to the run.
  Pagina& p = doc_.paginas.back();
  p.itens = ajustada(p.itens, itensDaPagina_);
  p.bandas = ajustada(p.bandas, bandasDaPagina_);
  paginaAberta_ = false;
}

static bool ehTexto(const Controle& c) {
  switch (c.tipo) {
    case TipoControle::Linha:
    case TipoControle::Retangulo:
    case TipoControle::Imagem:
      return false;
    default:
      return true;
  }
}

QString Paginador::textoDoControle(const Controle& ctl, ConjuntoDados* dadosBanda, int numeroPagina,
                                   bool& aguardaTotal, bool& numero) {
  aguardaTotal = false;
  numero = ctl.numero;
  if (ctl.calculo) return ctl.calculo();
  switch (ctl.tipo) {
    case TipoControle::Campo:
      return textoCampo(ctl, ctl.dados ? ctl.dados : dadosBanda, numero);
    case TipoControle::NumeroPagina: {
      QString texto = ctl.texto + QString::number(numeroPagina);
      if (ctl.comTotal) {
        texto += u'/';
        aguardaTotal = true;
      }
      return texto;
    }
    case TipoControle::Data:
      return FormataData(ctl.mascara, QDate::currentDate());
    case TipoControle::Hora:
      return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    default:
      return ctl.texto;
  }
}

Paginador::Esticamento Paginador::esticamento(Banda& banda) {
  Esticamento e;
  const auto& controles = banda.controles();
  const auto conta = [&](const Controle& c) { return c.habilitado && c.area.top() < banda.altura; };
  bool algum = false;
  for (const auto& c : controles)
    if (c->estica && ehTexto(*c) && conta(*c)) algum = true;
  if (!algum) return e;

  const size_t n = controles.size();
  e.deslocamento.assign(n, 0);
  e.crescimento.assign(n, 0);
  e.textos.resize(n);
  e.temTexto.assign(n, false);
  e.numeros.assign(n, false);
  ConjuntoDados* dadosBanda = banda.dados ? banda.dados : r_.dados();
  // The stretching controls' texts, taken before the band is placed (and measured once).
  for (size_t i = 0; i < n; ++i) {
    const Controle& c = *controles[i];
    if (!c.estica || !ehTexto(c) || !conta(c)) continue;
    bool aguarda = false, numero = false;
    e.textos[i] = textoDoControle(c, dadosBanda, numeroPagina(), aguarda, numero);
    e.temTexto[i] = !aguarda;
    e.numeros[i] = numero;
    const double precisa = AlturaDoTexto(e.textos[i], c.fonte, c.area.width(),
                                         c.quebraLinhas || c.tipo == TipoControle::Memo);
    e.crescimento[i] = std::max(0.0, precisa - c.area.height());
  }
  // A control moves down by as much as the stretching controls above it (ending at or
  // above its top) pushed their own bottoms down; in order of height, so those above are
  // settled first.
  std::vector<size_t> ordem(n);
  for (size_t i = 0; i < n; ++i)
    ordem[i] = i;
  std::stable_sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) {
    return controles[a]->area.top() < controles[b]->area.top();
  });
  double fundoAntes = 0, fundoDepois = 0;
  for (size_t k = 0; k < n; ++k) {
    const size_t i = ordem[k];
    const Controle& c = *controles[i];
    if (!conta(c)) continue;
    for (size_t j = 0; j < k; ++j) {
      const size_t s = ordem[j];
      if (e.crescimento[s] > 0 && controles[s]->area.bottom() <= c.area.top() + kFolga)
        e.deslocamento[i] = std::max(e.deslocamento[i], e.deslocamento[s] + e.crescimento[s]);
    }
    fundoAntes = std::max(fundoAntes, c.area.bottom());
    fundoDepois = std::max(fundoDepois, c.area.bottom() + e.deslocamento[i] + e.crescimento[i]);
  }
  // The band grows by as much as its content grew.
  e.acrescimo = std::max(0.0, fundoDepois - fundoAntes);
  return e;
}

QRgb Paginador::corDoTexto(const QColor& cor) {
  // Texts are nearly all of one colour: the last one is kept rather than converted again.
  // (The same bytes are the same colour; different bytes are converted.)
  if (std::memcmp(&cor, &ultimaCor_, sizeof(QColor)) != 0) {
    ultimaCor_ = cor;
    ultimoRgb_ = cor.isValid() ? cor.rgba() : qRgb(0, 0, 0);
  }
  return ultimoRgb_;
}

FonteImpressa Paginador::fonteImpressa(const Fonte& fonte) {
  // The controls of a form name their family with one shared text: the same text is the
  // same family without comparing it. (Every member of a font is compared here.)
  static_assert(sizeof(Fonte) == sizeof(QString) + sizeof(double) + 8);
  const auto igual = [&fonte](const Fonte& f) {
    return f.pontos == fonte.pontos && f.negrito == fonte.negrito && f.italico == fonte.italico &&
           f.sublinhado == fonte.sublinhado &&
           ((f.familia.constData() == fonte.familia.constData() &&
             f.familia.size() == fonte.familia.size()) ||
            f.familia == fonte.familia);
  };
  // Consecutive texts mostly share their font: the last one found is tried first.
  if (ultimaFonte_ < fontes_.size() && igual(fontes_[ultimaFonte_].first))
    return fontes_[ultimaFonte_].second;
  for (size_t i = 0; i < fontes_.size(); ++i)
    if (igual(fontes_[i].first)) {
      ultimaFonte_ = i;
      return fontes_[i].second;
    }
  ultimaFonte_ = fontes_.size();
  fontes_.emplace_back(fonte, FonteImpressa(fonte));
  return fontes_.back().second;
}

void Paginador::desenha(Banda& banda, double topo, double altura, const Esticamento& e) {
  Pagina& p = doc_.paginas.back();
  const ConfiguracaoPagina& c = r_.pagina;
  BandaImpressa bi;
  bi.tipo = banda.tipo();
  bi.nome = banda.nome();
  bi.topo = topo;
  bi.altura = altura;
  bi.cor = banda.cor;
  bi.primeiroItem = int(p.itens.size());
  ConjuntoDados* dadosBanda = banda.dados ? banda.dados : r_.dados();
  const bool estica = !e.deslocamento.empty();
  const auto& controles = banda.controles();
  for (size_t i = 0; i < controles.size(); ++i) {
    const Controle& ctl = *controles[i];
    if (!ctl.habilitado || ctl.area.top() >= banda.altura) continue;
    QRectF a = ctl.area.translated(c.margemEsquerda, topo);
    if (estica) {
      a.translate(0, e.deslocamento[i]);
      a.setHeight(a.height() + e.crescimento[i]);
    }
    switch (ctl.tipo) {
      case TipoControle::Linha: {
        QLineF l;
        if (a.width() >= a.height())
          l = QLineF(a.left(), a.center().y(), a.right(), a.center().y());
        else
          l = QLineF(a.center().x(), a.top(), a.center().x(), a.bottom());
        p.itens.emplace_back(ItemLinha{l, ctl.cor, ctl.espessura});
        break;
      }
      case TipoControle::Retangulo:
        p.itens.emplace_back(
            ItemCaixa{a, ctl.fundo, ctl.moldura ? ctl.cor : QColor(), ctl.espessura});
        break;
      case TipoControle::Imagem:
        if (!ctl.imagem.isNull()) p.itens.emplace_back(ItemImagem{a, ctl.imagem, ctl.esticar});
        break;
      default: {
        bool aguardaTotal = false, numero = false;
        QString texto;
        if (estica && e.temTexto[i]) {
          texto = e.textos[i];
          numero = e.numeros[i];
        } else {
          texto = textoDoControle(ctl, dadosBanda, p.numero, aguardaTotal, numero);
        }
        if (ctl.fundo.isValid() || ctl.moldura)
          p.itens.emplace_back(
              ItemCaixa{a, ctl.fundo, ctl.moldura ? ctl.cor : QColor(), ctl.espessura});
        p.itens.emplace_back(ItemTexto{a, std::move(texto), fonteImpressa(ctl.fonte),
                                       corDoTexto(ctl.cor), ctl.alinhamento,
                                       ctl.quebraLinhas || ctl.tipo == TipoControle::Memo, numero});
        if (aguardaTotal)
          totaisPendentes_.emplace_back(int(doc_.paginas.size()) - 1, int(p.itens.size()) - 1);
        // A block that moves to another page renumbers its page numbers.
        if (bloco_.ate && ctl.tipo == TipoControle::NumeroPagina && !ctl.calculo && ehCorpo(banda))
          bloco_.numeros.push_back({int(p.itens.size()) - 1, ctl.texto, ctl.comTotal});
        break;
      }
    }
  }
  bi.fimItem = int(p.itens.size());
  p.bandas.push_back(bi);
}

}  // namespace rel
