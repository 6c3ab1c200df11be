#include "registers/PainelPesquisa.h"

#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>
#include <stdexcept>

#include "app/janelas/uCores.h"
#include "app/nucleo/Mensagens.h"
#include "registers/uFrm_CadastroInterno.h"

namespace cad {

namespace {

const QString kMsgIncompativel =
    QStringLiteral("Tipo de Informação incompatível com campo selecionado");

}  // namespace

PainelPesquisa::PainelPesquisa(QVector<ColunaPesquisa> colunas, Opcoes opcoes, QWidget* pai)
    : QWidget(pai), opcoes_(std::move(opcoes)) {
  disposicao_ = new QVBoxLayout(this);
  disposicao_->setContentsMargins(0, 0, 0, 0);
  rotulo_ = new QLabel(opcoes_.rotuloInicial, this);
  rotulo_->setObjectName(QStringLiteral("LProcura"));
  QFont negrito = rotulo_->font();
  negrito.setBold(true);
  rotulo_->setFont(negrito);
  procura_ = new QLineEdit(this);
  procura_->setObjectName(opcoes_.nomeProcura);
  QPalette cinza = procura_->palette();
  cinza.setColor(QPalette::Base, kClSilver);
  procura_->setPalette(cinza);
  modelo_ = new ModeloLinhas(std::move(colunas), this);
  grade_ = interno::Grade(QStringLiteral("DBGrid1"), this);
  grade_->setModel(modelo_);
  disposicao_->addWidget(rotulo_);
  disposicao_->addWidget(procura_);
  disposicao_->addWidget(grade_, 1);

  connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int c) { clicaTitulo(c); });
  connect(procura_, &QLineEdit::textEdited, this, [this](const QString& t) {
    const QString maiusculo = t.toUpper();
    if (maiusculo != t) procura_->setText(maiusculo);
    procuraTexto(maiusculo);
  });
  connect(grade_, &QTableView::doubleClicked, this,
          [this](const QModelIndex& i) { emit escolhida(i.isValid() ? i.row() : linhaAtual()); });
  procura_->installEventFilter(this);
  grade_->installEventFilter(this);
}

void PainelPesquisa::reiniciar(bd::Linhas linhas) {
  rotulo_->setText(opcoes_.rotuloInicial);
  procura_->clear();
  rotulo_->setVisible(opcoes_.procuraSempreVisivel);
  procura_->setVisible(opcoes_.procuraSempreVisivel);
  modelo_->definirColunaClara(-1);
  modelo_->definirLinhas(std::move(linhas));
  // Each column as wide as what it holds (a CPF, a date), the last one taking the rest.
  grade_->resizeColumnsToContents();
  if (modelo_->rowCount() > 0) grade_->selectRow(0);
}

void PainelPesquisa::clicaTitulo(int coluna) {
  if (coluna < 0 || coluna >= modelo_->columnCount()) return;
  rotulo_->show();
  procura_->show();
  // Sorting keeps the chosen row chosen.
  const QStringList atual = modelo_->primeirasColunas(linhaAtual());
  modelo_->ordenarPor(coluna);
  for (int i = 0; i < modelo_->rowCount() && !atual.isEmpty(); ++i)
    if (modelo_->primeirasColunas(i) == atual) {
      grade_->selectRow(i);
      break;
    }
  rotulo_->setText(QStringLiteral("Informe ") + modelo_->colunas()[coluna].titulo);
  modelo_->definirColunaClara(coluna);
  procura_->clear();
  procura_->setFocus();
}

void PainelPesquisa::procuraTexto(const QString& digitado) {
  if (!opcoes_.pesquisa) return;
  const int c = modelo_->colunaOrdenada();
  if (c < 0) return;
  QString texto = digitado;
  const int largura = opcoes_.preencher.value(modelo_->colunas()[c].coluna.toUpper(), 0);
  while (texto.size() < largura)
    texto.prepend(u'0');
  try {
    const int linha = modelo_->maisProximo(texto);
    // Past the last row the search stays on the last one.
    const int alvo = linha >= 0 ? linha : modelo_->rowCount() - 1;
    if (alvo >= 0) grade_->selectRow(alvo);
  } catch (const std::invalid_argument&) {
    Atencao(kMsgIncompativel);
    procura_->clear();
  }
}

int PainelPesquisa::linhaAtual() const {
  const QModelIndex i = grade_->currentIndex();
  return i.isValid() && i.row() < modelo_->rowCount() ? i.row() : -1;
}

bool PainelPesquisa::eventFilter(QObject* o, QEvent* ev) {
  if (ev->type() != QEvent::KeyPress) return QWidget::eventFilter(o, ev);
  auto* k = static_cast<QKeyEvent*>(ev);
  const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
  if (enter && opcoes_.enterEscolhe && (o == procura_ || o == grade_)) {
    emit escolhida(linhaAtual());
    return true;
  }
  if (o == procura_ && k->key() == Qt::Key_Down) {
    grade_->setFocus();
    return true;
  }
  return QWidget::eventFilter(o, ev);
}

}  // namespace cad
