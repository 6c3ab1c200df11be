#include "bank/janelas/uFrm_Convenios.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include "app/dados/Transacao.h"
#include "app/janelas/uCabeNaTela.h"
#include "app/janelas/uControles.h"
#include "app/janelas/uCores.h"
#include "app/janelas/uFiltrosTecla.h"
#include "app/naturezas/Colunas.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/udmPrincipal.h"
#include "bank/Convenio.h"
#include "bank/LogBanco.h"
#include "registers/ConjuntoCadastro.h"
#include "registers/ControlesCadastro.h"
#include "registers/EstadoLinhas.h"
#include "registers/ModeloConjunto.h"

using cad::CampoTela;

namespace {

const QString kTitulo = QStringLiteral("Convênios");
const QString kTabela = QStringLiteral("CONVENIOS");
const QString kChave = QStringLiteral("COD_CONVENIO");
const QString kBanco = QStringLiteral("EMPRESA_BANCO_CODIGO");
const QString kNomeBanco = QStringLiteral("EMPRESA_BANCO");
const QString kTipo = QStringLiteral("TIPO_COMPROMISSO");
const QString kCodigo = QStringLiteral("CODIGO_COMPROMISSO");
int largura(const QString& coluna) {
  return colunas::Largura(kTabela, coluna);
}

// The edits in their typing order: column, label; the columns padded with zeros to their
// width; the body's name, CNPJ and city shown as wide as the text their columns hold.
struct Edicao {
  const char* coluna;
  QString rotulo;
  bool zeros = false;
  bool inteira = false;
};
const QVector<Edicao>& Edicoes() {
  static const QVector<Edicao> e{
      {"COD_CONVENIO", QStringLiteral("Código")},
      {"CONVENIO", QStringLiteral("Convênio")},
      {"EMPRESA_BANCO_CODIGO", QStringLiteral("Banco")},
      {"EMPRESA_BANCO", QString()},
      {"EMPRESA_NUMEROCONVENIO", QStringLiteral("Nº Convênio"), true},
      {"AGENCIA", QStringLiteral("Agência"), true},
      {"AGENCIA_DIGITO", QStringLiteral("Dígito")},
      {"CONTACORRENTE", QStringLiteral("Operação 0000 / Conta Corrente"), true},
      {"CONTACORRENTE_DIGITO", QStringLiteral("Dígito")},
      {"EMPRESA", QStringLiteral("Empresa"), false, true},
      {"EMPRESA_CNPJ", QStringLiteral("CNPJ"), true, true},
      {"EMPRESA_ENDERECO", QStringLiteral("Endereço")},
      {"EMPRESA_NUMERO", QStringLiteral("Número"), true},
      {"EMPRESA_BAIRRO", QStringLiteral("Bairro")},
      {"EMPRESA_CIDADE", QStringLiteral("Cidade"), false, true},
      {"EMPRESA_CEP1", QStringLiteral("CEP"), true},
      {"EMPRESA_CEP2", QStringLiteral("-"), true},
      {"REMESSA", QStringLiteral("Nº Última Remessa")},
  };
  return e;
}

// The texts the bank files carry, each as wide as its column and the files' field: whatever
// is typed stays whole in the edit, with its length shown beside the caption against that
// width, and a longer text is named at Salvar before it is stored cut.
const QStringList& TextosCortados() {
  static const QStringList t{QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA_ENDERECO"),
                             QStringLiteral("EMPRESA_BAIRRO"), QStringLiteral("EMPRESA_CIDADE")};
  return t;
}
// Room for any name while it is typed; what is stored is the column's width.
constexpr int kDigitacaoLivre = 200;

QString rotuloDe(const QString& coluna) {
  for (const Edicao& e : Edicoes())
    if (coluna == QLatin1String(e.coluna)) return e.rotulo;
  return coluna;
}

void mostraTamanho(QLabel* tamanho, int caracteres, int largura) {
  const bool passa = caracteres > largura;
  tamanho->setText(passa ? QStringLiteral("%1 de %2: será cortado").arg(caracteres).arg(largura)
                         : QStringLiteral("%1 de %2").arg(caracteres).arg(largura));
  tamanho->setStyleSheet(passa ? QStringLiteral("color: red;") : QString());
}

// The columns a save requires, in the order they are checked, with what is said after
// "Atenção," and a line break.
const QVector<QPair<QString, QString>>& Obrigatorios() {
  static const QVector<QPair<QString, QString>> o{
      {QStringLiteral("CONVENIO"),
       QStringLiteral("procedimento cancelado, Convênio não informado!")},
      {kBanco, QStringLiteral("procedimento cancelado, código do banco não informado!")},
      {QStringLiteral("EMPRESA_NUMEROCONVENIO"),
       QStringLiteral("procedimento cancelado, número do convênio não informado!")},
      {QStringLiteral("AGENCIA"), QStringLiteral("procedimento cancelado, agência não informada!")},
      {QStringLiteral("AGENCIA_DIGITO"),
       QStringLiteral("procedimento cancelado, dígito da agência não informado!")},
      {QStringLiteral("CONTACORRENTE"),
       QStringLiteral("procedimento cancelado, conta corrente não informada!")},
      {QStringLiteral("CONTACORRENTE_DIGITO"),
       QStringLiteral("procedimento cancelado, dígito da conta corrente não informado!")},
      {QStringLiteral("EMPRESA"), QStringLiteral("procedimento cancelado, empresa não informada!")},
      {QStringLiteral("EMPRESA_CNPJ"),
       QStringLiteral("procedimento cancelado, CNPJ da empresa não informada!")},
      {QStringLiteral("EMPRESA_ENDERECO"),
       QStringLiteral("procedimento cancelado, endereço da empresa não informado!")},
      {QStringLiteral("EMPRESA_NUMERO"),
       QStringLiteral("procedimento cancelado, número do endereço da empresa não informado!")},
      {QStringLiteral("EMPRESA_BAIRRO"),
       QStringLiteral("procedimento cancelado, bairro da empresa não informado!")},
      {QStringLiteral("EMPRESA_CIDADE"),
       QStringLiteral("procedimento cancelado, cidade da empresa não informada!")},
      {QStringLiteral("EMPRESA_CEP1"),
       QStringLiteral("procedimento cancelado, parte inicial do CEP da empresa não informado!")},
      {QStringLiteral("EMPRESA_CEP2"),
       QStringLiteral("procedimento cancelado, parte final do CEP da empresa não informado!")},
  };
  return o;
}

const QVector<QPair<QString, QString>>& TiposCompromisso() {
  static const QVector<QPair<QString, QString>> t{
      {QStringLiteral("01"), QStringLiteral("01 - Pagamento a Fornecedor")},
      {QStringLiteral("02"), QStringLiteral("02 - Pagamento de Salários")},
      {QStringLiteral("03"), QStringLiteral("03 - Autopagamento")},
      {QStringLiteral("06"),
       QStringLiteral("06 - Salário Ampliação de Base Retornado conforme recebido")},
  };
  return t;
}

QStringList CodigosCompromisso() {
  QStringList c;
  for (int i = 0; i <= 14; ++i)
    c << QStringLiteral("%1").arg(i, 4, 10, QChar(u'0'));
  return c;
}

QVector<cad::ColunaPesquisa> ColunasGrade() {
  const auto c = [](const char* coluna, const QString& titulo) {
    return cad::ColunaPesquisa{QString::fromLatin1(coluna), titulo};
  };
  return {c("COD_CONVENIO", QStringLiteral("Código")),
          c("CONVENIO", QStringLiteral("Convênio")),
          c("AGENCIA", QStringLiteral("Agência")),
          c("AGENCIA_DIGITO", QStringLiteral("Dígito")),
          c("CONTACORRENTE", QStringLiteral("Conta Corrente")),
          c("CONTACORRENTE_DIGITO", QStringLiteral("Digito CC")),
          c("EMPRESA", QStringLiteral("Empresa")),
          c("EMPRESA_CIDADE", QStringLiteral("Cidade")),
          c("EMPRESA_BANCO", QStringLiteral("Banco")),
          c("EMPRESA_BANCO_CODIGO", QStringLiteral("Código Banco")),
          c("EMPRESA_ENDERECO", QStringLiteral("Endereço")),
          c("EMPRESA_NUMERO", QStringLiteral("Número")),
          c("EMPRESA_BAIRRO", QStringLiteral("Bairro")),
          c("EMPRESA_CEP1", QStringLiteral("CEP")),
          c("EMPRESA_CEP2", QStringLiteral("EMPRESA_CEP2")),
          c("EMPRESA_NUMEROCONVENIO", QStringLiteral("Nº Convênio")),
          c("EMPRESA_CNPJ", QStringLiteral("CNPJ"))};
}

QString ProximoCodigo(bd::Conexao& conexao) {
  bd::Transacao t(conexao);
  const QString maior =
      t.valor(QStringLiteral("SELECT COALESCE(MAX(COD_CONVENIO), '0') FROM CONVENIOS")).texto();
  return QString::number(maior.trimmed().toInt() + 1).rightJustified(largura(kChave), u'0');
}

cad::DescricaoConjunto DescricaoDados(bd::Conexao& conexao) {
  cad::DescricaoConjunto d;
  d.tabela = kTabela;
  QStringList colunas;
  for (const Edicao& e : Edicoes())
    colunas << QString::fromLatin1(e.coluna);
  colunas << kTipo << kCodigo;
  d.sql = QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) +
          QStringLiteral(" FROM CONVENIOS ORDER BY COD_CONVENIO");
  d.chave = {kChave};
  for (const Edicao& e : Edicoes())
    if (e.zeros)
      d.preencherComZeros.insert(QString::fromLatin1(e.coluna),
                                 largura(QString::fromLatin1(e.coluna)));
  d.valoresIniciais.insert(kBanco, QStringLiteral("001"));
  d.valoresIniciais.insert(kNomeBanco, remessa::NomeBancoConvenio(QStringLiteral("001")));
  d.valoresIniciais.insert(kTipo, QStringLiteral("02"));
  d.valoresIniciais.insert(kCodigo, QStringLiteral("0001"));
  d.valoresIniciais.insert(QStringLiteral("REMESSA"), bd::Valor(qint64(0)));
  d.aoInserir = [&conexao](cad::Conjunto& c) { c.definirDireto(kChave, ProximoCodigo(conexao)); };
  d.aoMudar = [](cad::Conjunto& c, const QString& coluna) {
    if (coluna.compare(kBanco, Qt::CaseInsensitive) != 0) return;
    const QString nome = remessa::NomeBancoConvenio(c.texto(kBanco));
    if (!nome.isEmpty()) c.definirDireto(kNomeBanco, nome);
  };
  return d;
}

// Paints an edit as the register's modes want it: white and editable, or silver and read
// only.
void Pinta(QWidget* w, bool editavel) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(!editavel);
  if (auto* c = qobject_cast<QComboBox*>(w)) c->setEnabled(editavel);
  QPalette p = w->palette();
  p.setColor(QPalette::Base, editavel ? QColor(Qt::white) : kClSilver);
  p.setColor(QPalette::Button, editavel ? QColor(Qt::white) : kClSilver);
  w->setPalette(p);
}

}  // namespace

// The grid's rows sorted on the clicked column, which shows white while the others show
// silver.
class ProxyConvenios : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;
  int colunaBranca = -1;
  QVariant data(const QModelIndex& i, int papel) const override {
    if (papel == Qt::BackgroundRole)
      return QBrush(i.column() == colunaBranca ? QColor(Qt::white) : kClSilver);
    return QSortFilterProxyModel::data(i, papel);
  }
};

// cdsDados as the main menu reopens it.
class TFrm_Convenios::Conjunto : public IConjuntoDados {
 public:
  explicit Conjunto(TFrm_Convenios& f) : f_(f) {}
  void fechar() override { f_.dados_->fechar(); }
  void definirParametro(const QString& nome, const bd::Valor&) override {
    throw ErroFolha(QStringLiteral("cdsDados não tem o parâmetro ") + nome);
  }
  void abrir() override { f_.dados_->abrir({}); }

 private:
  TFrm_Convenios& f_;
};

TFrm_Convenios::TFrm_Convenios(bd::Conexao& conexao, QWidget* pai)
    : QDialog(pai),
      conexao_(conexao),
      dados_(std::make_unique<cad::Conjunto>(conexao, DescricaoDados(conexao))),
      cdsDados_(std::make_unique<Conjunto>(*this)) {
  setObjectName(QStringLiteral("TFrm_Convenios"));
  setWindowTitle(kTitulo);
  montar();
  dados_->aoAlterarDados = [this] { dadosMudaram(); };
  dados_->abrir({});
  for (const QString& coluna : TextosCortados()) {
    const bd::InfoColuna* info = dados_->info(coluna);
    larguras_.insert(coluna, info && info->tamanho > 0 ? info->tamanho : kDigitacaoLivre);
    mostraTamanho(findChild<QLabel*>(QStringLiteral("Tamanho_") + coluna),
                  int(findChild<QLineEdit*>(coluna)->text().size()), larguras_.value(coluna));
  }
  AtivaDesativa();
}

TFrm_Convenios::~TFrm_Convenios() {
  dados_->aoAlterarDados = nullptr;
  // Destroyed while shown, the edit that loses the focus would still push its text into the
  // data, already gone by then.
  delete ligacoes_;
  ligacoes_ = nullptr;
}

IConjuntoDados* TFrm_Convenios::conjunto(const QString& nome) {
  return nome == u"cdsDados" ? cdsDados_.get() : nullptr;
}

void TFrm_Convenios::montar() {
  auto* principal = new QHBoxLayout(this);
  auto* botoes = new QVBoxLayout;
  principal->addLayout(botoes);
  const auto botao = [this, botoes](const QString& nome, const QString& legenda,
                                    void (TFrm_Convenios::*acao)()) {
    auto* b = new QPushButton(legenda, this);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    botoes->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, acao] { protegido([&] { (this->*acao)(); }); });
    return b;
  };
  botao(QStringLiteral("Botao_Incluir"), QStringLiteral("&Incluir"), &TFrm_Convenios::Incluir);
  botao(QStringLiteral("Botao_Salvar"), QStringLiteral("&Salvar"), &TFrm_Convenios::Salvar);
  botao(QStringLiteral("Botao_Alterar"), QStringLiteral("&Alterar"), &TFrm_Convenios::Alterar);
  botao(QStringLiteral("Botao_Cancelar"), QStringLiteral("&Cancelar"), &TFrm_Convenios::Cancelar);
  botao(QStringLiteral("Botao_Excluir"), QStringLiteral("&Excluir"), &TFrm_Convenios::Excluir);
  auto* fechar = new QPushButton(QStringLiteral("&Fechar"), this);
  fechar->setObjectName(QStringLiteral("Botao_Fechar"));
  fechar->setAutoDefault(false);
  botoes->addWidget(fechar);
  connect(fechar, &QPushButton::clicked, this, &QDialog::close);
  // The mode switch the main menu clicks before showing the window.
  auto* modo = new QPushButton(QStringLiteral("Ativa/Desativa"), this);
  modo->setObjectName(QStringLiteral("AtivaDesativaBotoes"));
  modo->hide();
  connect(modo, &QPushButton::clicked, this, [this] { AtivaDesativa(); });
  botoes->addStretch();

  auto* direita = new QVBoxLayout;
  principal->addLayout(direita, 1);
  auto* topo = new QHBoxLayout;
  direita->addLayout(topo);
  auto* campos = new QGridLayout;
  topo->addLayout(campos, 1);

  ligacoes_ = new cad::LigacaoCampos(this);
  // Label over edit, four per row; the bank name sits beside its code.
  int i = 0;
  for (const Edicao& e : Edicoes()) {
    const QString coluna = QString::fromLatin1(e.coluna);
    CampoTela c(coluna, coluna, e.rotulo);
    if (coluna == kBanco) {
      c.tipo = CampoTela::Tipo::Lista;
      for (const auto& [codigo, nome] : remessa::BancosConvenio())
        c.itens << codigo;
    }
    if (coluna == u"REMESSA") {
      c.tipo = CampoTela::Tipo::Inteiro;
      c.formato.clear();
    }
    QWidget* w = cad::CriaControle(c, this);
    if (e.inteira) LarguraParaCaracteres(w, largura(QString::fromLatin1(e.coluna)));
    const int linha = (i / 4) * 2, col = i % 4;
    auto* rotulo = new QLabel(e.rotulo, this);
    rotulo->setBuddy(w);
    if (TextosCortados().contains(coluna)) {
      auto* cabeca = new QHBoxLayout;
      auto* tamanho = new QLabel(this);
      tamanho->setObjectName(QStringLiteral("Tamanho_") + coluna);
      cabeca->addWidget(rotulo);
      cabeca->addStretch();
      cabeca->addWidget(tamanho);
      campos->addLayout(cabeca, linha, col);
    } else {
      campos->addWidget(rotulo, linha, col);
    }
    campos->addWidget(w, linha + 1, col);
    ligacoes_->ligar(w, c, [this] { return dados_.get(); });
    // What is never typed is left out of the typing order; a click still takes the focus, so
    // that what is typed after it goes nowhere, not into the field that had the focus.
    if (coluna == kChave || coluna == kNomeBanco) w->setFocusPolicy(Qt::ClickFocus);
    edicoes_ << w;
    ++i;
    if (coluna == u"EMPRESA_NUMERO") InstalaTeclaValor(w);
    if (auto* combo = qobject_cast<QComboBox*>(w))
      connect(combo, &QComboBox::activated, this, [this] {
        if (dados_->editando()) ligacoes_->puxar(dados_.get());
      });
  }
  ligacoes_->aplicarLarguras();
  // The widths come with the data; until then a text is counted against none.
  for (const QString& coluna : TextosCortados()) {
    auto* e = findChild<QLineEdit*>(coluna);
    auto* tamanho = findChild<QLabel*>(QStringLiteral("Tamanho_") + coluna);
    e->setMaxLength(kDigitacaoLivre);
    connect(e, &QLineEdit::textChanged, tamanho, [this, tamanho, coluna](const QString& t) {
      mostraTamanho(tamanho, int(t.size()), larguras_.value(coluna, kDigitacaoLivre));
    });
    // Leaving the edit stores what fits in the row; the edit keeps showing what was typed,
    // whole, until Salvar names the cut, even as the row is shown again after another edit.
    connect(e, &QLineEdit::textEdited, this,
            [this, coluna](const QString& t) { digitados_.insert(coluna, t); });
    connect(e, &QLineEdit::textChanged, this, [this, e, coluna](const QString& t) {
      const QString digitado = digitados_.value(coluna);
      if (t == digitado) return;
      if (digitado.size() > larguras_.value(coluna, kDigitacaoLivre) &&
          t == digitado.left(larguras_.value(coluna, kDigitacaoLivre)))
        e->setText(digitado);
      else  // another row shown: what was typed for this one is gone
        digitados_.remove(coluna);
    });
  }
  // Made after the edits, the radio groups follow them in the typing order.
  topo->addWidget(montarRadios());

  lProcura_ = new QLabel(QStringLiteral("Informe"), this);
  lProcura_->setObjectName(QStringLiteral("LProcura"));
  procura_ = new QLineEdit(this);
  procura_->setObjectName(QStringLiteral("Procura"));
  procura_->setValidator(new ValidadorMaiusculas(procura_));
  direita->addWidget(lProcura_);
  direita->addWidget(procura_);
  connect(procura_, &QLineEdit::textChanged, this,
          [this](const QString& t) { protegido([&] { Procura(t); }); });

  modelo_ = new cad::ModeloConjunto([this] { return dados_.get(); }, ColunasGrade(), this);
  ordenado_ = new ProxyConvenios(this);
  ordenado_->setSourceModel(modelo_);
  grade_ = GradeSomenteLeitura(QStringLiteral("DBGrid1"), ordenado_, this);
  grade_->setSelectionMode(QAbstractItemView::SingleSelection);
  grade_->horizontalHeader()->setSectionsClickable(true);
  connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int c) { protegido([&] { ClicaTitulo(c); }); });
  connect(grade_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& atual) {
            if (!atual.isValid() || dados_->editando()) return;
            const int linha = ordenado_->mapToSource(atual).row();
            if (linha != dados_->atual()) dados_->irPara(linha);
          });
  direita->addWidget(grade_, 1);
}

QWidget* TFrm_Convenios::montarRadios() {
  auto* painel = new QWidget(this);
  auto* v = new QVBoxLayout(painel);
  const auto grupo = [this, v](const QString& nome, const QString& titulo, const QString& coluna,
                               const QVector<QPair<QString, QString>>& itens, int colunas) {
    auto* caixa = new QGroupBox(titulo, this);
    caixa->setObjectName(nome);
    auto* grade = new QGridLayout(caixa);
    auto* botoes = new QButtonGroup(caixa);
    const int porColuna = (int(itens.size()) + colunas - 1) / colunas;
    for (int i = 0; i < itens.size(); ++i) {
      auto* r = new QRadioButton(itens[i].second, caixa);
      r->setObjectName(nome + QStringLiteral("_") + itens[i].first);
      r->setProperty("valor", itens[i].first);
      botoes->addButton(r, i);
      grade->addWidget(r, i % porColuna, i / porColuna);
    }
    connect(botoes, &QButtonGroup::buttonClicked, this, [this, coluna](QAbstractButton* b) {
      protegido([&] { escolheRadio(coluna, b->property("valor").toString()); });
    });
    v->addWidget(caixa);
    return botoes;
  };
  tipos_ = grupo(QStringLiteral("RadioGroup1"), QStringLiteral(" Tipo de Compromisso "), kTipo,
                 TiposCompromisso(), 1);
  QVector<QPair<QString, QString>> codigos;
  for (const QString& c : CodigosCompromisso())
    codigos.append({c, c});
  codigos_ =
      grupo(QStringLiteral("RadioGroup2"),
            QStringLiteral(" Código do Compromisso  / Informado pelo Banco "), kCodigo, codigos, 3);
  v->addStretch();
  return painel;
}

void TFrm_Convenios::escolheRadio(const QString& coluna, const QString& valor) {
  // Outside insert and edit a click changes nothing in the row.
  if (dados_->editando()) dados_->definir(coluna, valor);
  mostraRadios();
}

void TFrm_Convenios::mostraRadios() {
  // Each group is one stop of the typing order, at its checked button (the first when none
  // is); the arrows move within it.
  const auto mostra = [](QButtonGroup* g, const QString& valor) {
    g->setExclusive(false);
    QAbstractButton* parada = nullptr;
    for (QAbstractButton* b : g->buttons()) {
      b->setChecked(b->property("valor").toString() == valor);
      if (b->isChecked()) parada = b;
    }
    g->setExclusive(true);
    if (!parada && !g->buttons().isEmpty()) parada = g->buttons().first();
    for (QAbstractButton* b : g->buttons())
      b->setFocusPolicy(b == parada ? Qt::StrongFocus : Qt::ClickFocus);
  };
  mostra(tipos_, dados_->texto(kTipo));
  mostra(codigos_, dados_->texto(kCodigo));
}

void TFrm_Convenios::dadosMudaram() {
  ligacoes_->mostrar();
  mostraRadios();
  modelo_->atualizar();
  const int atual = dados_->atual();
  if (atual >= 0) {
    const QModelIndex i = ordenado_->mapFromSource(modelo_->index(atual, 0));
    if (i.isValid() && grade_->currentIndex().row() != i.row()) grade_->selectRow(i.row());
  }
}

void TFrm_Convenios::AtivaDesativa() {
  const cad::Estado e = dados_->estado();
  const bool editando = e == cad::Estado::Inserindo || e == cad::Estado::Editando;
  setWindowTitle(e == cad::Estado::Inserindo  ? kTitulo + QStringLiteral(" - Incluindo")
                 : e == cad::Estado::Editando ? kTitulo + QStringLiteral(" - Alterando")
                                              : kTitulo);
  grade_->setEnabled(!editando);
  procura_->setEnabled(!editando);
  Pinta(procura_, !editando);
  procura_->setReadOnly(false);
  const bool temLinhas = !dados_->vazio();
  findChild<QWidget*>(QStringLiteral("Botao_Incluir"))->setEnabled(!editando);
  findChild<QWidget*>(QStringLiteral("Botao_Fechar"))->setEnabled(!editando);
  findChild<QWidget*>(QStringLiteral("Botao_Alterar"))->setEnabled(!editando && temLinhas);
  findChild<QWidget*>(QStringLiteral("Botao_Excluir"))->setEnabled(!editando && temLinhas);
  findChild<QWidget*>(QStringLiteral("Botao_Salvar"))->setEnabled(editando);
  findChild<QWidget*>(QStringLiteral("Botao_Cancelar"))->setEnabled(editando);
  for (QWidget* w : edicoes_) {
    const QString n = w->objectName();
    Pinta(w, editando && n != kChave && n != kNomeBanco);
  }
}

void TFrm_Convenios::Incluir() {
  dados_->novo();
  AtivaDesativa();
  findChild<QWidget*>(QStringLiteral("CONVENIO"))->setFocus();
}

void TFrm_Convenios::Alterar() {
  if (dados_->vazio()) return;
  dados_->alterar();
  AtivaDesativa();
  findChild<QWidget*>(QStringLiteral("CONVENIO"))->setFocus();
}

void TFrm_Convenios::Cancelar() {
  if (dados_->editando()) dados_->cancelar();
  AtivaDesativa();
}

bool TFrm_Convenios::verificaObrigatorios() {
  for (const auto& [coluna, mensagem] : Obrigatorios()) {
    if (!dados_->texto(coluna).isEmpty()) continue;
    Atencao(QStringLiteral("Atenção,\n") + mensagem);
    if (QWidget* w = findChild<QWidget*>(coluna)) w->setFocus();
    return false;
  }
  return true;
}

// The texts longer than what the agreement keeps and the bank files carry: named, and cut
// only once the clerk agrees; otherwise nothing is saved.
bool TFrm_Convenios::confirmaCortes() {
  QStringList cortes;
  QLineEdit* primeiro = nullptr;
  for (const QString& coluna : TextosCortados()) {
    auto* e = findChild<QLineEdit*>(coluna);
    const int largura = larguras_.value(coluna);
    if (e->text().size() <= largura) continue;
    cortes << QStringLiteral("%1: %2 caracteres, o convênio guarda %3: fica \"%4\"")
                  .arg(rotuloDe(coluna))
                  .arg(e->text().size())
                  .arg(largura)
                  .arg(e->text().left(largura));
    if (!primeiro) primeiro = e;
  }
  if (cortes.isEmpty()) return true;
  if (!Confirma(QStringLiteral("Atenção, estes campos passam do tamanho que o convênio guarda e "
                               "os arquivos do banco levam, e serão gravados cortados:\n") +
                    cortes.join(u'\n') + QStringLiteral("\n\nConfirma gravar assim?"),
                false)) {
    primeiro->setFocus();
    return false;
  }
  // Cut as the clerk agreed, in the edit and in the row alike: the row never cuts a text itself.
  for (const QString& coluna : TextosCortados()) {
    digitados_.remove(coluna);
    auto* e = findChild<QLineEdit*>(coluna);
    e->setText(e->text().left(larguras_.value(coluna)));
    if (e->text() != dados_->texto(coluna)) dados_->definir(coluna, e->text());
  }
  return true;
}

void TFrm_Convenios::Salvar() {
  if (!dados_->editando()) return;
  if (!confirmaCortes()) return;
  ligacoes_->puxar(dados_.get());
  if (!verificaObrigatorios()) return;
  // What the bank files take from the agreement is read and checked by its kind, as the files
  // read it: every fault at once, the focus on the first.
  const auto valor = [this](const QString& c) { return dados_->texto(c); };
  QStringList problemas;
  QString primeira;
  for (const remessa::ColunaConvenio& c : remessa::ColunasConvenio())
    if (const QString p = remessa::ProblemaConvenio(c, valor); !p.isEmpty()) {
      problemas << p;
      if (primeira.isEmpty()) primeira = c.coluna;
    }
  if (!problemas.isEmpty()) {
    Atencao(QStringLiteral("Atenção, o convênio não foi salvo. Corrija:\n") +
            problemas.join(u'\n'));
    if (QWidget* w = findChild<QWidget*>(primeira)) w->setFocus();
    return;
  }
  try {
    dados_->postar();
  } catch (const cad::ErroPostagem& e) {
    RegistraFalha(lcBanco, QStringLiteral("Convênio não gravado"), e);
    // A value the declaration refuses (a bank the banks register lacks) is told by its cause,
    // as the checks above tell theirs; only a repeated key is a row that exists.
    if (e.motivo() == cad::ErroPostagem::Motivo::ValorInvalido) {
      Atencao(QStringLiteral("Atenção, o convênio não foi salvo. Corrija:\n%1: %2.")
                  .arg(rotuloDe(e.coluna().toUpper()), e.mensagem()));
      if (QWidget* w = findChild<QWidget*>(e.coluna().toUpper())) w->setFocus();
      return;
    }
    Atencao(QStringLiteral("Atenção, registro já existente!"));
    return;
  }
  if (!cad::AplicaOuDiz(*dados_,
                        QStringLiteral("Atenção, dados inconsistentes, confirme informações!"))) {
    dados_->retomar();
    // Another workstation may have taken the code meanwhile: the retry gets the next one.
    if (dados_->estado() == cad::Estado::Inserindo)
      dados_->definirDireto(kChave, ProximoCodigo(conexao_));
    AtivaDesativa();
    return;
  }
  AtivaDesativa();
  findChild<QWidget*>(QStringLiteral("Botao_Incluir"))->setFocus();
}

void TFrm_Convenios::Excluir() {
  if (dados_->vazio()) {
    Atencao(QStringLiteral("Atenção, não existe registro para exclusão"));
    AtivaDesativa();
    return;
  }
  if (cad::ExclusaoImpedida(*dados_, QStringLiteral("Atenção, exclusão cancelada!"))) return;
  if (Confirma(QStringLiteral("Confirma a Exclusão ?"), false)) {
    dados_->excluir();
    if (!cad::AplicaOuDiz(*dados_, QStringLiteral("Atenção, exclusão cancelada!"), true))
      dados_->desfazerPendencias();
  }
  AtivaDesativa();
}

void TFrm_Convenios::ClicaTitulo(int coluna) {
  ordenado_->colunaBranca = coluna;
  ordenado_->sort(coluna, Qt::AscendingOrder);
  const QString titulo = ordenado_->headerData(coluna, Qt::Horizontal).toString();
  lProcura_->setText(QStringLiteral("Informe ") + titulo);
  procura_->clear();
  procura_->setFocus();
  grade_->viewport()->update();
}

void TFrm_Convenios::Procura(const QString& texto) {
  const int coluna = ordenado_->colunaBranca;
  if (coluna < 0 || texto.isEmpty()) return;
  // The nearest row: the first whose value is equal to or follows the text.
  for (int r = 0; r < ordenado_->rowCount(); ++r) {
    const QString v = ordenado_->index(r, coluna).data().toString();
    if (v.compare(texto) >= 0) {
      grade_->selectRow(r);
      return;
    }
  }
  if (ordenado_->rowCount() > 0) grade_->selectRow(ordenado_->rowCount() - 1);
}

void TFrm_Convenios::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  findChild<QWidget*>(QStringLiteral("Botao_Incluir"))->setFocus();
}

void TFrm_Convenios::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) return;
  if (!EnterPassaAoSeguinte(this, e, true)) QDialog::keyPressEvent(e);
}

void TFrm_Convenios::closeEvent(QCloseEvent* e) {
  if (!dados_->editando()) return QDialog::closeEvent(e);
  e->ignore();
  Atencao(cad::TextoNaoSalvo(QStringLiteral("à esquerda")));
}

void TFrm_Convenios::protegido(const std::function<void()>& f) {
  ExecutaMostrandoFalha(lcBanco, kTitulo, f);
}
