/*
 * Imports a monthly payroll sheet, chosen by the clerk, into the current payroll period. The
 * constructor builds the window and sizes its result list from sample lines; escolheArquivo puts
 * the chosen path in a label, and Importa reads it back from there. Importa checks the whole sheet
 * first, then the period, then asks about zeroing if that box is ticked, and only then writes.
 * Entries the import wants to point out fill the list, and mostraFimDaImportacao sums up the
 * outcome.
 */
#include "imports/planilhas/janelas/uFrm_SICAP_Importar_Mensal.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "app/janelas/uControles.h"
#include "app/janelas/uFimDaGeracao.h"
#include "app/janelas/uMedidor.h"
#include "app/nucleo/FimDaGravacao.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "app/planilha/PlanilhaCsv.h"
#include "imports/planilhas/ImportacaoMensal.h"
#include "imports/planilhas/LogImportacoesPlanilhas.h"
#include "imports/planilhas/janelas/LeituraPlanilha.h"
#include "rules/ReservaFolha.h"

namespace {

// Both the label's first text and the sign that no file was chosen: Importa compares the label
// with it.
const QString kArquivo = QStringLiteral("Arquivo");

// What the clerk is told at the end: how many entries were booked, kept, replaced and
// rejected, or that nothing was changed and why. An import with nothing in its list to read
// is an information; one with rejected, differing or opposite entries, or nothing booked, a
// warning.
void mostraFimDaImportacao(const importacoes::ResultadoMensal& r, const Periodo& periodo,
                           const QString& caminho) {
  // Comes first, so an import that booked nothing is told as such even if its list has lines.
  if (r.lancamentos == 0) {
    Atencao(NadaImportado(DoArquivo(caminho),
                          QStringLiteral("Na folha %1/%2: ").arg(periodo.mm(), periodo.aaaa()) +
                              r.contagem() + QStringLiteral(" Nada foi excluído nem alterado.")));
    return;
  }
  const QString concluida = QStringLiteral(
                                "importação concluída na folha %1/%2, com %3 evento(s) "
                                "novo(s) no cadastro: ")
                                .arg(periodo.mm(), periodo.aaaa())
                                .arg(r.eventos) +
                            r.contagem();
  // The sentence is built in lower case to follow "Atenção, "; standing alone, its first letter is
  // raised to give "Importação concluída...".
  if (r.comRessalvas())
    Atencao(QStringLiteral("Atenção, ") + concluida);
  else
    Informacao(concluida.front().toUpper() + concluida.mid(1));
}

}  // namespace

TFrm_SICAP_Importar_Mensal::TFrm_SICAP_Importar_Mensal(QWidget* pai) : JanelaDeExecucao(pai) {
  setObjectName(QStringLiteral("Frm_SICAP_Importar_Mensal"));
  setWindowTitle(QStringLiteral("Importação SICAP - Folha de Pagamento"));
  auto* v = new QVBoxLayout(this);
  Zerar_Valores_Mensais = new QCheckBox(QStringLiteral("Zerar valores mensais"), this);
  Zerar_Valores_Mensais->setObjectName(QStringLiteral("Zerar_Valores_Mensais"));
  v->addWidget(Zerar_Valores_Mensais);
  Senha = adicionaSenha(v, '@');
  SpeedButton1 =
      NovoBotao("SpeedButton1", QStringLiteral("Selecione arquivo CSV para importação"), this);
  v->addWidget(SpeedButton1);
  Arquivo = new QLabel(kArquivo, this);
  Arquivo->setObjectName(QStringLiteral("Arquivo"));
  Arquivo->setAlignment(Qt::AlignCenter);
  // Without this the label would not paint the Window colour set below.
  Arquivo->setAutoFillBackground(true);
  QPalette cores = Arquivo->palette();
  cores.setColor(QPalette::Window, QColor(0xC0, 0xDC, 0xC0));
  cores.setColor(QPalette::WindowText, Qt::red);
  Arquivo->setPalette(cores);
  v->addWidget(Arquivo);
  Gauge1 = CriaMedidor(this);
  v->addWidget(Gauge1);
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  // Hidden until an import has lines to show.
  ListBox1->setVisible(false);
  // Wide enough to read a rejected line with its reason, a kept entry with both amounts or an
  // entry on the side opposite its event's, without scrolling sideways: the widest of them
  // sizes the list.
  const QFontMetrics letras = ListBox1->fontMetrics();
  // Samples for measuring only, never added to the list. They use wide values: 99999999 cents is
  // 999.999,99. A new kind of line in the list needs its sample here to be counted in the width.
  const QStringList amostras{
      importacoes::TextoRecusadaMensal({99999, QStringLiteral("00000000"),
                                        importacoes::MotivoMensal::ValorNegativo,
                                        QStringLiteral("coluna CJ: -999.999,99")}),
      importacoes::TextoRecusadaMensal(
          {99999, QStringLiteral("00000000"), importacoes::MotivoMensal::EventoRepetido,
           QStringLiteral("coluna CF: 999, já na linha 99999, coluna CA")}),
      importacoes::TextoMantido({99999,
                                 QStringLiteral("00000000"),
                                 QStringLiteral("999"),
                                 QStringLiteral("D"),
                                 {},
                                 Dinheiro::deCentavos(99999999),
                                 QStringLiteral("C"),
                                 {},
                                 Dinheiro::deCentavos(99999999)}),
      importacoes::TextoOposto({99999, QStringLiteral("00000000"), QStringLiteral("999"),
                                QStringLiteral("C"), QStringLiteral("D"),
                                Dinheiro::deCentavos(99999999)})};
  // Compared by drawn width, not by number of characters, since letters may differ in width.
  const auto maisLarga = std::max_element(
      amostras.begin(), amostras.end(), [&letras](const QString& a, const QString& b) {
        return letras.horizontalAdvance(a) < letras.horizontalAdvance(b);
      });
  DimensionaListaDeRecusadas(ListBox1, *maisLarga);
  v->addWidget(ListBox1, 1);
  Botao_Gerar =
      NovoBotao("Botao_Gerar", QStringLiteral("&Transfere para o Banco de Dados  "), this);
  Botao_Fechar = NovoBotao("Botao_Fechar", QStringLiteral("&Fechar"), this);
  adicionaBotoes(v, Botao_Gerar, Botao_Fechar);
  connect(SpeedButton1, &QPushButton::clicked, this, &TFrm_SICAP_Importar_Mensal::escolheArquivo);
  connect(Botao_Gerar, &QPushButton::clicked, this, &TFrm_SICAP_Importar_Mensal::Importa);
}

void TFrm_SICAP_Importar_Mensal::escolheArquivo() {
  const QString caminho =
      QFileDialog::getOpenFileName(this, QStringLiteral("Selecione arquivo CSV para importação"),
                                   Global.PastaSistema, QStringLiteral("*.csv"));
  // A cancelled choice keeps the earlier one.
  if (!caminho.isEmpty()) Arquivo->setText(caminho);
}

// True only when the query ran, gave no reason against zeroing and the clerk agreed.
bool TFrm_SICAP_Importar_Mensal::PodeZerar() {
  std::optional<QString> recusa;
  // A failed query and a refusal are separate outcomes: on failure recusa would be empty too,
  // which would read as permission, so the result of the call is tested first.
  if (!ExecutaMostrandoFalha(lcImportacoesPlanilhas, QStringLiteral("folhas fechadas"),
                             [&] { recusa = importacoes::RecusaZerar(ConexaoPrincipal()); }))
    return false;
  if (recusa) {
    Atencao(*recusa);
    return false;
  }
  return Confirma(importacoes::kConfirmaZerarMensal, false);
}

// The order matters: each check that can end the import comes before the block that clears the old
// list and writes, so an import stopped early leaves the earlier result on screen.
void TFrm_SICAP_Importar_Mensal::Importa() {
  if (emExecucao()) return;
  if (!SenhaDeManutencaoConfere(Senha)) return;
  const QString caminho = Arquivo->text();
  if (caminho.isEmpty() || caminho == kArquivo) {
    Atencao(QStringLiteral("Atenção, necessário selecionar Arquivo CSV para importação!"));
    ZeraMedidor(Gauge1);
    return;
  }
  // The sheet is checked whole before anything is asked; the import reads it again as it
  // writes.
  std::optional<planilha::PlanilhaCsv> planilha;
  if (!importacoes::LePlanilha(caminho, [&](const planilha::PlanilhaCsv& lida) {
        // The result is dropped: this call is made for the exception it throws on a sheet it
        // refuses.
        importacoes::LeMensal(lida);
        // Copied because `lida` is gone once LePlanilha returns; the writing below uses this copy,
        // so a file changed in the meantime does not matter.
        planilha = lida;
      }))
    return;
  // Taken once, so that the closed-payroll check, the writing and the messages all speak of the
  // same period.
  const Periodo periodo = Global.PeriodoFolha;
  if (regras::RecusaFolhaFechada(periodo)) return;
  const bool zerar = Zerar_Valores_Mensais->isChecked();
  if (zerar && !PodeZerar()) return;
  // Declared outside the block because the end message needs it after the running state is over.
  importacoes::ResultadoMensal r;
  {
    const Execucao execucao(*this, {Botao_Gerar, Botao_Fechar});
    ZeraMedidor(Gauge1);
    ListBox1->clear();
    ListBox1->setVisible(false);
    QString recusa;
    FimDaGravacao fim;
    fim.trabalho = QStringLiteral("a importação da planilha mensal na folha %1/%2")
                       .arg(periodo.mm(), periodo.aaaa());
    // One transaction: a failure books nothing.
    fim.naoGravado = QStringLiteral("Nenhum lançamento foi gravado: a folha continua como estava.");
    fim.refazer = QStringLiteral("importe a planilha de novo");
    const bool gravou = ExecutaGravacao(
        lcImportacoesPlanilhas, QStringLiteral("importação da folha mensal"), fim, [&] {
          // These two are caught inside the job so that they are told with their own text, not as
          // a failed write. The job then ends normally, so a true gravou does not yet mean that
          // anything was booked: recusa has to be tested as well.
          try {
            r = importacoes::GravaMensal(ConexaoPrincipal(), *planilha, periodo, zerar,
                                         ProgressoNo(Gauge1));
          } catch (const importacoes::ErroImportacao& e) {
            recusa = e.texto();
          } catch (const regras::FolhaEmUso& e) {
            recusa = e.texto();
          }
        });
    // r holds no result here, so neither the list nor the end message may be reached.
    if (!gravou) return;
    if (!recusa.isEmpty()) {
      Atencao(recusa);
      return;
    }
    // Filled before the end message opens, so the clerk can see the lines behind its counts; an
    // import without any keeps the list hidden.
    const QStringList lista = r.textos();
    ListBox1->addItems(lista);
    ListBox1->setVisible(!lista.isEmpty());
  }
  mostraFimDaImportacao(r, periodo, caminho);
}
