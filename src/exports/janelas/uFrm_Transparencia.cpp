/*
 * Runs the dialogs that export payroll data as text: the SIOPE CSV, the monthly and yearly
 * transparency CSVs and the publication scripts. The base window supplies the button, the gauge,
 * the year list and the guarded run. A click handler reads the lists and calls Executa around a
 * generator, which reports back through callbacks: Inicia with the total, then Avanca for each
 * step. The number of lines and the problems gathered feed the closing message, which is skipped
 * if the run failed.
 */
#include "exports/janelas/uFrm_Transparencia.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

#include "app/arquivos/Problemas.h"
#include "app/dados/Leituras.h"
#include "app/janelas/uControles.h"
#include "app/janelas/uFimDaGeracao.h"
#include "app/janelas/uMedidor.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "exports/LogExportacoes.h"
#include "exports/ScriptsTransparencia.h"
#include "exports/Siope.h"
#include "exports/TextoExportacao.h"
#include "exports/Transparencia.h"

namespace {

const QString kConcluido = QStringLiteral("Procedimento concluído com sucesso!");
const QString kCancelado = QStringLiteral("Atenção, procedimento cancelado!");

// No index is set here; each caller picks the starting item itself.
QComboBox* NovaLista(const char* nome, const QStringList& itens, QWidget* pai) {
  auto* c = new QComboBox(pai);
  c->setObjectName(QString::fromLatin1(nome));
  c->addItems(itens);
  return c;
}

QLabel* Rotulo(const QString& texto, QWidget* pai) {
  return new QLabel(texto, pai);
}

}  // namespace

// --- JanelaArquivoTexto ---

JanelaArquivoTexto::JanelaArquivoTexto(QWidget* pai, const char* botao, const QString& legenda)
    : JanelaDeExecucao(pai) {
  // The shared widgets are created but neither placed nor, for Botao, connected. Each window lays
  // out its own grid and links Botao to its own handler.
  Botao = NovoBotao(botao, legenda, this);
  Botao_Fechar = NovoBotao("Botao_Fechar", QStringLiteral("&Fechar"), this);
  Gauge1 = CriaMedidor(this);
  connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::reject);
}

QComboBox* JanelaArquivoTexto::ListaAnos() {
  QComboBox* c = NovaLista("LAno", Global.ListaAnos, this);
  // indexOf gives -1 when the session's year is not in the list, and max turns that into 0, so the
  // first year is selected.
  c->setCurrentIndex(std::max(0, int(Global.ListaAnos.indexOf(Global.PeriodoFolha.aaaa()))));
  return c;
}

QString JanelaArquivoTexto::Pasta(const char* nome) const {
  return QDir(Global.PastaSistema).filePath(QString::fromLatin1(nome));
}

// Called by the generator once it knows how much there is to do, and needed before the first
// Avanca. The counter is cleared so a second run in the same window starts from zero. A total of 0
// becomes 1, because QProgressBar treats a 0 to 0 range as a busy indicator.
void JanelaArquivoTexto::Inicia(int total) {
  total_ = std::max(total, 1);
  feitos_ = 0;
  Gauge1->setRange(0, total_);
  Gauge1->setValue(0);
}

void JanelaArquivoTexto::Avanca() {
  MostraProgresso(Gauge1, ++feitos_, total_);
}

// `execucao` lasts until the return, so the buttons are enabled again before the caller shows its
// closing message. Results leave through variables that `escreve` captures; the return value only
// tells whether it ran without failing.
bool JanelaArquivoTexto::Executa(const std::function<void()>& escreve) {
  const Execucao execucao(*this, {Botao, Botao_Fechar});
  return ExecutaMostrandoFalha(lcExportacoes, windowTitle(), escreve);
}

// --- TFrm_GeraCSV ---

TFrm_GeraCSV::TFrm_GeraCSV(QWidget* pai)
    : JanelaArquivoTexto(pai, "BCSV", QStringLiteral("&Exporta Funções para C S V (Excel)")) {
  setObjectName(QStringLiteral("Frm_GeraCSV"));
  setWindowTitle(QStringLiteral("Exporta dados(CSV) - SIOPE"));
  LSelecao = NovaLista("LSelecao", siope::ItensBimestre(), this);
  LSelecao->setCurrentIndex(0);
  // Every year the installation offers: a fixed list would end in some year.
  LAno = ListaAnos();
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  // The list is only text to read, so its lines cannot be selected.
  ListBox1->setSelectionMode(QAbstractItemView::NoSelection);
  ListBox1->addItems({
      QStringLiteral("Atenção, antes de gerar o CSV do SIOPE, certifique-se de ter realizado essas "
                     "configurações"),
      QString(),
      QStringLiteral("1 - Importe do SIOPE - Local do Exercício da Função;"),
      QStringLiteral("2 - Importe do SIOPE - Tipos de Categorias;"),
      QStringLiteral("3 - Importe do SIOPE - Categorias;"),
      QStringLiteral("4 - Identifique em Eventos qual evento usado para salário-base dos "
                     "Servidores da Educação;"),
      QStringLiteral("5 - Informe nos Centro de Custos do FUNDEB, 40% ou 60% ;"),
      QStringLiteral("6 - Marque no PCCS, os PCCS que serão transmitidos;"),
      QStringLiteral("7 - Informe o Local do Exercício da Função de todos os Servidores da "
                     "Educação"),
      QString(),
      QStringLiteral("As importações e alterações acima, serão realizadas respectivamente, no menu "
                     "SIOPE e aba SIOPE"),
  });
  auto* grade = new QGridLayout(this);
  grade->addWidget(Rotulo(QStringLiteral("Selecione Bimestre para Exportação"), this), 0, 0);
  grade->addWidget(Rotulo(QStringLiteral("Ano"), this), 0, 1);
  grade->addWidget(LSelecao, 1, 0);
  grade->addWidget(LAno, 1, 1);
  grade->addWidget(ListBox1, 2, 0, 1, 2);
  grade->addWidget(Gauge1, 3, 0, 1, 2);
  grade->addWidget(Botao, 4, 0);
  grade->addWidget(Botao_Fechar, 4, 1);
  connect(Botao, &QPushButton::clicked, this, &TFrm_GeraCSV::BCSVClick);
}

void TFrm_GeraCSV::BCSVClick() {
  // GeraSiope receives the whole item, while the closing message uses only its first two
  // characters as the bimester.
  const QString item = LSelecao->currentText();
  const QString ano = LAno->currentText();
  int linhas = 0;
  arquivos::ListaProblemas problemas;
  // On failure the handler simply ends, the error having been shown inside Executa.
  if (Executa([&] {
        linhas = siope::GeraSiope(
            ConexaoPrincipal(), Pasta("Exportar_SIOPE"), item, ano, [this](int n) { Inicia(n); },
            [this] { Avanca(); }, &problemas);
      }))
    AvisaFimNaPasta(
        linhas, kConcluido,
        {DoBimestre(item.left(2), ano), QStringLiteral("ele só tem as linhas de título")},
        Pasta("Exportar_SIOPE"), problemas.pendencias());
}

// --- TFrm_GeraCSV_Transparencia ---

TFrm_GeraCSV_Transparencia::TFrm_GeraCSV_Transparencia(QWidget* pai)
    : JanelaArquivoTexto(pai, "BCSV", QStringLiteral("&Exporta Funções para C S V (Excel)")) {
  setObjectName(QStringLiteral("Frm_GeraCSV_Transparencia"));
  setWindowTitle(QStringLiteral("Exporta dados(CSV) - Transparência"));
  LSelecao = NovaLista("LSelecao", transparencia::ItensMes(), this);
  LSelecao->setCurrentIndex(0);
  LAno = ListaAnos();
  auto* grade = new QGridLayout(this);
  grade->addWidget(Rotulo(QStringLiteral("Selecione Mês"), this), 0, 0);
  grade->addWidget(Rotulo(QStringLiteral("Ano"), this), 0, 1);
  grade->addWidget(LSelecao, 1, 0);
  grade->addWidget(LAno, 1, 1);
  grade->addWidget(Gauge1, 2, 0, 1, 2);
  grade->addWidget(Botao, 3, 0);
  grade->addWidget(Botao_Fechar, 3, 1);
  connect(Botao, &QPushButton::clicked, this, &TFrm_GeraCSV_Transparencia::BCSVClick);
}

void TFrm_GeraCSV_Transparencia::BCSVClick() {
  const QString item = LSelecao->currentText();
  const QString ano = LAno->currentText();
  // The empty item names no month: its file is written empty, as before.
  const Periodo periodo =
      Periodo::LeCampos(exportacao::MesDoItem(item), ano, leitura::Meses::DoAno);
  // Declared outside the function passed to Executa, since the closing message needs both the line
  // count and the problems after the run.
  int linhas = 0;
  arquivos::ListaProblemas problemas;
  if (Executa([&] {
        // The third callback is left empty: it is the one that hands over each row, used by
        // TFrm_TransparenciaFolha to fill its grid, and this window has no grid.
        linhas = transparencia::GeraMensal(
            ConexaoPrincipal(), Pasta(transparencia::kPastaMensal), periodo,
            {[this](int n) { Inicia(n); }, [this] { Avanca(); }, {}}, &problemas);
      }))
    AvisaFimNaPasta(linhas, kConcluido,
                    {DaFolha(Periodo::LeCampos(item.left(2), ano)), kArquivoVazio},
                    Pasta(transparencia::kPastaMensal), problemas.pendencias());
}

// --- TFrm_TransparenciaFolha ---

TFrm_TransparenciaFolha::TFrm_TransparenciaFolha(QWidget* pai)
    : JanelaArquivoTexto(pai, "BCSV", QStringLiteral("&Exporta Folha para C S V (Excel)")) {
  setObjectName(QStringLiteral("Frm_TransparenciaFolha"));
  setWindowTitle(QStringLiteral("Transparência Folha Tavor"));
  LAno = ListaAnos();
  DBGrid1 = new QTableWidget(0, 12, this);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  // The grid mirrors the values handed over during the export, so editing it would have no effect
  // on the file.
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid1->setHorizontalHeaderLabels(
      {QStringLiteral("Matricula"), QStringLiteral("Mês"), QStringLiteral("Ano"),
       QStringLiteral("Nome"), QStringLiteral("CPF"), QStringLiteral("Cargo"),
       QStringLiteral("Remuneração"), QStringLiteral("Abono"), QStringLiteral("Eventuais"),
       QStringLiteral("Descontos"), QStringLiteral("Líquido"), QStringLiteral("Vínculo")});
  DBGrid1->verticalHeader()->hide();
  auto* grade = new QGridLayout(this);
  grade->addWidget(Rotulo(QStringLiteral("Ano"), this), 0, 0);
  grade->addWidget(LAno, 1, 0);
  grade->addWidget(DBGrid1, 2, 0, 1, 2);
  grade->addWidget(Gauge1, 3, 0, 1, 2);
  grade->addWidget(Botao, 4, 0);
  grade->addWidget(Botao_Fechar, 4, 1);
  connect(Botao, &QPushButton::clicked, this, &TFrm_TransparenciaFolha::BCSVClick);
}

void TFrm_TransparenciaFolha::BCSVClick() {
  const QString ano = LAno->currentText();
  // Rows of an earlier run are removed first; otherwise the grid would mix two years.
  DBGrid1->setRowCount(0);
  // The file's values (NOME;CPF;CARGO;LOCACAO;REMUNERACAO;ABONO;EVENTUAIS;DESCONTOS;LIQUIDO;
  // VINCULO;ANO;MES;MATRICULA) in the grid's column order.
  static constexpr int kOrdem[] = {12, 11, 10, 0, 1, 2, 4, 5, 6, 7, 8, 9};
  // Each entry of kOrdem is the position of the file value shown in that column. Column 0
  // (Matricula) takes value 12, and column 6 (Remuneração) takes value 4. Value 3, LOCACAO, is not
  // shown. Adding a column means changing kOrdem, the loop limit, the column count and the header
  // labels together.
  const auto linha = [this](const QStringList& valores) {
    const int r = DBGrid1->rowCount();
    DBGrid1->insertRow(r);
    // value() gives an empty string when a row is shorter than expected, so the cell is still
    // created. The table takes ownership of each item.
    for (int c = 0; c < 12; ++c)
      DBGrid1->setItem(r, c, new QTableWidgetItem(valores.value(kOrdem[c])));
  };
  int linhas = 0;
  arquivos::ListaProblemas problemas;
  if (Executa([&] {
        // The generator calls `linha` during the run, so if it fails midway the grid keeps the
        // rows received until then.
        linhas = transparencia::GeraAnual(
            ConexaoPrincipal(), Pasta(transparencia::kPastaAnual), ano,
            {[this](int n) { Inicia(n); }, [this] { Avanca(); }, linha}, &problemas);
      }))
    AvisaFimNaPasta(linhas, kConcluido, {DoAno(ano), kSoNomesDasColunas},
                    Pasta(transparencia::kPastaAnual), problemas.pendencias());
}

// --- The publication scripts ---

JanelaScriptTransparencia::JanelaScriptTransparencia(QWidget* pai, transparencia::Modelo modelo,
                                                     const QString& legenda)
    : JanelaArquivoTexto(pai, "Botao_Gerar", QStringLiteral("Publicar Transparência Folha")),
      modelo_(modelo),
      legenda_(legenda) {
  // The caption serves twice: as window title here and, through `legenda_`, in the question asked
  // before generating.
  setWindowTitle(legenda);
  ComboMesAno = NovaLista("ComboMesAno", Global.ListaCompetencias, this);
  // If the session's period is not in the list the index is -1 and nothing is selected. Unlike
  // ListaAnos there is no fall back to the first item, so the user has to pick the month to
  // publish.
  ComboMesAno->setCurrentIndex(
      int(Global.ListaCompetencias.indexOf(Global.PeriodoFolha.texto(Periodo::Forma::Barra))));
  NGeral = Rotulo(QString(), this);
  NGeral->setObjectName(QStringLiteral("NGeral"));
  NGeral_I = Rotulo(QString(), this);
  NGeral_I->setObjectName(QStringLiteral("NGeral_I"));
  auto* grade = new QGridLayout(this);
  grade->addWidget(ComboMesAno, 0, 0, 1, 2);
  grade->addWidget(NGeral, 1, 0);
  grade->addWidget(NGeral_I, 1, 1);
  grade->addWidget(Gauge1, 2, 0, 1, 2);
  grade->addWidget(Botao, 3, 0);
  grade->addWidget(Botao_Fechar, 3, 1);
  connect(Botao, &QPushButton::clicked, this, &JanelaScriptTransparencia::Botao_GerarClick);
}

// The question is asked in the middle of the run, through a callback, and not before it. That lets
// the user see the number of records first, and it leaves three outcomes to tell apart at the end:
// failed, refused and written.
void JanelaScriptTransparencia::Botao_GerarClick() {
  const Periodo periodo = Periodo::Le(ComboMesAno->currentText());
  // The month and year go unquoted into the script's DELETE: only a period of the list.
  if (!periodo.valido()) {
    Atencao(kCancelado);
    return;
  }
  // Set only by the `confirma` callback. It stays false both when the user refuses and when the
  // question is never reached.
  bool confirmou = false;
  transparencia::ProgressoScript progresso;
  // Shows the total padded to six digits, so 42 reads "000042"; a longer number is shown whole.
  // The current record goes back to zero for a repeated run.
  progresso.inicio = [this](int n) {
    Inicia(n);
    NGeral->setText(QStringLiteral("Registros : %1").arg(n, 6, 10, QLatin1Char('0')));
    NGeral_I->setText(QStringLiteral("Registro Atual : 000000"));
  };
  progresso.confirma = [&] {
    // The default answer is No, so an Enter pressed by reflex does not generate the script.
    confirmou =
        Confirma(QStringLiteral("Confirma a geração da %1?").arg(legenda_), /*padraoSim=*/false);
    return confirmou;
  };
  // Avanca comes first because Feitos() must already include this step; the other way round the
  // label would lag one behind the gauge.
  progresso.passo = [this] {
    Avanca();
    NGeral_I->setText(QStringLiteral("Registro Atual : %1").arg(Feitos(), 6, 10, QLatin1Char('0')));
  };
  int linhas = 0;
  arquivos::ListaProblemas problemas;
  // `progresso` and the variables its callbacks capture are locals of this handler, which is
  // enough because the generator runs to its end inside this call.
  const bool feito = Executa([&] {
    linhas = transparencia::GeraScript(ConexaoPrincipal(), Pasta(transparencia::kPastaScripts),
                                       modelo_, periodo, progresso, &problemas);
  });
  // Failure is tested before refusal. A run that broke before the question also has `confirmou`
  // false, and would otherwise report a cancellation on top of the error already shown.
  if (!feito) return;
  if (!confirmou) {
    Atencao(kCancelado);
    return;
  }
  AvisaFimNaPasta(linhas, QStringLiteral("Procedimento concluido com sucesso!"),
                  {DaFolha(periodo), kSoApagaPublicado}, Pasta(transparencia::kPastaScripts),
                  problemas.pendencias());
}

// This window and the two after it share the whole handler. They differ in the model passed to
// GeraScript, the caption and the object name.
TFrm_TransparenciaFolha_Centros::TFrm_TransparenciaFolha_Centros(QWidget* pai)
    : JanelaScriptTransparencia(pai, transparencia::Modelo::LocacaoI,
                                QStringLiteral("Transparência Folha - Modelo I (Vardelim) - "
                                               "Locação")) {
  setObjectName(QStringLiteral("Frm_TransparenciaFolha_Centros"));
}

TFrm_TransparenciaFolha_Centros_02::TFrm_TransparenciaFolha_Centros_02(QWidget* pai)
    : JanelaScriptTransparencia(pai, transparencia::Modelo::SecretariaI,
                                QStringLiteral("Transparência Folha - Modelo I (Vardelim) - "
                                               "Secretaria")) {
  setObjectName(QStringLiteral("Frm_TransparenciaFolha_Centros_02"));
}

TFrm_TransparenciaFolha_Centros_B::TFrm_TransparenciaFolha_Centros_B(QWidget* pai)
    : JanelaScriptTransparencia(pai, transparencia::Modelo::II,
                                QStringLiteral("Transparência Folha - Modelo II")) {
  setObjectName(QStringLiteral("Frm_TransparenciaFolha_Centros_B"));
}
