/*
 * Shows the rows of an existing employee in three grids and copies them into another record on
 * request. The constructor reads them once into antigo_, and both the grids and Clonar work from
 * that reading, so a later change in the database does not reach the copy. The target record is
 * held by reference and has to outlive the dialog.
 */
#include "employees/uFrm_ClonaDados.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/janelas/uControles.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "registers/ModeloLinhas.h"

namespace {

// A read-only grid of the rows, one column per column read.
QTableView* grade(const QString& objeto, const bd::Linhas& linhas, const QStringList& colunas,
                  QWidget* pai) {
  QVector<cad::ColunaPesquisa> c;
  for (const QString& nome : colunas)
    c << cad::ColunaPesquisa{nome, nome};
  // A Qt view does not own its model, so the model gets the dialog as parent and is deleted with
  // it.
  auto* modelo = new cad::ModeloLinhas(c, pai);
  modelo->definirLinhas(linhas);
  auto* g = GradeSomenteLeitura(objeto, modelo, pai);
  g->verticalHeader()->setVisible(false);
  return g;
}

}  // namespace

TFrm_ClonaDados::TFrm_ClonaDados(cad::Conjunto& registro, const QString& idServidor, QWidget* pai)
    : QDialog(pai),
      registro_(registro),
      antigo_(srv::LeServidorAntigo(ConexaoPrincipal(), idServidor, Global.PeriodoFolha)) {
  setObjectName(QStringLiteral("TFrm_ClonaDados"));
  setWindowTitle(QStringLiteral("Clona dados"));
  auto* v = new QVBoxLayout(this);
  const auto parte = [&](const QString& titulo, const QString& objeto, const bd::Linhas& linhas,
                         QStringList colunas) {
    v->addWidget(new QLabel(titulo, this));
    v->addWidget(grade(objeto, linhas, colunas, this));
  };
  // The employee's key is put in front of the cloned columns, here and in the other two grids, so
  // that each row shows whose it is.
  parte(QStringLiteral("Servidores"), QStringLiteral("DBGrid1"), antigo_.servidor,
        QStringList{QStringLiteral("IDSERVIDOR")} + srv::ColunasClonadasServidor());
  parte(QStringLiteral("Mensal"), QStringLiteral("DBGrid2"), antigo_.mensal,
        QStringList{QStringLiteral("IDSERVIDOR"), QStringLiteral("MES"), QStringLiteral("ANO")} +
            srv::ColunasClonadasMensal());
  parte(QStringLiteral("Dependentes"), QStringLiteral("DBGrid3"), antigo_.dependentes,
        QStringList{QStringLiteral("IDSERVIDOR")} + srv::ColunasClonadasDependente());

  auto* botoes = new QHBoxLayout;
  clonar_ = new QPushButton(QStringLiteral("Clonar"), this);
  clonar_->setObjectName(QStringLiteral("Botao_Clonar"));
  fechar_ = new QPushButton(QStringLiteral("Fechar"), this);
  fechar_->setObjectName(QStringLiteral("Botao_Fechar"));
  botoes->addStretch();
  botoes->addWidget(clonar_);
  botoes->addWidget(fechar_);
  v->addLayout(botoes);
  connect(clonar_, &QPushButton::clicked, this, &TFrm_ClonaDados::Clonar);
  // Closing this way gives the result Accepted whether or not anything was cloned, so the result
  // code can't tell the caller which it was.
  connect(fechar_, &QPushButton::clicked, this, &QDialog::accept);
  resize(900, 600);
}

void TFrm_ClonaDados::Clonar() {
  // Both buttons stay disabled until the three parts are done, so a click on them between the
  // messages can't start a second copy or close the dialog halfway.
  clonar_->setEnabled(false);
  fechar_->setEnabled(false);
  srv::ClonaPessoal(antigo_, registro_);
  Informacao(QStringLiteral("Importado dados da tabela Servidores"));
  srv::ClonaMensal(antigo_, registro_);
  Informacao(QStringLiteral("Importado dados da tabela Mensal"));
  srv::ClonaDependentes(antigo_, registro_);
  Informacao(QStringLiteral("Importado dados da tabela Dependentes"));
  clonar_->setEnabled(true);
  fechar_->setEnabled(true);
}
