#include "reports/uFrm_ResumoGeralServidor.h"

#include "app/janelas/uCores.h"
#include "app/nucleo/uGlobal.h"
#include "reports/engine/MascaraExibicao.h"

namespace {

using rel::Alinhamento;
using rel::Arial;

// Every active employee of the period when SERVI is not given.
const char kFiltroServidor[] = "(%1 = :SERVI OR CAST(:SERVI AS VARCHAR(8)) IS NULL)";

constexpr double kAlturaResumo = 17;

QString dinheiroOuVazio(Dinheiro d) {
  return d > Dinheiro() ? rel::FormataMascara(kMascaraDinheiro, d) : QString();
}

}  // namespace

TFrm_ResumoGeralServidor::TFrm_ResumoGeralServidor(bd::Conexao& conexao)
    : TFrm_Relatorio(conexao,
                     [] {
                       OpcoesFormulario o;
                       o.resumoEncerraPagina = true;
                       return o;
                     }()),
      cdsServidores(conexao,
                    QStringLiteral("SELECT COUNT(*) AS QUANTIDADE FROM MENSAL M WHERE M.MES = :MES "
                                   "AND M.ANO = :ANO AND M.SITUACAO = 'ATIVO' AND ") +
                        QString::fromLatin1(kFiltroServidor).arg(QStringLiteral("M.IDSERVIDOR"))) {
  cdsDados.defineSql(
      QStringLiteral(
          "SELECT F.MES, F.ANO, F.IDEVENTO, COUNT(*) AS QUANTIDADE, SUM(F.N_VALOR) AS VALOR, "
          "F.TIPO, E.EVENTO FROM FINANCEIRO F "
          "JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = F.ANO "
          "LEFT JOIN EVENTOS E ON E.IDEVENTO = F.IDEVENTO "
          "WHERE F.MES = :MES AND F.ANO = :ANO AND F.N_VALOR > 0 AND M.SITUACAO = 'ATIVO' AND ") +
      QString::fromLatin1(kFiltroServidor).arg(QStringLiteral("F.IDSERVIDOR")) +
      QStringLiteral(" GROUP BY F.MES, F.ANO, F.IDEVENTO, F.TIPO, E.EVENTO ORDER BY F.IDEVENTO"));
  NomeiaConjunto(QStringLiteral("cdsServidores"), cdsServidores);
  QR_Relatorio.imprimeSeVazio = false;

  AdicionaColuna(QStringLiteral("Código"), QStringLiteral("IDEVENTO"), 0, 15, Alinhamento::Centro);
  AdicionaColuna(QStringLiteral("Eventos"), QStringLiteral("EVENTO"), 18, 110);
  const auto celula = [this](const QString& nome, const QString& titulo, double x) {
    ColumnHeaderBand1->rotulo(QStringLiteral("Cab_") + nome, titulo, QRectF(x, 1.5, 30, 4),
                              Arial(7, true), Alinhamento::Direita);
    return &DetailBand1
                ->rotulo(nome, QString(), QRectF(x, 0.5, 30, 3.5), Arial(7), Alinhamento::Direita)
                .comoNumero();
  };
  celulaCredito_ = celula(QStringLiteral("Credito"), QStringLiteral("Crédito"), 132);
  celulaDebito_ = celula(QStringLiteral("Debito"), QStringLiteral("Débito"), 166);
  // The net of a line is not shown.
  celula(QStringLiteral("Liquido"), QStringLiteral("Líquido"), 200)->habilitado = false;
  AdicionaColuna(QStringLiteral("Quant."), QStringLiteral("QUANTIDADE"), 234, 20,
                 Alinhamento::Direita, QStringLiteral("###,###,##0"));
  AdicionaColuna(QStringLiteral("Tipo"), QStringLiteral("TIPO"), 258, 12, Alinhamento::Centro);

  SummaryBand1->altura = kAlturaResumo;
  SummaryBand1->controle(QStringLiteral("LinhaResumo2")).area.moveTop(kAlturaResumo - 1.15);
  Servidores = &SummaryBand1->rotulo(QStringLiteral("Servidores"), QString(), QRectF(0, 7, 90, 4),
                                     Arial(7, true));
  const auto total = [this](const QString& nome, double x) {
    return &SummaryBand1
                ->rotulo(nome, QStringLiteral("0,00"), QRectF(x, 2, 30, 4), Arial(7, true),
                         Alinhamento::Direita)
                .comoNumero();
  };
  TotalCredito = total(QStringLiteral("TotalCredito"), 132);
  TotalDebito = total(QStringLiteral("TotalDebito"), 166);
  TotalLiquido = total(QStringLiteral("TotalLiquido"), 200);
}

void TFrm_ResumoGeralServidor::QR_RelatorioBeforePrint() {
  TFrm_Relatorio::QR_RelatorioBeforePrint();
  credito_ = debito_ = Dinheiro();
}

void TFrm_ResumoGeralServidor::DetailBand1BeforePrint(rel::Banda& banda, bool&) {
  banda.cor = CorOuPadrao(FaixaCor ? Global.CorFaixa1 : Global.CorFaixa2, Qt::white);
  FaixaCor = !FaixaCor;
  const bd::Linha& linha = cdsDados.atual();
  const QString tipo =
      linha.tem(QStringLiteral("TIPO")) ? linha[QStringLiteral("TIPO")].texto() : QString();
  Dinheiro credito, debito;
  if (tipo == u"C") {
    credito = linha[QStringLiteral("VALOR")].dinheiro();
    ++QuantidadeRegistros;
  } else if (tipo == u"D") {
    debito = linha[QStringLiteral("VALOR")].dinheiro();
    ++QuantidadeRegistros;
  }
  celulaCredito_->texto = dinheiroOuVazio(credito);
  celulaDebito_->texto = dinheiroOuVazio(debito);
  credito_ += credito;
  debito_ += debito;

  const QString mascara = QStringLiteral("000000");
  Registros->texto =
      QStringLiteral("Total de Registros  : ") + rel::FormataMascara(mascara, QuantidadeRegistros);
  const bd::Linha& servidores = cdsServidores.atual();
  const std::int64_t quantidade = servidores.tem(QStringLiteral("QUANTIDADE"))
                                      ? servidores[QStringLiteral("QUANTIDADE")].inteiro()
                                      : 0;
  Servidores->texto =
      QStringLiteral("Total de Servidores : ") + rel::FormataMascara(mascara, quantidade);
  const QString dinheiro = kMascaraDinheiro;
  TotalCredito->texto = rel::FormataMascara(dinheiro, credito_);
  TotalDebito->texto = rel::FormataMascara(dinheiro, debito_);
  TotalLiquido->texto = rel::FormataMascara(dinheiro, credito_ - debito_);
}
