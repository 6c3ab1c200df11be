#include "reports/uFrm_AutorizacaoTransferencia.h"

#include <QDate>

#include "app/dados/Conexao.h"
#include "app/nucleo/uGlobal.h"
#include "reports/engine/MascaraExibicao.h"

namespace {

using rel::Alinhamento;
using rel::Arial;

// The light grey of Windows' 3-D elements (COLOR_3DLIGHT), the first of the row colours.
const QColor kCor3DLight{0xE3, 0xE3, 0xE3};

constexpr double kAlturaCabecalho = 18;
constexpr double kAlturaTitulo = 24;
constexpr double kAlturaColunas = 7;
constexpr double kAlturaDetalhe = 5;
constexpr double kAlturaResumo = 36;

// Columns of the letter: left edge and width.
constexpr double kMatricula = 0, kLMatricula = 22;
constexpr double kTitular = 24, kLTitular = 90;
constexpr double kCpf = 115, kLCpf = 30;
constexpr double kAgencia = 146, kLAgencia = 20;
constexpr double kConta = 179, kLConta = 30;
constexpr double kValor = 229, kLValor = 30;

const QString kSql = QStringLiteral(
    "SELECT A.IDSERVIDOR AS COD_FUNCIONARIO, A.MES, A.ANO, A.N_BRUTO AS BRUTO, "
    "A.N_DESCONTOS AS DESCONTOS, A.N_LIQUIDO AS LIQUIDO, B.SERVIDOR AS NOME, B.BANCO_AGENCIA, "
    "B.BANCO_AGENCIA_DIGITO, B.BANCO_CONTA, B.BANCO_CONTA_DIGITO, B.BANCO_OPERACAO, B.CPF "
    "FROM MENSAL A LEFT JOIN SERVIDORES B ON B.IDSERVIDOR = A.IDSERVIDOR "
    "WHERE A.N_LIQUIDO > 0 AND A.MES = :MES AND A.ANO = :ANO AND ");

OpcoesFormulario opcoes106() {
  OpcoesFormulario o = OpcoesFormulario::Periodo();
  o.resumoEncerraPagina = true;
  o.papel = rel::Papel::Carta;
  return o;
}

}  // namespace

TFrm_AutorizacaoTransferencia::TFrm_AutorizacaoTransferencia(bd::Conexao& conexao)
    : TFrm_Relatorio(conexao, opcoes106()),
      cdsTotal(conexao, kSql +
                            BlocoFiltroPadrao(
                                ColunasFiltro::Padrao(QStringLiteral("B"), QStringLiteral("A"))) +
                            QStringLiteral(" ORDER BY B.SERVIDOR, A.IDSERVIDOR")) {
  QR_Relatorio.defineDados(&cdsTotal);
  NomeiaConjunto(QStringLiteral("cdsTotal"), cdsTotal);
  montaCabecalho();
  montaTitulo();
  montaColunas();
  montaResumo();
}

void TFrm_AutorizacaoTransferencia::montaCabecalho() {
  // Of the frame's header only the body's name and the page number.
  for (rel::Controle* c : {Imagem, Estado, Titulo, Exercicio})
    c->habilitado = false;
  const double w = LarguraUtil();
  PageHeaderBand1->altura = kAlturaCabecalho;
  EMPRESA->area = QRectF(0, 2, w, 7);
  EMPRESA->fonte = Arial(14, true);
  EMPRESA->alinhamento = Alinhamento::Centro;
  PageHeaderBand1->rotulo(QStringLiteral("Autorizacao"),
                          QStringLiteral("A  U  T  O  R  I  Z  A  Ç  Ã  O"), QRectF(0, 10, w, 7),
                          Arial(14, true), Alinhamento::Centro);
}

void TFrm_AutorizacaoTransferencia::montaTitulo() {
  const double w = LarguraUtil();
  rel::Banda& b = QR_Relatorio.adicionaBanda(rel::TipoBanda::Titulo, QStringLiteral("TitleBand1"),
                                             kAlturaTitulo);
  TitleBand1 = &b;
  b.rotulo(QStringLiteral("Texto1"), QStringLiteral("Autorizo as Transferencias da Conta"),
           QRectF(0, 1, 67, 5), Arial(10));
  L_CONTA = &b.rotulo(QStringLiteral("L_CONTA"), {}, QRectF(68, 1, 40, 5), Arial(10, true));
  b.rotulo(QStringLiteral("Texto2"), QStringLiteral("para as contas abaixo discriminadas"),
           QRectF(109, 1, 75, 5), Arial(10));
  b.rotulo(QStringLiteral("Texto3"), QStringLiteral("os respectivos valores em "),
           QRectF(0, 6, 49, 5), Arial(10));
  L_Data = &b.rotulo(QStringLiteral("L_Data"), {}, QRectF(50, 6, 30, 5), Arial(10));
  Filtro = &b.rotulo(QStringLiteral("Filtro"), {}, QRectF(0, 12, w, 5), Arial(10, true),
                     Alinhamento::Centro);
  b.rotulo(QStringLiteral("Texto4"), QStringLiteral("Folha de Pagamento :"), QRectF(0, 18, 41, 5),
           Arial(10));
  L_Referente =
      &b.rotulo(QStringLiteral("L_Referente"), {}, QRectF(42, 18, 30, 5), Arial(10, true));
}

void TFrm_AutorizacaoTransferencia::montaColunas() {
  rel::Banda& c = *ColumnHeaderBand1;
  // A line under the captions only, on the page's own colour.
  c.cor = QColor();
  c.altura = kAlturaColunas;
  c.controle(QStringLiteral("LinhaCabecalho1")).habilitado = false;
  const auto titulo = [&c](const QString& texto, double esquerda, double largura,
                           Alinhamento a = Alinhamento::Esquerda) {
    c.rotulo(QStringLiteral("Cab_") + texto, texto, QRectF(esquerda, 1, largura, 5),
             Arial(10, true), a);
  };
  titulo(QStringLiteral("Matricula"), kMatricula, kLMatricula, Alinhamento::Centro);
  titulo(QStringLiteral("Titular"), kTitular, kLTitular);
  titulo(QStringLiteral("C P F"), kCpf, kLCpf, Alinhamento::Centro);
  titulo(QStringLiteral("Agência/Dígito"), kAgencia, 32);
  titulo(QStringLiteral("Conta Corrente / Digito"), kConta, 49);
  titulo(QStringLiteral("Valor"), kValor, kLValor, Alinhamento::Direita);

  rel::Banda& d = *DetailBand1;
  d.altura = kAlturaDetalhe;
  const auto campo = [&d](const char* nome, double esquerda, double largura,
                          Alinhamento a = Alinhamento::Esquerda, const QString& mascara = {}) {
    d.campo(QString::fromLatin1(nome), QString::fromLatin1(nome), QRectF(esquerda, 0.5, largura, 4),
            Arial(10), a, mascara);
  };
  campo("COD_FUNCIONARIO", kMatricula, kLMatricula, Alinhamento::Centro);
  campo("NOME", kTitular, kLTitular);
  campo("CPF", kCpf, kLCpf, Alinhamento::Centro);
  campo("BANCO_AGENCIA", kAgencia, kLAgencia, Alinhamento::Direita);
  d.rotulo(QStringLiteral("TracoAgencia"), QStringLiteral("-"),
           QRectF(kAgencia + kLAgencia + 1, 0.5, 3, 4), Arial(10), Alinhamento::Centro);
  campo("BANCO_AGENCIA_DIGITO", kAgencia + kLAgencia + 5, 6);
  campo("BANCO_CONTA", kConta, kLConta, Alinhamento::Direita);
  d.rotulo(QStringLiteral("TracoConta"), QStringLiteral("-"),
           QRectF(kConta + kLConta + 1, 0.5, 3, 4), Arial(10), Alinhamento::Centro);
  campo("BANCO_CONTA_DIGITO", kConta + kLConta + 5, 6);
  campo("LIQUIDO", kValor, kLValor, Alinhamento::Direita, kMascaraDinheiro);
}

void TFrm_AutorizacaoTransferencia::montaResumo() {
  const double w = LarguraUtil();
  rel::Banda& s = *SummaryBand1;
  s.altura = kAlturaResumo;
  Registros->habilitado = false;
  s.controle(QStringLiteral("LinhaResumo2")).habilitado = false;
  Transferencias = &s.rotulo(QStringLiteral("Transferencias"), QStringLiteral("Transferencias"),
                             QRectF(0, 2, 80, 5), Arial(10));
  TOTA = &s.rotulo(QStringLiteral("TOTA"), QStringLiteral("0,00"), QRectF(kValor, 2, kLValor, 5),
                   Arial(10, true), Alinhamento::Direita)
              .comoNumero();
  rel::Controle& data = s.adiciona(rel::TipoControle::Data, QStringLiteral("DataImpressao"),
                                   QRectF(w / 2 - 30, 14, 29, 5));
  data.alinhamento = Alinhamento::Direita;
  data.fonte = Arial(10);
  rel::Controle& hora = s.adiciona(rel::TipoControle::Hora, QStringLiteral("HoraImpressao"),
                                   QRectF(w / 2 + 1, 14, 29, 5));
  hora.fonte = Arial(10);
  s.linhaHorizontal(QStringLiteral("Assinatura"), 32, w / 3, w / 3);
}

void TFrm_AutorizacaoTransferencia::QR_RelatorioBeforePrint() {
  TFrm_Relatorio::QR_RelatorioBeforePrint();
  Total = Dinheiro();
}

void TFrm_AutorizacaoTransferencia::PageHeaderBand1BeforePrint(rel::Banda&, bool&) {}

void TFrm_AutorizacaoTransferencia::DetailBand1BeforePrint(rel::Banda& banda, bool&) {
  banda.cor = FaixaCor ? kCor3DLight : QColor(Qt::white);
  FaixaCor = !FaixaCor;
  // Only real transfers count: the blank row of an empty selection is no transfer, and
  // the letter the body signs must not announce one.
  if (!cdsTotal.vazio()) {
    ++QuantidadeRegistros;
    Total += cdsTotal.atual().valor(QStringLiteral("LIQUIDO")).dinheiro();
  }
  Transferencias->texto = QStringLiteral("Transferencias : ") +
                          rel::FormataMascara(QStringLiteral("000000"), QuantidadeRegistros);
  TOTA->texto = rel::FormataMascara(kMascaraDinheiro, Total);
}

QString ContaDaAutorizacao(bd::Conexao& conexao) {
  const auto convenio = conexao.primeira(
      QStringLiteral("SELECT FIRST 1 CONTACORRENTE, CONTACORRENTE_DIGITO FROM CONVENIOS "
                     "ORDER BY COD_CONVENIO"));
  if (!convenio) return QStringLiteral(" - ");
  return (*convenio)[QStringLiteral("CONTACORRENTE")].texto() + QStringLiteral(" - ") +
         (*convenio)[QStringLiteral("CONTACORRENTE_DIGITO")].texto();
}

void AbreAutorizacaoTransferencia(TFrm_AutorizacaoTransferencia& f, bd::Conexao& conexao,
                                  const PedidoSelecao& pedido) {
  DefineParametrosSelecao(f, pedido);
  f.cdsTotal.abrir();
  f.Titulo->texto = Global.TituloRelatorio;
  f.EMPRESA->texto = Global.OrgaoNome;
  f.L_Referente->texto = pedido.periodo.texto();
  f.L_Data->texto = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
  f.Filtro->texto = pedido.selecionado;
  f.L_CONTA->texto = ContaDaAutorizacao(conexao);
}
