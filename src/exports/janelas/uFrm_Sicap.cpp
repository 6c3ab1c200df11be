/*
 * Runs the SICAP dialogs, which write a set of XML files for an autonomous unit or a cost centre.
 * The base window creates the head edits, the gauge and the buttons, and owns the shared run in
 * Executa. Each derived constructor adds its own controls, places everything in a grid and then
 * calls EnterAvanca. Choosing a unit or a centre fills L_1 and L_2. Gera checks the fields,
 * freezes them in a Cabeca and hands Executa the function that writes the set.
 */
#include "exports/janelas/uFrm_Sicap.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "app/arquivos/Problemas.h"
#include "app/dados/Conexao.h"
#include "app/janelas/uControles.h"
#include "app/janelas/uFiltrosTecla.h"
#include "app/janelas/uFimDaGeracao.h"
#include "app/janelas/uMedidor.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uGlobalRotinas.h"
#include "app/nucleo/udmPrincipal.h"
#include "exports/LogExportacoes.h"
#include "exports/Sicap.h"
#include "registers/ProtocoloProcura.h"

namespace {

// A `tamanho` of 0 means no limit of its own: passing it to setMaxLength would give an edit that
// holds no text.
QLineEdit* Edicao(const char* nome, int tamanho, bool somenteLeitura, QWidget* pai) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  if (tamanho > 0) e->setMaxLength(tamanho);
  if (somenteLeitura) TornaSomenteLeitura(e);
  return e;
}

}  // namespace

// --- JanelaSicap ---

JanelaSicap::JanelaSicap(QWidget* pai) : JanelaDeExecucao(pai), periodo_(Global.PeriodoFolha) {
  setWindowTitle(QStringLiteral("S I C A P"));
  // L_1 and L_2 are read-only because the unit comes from a choice made in the derived window, not
  // from typing.
  L_1 = Edicao("L_1", 4, true, this);
  L_2 = Edicao("L_2", 0, true, this);
  L_3 = Edicao("L_3", 1, false, this);
  L_4 = Edicao("L_4", 4, false, this);
  InstalaTeclaValor(L_1);
  InstalaTeclaValor(L_3);
  Gauge1 = CriaMedidor(this);
  Botao_Pesquisar = NovoBotao("Botao_Pesquisar", QStringLiteral("&XML SICAP"), this);
  Botao_Fechar = NovoBotao("Botao_Fechar", QStringLiteral("&Fechar"), this);
  // Gera is pure virtual here. The call is made at click time, when the derived window is
  // complete, so its own version runs.
  connect(Botao_Pesquisar, &QPushButton::clicked, this, [this] { Gera(); });
  connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::reject);
  L_3->setText(sicap::BimestreDoMes(periodo_));
  L_4->setText(periodo_.aaaa());
}

// Only controls that already exist get the filter, so a constructor must call this after creating
// its last one. Labels are passed over because they take no focus.
void JanelaSicap::EnterAvanca() {
  for (QWidget* w : findChildren<QWidget*>())
    if (w->focusPolicy() != Qt::NoFocus) w->installEventFilter(this);
}

// When EnterPassaAoSeguinte answers true the key press stops here and the control does not see it.
// The type test comes first, since the cast to QKeyEvent holds only for key events.
bool JanelaSicap::eventFilter(QObject* alvo, QEvent* evento) {
  // A button keeps its own Enter.
  if (evento->type() == QEvent::KeyPress && !qobject_cast<QPushButton*>(alvo) &&
      EnterPassaAoSeguinte(this, static_cast<QKeyEvent*>(evento)))
    return true;
  return QDialog::eventFilter(alvo, evento);
}

// Takes four rows: labels, edits, gauge and buttons. Both callers pass 2, which fills rows 2 to 5
// and leaves rows 0 and 1 for their own controls.
void JanelaSicap::PoeCampos(QGridLayout* grade, int linha) {
  grade->addWidget(new QLabel(QStringLiteral("Código Unidade Autônoma"), this), linha, 0);
  grade->addWidget(new QLabel(QStringLiteral("CNPJ"), this), linha, 1);
  grade->addWidget(new QLabel(QStringLiteral("Bimestre"), this), linha, 2);
  grade->addWidget(new QLabel(QStringLiteral("Exercício"), this), linha, 3);
  grade->addWidget(L_1, linha + 1, 0);
  grade->addWidget(L_2, linha + 1, 1);
  grade->addWidget(L_3, linha + 1, 2);
  grade->addWidget(L_4, linha + 1, 3);
  grade->addWidget(Gauge1, linha + 2, 0, 1, 4);
  grade->addWidget(Botao_Pesquisar, linha + 3, 0, 1, 2);
  grade->addWidget(Botao_Fechar, linha + 3, 2, 1, 2);
}

// The values are matched by position, CNPJ (L_2) before unit code (L_1). All four are strings, so
// a swapped pair would still compile and put the wrong values in the head.
sicap::Cabeca JanelaSicap::CabecaDosCampos() const {
  return {L_2->text(), L_1->text(), L_3->text(), L_4->text()};
}

QString JanelaSicap::Pasta(const QString& nome) const {
  return QDir(Global.PastaSistema).filePath(nome);
}

// `feito` and the number of employees are kept apart: a set written for nobody is still a finished
// run, and AvisaFimNaPasta receives the zero to word its message.
bool JanelaSicap::Executa(int arquivos, const QString& pasta, const Escrita& escreve,
                          const QString& sucesso, const QString& deOnde) {
  Gauge1->setRange(0, arquivos);
  Gauge1->setValue(0);
  bool feito = false;
  qint64 servidores = 0;
  arquivos::ListaProblemas problemas;
  {
    const Execucao execucao(*this, {Botao_Pesquisar, Botao_Fechar});
    int escritos = 0;
    feito = ExecutaMostrandoFalha(lcExportacoes, QStringLiteral("arquivos do SICAP"), [&] {
      // The gauge counts files, not employees, so `escreve` has to call its step once per file.
      // With `arquivos` at 9, the fourth call shows 4 of 9.
      servidores = escreve([&] { MostraProgresso(Gauge1, ++escritos, arquivos); }, &problemas);
    });
  }
  if (feito)
    AvisaFimNaPasta(servidores, sucesso,
                    {deOnde, QStringLiteral("os arquivos dos servidores e das remunerações não "
                                            "têm registros")},
                    pasta, problemas.pendencias());
  return feito;
}

// --- JanelaSicapPorUnidade ---

JanelaSicapPorUnidade::JanelaSicapPorUnidade(QWidget* pai) : JanelaSicap(pai) {
  Campo1 = new QComboBox(this);
  Campo1->setObjectName(QStringLiteral("Campo1"));
  // The blank first item stands for no choice and shifts the list by one: item 1 is unit 0 of
  // ListaOrgaos.
  Campo1->addItem(QString());
  Campo1->addItems(arquivos::LinhasDasUnidades(Global.ListaOrgaos));
  Campo1->setCurrentIndex(0);
  // The unit's code and CNPJ, as its line was read once.
  connect(Campo1, &QComboBox::currentIndexChanged, this, [this](int i) {
    // For the blank item the index is -1, and value() then returns a default unit where at() would
    // need a valid position.
    const arquivos::UnidadeAutonoma u = Global.ListaOrgaos.value(i - 1);
    L_1->setText(u.codigo);
    L_2->setText(u.cnpj);
  });

  auto* grade = new QGridLayout(this);
  auto* rotulo = new QLabel(QStringLiteral("Escolha Unidade Autônoma para Transmissão"), this);
  rotulo->setObjectName(QStringLiteral("Label5"));
  grade->addWidget(rotulo, 0, 0, 1, 4);
  grade->addWidget(Campo1, 1, 0, 1, 4);
  PoeCampos(grade, 2);
  EnterAvanca();
}

// A chosen unit that is not identified gets its own refusal first, since the general test for
// empty fields would only ask for a selection. The blank item skips that test and is stopped by
// the empty L_1.
bool JanelaSicapPorUnidade::Valida(bool bimestreConhecido) {
  if (const int i = Campo1->currentIndex(); i > 0 && !Global.ListaOrgaos.at(i - 1).identificada()) {
    Atencao(Global.ListaOrgaos.at(i - 1).recusaDaEscolha());
    return false;
  }
  if (L_1->text().isEmpty() || L_2->text().isEmpty()) {
    Atencao(QStringLiteral("Atenção, selecione unidade autônoma"));
    return false;
  }
  if (L_3->text().isEmpty() || !bimestreConhecido) {
    Atencao(QStringLiteral("Atenção, informe bimestre"));
    return false;
  }
  return true;
}

// --- TFrm_SICAP_2020 ---

TFrm_SICAP_2020::TFrm_SICAP_2020(QWidget* pai) : JanelaSicapPorUnidade(pai) {
  setObjectName(QStringLiteral("Frm_SICAP_2020"));
  // The year chooses every file's rows: four digits.
  InstalaTeclaNumerica(L_4);
}

void TFrm_SICAP_2020::Gera() {
  // A bimester outside 1 to 7 would read no month at all.
  const QString b = L_3->text();
  // The length is tested as well because strings compare character by character: "15" falls
  // between "1" and "7" and would pass on the comparison alone.
  if (!Valida(b.size() == 1 && b >= QLatin1String("1") && b <= QLatin1String("7"))) return;
  const sicap::Cabeca cabeca = CabecaDosCampos();
  // The folder carries the session's year, while the head carries the year in L_4.
  const QString pasta = Pasta(QStringLiteral("SICAP_") + periodo_.aaaa());
  // The function captures locals by reference, which holds because Executa calls it before
  // returning.
  Executa(
      sicap::kArquivos2020, pasta,
      [&](const std::function<void()>& passo, arquivos::ListaProblemas* problemas) {
        return sicap::GeraSicap2020(ConexaoPrincipal(), pasta, cabeca, passo, problemas);
      },
      QStringLiteral("XMLS Gerados com sucesso!"), DoBimestre(cabeca.bimestre, cabeca.exercicio));
}

// --- TFrm_Sicap ---

TFrm_Sicap::TFrm_Sicap(QWidget* pai) : JanelaSicapPorUnidade(pai) {
  setObjectName(QStringLiteral("Frm_Sicap"));
}

void TFrm_Sicap::Gera() {
  // Passing true leaves only the test for an empty bimester.
  if (!Valida(true)) return;
  const sicap::Cabeca cabeca = CabecaDosCampos();
  const QString pasta = Pasta(QStringLiteral("SICAP"));
  Executa(
      sicap::kArquivos2018, pasta,
      [&](const std::function<void()>& passo, arquivos::ListaProblemas* problemas) {
        // The session's year is passed apart from the head, and the closing message names that
        // same year.
        return sicap::GeraSicap2018(ConexaoPrincipal(), pasta, cabeca, periodo_.aaaa(), passo,
                                    problemas);
      },
      QStringLiteral("XMLS Gerados com sucesso!"), DoBimestre(cabeca.bimestre, periodo_.aaaa()));
}

// --- TFrm_SicapU ---

TFrm_SicapU::TFrm_SicapU(QWidget* pai) : JanelaSicap(pai) {
  setObjectName(QStringLiteral("Frm_SicapU"));
  setWindowTitle(QStringLiteral("S I C A P - Unidade Autônoma"));
  Inicio = Edicao("Inicio", 4, false, this);
  InstalaTeclaValor(Inicio);
  SpeedButton1 = NovoBotao("SpeedButton1", QStringLiteral("&1"), this);
  SpeedButton1->setToolTip(QStringLiteral("Pesquisa"));
  Centro1 = Edicao("Centro1", 0, true, this);
  // The year is locked here: this window's run takes its year from the session's period.
  TornaSomenteLeitura(L_4);
  L_2->clear();

  auto* grade = new QGridLayout(this);
  grade->addWidget(new QLabel(QStringLiteral("Código"), this), 0, 0);
  grade->addWidget(new QLabel(QStringLiteral("Centro de Custo"), this), 0, 2, 1, 2);
  grade->addWidget(Inicio, 1, 0);
  grade->addWidget(SpeedButton1, 1, 1);
  grade->addWidget(Centro1, 1, 2, 1, 2);
  PoeCampos(grade, 2);

  // Fires on Enter or when the edit loses focus, so a typed code is looked up without the search
  // button.
  connect(Inicio, &QLineEdit::editingFinished, this, &TFrm_SicapU::BuscaCentro);
  connect(SpeedButton1, &QPushButton::clicked, this, [this] {
    const cad::EscolhaProcura escolha =
        cad::EscolheNaProcura(QStringLiteral("TFrm_ProcuraCentros"), this);
    if (!escolha.feita()) return;
    Inicio->setText(escolha.codigo);
    Centro1->setText(escolha.nome);
    // Setting the text from code does not emit editingFinished, so the lookup is called by hand.
    // It also replaces the name with the one read from the database.
    BuscaCentro();
  });
  EnterAvanca();
}

// The three results start empty and are written to the edits whatever happens. An unknown code or
// a failed read thus wipes the previous centre's data and cannot leave it beside the new code.
void TFrm_SicapU::BuscaCentro() {
  const QString codigo = CompletaComCaracter(Inicio->text(), QStringLiteral("0"), 4, QString());
  Inicio->setText(codigo);
  QString nome, unidade, cnpj;
  ExecutaMostrandoFalha(lcExportacoes, QStringLiteral("leitura do centro de custo"), [&] {
    if (const auto linha = ConexaoPrincipal().primeira(
            QStringLiteral("SELECT CENTRO, CODIGO_UA, CNPJ_UA FROM CENTROS WHERE IDCENTRO = :ID"),
            {{QStringLiteral("ID"), codigo}})) {
      nome = linha->valor(0).texto();
      unidade = linha->valor(1).texto();
      cnpj = linha->valor(2).texto();
    }
  });
  Centro1->setText(nome);
  L_1->setText(unidade);
  L_2->setText(cnpj);
}

void TFrm_SicapU::Gera() {
  // L_1 is empty when no centre was found, when the read failed or when the centre has no unit
  // code.
  if (L_1->text().isEmpty()) {
    Atencao(QStringLiteral("Atenção, procedimento cancelado, dados incompletos!"));
    return;
  }
  const sicap::Cabeca cabeca = CabecaDosCampos();
  const QString pasta = Pasta(QStringLiteral("SICAP"));
  const QString centro = Inicio->text();
  Executa(
      sicap::kArquivosUnidade, pasta,
      [&](const std::function<void()>& passo, arquivos::ListaProblemas* problemas) {
        return sicap::GeraSicapUnidade(ConexaoPrincipal(), pasta, cabeca, periodo_.aaaa(), centro,
                                       passo, problemas);
      },
      QStringLiteral("Atenção, arquivos do SICAP gerados com sucesso!"),
      DoBimestre(cabeca.bimestre, periodo_.aaaa()));
}
