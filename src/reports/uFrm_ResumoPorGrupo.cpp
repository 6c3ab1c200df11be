#include "reports/uFrm_ResumoPorGrupo.h"

#include "app/janelas/uCores.h"
#include "app/nucleo/uGlobal.h"
#include "reports/engine/MascaraExibicao.h"
#include "reports/uAbreRelatorio.h"

namespace {

using rel::Alinhamento;
using rel::Arial;
using Agrupamento = TFrm_ResumoPorGrupo::Agrupamento;

constexpr double kAlturaRodape = 6;
// The figures: quantity, then gross, deductions and net, ending at the right margin.
constexpr double kXQuantidade = 150, kLQuantidade = 34;
constexpr double kXBruto = 187, kLValor = 30;

struct Grupo {
  const char* tabela;  // the grouping table, as B
  const char* juncao;  // its join
  const char* colunas;
};

Grupo grupoDe(Agrupamento a) {
  switch (a) {
    case Agrupamento::Locacao:
      return {"LOCACOES", "B.IDLOCACAO = A.IDLOCACAO", "A.IDLOCACAO, B.LOCACAO"};
    case Agrupamento::Centro:
      return {"CENTROS", "B.IDCENTRO = A.IDCENTRO", "A.IDCENTRO, B.CENTRO"};
    case Agrupamento::Banco:
      return {"BANCOS", "B.IDBANCO = C.IDBANCO", "C.IDBANCO, B.BANCO"};
    case Agrupamento::Agencia:
      return {"BANCOS", "B.IDBANCO = C.IDBANCO",
              "C.IDBANCO, B.BANCO, C.BANCO_AGENCIA, C.BANCO_AGENCIA_DIGITO"};
  }
  return {};
}

QString sqlGrupos(Agrupamento a) {
  const Grupo g = grupoDe(a);
  const QString colunas = QString::fromLatin1(g.colunas);
  return QStringLiteral("SELECT ") + colunas +
         QStringLiteral(
             ", COUNT(A.IDSERVIDOR) AS QUANTIDADE, SUM(A.N_BRUTO) AS BRUTO, "
             "SUM(A.N_DESCONTOS) AS DESCONTO, SUM(A.N_LIQUIDO) AS LIQUIDO FROM MENSAL A "
             "LEFT JOIN SERVIDORES C ON C.IDSERVIDOR = A.IDSERVIDOR LEFT JOIN ") +
         QString::fromLatin1(g.tabela) + QStringLiteral(" B ON ") + QString::fromLatin1(g.juncao) +
         QStringLiteral(" WHERE A.MES = :MES AND A.ANO = :ANO AND ") +
         BlocoFiltroPadrao(ColunasFiltro::Padrao(QStringLiteral("C"), QStringLiteral("A"))) +
         QStringLiteral(" GROUP BY ") + colunas + QStringLiteral(" ORDER BY ") + colunas;
}

}  // namespace

TFrm_ResumoPorGrupo::TFrm_ResumoPorGrupo(bd::Conexao& conexao, Agrupamento a)
    : TFrm_Relatorio(conexao, OpcoesFormulario::Selecao()) {
  cdsDados.defineSql(sqlGrupos(a));
  QR_Relatorio.imprimeSeVazio = false;

  // The group: its code and name under one caption (and the agency under its own).
  const auto grupo = [this](const QString& titulo, const QString& codigo, const QString& nome,
                            double x, double largura) {
    ColumnHeaderBand1->rotulo(QStringLiteral("Cab_") + codigo, titulo, QRectF(x, 1.5, largura, 4),
                              Arial(7, true));
    DetailBand1->campo(codigo, codigo, QRectF(x, 0.5, 14, 3.5), Arial(7));
    DetailBand1->campo(nome, nome, QRectF(x + 15, 0.5, largura - 15, 3.5), Arial(7));
  };
  switch (a) {
    case Agrupamento::Locacao:
      grupo(QStringLiteral("Locação"), QStringLiteral("IDLOCACAO"), QStringLiteral("LOCACAO"), 0,
            145);
      break;
    case Agrupamento::Centro:
      grupo(QStringLiteral("Centro de Custo"), QStringLiteral("IDCENTRO"), QStringLiteral("CENTRO"),
            0, 145);
      break;
    case Agrupamento::Banco:
      grupo(QStringLiteral("Banco"), QStringLiteral("IDBANCO"), QStringLiteral("BANCO"), 0, 145);
      break;
    case Agrupamento::Agencia:
      grupo(QStringLiteral("Banco"), QStringLiteral("IDBANCO"), QStringLiteral("BANCO"), 0, 110);
      ColumnHeaderBand1->rotulo(QStringLiteral("Cab_BANCO_AGENCIA"), QStringLiteral("Agência"),
                                QRectF(112, 1.5, 34, 4), Arial(7, true));
      DetailBand1->campo(QStringLiteral("BANCO_AGENCIA"), QStringLiteral("BANCO_AGENCIA"),
                         QRectF(112, 0.5, 14, 3.5), Arial(7));
      DetailBand1->rotulo(QStringLiteral("TracoAgencia"), QStringLiteral("-"),
                          QRectF(126, 0.5, 3, 3.5), Arial(7), Alinhamento::Centro);
      DetailBand1->campo(QStringLiteral("BANCO_AGENCIA_DIGITO"),
                         QStringLiteral("BANCO_AGENCIA_DIGITO"), QRectF(129, 0.5, 6, 3.5),
                         Arial(7));
      break;
  }
  AdicionaColuna(QStringLiteral("Quantidade de Servidores"), QStringLiteral("QUANTIDADE"),
                 kXQuantidade, kLQuantidade, Alinhamento::Centro, QStringLiteral("###,000"));
  const auto valor = [this](const QString& nome, const QString& titulo, double x) {
    ColumnHeaderBand1->rotulo(QStringLiteral("Cab_") + nome, titulo, QRectF(x, 1.5, kLValor, 4),
                              Arial(7, true), Alinhamento::Direita);
    return &DetailBand1
                ->rotulo(nome, QString(), QRectF(x, 0.5, kLValor, 3.5), Arial(7),
                         Alinhamento::Direita)
                .comoNumero();
  };
  T1 = valor(QStringLiteral("T1"), QStringLiteral("Bruto"), kXBruto);
  T2 = valor(QStringLiteral("T2"), QStringLiteral("Desconto"), kXBruto + kLValor);
  T3 = valor(QStringLiteral("T3"), QStringLiteral("Líquido"), kXBruto + 2 * kLValor);

  Registros->texto = QStringLiteral("Total de Registros :");
  const auto total = [this](const QString& nome, double x, double largura, Alinhamento al) {
    return &SummaryBand1
                ->rotulo(nome, QStringLiteral("0,00"), QRectF(x, 2, largura, 4), Arial(7, true), al)
                .comoNumero();
  };
  TT0 = total(QStringLiteral("TT0"), kXQuantidade, kLQuantidade, Alinhamento::Centro);
  TT1 = total(QStringLiteral("TT1"), kXBruto, kLValor, Alinhamento::Direita);
  TT2 = total(QStringLiteral("TT2"), kXBruto + kLValor, kLValor, Alinhamento::Direita);
  TT3 = total(QStringLiteral("TT3"), kXBruto + 2 * kLValor, kLValor, Alinhamento::Direita);

  PageFooterBand1 = &QR_Relatorio.adicionaBanda(rel::TipoBanda::RodapePagina,
                                                QStringLiteral("PageFooterBand1"), kAlturaRodape);
  PageFooterBand1->numeroPagina(QStringLiteral("NumeroPaginaRodape"), QStringLiteral("Pág.  "),
                                QRectF(LarguraUtil() - 35, 1, 35, 4), Arial(8));
}

void TFrm_ResumoPorGrupo::Abre(const ValoresPeriodo& v) {
  AbreDadosCom(ParametrosComFiltros(v));
  AbreOrgao();
  PreencheCabecalhoDialogo(*this, v.periodo, v.selecionado);
}

void TFrm_ResumoPorGrupo::QR_RelatorioBeforePrint() {
  TFrm_Relatorio::QR_RelatorioBeforePrint();
  quantidade_ = 0;
  bruto_ = desconto_ = liquido_ = Dinheiro();
}

void TFrm_ResumoPorGrupo::DetailBand1BeforePrint(rel::Banda& banda, bool&) {
  banda.cor = CorOuPadrao(FaixaCor ? Global.CorFaixa1 : Global.CorFaixa2, Qt::white);
  FaixaCor = !FaixaCor;
  const bd::Linha& l = cdsDados.atual();
  if (!cdsDados.vazio()) {
    quantidade_ += InteiroDe(l, QStringLiteral("QUANTIDADE"));
    bruto_ += DinheiroDe(l, QStringLiteral("BRUTO"));
    desconto_ += DinheiroDe(l, QStringLiteral("DESCONTO"));
    liquido_ += DinheiroDe(l, QStringLiteral("LIQUIDO"));
    ++QuantidadeRegistros;
  }
  Registros->texto =
      QStringLiteral("Total de Registros  : ") + FormataSeisDigitos(QuantidadeRegistros);
  T1->texto = FormataDinheiro(DinheiroDe(l, QStringLiteral("BRUTO")));
  T2->texto = FormataDinheiro(DinheiroDe(l, QStringLiteral("DESCONTO")));
  T3->texto = FormataDinheiro(DinheiroDe(l, QStringLiteral("LIQUIDO")));
  TT0->texto = rel::FormataMascara(QStringLiteral("###,###,000"), quantidade_);
  TT1->texto = FormataDinheiro(bruto_);
  TT2->texto = FormataDinheiro(desconto_);
  TT3->texto = FormataDinheiro(liquido_);
}
