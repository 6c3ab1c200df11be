#include "reports/uGuiasRecolhimento.h"

#include "app/esquema/EventosSistema.h"
#include "app/nucleo/uGlobal.h"
#include "reports/engine/MascaraExibicao.h"
#include "reports/uFiltrosRelatorio.h"

namespace {

using rel::Alinhamento;
using rel::Arial;
using Escopo = TFrm_GuiaRecolhimento::Escopo;

const QColor kAzulMarinho(0x00, 0x00, 0x80);

// Columns of the left and right halves of the page, and the pitch of the boxes (caption
// over a framed value).
constexpr double kLarguraEsquerda = 130, kXDireita = 132, kLarguraDireita = 58;
// Boxes 5 to 8, and beside them 9 to 11.
constexpr double kLarguraCaixaPequena = 68, kXCaixaAoLado = 70, kLarguraCaixaAoLado = 60;
constexpr double kRecuo = 0.8;
constexpr double kTopoCaixas = 40, kPasso = 13, kAlturaLegenda = 5, kAlturaValor = 7;

rel::Fonte fonteCaixa(double pontos = 10) {
  return Arial(pontos, true);
}

QString consultaFinanceiro(Escopo escopo) {
  QString sql = QStringLiteral(
      "SELECT A.IDSERVIDOR, A.IDEVENTO, A.N_VALOR, A.N_SALDO, A.N_VALORPATRONAL, "
      "B.SITUACAOFUNCIONAL, B.N_VLRMATERNIDADE, C.IDVINCULO FROM FINANCEIRO A "
      "LEFT JOIN MENSAL B ON A.IDSERVIDOR = B.IDSERVIDOR AND A.MES = B.MES AND A.ANO = B.ANO "
      "LEFT JOIN SERVIDORES C ON A.IDSERVIDOR = C.IDSERVIDOR "
      "WHERE A.MES = :MES AND A.ANO = :ANO AND ");
  switch (escopo) {
    case Escopo::Orgao:
      sql += QStringLiteral("B.SITUACAO = 'ATIVO'");
      break;
    case Escopo::Centros:
      sql += QStringLiteral("B.SITUACAO = 'ATIVO' AND B.IDCENTRO >= :UM AND B.IDCENTRO <= :DOIS");
      break;
    case Escopo::Locacoes:
      sql += QStringLiteral("B.SITUACAO = 'ATIVO' AND B.IDLOCACAO >= :UM AND B.IDLOCACAO <= :DOIS");
      break;
    case Escopo::Selecao:
      sql += QStringLiteral("A.N_VALOR > 0 AND C.SEFIP = 'S' AND ") +
             BlocoFiltroPadrao(ColunasFiltro::Padrao(QStringLiteral("C"), QStringLiteral("B")));
      break;
  }
  return sql + QStringLiteral(" ORDER BY A.IDSERVIDOR, A.IDEVENTO");
}

// The employee counts of a guide.
struct Contagem {
  int ativos = 0, aposentados = 0, pensionistas = 0;
};

void classificaPorVinculo(const QString& vinculo, Contagem& c) {
  if (vinculo == u"4")
    ++c.aposentados;
  else if (vinculo == u"5")
    ++c.pensionistas;
  else
    ++c.ativos;
}

// A functional state outside the three is counted in no box.
void classificaPorSituacao(const QString& situacao, Contagem& c) {
  if (situacao == u"TRABALHANDO")
    ++c.ativos;
  else if (situacao == u"APOSENTADO")
    ++c.aposentados;
  else if (situacao == u"PENSIONISTA")
    ++c.pensionistas;
}

}  // namespace

TFrm_GuiaRecolhimento::TFrm_GuiaRecolhimento(bd::Conexao& conexao, const Variante& variante)
    : TFrm_Relatorio(conexao,
                     [] {
                       OpcoesFormulario o = OpcoesFormulario::Periodo();
                       o.orientacao = rel::Orientacao::Retrato;
                       return o;
                     }()),
      cdsFinanceiro(conexao, consultaFinanceiro(variante.escopo)),
      conexao_(conexao),
      variante_(variante) {
  NomeiaConjunto(QStringLiteral("cdsFinanceiro"), cdsFinanceiro);
  QR_Relatorio.pagina.zoomPrevia = 120;
  // The band prints once, with or without lines: the guide reads its lines itself.
  QR_Relatorio.defineDados(nullptr);
  QR_Relatorio.imprimeSeVazio = true;
  monta();
}

rel::Controle* TFrm_GuiaRecolhimento::caixa(int numero, const QString& legenda, double x, double y,
                                            double largura, Alinhamento alinhamento) {
  rel::Controle& l = DetailBand1->rotulo(QStringLiteral("Legenda%1").arg(numero), legenda,
                                         QRectF(x, y, largura, kAlturaLegenda), fonteCaixa());
  l.cor = kAzulMarinho;
  // The framed box, and its value inside it, clear of the frame.
  rel::Controle& quadro =
      DetailBand1->retangulo(QStringLiteral("Quadro%1").arg(numero),
                             QRectF(x, y + kAlturaLegenda, largura, kAlturaValor), Qt::white, true);
  quadro.cor = kAzulMarinho;
  rel::Controle& v = DetailBand1->rotulo(
      QStringLiteral("camp%1").arg(numero), QString(),
      QRectF(x + kRecuo, y + kAlturaLegenda + 1, largura - 2 * kRecuo, kAlturaValor - 1.5),
      fonteCaixa(), alinhamento);
  v.cor = kAzulMarinho;
  camp[numero] = &v;
  return &v;
}

void TFrm_GuiaRecolhimento::monta() {
  // The frame's page header, column header and summary do not print on a guide; its body
  // name and the record counter are the guide's own. The frame's header label gives up its
  // name to the guide's.
  PageHeaderBand1->habilitada = false;
  ColumnHeaderBand1->habilitada = false;
  SummaryBand1->habilitada = false;
  EMPRESA->nome = QStringLiteral("EMPRESA_Cabecalho");

  const double largura = LarguraUtil();
  DetailBand1->altura = QR_Relatorio.pagina.alturaUtil();
  rel::Banda& b = *DetailBand1;
  b.rotulo(QStringLiteral("TituloGuia"), QStringLiteral("GUIA DE RECOLHIMENTO"),
           QRectF(0, 0, largura, 8), Arial(14, true), Alinhamento::Centro)
      .cor = kAzulMarinho;
  rel::Controle& bloco =
      b.retangulo(QStringLiteral("Bloco"), QRectF(0, 10, largura, 27), Qt::white, true);
  bloco.cor = kAzulMarinho;
  // The picture of the form's design: left empty, the guide prints no logo.
  b.imagem(QStringLiteral("Imagem"), QRectF(2, 12, 23, 23)).habilitado = false;
  EMPRESA = &b.rotulo(QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA"),
                      QRectF(28, 14, largura - 30, 6), fonteCaixa());
  EMPRESA->cor = kAzulMarinho;
  const bool inss = variante_.layoutInss;
  QRLabel1 = &b.rotulo(QStringLiteral("QRLabel1"),
                       inss ? QStringLiteral("INSS - INSTITUTO NACIONAL DO SEGURO SOCIAL")
                            : QStringLiteral("RPPS - REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL"),
                       QRectF(28, 26, largura - 30, 6), fonteCaixa());
  QRLabel1->cor = kAzulMarinho;

  camp = QList<rel::Controle*>(inss ? 21 : 19, nullptr);
  const bool porLocacao = variante_.escopo == Escopo::Locacoes;
  const auto E = Alinhamento::Esquerda, C = Alinhamento::Centro, D = Alinhamento::Direita;
  double y = kTopoCaixas;
  caixa(1, QStringLiteral("1 - Nome ou Razão Social "), 0, y, kLarguraEsquerda, E);
  rel::Controle* c2 =
      caixa(2, porLocacao ? QStringLiteral("2 - Locação") : QStringLiteral("2 - Centro de Custo"),
            0, y += kPasso, kLarguraEsquerda, E);
  // The selector's description of its filters is long: smaller print.
  if (variante_.escopo == Escopo::Selecao) {
    c2->fonte = fonteCaixa(7);
    c2->quebraLinhas = true;
  }
  caixa(3, QStringLiteral("3 - CNPJ"), 0, y += kPasso, kLarguraEsquerda, E);
  caixa(4, QStringLiteral("4 - Endereço"), 0, y += kPasso, kLarguraEsquerda, E);
  const double yBaixo = y + kPasso;
  const char* const esquerda[] = {"5 - Base de Cálculo", "6 - Nº de Empreg. Ativos/Efetivos",
                                  "7 - Nº de Aposentados", "8 - Nº de Pensionistas"};
  // The base and the counts are numbers, as the amounts on the right.
  for (int i = 0; i < 4; ++i)
    caixa(5 + i, QString::fromUtf8(esquerda[i]), 0, yBaixo + i * kPasso, kLarguraCaixaPequena,
          i == 0 ? D : C)
        ->numero = true;
  caixa(9, QStringLiteral("9 - Alíquota Segurado"), kXCaixaAoLado, yBaixo, kLarguraCaixaAoLado, C);
  caixa(10, QStringLiteral("10 - Aliquota Patronal"), kXCaixaAoLado, yBaixo + kPasso,
        kLarguraCaixaAoLado, C);
  if (inss)
    caixa(11, QStringLiteral("11 - Aliquota Rat"), kXCaixaAoLado, yBaixo + 2 * kPasso,
          kLarguraCaixaAoLado, C);

  const QStringList direita = inss ? QStringList{QStringLiteral("12 - Competência"),
                                                 QStringLiteral("13 - ( + ) Valor do Segurado"),
                                                 QStringLiteral("14 - ( + ) Valor Patronal"),
                                                 QStringLiteral("15 - ( + ) Valor Rat"),
                                                 QStringLiteral("16 - ( - ) Salário Família"),
                                                 QStringLiteral("17 - ( - ) Salário Maternidade"),
                                                 QStringLiteral("18 - ( - ) Auxílio Doença"),
                                                 QStringLiteral("19 - ( + ) Juros / Mora"),
                                                 QStringLiteral("20 - ( = ) Valor Líquido")}
                                   : QStringList{QStringLiteral("11 - Competência"),
                                                 QStringLiteral("12 - ( + ) Valor do Segurado"),
                                                 QStringLiteral("13 - ( + ) Valor Patronal"),
                                                 QStringLiteral("14 - ( - ) Salário Família"),
                                                 QStringLiteral("15 - ( - ) Salário Maternidade"),
                                                 QStringLiteral("16 - ( - ) Auxílio Doença"),
                                                 QStringLiteral("17 - ( + ) Juros / Mora"),
                                                 QStringLiteral("18 - ( = ) Valor Líquido")};
  const int primeira = inss ? 12 : 11;
  for (int i = 0; i < direita.size(); ++i)
    caixa(primeira + i, direita[i], kXDireita, kTopoCaixas + i * kPasso, kLarguraDireita,
          i == 0 ? C : D)
        ->numero = i > 0;
  const double yAutenticacao = kTopoCaixas + direita.size() * kPasso + 2;
  rel::Controle& autenticacao =
      b.retangulo(QStringLiteral("AreaAutenticacao"),
                  QRectF(kXDireita, yAutenticacao, kLarguraDireita, 40), Qt::white, true);
  autenticacao.cor = kAzulMarinho;
  b.rotulo(QStringLiteral("Autenticacao"), QStringLiteral("Autenticação Bancária"),
           QRectF(kXDireita + 1, yAutenticacao + 1, kLarguraDireita - 2, kAlturaLegenda),
           fonteCaixa())
      .cor = kAzulMarinho;
}

QList<QPair<QString, QString>> TFrm_GuiaRecolhimento::Faixa(const QString& um,
                                                            const QString& dois) {
  return {{QStringLiteral("UM"), um}, {QStringLiteral("DOIS"), dois}};
}

void TFrm_GuiaRecolhimento::Abre(const Periodo& periodo, const QString& descricao,
                                 const QList<QPair<QString, QString>>& parametros) {
  const Periodo competencia = CompetenciaSefipExigida(conexao_, periodo);
  aliquotas = AliquotasTabela::EmVigor(conexao_, variante_.eventosInss, competencia.ultimoDia());
  cdsFinanceiro.fechar();
  cdsFinanceiro.defineParametros(periodo);
  // A filter the opener does not give is off (the period dialog gives none).
  QList<QPair<QString, QString>> valores;
  if (variante_.escopo == Escopo::Selecao) valores = FiltrosRelatorio().valores();
  valores << parametros;
  for (const auto& [nome, valor] : valores)
    if (cdsFinanceiro.temParametro(nome)) cdsFinanceiro.defineParametro(nome, valor);
  cdsFinanceiro.abrir();
  EMPRESA->texto = Global.OrgaoNome;
  camp[2]->texto = descricao;
  if (variante_.nomeDoFundo) QRLabel1->texto = Global.NomeFundoPrevidencia;
  competencia_ = competencia.texto();
}

void TFrm_GuiaRecolhimento::QR_RelatorioBeforePrint() {
  TFrm_Relatorio::QR_RelatorioBeforePrint();
  QR_Relatorio.titulo = QStringLiteral("GUIA DE RECOLHIMENTO");
}

void TFrm_GuiaRecolhimento::DetailBand1BeforePrint(rel::Banda&, bool&) {
  const bool inss = variante_.eventosInss;
  const QString contribuicao = inss ? evento::kInss : evento::kRpps;
  const QString contribuicaoDecimo = inss ? evento::kInssDecimo : evento::kRppsDecimo;
  const QString familia = inss ? evento::kFamiliaInss : evento::kFamiliaRpps;
  const QString doenca = inss ? evento::kAuxilioDoencaInss : evento::kAuxilioDoencaRpps;

  Dinheiro base, segurado, patronal, salarioFamilia, maternidade, auxilioDoenca;
  const Dinheiro juros;
  Contagem contagem;
  QString anterior = QStringLiteral("00000000");
  for (const bd::Linha& l : cdsFinanceiro.linhas()) {
    const QString servidor = TextoDe(l, QStringLiteral("IDSERVIDOR"));
    if (servidor != anterior) {
      if (variante_.classificaPorVinculo)
        classificaPorVinculo(TextoDe(l, QStringLiteral("IDVINCULO")), contagem);
      else
        classificaPorSituacao(TextoDe(l, QStringLiteral("SITUACAOFUNCIONAL")), contagem);
      if (variante_.maternidadeDoMensal)
        maternidade += DinheiroDe(l, QStringLiteral("N_VLRMATERNIDADE"));
      anterior = servidor;
    }
    const QString ev = TextoDe(l, QStringLiteral("IDEVENTO"));
    const Dinheiro valor = DinheiroDe(l, QStringLiteral("N_VALOR"));
    if (ev == contribuicao || ev == contribuicaoDecimo) {
      base += DinheiroDe(l, QStringLiteral("N_SALDO"));
      segurado += valor;
      patronal += DinheiroDe(l, QStringLiteral("N_VALORPATRONAL"));
    }
    if (ev == familia) salarioFamilia += valor;
    if (!variante_.maternidadeDoMensal && ev == evento::kMaternidadeRpps) maternidade += valor;
    if (ev == doenca) auxilioDoenca += valor;
  }

  const ValorExato taxaRat = variante_.aplicaRat ? aliquotas.ratFap() : ValorExato();
  const ValorExato valorRat = (ValorExato(base) * taxaRat).centesimo();
  const ValorExato liquido =
      ValorExato(segurado + patronal + juros - (salarioFamilia + maternidade + auxilioDoenca)) +
      (variante_.layoutInss ? valorRat : ValorExato());

  const QString contagemMascara = QStringLiteral("00000");
  camp[1]->texto = EMPRESA->texto;
  camp[3]->texto = Global.OrgaoCNPJ;
  camp[4]->texto = Global.OrgaoEndereco;
  camp[5]->texto = FormataValor(base);
  camp[6]->texto = rel::FormataMascara(contagemMascara, contagem.ativos);
  camp[7]->texto = rel::FormataMascara(contagemMascara, contagem.aposentados);
  camp[8]->texto = rel::FormataMascara(contagemMascara, contagem.pensionistas);
  camp[9]->texto = TextoAliquotasGuia(aliquotas);
  camp[10]->texto = FormataPercentual(aliquotas.patronal);
  QList<Dinheiro> valores{segurado, patronal};
  int competencia = 11;
  if (variante_.layoutInss) {
    camp[11]->texto = FormataPercentual(taxaRat);
    competencia = 12;
    valores << valorRat.dinheiro();
  }
  valores << salarioFamilia << maternidade << auxilioDoenca << juros << liquido.dinheiro();
  camp[competencia]->texto = competencia_;
  for (int i = 0; i < valores.size(); ++i)
    camp[competencia + 1 + i]->texto = FormataValor(valores[i]);
}

namespace {

using V = TFrm_GuiaRecolhimento::Variante;

}  // namespace

// INSS events, INSS boxes, scope, by bond, maternity from the month, RAT, fund's name.
TFrm_GuiaRppsGeral::TFrm_GuiaRppsGeral(bd::Conexao& c)
    : TFrm_GuiaRecolhimento(c, V{false, false, Escopo::Orgao, true, false, false}) {}
TFrm_GuiaRppsCentros::TFrm_GuiaRppsCentros(bd::Conexao& c)
    : TFrm_GuiaRecolhimento(c, V{false, false, Escopo::Centros, false, false, false}) {}
TFrm_GuiaRppsLocacoes::TFrm_GuiaRppsLocacoes(bd::Conexao& c)
    : TFrm_GuiaRecolhimento(c, V{false, false, Escopo::Locacoes, false, false, false}) {}
// RAT × FAP on every INSS guide: the cost-centre and work-place guides owe the same RAT as
// the whole body's for the same lines.
TFrm_GuiaInssFiltros::TFrm_GuiaInssFiltros(bd::Conexao& c)
    : TFrm_GuiaRecolhimento(c, V{true, true, Escopo::Selecao, true, true, true}) {}
TFrm_GuiaInssCentros::TFrm_GuiaInssCentros(bd::Conexao& c)
    : TFrm_GuiaRecolhimento(c, V{true, true, Escopo::Centros, false, true, true}) {}
TFrm_GuiaInssLocacoes::TFrm_GuiaInssLocacoes(bd::Conexao& c)
    : TFrm_GuiaRecolhimento(c, V{true, true, Escopo::Locacoes, false, true, true}) {}
TFrm_GuiaRppsFiltros::TFrm_GuiaRppsFiltros(bd::Conexao& c)
    : TFrm_GuiaRecolhimento(c, V{false, true, Escopo::Selecao, true, true, false, true}) {}

std::unique_ptr<TFrm_GuiaRecolhimento> NovaGuiaRecolhimento(int numero, bd::Conexao& c) {
  switch (numero) {
    case 49:
      return std::make_unique<TFrm_GuiaRppsGeral>(c);
    case 50:
      return std::make_unique<TFrm_GuiaRppsCentros>(c);
    case 51:
      return std::make_unique<TFrm_GuiaRppsLocacoes>(c);
    case 52:
      return std::make_unique<TFrm_GuiaInssFiltros>(c);
    case 53:
      return std::make_unique<TFrm_GuiaInssCentros>(c);
    case 54:
      return std::make_unique<TFrm_GuiaInssLocacoes>(c);
    case 81:
      return std::make_unique<TFrm_GuiaRppsFiltros>(c);
    default:
      return nullptr;
  }
}
