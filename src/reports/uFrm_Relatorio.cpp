#include "reports/uFrm_Relatorio.h"

#include "app/dados/Conexao.h"
#include "app/janelas/uCores.h"
#include "app/nucleo/uGlobal.h"
#include "reports/engine/MascaraExibicao.h"

namespace {

using rel::Alinhamento;
using rel::Arial;
using rel::TipoBanda;

constexpr double kAlturaCabecalho = 34;
constexpr double kAlturaCabecalhoColunas = 7;
constexpr double kAlturaDetalhe = 4.5;
constexpr double kAlturaResumo = 9;
constexpr double kLarguraNumeroPagina = 35;
constexpr double kEsquerdaRotulos = 33;

}  // namespace

TFrm_Relatorio::TFrm_Relatorio(bd::Conexao& conexao, const OpcoesFormulario& opcoes)
    : cdsOrgao(conexao, QStringLiteral("SELECT FIRST 1 IDORGAO, ORGAO, B_LOGO FROM ORGAO")),
      cdsDados(conexao),
      opcoes_(opcoes) {
  QR_Relatorio.pagina.papel = opcoes.papel;
  QR_Relatorio.pagina.orientacao = opcoes.orientacao;
  QR_Relatorio.pagina.margemEsquerda = QR_Relatorio.pagina.margemDireita = 10;
  QR_Relatorio.pagina.margemSuperior = QR_Relatorio.pagina.margemInferior = 10;
  QR_Relatorio.imprimeSeVazio = true;
  QR_Relatorio.cabecalhoNaPrimeiraPagina = true;
  QR_Relatorio.rodapeNaUltimaPagina = true;
  QR_Relatorio.defineDados(&cdsDados);

  montaCabecalho();
  montaCabecalhoColunas();
  montaDetalheEResumo();

  // Every handler is bound, whatever the options: each follows the options in force when
  // the report runs, and a form's override runs whichever way the form is opened.
  QR_Relatorio.antesImprimir = [this] { QR_RelatorioBeforePrint(); };
  PageHeaderBand1->antesImprimir = [this](rel::Banda& b, bool& i) {
    PageHeaderBand1BeforePrint(b, i);
  };
  ColumnHeaderBand1->depoisImprimir = [this](rel::Banda& b, bool i) {
    ColumnHeaderBand1AfterPrint(b, i);
  };
  DetailBand1->antesImprimir = [this](rel::Banda& b, bool& i) { DetailBand1BeforePrint(b, i); };
  DetailBand1->depoisImprimir = [this](rel::Banda& b, bool i) { DetailBand1AfterPrint(b, i); };
  SummaryBand1->antesImprimir = [this](rel::Banda& b, bool& i) { SummaryBand1BeforePrint(b, i); };
  SummaryBand1->depoisImprimir = [this](rel::Banda& b, bool i) { SummaryBand1AfterPrint(b, i); };
}

TFrm_Relatorio::~TFrm_Relatorio() = default;

void TFrm_Relatorio::montaCabecalho() {
  const double w = LarguraUtil();
  rel::Banda& b = QR_Relatorio.adicionaBanda(TipoBanda::CabecalhoPagina,
                                             QStringLiteral("PageHeaderBand1"), kAlturaCabecalho);
  PageHeaderBand1 = &b;
  Imagem = &b.imagem(QStringLiteral("Imagem"), QRectF(0, 1, 30, 30));
  Imagem->esticar = true;
  const double largura = w - kEsquerdaRotulos - kLarguraNumeroPagina - 2;
  const double topo = opcoes_.rotuloSelecionado ? 2 : 6;
  Estado = &b.rotulo(QStringLiteral("Estado"), QStringLiteral("Estado"),
                     QRectF(kEsquerdaRotulos, topo, largura, 5), Arial(10, true));
  EMPRESA = &b.rotulo(QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA"),
                      QRectF(kEsquerdaRotulos, topo + 5, largura, 5), Arial(10, true));
  Titulo = &b.rotulo(QStringLiteral("Titulo"), QStringLiteral("Titulo"),
                     QRectF(kEsquerdaRotulos, topo + 11, largura, 4), Arial(8));
  Exercicio = &b.rotulo(QStringLiteral("Exercicio"), QStringLiteral("Exercicio"),
                        QRectF(kEsquerdaRotulos, topo + 16, largura, 4), Arial(8));
  if (opcoes_.rotuloSelecionado) {
    Selecionado = &b.memo(QStringLiteral("Selecionado"), QStringLiteral("Seleção"),
                          QRectF(kEsquerdaRotulos, topo + 21, largura, 9), Arial(7));
  }
  NumeroPagina =
      &b.numeroPagina(QStringLiteral("NumeroPagina"), QStringLiteral("Pág.  "),
                      QRectF(w - kLarguraNumeroPagina, 1, kLarguraNumeroPagina, 4), Arial(8));
  rel::Controle& data = b.adiciona(rel::TipoControle::Data, QStringLiteral("DataImpressao"),
                                   QRectF(w - kLarguraNumeroPagina, 5, kLarguraNumeroPagina, 4));
  data.alinhamento = Alinhamento::Direita;
  data.fonte = Arial(8);
  data.habilitado = false;
  rel::Controle& hora = b.adiciona(rel::TipoControle::Hora, QStringLiteral("HoraImpressao"),
                                   QRectF(w - kLarguraNumeroPagina, 9, kLarguraNumeroPagina, 4));
  hora.alinhamento = Alinhamento::Direita;
  hora.fonte = Arial(8);
  hora.habilitado = false;
}

void TFrm_Relatorio::montaCabecalhoColunas() {
  const double w = LarguraUtil();
  rel::Banda& b = QR_Relatorio.adicionaBanda(
      TipoBanda::CabecalhoColunas, QStringLiteral("ColumnHeaderBand1"), kAlturaCabecalhoColunas);
  ColumnHeaderBand1 = &b;
  b.cor = kClSilver;
  b.linhaHorizontal(QStringLiteral("LinhaCabecalho1"), 0.3, 0, w);
  b.linhaHorizontal(QStringLiteral("LinhaCabecalho2"), kAlturaCabecalhoColunas - 0.3, 0, w);
}

void TFrm_Relatorio::montaDetalheEResumo() {
  const double w = LarguraUtil();
  DetailBand1 = &QR_Relatorio.adicionaBanda(TipoBanda::Detalhe, QStringLiteral("DetailBand1"),
                                            kAlturaDetalhe);
  rel::Banda& s =
      QR_Relatorio.adicionaBanda(TipoBanda::Resumo, QStringLiteral("SummaryBand1"), kAlturaResumo);
  SummaryBand1 = &s;
  s.linhaHorizontal(QStringLiteral("LinhaResumo1"), 0.5, 0, w);
  Registros = &s.rotulo(QStringLiteral("Registros"), QStringLiteral("T O T A L"),
                        QRectF(0, 2, 90, 4), Arial(7, true));
  s.linhaHorizontal(QStringLiteral("LinhaResumo2"), 7.5, 0, w);
}

rel::Controle& TFrm_Relatorio::AdicionaColuna(const QString& titulo, const QString& campo,
                                              double esquerda, double largura,
                                              rel::Alinhamento alinhamento,
                                              const QString& mascara) {
  ColumnHeaderBand1->rotulo(QStringLiteral("Cab_") + campo, titulo,
                            QRectF(esquerda, 1.5, largura, 4), Arial(7, true), alinhamento);
  return DetailBand1->campo(campo, campo, QRectF(esquerda, 0.5, largura, 3.5), Arial(7),
                            alinhamento, mascara);
}

rel::Controle& TFrm_Relatorio::AdicionaTotal(const QString& nome, const QString& campo,
                                             double esquerda, double largura) {
  rel::Controle& c = SummaryBand1
                         ->rotulo(nome, QStringLiteral("0,00"), QRectF(esquerda, 2, largura, 4),
                                  Arial(7, true), Alinhamento::Direita)
                         .comoNumero();
  totais_.push_back({&c, campo});
  Totais.push_back(Dinheiro());
  return c;
}

void TFrm_Relatorio::QR_RelatorioBeforePrint() {
  // The preview's caption and the saved file's name.
  QR_Relatorio.titulo = Titulo->texto;
  if (opcoes_.corCabecalhoDaSessao)
    ColumnHeaderBand1->cor = CorOuPadrao(Global.CorCabecalhoColunas, kClSilver);
  // The switching handlers leave the column header off after a run; every run starts
  // with it on, so a second preparation prints what the first did (also when the option
  // was switched off in between).
  if (cabecalhoDesligado_) {
    ColumnHeaderBand1->habilitada = true;
    cabecalhoDesligado_ = false;
  }
  FaixaCor = true;
  QuantidadeRegistros = 0;
  for (Dinheiro& t : Totais)
    t = Dinheiro();
  logoLido_ = false;
}

void TFrm_Relatorio::carregaLogo() {
  const bd::Linha& orgao = cdsOrgao.atual();
  if (orgao.quantidade() == 0 || !orgao.tem(QStringLiteral("B_LOGO")) ||
      orgao[QStringLiteral("B_LOGO")].nulo()) {
    Imagem->habilitado = false;
    return;
  }
  const QByteArray bytes = orgao[QStringLiteral("B_LOGO")].bytes();
  if (!logoLido_ || !bytes.isSharedWith(logoBytes_)) {
    // A stored logo that is no readable picture prints no picture; a report is not
    // lost over it.
    logo_ = QImage::fromData(bytes);
    logoBytes_ = bytes;
    logoLido_ = true;
  }
  Imagem->imagem = logo_;
  Imagem->habilitado = !logo_.isNull();
}

void TFrm_Relatorio::PageHeaderBand1BeforePrint(rel::Banda&, bool&) {
  carregaLogo();
}

void TFrm_Relatorio::DetailBand1BeforePrint(rel::Banda& banda, bool&) {
  banda.cor = CorOuPadrao(FaixaCor ? Global.CorFaixa1 : Global.CorFaixa2, Qt::white);
  FaixaCor = !FaixaCor;
  rel::ConjuntoDados& dados = DadosRelatorio();
  if (!dados.vazio()) {
    ++QuantidadeRegistros;
    const bd::Linha& linha = dados.atual();
    for (size_t i = 0; i < totais_.size(); ++i)
      Totais[i] += linha.valor(totais_[i].campo).dinheiro();
  }
  Registros->texto =
      rel::FormataMascara(QString::fromLatin1(kMascaraRegistros), QuantidadeRegistros);
  for (size_t i = 0; i < totais_.size(); ++i)
    totais_[i].rotulo->texto = rel::FormataMascara(kMascaraDinheiro, Totais[i]);
}

void TFrm_Relatorio::ColumnHeaderBand1AfterPrint(rel::Banda& banda, bool) {
  if (!opcoes_.cabecalhoSomenteComDetalhe) return;
  banda.habilitada = false;
  cabecalhoDesligado_ = true;
}

void TFrm_Relatorio::DetailBand1AfterPrint(rel::Banda&, bool) {
  if (!cabecalhoDesligado_) return;
  ColumnHeaderBand1->habilitada = true;
  cabecalhoDesligado_ = false;
}

void TFrm_Relatorio::SummaryBand1BeforePrint(rel::Banda&, bool&) {
  if (!opcoes_.cabecalhoSomenteComDetalhe) return;
  // Should the summary not fit, the page it moves to holds no detail row: no column
  // header there.
  ColumnHeaderBand1->habilitada = false;
  cabecalhoDesligado_ = true;
}

void TFrm_Relatorio::SummaryBand1AfterPrint(rel::Banda&, bool) {
  if (opcoes_.resumoEncerraPagina) QR_Relatorio.novaPagina();
}

rel::ConjuntoConsulta* TFrm_Relatorio::Conjunto(const QString& nome) {
  if (nome == u"cdsOrgao") return &cdsOrgao;
  if (nome == u"cdsDados") return &cdsDados;
  for (const auto& [n, c] : nomeados_)
    if (n == nome) return c;
  return nullptr;
}

void TFrm_Relatorio::NomeiaConjunto(const QString& nome, rel::ConjuntoConsulta& conjunto) {
  for (auto& [n, c] : nomeados_)
    if (n == nome) {
      c = &conjunto;
      return;
    }
  nomeados_.emplace_back(nome, &conjunto);
}

void TFrm_Relatorio::AbreOrgao() {
  cdsOrgao.fechar();
  cdsOrgao.abrir();
}

void TFrm_Relatorio::AbreDados(const QList<QPair<QString, QString>>& valores) {
  rel::ConjuntoConsulta& dados = DadosRelatorio();
  dados.fechar();
  for (const auto& [nome, valor] : valores)
    if (dados.temParametro(nome)) dados.defineParametro(nome, bd::Valor(valor));
  dados.abrir();
}

void TFrm_Relatorio::AbreDadosCom(const bd::Parametros& valores) {
  rel::ConjuntoConsulta& dados = DadosRelatorio();
  dados.fechar();
  for (const auto& [nome, valor] : valores.itens())
    if (dados.temParametro(nome)) dados.defineParametro(nome, valor);
  dados.abrir();
}

void TFrm_Relatorio::FechaDados() {
  cdsOrgao.fechar();
  DadosRelatorio().fechar();
}

rel::Documento TFrm_Relatorio::Prepara() {
  return QR_Relatorio.prepara();
}
