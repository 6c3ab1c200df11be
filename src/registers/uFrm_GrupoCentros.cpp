#include "registers/uFrm_GrupoCentros.h"

#include <QCloseEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "registers/CatalogoProcuras.h"
#include "registers/CodigoCalculado.h"
#include "registers/ControlesCadastro.h"
#include "registers/EstadoLinhas.h"
#include "registers/LogCadastros.h"
#include "registers/ModeloConjunto.h"
#include "registers/ProtocoloProcura.h"
#include "registers/uFrm_CadastroInterno.h"
#include "registers/uFrm_PesquisaGrupoCentros.h"
#include "registers/uFrm_Procura.h"

using cad::Conjunto;
using cad::Estado;
using namespace cad::interno;

namespace {

const QColor kFundo(0, 63, 94);    // 6176512
const QColor kPaineis(3, 54, 63);  // 4142595
const QString kTitulo = QStringLiteral("Grupos de Centros de Custos");
const QString kPesquisa = QStringLiteral("TFrm_PesquisaGrupoCentros");
const QString kProcuraCentros = QStringLiteral("TFrm_ProcuraCentros");

const QString kMsgCentroRepetido = QStringLiteral("Atenção, Centro de Custo já faz parte do Grupo");

void pinta(QWidget* w, const QColor& cor) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, cor);
  p.setColor(QPalette::WindowText, Qt::white);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

// An image button: an icon, its word as the hint.
QPushButton* botaoImagem(const QString& nome, const QString& dica, QStyle::StandardPixmap icone,
                         QWidget* pai) {
  QPushButton* b = Botao(nome, QString(), pai);
  b->setIcon(pai->style()->standardIcon(icone));
  b->setIconSize(QSize(32, 32));
  b->setToolTip(dica);
  b->setFlat(true);
  return b;
}

}  // namespace

namespace cad {

void PintaFundo(QWidget* janela) {
  pinta(janela, kFundo);
}

QWidget* PainelDoTitulo(const QString& titulo, QWidget* pai, QPushButton** fechar) {
  auto* p = new QWidget(pai);
  p->setObjectName(QStringLiteral("Panel1"));
  pinta(p, kPaineis);
  auto* h = new QHBoxLayout(p);
  auto* rotulo = new QLabel(titulo, p);
  QFont grande = rotulo->font();
  grande.setPointSize(16);
  grande.setBold(true);
  rotulo->setFont(grande);
  h->addWidget(rotulo, 1);
  *fechar = botaoImagem(QStringLiteral("Botao_Fechar"), QStringLiteral("Fechar"),
                        QStyle::SP_DialogCloseButton, p);
  h->addWidget(*fechar);
  return p;
}

QWidget* PainelDeBotoes(QWidget* pai) {
  auto* p = new QWidget(pai);
  p->setObjectName(QStringLiteral("Panel2"));
  pinta(p, kPaineis);
  auto* h = new QHBoxLayout(p);
  h->addStretch();
  return p;
}

DescricaoConjunto DescricaoGrupoCentros() {
  DescricaoConjunto centros;
  centros.tabela = QStringLiteral("GCENTROS");
  centros.sql = QStringLiteral(
      "SELECT A.IDGRUPO, A.IDCENTRO, B.CENTRO FROM GCENTROS A LEFT JOIN CENTROS B ON A.IDCENTRO "
      "= B.IDCENTRO WHERE A.IDGRUPO= :IDGRUPO");
  centros.chave = QStringList{QStringLiteral("IDGRUPO"), QStringLiteral("IDCENTRO")};
  centros.ligacao = {{QStringLiteral("IDGRUPO"), QStringLiteral("IDGRUPO")}};
  centros.chaveUnica = true;
  centros.mensagemDuplicada = kMsgCentroRepetido;
  centros.colunaDigitado.clear();
  centros.colunaUltimo.clear();
  PreencheComZeros(centros, {QStringLiteral("IDCENTRO")});
  centros.buscasNome = {{QStringLiteral("IDCENTRO"),
                         QStringLiteral("SELECT CENTRO FROM CENTROS WHERE IDCENTRO = :CODIGO"),
                         QStringLiteral("CENTRO")}};

  DescricaoConjunto d;
  d.tabela = QStringLiteral("GRUPOCENTROS");
  d.sql = QStringLiteral("SELECT A.IDGRUPO, A.GRUPO FROM GRUPOCENTROS A WHERE A.IDGRUPO=:UM");
  d.chave = QStringList{QStringLiteral("IDGRUPO")};
  d.colunaDigitado.clear();
  d.colunaUltimo.clear();
  PreencheComZeros(d, {QStringLiteral("IDGRUPO")});
  // Proposed when the group is appended only; what the clerk types over it is kept.
  d.aoInserir = [](Conjunto& c) {
    c.definir(QStringLiteral("IDGRUPO"),
              ProximoCodigo(ConexaoPrincipal(), QStringLiteral("GRUPOCENTROS"),
                            {QStringLiteral("IDGRUPO"), 4}));
  };
  d.detalhes = {centros};
  return d;
}

}  // namespace cad

TFrm_GrupoCentros::TFrm_GrupoCentros(QWidget* pai) : QDialog(pai) {
  setObjectName(QStringLiteral("TFrm_GrupoCentros"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  cad::PintaFundo(this);
  dados_ = std::make_unique<Conjunto>(ConexaoPrincipal(), cad::DescricaoGrupoCentros());
  ligacoes_ = new cad::LigacaoCampos(this);

  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  QPushButton* fechar = nullptr;
  v->addWidget(cad::PainelDoTitulo(kTitulo, this, &fechar));
  titulo_ = new QLabel(kTitulo, this);
  titulo_->setObjectName(QStringLiteral("Titulo"));
  titulo_->hide();

  auto* corpo = new QWidget(this);
  auto* g = new QGridLayout(corpo);
  const cad::CampoTela campos[] = {
      {QStringLiteral("K1J"), QStringLiteral("IDGRUPO"), QStringLiteral("Código")},
      {QStringLiteral("C1J"), QStringLiteral("GRUPO"),
       QStringLiteral("Grupo de Centros de Custos")}};
  for (int i = 0; i < 2; ++i) {
    QWidget* w = cad::CriaControle(campos[i], corpo);
    auto* r = new QLabel(campos[i].rotulo, corpo);
    pinta(r, kFundo);
    g->addWidget(r, 0, i);
    g->addWidget(w, 1, i);
    ligacoes_->ligar(w, campos[i], [this] { return dados_.get(); });
  }
  g->setColumnStretch(1, 1);
  modeloCentros_ = new cad::ModeloConjunto([this] { return centros(); },
                                           {{QStringLiteral("IDCENTRO"), QStringLiteral("Código")},
                                            {QStringLiteral("CENTRO"), QStringLiteral("Centro")}},
                                           this);
  grade_ = Grade(QStringLiteral("DBGrid1"), corpo);
  grade_->setModel(modeloCentros_);
  grade_->setFocusPolicy(Qt::NoFocus);
  g->addWidget(grade_, 2, 0, 1, 2);
  connect(grade_, &QTableView::clicked, this, [this](const QModelIndex& i) {
    Conjunto* c = centros();
    if (c && !c->editando() && i.isValid()) c->irPara(i.row());
  });
  auto* membros = new QHBoxLayout();
  QPushButton* novo2 =
      Botao(QStringLiteral("Botao_Novo2"), QStringLiteral("&Inclui Centro de Custo"), corpo);
  QPushButton* excluir2 =
      Botao(QStringLiteral("Botao_Excluir2"), QStringLiteral("&Excluir Centro de Custo"), corpo);
  membros->addWidget(novo2);
  membros->addWidget(excluir2);
  membros->addStretch();
  g->addLayout(membros, 3, 0, 1, 2);
  v->addWidget(corpo, 1);

  QWidget* painel = cad::PainelDeBotoes(this);
  auto* h = static_cast<QHBoxLayout*>(painel->layout());
  // Aligned right, from right to left: Pesquisar, Alterar, Salvar, Cancelar, Excluir, Novo.
  struct Imagem {
    const char* nome;
    const char* dica;
    QStyle::StandardPixmap icone;
    void (TFrm_GrupoCentros::*acao)();
  };
  const Imagem imagens[] = {
      {"Botao_Novo", "Novo", QStyle::SP_FileIcon, &TFrm_GrupoCentros::Novo},
      {"Botao_Excluir", "Excluir", QStyle::SP_TrashIcon, &TFrm_GrupoCentros::Excluir},
      {"Botao_Cancelar", "Cancelar", QStyle::SP_DialogCancelButton, &TFrm_GrupoCentros::Cancelar},
      {"Botao_Salvar", "Salvar", QStyle::SP_DialogSaveButton, &TFrm_GrupoCentros::Salvar},
      {"Botao_Alterar", "Alterar", QStyle::SP_FileDialogDetailedView, &TFrm_GrupoCentros::Alterar},
      {"Botao_Pesquisar", "Pesquisar", QStyle::SP_FileDialogContentsView,
       &TFrm_GrupoCentros::Pesquisar},
  };
  for (const Imagem& i : imagens) {
    QPushButton* b =
        botaoImagem(QString::fromLatin1(i.nome), QString::fromLatin1(i.dica), i.icone, painel);
    h->addWidget(b);
    connect(b, &QPushButton::clicked, this,
            [this, acao = i.acao] { protegido([this, acao] { (this->*acao)(); }); });
  }
  v->addWidget(painel);
  QPushButton* toggle =
      Botao(QStringLiteral("Botao_AtivaDesativa"), QStringLiteral("Ativa/Desativa Campos"), this);
  toggle->hide();
  // No check of its own: the save steps test the code and the name.
  QPushButton* obrigatorios =
      Botao(QStringLiteral("Botao_Obrigatorios"), QStringLiteral("Campos Obrigatórios"), this);
  obrigatorios->hide();

  connect(fechar, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(toggle, &QPushButton::clicked, this, [this] { AtivaDesativa(); });
  connect(novo2, &QPushButton::clicked, this, [this] { protegido([this] { IncluiCentro(); }); });
  connect(excluir2, &QPushButton::clicked, this, [this] { protegido([this] { ExcluiCentro(); }); });
  dados_->aoAlterarDados = [this] {
    ligacoes_->mostrar();
    modeloCentros_->atualizar();
    const Conjunto* c = centros();
    if (c && c->atual() >= 0) grade_->selectRow(c->atual());
  };
  installEventFilter(this);

  setWindowTitle(titulo_->text());
  dados_->abrir({{QStringLiteral("UM"), QStringLiteral("0001")}});
  ligacoes_->aplicarLarguras();
}

TFrm_GrupoCentros::~TFrm_GrupoCentros() {
  // Hiding the children on the way out moves the focus: nothing may reach the rows then.
  removeEventFilter(this);
  delete ligacoes_;
  grade_->setModel(nullptr);
  dados_->aoAlterarDados = nullptr;
}

void cad::RegistraGrupoCentros() {
  RegistroDeJanelas::registrar<TFrm_GrupoCentros>("TFrm_GrupoCentros");
}

void TFrm_GrupoCentros::protegido(const std::function<void()>& f) {
  ExecutaMostrandoFalha(lcCadastros, kTitulo, f);
}

QPushButton* TFrm_GrupoCentros::botao(const QString& nome) const {
  return findChild<QPushButton*>(nome);
}

void TFrm_GrupoCentros::foca(const QString& nome) {
  QWidget* w = findChild<QWidget*>(nome);
  // Only a control of the typing order: a read-only one shows, it is not where typing goes.
  if (w && w->isEnabled() && w->isVisibleTo(this) && (w->focusPolicy() & Qt::TabFocus))
    w->setFocus();
}

void TFrm_GrupoCentros::AtivaDesativa() {
  const Estado e = dados_->estado();
  if (e == Estado::Fechado) return;
  const bool navegando = e == Estado::Navegando;
  const bool temGrupo = navegando && !dados_->vazio();
  for (const char* nome : {"Botao_Fechar", "Botao_Pesquisar", "Botao_Novo"})
    botao(QString::fromLatin1(nome))->setVisible(navegando);
  for (const char* nome : {"Botao_Alterar", "Botao_Excluir"})
    botao(QString::fromLatin1(nome))->setVisible(temGrupo);
  for (const char* nome : {"Botao_Salvar", "Botao_Cancelar", "Botao_Novo2", "Botao_Excluir2"})
    botao(QString::fromLatin1(nome))->setVisible(!navegando);
  QString legenda = titulo_->text();
  if (e == Estado::Inserindo) legenda += QStringLiteral(" - Incluindo");
  if (e == Estado::Editando) legenda += QStringLiteral(" - Alterando");
  setWindowTitle(legenda);
  for (const cad::LigacaoCampos::Ligacao& l : ligacoes_->ligacoes()) {
    const QChar letra = l.controle->objectName().at(0).toUpper();
    if (letra == u'K') cad::DefineEdicao(l.controle, e == Estado::Inserindo);
    if (letra == u'C') cad::DefineEdicao(l.controle, !navegando);
  }
}

void TFrm_GrupoCentros::Novo() {
  dados_->novo();
  AtivaDesativa();
  foca(QStringLiteral("K1J"));
}

void TFrm_GrupoCentros::Alterar() {
  if (dados_->vazio()) return;
  dados_->alterar();
  AtivaDesativa();
  foca(QStringLiteral("C1J"));
}

void TFrm_GrupoCentros::Salvar() {
  if (!dados_->editando()) return;
  ligacoes_->puxar(dados_.get());
  Global.CamposObrigatoriosOK = true;
  if (dados_->texto(QStringLiteral("IDGRUPO")).isEmpty()) {
    Atencao(QStringLiteral("Atenção, procedimento cancelado! Informe Código do Grupo"));
    return;
  }
  if (dados_->texto(QStringLiteral("GRUPO")).isEmpty()) {
    Atencao(QStringLiteral("Atenção, procedimento cancelado! Informe Nome do Grupo"));
    return;
  }
  // The group and its pending members are written together, members after their group.
  if (PostaEAplica(*dados_) != Gravacao::Gravada) return;
  AtivaDesativa();
}

void TFrm_GrupoCentros::Cancelar() {
  dados_->cancelar();
  // Member changes made since go too: the group is read again as stored.
  if (dados_->pendente()) dados_->desfazerPendencias();
  AtivaDesativa();
}

void TFrm_GrupoCentros::Excluir() {
  if (dados_->vazio()) {
    Atencao(kMsgSelecione);
    return;
  }
  if (cad::ExclusaoImpedida(*dados_, kMsgExclusaoCancelada)) return;
  if (Confirma(kMsgConfirmaExclusao)) {
    // The members go with it, as their declaration says.
    dados_->excluir();
    if (!cad::AplicaOuDiz(*dados_, kMsgExclusaoCancelada, true)) dados_->desfazerPendencias();
  }
  AtivaDesativa();
}

void TFrm_GrupoCentros::Pesquisar() {
  {
    QPointer<QDialog>& instancia = RegistroDeJanelas::instancia(kPesquisa);
    if (!instancia) instancia = new TFrm_PesquisaGrupoCentros(this);
    const auto libera = qScopeGuard([] {
      QPointer<QDialog>& i = RegistroDeJanelas::instancia(kPesquisa);
      delete i.data();
      i.clear();
    });
    Global.CodGrupoCentrosPesquisa.clear();
    instancia->exec();
    if (!Global.CodGrupoCentrosPesquisa.isEmpty())
      dados_->abrir({{QStringLiteral("UM"), Global.CodGrupoCentrosPesquisa}});
  }
  AtivaDesativa();
}

void TFrm_GrupoCentros::IncluiCentro() {
  if (!dados_->editando()) return;
  ligacoes_->puxar(dados_.get());
  const QString grupo = dados_->texto(QStringLiteral("IDGRUPO"));
  if (grupo == QStringLiteral("0000")) {
    Atencao(QStringLiteral("Atenção, código inválido!"));
    return;
  }
  if (grupo.isEmpty()) {
    Atencao(QStringLiteral(
        "Atenção, primeiro cadastre o Grupo para em seguida lançar os Centros de Custos"));
    return;
  }
  // The lookup takes this window's background.
  QPointer<QDialog>& procura = RegistroDeJanelas::instancia(kProcuraCentros);
  if (!procura) {
    procura = new TFrm_Procura(*cad::DescricaoDaProcura(kProcuraCentros), this);
    cad::PintaFundo(procura);
  }
  const cad::EscolhaProcura escolha = cad::EscolheNaProcura(kProcuraCentros, this);
  if (escolha.feita()) {
    Conjunto* c = centros();
    c->novo();
    c->definir(QStringLiteral("IDCENTRO"), escolha.codigo);
    try {
      c->postar();
    } catch (const cad::ErroPostagem& erro) {
      Atencao(erro.mensagem().isEmpty() ? kMsgCentroRepetido : erro.mensagem());
      c->cancelar();
    }
  }
  AtivaDesativa();
}

void TFrm_GrupoCentros::ExcluiCentro() {
  Conjunto* c = centros();
  if (!c || c->vazio()) {
    Atencao(kMsgSelecione);
    return;
  }
  if (Confirma(kMsgConfirmaExclusao)) {
    try {
      c->excluir();
    } catch (const std::exception& e) {
      RegistraFalha(lcCadastros, kTitulo, e);
      Atencao(kMsgExclusaoCancelada);
    }
  }
  AtivaDesativa();
  foca(QStringLiteral("Botao_Novo2"));
}

bool TFrm_GrupoCentros::eventFilter(QObject* o, QEvent* ev) {
  if (o == this && ev->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(ev);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      // Enter moves to the next control, as Tab does; on a button it presses the button.
      if (auto* b = qobject_cast<QPushButton*>(focusWidget()))
        b->click();
      else
        focusNextChild();
      return true;
    }
  }
  return QDialog::eventFilter(o, ev);
}

void TFrm_GrupoCentros::reject() {
  // Only the close image closes the window, and it is hidden while a group is typed.
}

void TFrm_GrupoCentros::closeEvent(QCloseEvent* e) {
  e->ignore();
  if (!dados_->editando())
    done(QDialog::Accepted);
  else
    Atencao(cad::TextoNaoSalvo(QStringLiteral("embaixo")));
}
