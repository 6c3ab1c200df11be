#pragma once

#include <QHash>
#include <QWidget>

#include "app/dados/Linha.h"
#include "registers/ModeloLinhas.h"

class QLabel;
class QLineEdit;
class QTableView;
class QVBoxLayout;

namespace cad {

// The search over a grid that the lookup dialogs and the registers' simple search share: a
// label and an upper-case edit above a read-only grid. A click on a column title sorts on
// that column, says "Informe " + its title and opens the edit; each key typed moves to the
// nearest row; Enter (in the edit or the grid) or a double click chooses the current row.
class PainelPesquisa : public QWidget {
  Q_OBJECT

 public:
  struct Opcoes {
    // Width to which the typed text is put "0" in front of while the grid is sorted on that
    // column (upper-case column names); other columns are searched as typed.
    QHash<QString, int> preencher;
    // Off: a title click still shows the edit, but typing searches nothing.
    bool pesquisa = true;
    // The edit is always shown (otherwise only after a title click) and the label's first
    // caption.
    bool procuraSempreVisivel = false;
    QString rotuloInicial = QStringLiteral("Valor");
    // Off: only a double click chooses.
    bool enterEscolhe = true;
    QString nomeProcura = QStringLiteral("Procura");
  };

  PainelPesquisa(QVector<ColunaPesquisa> colunas, Opcoes opcoes, QWidget* pai = nullptr);

  ModeloLinhas* modelo() const { return modelo_; }
  QTableView* grade() const { return grade_; }
  QLineEdit* procura() const { return procura_; }
  QLabel* rotulo() const { return rotulo_; }
  // Where a window puts its own lines between the edit and the grid.
  QVBoxLayout* disposicao() const { return disposicao_; }

  // New rows, and the look of a fresh search: the first caption, the edit emptied (and
  // hidden unless always shown), every column grey, no sort.
  void reiniciar(bd::Linhas linhas);
  // A click on a column title.
  void clicaTitulo(int coluna);
  // The search for a typed text (the edit's change).
  void procuraTexto(const QString& digitado);
  // Current row of the grid; -1 when there is none.
  int linhaAtual() const;

 signals:
  // The clerk chose a row (-1 when the grid has none).
  void escolhida(int linha);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  Opcoes opcoes_;
  ModeloLinhas* modelo_;
  QTableView* grade_;
  QLabel* rotulo_;
  QLineEdit* procura_;
  QVBoxLayout* disposicao_;
};

}  // namespace cad
