/*
 * Builds the import window and runs its one job: reading the employee sheet, checking its rows,
 * asking for confirmation, writing them and showing what the database then holds. Importa() is a
 * chain of gates, each of which can end the run before the write begins. The rows read and the
 * session values pass unchanged from the check to the write. mostraGrades() then refills the three
 * grids from the database itself, not from the rows read.
 */
#include "imports/planilhas/janelas/uFrm_SICAP_Importar_Servidores.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/dados/Conexao.h"
#include "app/janelas/uControles.h"
#include "app/janelas/uMedidor.h"
#include "app/nucleo/FimDaGravacao.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uFormatacao.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "app/planilha/PlanilhaCsv.h"
#include "imports/planilhas/ImportacaoServidores.h"
#include "imports/planilhas/LogImportacoesPlanilhas.h"
#include "imports/planilhas/janelas/LeituraPlanilha.h"
#include "registers/ModeloLinhas.h"
#include "rules/ReservaFolha.h"

// The grids start without rows: nothing here queries the database, and mostraGrades() is called
// only from a run that reached its write.
TFrm_SICAP_Importar_Servidores::TFrm_SICAP_Importar_Servidores(QWidget* pai)
    : JanelaDeExecucao(pai) {
  setObjectName(QStringLiteral("Frm_SICAP_Importar_Servidores"));
  setWindowTitle(QStringLiteral("Importação CSV - Servidores e Mensal"));
  auto* v = new QVBoxLayout(this);
  Senha = adicionaSenha(v, '*');
  Campo = new QLabel(this);
  Campo->setObjectName(QStringLiteral("Campo"));
  v->addWidget(Campo);
  Gauge1 = CriaMedidor(this);
  v->addWidget(Gauge1);
  Botao_Gerar =
      NovoBotao("Botao_Gerar", QStringLiteral("&Transfere para o Banco de Dados  "), this);
  Botao_Fechar = NovoBotao("Botao_Fechar", QStringLiteral("&Fechar"), this);
  adicionaBotoes(v, Botao_Gerar, Botao_Fechar);
  // The first text of each column matches a field selected in mostraGrades(), so a column added or
  // renamed here needs the same change in its query.
  servidores_ = new cad::ModeloLinhas({{QStringLiteral("IDSERVIDOR"), QStringLiteral("Matrícula")},
                                       {QStringLiteral("SERVIDOR"), QStringLiteral("Servidor")},
                                       {QStringLiteral("CPF"), QStringLiteral("CPF")}},
                                      this);
  classes_ = new cad::ModeloLinhas({{QStringLiteral("IDPCCS"), QStringLiteral("PCCS")},
                                    {QStringLiteral("IDCLASSE"), QStringLiteral("Classe")},
                                    {QStringLiteral("CLASSE"), QStringLiteral("Descrição")}},
                                   this);
  referencias_ = new cad::ModeloLinhas(
      {{QStringLiteral("IDPCCS"), QStringLiteral("PCCS")},
       {QStringLiteral("IDCLASSE"), QStringLiteral("Classe")},
       {QStringLiteral("IDREFERENCIA"), QStringLiteral("Referência")},
       {QStringLiteral("N_VALOR"), QStringLiteral("Valor"), kMascaraDinheiro, Qt::AlignRight}},
      this);
  // The equal stretch of 1 makes the three grids share the spare height evenly, while the widgets
  // above keep their own.
  v->addWidget(GradeSomenteLeitura(QStringLiteral("DBGrid1"), servidores_, this), 1);
  v->addWidget(GradeSomenteLeitura(QStringLiteral("DBGrid2"), classes_, this), 1);
  v->addWidget(GradeSomenteLeitura(QStringLiteral("DBGrid3"), referencias_, this), 1);
  connect(Botao_Gerar, &QPushButton::clicked, this, &TFrm_SICAP_Importar_Servidores::Importa);
}

void TFrm_SICAP_Importar_Servidores::Importa() {
  // Importa() is public, so a call can arrive by other ways than the button; one made during a run
  // is dropped.
  if (emExecucao()) return;
  if (!SenhaDeManutencaoConfere(Senha)) return;
  const QString caminho = QDir(Global.PastaSistema).filePath(importacoes::kPlanilhaServidores);
  QList<importacoes::ServidorLido> lidos;
  if (!importacoes::LePlanilha(caminho, [&](const planilha::PlanilhaCsv& planilha) {
        lidos = importacoes::LeServidores(planilha);
      }))
    return;
  // A local copy: the closed-payroll check, the session and the final message all speak of the
  // same period.
  const Periodo periodo = Global.PeriodoFolha;
  if (regras::RecusaFolhaFechada(periodo)) return;
  // Both ConfereServidores() and GravaServidores() receive this one object, so the rows are
  // written under the same values they were checked with.
  const importacoes::SessaoServidores sessao{periodo, Global.OrgaoCidade, Global.OrgaoUF,
                                             Global.DecimoAniversarioPadrao};
  // What every row would write is checked against its columns and the registers it names
  // before anything is asked.
  QStringList cortes;
  // A check that fails ends the run here, so the confirmation is never asked with an incomplete
  // list in `cortes`.
  if (!ExecutaMostrandoFalha(
          lcImportacoesPlanilhas, QStringLiteral("conferência dos servidores"),
          [&] { cortes = importacoes::ConfereServidores(ConexaoPrincipal(), lidos, sessao); }))
    return;
  if (!Confirma(importacoes::ConfirmacaoServidores(lidos, cortes), false)) return;
  importacoes::ResultadoServidores r;
  // Declared outside the block, like `r`, because the closing message needs them after `execucao`
  // is gone.
  bool gravou = false;
  {
    // Lives to the end of the block, covering the write and the reload of the grids; the result
    // message comes after it ends.
    const Execucao execucao(*this, {Botao_Gerar, Botao_Fechar});
    ZeraMedidor(Gauge1);
    Campo->setText(QStringLiteral("Servidores"));
    FimDaGravacao fim;
    fim.trabalho = QStringLiteral("a importação da planilha de servidores");
    fim.naoGravado =
        QStringLiteral("Nenhum servidor foi gravado: os cadastros continuam como estavam.");
    fim.refazer = QStringLiteral("importe a planilha de novo");
    gravou = ExecutaGravacao(
        lcImportacoesPlanilhas, QStringLiteral("importação dos servidores"), fim, [&] {
          r = importacoes::GravaServidores(ConexaoPrincipal(), lidos, sessao, ProgressoNo(Gauge1));
        });
    Campo->clear();
    // Runs whether or not the write succeeded, so after a failure the grids still show what the
    // database holds.
    mostraGrades();
  }
  // What was stored, and what was there before and stays as it was.
  if (!gravou) return;
  // Reached only with `gravou` true: after a failed write `r` would still be the empty result it
  // was declared as.
  if (r.comRessalvas())
    Atencao(r.texto(periodo));
  else
    Informacao(r.texto(periodo));
}

// The grids are filled one after another, so a query that fails leaves those before it refreshed
// and the rest with their former rows. The outcome is not passed back, and Importa() goes on to
// report the write by its own result.
void TFrm_SICAP_Importar_Servidores::mostraGrades() {
  ExecutaMostrandoFalha(
      lcImportacoesPlanilhas, QStringLiteral("leitura dos servidores importados"), [&] {
        bd::Conexao& c = ConexaoPrincipal();
        servidores_->definirLinhas(c.consultar(QStringLiteral(
            "SELECT IDSERVIDOR, SERVIDOR, CPF FROM SERVIDORES ORDER BY IDSERVIDOR")));
        classes_->definirLinhas(c.consultar(QStringLiteral(
            "SELECT IDPCCS, IDCLASSE, CLASSE FROM CLASSES ORDER BY IDPCCS, IDCLASSE")));
        referencias_->definirLinhas(c.consultar(QStringLiteral(
            "SELECT IDPCCS, IDCLASSE, IDREFERENCIA, N_VALOR FROM REFERENCIAS ORDER BY "
            "IDPCCS, IDCLASSE, IDREFERENCIA")));
      });
}
