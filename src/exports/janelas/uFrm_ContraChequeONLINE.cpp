/*
 * Builds the online-payslip dialogs and runs their script from one shared base. Choosing a unit
 * fills four read-only edits; validation and the request both read those edits, not the unit list,
 * so what is on screen is what gets generated. A run validates, counts the selection, asks for
 * confirmation and only then writes the script, with the gauge moved by a callback. The derived
 * dialogs choose the model, lay out the widgets the base created and, where there are cost
 * centres, override the one virtual method that supplies their codes.
 */
#include "exports/janelas/uFrm_ContraChequeONLINE.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "app/arquivos/Problemas.h"
#include "app/dados/Leituras.h"
#include "app/janelas/uControles.h"
#include "app/janelas/uFimDaGeracao.h"
#include "app/janelas/uMedidor.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "exports/LogExportacoes.h"
#include "exports/janelas/uFrm_ListagemContrachequesOnline.h"
#include "registers/ProtocoloProcura.h"

namespace {

// Push buttons inside a QDialog are auto-default unless told otherwise, and Enter in another
// control could then press one. Turning that off here keeps Enter from starting a generation by
// accident.
QPushButton* Botao(const QString& nome, const QString& legenda, QWidget* pai) {
  auto* b = new QPushButton(legenda, pai);
  b->setObjectName(nome);
  b->setAutoDefault(false);
  return b;
}

// Pads with zeros to at least six digits: 42 gives "000042". The width is a minimum, so 1234567 is
// shown whole.
QString Contador(const char* rotulo, int n) {
  return QString::fromUtf8(rotulo) + QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

}  // namespace

// --- JanelaContracheque ---

JanelaContracheque::JanelaContracheque(contracheque::Modelo modelo, QWidget* pai)
    : JanelaDeExecucao(pai), modelo_(modelo) {
  const bool portal = modelo == contracheque::Modelo::Portal;
  Label5 = new QLabel(QStringLiteral("Escolha Unidade Autônoma para Transmissão"), this);
  Label5->setObjectName(QStringLiteral("Label5"));
  Campo1 = new QComboBox(this);
  Campo1->setObjectName(QStringLiteral("Campo1"));
  L_00 = EdicaoSomenteLeitura("L_00", this);
  L_0 = EdicaoSomenteLeitura("L_0", this);
  L_1 = EdicaoSomenteLeitura("L_1", this);
  L_2 = EdicaoSomenteLeitura("L_2", this);
  ComboMesAno = new QComboBox(this);
  ComboMesAno->setObjectName(QStringLiteral("ComboMesAno"));
  Gauge1 = CriaMedidor(this);
  NGeral = new QLabel(QStringLiteral("Registros :"), this);
  NGeral->setObjectName(QStringLiteral("NGeral"));
  NGeral_I = new QLabel(QStringLiteral("Registro Atual :"), this);
  NGeral_I->setObjectName(QStringLiteral("NGeral_I"));
  Botao_Gerar =
      Botao(QStringLiteral("Botao_Gerar"),
            portal ? QStringLiteral("PUBLICA HOLERITES") : QStringLiteral("PUBLICAR CONTRACHEQUES"),
            this);
  Botao_Fechar = Botao(QStringLiteral("Botao_Fechar"), QStringLiteral("&Fechar"), this);

  // The period list with the session's period chosen.
  ComboMesAno->addItems(Global.ListaCompetencias);
  // A session period that is not in the list gives index -1, which leaves the combo with nothing
  // chosen and its text empty.
  ComboMesAno->setCurrentIndex(
      int(Global.ListaCompetencias.indexOf(Global.PeriodoFolha.texto(Periodo::Forma::Barra))));
  // The blank first item shifts the units by one: combo index 3 is entry 2 of Global.ListaOrgaos.
  // Campo1Change and Valida both subtract that 1, so the item must stay first. The change signal
  // is connected only after the filling, so opening the dialog does not run the slot.
  Campo1->addItem(QString());
  Campo1->addItems(arquivos::LinhasDasUnidades(Global.ListaOrgaos));
  Campo1->setCurrentIndex(0);
  connect(Campo1, &QComboBox::currentIndexChanged, this, &JanelaContracheque::Campo1Change);
  connect(Botao_Gerar, &QPushButton::clicked, this, &JanelaContracheque::Gera);
  connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::reject);
  if (!portal) {
    Label5->setToolTip(QStringLiteral(
        "Todo Centro de Custo é vinculado a uma Unidade Autônoma,\nde igual modo, o Servidor é "
        "vinculado a um Centro de Custo,\nassim  podemos segregar os Servidores por Unidade "
        "Autônoma."));
    // Long enough to read its three lines.
    Label5->setToolTipDuration(kPausaDaDica);
  }
}

void JanelaContracheque::Campo1Change(int indice) {
  // The blank item asks for entry -1; value() answers that with a default-constructed entry, where
  // at() would be out of range.
  const contracheque::Unidade u =
      contracheque::UnidadeDaLista(Global.ListaOrgaos.value(indice - 1));
  // The portal's id gets "00" in front, so "7" becomes "007". An empty id stays empty, because a
  // bare "00" would pass Valida's test for a unit not chosen.
  L_00->setText(modelo_ == contracheque::Modelo::Portal && !u.id.isEmpty()
                    ? QStringLiteral("00") + u.id
                    : u.id);
  L_0->setText(u.nome);
  L_1->setText(u.codigo);
  L_2->setText(u.cnpj);
}

bool JanelaContracheque::Valida() {
  // This comes first so that a unit the list cannot identify gets its own refusal message instead
  // of a generic one about an empty field. The i > 0 test also keeps at(i - 1) within range for
  // the blank item. After it, the first empty edit stops the check, so one message is shown at a
  // time.
  if (const int i = Campo1->currentIndex(); i > 0 && !Global.ListaOrgaos.at(i - 1).identificada()) {
    Atencao(Global.ListaOrgaos.at(i - 1).recusaDaEscolha());
    return false;
  }
  if (L_00->text().isEmpty()) {
    Atencao(QStringLiteral("Atenção, selecione Unidade Autônoma"));
    return false;
  }
  if (L_0->text().isEmpty()) {
    Atencao(QStringLiteral("Atenção, procedimento cancelado! Unidade Autônoma sem Descriçao"));
    return false;
  }
  if (L_1->text().isEmpty()) {
    Atencao(QStringLiteral("Atenção, procedimento cancelado! Unidade Autônoma sem Código UA"));
    return false;
  }
  if (L_2->text().isEmpty()) {
    Atencao(QStringLiteral("Atenção, procedimento cancelado! Unidade Autônoma sem CNPJ"));
    return false;
  }
  return true;
}

// Reads the widgets anew on each call, so the count, the script and the listing all follow the
// current choice. The unit id is the text of L_00, with the portal's "00" already in it.
contracheque::Pedido JanelaContracheque::PedidoDosCampos() const {
  contracheque::Pedido p;
  p.modelo = modelo_;
  p.periodo = Periodo::Le(ComboMesAno->currentText());
  // Unit and body are filled by position, so the order of these values must follow the order of
  // the fields in their structs.
  p.unidade = {L_00->text(), L_0->text(), L_1->text(), L_2->text()};
  p.orgao = {Global.OrgaoNome,   Global.OrgaoEndereco, Global.OrgaoBairro,   Global.OrgaoCEP,
             Global.OrgaoCidade, Global.OrgaoUF,       Global.OrgaoTelefone, Global.OrgaoCNPJ};
  p.centros = CentrosEscolhidos();
  return p;
}

QList<contracheque::Funcionario> JanelaContracheque::Seleciona() {
  const QList<contracheque::Funcionario> lista =
      contracheque::Funcionarios(ConexaoPrincipal(), PedidoDosCampos());
  NGeral->setText(Contador("Registros : ", int(lista.size())));
  // A QProgressBar with the range 0 to 0 turns into a busy indicator, so an empty selection still
  // gets the range 0 to 1.
  Gauge1->setRange(0, std::max<int>(1, int(lista.size())));
  Gauge1->setValue(0);
  NGeral_I->setText(Contador("Registro Atual : ", 0));
  return lista;
}

void JanelaContracheque::Gera() {
  if (!Valida()) return;
  const bool portal = modelo_ == contracheque::Modelo::Portal;
  // Becomes true only after GeraScript returns. A refused confirmation also ends the run without a
  // failure, so the result of ExecutaMostrandoFalha could not tell it from a finished one.
  bool feito = false;
  int pessoas = 0;
  arquivos::ListaProblemas problemas;
  const QString pasta = QDir(Global.PastaSistema)
                            .filePath(portal ? QStringLiteral("HoleritesTavorOnLine")
                                             : QStringLiteral("ContrachequeOnLine"));
  {
    // The block around this object ends the run state before the closing notice is shown.
    const Execucao execucao(*this, {Botao_Gerar, Botao_Fechar});
    ExecutaMostrandoFalha(lcExportacoes, QStringLiteral("script dos contracheques on-line"), [&] {
      // Selecting before asking puts the number of employees on screen while the user decides.
      // Only the count is kept: GeraScript receives the request, not this list.
      const int total = int(Seleciona().size());
      if (!Confirma(portal ? QStringLiteral("Confirma a geração dos Holerites On-line?")
                           : QStringLiteral("Confirma a geração dos Contracheque On-line?"))) {
        Atencao(QStringLiteral("Atenção, procedimento cancelado!"));
      } else {
        int atual = 0;
        pessoas = contracheque::GeraScript(
            ConexaoPrincipal(), pasta, PedidoDosCampos(),
            [&] {
              // Counts before showing, so the first call displays 000001 and the last of 250 calls
              // displays 000250.
              ++atual;
              NGeral_I->setText(Contador("Registro Atual : ", atual));
              MostraProgresso(Gauge1, atual, total);
            },
            &problemas);
        feito = true;
      }
    });
  }
  if (feito) {
    const contracheque::Pedido p = PedidoDosCampos();
    AvisaFimNaPasta(pessoas, QStringLiteral("Procedimento concluido com sucesso!"),
                    {DaFolha(p.periodo), kSoApagaPublicado}, pasta, problemas.pendencias());
  }
}

// --- JanelaContrachequeComListagem ---

JanelaContrachequeComListagem::JanelaContrachequeComListagem(contracheque::Modelo modelo,
                                                             QWidget* pai)
    : JanelaContracheque(modelo, pai) {
  BitBtn1 = Botao(QStringLiteral("BitBtn1"), QStringLiteral("Relatório dos Contracheques "), this);
  connect(BitBtn1, &QPushButton::clicked, this, &JanelaContrachequeComListagem::Lista);
}

void JanelaContrachequeComListagem::Lista() {
  if (!Valida()) return;
  // The selection is run for its counters and to stop here on a failure; the employees it answers
  // are dropped, and the listing gets the request instead.
  if (!ExecutaMostrandoFalha(lcExportacoes, QStringLiteral("relatório dos contracheques on-line"),
                             [&] { Seleciona(); }))
    return;
  QString titulo = BitBtn1->text();
  // Drops the first "&", the shortcut marker of a button caption, which would otherwise be printed
  // in the title. The title is set before the listing is opened.
  if (const qsizetype e = titulo.indexOf(QLatin1Char('&')); e >= 0) titulo.remove(e, 1);
  Global.TituloRelatorio = titulo;
  AbreListagemContrachequesOnline(PedidoDosCampos(), ComboMesAno->currentText());
}

// --- The three dialogs ---

namespace {

// Unit, period, gauge and buttons laid out from row `linha` on.
void Dispoe(QGridLayout* g, QLabel* rotulo, QComboBox* campo1, QLineEdit* l00, QLineEdit* l0,
            QLineEdit* l1, QLineEdit* l2, QComboBox* periodo, QWidget* pai, int linha) {
  // Takes six rows, linha to linha + 5, and four columns. The callers start at row 0 and so place
  // their own widgets from row 6 on.
  g->addWidget(rotulo, linha, 0, 1, 4);
  g->addWidget(campo1, linha + 1, 0, 1, 3);
  g->addWidget(l00, linha + 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Unidade Autônoma"), pai), linha + 2, 0, 1, 4);
  g->addWidget(l0, linha + 3, 0, 1, 4);
  g->addWidget(new QLabel(QStringLiteral("Código Unidade Autônoma"), pai), linha + 4, 0);
  g->addWidget(new QLabel(QStringLiteral("CNPJ"), pai), linha + 4, 1);
  g->addWidget(new QLabel(QStringLiteral("Mês/Ano"), pai), linha + 4, 2);
  g->addWidget(l1, linha + 5, 0);
  g->addWidget(l2, linha + 5, 1);
  g->addWidget(periodo, linha + 5, 2);
}

}  // namespace

TFrm_ContraChequeONLINE::TFrm_ContraChequeONLINE(QWidget* pai)
    : JanelaContrachequeComListagem(contracheque::Modelo::Geral, pai) {
  setObjectName(QStringLiteral("Frm_ContraChequeONLINE"));
  setWindowTitle(QStringLiteral("Contracheque ON LINE - Mensal, Geral por Unidade Autônoma"));
  auto* g = new QGridLayout(this);
  Dispoe(g, Label5, Campo1, L_00, L_0, L_1, L_2, ComboMesAno, this, 0);
  g->addWidget(NGeral, 6, 0, 1, 2);
  g->addWidget(NGeral_I, 6, 2, 1, 2);
  g->addWidget(Gauge1, 7, 0, 1, 4);
  g->addWidget(Botao_Gerar, 8, 0);
  g->addWidget(BitBtn1, 8, 1, 1, 2);
  g->addWidget(Botao_Fechar, 8, 3);
}

TFrm_ContraChequeONLINE_Centros::TFrm_ContraChequeONLINE_Centros(QWidget* pai)
    : JanelaContrachequeComListagem(contracheque::Modelo::Centros, pai) {
  setObjectName(QStringLiteral("Frm_ContraChequeONLINE_Centros"));
  setWindowTitle(
      QStringLiteral("Contracheque ON LINE - Mensal por Unidade Autônoma e Centros de Custos."));
  auto* g = new QGridLayout(this);
  Dispoe(g, Label5, Campo1, L_00, L_0, L_1, L_2, ComboMesAno, this, 0);
  // Search and clear buttons of each slot, with their captions.
  const char* botoes[7][4] = {
      {"SpeedButton4", "&1", "SpeedButton11", "&2"}, {"SpeedButton1", "&3", "SpeedButton2", "&4"},
      {"SpeedButton3", "&5", "SpeedButton5", "&6"},  {"SpeedButton6", "&7", "SpeedButton7", "&8"},
      {"SpeedButton8", "&a", "SpeedButton9", "&b"},  {"SpeedButton10", "&c", "SpeedButton12", "&d"},
      {"SpeedButton13", "&e", "SpeedButton14", "&f"}};
  // One turn per cost-centre slot. The first slot has no number in its object names and the others
  // count from 2: i = 0 gives "CCentro", i = 6 gives "CCentro7".
  for (int i = 0; i < 7; ++i) {
    const QString sufixo = i == 0 ? QString() : QString::number(i + 1);
    auto* codigo = new QLineEdit(QStringLiteral("0000"), this);
    codigo->setObjectName(QStringLiteral("CCentro") + sufixo);
    TornaSomenteLeitura(codigo);
    auto* nome = new QLineEdit(this);
    nome->setObjectName(QStringLiteral("DCentro") + sufixo);
    TornaSomenteLeitura(nome);
    CCentros << codigo;
    DCentros << nome;
    auto* procura =
        Botao(QString::fromLatin1(botoes[i][0]), QString::fromLatin1(botoes[i][1]), this);
    auto* limpa = Botao(QString::fromLatin1(botoes[i][2]), QString::fromLatin1(botoes[i][3]), this);
    // The lambdas copy the two pointers, so each button keeps working on the edits of its own slot
    // after the loop moves on.
    connect(procura, &QPushButton::clicked, this, [this, codigo, nome] {
      const cad::EscolhaProcura escolha =
          cad::EscolheNaProcura(QStringLiteral("TFrm_ProcuraCentros"), this);
      // Leaving the search without a choice keeps what the slot already held.
      if (!escolha.feita()) return;
      codigo->setText(escolha.codigo);
      nome->setText(escolha.nome);
    });
    connect(limpa, &QPushButton::clicked, this, [codigo, nome] {
      codigo->setText(QStringLiteral("0000"));
      nome->clear();
    });
    // The seven slots fill rows 6 to 12, which is why the counters below start at row 13. Another
    // slot would have to push those rows down.
    g->addWidget(codigo, 6 + i, 0);
    g->addWidget(procura, 6 + i, 1);
    g->addWidget(limpa, 6 + i, 2);
    g->addWidget(nome, 6 + i, 3);
  }
  g->addWidget(NGeral, 13, 0, 1, 2);
  g->addWidget(NGeral_I, 13, 2, 1, 2);
  g->addWidget(Gauge1, 14, 0, 1, 4);
  g->addWidget(Botao_Gerar, 15, 0);
  g->addWidget(BitBtn1, 15, 1, 1, 2);
  g->addWidget(Botao_Fechar, 15, 3);
}

// Answers seven codes in slot order, with "0000" for each unused slot and repeated centres left
// in. Whoever reads the request has to allow for both.
QStringList TFrm_ContraChequeONLINE_Centros::CentrosEscolhidos() const {
  QStringList codigos;
  for (const QLineEdit* e : CCentros)
    codigos << e->text();
  return codigos;
}

TFrm_HoleriteTavorONLINE::TFrm_HoleriteTavorONLINE(QWidget* pai)
    : JanelaContracheque(contracheque::Modelo::Portal, pai) {
  setObjectName(QStringLiteral("Frm_HoleriteTavorONLINE"));
  setWindowTitle(QStringLiteral("Holerites - ON LINE!"));
  auto* g = new QGridLayout(this);
  Dispoe(g, Label5, Campo1, L_00, L_0, L_1, L_2, ComboMesAno, this, 0);
  g->addWidget(NGeral, 6, 0, 1, 2);
  g->addWidget(NGeral_I, 6, 2, 1, 2);
  g->addWidget(Gauge1, 7, 0, 1, 4);
  // With no listing button in this dialog, the two remaining buttons take two columns each.
  g->addWidget(Botao_Gerar, 8, 0, 1, 2);
  g->addWidget(Botao_Fechar, 8, 2, 1, 2);
}
