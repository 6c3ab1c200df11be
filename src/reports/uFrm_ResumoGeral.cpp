#include "reports/uFrm_ResumoGeral.h"

#include "app/janelas/uCores.h"
#include "app/nucleo/uGlobal.h"
#include "reports/engine/MascaraExibicao.h"
#include "reports/uAbreRelatorio.h"

namespace {

using rel::Alinhamento;
using rel::Arial;
using Escopo = TFrm_ResumoGeral::Escopo;

constexpr double kAlturaDetalhe = 6.35;  // 24 pixels
constexpr double kAlturaResumo = 14;

// Columns: left edge and width.
constexpr double kXCodigo = 0, kLCodigo = 16;
constexpr double kXEvento = 18, kLEvento = 110;
constexpr double kXTipo = 130, kLTipo = 14;
constexpr double kXQuant = 146, kLQuant = 24;
constexpr double kXCredito = 174, kXDebito = 209, kXLiquido = 244, kLValor = 33;

OpcoesFormulario opcoesDoEscopo(Escopo e) {
  OpcoesFormulario o = OpcoesFormulario::Selecao();
  o.rotuloSelecionado = e == Escopo::Filtros;
  return o;
}

// The month records of the scope, MENSAL as `mensal` (and SERVIDORES as `servidores` in
// the selector's member).
QString condicoes(Escopo e, const QString& mensal, const QString& servidores) {
  const QString ativo = mensal + QStringLiteral(".SITUACAO = 'ATIVO'");
  switch (e) {
    case Escopo::Filtros:
      return BlocoFiltroPadrao(ColunasFiltro::Padrao(servidores, mensal));
    case Escopo::Centros:
      return ativo + QStringLiteral(" AND %1.IDCENTRO >= :UM AND %1.IDCENTRO <= :DOIS").arg(mensal);
    case Escopo::Locacoes:
      return ativo +
             QStringLiteral(" AND %1.IDLOCACAO >= :UM AND %1.IDLOCACAO <= :DOIS").arg(mensal);
    case Escopo::Ano:
      return ativo;
  }
  return {};
}

QString sqlEventos(Escopo e) {
  const bool ano = e == Escopo::Ano;
  const QString mes = ano ? QString() : QStringLiteral("A.MES, ");
  return QStringLiteral("SELECT ") + mes +
         QStringLiteral(
             "A.ANO, A.IDEVENTO, COUNT(A.IDEVENTO) AS QUANTIDADE, SUM(A.N_VALOR) AS "
             "VALOR, A.TIPO, C.EVENTO FROM FINANCEIRO A "
             "LEFT JOIN MENSAL B ON B.IDSERVIDOR = A.IDSERVIDOR AND A.MES = B.MES AND "
             "A.ANO = B.ANO "
             "LEFT JOIN EVENTOS C ON C.IDEVENTO = A.IDEVENTO ") +
         (e == Escopo::Filtros
              ? QStringLiteral("LEFT JOIN SERVIDORES D ON D.IDSERVIDOR = A.IDSERVIDOR ")
              : QString()) +
         QStringLiteral("WHERE A.ANO = :ANO AND ") +
         (ano ? QStringLiteral("A.MES >= :MES") : QStringLiteral("A.MES = :MES")) +
         QStringLiteral(" AND A.N_VALOR > 0 AND ") +
         condicoes(e, QStringLiteral("B"), QStringLiteral("D")) + QStringLiteral(" GROUP BY ") +
         mes + QStringLiteral("A.ANO, A.IDEVENTO, A.TIPO, C.EVENTO ORDER BY A.IDEVENTO");
}

QString sqlServidores(Escopo e) {
  const bool ano = e == Escopo::Ano;
  return QStringLiteral("SELECT COUNT(") +
         (ano ? QStringLiteral("DISTINCT A.IDSERVIDOR") : QStringLiteral("A.IDSERVIDOR")) +
         QStringLiteral(") AS QUANTIDADE FROM MENSAL A ") +
         (e == Escopo::Filtros
              ? QStringLiteral("LEFT JOIN SERVIDORES B ON B.IDSERVIDOR = A.IDSERVIDOR ")
              : QString()) +
         QStringLiteral("WHERE A.ANO = :ANO AND ") +
         (ano ? QStringLiteral("A.MES >= :MES") : QStringLiteral("A.MES = :MES")) +
         QStringLiteral(" AND ") + condicoes(e, QStringLiteral("A"), QStringLiteral("B"));
}

}  // namespace

TFrm_ResumoGeral::TFrm_ResumoGeral(bd::Conexao& conexao, Escopo escopo)
    : TFrm_Relatorio(conexao, opcoesDoEscopo(escopo)),
      cdsServidores(conexao, sqlServidores(escopo)),
      escopo_(escopo) {
  cdsDados.defineSql(sqlEventos(escopo));
  NomeiaConjunto(QStringLiteral("cdsServidores"), cdsServidores);
  QR_Relatorio.imprimeSeVazio = false;

  DetailBand1->altura = kAlturaDetalhe;
  AdicionaColuna(QStringLiteral("Código"), QStringLiteral("IDEVENTO"), kXCodigo, kLCodigo,
                 Alinhamento::Centro);
  AdicionaColuna(QStringLiteral("Eventos"), QStringLiteral("EVENTO"), kXEvento, kLEvento);
  TIPO = &AdicionaColuna(QStringLiteral("Tipo"), QStringLiteral("TIPO"), kXTipo, kLTipo,
                         Alinhamento::Centro);
  TIPO->fonte = Arial(7, true);
  const auto titulo = [this](const QString& nome, const QString& texto, double x, double largura,
                             Alinhamento a) {
    ColumnHeaderBand1->rotulo(QStringLiteral("Cab_") + nome, texto, QRectF(x, 1.5, largura, 4),
                              Arial(7, true), a);
  };
  const auto celula = [this](const QString& nome, double x, double largura, Alinhamento a) {
    return &DetailBand1->rotulo(nome, QString(), QRectF(x, 1.2, largura, 3.5), Arial(7, true), a)
                .comoNumero();
  };
  titulo(QStringLiteral("TR"), QStringLiteral("Quant."), kXQuant, kLQuant, Alinhamento::Centro);
  TR = celula(QStringLiteral("TR"), kXQuant, kLQuant, Alinhamento::Centro);
  titulo(QStringLiteral("T1"), QStringLiteral("Crédito"), kXCredito, kLValor, Alinhamento::Direita);
  T1 = celula(QStringLiteral("T1"), kXCredito, kLValor, Alinhamento::Direita);
  titulo(QStringLiteral("T2"), QStringLiteral("Débito"), kXDebito, kLValor, Alinhamento::Direita);
  T2 = celula(QStringLiteral("T2"), kXDebito, kLValor, Alinhamento::Direita);
  // The net of an event line stays empty.
  titulo(QStringLiteral("T3"), QStringLiteral("Líquido"), kXLiquido, kLValor, Alinhamento::Direita);

  SummaryBand1->altura = kAlturaResumo;
  SummaryBand1->controle(QStringLiteral("LinhaResumo2")).area.moveTop(kAlturaResumo - 1.15);
  Servidores = &SummaryBand1->rotulo(QStringLiteral("Servidores"), QString(), QRectF(0, 7, 90, 4),
                                     Arial(7, true));
  const auto total = [this](const QString& nome, double x) {
    return &SummaryBand1
                ->rotulo(nome, QStringLiteral("0,00"), QRectF(x, 2, kLValor, 4), Arial(7, true),
                         Alinhamento::Direita)
                .comoNumero();
  };
  TT1 = total(QStringLiteral("TT1"), kXCredito);
  TT2 = total(QStringLiteral("TT2"), kXDebito);
  TT3 = total(QStringLiteral("TT3"), kXLiquido);
}

void TFrm_ResumoGeral::Abre(const ValoresPeriodo& v) {
  const bd::Parametros valores = escopo_ == Escopo::Filtros ? ParametrosComFiltros(v)
                                 : escopo_ == Escopo::Ano   ? bd::Parametros(v.periodo)
                                                            : ParametrosComFaixa(v);
  cdsServidores.fechar();
  cdsServidores.defineParametros(valores);
  cdsServidores.abrir();
  AbreDadosCom(valores);
  AbreOrgao();
  PreencheCabecalhoDialogo(*this, v.periodo, v.selecionado);
  if (escopo_ == Escopo::Ano) Exercicio->texto = QStringLiteral("Folha : ") + v.periodo.aaaa();
}

void TFrm_ResumoGeral::QR_RelatorioBeforePrint() {
  TFrm_Relatorio::QR_RelatorioBeforePrint();
  creditos_ = debitos_ = Dinheiro();
}

void TFrm_ResumoGeral::DetailBand1BeforePrint(rel::Banda& banda, bool&) {
  banda.cor = CorOuPadrao(FaixaCor ? Global.CorFaixa1 : Global.CorFaixa2, Qt::white);
  FaixaCor = !FaixaCor;
  const bd::Linha& linha = cdsDados.atual();
  const QString tipo = TextoDe(linha, QStringLiteral("TIPO"));
  Dinheiro credito, debito;
  if (tipo == u"C") {
    credito = DinheiroDe(linha, QStringLiteral("VALOR"));
    ++QuantidadeRegistros;
  } else if (tipo == u"D") {
    debito = DinheiroDe(linha, QStringLiteral("VALOR"));
    ++QuantidadeRegistros;
  }
  creditos_ += credito;
  debitos_ += debito;
  Registros->texto =
      QStringLiteral("Total de Registros  : ") + FormataSeisDigitos(QuantidadeRegistros);
  Servidores->texto =
      QStringLiteral("Total de Servidores : ") +
      FormataSeisDigitos(InteiroDe(cdsServidores.atual(), QStringLiteral("QUANTIDADE")));
  TR->texto = rel::FormataMascara(QStringLiteral("###,###,##0"),
                                  InteiroDe(linha, QStringLiteral("QUANTIDADE")));
  T1->texto = credito > Dinheiro() ? FormataDinheiro(credito) : QString();
  T2->texto = debito > Dinheiro() ? FormataDinheiro(debito) : QString();
  TT1->texto = FormataDinheiro(creditos_);
  TT2->texto = FormataDinheiro(debitos_);
  TT3->texto = FormataDinheiro(creditos_ - debitos_);
}
