/*
 * Builds the actuarial census dialogs and runs the export behind them. One base window holds the
 * form and the whole run, and the six concrete windows only hand it a population and an organ mode
 * and set their object name. The constructor fills the lists, except the secretariats, which are
 * read from the database when the window is shown. The button turns the fields into codes, counts
 * the people to size the gauge, writes the file and closes with a message. A failed run ends
 * without that message.
 */
#include "exports/janelas/uFrm_Gerar_Atuarial.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QProgressBar>
#include <QPushButton>

#include "app/arquivos/Problemas.h"
#include "app/janelas/uFimDaGeracao.h"
#include "app/janelas/uMedidor.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "exports/LogExportacoes.h"

using Orgao = atuarial::Orgao;
using Pop = atuarial::Populacao;

namespace {

// The first item is selected at once, so EscolhasDosCampos finds a choice even when the user
// touches nothing, provided `itens` is not empty.
QComboBox* ListaFixa(const char* nome, const QStringList& itens, QWidget* pai) {
  auto* c = new QComboBox(pai);
  c->setObjectName(QString::fromLatin1(nome));
  c->addItems(itens);
  c->setCurrentIndex(0);
  return c;
}

}  // namespace

JanelaAtuarial::JanelaAtuarial(Pop populacao, Orgao orgao, QWidget* pai)
    : JanelaDeExecucao(pai), populacao_(populacao), orgao_(orgao) {
  setWindowTitle(QStringLiteral("Cálculo Atuarial"));
  auto* f = new QFormLayout(this);
  ComposicaoMassa = ListaFixa("ComposicaoMassa", atuarial::ItensComposicao(), this);
  f->addRow(QStringLiteral("Composição da massa"), ComposicaoMassa);
  Poder = ListaFixa("Poder", atuarial::ItensPoder(), this);
  f->addRow(QStringLiteral("Poder"), Poder);
  // This list and the next exist only for populations that have items for them. Otherwise the
  // pointer keeps the null set in the header, which EscolhasDosCampos tests before reading.
  if (!atuarial::ItensPopulacao(populacao).isEmpty()) {
    ListaPopulacao = ListaFixa("Populacao", atuarial::ItensPopulacao(populacao), this);
    f->addRow(QStringLiteral("População Coberta"), ListaPopulacao);
  }
  if (!atuarial::ItensTipoBeneficio(populacao).isEmpty()) {
    TipoBeneficio = ListaFixa("TipoBeneficio", atuarial::ItensTipoBeneficio(populacao), this);
    f->addRow(QStringLiteral("Tipo do Benefício"), TipoBeneficio);
  }
  Secretaria = ListaFixa("Secretaria", {QStringLiteral("TODAS")}, this);
  f->addRow(QStringLiteral("Secretaria"), Secretaria);
  Gauge1 = CriaMedidor(this);
  f->addRow(Gauge1);
  const QString legenda = populacao == Pop::Ativos        ? QStringLiteral("&Ativos")
                          : populacao == Pop::Aposentados ? QStringLiteral("&Aposentados")
                                                          : QStringLiteral("&Pensionistas");
  Botao_CSV = new QPushButton(legenda, this);
  Botao_CSV->setObjectName(QStringLiteral("Botao_CSV"));
  // In a QDialog a push button is auto-default, so Enter typed in a list could press it. Turning
  // that off on both buttons keeps Enter from starting a run or closing the window.
  Botao_CSV->setAutoDefault(false);
  Botao_Fechar = new QPushButton(QStringLiteral("&Fechar"), this);
  Botao_Fechar->setObjectName(QStringLiteral("Botao_Fechar"));
  Botao_Fechar->setAutoDefault(false);
  f->addRow(Botao_CSV, Botao_Fechar);
  connect(Botao_CSV, &QPushButton::clicked, this, &JanelaAtuarial::Gera);
  connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::reject);
}

// The secretariats are read into a local list that starts with TODAS, so a failed read still
// leaves that entry to choose. Refilling the combo also puts the choice back on the first item
// each time.
void JanelaAtuarial::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  QStringList itens{QStringLiteral("TODAS")};
  ExecutaMostrandoFalha(lcExportacoes, QStringLiteral("leitura das secretarias"),
                        [&] { itens = atuarial::Secretarias(ConexaoPrincipal()); });
  Secretaria->clear();
  Secretaria->addItems(itens);
  Secretaria->setCurrentIndex(0);
}

atuarial::Escolhas JanelaAtuarial::EscolhasDosCampos() const {
  atuarial::Escolhas e(populacao_);
  e.composicao = atuarial::CodigoDoItem(ComposicaoMassa->currentText());
  e.poder = atuarial::CodigoDoItem(Poder->currentText());
  if (ListaPopulacao) e.populacao = atuarial::CodigoDoItem(ListaPopulacao->currentText());
  if (TipoBeneficio) e.tipoBeneficio = atuarial::CodigoDoItem(TipoBeneficio->currentText());
  // Cut by length instead of going through CodigoDoItem as the other lists do. With TODAS selected
  // the value handed on is "TODA".
  e.secretaria = Secretaria->currentText().left(4);
  return e;
}

// The choices are taken from the fields once, before the run, so the count and the file work from
// the same ones.
void JanelaAtuarial::Gera() {
  const atuarial::Escolhas escolhas = EscolhasDosCampos();
  const atuarial::Sessao sessao{Global.PeriodoFolha, Global.OrgaoCNPJ, Global.OrgaoNome,
                                Global.ListaOrgaos};
  const QString pasta =
      QDir(Global.PastaSistema).filePath(QStringLiteral("Calculo_Atuarial_Arquivos"));
  bool feito = false;
  int pessoas = 0;
  arquivos::ListaProblemas problemas;
  {
    // The inner block sets how long the buttons stay disabled: `execucao` ends with it, before the
    // closing message appears.
    const Execucao execucao(*this, {Botao_CSV, Botao_Fechar});
    feito =
        ExecutaMostrandoFalha(lcExportacoes, QStringLiteral("arquivo do cálculo atuarial"), [&] {
          // A count of 0 becomes 1, because QProgressBar shows a range of 0 to 0 as a busy
          // indicator and not as an empty gauge.
          const int total =
              std::max(1, atuarial::Conta(ConexaoPrincipal(), populacao_, escolhas, sessao));
          Gauge1->setRange(0, total);
          Gauge1->setValue(0);
          int feitos = 0;
          pessoas = atuarial::Gera(
              ConexaoPrincipal(), pasta, populacao_, escolhas, sessao, orgao_,
              [&] { MostraProgresso(Gauge1, ++feitos, total); }, &problemas);
        });
  }
  // The failure has already been shown by ExecutaMostrandoFalha, so nothing more is said.
  if (!feito) return;
  // A census of nobody is not what the actuary asked for: the clerk is told, not congratulated.
  AvisaFimNoArquivo(pessoas, QStringLiteral("Procedimento concluído com sucesso!"),
                    {DaFolha(sessao.periodo), kSoNomesDasColunas},
                    QDir(pasta).filePath(atuarial::NomeArquivo(populacao_)),
                    problemas.pendencias());
}

TFrm_Gerar_Atuarial::TFrm_Gerar_Atuarial(QWidget* pai)
    : JanelaAtuarial(Pop::Ativos, Orgao::Corpo, pai) {
  setObjectName(QStringLiteral("Frm_Gerar_Atuarial"));
}
TFrm_Gerar_Aposentados::TFrm_Gerar_Aposentados(QWidget* pai)
    : JanelaAtuarial(Pop::Aposentados, Orgao::Corpo, pai) {
  setObjectName(QStringLiteral("Frm_Gerar_Aposentados"));
}
TFrm_Gerar_Pensionistas::TFrm_Gerar_Pensionistas(QWidget* pai)
    : JanelaAtuarial(Pop::Pensionistas, Orgao::Corpo, pai) {
  setObjectName(QStringLiteral("Frm_Gerar_Pensionistas"));
}
// Differs from TFrm_Gerar_Atuarial only in the organ mode. That mode reaches atuarial::Gera but
// neither the count nor NomeArquivo, so both windows report the same path.
TFrm_Gerar_Atuarial_2::TFrm_Gerar_Atuarial_2(QWidget* pai)
    : JanelaAtuarial(Pop::Ativos, Orgao::UnidadeDoCentro, pai) {
  setObjectName(QStringLiteral("Frm_Gerar_Atuarial_2"));
}
TFrm_Gerar_Aposentados_2::TFrm_Gerar_Aposentados_2(QWidget* pai)
    : JanelaAtuarial(Pop::Aposentados, Orgao::UnidadeDoCentro, pai) {
  setObjectName(QStringLiteral("Frm_Gerar_Aposentados_2"));
}
TFrm_Gerar_Pensionistas_2::TFrm_Gerar_Pensionistas_2(QWidget* pai)
    : JanelaAtuarial(Pop::Pensionistas, Orgao::UnidadeDoCentro, pai) {
  setObjectName(QStringLiteral("Frm_Gerar_Pensionistas_2"));
}
