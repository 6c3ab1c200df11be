#include "support/VigiaDasJanelas.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWindow>

#include "app/janelas/uCabeNaTela.h"

namespace {

// Sees the dialog's window as it is handed to the window system. Installed on it as the
// dialog's own show event begins, before the program's filters (which the program installs
// while that event is handed to them), it is called after them and sees the frame they left.
class AoMapear : public QObject {
 public:
  AoMapear(QDialog* janela, std::optional<QRect>& quadro)
      : QObject(janela), janela_(janela), quadro_(quadro) {}

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Show && janela_ && !quadro_) quadro_ = QuadroDaJanela(janela_);
    return false;
  }

 private:
  QPointer<QDialog> janela_;
  std::optional<QRect>& quadro_;
};

}  // namespace

VigiaDasJanelas::VigiaDasJanelas(QList<const QWidget*> deixadas) : deixadas_(std::move(deixadas)) {
  qApp->installEventFilter(this);
}

VigiaDasJanelas::~VigiaDasJanelas() {
  qApp->removeEventFilter(this);
  for (Janela& j : janelas_)
    if (j.janela)
      for (AoMapear* f : j.janela->findChildren<AoMapear*>(Qt::FindDirectChildrenOnly))
        delete f;
}

QString VigiaDasJanelas::texto(const QRect& r) {
  return QStringLiteral("%1, %2 (%3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

const VigiaDasJanelas::Janela* VigiaDasJanelas::de(const QWidget* janela) const {
  for (const Janela& j : janelas_)
    if (j.janela == janela) return &j;
  return nullptr;
}

VigiaDasJanelas::Janela* VigiaDasJanelas::achada(const QWidget* janela) {
  return const_cast<Janela*>(de(janela));
}

QStringList VigiaDasJanelas::faltas() const {
  QStringList r;
  for (const Janela& j : janelas_) {
    if (!j.aoMapear)
      r << j.nome + QStringLiteral(": não chegou à tela");
    else if (!j.depois.isEmpty())
      r << QStringLiteral("%1: em %2 ao ir à tela, depois em %3")
               .arg(j.nome, texto(*j.aoMapear), j.depois.join(QStringLiteral("; ")));
  }
  return r;
}

bool VigiaDasJanelas::eventFilter(QObject* objeto, QEvent* e) {
  if (!objeto->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(objeto);
  if (e->type() == QEvent::Show) {
    auto* d = qobject_cast<QDialog*>(w);
    if (!d || !d->isWindow() || deixadas_.contains(d) || !d->windowHandle() || achada(d))
      return false;
    janelas_.push_back({d,
                        d->objectName().isEmpty()
                            ? QString::fromLatin1(d->metaObject()->className())
                            : d->objectName(),
                        {},
                        {}});
    d->windowHandle()->installEventFilter(new AoMapear(d, janelas_.back().aoMapear));
  } else if (e->type() == QEvent::Move || e->type() == QEvent::Resize) {
    if (Janela* j = achada(w); j && j->aoMapear) {
      const QRect quadro = QuadroDaJanela(w);
      if (quadro != *j->aoMapear) j->depois << texto(quadro);
    }
  }
  return false;
}
