#include "reports/uRelatoriosAuditoria.h"

#include "app/janelas/uCores.h"
#include "reports/engine/MascaraExibicao.h"
#include "reports/uAbreRelatorio.h"

namespace {

using rel::Alinhamento;
using rel::Arial;

// The column header: the period labels over the caption line.
constexpr double kAlturaCabecalho = 11;
constexpr double kTopoPeriodo = 1;
constexpr double kTopoCaptions = 5.5;

const QString kArgumentos = QStringLiteral(
    "(:MES, :ANO, :MES2, :ANO2, :PSERVIDOR, :PSITUACAO, :PCARGO, :PCENTRO, :PLOCACAO, :PPCCS, "
    ":PVINCULO, :PBANCO, :PGRUPOSERVIDORES)");

// The employees with a month record in a period, under the filters.
QString contagemServidores() {
  return QStringLiteral(
             "SELECT COUNT(A.IDSERVIDOR) AS QUANTIDADE FROM MENSAL A LEFT JOIN SERVIDORES B ON "
             "B.IDSERVIDOR = A.IDSERVIDOR WHERE A.MES = :MES AND A.ANO = :ANO AND ") +
         BlocoFiltroPadrao(ColunasFiltro::Padrao(QStringLiteral("B"), QStringLiteral("A")));
}

QString valor(Dinheiro d) {
  return rel::FormataMascara(kMascaraDinheiro, d);
}

QString seis(int n) {
  return rel::FormataMascara(QStringLiteral("000000"), n);
}

Dinheiro dinheiro(const bd::Linha& l, const char* coluna) {
  return l.valor(QString::fromLatin1(coluna)).dinheiro();
}

int inteiro(const bd::Linha& l, const char* coluna) {
  return int(l.valor(QString::fromLatin1(coluna)).inteiro());
}

}  // namespace

TFrm_RelatorioAuditoria::TFrm_RelatorioAuditoria(bd::Conexao& conexao, int grupos)
    : TFrm_Relatorio(conexao, OpcoesFormulario::Selecao()) {
  QR_Relatorio.imprimeSeVazio = false;
  const double w = LarguraUtil();
  ColumnHeaderBand1->altura = kAlturaCabecalho;
  ColumnHeaderBand1->controle(QStringLiteral("LinhaCabecalho2"))
      .area.moveTop(kAlturaCabecalho - 0.45);
  PageFooterBand1 = &QR_Relatorio.adicionaBanda(rel::TipoBanda::RodapePagina,
                                                QStringLiteral("PageFooterBand1"), 6);
  PageFooterBand1->numeroPagina(QStringLiteral("NumeroPaginaRodape"), QStringLiteral("Pág.  "),
                                QRectF(w - 35, 1, 35, 4), Arial(8));
  ATUAL.resize(size_t(grupos));
  COMPARA.resize(size_t(grupos));
}

rel::Controle& TFrm_RelatorioAuditoria::captionInferior(const QString& nome, const QString& texto,
                                                        double esquerda, double largura,
                                                        Alinhamento a) {
  return ColumnHeaderBand1->rotulo(nome, texto, QRectF(esquerda, kTopoCaptions, largura, 4),
                                   Arial(7, true), a);
}

void TFrm_RelatorioAuditoria::adicionaGrupo(int grupo, double esquerda, const QString& titulo,
                                            bool comPeriodo) {
  const int n = int(C.size());
  const QString titulos[] = {titulo, titulo, QStringLiteral("Diferença")};
  for (int k = 0; k < 3; ++k) {
    const double x = esquerda + k * kPasso;
    captionInferior(QStringLiteral("Cab_C%1").arg(n + k + 1), titulos[k], x, kLarguraValor,
                    Alinhamento::Direita);
    C.push_back(&DetailBand1
                     ->rotulo(QStringLiteral("C%1").arg(n + k + 1), {},
                              QRectF(x, 0.5, kLarguraValor, 3.5), Arial(7), Alinhamento::Direita)
                     .comoNumero());
  }
  if (!comPeriodo) return;
  const auto periodo = [&](const QString& nome, double x) {
    rel::Controle& c = ColumnHeaderBand1->rotulo(nome, QStringLiteral("00/0000"),
                                                 QRectF(x, kTopoPeriodo, kLarguraValor, 4),
                                                 Arial(7, true), Alinhamento::Direita);
    c.fundo = kClSilver;
    return &c;
  };
  COMPARA[size_t(grupo)] = periodo(QStringLiteral("COMPARA%1").arg(grupo + 1), esquerda);
  ATUAL[size_t(grupo)] = periodo(QStringLiteral("ATUAL%1").arg(grupo + 1), esquerda + kPasso);
}

// --- Listing 107 ---

TFrm_AuditoriaEventos::TFrm_AuditoriaEventos(bd::Conexao& conexao)
    : TFrm_RelatorioAuditoria(conexao, 4),
      cdsServidores(conexao, contagemServidores()),
      cdsServidoresCompara(conexao, contagemServidores()) {
  cdsDados.defineSql(QStringLiteral("SELECT S_IDEVENTO, S_EVENTO, S_TIPO, S_VALORATUAL, "
                                    "S_QUANTATUAL, S_VALORCOMPARA, S_QUANTCOMPARA FROM "
                                    "SP_AUDITORIA01") +
                     kArgumentos +
                     QStringLiteral(" WHERE S_QUANTATUAL > 0 OR S_QUANTCOMPARA > 0 "
                                    "ORDER BY S_IDEVENTO"));
  NomeiaConjunto(QStringLiteral("cdsServidores"), cdsServidores);
  NomeiaConjunto(QStringLiteral("cdsServidoresCompara"), cdsServidoresCompara);
  captionInferior(QStringLiteral("Cab_S_IDEVENTO"), QStringLiteral("Código"), 0, 10,
                  Alinhamento::Centro);
  captionInferior(QStringLiteral("Cab_S_EVENTO"), QStringLiteral("Eventos"), 11, 40,
                  Alinhamento::Esquerda);
  captionInferior(QStringLiteral("Cab_S_TIPO"), QStringLiteral("Tipo"), 52, 8, Alinhamento::Centro);
  DetailBand1->campo(QStringLiteral("S_IDEVENTO"), QStringLiteral("S_IDEVENTO"),
                     QRectF(0, 0.5, 10, 3.5), Arial(7), Alinhamento::Centro);
  DetailBand1->campo(QStringLiteral("S_EVENTO"), QStringLiteral("S_EVENTO"),
                     QRectF(11, 0.5, 40, 3.5), Arial(7));
  DetailBand1->campo(QStringLiteral("S_TIPO"), QStringLiteral("S_TIPO"), QRectF(52, 0.5, 8, 3.5),
                     Arial(7, true), Alinhamento::Centro);
  const QString titulos[] = {QStringLiteral("Quant."), QStringLiteral("Crédito"),
                             QStringLiteral("Débito"), QStringLiteral("Líquido")};
  // Four groups of three columns must end inside the landscape frame (277 mm).
  constexpr double kInicio = 61;
  for (int g = 0; g < 4; ++g)
    adicionaGrupo(g, kInicio + g * 3 * kPasso + g * 2, titulos[g], true);

  rel::Banda& s = *SummaryBand1;
  s.altura = 22;
  s.controle(QStringLiteral("LinhaResumo2")).area.moveTop(21.3);
  for (int i = 3; i < 12; ++i)
    T.push_back(&s.rotulo(QStringLiteral("T%1").arg(i + 1), QStringLiteral("0,00"),
                          QRectF(C[size_t(i)]->area.left(), 2, kLarguraValor, 4), Arial(7, true),
                          Alinhamento::Direita)
                     .comoNumero());
  ServidoresCompara =
      &s.rotulo(QStringLiteral("ServidoresCompara"), {}, QRectF(0, 7, 120, 4), Arial(7, true));
  ServidoresAtual =
      &s.rotulo(QStringLiteral("ServidoresAtual"), {}, QRectF(0, 11, 120, 4), Arial(7, true));
  Diferenca = &s.rotulo(QStringLiteral("Diferenca"), {}, QRectF(0, 15, 120, 4), Arial(7, true));
}

void TFrm_AuditoriaEventos::AbreContagens(const PedidoSelecao& pedido, const Periodo& compara) {
  const auto abre = [&](rel::ConjuntoConsulta& c, const bd::Parametros& periodo) {
    c.fechar();
    for (const auto& [nome, v] : periodo.itens())
      c.defineParametro(nome, v);
    for (const auto& [nome, v] : pedido.filtros.valores())
      c.defineParametro(nome, v);
    c.abrir();
  };
  abre(cdsServidores, pedido.periodo);
  abre(cdsServidoresCompara, compara);
}

void TFrm_AuditoriaEventos::QR_RelatorioBeforePrint() {
  TFrm_RelatorioAuditoria::QR_RelatorioBeforePrint();
  totais_.fill(Dinheiro());
}

void TFrm_AuditoriaEventos::DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) {
  TFrm_RelatorioAuditoria::DetailBand1BeforePrint(banda, imprimir);
  const bd::Linha& l = cdsDados.atual();
  for (rel::Controle* c : {C[9], C[10], C[11]})
    c->texto.clear();
  const int quantCompara = inteiro(l, "S_QUANTCOMPARA");
  const int quantAtual = inteiro(l, "S_QUANTATUAL");
  C[0]->texto = valor(Dinheiro::deReais(quantCompara));
  C[1]->texto = valor(Dinheiro::deReais(quantAtual));
  C[2]->texto = valor(Dinheiro::deReais(quantAtual - quantCompara));

  // Comparison, chosen, difference: of the credit group for a credit event, of the debit
  // group otherwise; the other group prints empty.
  const Dinheiro compara = dinheiro(l, "S_VALORCOMPARA");
  const Dinheiro atual = dinheiro(l, "S_VALORATUAL");
  const bool credito = l.valor(QStringLiteral("S_TIPO")).texto() == u"C";
  std::array<Dinheiro, 9> linha{};
  const size_t grupo = credito ? 0 : 3;
  linha[grupo] = compara;
  linha[grupo + 1] = atual;
  linha[grupo + 2] = atual - compara;
  for (size_t k = 0; k < 3; ++k) {
    C[3 + grupo + k]->texto = valor(linha[grupo + k]);
    C[3 + (3 - grupo) + k]->texto.clear();
  }
  // The net of the row, not printed, goes into the net totals.
  linha[6] = linha[0] - linha[3];
  linha[7] = linha[1] - linha[4];
  linha[8] = linha[7] - linha[6];
  for (size_t i = 0; i < 9; ++i) {
    totais_[i] += linha[i];
    T[i]->texto = valor(totais_[i]);
  }
  Registros->texto = QStringLiteral("Total de Registros          : ") + seis(QuantidadeRegistros);
  const int servidoresCompara =
      int(cdsServidoresCompara.atual().valor(QStringLiteral("QUANTIDADE")).inteiro());
  const int servidoresAtual =
      int(cdsServidores.atual().valor(QStringLiteral("QUANTIDADE")).inteiro());
  ServidoresCompara->texto = QStringLiteral("Total de Servidores ") + COMPARA[0]->texto +
                             QStringLiteral(" : ") + seis(servidoresCompara);
  ServidoresAtual->texto = QStringLiteral("Total de Servidores ") + ATUAL[0]->texto +
                           QStringLiteral(" : ") + seis(servidoresAtual);
  Diferenca->texto =
      QStringLiteral("Diferença                   : ") + seis(servidoresAtual - servidoresCompara);
}

// --- Listing 108 ---

TFrm_AuditoriaServidores::TFrm_AuditoriaServidores(bd::Conexao& conexao)
    : TFrm_RelatorioAuditoria(conexao, 3) {
  cdsDados.defineSql(
      QStringLiteral("SELECT S_IDSERVIDOR, S_SERVIDOR, S_D_ADMISSAO, S_QUANTCREDITOATUAL, "
                     "S_VALORCREDITOATUAL, S_QUANTDEBITOATUAL, S_VALORDEBITOATUAL, "
                     "S_QUANTCREDITOCOMPARA, S_VALORCREDITOCOMPARA, S_QUANTDEBITOCOMPARA, "
                     "S_VALORDEBITOCOMPARA FROM SP_AUDITORIA02") +
      kArgumentos +
      QStringLiteral(" WHERE S_QUANTCREDITOATUAL <> S_QUANTCREDITOCOMPARA "
                     "OR S_VALORCREDITOATUAL <> S_VALORCREDITOCOMPARA "
                     "OR S_QUANTDEBITOATUAL <> S_QUANTDEBITOCOMPARA "
                     "OR S_VALORDEBITOATUAL <> S_VALORDEBITOCOMPARA ORDER BY S_SERVIDOR"));
  captionInferior(QStringLiteral("Cab_S_IDSERVIDOR"), QStringLiteral("Matricula"), 0, 16,
                  Alinhamento::Centro);
  captionInferior(QStringLiteral("Cab_S_SERVIDOR"), QStringLiteral("Servidor"), 17, 70,
                  Alinhamento::Esquerda);
  captionInferior(QStringLiteral("Cab_S_D_ADMISSAO"), QStringLiteral("Admissão"), 88, 18,
                  Alinhamento::Centro);
  DetailBand1->campo(QStringLiteral("S_IDSERVIDOR"), QStringLiteral("S_IDSERVIDOR"),
                     QRectF(0, 0.5, 16, 3.5), Arial(7), Alinhamento::Centro);
  DetailBand1->campo(QStringLiteral("S_SERVIDOR"), QStringLiteral("S_SERVIDOR"),
                     QRectF(17, 0.5, 70, 3.5), Arial(7));
  DetailBand1->campo(QStringLiteral("S_D_ADMISSAO"), QStringLiteral("S_D_ADMISSAO"),
                     QRectF(88, 0.5, 18, 3.5), Arial(7), Alinhamento::Centro);
  const QString titulos[] = {QStringLiteral("Crédito"), QStringLiteral("Débito"),
                             QStringLiteral("Líquido")};
  constexpr double kInicio = 110;
  for (int g = 0; g < 3; ++g)
    adicionaGrupo(g, kInicio + g * 3 * kPasso + g * 2, titulos[g], true);
  Registros->texto = QStringLiteral("Total de Registros :");
  for (int i = 0; i < 9; ++i)
    T.push_back(&SummaryBand1->rotulo(QStringLiteral("T%1").arg(i + 1), QStringLiteral("0,00"),
                                      QRectF(C[size_t(i)]->area.left(), 2, kLarguraValor, 4),
                                      Arial(7, true), Alinhamento::Direita));
}

void TFrm_AuditoriaServidores::QR_RelatorioBeforePrint() {
  TFrm_RelatorioAuditoria::QR_RelatorioBeforePrint();
  totais_.fill(Dinheiro());
}

void TFrm_AuditoriaServidores::DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) {
  TFrm_RelatorioAuditoria::DetailBand1BeforePrint(banda, imprimir);
  // The summary keeps its caption: no count follows it.
  Registros->texto = QStringLiteral("Total de Registros :");
  const bd::Linha& l = cdsDados.atual();
  std::array<Dinheiro, 9> v{};
  v[0] = dinheiro(l, "S_VALORCREDITOCOMPARA");
  v[1] = dinheiro(l, "S_VALORCREDITOATUAL");
  v[2] = v[1] - v[0];
  v[3] = dinheiro(l, "S_VALORDEBITOCOMPARA");
  v[4] = dinheiro(l, "S_VALORDEBITOATUAL");
  v[5] = v[4] - v[3];
  v[6] = v[0] - v[3];
  v[7] = v[1] - v[4];
  v[8] = v[7] - v[6];
  for (size_t i = 0; i < 9; ++i) {
    C[i]->texto = valor(v[i]);
    totais_[i] += v[i];
    T[i]->texto = valor(totais_[i]);
  }
}

void AbreAuditoria(TFrm_RelatorioAuditoria& f, const PedidoSelecao& pedido,
                   const Periodo& compara) {
  f.AbreOrgao();
  DefineParametrosSelecao(
      f, pedido, bd::Parametros().periodo(compara, QStringLiteral("MES2"), QStringLiteral("ANO2")));
  f.cdsDados.abrir();
  f.AbreContagens(pedido, compara);
  PreencheCabecalhoDialogo(f, pedido.periodo, pedido.selecionado);
  for (rel::Controle* c : f.ATUAL)
    c->texto = pedido.periodo.texto();
  for (rel::Controle* c : f.COMPARA)
    c->texto = compara.texto();
}
