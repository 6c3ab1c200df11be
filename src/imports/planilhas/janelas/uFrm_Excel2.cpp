/*
 * Runs the import of one code sheet from a button: password, reading, question, writing, end
 * message, each step ending the click if it fails or is declined. The base class holds the whole
 * flow and the three derived windows only supply a table, a title and an object name. The sheet
 * read in the first part is the very one written later, so the file is not opened again after the
 * clerk confirms.
 */
#include "imports/planilhas/janelas/uFrm_Excel2.h"

#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "app/janelas/uControles.h"
#include "app/janelas/uMedidor.h"
#include "app/nucleo/FimDaGravacao.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "app/planilha/PlanilhaCsv.h"
#include "imports/planilhas/LogImportacoesPlanilhas.h"
#include "imports/planilhas/janelas/LeituraPlanilha.h"

// tabela_ is a reference, so the table passed must outlive the window; the derived classes pass
// constants of namespace scope.
TFrm_ExcelSiope::TFrm_ExcelSiope(const importacoes::TabelaSiope& tabela, const QString& titulo,
                                 QWidget* pai)
    : JanelaDeExecucao(pai), tabela_(tabela) {
  setWindowTitle(titulo);
  auto* v = new QVBoxLayout(this);
  Senha = adicionaSenha(v, '*');
  Gauge1 = CriaMedidor(this);
  v->addWidget(Gauge1);
  Botao_Gerar =
      NovoBotao("Botao_Gerar", QStringLiteral("&Transfere para o Banco de Dados  "), this);
  Botao_Fechar = NovoBotao("Botao_Fechar", QStringLiteral("&Fechar"), this);
  adicionaBotoes(v, Botao_Gerar, Botao_Fechar);
  connect(Botao_Gerar, &QPushButton::clicked, this, &TFrm_ExcelSiope::Botao_GerarClick);
}

void TFrm_ExcelSiope::Botao_GerarClick() {
  // A click that arrives while an import is running is ignored.
  if (emExecucao()) return;
  if (!SenhaDeManutencaoConfere(Senha)) return;
  const QString caminho = QDir(Global.PastaSistema).filePath(tabela_.arquivo);
  importacoes::PlanilhaSiope lida;
  // LePlanilha has already told the clerk why when it answers false, so nothing more is shown
  // here.
  if (!importacoes::LePlanilha(caminho, [&](const planilha::PlanilhaCsv& planilha) {
        lida = importacoes::LeCodigosSiope(planilha, tabela_);
      }))
    return;
  if (!Confirma(importacoes::ConfirmacaoSiope(tabela_, lida), false)) return;
  // Stays empty when the writing fails, which is how the code after the block knows there is no
  // result to report.
  std::optional<importacoes::GravacaoSiope> gravada;
  {
    // Lives until the end of the block, so the running state is over before the end message opens.
    const Execucao execucao(*this, {Botao_Gerar, Botao_Fechar});
    ZeraMedidor(Gauge1);
    FimDaGravacao fim;
    fim.trabalho = QStringLiteral("a importação de %1").arg(tabela_.tabela);
    fim.naoGravado = QStringLiteral("Nenhum código foi gravado: a tabela continua como estava.");
    fim.refazer = QStringLiteral("importe a planilha de novo");
    ExecutaGravacao(lcImportacoesPlanilhas, QStringLiteral("importação de %1").arg(tabela_.tabela),
                    fim, [&] {
                      gravada = importacoes::GravaCodigosSiope(ConexaoPrincipal(), tabela_,
                                                               lida.codigos, ProgressoNo(Gauge1));
                    });
  }
  if (!gravada) return;
  const QString fim = importacoes::MensagemFimSiope(tabela_, lida, *gravada);
  if (importacoes::ressalvas(lida, *gravada))
    Atencao(fim);
  else
    Informacao(fim);
}

TFrm_Excel2::TFrm_Excel2(QWidget* pai)
    : TFrm_ExcelSiope(importacoes::kSiopeLocais,
                      QStringLiteral("SIOPE - Local Exercício da Função"), pai) {
  setObjectName(QStringLiteral("Frm_Excel2"));
}

TFrm_Excel3::TFrm_Excel3(QWidget* pai)
    : TFrm_ExcelSiope(importacoes::kSiopeTiposCategoria,
                      QStringLiteral("SIOPE - Tipos de Categorias"), pai) {
  setObjectName(QStringLiteral("Frm_Excel3"));
}

TFrm_Excel4::TFrm_Excel4(QWidget* pai)
    : TFrm_ExcelSiope(importacoes::kSiopeCategorias, QStringLiteral("SIOPE - Categorias"), pai) {
  setObjectName(QStringLiteral("Frm_Excel4"));
}
