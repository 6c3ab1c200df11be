/*
 * Sets up the shared dialog for the SIACC 150 file and generates it through the base class's
 * geraCaixa, supplying this layout's own refusal check and writer.
 */
#include "bank/janelas/uFrm_GerarSIACC150_NSGD.h"

#include <QLineEdit>

#include "bank/Siacc150.h"

TFrm_GerarSIACC150_NSGD::TFrm_GerarSIACC150_NSGD(bd::Conexao& conexao, QWidget* pai)
    : TFrm_Remessa240(conexao,
                      {.titulo = QStringLiteral("Caixa Econômica Federal - SIACC 150 Padrão NSGD"),
                       .legendaGerar = QStringLiteral("Gerar Arquivo Caixa Econômica Federal"),
                       .familia = FamiliaAutorizacao::SIACC150_NSGD},
                      pai) {
  setObjectName(QStringLiteral("TFrm_GerarSIACC150_NSGD"));
}

void TFrm_GerarSIACC150_NSGD::Gerar() {
  // Runs once for the refusal check and again for writing, both after geraCaixa has checked the
  // date. The convenio callback reads from this dialog, so the data must not outlive it.
  const auto dados = [this] {
    siacc150::Remessa r;
    r.convenio = [this](const QString& coluna) { return convenio(coluna); };
    r.selecao = selecao();
    r.pagamento = QDate(Ano->text().toInt(), Mes->text().toInt(), Dia->text().toInt());
    r.nsa = ED_NSA->text();
    r.geracao = QDate::currentDate();
    r.fora = foraDoArquivo();
    return r;
  };
  geraCaixa(
      QStringLiteral("Todos(*.*)"), [dados] { return siacc150::Recusa(dados()); },
      [dados](const QString& caminho) { return siacc150::Grava(caminho, dados()); });
}
