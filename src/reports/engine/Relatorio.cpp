#include "reports/engine/Relatorio.h"

#include "reports/engine/ConjuntoDados.h"
#include "reports/engine/Documento.h"
#include "reports/engine/Paginador.h"

namespace rel {

QSizeF ConfiguracaoPagina::tamanho() const {
  const QSizeF retrato = papel == Papel::A4 ? QSizeF(210, 297) : QSizeF(215.9, 279.4);
  return orientacao == Orientacao::Retrato ? retrato : retrato.transposed();
}

Banda::Banda(TipoBanda tipo, QString nome, double altura)
    : altura(altura), tipo_(tipo), nome_(std::move(nome)) {}

Banda::~Banda() = default;

Controle& Banda::adiciona(TipoControle tipo, const QString& nome, const QRectF& area) {
  auto c = std::make_unique<Controle>();
  c->tipo = tipo;
  c->nome = nome;
  c->area = area;
  controles_.push_back(std::move(c));
  return *controles_.back();
}

Controle& Banda::rotulo(const QString& nome, const QString& texto, const QRectF& area,
                        const Fonte& fonte, Alinhamento alinhamento) {
  Controle& c = adiciona(TipoControle::Rotulo, nome, area);
  c.texto = texto;
  c.fonte = fonte;
  c.alinhamento = alinhamento;
  return c;
}

void Banda::titulosDeColuna(std::initializer_list<TituloColuna> titulos, const Fonte& fonte,
                            double y, double altura) {
  int n = 0;
  for (const TituloColuna& t : titulos)
    rotulo(QStringLiteral("Titulo%1").arg(++n), QString::fromUtf16(t.texto),
           QRectF(t.esquerda, y, t.largura, altura), fonte, t.alinhamento);
}

Controle& Banda::campo(const QString& nome, const QString& campo, const QRectF& area,
                       const Fonte& fonte, Alinhamento alinhamento, const QString& mascara) {
  Controle& c = adiciona(TipoControle::Campo, nome, area);
  c.campo = campo;
  c.fonte = fonte;
  c.alinhamento = alinhamento;
  c.mascara = mascara;
  return c;
}

Controle& Banda::memo(const QString& nome, const QString& texto, const QRectF& area,
                      const Fonte& fonte) {
  Controle& c = adiciona(TipoControle::Memo, nome, area);
  c.texto = texto;
  c.fonte = fonte;
  c.quebraLinhas = true;
  return c;
}

Controle& Banda::linhaHorizontal(const QString& nome, double y, double esquerda, double largura,
                                 double espessura) {
  Controle& c =
      adiciona(TipoControle::Linha, nome, QRectF(esquerda, y - espessura / 2, largura, espessura));
  c.espessura = espessura;
  return c;
}

Controle& Banda::retangulo(const QString& nome, const QRectF& area, const QColor& fundo,
                           bool moldura) {
  Controle& c = adiciona(TipoControle::Retangulo, nome, area);
  c.fundo = fundo;
  c.moldura = moldura;
  return c;
}

Controle& Banda::imagem(const QString& nome, const QRectF& area) {
  return adiciona(TipoControle::Imagem, nome, area);
}

Controle& Banda::numeroPagina(const QString& nome, const QString& prefixo, const QRectF& area,
                              const Fonte& fonte, Alinhamento alinhamento) {
  Controle& c = adiciona(TipoControle::NumeroPagina, nome, area);
  c.texto = prefixo;
  c.fonte = fonte;
  c.alinhamento = alinhamento;
  return c;
}

Controle* Banda::procura(const QString& nome) const {
  for (const auto& c : controles_)
    if (c->nome.compare(nome, Qt::CaseInsensitive) == 0) return c.get();
  return nullptr;
}

Controle& Banda::controle(const QString& nome) const {
  if (Controle* c = procura(nome)) return *c;
  throw ErroRelatorio(QStringLiteral("Controle inexistente: %1").arg(nome));
}

Grupo::Grupo(QString nome, double altura, QString expressao)
    : Banda(TipoBanda::CabecalhoGrupo, std::move(nome), altura), expressao(std::move(expressao)) {}

QString Grupo::valorChave(const bd::Linha& linha) const {
  if (chave) return chave(linha);
  if (linha.quantidade() == 0 || expressao.isEmpty()) return QString();
  const qsizetype ponto = expressao.lastIndexOf(u'.');
  return linha.valor(ponto < 0 ? expressao : expressao.mid(ponto + 1)).texto();
}

SubDetalhe::SubDetalhe(QString nome, double altura, ConjuntoDados& conjunto, SubDetalhe* mestre)
    : Banda(TipoBanda::SubDetalhe, std::move(nome), altura), mestre_(mestre) {
  dados = &conjunto;
}

Relatorio::Relatorio(QString nome) : nome_(std::move(nome)) {}

Relatorio::~Relatorio() = default;

Banda& Relatorio::guarda(std::unique_ptr<Banda> banda) {
  for (const auto& b : bandas_)
    if (b->nome().compare(banda->nome(), Qt::CaseInsensitive) == 0)
      throw ErroRelatorio(QStringLiteral("Banda repetida: %1").arg(banda->nome()));
  bandas_.push_back(std::move(banda));
  return *bandas_.back();
}

Banda& Relatorio::adicionaBanda(TipoBanda tipo, const QString& nome, double altura) {
  switch (tipo) {
    case TipoBanda::Titulo:
    case TipoBanda::CabecalhoPagina:
    case TipoBanda::CabecalhoColunas:
    case TipoBanda::Detalhe:
    case TipoBanda::Resumo:
    case TipoBanda::RodapePagina:
      break;
    default:
      throw ErroRelatorio(QStringLiteral("Tipo de banda com método próprio: %1").arg(nome));
  }
  if (banda(tipo)) throw ErroRelatorio(QStringLiteral("Banda repetida: %1").arg(nome));
  return guarda(std::make_unique<Banda>(tipo, nome, altura));
}

Grupo& Relatorio::adicionaGrupo(const QString& nome, double altura, const QString& expressao) {
  auto g = std::make_unique<Grupo>(nome, altura, expressao);
  Grupo* p = g.get();
  guarda(std::move(g));
  grupos_.push_back(p);
  return *p;
}

Banda& Relatorio::adicionaRodapeGrupo(Grupo& grupo, const QString& nome, double altura) {
  Banda& b = guarda(std::make_unique<Banda>(TipoBanda::RodapeGrupo, nome, altura));
  grupo.rodape = &b;
  return b;
}

SubDetalhe& Relatorio::adicionaSubDetalhe(const QString& nome, double altura,
                                          ConjuntoDados& conjunto, SubDetalhe* mestre) {
  auto s = std::make_unique<SubDetalhe>(nome, altura, conjunto, mestre);
  SubDetalhe* p = s.get();
  guarda(std::move(s));
  if (mestre)
    mestre->filhos_.push_back(p);
  else
    subDetalhes_.push_back(p);
  return *p;
}

Banda& Relatorio::adicionaCabecalho(SubDetalhe& sub, const QString& nome, double altura) {
  Banda& b = guarda(std::make_unique<Banda>(TipoBanda::CabecalhoSubDetalhe, nome, altura));
  b.dados = sub.dados;
  sub.cabecalho = &b;
  return b;
}

Banda& Relatorio::adicionaRodape(SubDetalhe& sub, const QString& nome, double altura) {
  Banda& b = guarda(std::make_unique<Banda>(TipoBanda::RodapeSubDetalhe, nome, altura));
  b.dados = sub.dados;
  sub.rodape = &b;
  return b;
}

Banda* Relatorio::banda(TipoBanda tipo) const {
  for (const auto& b : bandas_)
    if (b->tipo() == tipo) return b.get();
  return nullptr;
}

Banda& Relatorio::banda(const QString& nome) const {
  for (const auto& b : bandas_)
    if (b->nome().compare(nome, Qt::CaseInsensitive) == 0) return *b;
  throw ErroRelatorio(QStringLiteral("Banda inexistente: %1").arg(nome));
}

Controle& Relatorio::controle(const QString& nome) const {
  for (const auto& b : bandas_)
    if (Controle* c = b->procura(nome)) return *c;
  throw ErroRelatorio(QStringLiteral("Controle inexistente: %1").arg(nome));
}

Documento Relatorio::prepara() {
  Paginador p(*this);
  execucao_ = &p;
  struct Limpa {
    Relatorio* r;
    ~Limpa() { r->execucao_ = nullptr; }
  } limpa{this};
  return p.executa();
}

int Relatorio::numeroPagina() const {
  return execucao_ ? execucao_->numeroPagina() : 0;
}

const bd::Linha& Relatorio::linha() const {
  static const bd::Linha vazia;
  return dados_ ? dados_->atual() : vazia;
}

bool Relatorio::temRegistros() const {
  return dados_ && !dados_->vazio();
}

void Relatorio::novaPagina() {
  if (execucao_) execucao_->pedeNovaPagina();
}

}  // namespace rel
