/*
 * Builds the shared salary-credit dialog and carries it from payment date to written file. Picking
 * an agreement enables the filter buttons; a filter pick then loads two lists with the same
 * criteria, the employees the file pays and those left out of it. The generate actions check what
 * was entered, ask the bank module whether it would refuse the data, and only then ask for a path
 * and write. A new agreement discards the selection, because the rows were queried with the bank
 * code of the previous one. File data is gathered from the widgets and these lists at the moment
 * it is needed, not kept in a separate copy.
 */
#include "bank/janelas/uFrm_GerarCNAB240Base.h"
#include "app/janelas/uFiltrosTecla.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>

#include "app/dados/Transacao.h"
#include "app/janelas/uControles.h"
#include "app/janelas/uFimDaGeracao.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uFormatacao.h"
#include "app/nucleo/uGlobal.h"
#include "bank/Convenio.h"
#include "bank/LogBanco.h"
#include "registers/ModeloLinhas.h"
#include "registers/ProtocoloProcura.h"

namespace {

// Besides being a field on screen, this column gets the combo box in CriaCampoConvenio, and
// carregaSelecao reads it as the bank whose employees are loaded.
const char* const kBancoConvenio = "EMPRESA_BANCO_CODIGO";
const QString kInformeServidores = QStringLiteral("Atenção, informe Servidores!");

// The agreement's read-only fields: column and caption.
const QVector<QPair<const char*, QString>>& CamposConvenio() {
  // The order here is the order on screen, and the same names serve as SELECT columns, object
  // names and keys of camposConvenio_. A name added here must therefore be a column of CONVENIOS
  // and appear once.
  static const QVector<QPair<const char*, QString>> c{
      {"COD_CONVENIO", QStringLiteral("Código")},
      {"CONVENIO", QStringLiteral("Convênio")},
      {kBancoConvenio, QStringLiteral("Banco")},
      {"EMPRESA_BANCO", QString()},
      {"EMPRESA_NUMEROCONVENIO", QStringLiteral("Nº Convênio")},
      {"AGENCIA", QStringLiteral("Agência")},
      {"AGENCIA_DIGITO", QStringLiteral("Dígito")},
      {"CONTACORRENTE", QStringLiteral("Conta Corrente")},
      {"CONTACORRENTE_DIGITO", QStringLiteral("Dígito")},
      {"EMPRESA", QStringLiteral("Empresa")},
      {"EMPRESA_CNPJ", QStringLiteral("CNPJ")},
      {"EMPRESA_ENDERECO", QStringLiteral("Endereço")},
      {"EMPRESA_NUMERO", QStringLiteral("Número")},
      {"EMPRESA_BAIRRO", QStringLiteral("Bairro")},
      {"EMPRESA_CIDADE", QStringLiteral("Cidade")},
      {"EMPRESA_CEP1", QStringLiteral("CEP")},
      {"EMPRESA_CEP2", QStringLiteral("-")},
  };
  return c;
}

// The bank code shows in the list of the three banks an agreement may be with; it only
// shows the agreement's value, as the other fields do.
QWidget* CriaCampoConvenio(const QString& coluna, QWidget* pai) {
  if (coluna == QLatin1String(kBancoConvenio)) {
    auto* lista = new QComboBox(pai);
    for (const auto& banco : remessa::BancosConvenio())
      lista->addItem(banco.first);
    // A combo box selects its first item as soon as one is added; without this the dialog would
    // show a bank before an agreement is loaded.
    lista->setCurrentIndex(-1);
    lista->setEnabled(false);
    lista->setFocusPolicy(Qt::NoFocus);
    return lista;
  }
  auto* e = new QLineEdit(pai);
  TornaSomenteLeitura(e);
  return e;
}

void MostraCampoConvenio(QWidget* campo, const QString& valor) {
  if (auto* lista = qobject_cast<QComboBox*>(campo)) {
    const int i = lista->findText(valor);
    // findText gives -1 for a code that is not in the list, which leaves no current item. A combo
    // box shows its placeholder only in that state, so the placeholder is set together with the
    // index.
    lista->setCurrentIndex(i);
    // A code outside the three banks is still shown instead of a blank.
    lista->setPlaceholderText(i < 0 ? valor : QString());
  } else if (auto* e = qobject_cast<QLineEdit*>(campo)) {
    e->setText(valor);
  }
}

// The selection's columns under the captions the clerk reads; amounts as money.
QVector<cad::ColunaPesquisa> ColunasSelecao() {
  const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
  return {{QStringLiteral("COD_FUNCIONARIO"), QStringLiteral("Matrícula")},
          {QStringLiteral("MES"), QStringLiteral("Mês")},
          {QStringLiteral("ANO"), QStringLiteral("Ano")},
          {QStringLiteral("BRUTO"), QStringLiteral("Bruto"), kMascaraDinheiro, direita},
          {QStringLiteral("DESCONTOS"), QStringLiteral("Descontos"), kMascaraDinheiro, direita},
          {QStringLiteral("LIQUIDO"), QStringLiteral("Líquido"), kMascaraDinheiro, direita},
          {QStringLiteral("NOME"), QStringLiteral("Nome")},
          {QStringLiteral("BANCO_AGENCIA"), QStringLiteral("Agência")},
          {QStringLiteral("BANCO_AGENCIA_DIGITO"), QStringLiteral("Dígito Agência")},
          {QStringLiteral("BANCO_CONTA"), QStringLiteral("Conta Corrente")},
          {QStringLiteral("BANCO_CONTA_DIGITO"), QStringLiteral("Dígito Conta")},
          {QStringLiteral("BANCO_OPERACAO"), QStringLiteral("Operação")},
          {QStringLiteral("CPF"), QStringLiteral("CPF")}};
}

// One function shared by the dialogs of this class, created on first use. While it is empty,
// escolheArquivo opens Qt's own save box.
TFrm_Remessa240::EscolheArquivo& escolhaArquivo() {
  static TFrm_Remessa240::EscolheArquivo e;
  return e;
}

// The lookup that picks the value of each filter.
QString ProcuraDoFiltro(remessa::TipoFiltro tipo) {
  // Nenhum has no lookup and yields an empty name. Leaving out a default lets the compiler warn
  // when a new filter type is not handled here.
  switch (tipo) {
    case remessa::TipoFiltro::Centro:
      return QStringLiteral("TFrm_ProcuraCentros");
    case remessa::TipoFiltro::Locacao:
      return QStringLiteral("TFrm_ProcuraLocacoes");
    case remessa::TipoFiltro::Servidor:
      return QStringLiteral("TFrm_ProcuraServidor");
    case remessa::TipoFiltro::Grupo:
      return QStringLiteral("TFrm_ProcuraGrupoServidores");
    case remessa::TipoFiltro::Nenhum:
      break;
  }
  return {};
}

}  // namespace

// Hands back the function that was installed before, so that a caller can put it back afterwards.
// Installing an empty one brings Qt's save box back.
TFrm_Remessa240::EscolheArquivo TFrm_Remessa240::instalaEscolhaArquivo(EscolheArquivo escolha) {
  EscolheArquivo anterior = std::move(escolhaArquivo());
  escolhaArquivo() = std::move(escolha);
  return anterior;
}

// The options are moved into opcoes_ first, so the body must read the member and not the
// parameter. montar has to come before dataMudou, which touches the buttons. During construction
// the virtual call reaches this class's dataMudou, so a dialog that overrides it has to run its
// own version from its own constructor.
TFrm_Remessa240::TFrm_Remessa240(bd::Conexao& conexao, OpcoesRemessa240 opcoes, QWidget* pai)
    : QDialog(pai), conexao_(conexao), opcoes_(std::move(opcoes)), periodo_(Global.PeriodoFolha) {
  setWindowTitle(opcoes_.titulo);
  montar();
  dataMudou();
}

TFrm_Remessa240::~TFrm_Remessa240() = default;

QPushButton* TFrm_Remessa240::botao(const QString& nome, const QString& legenda) {
  auto* b = new QPushButton(legenda, this);
  b->setObjectName(nome);
  // Buttons in a QDialog are auto-default otherwise, and Enter could press one of them instead of
  // moving to the next field.
  b->setAutoDefault(false);
  return b;
}

void TFrm_Remessa240::montar() {
  auto* v = new QVBoxLayout(this);
  PagamentoReferente = new QLabel(this);
  PagamentoReferente->setObjectName(QStringLiteral("PagamentoReferente"));
  v->addWidget(PagamentoReferente);
  auto* l1 = new QLabel(QStringLiteral("Informe Data Prevista para Pagamento :"), this);
  l1->setObjectName(QStringLiteral("Label1"));
  v->addWidget(l1);

  auto* data = new QGridLayout;
  v->addLayout(data);
  // Makes one numeric edit with its label above it in the grid and returns both; the label is kept
  // just for ED_NSA.
  const auto edicao = [this, data](const char* nome, const QString& titulo, int tamanho,
                                   int coluna) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(tamanho);
    // Empty text matches as well. With a validator, Enter sends editingFinished only for
    // acceptable input, so a stricter pattern would keep saiDe from seeing an empty edit.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
    SelecionaTudoAoFocar(e);
    auto* r = new QLabel(titulo, this);
    r->setBuddy(e);
    data->addWidget(r, 0, coluna);
    data->addWidget(e, 1, coluna);
    connect(e, &QLineEdit::editingFinished, this, [this, e] { saiDe(e); });
    return std::make_pair(e, r);
  };
  // Qt's tab order follows the order of creation, so focusNextChild leads from day to month, year
  // and then the NSA.
  Dia = edicao("Dia", QStringLiteral("Dia"), 2, 0).first;
  Mes = edicao("Mes", QStringLiteral("Mes"), 2, 1).first;
  Ano = edicao("Ano", QStringLiteral("Ano"), 4, 2).first;
  std::tie(ED_NSA, Label23) =
      edicao("ED_NSA", QStringLiteral("NSA - Número Sequencial do Arquivo"), 6, 3);
  Label23->setObjectName(QStringLiteral("Label23"));
  for (QLineEdit* e : {Dia, Mes, Ano}) {
    // textChanged also comes for the padding done by saiDe: a day typed as 5 becomes 05 on
    // leaving, and that change is what completes the date and enables the buttons.
    connect(e, &QLineEdit::textChanged, this, [this] { dataMudou(); });
    // Only the clerk's typing moves on; the padding on leaving does not.
    connect(e, &QLineEdit::textEdited, this, [this, e] {
      if (e->text().size() >= e->maxLength()) focusNextChild();
    });
  }

  bConvenio = botao(QStringLiteral("bConvenio"), QStringLiteral("Escolha convênio para pagamento"));
  v->addWidget(bConvenio);
  connect(bConvenio, &QPushButton::clicked, this,
          [this] { protegido([this] { EscolheConvenio(); }); });
  auto* campos = new QGridLayout;
  v->addLayout(campos);
  int i = 0;
  for (const auto& [coluna, titulo] : CamposConvenio()) {
    QWidget* w = CriaCampoConvenio(QString::fromLatin1(coluna), this);
    w->setObjectName(QString::fromLatin1(coluna));
    // Six fields to a row, each taking two grid rows, label above field. The field at index 7,
    // CONTACORRENTE, has its label at row 2, column 1 and its edit at row 3, column 1.
    campos->addWidget(new QLabel(titulo, this), (i / 6) * 2, i % 6);
    campos->addWidget(w, (i / 6) * 2 + 1, i % 6);
    camposConvenio_.insert(QString::fromLatin1(coluna), w);
    ++i;
  }

  auto* filtros = new QHBoxLayout;
  v->addLayout(filtros);
  const QString espacos = opcoes_.grupo ? QString(13, u' ') : QString();
  bCentro = botao(QStringLiteral("bCentro"), QStringLiteral("1 - Servidores por Centro de Custo"));
  bLocacao = botao(QStringLiteral("bLocacao"), QStringLiteral("2 - Servidores por Locação"));
  bMatricula =
      botao(QStringLiteral("bMatricula"), QStringLiteral("3 - Servidor por Matricula") + espacos);
  // Pairs each button with the filter it applies, so that they are all disabled, laid out and
  // connected by the same loop. bGrupoS stays null in dialogs without the group option.
  QVector<std::pair<QPushButton*, remessa::TipoFiltro>> comFiltro{
      {bCentro, remessa::TipoFiltro::Centro},
      {bLocacao, remessa::TipoFiltro::Locacao},
      {bMatricula, remessa::TipoFiltro::Servidor}};
  if (opcoes_.grupo) {
    bGrupoS = botao(QStringLiteral("bGrupoS"), QStringLiteral("4 - Grupo de Servidores     "));
    comFiltro.append({bGrupoS, remessa::TipoFiltro::Grupo});
  }
  for (const auto& [b, t] : comFiltro) {
    // Enabled by CarregaConvenio: the selection is queried by the agreement's bank code, which
    // does not exist before that.
    b->setEnabled(false);
    filtros->addWidget(b);
    // The filter type is captured by value, because the loop's pair is gone by the time the button
    // is clicked.
    connect(b, &QPushButton::clicked, this, [this, tipo = t] { protegido([&] { Filtra(tipo); }); });
  }
  L_Filtro = new QLabel(QStringLiteral("Filtro"), this);
  L_Filtro->setObjectName(QStringLiteral("L_Filtro"));
  L_Filtro->setAlignment(Qt::AlignCenter);
  v->addWidget(L_Filtro);

  modelo_ = new cad::ModeloLinhas(ColunasSelecao(), this);
  DBGrid1 = GradeSomenteLeitura(QStringLiteral("DBGrid1"), modelo_, this);
  // Columns as wide as their captions and the first rows' values.
  DBGrid1->horizontalHeader()->setResizeContentsPrecision(200);
  DBGrid1->resizeColumnsToContents();
  v->addWidget(DBGrid1, 1);

  botoes_ = new QVBoxLayout;
  v->addLayout(botoes_);
  auto* fim = new QHBoxLayout;
  botoes_->addLayout(fim);
  Botao_Autorizacao = botao(QStringLiteral("Botao_Autorizacao"), QStringLiteral("Autorização"));
  Botao_Gerar = botao(QStringLiteral("Botao_Gerar"), opcoes_.legendaGerar);
  Botao_Fechar = botao(QStringLiteral("Botao_Fechar"), QStringLiteral("&Fechar"));
  Botao_Autorizacao->setEnabled(false);
  Botao_Gerar->setEnabled(false);
  fim->addWidget(Botao_Autorizacao);
  fim->addWidget(Botao_Gerar);
  fim->addWidget(Botao_Fechar);
  connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::reject);
  connect(Botao_Autorizacao, &QPushButton::clicked, this,
          [this] { protegido([this] { Autorizacao(); }); });
  connect(Botao_Gerar, &QPushButton::clicked, this, [this] { protegido([this] { Gerar(); }); });
}

void TFrm_Remessa240::showEvent(QShowEvent* e) {
  PagamentoReferente->setText(QStringLiteral("Pagamento Referente a ") + periodo_.texto());
  QDialog::showEvent(e);
}

void TFrm_Remessa240::keyPressEvent(QKeyEvent* e) {
  // A date part whose check on leaving has just refused it keeps the focus on Enter.
  const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  // On Enter the edit sends editingFinished before the key reaches the dialog, so saiDe has
  // already set or cleared retido_. Returning here swallows the key, and the focus stays on the
  // refused value.
  if (enter && retido_ && focusWidget() == retido_) return;
  if (!EnterPassaAoSeguinte(this, e, true)) QDialog::keyPressEvent(e);
}

// Pads and checks an edit when it is left. Zero values are announced but the clerk may move on; a
// day over 31 or a month over 12 also takes the focus back. Whether the parts form a real date is
// left to dataValida.
void TFrm_Remessa240::saiDe(QLineEdit* e) {
  // The message box of one edit takes the focus from the next one: that is not the clerk
  // leaving it.
  if (avisando_) return;
  // Goes back to false on each way out of the function, including the early returns below.
  const QScopedValueRollback<bool> guarda(avisando_, true);
  // Cleared on every check, so that a corrected value lets Enter move on again.
  retido_ = nullptr;
  const QString t = e->text();
  if (e == ED_NSA) {
    // 12 becomes 000012. An empty edit becomes 000000, which nsaValido later refuses.
    e->setText(t.rightJustified(6, u'0'));
    return;
  }
  if (e == Ano) {
    if (t.isEmpty()) return;
    // Fills the year from the left part of 2000: 5 gives 2005, 24 gives 2024 and 124 gives 2124.
    // An empty year is left empty, so the date stays incomplete.
    const QString ano = t.size() < 4 ? QStringLiteral("2000").left(4 - t.size()) + t : t;
    e->setText(ano);
    if (ano.toInt() == 0) Atencao(QStringLiteral("Ano Inválido !!!"));
    return;
  }
  const bool dia = e == Dia;
  if (!dia && e != Mes) return;
  // An empty day or month turns into 00 here, and so falls into the zero case below.
  e->setText(t.rightJustified(2, u'0'));
  const int valor = e->text().toInt();
  const QString mensagem =
      dia ? QStringLiteral("Dia Inválido !!!") : QStringLiteral("Mês Inválido !!!");
  if (valor == 0) {
    Atencao(mensagem);
  } else if (valor > (dia ? 31 : 12)) {
    Atencao(mensagem);
    // Set after the message box has closed, together with the focus, so that keyPressEvent can
    // recognise the edit that was refused.
    retido_ = e;
    e->setFocus();
  }
}

// Counts characters and does not judge values: 00/00/2024 is complete and enables the buttons, and
// dataValida refuses it when a file is generated.
bool TFrm_Remessa240::dataCompleta() const {
  return Dia->text().size() == 2 && Mes->text().size() == 2 && Ano->text().size() == 4;
}

void TFrm_Remessa240::dataMudou() {
  // Runs on every change of a date part. With gerarPorFiltro, a date that was incomplete for a
  // moment leaves the generate button off until Filtra enables it again with a new pick.
  const bool completa = dataCompleta();
  Botao_Autorizacao->setEnabled(completa);
  // In the dialogs whose generate button a filter pick enables, the date only disables it.
  if (!opcoes_.gerarPorFiltro)
    Botao_Gerar->setEnabled(completa);
  else if (!completa)
    Botao_Gerar->setEnabled(false);
}

// Tests year, month and day in that order, so that the day's message appears only when the other
// two are in range. The edit at fault receives the focus.
bool TFrm_Remessa240::dataValida() {
  const int dia = Dia->text().toInt(), mes = Mes->text().toInt();
  const QString ano = Ano->text();
  if (ano.size() != 4 || ano.toInt() == 0) {
    Atencao(QStringLiteral("Ano Inválido !!!"));
    Ano->setFocus();
    return false;
  }
  if (mes < 1 || mes > 12) {
    Atencao(QStringLiteral("Mês Inválido !!!"));
    Mes->setFocus();
    return false;
  }
  // The calendar decides the day: 31/04/2024 and 29/02/2023 are refused, 29/02/2024 passes, and so
  // is day 00 refused.
  if (!QDate(ano.toInt(), mes, dia).isValid()) {
    Atencao(QStringLiteral("Dia Inválido !!!"));
    Dia->setFocus();
    return false;
  }
  return true;
}

bool TFrm_Remessa240::nsaValido() {
  bool ok = false;
  const QString t = ED_NSA->text();
  const int n = t.toInt(&ok);
  // An edit that was never left may still be short, since saiDe does the padding; it is refused by
  // its length, and 000000 by its value.
  if (t.size() < 6 || !ok || n < 1) {
    Atencao(cnab240::MensagemNSA());
    return false;
  }
  return true;
}

void TFrm_Remessa240::EscolheConvenio() {
  const QString codigo = cad::EscolheConvenio(this);
  // An empty code leaves the current agreement and its selection as they are.
  if (codigo.isEmpty()) return;
  CarregaConvenio(codigo);
}

// Reads the agreement into convenio_, shows it and opens the filters. The column list is joined
// from names fixed in the code; the agreement's code itself goes in as a bound parameter.
void TFrm_Remessa240::CarregaConvenio(const QString& codigo) {
  QStringList colunas;
  for (const auto& c : CamposConvenio())
    colunas << QString::fromLatin1(c.first);
  // These columns have no field on screen; they are read into convenio_ for the file alone.
  if (opcoes_.compromisso)
    colunas << QStringLiteral("TIPO_COMPROMISSO") << QStringLiteral("CODIGO_COMPROMISSO");
  if (opcoes_.remessa) colunas << QStringLiteral("REMESSA");
  std::optional<bd::Linha> l;
  {
    // The transaction object lives in this block only, so it is gone before the screen is updated
    // and convenioEscolhido runs.
    bd::Transacao t(conexao_);
    l = t.primeira(QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) +
                       QStringLiteral(" FROM CONVENIOS WHERE COD_CONVENIO = :UM"),
                   {{QStringLiteral("UM"), codigo}});
  }
  // With no such agreement nothing has been changed yet: the previous one stays loaded and shown.
  if (!l) return;
  convenio_ = *l;
  // Upper case is for the screen only. convenio_ keeps the text as it was read, and the files take
  // their values from there.
  for (auto i = camposConvenio_.cbegin(); i != camposConvenio_.cend(); ++i)
    MostraCampoConvenio(i.value(), l->valor(i.key()).texto().toUpper());
  for (QPushButton* b : {bCentro, bLocacao, bMatricula, bGrupoS})
    if (b) b->setEnabled(true);
  // The rows still open were selected by the previous agreement's bank code, so a filter has to be
  // picked again.
  fechaSelecao();
  // Comes last, so that an override finds the new agreement in place and no selection open.
  convenioEscolhido();
}

// Gives an empty text both without an agreement and for a column that was not read, such as
// TIPO_COMPROMISSO when the compromisso option is off.
QString TFrm_Remessa240::convenio(const QString& coluna) const {
  if (!convenio_ || !convenio_->tem(coluna)) return {};
  return (*convenio_)[coluna].texto();
}

// The rows to pay, the employees left out and the grid are dropped together; otherwise the grid
// would show people the file does not pay. The filter caption is left to the caller.
void TFrm_Remessa240::fechaSelecao() {
  selecao_.reset();
  fora_.clear();
  modelo_->limpar();
}

// The empty list is static because a reference is returned. Use selecaoAberta to tell a selection
// that was not loaded from one that found nobody, and do not hold the reference across a new load.
const bd::Linhas& TFrm_Remessa240::selecao() const {
  static const bd::Linhas vazia;
  return selecao_ ? *selecao_ : vazia;
}

void TFrm_Remessa240::Filtra(remessa::TipoFiltro tipo) {
  const cad::EscolhaProcura e = cad::EscolheNaProcura(ProcuraDoFiltro(tipo), this);
  // Closed before the answer is looked at: giving up in the lookup also clears the earlier
  // selection.
  fechaSelecao();
  if (!e.feita()) {
    L_Filtro->setText(QStringLiteral("Filtro"));
    if (opcoes_.gerarPorFiltro) Botao_Gerar->setEnabled(false);
    return;
  }
  carregaSelecao({tipo, e.codigo}, e.nome);
  // Enabled even when the filter found nobody; temServidores then refuses the file and names the
  // employees left out.
  if (opcoes_.gerarPorFiltro) Botao_Gerar->setEnabled(true);
}

void TFrm_Remessa240::carregaSelecao(const remessa::FiltroSelecao& filtro, const QString& nome) {
  const QString banco = convenio(QString::fromLatin1(kBancoConvenio));
  // Both loads take the same period, bank and filter, so that fora_ explains exactly the gaps of
  // this selection. Changing the criteria of one means changing the other.
  selecao_ = remessa::CarregaSelecao(conexao_, periodo_, banco, filtro);
  fora_ = remessa::CarregaForaDoArquivo(conexao_, periodo_, banco, filtro);
  modelo_->definirLinhas(*selecao_);
  DBGrid1->resizeColumnsToContents();
  L_Filtro->setText(remessa::RotuloFiltro(filtro, nome, *selecao_));
}

// Uses what is on screen, the date parts as typed, the filter caption and the open rows, so the
// listing covers the same employees as a file generated at that moment.
void TFrm_Remessa240::Autorizacao() {
  const CabecalhoAutorizacao c{
      ContaAutorizacao(convenio(QStringLiteral("CONTACORRENTE")),
                       convenio(QStringLiteral("CONTACORRENTE_DIGITO"))),
      DataAutorizacao(opcoes_.familia, Dia->text(), Mes->text(), Ano->text(), ED_NSA->text()),
      L_Filtro->text(), periodo_};
  VisualizaAutorizacao(opcoes_.familia, selecao(), c, opcoes_.grupo);
}

// Gathers the file's data afresh on each call. The generate actions call it once for the refusal
// check and again for writing, so geracao is the moment of the second call. Run dataValida first,
// or pagamento may be an invalid date.
cnab240::Remessa TFrm_Remessa240::dadosArquivo(cnab240::Perfil perfil) const {
  cnab240::Remessa r;
  r.perfil = perfil;
  r.convenio = cnab240::ColunasDe(convenio_ ? *convenio_ : bd::Linha());
  r.selecao = selecao();
  r.pagamento = QDate(Ano->text().toInt(), Mes->text().toInt(), Dia->text().toInt());
  r.nsa = ED_NSA->text();
  r.geracao = QDateTime::currentDateTime();
  r.periodo = periodo_;
  r.uf = Global.OrgaoUF;
  r.fora = fora_;
  // The fixed address is fetched for this profile alone; for the others r.endereco keeps its
  // default.
  if (perfil == cnab240::Perfil::CaixaSIACC240)
    r.endereco = cnab240::EnderecoSIACC(Global.PastaSistema);
  return r;
}

QString TFrm_Remessa240::escolheArquivo(const QString& nome, const QString& filtros) {
  const QString sugestao = QDir(Global.PastaSistema).filePath(nome);
  if (escolhaArquivo()) return escolhaArquivo()(this, sugestao, filtros);
  return QFileDialog::getSaveFileName(this, QString(), sugestao, filtros);
}

// Writes through gravador and reports the outcome. A failure shows the writer's reason and returns
// false, with no success message.
bool TFrm_Remessa240::grava(const QString& caminho, const Gravador& gravador) {
  const arquivos::ResultadoArquivo r = gravador(caminho);
  if (!r.gravado) {
    Erro(r.erro);
    return false;
  }
  const QString sucesso =
      QStringLiteral("Arquivo ") + caminho + QStringLiteral(" Gerado com SUCESSO !");
  const QString fim = comForaDoArquivo(sucesso, r.problemas);
  // comForaDoArquivo returns the message unchanged when nobody was left out, so a difference
  // between the two texts means that names follow.
  MostraFimDaGeracao(fim, fim != sucesso);
  return true;
}

QString TFrm_Remessa240::comForaDoArquivo(const QString& mensagem,
                                          const arquivos::ListaProblemas& lista) {
  const QString nomes = remessa::MensagemForaDoArquivo(lista);
  return nomes.isEmpty() ? mensagem : mensagem + QStringLiteral("\n\n") + nomes;
}

bool TFrm_Remessa240::aceita(const QString& recusa) {
  if (recusa.isEmpty()) return true;
  Erro(recusa);
  return false;
}

void TFrm_Remessa240::geraCaixa(cnab240::Perfil perfil, const QString& filtros) {
  // Both functions build the data when they are called, not here, so they see the screen after the
  // checks have passed.
  geraCaixa(
      filtros, [this, perfil] { return cnab240::Recusa(dadosArquivo(perfil)); },
      [this, perfil](const QString& c) { return cnab240::Grava(c, dadosArquivo(perfil)); });
}

// Stops at the first check that fails, so the clerk sees one message at a time. The NSA and date
// checks must precede recusa, which may already convert those fields.
void TFrm_Remessa240::geraCaixa(const QString& filtros, const Recusa& recusa,
                                const Gravador& gravador) {
  if (!temServidores()) return;
  if (!nsaValido() || !dataValida()) return;
  // Whatever would refuse the file is said before a path is asked for.
  if (!aceita(recusa())) return;
  // The suggested name is made from the NSA and today's date, not from the payment date.
  const QString caminho =
      escolheArquivo(cnab240::NomeArquivoCaixa(ED_NSA->text(), QDate::currentDate()), filtros);
  if (caminho.isEmpty()) {
    Atencao(QStringLiteral("Atenção, procedimento cancelado!"));
    return;
  }
  // Recorded before writing, so it holds the chosen path even if grava then fails.
  Global.ArquivoRemessa = caminho;
  grava(caminho, gravador);
}

bool TFrm_Remessa240::temServidores() const {
  // Also covers a selection that was never loaded, for which selecao() gives an empty list.
  if (!selecao().isEmpty()) return true;
  // The filter's employees that no file pays are why nobody is there.
  Atencao(comForaDoArquivo(kInformeServidores, remessa::ForaDoArquivo(fora_)));
  return false;
}

// Follows the order of geraCaixa with three differences: an agreement is required explicitly, the
// suggested file name is fixed, and ED_NSA goes into the data without passing through nsaValido.
void TFrm_Remessa240::geraBancoDoBrasil() {
  // Without an agreement or employees there is nothing to write.
  if (!temConvenio()) {
    Atencao(kInformeServidores);
    return;
  }
  if (!temServidores()) return;
  if (!dataValida()) return;
  const cnab240::Perfil perfil = cnab240::Perfil::BancoDoBrasil;
  if (!aceita(cnab240::Recusa(dadosArquivo(perfil)))) return;
  const QString caminho =
      escolheArquivo(QStringLiteral("CNAB240.REM"), QStringLiteral("Todos(*.*);;Rem(*.rem)"));
  if (caminho.isEmpty()) {
    Atencao(QStringLiteral("Atenção, procedimento cancelado!"));
    return;
  }
  grava(caminho,
        [this, perfil](const QString& c) { return cnab240::Grava(c, dadosArquivo(perfil)); });
}

// Handlers pass lambdas that capture locals by reference, so f has to run before this returns and
// must not be queued for later.
void TFrm_Remessa240::protegido(const std::function<void()>& f) {
  ExecutaMostrandoFalha(lcBanco, opcoes_.titulo, f);
}
