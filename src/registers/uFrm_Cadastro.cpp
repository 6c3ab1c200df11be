#include "registers/uFrm_Cadastro.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cerrno>

#include "app/dados/CausaDaMaquina.h"
#include "app/dados/ErroBanco.h"
#include "app/janelas/uCabeNaTela.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "registers/EstadoLinhas.h"
#include "registers/LogCadastros.h"
#include "registers/PainelDetalhe.h"
#include "registers/uFrm_CadastroInterno.h"

using cad::CampoTela;
using cad::Conjunto;
using cad::Estado;
using namespace cad::interno;

namespace {

const QString kMsgImagemInvalida =
    QStringLiteral("Atenção, o arquivo escolhido não é uma imagem que o sistema consiga ler!");

// The newer template's code of a new row: the largest stored plus one.
void DaCodigoCalculado(Conjunto& c, const QString& tabela, const cad::CodigoCalculado& cc) {
  c.definir(cc.coluna, cad::ProximoCodigo(ConexaoPrincipal(), tabela, cc));
}

}  // namespace

void TFrm_Cadastro::protegido(const std::function<void()>& f) {
  ExecutaMostrandoFalha(lcCadastros, d_.titulo, f);
}

TFrm_Cadastro::TFrm_Cadastro(cad::DescricaoCadastro descricao, QWidget* pai)
    : QDialog(pai), d_(std::move(descricao)) {
  setObjectName(d_.classe);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  if (!d_.codigoCalculado.vazio()) calculaCodigo();
  dados_ = std::make_unique<Conjunto>(ConexaoPrincipal(), d_.dados);
  montar();
  dados_->aoAlterarDados = [this] { dadosMudaram(); };
  // Creation: caption from the title, the first code loaded.
  setWindowTitle(titulo_->text());
  dados_->abrir(comFixos(d_.primeiraChave ? d_.primeiraChave() : bd::Parametros{}));
  ligacoes_->aplicarLarguras();
}

void TFrm_Cadastro::calculaCodigo() {
  // The data module's part: the code proposed when the row is appended, computed again
  // when it is posted (another workstation may have taken it meanwhile).
  auto calcula = [cc = d_.codigoCalculado, tabela = d_.dados.tabela](Conjunto& c) {
    DaCodigoCalculado(c, tabela, cc);
  };
  d_.dados.aoInserir = [calcula, depois = d_.dados.aoInserir](Conjunto& c) {
    calcula(c);
    if (depois) depois(c);
  };
  d_.dados.antesPostar = [calcula, depois = d_.dados.antesPostar](Conjunto& c) {
    if (c.estado() == Estado::Inserindo) calcula(c);
    if (depois) depois(c);
  };
}

TFrm_Cadastro::~TFrm_Cadastro() {
  // The dialog hides itself only once this class's members are gone, and the edit that had
  // the focus then finishes its editing: nothing may take it into the rows by then.
  delete ligacoes_;
  ligacoes_ = nullptr;
  dados_->aoAlterarDados = nullptr;
}

QWidget* TFrm_Cadastro::controle(const QString& nome) const {
  return findChild<QWidget*>(nome);
}

QWidget* TFrm_Cadastro::pagina(const QString& objeto) const {
  return paginasPorNome_.value(objeto);
}

Conjunto* TFrm_Cadastro::nivel(const QVector<int>& caminho) const {
  Conjunto* c = dados_.get();
  for (int i : caminho) {
    if (!c) return nullptr;
    c = c->detalhe(i);
  }
  return c;
}

const cad::DescricaoConjunto* TFrm_Cadastro::descricaoDoNivel(const QVector<int>& caminho) const {
  const cad::DescricaoConjunto* d = &d_.dados;
  for (int i : caminho) {
    if (i < 0 || i >= d->detalhes.size()) return nullptr;
    d = &d->detalhes[i];
  }
  return d;
}

bool TFrm_Cadastro::nivelDoMestre(const QVector<int>& caminho) const {
  const cad::DescricaoConjunto* d = &d_.dados;
  for (int i : caminho) {
    if (i < 0 || i >= d->detalhes.size() || !d->detalhes[i].umParaUm) return false;
    d = &d->detalhes[i];
  }
  return true;
}

bd::Parametros TFrm_Cadastro::comFixos(bd::Parametros chave) const {
  if (d_.parametrosFixos) {
    const bd::Parametros fixos = d_.parametrosFixos();
    for (const auto& [nome, valor] : fixos.itens())
      chave(nome, valor);
  }
  return chave;
}

void TFrm_Cadastro::AbreRegistro(const bd::Parametros& chave) {
  dados_->abrir(comFixos(chave));
}

void TFrm_Cadastro::puxa(const Conjunto* nivel) {
  ligacoes_->puxar(nivel);
}

void TFrm_Cadastro::puxaEmEdicao() {
  QVector<const Conjunto*> niveis;
  for (const auto& l : ligacoes_->ligacoes()) {
    const Conjunto* c = l.nivel();
    if (c && c->editando() && !niveis.contains(c)) niveis << c;
  }
  for (const Conjunto* c : niveis)
    ligacoes_->puxar(c);
}

// --- Building -----------------------------------------------------------------------------

void TFrm_Cadastro::montar() {
  auto* raiz = new QVBoxLayout(this);
  paginas_ = new QTabWidget(this);
  paginas_->setObjectName(QStringLiteral("PageControl1"));
  raiz->addWidget(paginas_);
  ligacoes_ = new cad::LigacaoCampos(this);

  tabCadastro_ = montarPaginaCadastro();
  paginas_->addTab(tabCadastro_, d_.tituloCadastro);
  paginasPorNome_.insert(tabCadastro_->objectName(), tabCadastro_);
  if (d_.comPesquisa) {
    tabSimples_ = montarPaginaSimples();
    paginas_->addTab(tabSimples_, d_.modelo == cad::Modelo::Novo
                                      ? QStringLiteral("Pesquisa")
                                      : QStringLiteral("Pesquisa Simples"));
  }
  if (d_.comPesquisa && d_.modelo == cad::Modelo::Antigo) {
    tabComposta_ = montarPaginaComposta();
    paginas_->addTab(tabComposta_, QStringLiteral("Pesquisa Composta"));
  }
  montarPaginas();
  ligarCampos();
  ligarImagensEPesquisas();

  connect(paginas_, &QTabWidget::currentChanged, this,
          [this](int i) { paginaMostrada(paginas_->widget(i)); });
  installEventFilter(this);
  montada_ = true;
}

QWidget* TFrm_Cadastro::montarPaginaCadastro() {
  auto* p = new QWidget(this);
  p->setObjectName(QStringLiteral("TabCadastro"));
  auto* v = new QVBoxLayout(p);
  titulo_ = new QLabel(d_.titulo, p);
  titulo_->setObjectName(QStringLiteral("Titulo"));
  titulo_->hide();

  // The fields scroll where the screen is short of room; the stamps and the buttons below
  // them stay in sight.
  v->addWidget(RolagemSeFaltarEspaco(
      CorpoDeCampos(QStringLiteral("CorpoCadastro"), p,
                    d_.montarCadastro ? std::function<void(QWidget*)>(
                                            [this](QWidget* c) { d_.montarCadastro(*this, c); })
                                      : nullptr),
      p));
  v->addStretch();

  // The stamps: read only, out of the tab order, never switched by a toggle.
  auto* carimbos = new QGridLayout();
  int col = 0;
  for (const auto& [objeto, coluna, rotulo] :
       {std::tuple{QStringLiteral("DBEdit1"), d_.dados.colunaDigitado, d_.rotuloDigitado},
        std::tuple{QStringLiteral("DBEdit2"), d_.dados.colunaUltimo, d_.rotuloUltimo}}) {
    if (coluna.isEmpty()) continue;
    CampoTela c(objeto, coluna, rotulo);
    c.somenteLeitura = true;
    QWidget* e = cad::CriaControle(c, p);
    carimbos->addWidget(new QLabel(rotulo, p), 0, col);
    carimbos->addWidget(e, 1, col++);
    ligacoes_->ligar(e, c, [this] { return dados_.get(); });
  }
  v->addLayout(carimbos);

  auto* botoes = new QHBoxLayout();
  QPushButton* novo = Botao(QStringLiteral("Botao_Novo"), QStringLiteral("&Novo"), p);
  QPushButton* salvar = Botao(QStringLiteral("Botao_Salvar"), QStringLiteral("&Salvar"), p);
  QPushButton* alterar = Botao(QStringLiteral("Botao_Alterar"), QStringLiteral("&Alterar"), p);
  QPushButton* cancelar = Botao(QStringLiteral("Botao_Cancelar"), QStringLiteral("&Cancelar"), p);
  QPushButton* excluir = Botao(QStringLiteral("Botao_Excluir"), QStringLiteral("&Excluir"), p);
  QPushButton* fechar = Botao(QStringLiteral("Botao_Fechar"), QStringLiteral("&Fechar"), p);
  QPushButton* toggle =
      Botao(QStringLiteral("Botao_AtivaDesativa"), QStringLiteral("Ativa/Desativa Campos"), p);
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
  if (d_.modelo == cad::Modelo::Novo || d_.verificarObrigatorios) {
    QPushButton* obrigatorios =
        Botao(QStringLiteral("Botao_Obrigatorios"), QStringLiteral("Campos Obrigatórios"), p);
    obrigatorios->hide();
    connect(obrigatorios, &QPushButton::clicked, this, [this] { VerificaObrigatorios(); });
  }
  return p;
}

void TFrm_Cadastro::montarPaginas() {
  // The register's pages, in their order: top-level tabs, or tabs inside another page.
  for (const cad::PaginaCadastro& pg : d_.paginas) {
    auto* p = new QWidget(this);
    p->setObjectName(pg.objeto);
    auto* v = new QVBoxLayout(p);
    v->addWidget(RolagemSeFaltarEspaco(
        CorpoDeCampos(pg.objeto + QStringLiteral("_Corpo"), p,
                      pg.montar ? std::function<void(QWidget*)>(
                                      [this, &pg](QWidget* c) { pg.montar(*this, c); })
                                : nullptr),
        p));
    paginasPorNome_.insert(pg.objeto, p);
    QWidget* dono = pg.dentroDe.isEmpty() ? nullptr : paginasPorNome_.value(pg.dentroDe);
    if (!dono) {
      paginas_->addTab(p, pg.titulo);
      continue;
    }
    QTabWidget*& internas = abasInternas_[dono];
    if (!internas) {
      internas = new QTabWidget(dono);
      internas->setObjectName(dono->objectName() + QStringLiteral("_Abas"));
      static_cast<QVBoxLayout*>(dono->layout())->addWidget(internas, 1);
      connect(internas, &QTabWidget::currentChanged, this,
              [this, internas](int i) { paginaMostrada(internas->widget(i)); });
    }
    internas->addTab(p, pg.titulo);
  }
  // Detail panels: on the page they name, or each on a tab of its own after the pages.
  for (int k = 0; k < d_.abas.size(); ++k) {
    const cad::AbaDetalhe& a = d_.abas[k];
    QWidget* p = a.pagina.isEmpty() ? nullptr : paginasPorNome_.value(a.pagina);
    if (p) {
      auto* painel = new cad::PainelDetalhe(*this, k, p);
      paineisDetalhe_.append(painel);
      auto* v = static_cast<QVBoxLayout*>(p->layout());
      // Above a page's inner tabs, below its fields.
      v->insertWidget(p == tabCadastro_ ? 1 : v->count() - (abasInternas_.contains(p) ? 1 : 0),
                      painel, 1);
    } else {
      auto* aba = new QWidget(this);
      aba->setObjectName(a.objeto);
      auto* v = new QVBoxLayout(aba);
      auto* painel = new cad::PainelDetalhe(*this, k, aba);
      paineisDetalhe_.append(painel);
      v->addWidget(painel);
      paginas_->addTab(aba, a.titulo);
      paginasPorNome_.insert(a.objeto, aba);
    }
  }
  for (auto* p : paginasPorNome_)
    if (p != tabCadastro_ && !abasInternas_.contains(p))
      static_cast<QVBoxLayout*>(p->layout())->addStretch();
}

QWidget* TFrm_Cadastro::paginaDoCampo(const QString& pagina) const {
  QWidget* p = paginasPorNome_.value(pagina.isEmpty() ? QStringLiteral("TabCadastro") : pagina);
  if (!p) return nullptr;
  // The part of the page the default layout fills.
  if (p == tabCadastro_) return p->findChild<QWidget*>(QStringLiteral("CorpoCadastro"));
  return p->findChild<QWidget*>(p->objectName() + QStringLiteral("_Corpo"));
}

void TFrm_Cadastro::ligarCampos() {
  // Master fields, in their order: found by name where a page laid itself out, otherwise
  // made and put on their page as label over control.
  QWidget* anterior = nullptr;
  for (const CampoTela& c : d_.campos) {
    QWidget* corpo = paginaDoCampo(c.pagina);
    if (!corpo) throw std::logic_error("page not found: " + c.pagina.toStdString());
    QWidget* w = ControleNoCorpo(c, corpo);
    const QVector<int> caminho = c.caminho;
    ligacoes_->ligar(w, c, [this, caminho] { return nivel(caminho); });
    if (c.somenteLeitura || c.oculto) continue;
    // Enter after the last field of the Cadastro tab lands on Salvar.
    if (c.pagina.isEmpty()) {
      if (anterior) setTabOrder(anterior, w);
      anterior = w;
    }
  }
  for (const char* b : {"Botao_Salvar", "Botao_Novo", "Botao_Alterar", "Botao_Cancelar",
                        "Botao_Excluir", "Botao_Fechar"}) {
    QWidget* w = controle(QString::fromLatin1(b));
    if (anterior) setTabOrder(anterior, w);
    anterior = w;
  }
}

void TFrm_Cadastro::ligarImagensEPesquisas() {
  auto ligaBotao = [this](const QString& objeto, const QString& legenda, const QString& pagina,
                          const QString& aoLadoDe = {}, int coluna = 1) {
    auto* b = findChild<QPushButton*>(objeto);
    if (!b) {
      QWidget* corpo = paginaDoCampo(pagina);
      b = Botao(objeto, legenda, corpo);
      PoeNoCorpo(corpo, b, {}, aoLadoDe, coluna);
    }
    return b;
  };
  for (const cad::LigacaoCampos::Ligacao& l : ligacoes_->ligacoes()) {
    if (l.campo.tipo != CampoTela::Tipo::Imagem || l.campo.botaoImagem.isEmpty()) continue;
    const QString nome = l.campo.controle;
    connect(ligaBotao(l.campo.botaoImagem, l.campo.legendaBotaoImagem, l.campo.pagina),
            &QPushButton::clicked, this, [this, nome] { protegido([&] { EscolheImagem(nome); }); });
  }
  for (int i = 0; i < d_.botoesPesquisa.size(); ++i) {
    const cad::BotaoPesquisa& bp = d_.botoesPesquisa[i];
    QPushButton* b = ligaBotao(bp.objeto, bp.legenda, bp.pagina, bp.aoLadoDe, bp.colunaAoLado);
    b->setToolTip(QStringLiteral("Pesquisa"));
    if (bp.oculto) b->hide();
    connect(b, &QPushButton::clicked, this, [this, i] { protegido([&] { Pesquisa(i); }); });
  }
  for (const cad::BotaoAcao& ba : d_.botoes) {
    QPushButton* b = ligaBotao(ba.objeto, ba.legenda, ba.pagina, ba.aoLadoDe, ba.colunaAoLado);
    if (!ba.dica.isEmpty()) b->setToolTip(ba.dica);
    connect(b, &QPushButton::clicked, this, [this, f = ba.aoClicar] {
      if (f) protegido([&] { f(*this); });
    });
  }
}

// --- State of the window -------------------------------------------------------------------

void TFrm_Cadastro::dadosMudaram() {
  ligacoes_->mostrar();
  for (cad::PainelDetalhe* p : paineisDetalhe_)
    p->mostraLinhas();
  if (d_.aoMudarDados) d_.aoMudarDados(*this);
}

void TFrm_Cadastro::foca(const QString& nome) {
  QWidget* w = controle(nome);
  // Only a control of the typing order: a read-only one shows, it is not where typing goes.
  if (w && w->isEnabled() && w->isVisibleTo(this) && (w->focusPolicy() & Qt::TabFocus))
    w->setFocus();
}

void TFrm_Cadastro::mostraPagina(QWidget* p) {
  // From the innermost tab set out, each shows the page that holds the next.
  for (QWidget* w = p; w && w != this; w = w->parentWidget()) {
    auto* abas =
        qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
    if (abas && abas->indexOf(w) >= 0) abas->setCurrentWidget(w);
  }
}

void TFrm_Cadastro::mostraControle(QWidget* w) {
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (std::find(paginasPorNome_.cbegin(), paginasPorNome_.cend(), p) != paginasPorNome_.cend()) {
      mostraPagina(p);
      break;
    }
  // Fields that scroll bring it into sight.
  for (QWidget* p = w->parentWidget(); p && p != this; p = p->parentWidget())
    if (auto* rolagem = qobject_cast<QScrollArea*>(p)) rolagem->ensureWidgetVisible(w);
  w->setFocus();
}

void TFrm_Cadastro::paginaMostrada(QWidget* p) {
  // Tab sets announce their first page while the window is still being built.
  if (!montada_) return;
  protegido([&] {
    if (p == tabCadastro_) {
      CadastroMostrado();
      return;
    }
    if (p && p == tabSimples_) {
      MostraPesquisaSimples();
      return;
    }
    if (p && p == tabComposta_) {
      MostraPesquisaComposta();
      return;
    }
    for (int k = 0; k < d_.abas.size(); ++k)
      if (p && p->isAncestorOf(paineisDetalhe_[k])) AtivaDesativaDetalhe(k);
    for (const cad::PaginaCadastro& pg : d_.paginas)
      if (p && pg.objeto == p->objectName() && pg.aoMostrar) pg.aoMostrar(*this);
  });
}

void TFrm_Cadastro::CadastroMostrado() {
  if (d_.aoMostrarCadastro) d_.aoMostrarCadastro(*this);
  AtivaDesativa();
}

// --- The main toggle ------------------------------------------------------------------

void TFrm_Cadastro::AtivaDesativa() {
  if (dados_->estado() == Estado::Fechado) return;
  const cad::EstadoLinhas estado(dados_->estado(), !dados_->vazio());
  const bool pesquisas = estado.pesquisasVisiveis();
  if (tabSimples_) paginas_->setTabVisible(paginas_->indexOf(tabSimples_), pesquisas);
  if (tabComposta_) paginas_->setTabVisible(paginas_->indexOf(tabComposta_), pesquisas);
  auto hab = [this, &estado](const char* nome, cad::Acao acao) {
    if (QWidget* w = controle(QString::fromLatin1(nome))) w->setEnabled(estado.permite(acao));
  };
  hab("Botao_Novo", cad::Acao::Novo);
  hab("Botao_Fechar", cad::Acao::Fechar);
  hab("Botao_Salvar", cad::Acao::Salvar);
  hab("Botao_Cancelar", cad::Acao::Cancelar);
  hab("Botao_Alterar", cad::Acao::Alterar);
  hab("Botao_Excluir", cad::Acao::Excluir);
  setWindowTitle(titulo_->text() + estado.sufixoTitulo());
  const auto extensao = qScopeGuard([this] {
    if (d_.depoisAtivaDesativa) d_.depoisAtivaDesativa(*this);
  });
  // The controls of the master and of its one-to-one details, by their first letter.
  for (const cad::LigacaoCampos::Ligacao& l : ligacoes_->ligacoes()) {
    if (l.campo.somenteLeitura || l.campo.tipo == CampoTela::Tipo::Imagem ||
        !nivelDoMestre(l.campo.caminho))
      continue;
    const cad::TipoControle tipo = cad::TipoDoControle(
        qobject_cast<QCheckBox*>(l.controle) != nullptr, l.controle->objectName(), u'K', u'C');
    if (tipo == cad::TipoControle::Lista)
      cad::DefineEscolhaDaLista(l.controle, estado.editavel(tipo));
    else
      cad::DefineEdicao(l.controle, estado.editavel(tipo));
  }
  // The detail panels are locked or freed with the master.
  for (int k = 0; k < d_.abas.size(); ++k)
    AtivaDesativaDetalhe(k);
}

// --- Buttons of the master ------------------------------------------------------------------

void TFrm_Cadastro::propoeChave() {
  dados_->definir(d_.colunaChave, d_.chaveProposta());
  chaveProposta_ = dados_->valor(d_.colunaChave);
}

void TFrm_Cadastro::recalculaChave() {
  if (dados_->estado() != Estado::Inserindo) return;
  if (!d_.codigoCalculado.vazio())
    DaCodigoCalculado(*dados_, d_.dados.tabela, d_.codigoCalculado);
  else if (d_.chaveProposta && dados_->valor(d_.colunaChave) == chaveProposta_)
    propoeChave();
}

void TFrm_Cadastro::Novo() {
  if (d_.antesNovo && !d_.antesNovo(*this)) return;
  dados_->novo();
  if (d_.chaveProposta) propoeChave();
  AtivaDesativa();
  foca(d_.focoNovo);
  if (d_.depoisNovo) d_.depoisNovo(*this);
}

void TFrm_Cadastro::Alterar() {
  if (dados_->vazio()) return;
  if (d_.antesAlterar && !d_.antesAlterar(*this)) return;
  dados_->alterar();
  AtivaDesativa();
  foca(d_.focoAlterar);
  if (d_.depoisAlterar) d_.depoisAlterar(*this);
}

void TFrm_Cadastro::Salvar() {
  if (!dados_->editando()) return;
  puxaEmEdicao();
  if (d_.previoSalvar && !d_.previoSalvar(*this)) return;
  if (!d_.codigoInvalido.isEmpty() && dados_->texto(d_.colunaChave) == d_.codigoInvalido) {
    Atencao(d_.mensagemCodigoInvalido);
    foca(QStringLiteral("K1"));
    return;
  }
  if (d_.verificarObrigatorios && !d_.obrigatoriosPorUltimo && !VerificaObrigatorios()) return;
  if (d_.verificarAntesSalvar && !d_.verificarAntesSalvar(*this)) return;
  if (d_.verificarObrigatorios && d_.obrigatoriosPorUltimo && !VerificaObrigatorios()) return;
  // A hook may have changed what the controls show; take it before posting.
  puxaEmEdicao();
  for (const cad::AbaDetalhe& a : d_.abas)
    if (const Conjunto* c = nivel(a.caminho); c && c->editando() && valorRecusado(*c)) return;
  if (!confereDetalhesEmDigitacao()) return;
  // Detail rows still being typed are posted with their master.
  const Gravacao g = PostaEAplica(
      *dados_,
      [this] {
        for (const cad::AbaDetalhe& a : d_.abas) {
          Conjunto* c = nivel(a.caminho);
          if (c && c->editando()) c->postar();
        }
      },
      d_.chaveRepetidaJaExiste, ligacoes_);
  if (g != Gravacao::Gravada) {
    // A lost connection has been told; nothing more is asked of it.
    if (g == Gravacao::AplicacaoFalhou && !dados_->conexao().perdida()) recalculaChave();
    // The look of the rows as they now are (detail rows posted meanwhile included).
    AtivaDesativa();
    return;
  }
  AtivaDesativa();
  foca(QStringLiteral("Botao_Novo"));
  if (d_.depoisSalvar) d_.depoisSalvar(*this);
}

bool TFrm_Cadastro::confereDetalhesEmDigitacao() {
  // Posted with their master, the rows pass the checks their own Salvar makes.
  for (int k = 0; k < d_.abas.size(); ++k) {
    const cad::AbaDetalhe& a = d_.abas[k];
    Conjunto* c = nivel(a.caminho);
    if (!c || !c->editando() || !a.verificarAntesSalvar || a.verificarAntesSalvar(*this, *c))
      continue;
    mostraPagina(paineisDetalhe_[k]);
    return false;
  }
  return true;
}

void TFrm_Cadastro::Cancelar() {
  dados_->cancelar();
  // A change refused by the database is dropped too, not sent again later.
  if (dados_->pendente()) dados_->desfazerPendencias();
  AtivaDesativa();
  foca(QStringLiteral("Botao_Novo"));
  if (d_.depoisCancelar) d_.depoisCancelar(*this);
}

void TFrm_Cadastro::Excluir() {
  if (d_.previoExcluir && !d_.previoExcluir(*this)) return;
  if (dados_->vazio()) {
    Atencao(kMsgSelecione);
    return;
  }
  // The row stays while rows of other registers name it, as the declaration says; they are
  // named, and the look is left as it is. The delete itself asks again, in its transaction.
  if (cad::ExclusaoImpedida(*dados_, d_.modelo == cad::Modelo::Novo ? kMsgProcedimentoCancelado
                                                                    : kMsgExclusaoCancelada))
    return;
  if (d_.antesExcluir && !d_.antesExcluir(*this)) return;
  if (!d_.confirmarExclusao || Confirma(kMsgConfirmaExclusao)) {
    dados_->excluir();
    if (!cad::AplicaOuDiz(*dados_, kMsgExclusaoCancelada, true)) dados_->desfazerPendencias();
  }
  AtivaDesativa();
  foca(QStringLiteral("Botao_Novo"));
  if (d_.depoisExcluir) d_.depoisExcluir(*this);
}

bool TFrm_Cadastro::VerificaObrigatorios() {
  Global.CamposObrigatoriosOK = true;
  for (const cad::LigacaoCampos::Ligacao& l : ligacoes_->ligacoes()) {
    QWidget* w = l.controle;
    if (!w->objectName().endsWith(u'J', Qt::CaseInsensitive)) continue;
    QString texto;
    auto* combo = qobject_cast<QComboBox*>(w);
    if (combo)
      // A stored code outside the list still shows, as the list's placeholder.
      texto = combo->currentIndex() >= 0 ? combo->currentText() : combo->placeholderText();
    else if (auto* e = qobject_cast<QLineEdit*>(w)) {
      texto = e->text();
      // A masked edit left blank still holds the mask's punctuation ("..-", "//"): empty.
      if (!e->inputMask().isEmpty() && std::none_of(texto.cbegin(), texto.cend(),
                                                    [](QChar ch) { return ch.isLetterOrNumber(); }))
        texto.clear();
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
      texto = m->toPlainText();
    else
      continue;
    if (!texto.isEmpty()) continue;
    mostraControle(w);
    const QString nome = l.campo.nomeExibicao.isEmpty() ? l.campo.coluna : l.campo.nomeExibicao;
    Atencao(d_.mensagemObrigatorioFixa || combo ? kMsgObrigatorio : MensagemObrigatorio(nome));
    Global.CamposObrigatoriosOK = false;
    return false;
  }
  return true;
}

// --- Pictures and lookups -------------------------------------------------------------------

void TFrm_Cadastro::EscolheImagem(const QString& nome) {
  for (const cad::LigacaoCampos::Ligacao& l : ligacoes_->ligacoes()) {
    if (l.campo.controle != nome) continue;
    const Conjunto* c = l.nivel();
    if (!c || !c->editando()) {
      Atencao(l.campo.mensagemImagemNavegando);
      return;
    }
    const QString arquivo = QFileDialog::getOpenFileName(
        this, QString(), Global.PastaSistema,
        QStringLiteral("JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)"));
    if (!arquivo.isEmpty()) CarregaImagem(nome, arquivo);
    return;
  }
}

bool TFrm_Cadastro::CarregaImagem(const QString& nome, const QString& arquivo) {
  for (const cad::LigacaoCampos::Ligacao& l : ligacoes_->ligacoes()) {
    if (l.campo.controle != nome) continue;
    Conjunto* c = l.nivel();
    if (!c || !c->editando()) {
      Atencao(l.campo.mensagemImagemNavegando);
      return false;
    }
    QFile f(arquivo);
    QByteArray bytes;
    errno = 0;
    if (!f.open(QIODevice::ReadOnly)) {
      // A file the account may not read is told so, by the judge of the machine's faults.
      if (const std::optional<bd::FalhaDaMaquina> m = bd::FalhaDoArquivo(errno, arquivo, false)) {
        qCWarning(lcCadastros).noquote() << "Imagem não lida:" << arquivo << f.errorString();
        Atencao(
            QStringLiteral("Atenção, o arquivo %1 não pôde ser lido: %2. %3")
                .arg(QDir::toNativeSeparators(arquivo), bd::TextoNoArquivo(*m), bd::OQueFazer(*m)));
        return false;
      }
    } else {
      bytes = f.readAll();
    }
    // The file is kept byte for byte, but only when it is a picture the program can show.
    if (bytes.isEmpty() || QImage::fromData(bytes).isNull()) {
      qCWarning(lcCadastros).noquote()
          << "Imagem recusada:" << arquivo
          << (f.error() == QFile::NoError ? QStringLiteral("não é uma imagem legível")
                                          : f.errorString());
      Atencao(kMsgImagemInvalida);
      return false;
    }
    c->definir(l.campo.coluna, bd::Valor::bytes(bytes));
    return true;
  }
  return false;
}

void TFrm_Cadastro::Pesquisa(int i) {
  const cad::BotaoPesquisa& b = d_.botoesPesquisa[i];
  Conjunto* c = nivel(b.caminho);
  if (!c || !c->editando()) {
    Atencao(b.mensagemNavegando);
    return;
  }
  // What was typed so far stays.
  ligacoes_->puxar(c);
  const QString codigo = b.escolher ? b.escolher(*this) : QString();
  if (!codigo.isEmpty())
    c->definir(b.coluna, codigo);
  else if (b.limparSemEscolha)
    c->esvaziar(b.coluna);
}

// --- Closing and keys -----------------------------------------------------------------------

bool TFrm_Cadastro::podeFechar() const {
  return cad::EstadoLinhas(dados_->estado(), !dados_->vazio()).permite(cad::Acao::Fechar);
}

// --- Detail panels --------------------------------------------------------------------------

void TFrm_Cadastro::AtivaDesativaDetalhe(int k) {
  paineisDetalhe_[k]->AtivaDesativa();
}

void TFrm_Cadastro::NovoDetalhe(int k) {
  paineisDetalhe_[k]->Novo();
}

void TFrm_Cadastro::SalvarDetalhe(int k) {
  paineisDetalhe_[k]->Salvar();
}

void TFrm_Cadastro::AlterarDetalhe(int k) {
  paineisDetalhe_[k]->Alterar();
}

void TFrm_Cadastro::CancelarDetalhe(int k) {
  paineisDetalhe_[k]->Cancelar();
}

void TFrm_Cadastro::ExcluirDetalhe(int k) {
  paineisDetalhe_[k]->Excluir();
}

bool TFrm_Cadastro::valorRecusado(const Conjunto& nivel) {
  const cad::LigacaoCampos::Ligacao* l = ligacoes_->recusado(&nivel);
  if (!l) return false;
  // The row is not posted: a date that does not exist would be stored as no date at all.
  Atencao(cad::MensagemValorInvalido(l->campo, l->controle));
  mostraControle(l->controle);
  return true;
}

void TFrm_Cadastro::reject() {
  // Esc does not close a register window; only Fechar does, and only while browsing.
}

void TFrm_Cadastro::closeEvent(QCloseEvent* e) {
  // Never closed while a row is being inserted or edited: the clerk is told why, and where
  // the Salvar he may not have seen on another tab is.
  e->ignore();
  if (podeFechar())
    done(QDialog::Accepted);
  else
    AvisaNaoSalvo();
}

bool TFrm_Cadastro::AvisaNaoSalvo(const QString& abrindo) {
  if (!dados_->editando()) return false;
  const QString onde =
      QStringLiteral("na aba \"%1\"").arg(paginas_->tabText(paginas_->indexOf(tabCadastro_)));
  // A list in sight has a Salvar of its own, for its rows only: named by the caption of the
  // tab it lies on.
  QString lista;
  for (const cad::PainelDetalhe* painel : paineisDetalhe_) {
    if (!painel->isVisible()) continue;
    for (QWidget* w = painel->parentWidget(); w && w != this && lista.isEmpty();
         w = w->parentWidget())
      if (auto* abas = qobject_cast<QTabWidget*>(
              w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
          abas && abas->indexOf(w) >= 0 && w != tabCadastro_)
        lista = abas->tabText(abas->indexOf(w));
    break;
  }
  Atencao(cad::TextoNaoSalvo(onde, abrindo, lista));
  return true;
}

void TFrm_Cadastro::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (paginas_->currentWidget() != tabCadastro_)
    paginas_->setCurrentWidget(tabCadastro_);
  else
    protegido([this] { CadastroMostrado(); });
  foca(QStringLiteral("Botao_Novo"));
  if (d_.aoMostrar) protegido([this] { d_.aoMostrar(*this); });
}

void TFrm_Cadastro::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(e);
}
