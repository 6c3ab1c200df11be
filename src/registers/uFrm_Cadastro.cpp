#include "registers/uFrm_Cadastro.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "app/dados/ErroBanco.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "registers/LogCadastros.h"

using cad::CampoTela;
using cad::Conjunto;
using cad::Estado;

namespace {

const QString kMsgJaExiste =
    QStringLiteral("Atenção, esse registro já existe, confirme informações!");
const QString kMsgConfusas = QStringLiteral(
    "Atenção, esse registro tem informações confusas, confirme informações ou cancele "
    "procedimento!");
const QString kMsgSelecione = QStringLiteral("Atenção, selecione registro para exclusão!");
const QString kMsgConfirmaExclusao = QStringLiteral("Confirma a exclusão ?");
const QString kMsgExclusaoCancelada = QStringLiteral("Atenção, exclusão cancelada!");
const QString kMsgValorInvalido = QStringLiteral("Atenção, esse valor não é válido!");

QPushButton* botao(const QString& nome, const QString& texto, QWidget* pai) {
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(nome);
  b->setAutoDefault(false);
  return b;
}

QTableView* grade(const QString& nome, QWidget* pai) {
  auto* g = new QTableView(pai);
  g->setObjectName(nome);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->verticalHeader()->hide();
  g->horizontalHeader()->setStretchLastSection(true);
  return g;
}

// Lays the controls of some fields out as label over control, two per row.
void layoutPadrao(QGridLayout* grid, QWidget* pai, const QVector<CampoTela>& campos,
                  cad::LigacaoCampos* lig, std::function<Conjunto*()> nivel) {
  int linha = grid->rowCount();
  for (const CampoTela& c : campos) {
    QWidget* w = cad::CriaControle(c, pai);
    if (c.tipo != CampoTela::Tipo::Marcacao) {
      auto* r = new QLabel(c.rotulo, pai);
      r->setBuddy(w);
      grid->addWidget(r, linha++, 0);
    }
    grid->addWidget(w, linha++, 0);
    lig->ligar(w, c, nivel);
  }
}

bool comecaCom(const QWidget* w, QChar letra) {
  const QString n = w->objectName();
  return !n.isEmpty() && n[0].toUpper() == letra;
}

}  // namespace

template <typename F>
void TFrm_Cadastro::protegido(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    RegistraFalha(lcCadastros, d_.titulo, e);
    Erro(TextoDoErro(e));
  }
}

TFrm_Cadastro::TFrm_Cadastro(cad::DescricaoCadastro descricao, QWidget* pai)
    : QDialog(pai), d_(std::move(descricao)) {
  setObjectName(d_.classe);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  dados_ = std::make_unique<Conjunto>(ConexaoPrincipal(), d_.dados);
  montar();
  dados_->aoAlterarDados = [this] { dadosMudaram(); };
  // Creation: caption from the title, the first code loaded.
  setWindowTitle(titulo_->text());
  dados_->abrir(d_.primeiraChave ? d_.primeiraChave() : bd::Parametros{});
  ligacoes_->aplicarLarguras();
}

TFrm_Cadastro::~TFrm_Cadastro() {
  dados_->aoAlterarDados = nullptr;
}

QWidget* TFrm_Cadastro::controle(const QString& nome) const {
  return findChild<QWidget*>(nome);
}

Conjunto* TFrm_Cadastro::nivel(const QVector<int>& caminho) const {
  Conjunto* c = dados_.get();
  for (int i : caminho) {
    if (!c) return nullptr;
    c = c->detalhe(i);
  }
  return c;
}

void TFrm_Cadastro::montar() {
  auto* raiz = new QVBoxLayout(this);
  paginas_ = new QTabWidget(this);
  paginas_->setObjectName(QStringLiteral("PageControl1"));
  raiz->addWidget(paginas_);
  ligacoes_ = new cad::LigacaoCampos(this);

  tabCadastro_ = montarPaginaCadastro();
  paginas_->addTab(tabCadastro_, QStringLiteral("Cadastro"));
  tabSimples_ = montarPaginaSimples();
  paginas_->addTab(tabSimples_, QStringLiteral("Pesquisa Simples"));
  tabComposta_ = montarPaginaComposta();
  paginas_->addTab(tabComposta_, QStringLiteral("Pesquisa Composta"));
  for (int i = 0; i < d_.abas.size(); ++i)
    paginas_->addTab(montarAbaDetalhe(i), d_.abas[i].titulo);

  connect(paginas_, &QTabWidget::currentChanged, this, [this](int i) {
    QWidget* p = paginas_->widget(i);
    protegido([&] {
      if (p == tabCadastro_)
        AtivaDesativa();
      else if (p == tabSimples_)
        MostraPesquisaSimples();
      else if (p == tabComposta_)
        MostraPesquisaComposta();
      else
        for (int k = 0; k < d_.abas.size(); ++k)
          if (p->objectName() == d_.abas[k].objeto) AtivaDesativaDetalhe(k);
    });
  });
  installEventFilter(this);
}

QWidget* TFrm_Cadastro::montarPaginaCadastro() {
  auto* p = new QWidget(this);
  p->setObjectName(QStringLiteral("TabCadastro"));
  auto* v = new QVBoxLayout(p);
  titulo_ = new QLabel(d_.titulo, p);
  titulo_->setObjectName(QStringLiteral("Titulo"));
  titulo_->hide();

  auto* corpo = new QWidget(p);
  if (d_.montarCadastro) {
    d_.montarCadastro(*this, corpo);
    auto mestre = [this] { return dados_.get(); };
    for (const CampoTela& c : d_.campos)
      if (QWidget* w = corpo->findChild<QWidget*>(c.controle)) ligacoes_->ligar(w, c, mestre);
  } else {
    auto* grid = new QGridLayout(corpo);
    layoutPadrao(grid, corpo, d_.campos, ligacoes_, [this] { return dados_.get(); });
  }
  v->addWidget(corpo);
  v->addStretch();

  // The stamps, read only and out of the tab order.
  auto* carimbos = new QGridLayout();
  const CampoTela dig{QStringLiteral("DBEdit1"), d_.dados.colunaDigitado,
                      QStringLiteral("Digitado por :")};
  const CampoTela ult{QStringLiteral("DBEdit2"), d_.dados.colunaUltimo,
                      QStringLiteral("Último alteração feita por :")};
  int col = 0;
  for (const CampoTela& c : {dig, ult}) {
    if (c.coluna.isEmpty()) continue;
    auto* e = static_cast<QLineEdit*>(cad::CriaControle(c, p));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    cad::DefineEdicao(e, false);
    carimbos->addWidget(new QLabel(c.rotulo, p), 0, col);
    carimbos->addWidget(e, 1, col++);
    ligacoes_->ligar(e, c, [this] { return dados_.get(); });
  }
  v->addLayout(carimbos);

  auto* botoes = new QHBoxLayout();
  QPushButton* novo = botao(QStringLiteral("Botao_Novo"), QStringLiteral("&Novo"), p);
  QPushButton* salvar = botao(QStringLiteral("Botao_Salvar"), QStringLiteral("&Salvar"), p);
  QPushButton* alterar = botao(QStringLiteral("Botao_Alterar"), QStringLiteral("&Alterar"), p);
  QPushButton* cancelar = botao(QStringLiteral("Botao_Cancelar"), QStringLiteral("&Cancelar"), p);
  QPushButton* excluir = botao(QStringLiteral("Botao_Excluir"), QStringLiteral("&Excluir"), p);
  QPushButton* fechar = botao(QStringLiteral("Botao_Fechar"), QStringLiteral("&Fechar"), p);
  QPushButton* toggle =
      botao(QStringLiteral("Botao_AtivaDesativa"), QStringLiteral("Ativa/Desativa Campos"), p);
  toggle->hide();
  for (QPushButton* b : {novo, salvar, alterar, cancelar, excluir, fechar})
    botoes->addWidget(b);
  v->addLayout(botoes);
  connect(novo, &QPushButton::clicked, this, [this] { protegido([this] { Novo(); }); });
  connect(salvar, &QPushButton::clicked, this, [this] { protegido([this] { Salvar(); }); });
  connect(alterar, &QPushButton::clicked, this, [this] { protegido([this] { Alterar(); }); });
  connect(cancelar, &QPushButton::clicked, this, [this] { protegido([this] { Cancelar(); }); });
  connect(excluir, &QPushButton::clicked, this, [this] { protegido([this] { Excluir(); }); });
  connect(fechar, &QPushButton::clicked, this, [this] {
    if (podeFechar()) done(QDialog::Accepted);
  });
  connect(toggle, &QPushButton::clicked, this, [this] { AtivaDesativa(); });

  // Enter after the last field lands on Salvar.
  QWidget* anterior = nullptr;
  for (const CampoTela& c : d_.campos) {
    QWidget* w = p->findChild<QWidget*>(c.controle);
    if (!w) continue;
    if (anterior) setTabOrder(anterior, w);
    anterior = w;
  }
  for (QPushButton* b : {salvar, novo, alterar, cancelar, excluir, fechar}) {
    if (anterior) setTabOrder(anterior, b);
    anterior = b;
  }
  return p;
}

QWidget* TFrm_Cadastro::montarPaginaSimples() {
  auto* p = new QWidget(this);
  p->setObjectName(QStringLiteral("TabPesquisaS"));
  auto* v = new QVBoxLayout(p);
  lProcura_ = new QLabel(QStringLiteral("Valor"), p);
  lProcura_->setObjectName(QStringLiteral("LProcura"));
  procura_ = new QLineEdit(p);
  procura_->setObjectName(QStringLiteral("Procura"));
  v->addWidget(lProcura_);
  v->addWidget(procura_);
  modeloPesquisa_ = new cad::ModeloLinhas(d_.colunasPesquisa, this);
  grade1_ = grade(QStringLiteral("DBGrid1"), p);
  grade1_->setModel(modeloPesquisa_);
  v->addWidget(grade1_);
  connect(grade1_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int c) { protegido([&] { ClicaTituloSimples(c); }); });
  connect(procura_, &QLineEdit::textEdited, this, [this](const QString& t) {
    const QString maiusculo = t.toUpper();
    if (maiusculo != t) procura_->setText(maiusculo);
    Procura(maiusculo);
  });
  connect(grade1_, &QTableView::doubleClicked, this,
          [this](const QModelIndex& i) { protegido([&] { EscolheLinhaSimples(i.row()); }); });
  procura_->installEventFilter(this);
  grade1_->installEventFilter(this);
  return p;
}

QWidget* TFrm_Cadastro::montarPaginaComposta() {
  auto* p = new QWidget(this);
  p->setObjectName(QStringLiteral("TabPesquisaC"));
  auto* v = new QVBoxLayout(p);
  auto* linha = new QGridLayout();
  auto titulo = [&](const QString& a, const QString& b, int col) {
    linha->addWidget(new QLabel(a, p), 0, col);
    linha->addWidget(new QLabel(b, p), 1, col);
  };
  logica_ = new QComboBox(p);
  logica_->setObjectName(QStringLiteral("LOGICA"));
  logica_->addItems({cad::PesquisaComposta::kLogicaE, cad::PesquisaComposta::kLogicaOu});
  campo_ = new QComboBox(p);
  campo_->setObjectName(QStringLiteral("Campo"));
  operacao_ = new QComboBox(p);
  operacao_->setObjectName(QStringLiteral("Operacao"));
  operacao_->addItems(cad::PesquisaComposta::Operacoes());
  procuraC_ = new QLineEdit(p);
  procuraC_->setObjectName(QStringLiteral("ProcuraC"));
  procuraCValor_ = new QLabel(p);
  procuraCValor_->setObjectName(QStringLiteral("ProcuraCValor"));
  procuraCValor_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  procuraCValorC_ = new QLabel(p);
  procuraCValorC_->setObjectName(QStringLiteral("ProcuraCValorC"));
  procuraCValorC_->hide();
  titulo(QStringLiteral("LÓGICA"), QStringLiteral("E, OU"), 0);
  titulo(QStringLiteral("SELECIONE CAMPO"), QStringLiteral("Campos disponíveis"), 1);
  titulo(QStringLiteral("SELECIONE OPERAÇÃO"), QStringLiteral("Operação"), 2);
  titulo(QStringLiteral("INFORME VALOR"), QStringLiteral("Valor"), 3);
  linha->addWidget(procuraCValor_, 1, 4);
  linha->addWidget(logica_, 2, 0);
  linha->addWidget(campo_, 2, 1);
  linha->addWidget(operacao_, 2, 2);
  linha->addWidget(procuraC_, 2, 3);
  v->addLayout(linha);
  v->addWidget(new QLabel(QStringLiteral("CONSULTA"), p));
  consulta_ = new QListWidget(p);
  consulta_->setObjectName(QStringLiteral("Consulta"));
  QPalette pal = consulta_->palette();
  pal.setColor(QPalette::Text, QColor(0, 128, 0));
  consulta_->setPalette(pal);
  v->addWidget(consulta_);
  auto* botoes = new QHBoxLayout();
  QPushButton* b3 = botao(QStringLiteral("BitBtn3"), QStringLiteral("&1 - Incluir Consulta"), p);
  QPushButton* b2 = botao(QStringLiteral("BitBtn2"), QStringLiteral("&2 - Excluir Consulta"), p);
  QPushButton* b1 = botao(QStringLiteral("BitBtn1"), QStringLiteral("&3 - Excluir Todas"), p);
  QPushButton* b4 = botao(QStringLiteral("BitBtn4"), QStringLiteral("&4 - Executar Pesquisa"), p);
  for (QPushButton* b : {b3, b2, b1, b4})
    botoes->addWidget(b);
  v->addLayout(botoes);
  modeloComposta_ = new cad::ModeloLinhas(d_.colunasPesquisaComposta, this);
  grade2_ = grade(QStringLiteral("DBGrid2"), p);
  grade2_->setModel(modeloComposta_);
  v->addWidget(grade2_);
  composta_.definirBase(d_.sqlPesquisaComposta);

  connect(campo_, &QComboBox::activated, this, [this](int i) { EscolheCampo(i); });
  connect(procuraC_, &QLineEdit::textChanged, this, [this] { ValorCompostoMudou(); });
  connect(b3, &QPushButton::clicked, this, [this] { IncluiConsulta(); });
  connect(b2, &QPushButton::clicked, this, [this] { ExcluiConsulta(); });
  connect(b1, &QPushButton::clicked, this, [this] { ExcluiTodasConsultas(); });
  connect(b4, &QPushButton::clicked, this, [this] { ExecutaPesquisa(); });
  if (d_.tituloClicavelComposta) {
    connect(grade2_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
      modeloComposta_->ordenarPor(c);
      modeloComposta_->definirColunaClara(c);
      procuraC_->setFocus();
    });
  }
  connect(grade2_, &QTableView::doubleClicked, this,
          [this](const QModelIndex& i) { protegido([&] { EscolheLinhaComposta(i.row()); }); });
  procuraC_->installEventFilter(this);
  grade2_->installEventFilter(this);
  return p;
}

QWidget* TFrm_Cadastro::montarAbaDetalhe(int k) {
  const cad::AbaDetalhe& a = d_.abas[k];
  auto* p = new QWidget(this);
  p->setObjectName(a.objeto);
  auto* v = new QVBoxLayout(p);
  auto* grid = new QGridLayout();
  const QVector<int> caminho = a.caminho;
  auto nivelDaAba = [this, caminho] { return nivel(caminho); };
  layoutPadrao(grid, p, a.campos, ligacoes_, nivelDaAba);
  v->addLayout(grid);
  auto* modelo = new cad::ModeloConjunto(nivelDaAba, a.colunasGrade, this);
  QTableView* g = grade(a.grade, p);
  g->setModel(modelo);
  v->addWidget(g);
  modelosDetalhe_.append(modelo);
  gradesDetalhe_.append(g);
  connect(g, &QTableView::clicked, this, [this, nivelDaAba](const QModelIndex& i) {
    Conjunto* c = nivelDaAba();
    if (c && !c->editando()) c->irPara(i.row());
  });

  auto* botoes = new QHBoxLayout();
  const QString s = a.sufixo;
  QPushButton* novo = botao(QStringLiteral("Botao_Novo") + s, QStringLiteral("&Novo"), p);
  novo->setToolTip(QStringLiteral("Inclui novo registro"));
  QPushButton* salvar = botao(QStringLiteral("Botao_Salvar") + s, QStringLiteral("&Salvar"), p);
  QPushButton* alterar = botao(QStringLiteral("Botao_Alterar") + s, QStringLiteral("&Alterar"), p);
  QPushButton* cancelar =
      botao(QStringLiteral("Botao_Cancelar") + s, QStringLiteral("&Cancelar"), p);
  QPushButton* excluir = botao(QStringLiteral("Botao_Excluir") + s, QStringLiteral("&Excluir"), p);
  QPushButton* toggle =
      botao(QStringLiteral("Botao_AtivaDesativa") + s, QStringLiteral("Ativa/Desativa Campos"), p);
  toggle->hide();
  for (QPushButton* b : {novo, salvar, alterar, cancelar, excluir})
    botoes->addWidget(b);
  v->addLayout(botoes);
  connect(novo, &QPushButton::clicked, this, [this, k] { protegido([&] { NovoDetalhe(k); }); });
  connect(salvar, &QPushButton::clicked, this, [this, k] { protegido([&] { SalvarDetalhe(k); }); });
  connect(alterar, &QPushButton::clicked, this,
          [this, k] { protegido([&] { AlterarDetalhe(k); }); });
  connect(cancelar, &QPushButton::clicked, this,
          [this, k] { protegido([&] { CancelarDetalhe(k); }); });
  connect(excluir, &QPushButton::clicked, this,
          [this, k] { protegido([&] { ExcluirDetalhe(k); }); });
  connect(toggle, &QPushButton::clicked, this, [this, k] { AtivaDesativaDetalhe(k); });
  return p;
}

void TFrm_Cadastro::dadosMudaram() {
  ligacoes_->mostrar();
  for (int k = 0; k < modelosDetalhe_.size(); ++k) {
    modelosDetalhe_[k]->atualizar();
    const Conjunto* c = nivel(d_.abas[k].caminho);
    if (c && c->atual() >= 0) gradesDetalhe_[k]->selectRow(c->atual());
  }
}

void TFrm_Cadastro::foca(const QString& nome) {
  QWidget* w = controle(nome);
  if (w && w->isEnabled() && w->isVisibleTo(this) && w->focusPolicy() != Qt::NoFocus) w->setFocus();
}

// --- The main toggle ------------------------------------------------------------------

void TFrm_Cadastro::AtivaDesativa() {
  const Estado e = dados_->estado();
  if (e == Estado::Fechado) return;
  const bool navegando = e == Estado::Navegando;
  const bool temLinha = !dados_->vazio();
  paginas_->setTabVisible(paginas_->indexOf(tabSimples_), navegando);
  paginas_->setTabVisible(paginas_->indexOf(tabComposta_), navegando);
  auto hab = [this](const char* nome, bool sim) {
    if (QWidget* w = controle(QString::fromLatin1(nome))) w->setEnabled(sim);
  };
  hab("Botao_Novo", navegando);
  hab("Botao_Fechar", navegando);
  hab("Botao_Salvar", !navegando);
  hab("Botao_Cancelar", !navegando);
  hab("Botao_Alterar", navegando && temLinha);
  hab("Botao_Excluir", navegando && temLinha);
  QString legenda = titulo_->text();
  if (e == Estado::Inserindo) legenda += QStringLiteral(" - Incluindo");
  if (e == Estado::Editando) legenda += QStringLiteral(" - Alterando");
  setWindowTitle(legenda);
  const auto extensao = qScopeGuard([this] {
    if (d_.depoisAtivaDesativa) d_.depoisAtivaDesativa(*this);
  });
  for (QWidget* w : findChildren<QWidget*>()) {
    if (!cad::ControleDeDados(w)) continue;
    if (qobject_cast<QCheckBox*>(w)) {
      // Check boxes of the row itself follow its state whatever their name.
      if (w->parentWidget() && tabCadastro_->isAncestorOf(w)) cad::DefineEdicao(w, !navegando);
      continue;
    }
    if (comecaCom(w, u'K'))
      cad::DefineEdicao(w, e == Estado::Inserindo);
    else if (comecaCom(w, u'C'))
      cad::DefineEdicao(w, !navegando);
  }
}

void TFrm_Cadastro::Novo() {
  if (d_.antesNovo && !d_.antesNovo(*this)) return;
  dados_->novo();
  AtivaDesativa();
  foca(d_.focoNovo);
}

void TFrm_Cadastro::Alterar() {
  if (dados_->vazio()) return;
  if (d_.antesAlterar && !d_.antesAlterar(*this)) return;
  dados_->alterar();
  AtivaDesativa();
  foca(d_.focoAlterar);
}

void TFrm_Cadastro::Salvar() {
  if (!dados_->editando()) return;
  ligacoes_->puxar(dados_.get());
  if (!d_.codigoInvalido.isEmpty() && dados_->texto(d_.colunaChave) == d_.codigoInvalido) {
    Atencao(d_.mensagemCodigoInvalido);
    foca(QStringLiteral("K1"));
    return;
  }
  if (d_.verificarObrigatorios && !VerificaObrigatorios()) return;
  if (d_.verificarAntesSalvar && !d_.verificarAntesSalvar(*this)) return;
  try {
    // Detail rows still being typed are posted with their master.
    for (const cad::AbaDetalhe& a : d_.abas) {
      Conjunto* c = nivel(a.caminho);
      if (c && c->editando()) {
        ligacoes_->puxar(c);
        c->postar();
      }
    }
    dados_->postar();
  } catch (const cad::ErroPostagem&) {
    Atencao(kMsgJaExiste);
    return;
  }
  if (const auto erro = dados_->aplicar()) {
    Atencao(kMsgConfusas);
    // Back in edit state with the change still pending; the look stays as it was.
    dados_->alterar();
    return;
  }
  AtivaDesativa();
  foca(QStringLiteral("Botao_Novo"));
  if (d_.depoisSalvar) d_.depoisSalvar(*this);
}

void TFrm_Cadastro::Cancelar() {
  dados_->cancelar();
  // A change refused by the database is dropped too, not sent again later.
  if (dados_->pendente()) dados_->desfazerPendencias();
  AtivaDesativa();
  foca(QStringLiteral("Botao_Novo"));
}

void TFrm_Cadastro::Excluir() {
  if (dados_->vazio()) {
    Atencao(kMsgSelecione);
    return;
  }
  if (d_.antesExcluir && !d_.antesExcluir(*this)) return;
  if (Confirma(kMsgConfirmaExclusao)) {
    dados_->excluir();
    if (dados_->aplicar()) {
      dados_->desfazerPendencias();
      Atencao(kMsgExclusaoCancelada);
    }
  }
  AtivaDesativa();
  foca(QStringLiteral("Botao_Novo"));
}

bool TFrm_Cadastro::VerificaObrigatorios() {
  Global.CamposObrigatoriosOK = true;
  for (QWidget* w : findChildren<QWidget*>()) {
    if (!cad::ControleDeDados(w) || !w->objectName().endsWith(u'J', Qt::CaseInsensitive)) continue;
    QString texto;
    const bool combo = qobject_cast<QComboBox*>(w) != nullptr;
    if (combo)
      texto = static_cast<QComboBox*>(w)->currentText();
    else if (auto* e = qobject_cast<QLineEdit*>(w))
      texto = e->text();
    else
      continue;
    if (!texto.isEmpty()) continue;
    QString nome;
    for (const CampoTela& c : d_.campos)
      if (c.controle == w->objectName())
        nome = c.nomeExibicao.isEmpty() ? c.coluna : c.nomeExibicao;
    w->setFocus();
    Atencao(d_.mensagemObrigatorioFixa || combo
                ? QStringLiteral("Campo com preenchimento obrigatório!")
                : QStringLiteral("Campo %1 com preenchimento obrigatório!").arg(nome));
    Global.CamposObrigatoriosOK = false;
    return false;
  }
  return true;
}

bool TFrm_Cadastro::podeFechar() const {
  return !dados_->editando();
}

void TFrm_Cadastro::reject() {
  // Esc does not close a register window; only Fechar does, and only while browsing.
}

void TFrm_Cadastro::closeEvent(QCloseEvent* e) {
  // Never closed while a row is being inserted or edited.
  e->ignore();
  if (podeFechar()) done(QDialog::Accepted);
}

void TFrm_Cadastro::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (paginas_->currentWidget() != tabCadastro_)
    paginas_->setCurrentWidget(tabCadastro_);
  else
    AtivaDesativa();
  foca(QStringLiteral("Botao_Novo"));
}

void TFrm_Cadastro::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(e);
}

bool TFrm_Cadastro::eventFilter(QObject* o, QEvent* ev) {
  if (ev->type() != QEvent::KeyPress) return QDialog::eventFilter(o, ev);
  auto* k = static_cast<QKeyEvent*>(ev);
  const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
  if (o == procura_) {
    if (enter) {
      protegido([this] { EscolheLinhaSimples(grade1_->currentIndex().row()); });
      return true;
    }
    if (k->key() == Qt::Key_Down) {
      grade1_->setFocus();
      return true;
    }
  } else if (o == grade1_ && enter) {
    protegido([this] { EscolheLinhaSimples(grade1_->currentIndex().row()); });
    return true;
  } else if (o == grade2_ && enter) {
    protegido([this] { EscolheLinhaComposta(grade2_->currentIndex().row()); });
    return true;
  } else if (o == procuraC_) {
    const QString t = k->text();
    if (!t.isEmpty() && !cad::TeclaAceitaNaPesquisa(cad::TipoValorDaColuna(colunaEscolhida_), t[0]))
      return true;
  } else if (o == this && enter) {
    // Enter moves to the next control as Tab does; on a button it presses the button.
    if (auto* b = qobject_cast<QPushButton*>(focusWidget())) {
      b->click();
    } else {
      focusNextChild();
    }
    return true;
  }
  return QDialog::eventFilter(o, ev);
}

// --- Simple search ----------------------------------------------------------------------

void TFrm_Cadastro::MostraPesquisaSimples() {
  lProcura_->setText(QStringLiteral("Valor"));
  procura_->clear();
  lProcura_->hide();
  procura_->hide();
  modeloPesquisa_->definirColunaClara(-1);
  // Read again, so rows saved meanwhile appear.
  modeloPesquisa_->definirLinhas(ConexaoPrincipal().consultar(d_.sqlPesquisa));
}

void TFrm_Cadastro::ClicaTituloSimples(int coluna) {
  if (coluna < 0 || coluna >= d_.colunasPesquisa.size()) return;
  lProcura_->show();
  procura_->show();
  modeloPesquisa_->ordenarPor(coluna);
  lProcura_->setText(QStringLiteral("Informe ") + d_.colunasPesquisa[coluna].titulo);
  modeloPesquisa_->definirColunaClara(coluna);
  procura_->clear();
  procura_->setFocus();
}

void TFrm_Cadastro::Procura(const QString& digitado) {
  const int c = modeloPesquisa_->colunaOrdenada();
  if (c < 0) return;
  QString texto = digitado;
  const int largura = d_.preencherNaPesquisa.value(d_.colunasPesquisa[c].coluna.toUpper(), 0);
  while (largura > 0 && texto.size() < largura)
    texto.prepend(u'0');
  try {
    const int linha = modeloPesquisa_->maisProximo(texto);
    const int alvo = linha >= 0 ? linha : modeloPesquisa_->rowCount() - 1;
    if (alvo >= 0) grade1_->selectRow(alvo);
  } catch (const std::invalid_argument&) {
    Atencao(QStringLiteral("Tipo de Informação incompatível com campo selecionado"));
    procura_->clear();
  }
}

void TFrm_Cadastro::escolhe(const QStringList& colunas) {
  for (int i = 0; i < colunas.size() && i < 7; ++i)
    Global.RegistroSelecionado[std::size_t(i)] = colunas[i];
  bd::Parametros p;
  for (int i = 0; i < d_.parametrosEscolha.size(); ++i)
    p(d_.parametrosEscolha[i], Global.RegistroSelecionado[std::size_t(i)]);
  dados_->abrir(p);
  paginas_->setCurrentWidget(tabCadastro_);
}

void TFrm_Cadastro::EscolheLinhaSimples(int linha) {
  if (linha < 0 || linha >= modeloPesquisa_->rowCount()) return;
  escolhe(modeloPesquisa_->primeirasColunas(linha));
}

// --- Composed search --------------------------------------------------------------------

void TFrm_Cadastro::MostraPesquisaComposta() {
  logica_->setCurrentIndex(0);
  operacao_->setCurrentIndex(0);
  campo_->clear();
  for (const cad::ColunaPesquisa& c : d_.colunasPesquisaComposta)
    campo_->addItem(c.titulo);
  campo_->setCurrentIndex(campo_->count() > 0 ? 0 : -1);
  EscolheCampo(campo_->currentIndex());
}

void TFrm_Cadastro::EscolheCampo(int indice) {
  procuraC_->clear();
  procuraCValor_->clear();
  procuraCValorC_->clear();
  colunaEscolhida_.clear();
  const QString titulo = campo_->itemText(indice);
  for (const cad::ColunaPesquisa& c : d_.colunasPesquisaComposta)
    if (c.titulo == titulo) {
      colunaEscolhida_ = c.coluna;
      break;
    }
}

void TFrm_Cadastro::ValorCompostoMudou() {
  const auto v =
      cad::InterpretaValorPesquisa(cad::TipoValorDaColuna(colunaEscolhida_), procuraC_->text());
  if (v.invalido) {
    Atencao(kMsgValorInvalido);
    const QSignalBlocker b(procuraC_);
    procuraC_->clear();
    procuraCValor_->clear();
    procuraCValorC_->clear();
    return;
  }
  procuraCValor_->setText(v.exibido);
  procuraCValorC_->setText(v.comparado);
}

void TFrm_Cadastro::IncluiConsulta() {
  struct Parte {
    QWidget* w;
    bool vazio;
    const char16_t* msg;
  };
  const Parte partes[] = {
      {logica_, logica_->currentText().isEmpty(), u"Atenção, selecione lógica da consulta."},
      {campo_, campo_->currentText().isEmpty(), u"Atenção, selecione campo da consulta."},
      {operacao_, operacao_->currentText().isEmpty(), u"Atenção, selecione operação da consulta."},
      {procuraC_, procuraC_->text().isEmpty(), u"Atenção, selecione valor da consulta."},
  };
  for (const Parte& p : partes) {
    if (p.vazio) {
      Atencao(QString::fromUtf16(p.msg));
      p.w->setFocus();
      return;
    }
  }
  cad::ColunaPesquisa campo;
  for (const cad::ColunaPesquisa& c : d_.colunasPesquisaComposta)
    if (c.titulo == campo_->currentText()) campo = c;
  consulta_->addItem(composta_.incluir(logica_->currentText(), campo, operacao_->currentIndex(),
                                       procuraC_->text()));
}

void TFrm_Cadastro::ExcluiConsulta() {
  const int i = consulta_->currentRow();
  if (i < 0) return;
  delete consulta_->takeItem(i);
  composta_.excluir(i);
}

void TFrm_Cadastro::ExcluiTodasConsultas() {
  consulta_->clear();
  composta_.excluirTodas();
}

void TFrm_Cadastro::ExecutaPesquisa() {
  modeloComposta_->limpar();
  try {
    modeloComposta_->definirLinhas(composta_.executar(ConexaoPrincipal()));
  } catch (const bd::ErroBanco&) {
    Atencao(QStringLiteral("Atenção, consulta inválida"));
  }
}

void TFrm_Cadastro::EscolheLinhaComposta(int linha) {
  if (linha < 0 || linha >= modeloComposta_->rowCount()) return;
  escolhe(modeloComposta_->primeirasColunas(linha));
}

// --- Detail tabs ------------------------------------------------------------------------

void TFrm_Cadastro::AtivaDesativaDetalhe(int k) {
  const cad::AbaDetalhe& a = d_.abas[k];
  Conjunto* c = nivel(a.caminho);
  const bool bloqueada = !dados_->editando() || !c;
  const Estado e = c ? c->estado() : Estado::Fechado;
  const bool navegando = e != Estado::Inserindo && e != Estado::Editando;
  auto hab = [&](const QString& nome, bool sim) {
    if (QWidget* w = controle(nome + a.sufixo)) w->setEnabled(!bloqueada && sim);
  };
  hab(QStringLiteral("Botao_Novo"), navegando);
  hab(QStringLiteral("Botao_Salvar"), !navegando);
  hab(QStringLiteral("Botao_Cancelar"), !navegando);
  hab(QStringLiteral("Botao_Alterar"), navegando && c && !c->vazio());
  hab(QStringLiteral("Botao_Excluir"), navegando && c && !c->vazio());
  QWidget* aba = paginas_->findChild<QWidget*>(a.objeto);
  for (QWidget* w : findChildren<QWidget*>()) {
    if (!cad::ControleDeDados(w)) continue;
    if (qobject_cast<QCheckBox*>(w)) {
      if (aba && aba->isAncestorOf(w)) cad::DefineEdicao(w, !bloqueada && !navegando);
      continue;
    }
    if (comecaCom(w, a.letraChave))
      cad::DefineEdicao(w, !bloqueada && e == Estado::Inserindo);
    else if (comecaCom(w, a.letraCampo))
      cad::DefineEdicao(w, !bloqueada && !navegando);
  }
}

void TFrm_Cadastro::NovoDetalhe(int k) {
  const cad::AbaDetalhe& a = d_.abas[k];
  const Conjunto* pai = nivel(a.caminho.mid(0, a.caminho.size() - 1));
  ligacoes_->puxar(pai);
  if (!pai || pai->atual() < 0 || pai->valor(a.colunaChavePai).texto().isEmpty()) {
    Atencao(a.mensagemSemPai);
    return;
  }
  Conjunto* c = nivel(a.caminho);
  if (!c) return;
  c->novo();
  AtivaDesativaDetalhe(k);
  foca(a.focoNovo);
}

void TFrm_Cadastro::SalvarDetalhe(int k) {
  const cad::AbaDetalhe& a = d_.abas[k];
  Conjunto* c = nivel(a.caminho);
  if (!c || !c->editando()) return;
  ligacoes_->puxar(c);
  if (a.verificarAntesSalvar && !a.verificarAntesSalvar(*this, *c)) return;
  try {
    c->postar();
  } catch (const cad::ErroPostagem&) {
    Atencao(kMsgJaExiste);
    return;
  }
  AtivaDesativaDetalhe(k);
  foca(QStringLiteral("Botao_Novo") + a.sufixo);
}

void TFrm_Cadastro::AlterarDetalhe(int k) {
  Conjunto* c = nivel(d_.abas[k].caminho);
  if (!c || c->vazio()) return;
  c->alterar();
  AtivaDesativaDetalhe(k);
  foca(d_.abas[k].focoAlterar);
}

void TFrm_Cadastro::CancelarDetalhe(int k) {
  if (Conjunto* c = nivel(d_.abas[k].caminho)) c->cancelar();
  AtivaDesativaDetalhe(k);
  foca(QStringLiteral("Botao_Novo") + d_.abas[k].sufixo);
}

void TFrm_Cadastro::ExcluirDetalhe(int k) {
  Conjunto* c = nivel(d_.abas[k].caminho);
  if (!c || c->vazio()) {
    Atencao(kMsgSelecione);
    return;
  }
  if (Confirma(kMsgConfirmaExclusao)) {
    try {
      c->excluir();
    } catch (const std::exception&) {
      Atencao(kMsgExclusaoCancelada);
    }
  }
  AtivaDesativaDetalhe(k);
  foca(QStringLiteral("Botao_Novo") + d_.abas[k].sufixo);
}
