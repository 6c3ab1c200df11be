#include "reports/uFrm_SalarioServidores.h"

#include "reports/engine/MascaraExibicao.h"

namespace {

using rel::Alinhamento;
using rel::Arial;

const QString kSql = QStringLiteral(
    "SELECT A.IDSERVIDOR, UPPER(A.SERVIDOR) AS SERVIDOR, A.D_ADMISSAO, A.CPF, A.D_NASCIMENTO, "
    "B.IDLOCACAO, C.LOCACAO, C.IDSECRETARIA, D.SECRETARIA, A.IDVINCULO, E.VINCULO, "
    "CAST(:MES AS VARCHAR(2)) AS MES, CAST(:ANO AS VARCHAR(4)) AS ANO "
    "FROM SERVIDORES A "
    "LEFT JOIN MENSAL B ON B.IDSERVIDOR = A.IDSERVIDOR AND B.MES = :MES AND B.ANO = :ANO "
    "LEFT JOIN LOCACOES C ON C.IDLOCACAO = B.IDLOCACAO "
    "LEFT JOIN SECRETARIAS D ON D.IDSECRETARIA = C.IDSECRETARIA "
    "LEFT JOIN VINCULO E ON E.IDVINCULO = A.IDVINCULO "
    "WHERE B.SITUACAO = 'ATIVO'");

// The period's entries; each employee's are those of his row.
const QString kSqlFinanceiro = QStringLiteral(
    "SELECT F.IDSERVIDOR, F.MES, F.ANO, F.IDEVENTO, F.AUTOMATICA, F.TIPO, F.REFERENCIA, "
    "F.N_VALOR, F.I_PRAZO, F.I_PRAZOT, F.N_BASEESPECIAL, F.N_BASE, F.N_BASEFIXA, F.N_DESCONTO, "
    "F.N_PERCENTUAL, F.N_SALDO, F.D_DATA, F.I_ANOS, F.I_DIAS, F.I_DEP_IN, F.I_DEP_RP, "
    "F.I_DEP_IR, F.N_VALORPATRONAL, F.PRIORIDADE, E.EVENTO, E.TRANSPARENCIA "
    "FROM FINANCEIRO F LEFT JOIN EVENTOS E ON E.IDEVENTO = F.IDEVENTO "
    "WHERE F.MES = :MES AND F.ANO = :ANO ORDER BY F.PRIORIDADE, F.IDEVENTO, F.TIPO");

constexpr double kAlturaColunas = 10;
constexpr double kLinhaSuperior = 1, kLinhaInferior = 5;
constexpr double kInicioValores = 136.5, kLarguraValor = 17.4, kPassoValor = 17.56;

}  // namespace

TFrm_SalarioServidores::TFrm_SalarioServidores(bd::Conexao& conexao, bool porSecretaria)
    : TFrm_Relatorio(conexao, OpcoesFormulario::ListagemMenu()),
      cdsFinanceiro(conexao, kSqlFinanceiro) {
  cdsDados.defineSql(
      kSql +
      (porSecretaria ? QStringLiteral(" AND C.IDSECRETARIA = CAST(:IDSECRETARIA AS VARCHAR(100))")
                     : QString()) +
      QStringLiteral(" ORDER BY A.SERVIDOR, A.IDSERVIDOR"));
  cdsFinanceiro.ligaPorChave({QStringLiteral("IDSERVIDOR")});
  NomeiaConjunto(QStringLiteral("cdsFinanceiro"), cdsFinanceiro);

  // A frame round the header block.
  PageHeaderBand1->retangulo(QStringLiteral("Moldura"),
                             QRectF(0, 0.5, LarguraUtil(), PageHeaderBand1->altura - 1), QColor());

  rel::Banda& c = *ColumnHeaderBand1;
  c.altura = kAlturaColunas;
  c.controle(QStringLiteral("LinhaCabecalho2")).area.moveTop(kAlturaColunas - 0.45);
  const auto titulo = [&c](const QString& texto, double esquerda, double largura, double topo,
                           Alinhamento a) {
    c.rotulo(QStringLiteral("Cab_") + texto, texto, QRectF(esquerda, topo, largura, 4),
             Arial(6, true), a);
  };
  const auto coluna = [&](const QString& texto, const char* campo, double esquerda,
                          double largura) {
    titulo(texto, esquerda, largura, kLinhaInferior, Alinhamento::Esquerda);
    DetailBand1->campo(QString::fromLatin1(campo), QString::fromLatin1(campo),
                       QRectF(esquerda, 0.5, largura, 3.5), Arial(6));
  };
  coluna(QStringLiteral("Matricula"), "IDSERVIDOR", 0, 12);
  coluna(QStringLiteral("Servidor"), "SERVIDOR", 13, 40);
  coluna(QStringLiteral("C P F"), "CPF", 54, 20);
  coluna(QStringLiteral("Secretaria"), "SECRETARIA", 75, 24);
  coluna(QStringLiteral("Locação"), "LOCACAO", 100, 20);
  coluna(QStringLiteral("Vínculo"), "VINCULO", 121, 14);
  const QString categorias[] = {QStringLiteral("Salário Base"),   QStringLiteral("Idenizações"),
                                QStringLiteral("Horas Extras"),   QStringLiteral("Eventuais"),
                                QStringLiteral("Comissão"),       QStringLiteral("Teto Redutor"),
                                QStringLiteral("Previdênciária"), QStringLiteral("IRRF")};
  for (int i = 0; i < 8; ++i) {
    const double x = kInicioValores + i * kPassoValor;
    if (i == 1)
      titulo(QStringLiteral("Benefícios"), x, kLarguraValor, kLinhaSuperior, Alinhamento::Direita);
    if (i == 6)
      titulo(QStringLiteral("Contribuição"), x, kLarguraValor, kLinhaSuperior,
             Alinhamento::Direita);
    titulo(categorias[i], x, kLarguraValor, kLinhaInferior, Alinhamento::Direita);
    N[size_t(i)] =
        &DetailBand1
             ->rotulo(QStringLiteral("N%1").arg(i + 1), QStringLiteral("0,00"),
                      QRectF(x, 0.5, kLarguraValor, 3.5), Arial(6, true), Alinhamento::Direita)
             .comoNumero();
  }
}

void TFrm_SalarioServidores::QR_RelatorioBeforePrint() {
  TFrm_Relatorio::QR_RelatorioBeforePrint();
  // The entries are read again for each run, for the period the opener gave the report.
  cdsFinanceiro.fechar();
  cdsFinanceiro.herdaParametros(cdsDados);
}

void TFrm_SalarioServidores::DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) {
  TFrm_Relatorio::DetailBand1BeforePrint(banda, imprimir);
  std::array<Dinheiro, 8> somas{};
  if (!cdsDados.vazio()) {
    cdsFinanceiro.abrir(&cdsDados.atual());
    for (const bd::Linha& l : cdsFinanceiro.linhas()) {
      const int categoria = l.valor(QStringLiteral("TRANSPARENCIA")).texto().left(2).toInt();
      if (categoria >= 1 && categoria <= 8)
        somas[size_t(categoria - 1)] += l.valor(QStringLiteral("N_VALOR")).dinheiro();
    }
  }
  for (size_t i = 0; i < 8; ++i)
    N[i]->texto = rel::FormataMascara(kMascaraDinheiro, somas[i]);
}
