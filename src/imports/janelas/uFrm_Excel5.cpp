#include "imports/janelas/uFrm_Excel5.h"

#include <QLabel>
#include <QPushButton>

#include "app/entrada/Substituicao.h"
#include "app/janelas/uMedidor.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "imports/ImportaServidoresEstagio.h"

TFrm_Excel5::TFrm_Excel5(QWidget* dono)
    : JanelaImportacao(dono, QStringLiteral("S E R V I D O R E S"), QString()) {
  setObjectName(QStringLiteral("Frm_Excel5"));
  // No border icons: the window closes by its button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  LImporta->hide();
  terminaBotoes("Botao_Gerar", QStringLiteral("&Transfere para o Banco de Dados  "), "Botao_Fechar",
                QStringLiteral("&Fechar"));
  connect(Botao_Gerar, &QPushButton::clicked, this, &TFrm_Excel5::Botao_GerarClick);
}

void TFrm_Excel5::Botao_GerarClick() {
  if (emExecucao() || !autorizado(imp::TabelasEstagio())) return;
  const Periodo periodo = Global.PeriodoFolha;
  imp::ResultadoEstagio r;
  const bool ok = roda(
      QStringLiteral("Importação da tabela IMPORTANDO_SERVIDORES"), Trabalho::ImportacaoExcel, [&] {
        r = imp::ImportaServidoresDoEstagio(ConexaoPrincipal(), periodo,
                                            Global.DecimoAniversarioPadrao, ProgressoNo(Gauge1));
      });
  if (!ok) return;
  if (!r.errosServidor.isEmpty())
    Atencao(QStringLiteral("Erro no servidor : ") +
            r.errosServidor.join(QStringLiteral("\nErro no servidor : ")));
  if (!r.mantidos.isEmpty()) Atencao(imp::TextoMantidos(r.mantidos));
  if (!r.deixados.isEmpty()) Atencao(imp::TextoDeixados(r.deixados));
  if (!r.doCadastro.isEmpty()) Atencao(entrada::TextoDoCadastro(r.doCadastro));
  if (r.errosServidor.isEmpty() && r.deixados.isEmpty() && r.mantidos.isEmpty() &&
      r.doCadastro.isEmpty())
    Informacao(QStringLiteral("Importação concluída: %1 servidores vieram da tabela "
                              "IMPORTANDO_SERVIDORES para o cadastro, com registro mensal na "
                              "folha %2/%3.")
                   .arg(r.servidores)
                   .arg(periodo.mm(), periodo.aaaa()));
}
