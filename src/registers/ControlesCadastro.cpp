#include "registers/ControlesCadastro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include "app/dados/Leituras.h"
#include "app/janelas/uCabeNaTela.h"
#include "app/janelas/uCampoSenha.h"
#include "app/janelas/uCampoSomenteLeitura.h"
#include "app/janelas/uControles.h"
#include "app/janelas/uCores.h"
#include "app/janelas/uFiltrosTecla.h"
#include "app/naturezas/Colunas.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uFormatacao.h"
#include "app/nucleo/uGlobal.h"

namespace cad {

namespace {

const char* const kPropriedade = "folhaCampoDeDados";
// Set when the clerk types into an edit or picks in a list, cleared when the row's value is
// shown again. (QLineEdit's own modified flag does not survive a validator that rewrites
// the text.)
const char* const kEditado = "folhaEditado";

QString formatoDe(const CampoTela& c) {
  if (!c.formato.isEmpty()) return c.formato;
  return c.tipo == CampoTela::Tipo::Valor ? kMascaraDinheiro : QString();
}

// An exact decimal typed the Brazilian way ("1.234,5678", "-0,5") at the column's scale;
// nullopt when it is not a number or has more decimals than the column keeps.
std::optional<bd::Decimal> leDecimal(QString t, int escala) {
  t = t.trimmed();
  if (t.contains(u',')) t.remove(u'.').replace(u',', u'.');
  bool negativo = t.startsWith(u'-');
  if (negativo || t.startsWith(u'+')) t.remove(0, 1);
  const qsizetype ponto = t.indexOf(u'.');
  QString inteira = ponto < 0 ? t : t.left(ponto);
  QString fracao = ponto < 0 ? QString() : t.mid(ponto + 1);
  const int casas = -escala;
  if (inteira.isEmpty() && fracao.isEmpty()) return std::nullopt;
  for (const QString* s : {&inteira, &fracao})
    for (QChar ch : *s)
      if (!ch.isDigit()) return std::nullopt;
  if (fracao.size() > casas) return std::nullopt;
  fracao = fracao.leftJustified(casas, u'0');
  bool ok = false;
  const qlonglong m = (inteira.isEmpty() ? QStringLiteral("0") : inteira + fracao).toLongLong(&ok);
  if (!ok) return std::nullopt;
  return bd::Decimal{negativo ? -m : m, escala};
}

bd::Valor valorDoControle(const QWidget* w, const CampoTela& c, const bd::InfoColuna* info,
                          bool& ok) {
  ok = true;
  if (auto* cb = qobject_cast<const QCheckBox*>(w))
    return cb->isChecked() ? c.marcado : c.desmarcado;
  if (auto* combo = qobject_cast<const QComboBox*>(w)) {
    if (c.tipo == CampoTela::Tipo::ListaCodificada)
      return combo->currentIndex() < 0 ? bd::Valor() : bd::Valor(combo->currentData().toString());
    return combo->currentText();
  }
  if (auto* memo = qobject_cast<const QPlainTextEdit*>(w)) return memo->toPlainText();
  const auto* e = qobject_cast<const QLineEdit*>(w);
  if (!e) return {};
  const QString t = e->text();
  // An emptied masked edit still holds the mask's punctuation ("..-", "/  /"): empty.
  if (!e->inputMask().isEmpty()) {
    bool algum = false;
    for (QChar ch : t)
      algum = algum || ch.isLetterOrNumber();
    if (!algum) return {};
  }
  switch (c.tipo) {
    case CampoTela::Tipo::Valor: {
      if (t.trimmed().isEmpty()) return {};
      const auto d = Dinheiro::deTexto(t);
      if (!d) ok = false;
      return d ? bd::Valor(*d) : bd::Valor();
    }
    case CampoTela::Tipo::Inteiro: {
      QString s = t.trimmed();
      if (s.isEmpty()) return {};
      if (!formatoDe(c).isEmpty()) s.remove(u'.');  // thousands of a shown mask
      bool n = false;
      const qlonglong v = s.toLongLong(&n);
      ok = n;
      return n ? bd::Valor(v) : bd::Valor();
    }
    case CampoTela::Tipo::Decimal: {
      if (t.trimmed().isEmpty()) return {};
      const auto d = leDecimal(t, info ? info->escala : -2);
      ok = d.has_value();
      return d ? bd::Valor(*d) : bd::Valor();
    }
    case CampoTela::Tipo::Data: {
      const QDate d = leitura::Data(t);
      ok = d.isValid();
      return d.isValid() ? bd::Valor(d) : bd::Valor();
    }
    default:
      return t;
  }
}

QString textoParaControle(const bd::Valor& v, const CampoTela& c) {
  if (v.nulo()) return QString();
  const QString formato = formatoDe(c);
  switch (c.tipo) {
    case CampoTela::Tipo::Valor:
      return FormataNumero(formato, v.dinheiro());
    case CampoTela::Tipo::Inteiro:
      return formato.isEmpty() ? v.texto() : FormataInteiro(formato, v.inteiro());
    case CampoTela::Tipo::Decimal:
      if (formato.isEmpty()) return v.texto();
      // A stored NUMERIC is shown from its digits; only a floating column goes through real().
      return v.tipo() == bd::Valor::Tipo::Decimal ? FormataNumero(formato, v.decimal())
                                                  : FormataNumero(formato, v.real());
    case CampoTela::Tipo::Data:
      return v.data().toString(QStringLiteral("dd/MM/yyyy"));
    default:
      return v.texto();
  }
}

// What a control holds as the clerk typed it.
QString textoDoControle(const QWidget* w) {
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (auto* combo = qobject_cast<const QComboBox*>(w)) return combo->currentText();
  if (auto* memo = qobject_cast<const QPlainTextEdit*>(w)) return memo->toPlainText();
  return {};
}

bool tocado(const QWidget* w) {
  return w->property(kEditado).toBool();
}

}  // namespace

QString NomeNaTela(const CampoTela& c) {
  // The caption's width hint ("CEP [ 20 ]") helps typing, not a message.
  static const QRegularExpression largura(QStringLiteral("\\[\\s*\\d+\\s*\\]"));
  QString nome = QString(c.rotulo).remove(largura).simplified();
  while (nome.endsWith(u':'))
    nome = nome.chopped(1).trimmed();
  return nome.isEmpty() ? c.nomeExibicao.trimmed() : nome;
}

QString MensagemValorInvalido(const CampoTela& c, const QWidget* controle) {
  QString nome = NomeNaTela(c);
  if (nome.isEmpty()) nome = c.coluna;
  return (c.tipo == CampoTela::Tipo::Data
              ? QStringLiteral("Atenção, data inválida no campo %1: %2!")
              : QStringLiteral("Atenção, informação inválida no campo %1: %2!"))
      .arg(nome, textoDoControle(controle).trimmed());
}

bool ControleDeDados(const QWidget* w) {
  return w && w->property(kPropriedade).toBool();
}

QString MascaraDaColuna(const QString& tabela, const QString& coluna) {
  const colunas::Coluna* c = colunas::Procura(tabela, coluna);
  return c ? c->mascaraEntrada : QString();
}

QWidget* CriaControle(const CampoTela& c, QWidget* pai) {
  QWidget* w = nullptr;
  switch (c.tipo) {
    case CampoTela::Tipo::Lista:
    case CampoTela::Tipo::ListaCodificada: {
      auto* combo = new QComboBox(pai);
      if (c.tipo == CampoTela::Tipo::Lista)
        combo->addItems(c.itens);
      else
        for (const auto& [codigo, legenda] : c.opcoes)
          combo->addItem(legenda, codigo);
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
    case CampoTela::Tipo::Imagem: {
      auto* l = new QLabel(pai);
      l->setFrameShape(QFrame::Box);
      l->setAlignment(Qt::AlignCenter);
      l->setMinimumSize(160, 120);
      l->setScaledContents(true);
      w = l;
      break;
    }
    default: {
      auto* e = new QLineEdit(pai);
      // Read only while the row is browsed: a long saved name shows from its beginning.
      MostraInicioDoTexto(e);
      if (c.largura > 0) e->setMaxLength(c.largura);
      if (!c.mascara.isEmpty()) CampoComMascara(e, c.mascara);
      if (c.tipo == CampoTela::Tipo::Senha) MostraSenhaComArroba(e);
      if (c.tipo == CampoTela::Tipo::Valor || c.tipo == CampoTela::Tipo::Decimal) {
        e->setAlignment(Qt::AlignRight);
        InstalaTeclaValor(e);
      } else if (c.tipo == CampoTela::Tipo::Inteiro) {
        e->setAlignment(Qt::AlignRight);
        InstalaTeclaNumerica(e);
      } else if (c.tipo == CampoTela::Tipo::Data && c.mascara.isEmpty()) {
        CampoComMascara(e, QStringLiteral("99/99/9999;_"));
      } else if (c.maiusculas && c.mascara.isEmpty()) {
        e->setValidator(new ValidadorMaiusculas(e));
      }
      // A code, agency or account that shows only zeros is not yet typed: what is typed
      // replaces it (a masked field takes what is typed its own way, CampoComMascara).
      if (c.tipo == CampoTela::Tipo::Edicao || c.tipo == CampoTela::Tipo::Data)
        SelecionaTudoAoFocar(e, true);
      w = e;
      break;
    }
  }
  w->setObjectName(c.controle);
  if (c.caracteresVisiveis > 0) LarguraParaCaracteres(w, c.caracteresVisiveis);
  TornaControleDeDados(w, c);
  return w;
}

void TornaControleDeDados(QWidget* w, const CampoTela& c) {
  w->setProperty(kPropriedade, true);
  if (c.somenteLeitura) DefineSomenteLeitura(w);
  if (c.oculto) w->hide();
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

void DefineEscolhaDaLista(QWidget* w, bool editavel) {
  if (auto* combo = qobject_cast<QComboBox*>(w)) combo->setEnabled(editavel);
}

void DefineSomenteLeitura(QWidget* w) {
  DefineEdicao(w, false);
  // Out of the tab order, but a click still takes the focus: typed after it, nothing goes
  // into the field the focus was in.
  w->setFocusPolicy(Qt::ClickFocus);
}

void MostraImagem(QWidget* controle, const QByteArray& bytes, const QString& arquivoVazio) {
  auto* l = qobject_cast<QLabel*>(controle);
  if (!l) return;
  QImage img;
  if (!bytes.isEmpty())
    img = QImage::fromData(bytes);
  else if (!arquivoVazio.isEmpty())
    img.load(QDir(Global.PastaSistema).filePath(arquivoVazio));
  if (img.isNull())
    l->clear();
  else
    l->setPixmap(QPixmap::fromImage(img));
}

void LigacaoCampos::ligar(QWidget* controle, const CampoTela& campo,
                          std::function<Conjunto*()> nivel, Invalido invalido) {
  ligacoes_.append({controle, campo, std::move(nivel), invalido});
  if (campo.somenteLeitura || campo.tipo == CampoTela::Tipo::Imagem) return;
  const int i = int(ligacoes_.size()) - 1;
  auto puxarEste = [this, i] {
    if (!mostrando_) puxar(ligacoes_[i]);
  };
  auto marca = [controle] { controle->setProperty(kEditado, true); };
  if (auto* e = qobject_cast<QLineEdit*>(controle)) {
    connect(e, &QLineEdit::textEdited, this, marca);
    connect(e, &QLineEdit::editingFinished, this, puxarEste);
  } else if (auto* combo = qobject_cast<QComboBox*>(controle)) {
    connect(combo, &QComboBox::activated, this, marca);
    connect(combo, &QComboBox::activated, this, puxarEste);
  } else if (auto* cb = qobject_cast<QCheckBox*>(controle)) {
    connect(cb, &QCheckBox::clicked, this, marca);
    connect(cb, &QCheckBox::clicked, this, puxarEste);
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(controle)) {
    // A memo has no "editing finished": what was typed is taken when its level is saved.
    connect(memo, &QPlainTextEdit::textChanged, this, [this, marca] {
      if (!mostrando_) marca();
    });
  }
}

void LigacaoCampos::mostrar(const Ligacao& l) {
  const Conjunto* c = l.nivel();
  if (recusados_.contains(l.controle)) {
    // The refused text stays in sight until the row is saved, corrected or abandoned.
    if (c && c->editando()) return;
    recusados_.remove(l.controle);
  }
  const bd::Valor v =
      c && c->tem(l.campo.coluna) && c->atual() >= 0 ? c->valor(l.campo.coluna) : bd::Valor();
  l.controle->setProperty(kEditado, false);
  if (l.campo.tipo == CampoTela::Tipo::Imagem) {
    MostraImagem(l.controle, v.nulo() ? QByteArray() : v.bytes(), l.campo.imagemVazia);
  } else if (auto* cb = qobject_cast<QCheckBox*>(l.controle)) {
    cb->setChecked(!v.nulo() && v.texto() == l.campo.marcado);
  } else if (auto* combo = qobject_cast<QComboBox*>(l.controle)) {
    const int i = l.campo.tipo == CampoTela::Tipo::ListaCodificada ? combo->findData(v.texto())
                                                                   : combo->findText(v.texto());
    combo->setCurrentIndex(i);
    // A stored value outside the list is still shown, greyed, instead of a blank.
    combo->setPlaceholderText(i < 0 ? v.texto() : QString());
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(l.controle)) {
    if (memo->toPlainText() != v.texto()) memo->setPlainText(v.texto());
  } else if (auto* e = qobject_cast<QLineEdit*>(l.controle)) {
    e->setText(textoParaControle(v, l.campo));
    // What a new row shows before the clerk typed anything there is the program's proposal
    // (the installation's CNPJ and name, a proposed code): the first click takes it whole.
    const bool proposto = c && c->estado() == Estado::Inserindo && !v.nulo();
    MarcaValorProposto(e, proposto ? e->text() : QString());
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
  if (l.campo.somenteLeitura || l.campo.tipo == CampoTela::Tipo::Imagem) return;
  Conjunto* c = l.nivel();
  if (!c || !c->editando() || !c->tem(l.campo.coluna)) return;
  // Only what the clerk typed or picked goes into the row: an edit shows a name in
  // capitals, a list cannot show a code outside its items, and neither must rewrite the
  // stored value when the control is not touched.
  if (!tocado(l.controle)) return;
  bool ok = true;
  const bd::Valor novo = valorDoControle(l.controle, l.campo, c->info(l.campo.coluna), ok);
  if (!ok && l.invalido == Invalido::RecusaAoSalvar) {
    recusados_.insert(l.controle);
    return;
  }
  recusados_.remove(l.controle);
  if (!ok) {
    Atencao(MensagemValorInvalido(l.campo, l.controle));
    mostrando_ = true;
    mostrar(l);
    mostrando_ = false;
    return;
  }
  l.controle->setProperty(kEditado, false);
  const bd::Valor atual = c->valor(l.campo.coluna);
  // Only a real change counts: a field never touched stays null (and an empty key is
  // then refused when the row is posted).
  const bool igual = (novo.nulo() && atual.nulo()) ||
                     (!novo.nulo() && !atual.nulo() && novo.texto() == atual.texto());
  if (!igual) c->definir(l.campo.coluna, novo);
}

const LigacaoCampos::Ligacao* LigacaoCampos::recusado(const Conjunto* nivel) const {
  for (const Ligacao& l : ligacoes_)
    if (recusados_.contains(l.controle) && l.nivel() == nivel) return &l;
  return nullptr;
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
