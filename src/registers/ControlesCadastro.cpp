#include "registers/ControlesCadastro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QValidator>

#include "app/janelas/uFiltrosTecla.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uFormatacao.h"

namespace cad {

namespace {

const char* const kPropriedade = "folhaCampoDeDados";
// Set when the clerk types into an edit, cleared when the row's value is shown again.
// (QLineEdit's own modified flag does not survive a validator that rewrites the text.)
const char* const kEditado = "folhaEditado";

bd::Valor valorDoControle(const QWidget* w, const CampoTela& c, bool& ok) {
  ok = true;
  if (auto* cb = qobject_cast<const QCheckBox*>(w))
    return cb->isChecked() ? c.marcado : c.desmarcado;
  if (auto* combo = qobject_cast<const QComboBox*>(w)) return combo->currentText();
  if (auto* memo = qobject_cast<const QPlainTextEdit*>(w)) return memo->toPlainText();
  const auto* e = qobject_cast<const QLineEdit*>(w);
  if (!e) return {};
  const QString t = e->text();
  switch (c.tipo) {
    case CampoTela::Tipo::Valor: {
      if (t.trimmed().isEmpty()) return {};
      const auto d = Dinheiro::deTexto(t);
      if (!d) ok = false;
      return d ? bd::Valor(*d) : bd::Valor();
    }
    case CampoTela::Tipo::Inteiro: {
      if (t.trimmed().isEmpty()) return {};
      bool n = false;
      const qlonglong v = t.trimmed().toLongLong(&n);
      ok = n;
      return n ? bd::Valor(v) : bd::Valor();
    }
    case CampoTela::Tipo::Data: {
      // An empty date edit holds only the mask's slashes.
      QString s = t;
      s.remove(u'/').remove(u' ');
      if (s.isEmpty()) return {};
      const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
      ok = d.isValid();
      return d.isValid() ? bd::Valor(d) : bd::Valor();
    }
    default:
      return t;
  }
}

QString textoParaControle(const bd::Valor& v, const CampoTela& c) {
  if (v.nulo()) return QString();
  switch (c.tipo) {
    case CampoTela::Tipo::Valor:
      return FormataNumero(c.formato, v.dinheiro());
    case CampoTela::Tipo::Data:
      return v.data().toString(QStringLiteral("dd/MM/yyyy"));
    default:
      return v.texto();
  }
}

}  // namespace

bool ControleDeDados(const QWidget* w) {
  return w && w->property(kPropriedade).toBool();
}

QWidget* CriaControle(const CampoTela& c, QWidget* pai) {
  QWidget* w = nullptr;
  switch (c.tipo) {
    case CampoTela::Tipo::Lista: {
      auto* combo = new QComboBox(pai);
      combo->addItems(c.itens);
      combo->setCurrentIndex(-1);
      w = combo;
      break;
    }
    case CampoTela::Tipo::Marcacao:
      w = new QCheckBox(c.rotulo, pai);
      break;
    case CampoTela::Tipo::Memo:
      w = new QPlainTextEdit(pai);
      break;
    default: {
      auto* e = new QLineEdit(pai);
      if (c.largura > 0) e->setMaxLength(c.largura);
      if (!c.mascara.isEmpty()) e->setInputMask(c.mascara);
      if (c.tipo == CampoTela::Tipo::Senha) e->setEchoMode(QLineEdit::Password);
      if (c.tipo == CampoTela::Tipo::Valor) {
        e->setAlignment(Qt::AlignRight);
        InstalaTeclaValor(e);
      } else if (c.tipo == CampoTela::Tipo::Inteiro) {
        e->setAlignment(Qt::AlignRight);
        InstalaTeclaNumerica(e);
      } else if (c.tipo == CampoTela::Tipo::Data && c.mascara.isEmpty()) {
        e->setInputMask(QStringLiteral("99/99/9999;_"));
      } else if (c.maiusculas && c.mascara.isEmpty()) {
        e->setValidator(new ValidadorMaiusculas(e));
      }
      w = e;
      break;
    }
  }
  w->setObjectName(c.controle);
  w->setProperty(kPropriedade, true);
  return w;
}

void DefineEdicao(QWidget* w, bool editavel) {
  if (auto* cb = qobject_cast<QCheckBox*>(w)) {
    cb->setEnabled(editavel);
    return;
  }
  if (auto* e = qobject_cast<QLineEdit*>(w))
    e->setReadOnly(!editavel);
  else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
    m->setReadOnly(!editavel);
  else if (auto* combo = qobject_cast<QComboBox*>(w))
    combo->setEnabled(editavel);
  QPalette p = w->palette();
  p.setColor(QPalette::Base, editavel ? kClSkyBlue : kClSilver);
  p.setColor(QPalette::Button, editavel ? kClSkyBlue : kClSilver);
  w->setPalette(p);
}

void LigacaoCampos::ligar(QWidget* controle, const CampoTela& campo,
                          std::function<Conjunto*()> nivel) {
  ligacoes_.append({controle, campo, std::move(nivel)});
  const int i = int(ligacoes_.size()) - 1;
  auto puxarEste = [this, i] {
    if (!mostrando_) puxar(ligacoes_[i]);
  };
  if (auto* e = qobject_cast<QLineEdit*>(controle)) {
    connect(e, &QLineEdit::textEdited, this, [e] { e->setProperty(kEditado, true); });
    connect(e, &QLineEdit::editingFinished, this, puxarEste);
  } else if (auto* combo = qobject_cast<QComboBox*>(controle))
    connect(combo, &QComboBox::activated, this, puxarEste);
  else if (auto* cb = qobject_cast<QCheckBox*>(controle))
    connect(cb, &QCheckBox::clicked, this, puxarEste);
}

void LigacaoCampos::mostrar(const Ligacao& l) {
  const Conjunto* c = l.nivel();
  const bd::Valor v =
      c && c->tem(l.campo.coluna) && c->atual() >= 0 ? c->valor(l.campo.coluna) : bd::Valor();
  if (auto* cb = qobject_cast<QCheckBox*>(l.controle)) {
    cb->setChecked(!v.nulo() && v.texto() == l.campo.marcado);
  } else if (auto* combo = qobject_cast<QComboBox*>(l.controle)) {
    combo->setCurrentIndex(combo->findText(v.texto()));
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(l.controle)) {
    if (memo->toPlainText() != v.texto()) memo->setPlainText(v.texto());
  } else if (auto* e = qobject_cast<QLineEdit*>(l.controle)) {
    e->setText(textoParaControle(v, l.campo));
    e->setProperty(kEditado, false);
  }
}

void LigacaoCampos::mostrar() {
  if (puxandoTodos_) {
    mostrarDepois_ = true;
    return;
  }
  mostrando_ = true;
  for (const Ligacao& l : ligacoes_)
    mostrar(l);
  mostrando_ = false;
}

void LigacaoCampos::puxar(const Ligacao& l) {
  Conjunto* c = l.nivel();
  if (!c || !c->editando() || !c->tem(l.campo.coluna)) return;
  // Only what the clerk typed goes into the row: an edit shows a name in capitals, and
  // that must not rewrite the stored name when the field is not touched.
  auto* e = qobject_cast<QLineEdit*>(l.controle);
  if (e && !e->property(kEditado).toBool()) return;
  bool ok = true;
  const bd::Valor novo = valorDoControle(l.controle, l.campo, ok);
  if (!ok) {
    Atencao(QStringLiteral("Informação inválida!"));
    mostrando_ = true;
    mostrar(l);
    mostrando_ = false;
    return;
  }
  if (e) e->setProperty(kEditado, false);
  const bd::Valor atual = c->valor(l.campo.coluna);
  // Only a real change counts: a field never touched stays null (and an empty key is
  // then refused when the row is posted).
  const bool igual = (novo.nulo() && atual.nulo()) ||
                     (!novo.nulo() && !atual.nulo() && novo.texto() == atual.texto());
  if (!igual) c->definir(l.campo.coluna, novo);
}

void LigacaoCampos::aplicarLarguras() {
  for (const Ligacao& l : ligacoes_) {
    auto* e = qobject_cast<QLineEdit*>(l.controle);
    const Conjunto* c = l.nivel();
    if (!e || !c || l.campo.largura > 0 || !e->inputMask().isEmpty()) continue;
    const bd::InfoColuna* info = c->info(l.campo.coluna);
    if (info && info->tipo == bd::InfoColuna::Tipo::Texto && info->tamanho > 0)
      e->setMaxLength(info->tamanho);
  }
}

void LigacaoCampos::puxar(const Conjunto* nivel) {
  // Every edit of the level first, then show the row once: showing resets what the other
  // edits hold.
  puxandoTodos_ = true;
  mostrarDepois_ = false;
  try {
    for (const Ligacao& l : ligacoes_)
      if (l.nivel() == nivel) puxar(l);
  } catch (...) {
    puxandoTodos_ = false;
    mostrar();
    throw;
  }
  puxandoTodos_ = false;
  if (mostrarDepois_) mostrar();
}

}  // namespace cad
