/*
 * Builds the entry dialog, fills in the hour values on request and turns the typed texts into
 * numbers. The caller sets up the hour fields with MostraHoraExtra or PreencheHoraExtra before
 * running the dialog, then reads confirmado_, which Lancar sets only when all four texts have
 * parsed. In between, QuantidadeSaiu works from the texts on screen, not from the amounts passed
 * in.
 */
#include "employees/uFrm_Lancamento.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/dados/uArredondamento.h"
#include "app/janelas/uControles.h"
#include "app/janelas/uFiltrosTecla.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uFormatacao.h"

namespace {

// A number typed with a decimal comma ("1,5"); nullopt when it is not one. Dots are never
// decimals here: "1.5" is fifteen.
std::optional<bd::Decimal> leNumero(const QString& texto) {
  // Removing the dots first lets a grouped number through: "1.234,5" is read as "1234,5". The copy
  // is needed because remove changes the string in place.
  return bd::DecimalDeTexto(QString(texto).remove(u'.'));
}

// Gives nullopt for an empty text, for "12,5" and for a number too large for an int.
std::optional<int> leInteiro(const QString& texto) {
  bool ok = false;
  const int v = texto.trimmed().toInt(&ok);
  return ok ? std::optional<int>(v) : std::nullopt;
}

}  // namespace

TFrm_Lancamento::TFrm_Lancamento(QWidget* pai) : QDialog(pai) {
  setObjectName(QStringLiteral("TFrm_Lancamento"));
  setWindowTitle(QStringLiteral("Lançamento"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setStyleSheet(QStringLiteral("QDialog { background: white; }"));
  auto* g = new QGridLayout(this);
  // Puts the label at `linha` and its field one row below, so a second band of fields has to start
  // two rows further down, at row 2.
  auto campo = [this, g](const char* nome, const QString& rotulo, const QString& texto, int linha,
                         int coluna, QLabel** r = nullptr) {
    auto* e = new QLineEdit(texto, this);
    e->setObjectName(QString::fromLatin1(nome));
    e->setAlignment(Qt::AlignRight);
    InstalaTeclaValor(e);
    auto* l = new QLabel(rotulo, this);
    l->setBuddy(e);
    g->addWidget(l, linha, coluna);
    g->addWidget(e, linha + 1, coluna);
    if (r) *r = l;
    return std::pair{e, l};
  };
  const QString zero = QStringLiteral("0,00");
  quantidade_ = campo("E_Quantidade", QStringLiteral("Quantidade"), zero, 0, 0).first;
  valor_ = campo("E_Valor", QStringLiteral("Valor"), zero, 0, 1).first;
  prazo_ = campo("E_Prazo", QStringLiteral("Prazo"), QStringLiteral("999"), 0, 2).first;
  prazoTotal_ =
      campo("E_Prazo_Total", QStringLiteral("Prazo Total"), QStringLiteral("999"), 0, 3).first;
  auto* lancar = new QPushButton(QStringLiteral("&Lançar"), this);
  lancar->setObjectName(QStringLiteral("Botao_Lancar"));
  // Buttons in a QDialog are auto-default, which would let Enter in a field press this one; Enter
  // is handled in keyPressEvent instead.
  lancar->setAutoDefault(false);
  g->addWidget(lancar, 1, 4);
  const auto [simples, lSimples] =
      campo("E_HoraSimples", QStringLiteral("Valor hora extra simples"), zero, 2, 0);
  const auto [calculada, lCalculada] =
      campo("E_HoraCalculada", QStringLiteral("Valor hora extra 50%"), zero, 2, 1);
  const auto [base, lBase] = campo("E_BaseCalculo", QStringLiteral("Base de cálculo"), zero, 2, 2);
  horaSimples_ = simples;
  horaCalculada_ = calculada;
  baseCalculo_ = base;
  rotuloHoraCalculada_ = lCalculada;
  rotuloHoraCalculada_->setObjectName(QStringLiteral("L_HoraCalculada"));
  // The labels are listed with their fields so that MostraHoraExtra hides or shows both together.
  camposHora_ = {simples, lSimples, calculada, lCalculada, base, lBase};
  setTabOrder(quantidade_, valor_);
  setTabOrder(valor_, prazo_);
  setTabOrder(prazo_, prazoTotal_);
  setTabOrder(prazoTotal_, lancar);
  connect(quantidade_, &QLineEdit::editingFinished, this, &TFrm_Lancamento::QuantidadeSaiu);
  connect(lancar, &QPushButton::clicked, this, &TFrm_Lancamento::Lancar);
}

void TFrm_Lancamento::MostraHoraExtra(bool mostrar) {
  // Kept as a flag because isVisible() on the fields is false until the dialog itself is on
  // screen.
  horasVisiveis_ = mostrar;
  for (QWidget* w : camposHora_)
    w->setVisible(mostrar);
}

void TFrm_Lancamento::PreencheHoraExtra(int percentual, Dinheiro base, Dinheiro horaSimples,
                                        Dinheiro horaExtra) {
  MostraHoraExtra(true);
  rotuloHoraCalculada_->setText(QStringLiteral("Valor hora extra %1%").arg(percentual));
  const QString mascara = QStringLiteral("#####0.00");
  baseCalculo_->setText(FormataNumero(mascara, base));
  horaSimples_->setText(FormataNumero(mascara, horaSimples));
  horaCalculada_->setText(FormataNumero(mascara, horaExtra));
  prazo_->setText(QStringLiteral("1"));
  prazoTotal_->setText(QStringLiteral("1"));
}

void TFrm_Lancamento::QuantidadeSaiu() {
  if (!horasVisiveis_) return;
  // The hour value as shown, already rounded to cents. Without an hour value or a quantity
  // the value typed stays as it is.
  const auto hora = Dinheiro::deTexto(horaCalculada_->text());
  const auto quantidade = bd::DecimalDeTexto(quantidade_->text());
  // The hour fields start at "0,00", so an entry that shows them without filling them in keeps the
  // value typed by hand.
  if (!hora || !quantidade || *hora <= Dinheiro() || !bd::Positivo(*quantidade)) return;
  try {
    // An hour value of 15,75 and a quantity of 2 give 31,50.
    valor_->setText(FormataNumero(QStringLiteral("###########0.00"),
                                  bd::ProporcaoDecimal(*hora, *quantidade, 1)));
  } catch (const bd::ForaDoAlcance&) {
    // A quantity no amount can hold gives no value: the one typed stays, and the entry's
    // value is checked by its column when it is saved.
  }
}

void TFrm_Lancamento::Lancar() {
  const auto quantidade = leNumero(quantidade_->text());
  const auto valor = Dinheiro::deTexto(valor_->text().trimmed());
  const auto prazo = leInteiro(prazo_->text());
  const auto prazoTotal = leInteiro(prazoTotal_->text());
  // Only the parsing is checked here: zeros pass, and "0,00" is a valid quantity or value. On a
  // refusal confirmado_ is left as it was.
  if (!quantidade || !valor || !prazo || !prazoTotal) {
    Atencao(QStringLiteral("Informação inválida!"));
    return;
  }
  // Set before accept(), since the caller reads it as soon as exec() returns.
  confirmado_ =
      ValoresLancamento{double(bd::Valor(*quantidade).real()), *valor, *prazo, *prazoTotal};
  accept();
}

void TFrm_Lancamento::keyPressEvent(QKeyEvent* e) {
  // Keys that the Enter handling does not take go on to QDialog, which keeps Escape closing the
  // dialog.
  if (!EnterPassaAoSeguinte(this, e, true)) QDialog::keyPressEvent(e);
}
