#pragma once

#include <QString>
#include <QWidget>

#include "app/dados/Periodo.h"

class QBoxLayout;
class QDialog;
class QLineEdit;
class QListWidget;
class QPushButton;

// "0" in front until the period code has two characters.
QString CompletaMes(QString mes);
// The last day of a period 01-12 as "dd/mm/yyyy"; empty for any other period.
QString UltimoDiaDoMes(const Periodo& periodo);

// The period dialogs take a code from "01" to "30": a number that does not sort after "30"
// (as text, so a lone "4" does) and is not "00".
bool MesDeFolhaValido(const QString& mes);
inline constexpr char16_t kMensagemMesInvalido[] =
    u"Atenção, favor informar mês/folha Válido, de 01 a 30";

// The period of a report dialog: the thirty periods of the session year in a list, the period
// code typed or picked, and the year, always the session's (read-only). The report selector
// and the period dialogs share it.
class PainelPeriodo : public QWidget {
  Q_OBJECT

 public:
  explicit PainelPeriodo(QWidget* dono);

  QListWidget* ListBox1 = nullptr;
  QLineEdit* EMes = nullptr;
  QLineEdit* EAno = nullptr;

  // The session period: its item selected, its code and year in the edits, focus on the list.
  void MostraPeriodoDaSessao(const Periodo& sessao);
  // The period typed: null, with `problema` quoting what was typed, when it is not one.
  Periodo PeriodoEscolhido(QString* problema = nullptr) const;
  // A click copies the item's code; leaving the code pads it and selects its item.
  void ListBox1Click();
  void EMesExit();

 signals:
  // A double-click on an item, after its code was copied: the dialog runs its request.
  void itemEscolhido();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
};

// A grey, read-only edit that Tab skips.
QLineEdit* EdicaoCinza(QWidget* dono, const QString& nome, int largura, int maximo = 0);

// The button row of a report dialog: "&Visualizar" and "&Fechar" (which closes the dialog),
// added at the end of `corpo`. Neither is a default button: Enter moves the focus.
struct BotoesRelatorio {
  QPushButton* visualizar;
  QPushButton* fechar;
};
BotoesRelatorio CriaBotoesRelatorio(QDialog* dialogo, QBoxLayout* corpo);
