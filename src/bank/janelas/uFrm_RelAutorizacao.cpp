#include "bank/janelas/uFrm_RelAutorizacao.h"

#include "app/janelas/uCores.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uFormatacao.h"
#include "app/nucleo/uGlobal.h"
#include "reports/engine/JanelaPrevia.h"
#include "reports/engine/Pintor.h"

namespace {

using rel::Alinhamento;
using rel::Arial;

// Columns of the detail and their captions: left edge and width, in millimetres.
constexpr double kXMatricula = 0, kLMatricula = 20;
constexpr double kXTitular = 21, kLTitular = 75;
constexpr double kXAgencia = 97, kLAgencia = 29;
constexpr double kXConta = 127, kLConta = 38;
constexpr double kXValor = 166, kLValor = 29.9;

QString textoDe(const bd::Linha& l, const QString& coluna) {
  return l.tem(coluna) ? l[coluna].texto() : QString();
}

}  // namespace

QString NomeFormularioAutorizacao(FamiliaAutorizacao familia) {
  switch (familia) {
    case FamiliaAutorizacao::CNAB240_NSGD:
      return QStringLiteral("TFrm_RelAutorizacao_CNAB240_NSGD");
    case FamiliaAutorizacao::SIACC150_NSGD:
      return QStringLiteral("TFrm_RelAutorizacao_SIACC150_NSGD");
    case FamiliaAutorizacao::CNABSIACC240:
      return QStringLiteral("TFrm_RelAutorizacao_CNABSIACC240");
  }
  return {};
}

QString ContaAutorizacao(const QString& conta, const QString& digito) {
  return conta + QStringLiteral(" - ") + digito;
}

QString DataAutorizacao(FamiliaAutorizacao familia, const QString& dia, const QString& mes,
                        const QString& ano, const QString& nsa) {
  const QString data = dia + u'/' + mes + u'/' + ano;
  switch (familia) {
    case FamiliaAutorizacao::CNAB240_NSGD:
      return data + QStringLiteral(", Padrão CNAB 240 - NSGD. NSA : ") + nsa;
    case FamiliaAutorizacao::SIACC150_NSGD:
      return data + QStringLiteral(", Padrão SIACC 150 - NSGD. NSA : ") + nsa;
    case FamiliaAutorizacao::CNABSIACC240:
      break;
  }
  return data;
}

TFrm_RelAutorizacao::TFrm_RelAutorizacao(FamiliaAutorizacao familia)
    : QRAutorizacao(QStringLiteral("QRAutorizacao")), nome_(NomeFormularioAutorizacao(familia)) {
  QRAutorizacao.titulo = QStringLiteral("A U T O R I Z A Ç Ã O");
  QRAutorizacao.pagina.papel = rel::Papel::Carta;
  QRAutorizacao.pagina.orientacao = rel::Orientacao::Retrato;
  QRAutorizacao.imprimeSeVazio = true;
  QRAutorizacao.defineDados(&cdsDados);
  const double largura = QRAutorizacao.pagina.larguraUtil();

  rel::Banda& cabecalho = QRAutorizacao.adicionaBanda(rel::TipoBanda::CabecalhoPagina,
                                                      QStringLiteral("PageHeaderBand1"), 16);
  EMPRESA = &cabecalho.rotulo(QStringLiteral("EMPRESA"), QString(), QRectF(0, 1, largura - 40, 5),
                              Arial(10, true));
  cabecalho.numeroPagina(QStringLiteral("NumeroPagina"), QStringLiteral("Pág.  "),
                         QRectF(largura - 35, 1, 35, 5), Arial(8));
  cabecalho.rotulo(QStringLiteral("Cabecalho"), QStringLiteral("A  U  T  O  R  I  Z  A  Ç  Ã  O"),
                   QRectF(0, 8, largura, 6), Arial(12, true), Alinhamento::Centro);

  rel::Banda& titulo =
      QRAutorizacao.adicionaBanda(rel::TipoBanda::Titulo, QStringLiteral("TitleBand1"), 26);
  const auto linha = [&titulo](const QString& nome, const QString& texto, double x, double y,
                               double w) {
    return &titulo.rotulo(nome, texto, QRectF(x, y, w, 5), Arial(9));
  };
  // A caption as wide as its text, so that the value after it starts where it ends.
  const auto largura9 = [](const QString& texto) {
    return rel::LarguraDoTexto(texto, Arial(9)) + 0.5;
  };
  linha(QStringLiteral("QRLabel1"), QStringLiteral("Autorizo as Transferencias da Conta"), 0, 1,
        58);
  L_CONTA = linha(QStringLiteral("L_CONTA"), QString(), 59, 1, 40);
  linha(QStringLiteral("QRLabel2"), QStringLiteral("para as contas abaixo discriminadas"), 100, 1,
        60);
  const QString valores = QStringLiteral("os respectivos valores em ");
  const double xData = largura9(valores);
  linha(QStringLiteral("QRLabel3"), valores, 0, 7, xData);
  L_Data = linha(QStringLiteral("L_Data"), QString(), xData, 7, largura - xData);
  Filtro = linha(QStringLiteral("Filtro"), QString(), 0, 13, largura);
  const QString folha = QStringLiteral("Folha de Pagamento :");
  const double xReferente = largura9(folha) + 1;
  linha(QStringLiteral("QRLabel4"), folha, 0, 19, xReferente - 1);
  L_Referente = linha(QStringLiteral("L_Referente"), QString(), xReferente, 19, 16);
  L_FOLHA =
      linha(QStringLiteral("L_FOLHA"), QString(), xReferente + 17, 19, largura - xReferente - 17);

  rel::Banda& colunas = QRAutorizacao.adicionaBanda(rel::TipoBanda::CabecalhoColunas,
                                                    QStringLiteral("ColumnHeaderBand1"), 7);
  const auto titulo_ = [&colunas](const QString& nome, const QString& texto, double x, double w,
                                  Alinhamento a = Alinhamento::Esquerda) {
    colunas.rotulo(nome, texto, QRectF(x, 1, w, 4), Arial(8, true), a);
  };
  titulo_(QStringLiteral("CabMatricula"), QStringLiteral("Matricula"), kXMatricula, kLMatricula);
  titulo_(QStringLiteral("CabTitular"), QStringLiteral("Titular"), kXTitular, kLTitular);
  titulo_(QStringLiteral("CabAgencia"), QStringLiteral("Agência/Operação"), kXAgencia, kLAgencia);
  titulo_(QStringLiteral("CabConta"), QStringLiteral("Conta Corrente / Digito"), kXConta, kLConta);
  titulo_(QStringLiteral("CabValor"), QStringLiteral("Valor"), kXValor, kLValor,
          Alinhamento::Direita);
  colunas.linhaHorizontal(QStringLiteral("LinhaColunas"), 6, 0, largura);

  rel::Banda& detalhe =
      QRAutorizacao.adicionaBanda(rel::TipoBanda::Detalhe, QStringLiteral("DetailBand1"), 5);
  const QRectF area(0, 0.5, 0, 4);
  detalhe.campo(QStringLiteral("COD_FUNCIONARIO"), QStringLiteral("COD_FUNCIONARIO"),
                area.adjusted(kXMatricula, 0, kXMatricula + kLMatricula, 0), Arial(8));
  detalhe.campo(QStringLiteral("NOME"), QStringLiteral("NOME"),
                area.adjusted(kXTitular, 0, kXTitular + kLTitular, 0), Arial(8));
  rel::Controle& agencia =
      detalhe.rotulo(QStringLiteral("AgenciaOperacao"), QString(),
                     area.adjusted(kXAgencia, 0, kXAgencia + kLAgencia, 0), Arial(8));
  agencia.calculo = [this] {
    const bd::Linha& l = cdsDados.atual();
    return textoDe(l, QStringLiteral("BANCO_AGENCIA")) + u'-' +
           textoDe(l, QStringLiteral("BANCO_OPERACAO"));
  };
  rel::Controle& conta = detalhe.rotulo(QStringLiteral("ContaDigito"), QString(),
                                        area.adjusted(kXConta, 0, kXConta + kLConta, 0), Arial(8));
  conta.calculo = [this] {
    const bd::Linha& l = cdsDados.atual();
    return textoDe(l, QStringLiteral("BANCO_CONTA")) + u'-' +
           textoDe(l, QStringLiteral("BANCO_CONTA_DIGITO"));
  };
  detalhe.campo(QStringLiteral("LIQUIDO"), QStringLiteral("LIQUIDO"),
                area.adjusted(kXValor, 0, kXValor + kLValor, 0), Arial(8), Alinhamento::Direita,
                kMascaraDinheiro);
  detalhe.antesImprimir = [this](rel::Banda& b, bool&) { detalheAntes(b); };

  rel::Banda& resumo =
      QRAutorizacao.adicionaBanda(rel::TipoBanda::Resumo, QStringLiteral("SummaryBand1"), 40);
  resumo.linhaHorizontal(QStringLiteral("LinhaResumo"), 1, 0, largura);
  Transferencias =
      &resumo.rotulo(QStringLiteral("Transferencias"), QStringLiteral("Transferencias : 000000"),
                     QRectF(0, 3, 60, 5), Arial(9, true));
  TOTA =
      &resumo
           .rotulo(QStringLiteral("TOTA"), QStringLiteral("0,00"),
                   QRectF(kXValor - 20, 3, kLValor + 20, 5), Arial(9, true), Alinhamento::Direita)
           .comoNumero();
  resumo.adiciona(rel::TipoControle::Data, QStringLiteral("DataImpressao"), QRectF(0, 12, 25, 5))
      .fonte = Arial(8);
  resumo.adiciona(rel::TipoControle::Hora, QStringLiteral("HoraImpressao"), QRectF(26, 12, 20, 5))
      .fonte = Arial(8);
  resumo.rotulo(QStringLiteral("Assinatura"), QString(60, u'.'), QRectF(largura - 90, 28, 90, 5),
                Arial(9), Alinhamento::Centro);

  QRAutorizacao.antesImprimir = [this] {
    corClara_ = true;
    contador_ = 0;
    total_ = Dinheiro();
    Transferencias->texto =
        QStringLiteral("Transferencias : ") + FormataInteiro(QStringLiteral("000000"), 0);
    TOTA->texto = FormataNumero(kMascaraDinheiro, total_);
    L_FOLHA->texto = Global.PastaSistema;
  };
}

void TFrm_RelAutorizacao::detalheAntes(rel::Banda& banda) {
  banda.cor =
      corClara_ ? CorOuPadrao(QStringLiteral("cl3DLight"), Qt::lightGray) : QColor(Qt::white);
  corClara_ = !corClara_;
  // The blank row of an empty listing is not a transfer.
  if (!cdsDados.vazio()) {
    ++contador_;
    total_ += cdsDados.atual()[QStringLiteral("LIQUIDO")].dinheiro();
  }
  Transferencias->texto =
      QStringLiteral("Transferencias : ") + FormataInteiro(QStringLiteral("000000"), contador_);
  TOTA->texto = FormataNumero(kMascaraDinheiro, total_);
}

void TFrm_RelAutorizacao::Abre(const bd::Linhas& selecao, const CabecalhoAutorizacao& c) {
  cdsDados.fechar();
  cdsDados.defineLinhas(selecao);
  cdsDados.abrir();
  cdsDados.ordena({QStringLiteral("NOME")});
  EMPRESA->texto = Global.OrgaoNome;
  L_CONTA->texto = c.conta;
  L_Data->texto = c.data;
  Filtro->texto = c.filtro.mid(4);
  L_Referente->texto = c.referente.texto();
}

rel::Documento TFrm_RelAutorizacao::Prepara() {
  return QRAutorizacao.prepara();
}

bool VisualizaAutorizacao(FamiliaAutorizacao familia, const bd::Linhas& selecao,
                          const CabecalhoAutorizacao& cabecalho, bool aceitaGrupo) {
  if (selecao.isEmpty()) {
    Atencao(QStringLiteral("Atenção, informe Servidores!"));
    return false;
  }
  const QChar tipo = cabecalho.filtro.isEmpty() ? QChar() : cabecalho.filtro.front();
  const bool valido = tipo == u'1' || tipo == u'2' || tipo == u'3' || (aceitaGrupo && tipo == u'4');
  if (!valido) {
    Atencao(QStringLiteral("Atenção, informe Filtro!"));
    return false;
  }
  TFrm_RelAutorizacao formulario(familia);
  formulario.Abre(selecao, cabecalho);
  rel::Visualiza(formulario.Prepara());
  return true;
}
