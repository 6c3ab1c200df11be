#include "app/janelas/CaixasMensagem.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "app/janelas/DonoDaCaixa.h"
#include "app/janelas/uCabeNaTela.h"
#include "app/nucleo/Mensagens.h"

namespace {

// A message box grows with its text: a list of employees or rows would push its buttons
// past the bottom of the clerk's screen. Past these, or past the room's height, the text is
// shown in a scrolling area.
constexpr int kLinhasNaCaixa = 20;
constexpr int kCaracteresNaCaixa = 2000;
constexpr int kLarguraDaLonga = 760;

bool longo(const QString& texto) {
  return texto.count(u'\n') >= kLinhasNaCaixa || texto.size() > kCaracteresNaCaixa;
}

// Whether the box's text, wrapped as the box wraps it (its lines at most half the screen wide,
// less its icon), with its buttons below, is taller than its room: such a text is shown
// scrolling instead, its buttons in sight.
bool maisAltaQueASala(const QMessageBox& caixa, const QString& texto) {
  const QRect area = AreaDaJanela(&caixa);
  if (area.isEmpty()) return false;
  constexpr int kIconeEMargens = 100, kBotoesEMargens = 120;
  const int largura = std::max(200, std::min(area.width() / 2, 500) - kIconeEMargens);
  const int altura =
      caixa.fontMetrics()
          .boundingRect(QRect(0, 0, largura, 1 << 20), Qt::TextWordWrap | Qt::TextExpandTabs, texto)
          .height();
  return altura + kBotoesEMargens + QuadroDaJanela(&caixa).height() - caixa.height() >
         area.height();
}

QStyle::StandardPixmap figura(TipoMensagem t) {
  switch (t) {
    case TipoMensagem::Confirmacao:
      return QStyle::SP_MessageBoxQuestion;
    case TipoMensagem::Erro:
      return QStyle::SP_MessageBoxCritical;
    case TipoMensagem::Atencao:
      return QStyle::SP_MessageBoxWarning;
    case TipoMensagem::Informacao:
      break;
  }
  return QStyle::SP_MessageBoxInformation;
}

// The whole text, selectable and scrolling, in a box that fits the screen.
bool mostraLonga(const PedidoMensagem& p, QWidget* pai) {
  QDialog caixa(pai);
  caixa.setObjectName(QStringLiteral("CaixaMensagemLonga"));
  caixa.setWindowTitle(p.titulo);
  auto* v = new QVBoxLayout(&caixa);
  auto* linha = new QHBoxLayout;
  auto* icone = new QLabel(&caixa);
  const int lado = caixa.style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
  icone->setPixmap(caixa.style()->standardIcon(figura(p.tipo)).pixmap(lado, lado));
  linha->addWidget(icone, 0, Qt::AlignTop);
  auto* texto = new QPlainTextEdit(p.texto, &caixa);
  texto->setObjectName(QStringLiteral("TextoMensagem"));
  texto->setReadOnly(true);
  linha->addWidget(texto, 1);
  v->addLayout(linha);
  auto* botoes = new QDialogButtonBox(&caixa);
  if (p.tipo == TipoMensagem::Confirmacao) {
    QPushButton* sim = botoes->addButton(QStringLiteral("&Sim"), QDialogButtonBox::AcceptRole);
    QPushButton* nao = botoes->addButton(QStringLiteral("&Não"), QDialogButtonBox::RejectRole);
    (p.padraoSim ? sim : nao)->setDefault(true);
    (p.padraoSim ? sim : nao)->setFocus();
  } else {
    botoes->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
  }
  QObject::connect(botoes, &QDialogButtonBox::accepted, &caixa, &QDialog::accept);
  QObject::connect(botoes, &QDialogButtonBox::rejected, &caixa, &QDialog::reject);
  v->addWidget(botoes);
  CabeNaTela(&caixa);
  const QRect area = AreaDaJanela(&caixa);
  const int linhas = int(p.texto.count(u'\n')) + 2;
  const int desejada = linhas * texto->fontMetrics().lineSpacing() + 120;
  caixa.resize(std::min(kLarguraDaLonga, area.width() * 9 / 10),
               std::min(desejada, area.height() * 7 / 10));
  return caixa.exec() == QDialog::Accepted && p.tipo == TipoMensagem::Confirmacao;
}

bool mostraCaixa(const PedidoMensagem& p) {
  // Its owner is given here, never left to Qt: the box opens centred on it.
  QWidget* pai = DonoDaCaixa();
  if (longo(p.texto)) return mostraLonga(p, pai);
  if (p.tipo == TipoMensagem::Confirmacao) {
    QMessageBox caixa(QMessageBox::Question, p.titulo, p.texto, QMessageBox::Yes | QMessageBox::No,
                      pai);
    if (maisAltaQueASala(caixa, p.texto)) return mostraLonga(p, pai);
    caixa.setDefaultButton(p.padraoSim ? QMessageBox::Yes : QMessageBox::No);
    caixa.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
    caixa.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
    // Kept clear of the menu and the status bars, as every window is.
    CabeNaTela(&caixa);
    return caixa.exec() == QMessageBox::Yes;
  }
  const QMessageBox::Icon icone = p.tipo == TipoMensagem::Erro      ? QMessageBox::Critical
                                  : p.tipo == TipoMensagem::Atencao ? QMessageBox::Warning
                                                                    : QMessageBox::Information;
  QMessageBox caixa(icone, p.titulo, p.texto, QMessageBox::Ok, pai);
  if (maisAltaQueASala(caixa, p.texto)) return mostraLonga(p, pai);
  CabeNaTela(&caixa);
  caixa.exec();
  return false;
}

}  // namespace

void InstalaCaixasDeMensagem() {
  InstalaApresentadorMensagens(mostraCaixa);
}
