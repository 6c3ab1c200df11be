#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "app/dados/ErroBanco.h"
#include "app/janelas/uCores.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "registers/PainelPesquisa.h"
#include "registers/uFrm_Cadastro.h"
#include "registers/uFrm_CadastroInterno.h"

// The searches of the register window: the simple one (the newer template's "Pesquisa") and
// the composed one.

using namespace cad::interno;

namespace {

const QString kMsgValorInvalido = QStringLiteral("Atenção, esse valor não é válido!");

}  // namespace

QWidget* TFrm_Cadastro::montarPaginaSimples() {
  auto* p = new QWidget(this);
  p->setObjectName(QStringLiteral("TabPesquisaS"));
  auto* v = new QVBoxLayout(p);
  cad::PainelPesquisa::Opcoes opcoes;
  // The older template pads a typed code; the newer one searches the text as typed.
  if (d_.modelo == cad::Modelo::Antigo) opcoes.preencher = d_.preencherNaPesquisa;
  pesquisa_ = new cad::PainelPesquisa(d_.colunasPesquisa, opcoes, p);
  v->addWidget(pesquisa_);
  if (d_.modelo == cad::Modelo::Novo || d_.cliqueAtualizaPesquisa) {
    // The list is read once (newer template); "Clique aqui!" reads it again.
    auto* linha = new QHBoxLayout();
    auto* atualizar = new QLabel(QStringLiteral("Atualizar"), p);
    atualizar->setObjectName(QStringLiteral("Label3"));
    auto* clique = new QLabel(QStringLiteral("<a href=\"#\">Clique aqui!</a>"), p);
    clique->setObjectName(QStringLiteral("Clique1"));
    clique->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    clique->setCursor(Qt::PointingHandCursor);
    connect(clique, &QLabel::linkActivated, this,
            [this] { protegido([this] { AtualizaPesquisa(); }); });
    linha->addWidget(atualizar);
    linha->addWidget(clique);
    linha->addStretch();
    pesquisa_->disposicao()->insertLayout(2, linha);
  }
  connect(pesquisa_, &cad::PainelPesquisa::escolhida, this,
          [this](int linha) { protegido([&] { EscolheLinhaSimples(linha); }); });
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
  QPushButton* b3 = Botao(QStringLiteral("BitBtn3"), QStringLiteral("&1 - Incluir Consulta"), p);
  QPushButton* b2 = Botao(QStringLiteral("BitBtn2"), QStringLiteral("&2 - Excluir Consulta"), p);
  QPushButton* b1 = Botao(QStringLiteral("BitBtn1"), QStringLiteral("&3 - Excluir Todas"), p);
  QPushButton* b4 = Botao(QStringLiteral("BitBtn4"), QStringLiteral("&4 - Executar Pesquisa"), p);
  for (QPushButton* b : {b3, b2, b1, b4})
    botoes->addWidget(b);
  v->addLayout(botoes);
  modeloComposta_ = new cad::ModeloLinhas(d_.colunasPesquisaComposta, this);
  grade2_ = Grade(QStringLiteral("DBGrid2"), p);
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

bool TFrm_Cadastro::eventFilter(QObject* o, QEvent* ev) {
  if (ev->type() != QEvent::KeyPress) return QDialog::eventFilter(o, ev);
  auto* k = static_cast<QKeyEvent*>(ev);
  const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
  if (o == grade2_ && enter) {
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

void TFrm_Cadastro::AtualizaPesquisa() {
  pesquisaLida_ = false;
  MostraPesquisaSimples();
}

void TFrm_Cadastro::MostraPesquisaSimples() {
  if (d_.modelo == cad::Modelo::Novo && pesquisaLida_) return;
  // Read again, so rows saved meanwhile appear.
  pesquisa_->reiniciar(ConexaoPrincipal().consultar(d_.sqlPesquisa));
  pesquisaLida_ = true;
}

void TFrm_Cadastro::ClicaTituloSimples(int coluna) {
  pesquisa_->clicaTitulo(coluna);
}

void TFrm_Cadastro::Procura(const QString& digitado) {
  pesquisa_->procuraTexto(digitado);
}

void TFrm_Cadastro::escolhe(const QStringList& colunas) {
  for (int i = 0; i < colunas.size() && i < 7; ++i)
    Global.RegistroSelecionado[std::size_t(i)] = colunas[i];
  bd::Parametros p;
  for (int i = 0; i < d_.parametrosEscolha.size(); ++i)
    p(d_.parametrosEscolha[i], Global.RegistroSelecionado[std::size_t(i)]);
  dados_->abrir(comFixos(p));
  paginas_->setCurrentWidget(tabCadastro_);
}

void TFrm_Cadastro::EscolheLinhaSimples(int linha) {
  if (linha < 0 || linha >= pesquisa_->modelo()->rowCount()) return;
  escolhe(pesquisa_->modelo()->primeirasColunas(linha));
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
  } catch (const bd::ErroBanco& e) {
    // The conditions the database refused; a lost connection is told as lost.
    if (e.conexaoPerdida())
      MostraFalha(e);
    else
      Atencao(QStringLiteral("Atenção, consulta inválida"));
  }
}

void TFrm_Cadastro::EscolheLinhaComposta(int linha) {
  if (linha < 0 || linha >= modeloComposta_->rowCount()) return;
  escolhe(modeloComposta_->primeirasColunas(linha));
}

cad::ModeloLinhas* TFrm_Cadastro::modeloPesquisa() const {
  return pesquisa_ ? pesquisa_->modelo() : nullptr;
}
