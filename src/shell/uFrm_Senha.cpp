#include "shell/uFrm_Senha.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

#include "app/dados/ErroBanco.h"
#include "app/janelas/uCampoSenha.h"
#include "app/janelas/uControles.h"
#include "app/janelas/uCores.h"
#include "app/janelas/uFiltrosTecla.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "shell/LogShell.h"
#include "shell/uEncerramento.h"
#include "shell/uLogin.h"

namespace {

void pinta(QWidget* w, const QColor& cor) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, cor);
  p.setColor(QPalette::Button, cor);
  w->setPalette(p);
}

QLineEdit* campo(QWidget* pai, const QString& nome, const QColor& cor, bool somenteLeitura) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(nome);
  pinta(e, cor);
  if (somenteLeitura) TornaSomenteLeitura(e);  // shows a long name from its beginning
  return e;
}

}  // namespace

TFrm_Senha::TFrm_Senha(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Frm_Senha"));
  setWindowTitle(QStringLiteral("Acesso ao Sistema"));
  // A fixed border and no title-bar buttons: the way out is Entrar or Cancelar.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);

  auto* titulo = new QLabel(QStringLiteral("Acesso ao Sistema"), this);
  titulo->setObjectName(QStringLiteral("Titulo"));
  QFont f = titulo->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 4);
  titulo->setFont(f);

  campo1_ = campo(this, QStringLiteral("Campo1"), kClSkyBlue, false);
  campo1_->setMaxLength(4);
  // After a refused login it shows the code completed with zeros ("0000"): a click into it
  // takes the whole code, so the code typed replaces it instead of being refused at 4 digits.
  SelecionaTudoAoFocar(campo1_);
  campoE4_ = campo(this, QStringLiteral("CampoE4"), kClSilver, true);
  campo2_ = campo(this, QStringLiteral("Campo2"), kClSkyBlue, false);
  MostraSenhaComArroba(campo2_);
  campo2_->setValidator(new ValidadorMaiusculas(campo2_));
  campo3_ = new QComboBox(this);
  campo3_->setObjectName(QStringLiteral("Campo3"));
  campo3_->setEditable(false);
  pinta(campo3_, kClSkyBlue);
  campoE5_ = campo(this, QStringLiteral("CampoE5"), kClSilver, true);

  entrar_ = new QPushButton(QStringLiteral("&Entrar"), this);
  entrar_->setObjectName(QStringLiteral("Botao_Entrar"));
  cancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancelar_->setObjectName(QStringLiteral("Botao_Cancelar"));
  for (QPushButton* b : {entrar_, cancelar_}) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }

  auto* grade = new QGridLayout;
  grade->addWidget(new QLabel(QStringLiteral("Código"), this), 0, 0);
  grade->addWidget(new QLabel(QStringLiteral("Usuário"), this), 0, 1);
  grade->addWidget(campo1_, 1, 0);
  grade->addWidget(campoE4_, 1, 1);
  grade->addWidget(new QLabel(QStringLiteral("Senha"), this), 2, 0);
  grade->addWidget(new QLabel(QStringLiteral("CPF"), this), 2, 1);
  grade->addWidget(campo2_, 3, 0);
  grade->addWidget(campoE5_, 3, 1);
  grade->addWidget(new QLabel(QStringLiteral("Mês/Ano"), this), 4, 0);
  grade->addWidget(campo3_, 5, 0);
  grade->setColumnMinimumWidth(1, 280);

  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  botoes->addWidget(entrar_);
  botoes->addWidget(cancelar_);

  auto* coluna = new QVBoxLayout(this);
  coluna->addWidget(titulo);
  coluna->addLayout(grade);
  coluna->addLayout(botoes);
  coluna->setSizeConstraint(QLayout::SetFixedSize);

  setTabOrder(campo1_, campo2_);
  setTabOrder(campo2_, campo3_);
  setTabOrder(campo3_, entrar_);
  setTabOrder(entrar_, cancelar_);

  // The dialog sees keys before its controls (Enter moves on), and the code is looked up
  // when the focus leaves it.
  for (QWidget* w : {static_cast<QWidget*>(campo1_), static_cast<QWidget*>(campo2_),
                     static_cast<QWidget*>(campo3_), static_cast<QWidget*>(entrar_),
                     static_cast<QWidget*>(cancelar_)})
    w->installEventFilter(this);

  connect(entrar_, &QPushButton::clicked, this, &TFrm_Senha::Botao_EntrarClick);
  connect(cancelar_, &QPushButton::clicked, this, &TFrm_Senha::Botao_CancelarClick);
}

void TFrm_Senha::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) FormShow();
}

void TFrm_Senha::FormShow() {
  setWindowTitle(Global.TituloSistema);
  campo3_->clear();
  campo3_->addItems(Global.ListaCompetencias);
  campo3_->setCurrentIndex(Global.ListaCompetencias.isEmpty() ? -1 : 0);
  campo1_->setFocus();
}

bool TFrm_Senha::eventFilter(QObject* objeto, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
  } else if (e->type() == QEvent::FocusOut && objeto == campo1_) {
    // Only a move to another control of the dialog leaves the field; a message box or
    // another program taking the focus does not.
    const Qt::FocusReason razao = static_cast<QFocusEvent*>(e)->reason();
    if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) Campo1Exit();
  }
  return QDialog::eventFilter(objeto, e);
}

void TFrm_Senha::Campo1Exit() {
  const QString codigo = CompletaCodigoUsuario(campo1_->text());
  campo1_->setText(codigo);
  codigoBuscado_ = codigo;
  buscou_ = true;
  std::optional<UsuarioLogin> usuario;
  try {
    if (!dmPrincipal) throw bd::ErroBanco(QStringLiteral("Sem conexão com o banco de dados"));
    usuario = BuscaUsuarioLogin(dmPrincipal->TavorConnection, codigo);
  } catch (const std::exception& e) {
    RegistraFalha(lcShell, QStringLiteral("Entrada: busca do usuário %1").arg(codigo), e);
    campoE4_->clear();
    campoE5_->clear();
    senhaArmazenada_.clear();
    Global.NivelUsuario.clear();
    // In words: a lost connection as lost, what the database refused (a table it lacks); the
    // engine's text is the log's.
    MostraFalha(e);
    return;
  }
  campoE4_->setText(usuario ? usuario->nome : QString());
  campoE5_->setText(usuario ? usuario->cpf : QString());
  senhaArmazenada_ = usuario ? usuario->senhaArmazenada : QString();
  Global.NivelUsuario = usuario ? usuario->nivel : QString();
}

void TFrm_Senha::Botao_EntrarClick() {
  // The name and CPF shown must be those of the code typed.
  if (!buscou_ || campo1_->text() != codigoBuscado_) Campo1Exit();
  if (campoE4_->text().isEmpty()) {
    Atencao(QStringLiteral("Primeiro informe usuário válido!"));
    return;
  }
  bool confere = false;
  // A failure is logged with the user's code, never the password typed.
  if (!ExecutaMostrandoFalha(
          lcShell, QStringLiteral("Entrada: senha do usuário %1").arg(codigoBuscado_), [&] {
            if (!dmPrincipal)
              throw bd::ErroBanco(QStringLiteral("Sem conexão com o banco de dados"));
            confere = ConfereSenhaLogin(dmPrincipal->TavorConnection, codigoBuscado_,
                                        senhaArmazenada_, campo2_->text());
          }))
    return;
  if (!confere) {
    Atencao(QStringLiteral("Atenção, senha inválida!"));
    campo2_->setFocus();
    return;
  }
  Global.PeriodoFolha = Periodo::Le(campo3_->currentText());
  Global.IdUsuario = campo1_->text();
  Global.NomeUsuario = campoE4_->text();
  Global.CPFUsuario = campoE5_->text();
  senhaArmazenada_.clear();
  campo2_->clear();
  accept();
}

void TFrm_Senha::Botao_CancelarClick() {
  EncerraPrograma();
  QDialog::reject();
}

void TFrm_Senha::reject() {
  Botao_CancelarClick();
}

bool ExecutaLogin(QWidget* dono) {
  TFrm_Senha dialogo(dono);
  return dialogo.exec() == QDialog::Accepted;
}
