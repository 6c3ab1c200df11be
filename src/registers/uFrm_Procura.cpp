/*
 * Runs any lookup from its description: each showing queries the rows into the panel, and the
 * choice is published to the session and to the description's own callbacks before the dialog
 * closes.
 */
#include "registers/uFrm_Procura.h"

#include <QVBoxLayout>

#include "app/dados/ErroFolha.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/udmPrincipal.h"
#include "registers/LogCadastros.h"
#include "registers/PainelPesquisa.h"

TFrm_Procura::TFrm_Procura(cad::DescricaoProcura descricao, QWidget* pai)
    : QDialog(pai), d_(std::move(descricao)) {
  setObjectName(d_.classe);
  setWindowTitle(d_.titulo);
  // Single border: a fixed size, no resizing.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
  cad::PainelPesquisa::Opcoes opcoes;
  if (d_.larguraChave > 0) opcoes.preencher.insert(d_.colunaChave.toUpper(), d_.larguraChave);
  opcoes.pesquisa = d_.pesquisa;
  painel_ = new cad::PainelPesquisa(d_.colunas, opcoes, this);
  auto* v = new QVBoxLayout(this);
  v->addWidget(painel_);
  setFixedSize(640, 420);
  connect(painel_, &cad::PainelPesquisa::escolhida, this, [this](int linha) { Escolhe(linha); });
}

void TFrm_Procura::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Carrega();
}

void TFrm_Procura::Carrega() {
  try {
    // The parameters come from a function called at each read, so they carry the values of that
    // moment; a lookup without one runs with none.
    painel_->reiniciar(
        ConexaoPrincipal().consultar(d_.sql, d_.parametros ? d_.parametros() : bd::Parametros{}));
  } catch (const std::exception& e) {
    RegistraFalha(lcCadastros, d_.classe, e);
    painel_->reiniciar({});
    MostraFalha(e);
  }
}

void TFrm_Procura::Escolhe(int linha) {
  const cad::ModeloLinhas* m = painel_->modelo();
  // Without a row every column gives an empty text; elements past the row's columns keep
  // what an earlier choice left.
  QStringList valores = m->primeirasColunas(linha);
  // At most seven slots are written: a lookup of 3 columns fills slots 0 to 2, one of 10 fills 0
  // to 6.
  const int colunas = std::min(7, int(m->colunas().size()));
  while (valores.size() < colunas)
    valores << QString();
  for (int i = 0; i < colunas; ++i)
    Global.RegistroSelecionado[std::size_t(i)] = valores[i];
  // The session variables are set first, so aoEscolher, which is optional, already finds them
  // updated.
  d_.guardaEscolha(valores);
  if (d_.aoEscolher) d_.aoEscolher(valores);
  accept();
}
