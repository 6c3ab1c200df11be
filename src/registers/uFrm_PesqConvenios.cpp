/*
 * Shows the bank agreements in a search panel and hands the chosen one to the caller through the
 * session globals. Building the dialog reads nothing; the caller runs Carrega and then shows it.
 * The panel's escolhida signal leads to Escolhe, which stores the code and accepts, while Fechar
 * rejects and leaves the globals as they were.
 */
#include "registers/uFrm_PesqConvenios.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dados/ErroFolha.h"
#include "app/janelas/uFundoEsticado.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "registers/LogCadastros.h"
#include "registers/PainelPesquisa.h"
#include "registers/uFrm_CadastroInterno.h"

namespace {

// The code must stay the first column, because Escolhe takes column 0 of the row as the
// agreement's code. The query in Carrega selects these same names in this order, so a column is
// added in both places. The list is built on first use and shared by later dialogs.
const QVector<cad::ColunaPesquisa>& colunas() {
  static const QVector<cad::ColunaPesquisa> c = {
      {QStringLiteral("COD_CONVENIO"), QStringLiteral("Código")},
      {QStringLiteral("CONVENIO"), QStringLiteral("Convênio")},
      {QStringLiteral("AGENCIA"), QStringLiteral("Agência")},
      {QStringLiteral("AGENCIA_DIGITO"), QStringLiteral("Digito Agência")},
      {QStringLiteral("CONTACORRENTE"), QStringLiteral("Conta Corrente")},
      {QStringLiteral("CONTACORRENTE_DIGITO"), QStringLiteral("Dígito CC")},
      {QStringLiteral("EMPRESA"), QStringLiteral("Empresa")},
      {QStringLiteral("EMPRESA_CIDADE"), QStringLiteral("Cidade")},
      {QStringLiteral("EMPRESA_BANCO"), QStringLiteral("Banco")},
      {QStringLiteral("EMPRESA_BANCO_CODIGO"), QStringLiteral("Código Banco")},
      {QStringLiteral("EMPRESA_ENDERECO"), QStringLiteral("Endereço")},
      {QStringLiteral("EMPRESA_NUMERO"), QStringLiteral("Número")},
      {QStringLiteral("EMPRESA_BAIRRO"), QStringLiteral("Bairro")},
      {QStringLiteral("EMPRESA_CEP1"), QStringLiteral("CEP")},
      {QStringLiteral("EMPRESA_CEP2"), QStringLiteral("EMPRESA_CEP2")},
      {QStringLiteral("EMPRESA_NUMEROCONVENIO"), QStringLiteral("Nº Convênio")},
      {QStringLiteral("EMPRESA_CNPJ"), QStringLiteral("CNPJ")},
  };
  return c;
}

}  // namespace

TFrm_PesqConvenios::TFrm_PesqConvenios(QWidget* pai) : QDialog(pai) {
  setObjectName(QStringLiteral("TFrm_PesqConvenios"));
  setWindowTitle(QStringLiteral("Pesquisa Convênios"));
  // No window icons: the dialog closes by a choice or by Fechar.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  cad::PainelPesquisa::Opcoes opcoes;
  opcoes.procuraSempreVisivel = true;
  opcoes.rotuloInicial = QStringLiteral("Informe");
  opcoes.enterEscolhe = false;
  opcoes.nomeProcura = QStringLiteral("PROCURA");
  painel_ = new cad::PainelPesquisa(colunas(), opcoes, this);
  // The captions over the picture: white, to be read on its blue.
  QPalette paleta = palette();
  paleta.setColor(QPalette::WindowText, Qt::white);
  setPalette(paleta);
  auto* v = new QVBoxLayout(this);
  v->addWidget(
      new QLabel(QStringLiteral("Clique no título da coluna que pretende pesquisar"), this));
  v->addWidget(new QLabel(QStringLiteral("Clique duas vezes no Convênio escolhido."), this));
  v->addWidget(painel_, 1);
  QPushButton* fechar =
      cad::interno::Botao(QStringLiteral("Botao_Fechar"), QStringLiteral("&Fechar"), this);
  // Enter in the search must not close the dialog through a default button.
  fechar->setAutoDefault(false);
  v->addWidget(fechar, 0, Qt::AlignRight);
  connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
  connect(painel_, &cad::PainelPesquisa::escolhida, this, [this](int linha) { Escolhe(linha); });
  resize(900, 480);
}

void TFrm_PesqConvenios::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The picture is stretched over the whole client area at each paint, so it follows the dialog's
  // size.
  PintaFundoEsticado(p, rect(), {});
}

void TFrm_PesqConvenios::Carrega() {
  try {
    painel_->reiniciar(ConexaoPrincipal().consultar(QStringLiteral(
        "SELECT COD_CONVENIO, CONVENIO, AGENCIA, AGENCIA_DIGITO, CONTACORRENTE, "
        "CONTACORRENTE_DIGITO, EMPRESA, EMPRESA_CIDADE, EMPRESA_BANCO, EMPRESA_BANCO_CODIGO, "
        "EMPRESA_ENDERECO, EMPRESA_NUMERO, EMPRESA_BAIRRO, EMPRESA_CEP1, EMPRESA_CEP2, "
        "EMPRESA_NUMEROCONVENIO, EMPRESA_CNPJ FROM CONVENIOS ORDER BY COD_CONVENIO")));
  } catch (const std::exception& e) {
    // A failed read is logged, then the panel is emptied before the message appears, so that rows
    // from an earlier read cannot be chosen as if they were current.
    RegistraFalha(lcCadastros, objectName(), e);
    painel_->reiniciar({});
    MostraFalha(e);
  }
}

void TFrm_PesqConvenios::Escolhe(int linha) {
  // An index outside the rows is ignored and the dialog stays open: with 3 rows, only 0 to 2 are
  // accepted.
  if (linha < 0 || linha >= painel_->modelo()->rowCount()) return;
  // Nothing here sets this flag back to false, so a caller that tests it has to clear it before
  // showing the dialog.
  Global.ConvenioEscolhido = true;
  Global.CodConvenio = painel_->modelo()->primeirasColunas(linha).value(0);
  accept();
}
