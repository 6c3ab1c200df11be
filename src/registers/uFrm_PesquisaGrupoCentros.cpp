/*
 * Lets the clerk pick a cost-centre group and leaves its code in a session global. The rows are
 * read in the constructor, so a dialog shown again lists the same ones; each showing sorts them,
 * selects the first and puts the cursor in the search.
 */
#include "registers/uFrm_PesquisaGrupoCentros.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/naturezas/Colunas.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "registers/PainelPesquisa.h"
#include "registers/uFrm_GrupoCentros.h"

TFrm_PesquisaGrupoCentros::TFrm_PesquisaGrupoCentros(QWidget* pai) : QDialog(pai) {
  setObjectName(QStringLiteral("TFrm_PesquisaGrupoCentros"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  QPushButton* fechar = nullptr;
  // PainelDoTitulo hands back its close button through the last argument; fechar is null until
  // then, so the connect below depends on this call.
  v->addWidget(
      cad::PainelDoTitulo(QStringLiteral(" Pesquisa Grupo de Centros de Custos"), this, &fechar));
  cad::PainelPesquisa::Opcoes opcoes;
  opcoes.preencher.insert(
      QStringLiteral("IDGRUPO"),
      colunas::Largura(QStringLiteral("GRUPOCENTROS"), QStringLiteral("IDGRUPO")));
  opcoes.procuraSempreVisivel = true;
  painel_ = new cad::PainelPesquisa(
      {{QStringLiteral("IDGRUPO"), QStringLiteral("Código")},
       {QStringLiteral("GRUPO"), QStringLiteral("Grupo de Centros de Custos")}},
      opcoes, this);
  v->addWidget(painel_, 1);
  v->addWidget(cad::PainelDeBotoes(this));
  cad::PintaFundo(this);
  connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
  connect(painel_, &cad::PainelPesquisa::escolhida, this, [this](int l) { Escolhe(l); });
  // The list is read once, in the database's order; the dialog sorts it in memory.
  painel_->reiniciar(ConexaoPrincipal().consultar(
      QStringLiteral("SELECT A.IDGRUPO, UPPER(A.GRUPO) AS GRUPO FROM GRUPOCENTROS A")));
}

void TFrm_PesquisaGrupoCentros::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Column 1 is GRUPO, counting from 0. Sorting comes before the selection so that row 0 is the
  // first group by name.
  painel_->modelo()->ordenarPor(1);
  if (painel_->modelo()->rowCount() > 0) painel_->grade()->selectRow(0);
  painel_->rotulo()->setText(QStringLiteral("Informe Grupo"));
  painel_->procura()->setFocus();
}

void TFrm_PesquisaGrupoCentros::Escolhe(int linha) {
  // value(0) gives an empty code when the row yields no columns.
  Global.CodGrupoCentrosPesquisa = painel_->modelo()->primeirasColunas(linha).value(0);
  accept();
}
