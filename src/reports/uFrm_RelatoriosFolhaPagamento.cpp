#include "reports/uFrm_RelatoriosFolhaPagamento.h"

#include "app/janelas/uCores.h"
#include "reports/engine/MascaraExibicao.h"
#include "reports/uAbreRelatorio.h"

namespace {

using rel::Alinhamento;
using rel::Arial;

constexpr double kAlturaDetalhe = 11;
constexpr double kAlturaGrupo = 9;
// Columns: gross, deductions, net, number, name; the signature row at the right.
constexpr double kXBruto = 0, kXDescontos = 27, kXLiquido = 54, kLarguraValor = 25;
constexpr double kXMatricula = 82, kLarguraMatricula = 20;
constexpr double kXNome = 104, kLarguraNome = 90;
constexpr double kXAssinatura = 190;

// The lines' first colour, the band colour named cl3DLight.
const QColor kCl3DLight{0xE3, 0xE3, 0xE3};

const char kMascaraServidores[] = "000000";

QString dinheiro(Dinheiro v) {
  return rel::FormataMascara(kMascaraDinheiro, v);
}

QString condicaoEscopo(TFrm_FolhaPagamento::Escopo e) {
  switch (e) {
    case TFrm_FolhaPagamento::Escopo::CentroCusto:
      return QStringLiteral(" AND A.IDCENTRO >= :UM AND A.IDCENTRO <= :DOIS");
    case TFrm_FolhaPagamento::Escopo::Locacao:
      return QStringLiteral(" AND A.IDLOCACAO >= :UM AND A.IDLOCACAO <= :DOIS");
    case TFrm_FolhaPagamento::Escopo::Geral:
      break;
  }
  return {};
}

// Twelve zeros is the empty account, as null is.
QString condicaoConta(TFrm_FolhaPagamento::Conta c) {
  switch (c) {
    case TFrm_FolhaPagamento::Conta::ComConta:
      return QStringLiteral(" AND B.BANCO_CONTA IS NOT NULL AND B.BANCO_CONTA <> '000000000000'");
    case TFrm_FolhaPagamento::Conta::SemConta:
      return QStringLiteral(" AND (B.BANCO_CONTA = '000000000000' OR B.BANCO_CONTA IS NULL)");
    case TFrm_FolhaPagamento::Conta::Todas:
      break;
  }
  return {};
}

QString sqlTotal(TFrm_FolhaPagamento::Escopo e, TFrm_FolhaPagamento::Conta c) {
  return QStringLiteral(
             "SELECT A.IDSERVIDOR AS COD_FUNCIONARIO, A.MES, A.ANO, A.N_BRUTO AS BRUTO, "
             "A.N_DESCONTOS AS DESCONTOS, A.N_LIQUIDO AS LIQUIDO, A.IDCENTRO, "
             "A.IDLOCACAO AS COD_LOCACAO, B.SERVIDOR AS NOME, B.BANCO_AGENCIA, "
             "B.BANCO_AGENCIA_DIGITO, B.BANCO_CONTA, B.BANCO_CONTA_DIGITO, B.BANCO_OPERACAO, "
             "C.LOCACAO, D.CENTRO FROM MENSAL A "
             "LEFT JOIN SERVIDORES B ON B.IDSERVIDOR = A.IDSERVIDOR "
             "LEFT JOIN LOCACOES C ON A.IDLOCACAO = C.IDLOCACAO "
             "LEFT JOIN CENTROS D ON A.IDCENTRO = D.IDCENTRO "
             "WHERE A.MES = :MES AND A.ANO = :ANO AND A.SITUACAO = 'ATIVO' AND "
             "A.N_LIQUIDO > 0") +
         condicaoEscopo(e) + condicaoConta(c) + QStringLiteral(" ORDER BY A.IDLOCACAO, B.SERVIDOR");
}

}  // namespace

TFrm_FolhaPagamento::TFrm_FolhaPagamento(bd::Conexao& conexao, Escopo escopo, Conta conta)
    : TFrm_Relatorio(conexao, OpcoesFormulario::Periodo()),
      cdsTotal(cdsDados),
      escopo_(escopo),
      conta_(conta) {
  cdsTotal.defineSql(sqlTotal(escopo, conta));
  NomeiaConjunto(QStringLiteral("cdsTotal"), cdsTotal);
  const double w = LarguraUtil();
  const QString mascara = kMascaraDinheiro;
  AdicionaColuna(QStringLiteral("Bruto"), QStringLiteral("BRUTO"), kXBruto, kLarguraValor,
                 Alinhamento::Direita, mascara);
  AdicionaColuna(QStringLiteral("Descontos"), QStringLiteral("DESCONTOS"), kXDescontos,
                 kLarguraValor, Alinhamento::Direita, mascara);
  AdicionaColuna(QStringLiteral("Líquido"), QStringLiteral("LIQUIDO"), kXLiquido, kLarguraValor,
                 Alinhamento::Direita, mascara);
  AdicionaColuna(QStringLiteral("Matricula"), QStringLiteral("COD_FUNCIONARIO"), kXMatricula,
                 kLarguraMatricula, Alinhamento::Centro);
  AdicionaColuna(QStringLiteral("Servidor"), QStringLiteral("NOME"), kXNome, kLarguraNome);
  DetailBand1->altura = kAlturaDetalhe;
  DetailBand1->rotulo(
      QStringLiteral("Assinatura"),
      QStringLiteral("_ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ "
                     "_ _ _ _"),
      QRectF(kXAssinatura, 5, w - kXAssinatura, 4), Arial(7, true));

  if (escopo != Escopo::Geral) {
    const QString chave =
        escopo == Escopo::CentroCusto ? QStringLiteral("IDCENTRO") : QStringLiteral("COD_LOCACAO");
    QRGroup1 = &QR_Relatorio.adicionaGrupo(QStringLiteral("QRGroup1"), kAlturaGrupo,
                                           QStringLiteral("cdsTotal.") + chave);
    // Before the first employee the band has nothing to close.
    QRGroup1->imprimeAntesDoPrimeiro = false;
    rel::Banda& g = *QRGroup1;
    g.linhaHorizontal(QStringLiteral("LinhaGrupo"), 0.5, 0, w);
    T1 = &g.rotulo(QStringLiteral("T1"), QStringLiteral("0,00"),
                   QRectF(kXBruto, 2, kLarguraValor, 4), Arial(7, true), Alinhamento::Direita)
              .comoNumero();
    T2 = &g.rotulo(QStringLiteral("T2"), QStringLiteral("0,00"),
                   QRectF(kXDescontos, 2, kLarguraValor, 4), Arial(7, true), Alinhamento::Direita)
              .comoNumero();
    T3 = &g.rotulo(QStringLiteral("T3"), QStringLiteral("0,00"),
                   QRectF(kXLiquido, 2, kLarguraValor, 4), Arial(7, true), Alinhamento::Direita)
              .comoNumero();
    RegistrosGrupo = &g.rotulo(QStringLiteral("Registros"), QString(),
                               QRectF(kXNome, 2, kLarguraNome, 4), Arial(7, true));
    g.antesImprimir = [this](rel::Banda&, bool&) { grupoAntes(); };
  }
  rel::Banda& s = *SummaryBand1;
  Registros2 = Registros;
  Registros2->nome = QStringLiteral("Registros2");
  Registros2->area = QRectF(kXNome, 2, kLarguraNome, 4);
  TT1 = &s.rotulo(QStringLiteral("TT1"), QStringLiteral("0,00"),
                  QRectF(kXBruto, 2, kLarguraValor, 4), Arial(7, true), Alinhamento::Direita)
             .comoNumero();
  TT2 = &s.rotulo(QStringLiteral("TT2"), QStringLiteral("0,00"),
                  QRectF(kXDescontos, 2, kLarguraValor, 4), Arial(7, true), Alinhamento::Direita)
             .comoNumero();
  TT3 = &s.rotulo(QStringLiteral("TT3"), QStringLiteral("0,00"),
                  QRectF(kXLiquido, 2, kLarguraValor, 4), Arial(7, true), Alinhamento::Direita)
             .comoNumero();
}

void TFrm_FolhaPagamento::Abre(const Periodo& periodo, const QString& um, const QString& dois) {
  bd::Parametros valores(periodo);
  if (escopo_ != Escopo::Geral) valores(QStringLiteral("UM"), um)(QStringLiteral("DOIS"), dois);
  AbreDadosCom(valores);
  switch (escopo_) {
    case Escopo::Geral:
      cdsTotal.ordena({QStringLiteral("NOME")});
      break;
    case Escopo::CentroCusto:
      cdsTotal.ordena({QStringLiteral("IDCENTRO"), QStringLiteral("NOME")});
      break;
    case Escopo::Locacao:
      cdsTotal.ordena({QStringLiteral("COD_LOCACAO"), QStringLiteral("NOME")});
      break;
  }
  AbreOrgao();
  PreencheCabecalhoDialogo(*this, periodo);
}

void TFrm_FolhaPagamento::QR_RelatorioBeforePrint() {
  TFrm_Relatorio::QR_RelatorioBeforePrint();
  quantidade_ = 0;
  bruto_ = descontos_ = liquido_ = Dinheiro();
  faixa_ = true;
  DetailBand1->forcaNovaPagina = false;
  for (rel::Controle* c : {T1, T2, T3, TT1, TT2, TT3})
    if (c) c->texto = dinheiro(Dinheiro());
  const QString registros = QStringLiteral("Total de Servidores : ") +
                            rel::FormataMascara(QString::fromLatin1(kMascaraServidores), 0);
  Registros2->texto = registros;
  if (RegistrosGrupo) RegistrosGrupo->texto = registros;
}

QString TFrm_FolhaPagamento::tituloDaPagina() const {
  QString t = QStringLiteral("Folha de Pagamento");
  if (conta_ == Conta::ComConta) t += QStringLiteral(" Conta Corrente");
  if (conta_ == Conta::SemConta) t += QStringLiteral(" sem Conta Corrente");
  const bd::Linha& l = cdsTotal.atual();
  const auto texto = [&l](const char* coluna) {
    const QString c = QString::fromLatin1(coluna);
    return l.tem(c) ? l[c].texto() : QString();
  };
  switch (escopo_) {
    case Escopo::Geral:
      return t + QStringLiteral(" - Geral");
    case Escopo::CentroCusto:
      return t + QStringLiteral(" - Centro de Custo : ") + texto("IDCENTRO") +
             QStringLiteral("   -   ") + texto("CENTRO");
    case Escopo::Locacao:
      break;
  }
  return t + QStringLiteral(" - Locação : ") + texto("COD_LOCACAO") + QStringLiteral("   -   ") +
         texto("LOCACAO");
}

void TFrm_FolhaPagamento::PageHeaderBand1BeforePrint(rel::Banda& banda, bool& imprimir) {
  TFrm_Relatorio::PageHeaderBand1BeforePrint(banda, imprimir);
  // Every group starts a page: the employee about to print names the page's group.
  Titulo->texto = tituloDaPagina();
}

void TFrm_FolhaPagamento::DetailBand1BeforePrint(rel::Banda& banda, bool&) {
  banda.cor = faixa_ ? kCl3DLight : QColor(Qt::white);
  faixa_ = !faixa_;
  // The blank line of an empty list is no employee.
  if (!cdsTotal.vazio()) {
    const bd::Linha& l = cdsTotal.atual();
    ++quantidade_;
    bruto_ += l[QStringLiteral("BRUTO")].dinheiro();
    descontos_ += l[QStringLiteral("DESCONTOS")].dinheiro();
    liquido_ += l[QStringLiteral("LIQUIDO")].dinheiro();
  }
  const QString registros =
      QStringLiteral("Total de Servidores : ") +
      rel::FormataMascara(QString::fromLatin1(kMascaraServidores), quantidade_);
  Registros2->texto = registros;
  TT1->texto = dinheiro(bruto_);
  TT2->texto = dinheiro(descontos_);
  TT3->texto = dinheiro(liquido_);
  if (QRGroup1) {
    RegistrosGrupo->texto = registros;
    T1->texto = TT1->texto;
    T2->texto = TT2->texto;
    T3->texto = TT3->texto;
  }
}

void TFrm_FolhaPagamento::DetailBand1AfterPrint(rel::Banda& banda, bool impressa) {
  TFrm_Relatorio::DetailBand1AfterPrint(banda, impressa);
  banda.forcaNovaPagina = false;
}

void TFrm_FolhaPagamento::grupoAntes() {
  // The band closes the group that has just ended (its captions are still that group's);
  // the next employee starts a new page, a new count and the first colour.
  DetailBand1->forcaNovaPagina = true;
  quantidade_ = 0;
  bruto_ = descontos_ = liquido_ = Dinheiro();
  faixa_ = true;
}

std::unique_ptr<TFrm_FolhaPagamento> CriaFolhaPagamento(int numero, bd::Conexao& conexao) {
  switch (numero) {
    case 22:
      return std::make_unique<TFrm_FolhaPagamentoGeral>(conexao);
    case 30:
      return std::make_unique<TFrm_FolhaPagamentoCentros>(conexao);
    case 31:
      return std::make_unique<TFrm_FolhaPagamentoLocacoes>(conexao);
    case 37:
      return std::make_unique<TFrm_FolhaPagamentoGeralComConta>(conexao);
    case 44:
      return std::make_unique<TFrm_FolhaPagamentoGeralSemConta>(conexao);
    case 45:
      return std::make_unique<TFrm_FolhaPagamentoCentrosComConta>(conexao);
    case 46:
      return std::make_unique<TFrm_FolhaPagamentoCentrosSemConta>(conexao);
    case 47:
      return std::make_unique<TFrm_FolhaPagamentoLocacoesComConta>(conexao);
    case 48:
      return std::make_unique<TFrm_FolhaPagamentoLocacoesSemConta>(conexao);
    default:
      return nullptr;
  }
}
