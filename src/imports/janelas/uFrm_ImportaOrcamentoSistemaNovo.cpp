#include "imports/janelas/uFrm_ImportaOrcamentoSistemaNovo.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dados/ErroFolha.h"
#include "app/janelas/uFimDaGeracao.h"
#include "app/janelas/uMedidor.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/udmPrincipal.h"
#include "imports/LogImportacoes.h"
#include "imports/NovoOrgao.h"

TFrm_ImportaOrcamentoSistemaNovo::TFrm_ImportaOrcamentoSistemaNovo(QWidget* dono)
    : JanelaImportacao(dono, QStringLiteral("Importa Orçamento - Sistema Novo"),
                       QStringLiteral("Importa Dados Folha ")) {
  setObjectName(QStringLiteral("Frm_ImportaOrcamentoSistemaNovo"));
  cb_Zerar = new QCheckBox(QStringLiteral("Zerar dados sem importar"), this);
  cb_Zerar->setObjectName(QStringLiteral("cb_Zerar"));
  corpo()->insertWidget(1, cb_Zerar);
  terminaBotoes("BitBtn1", QStringLiteral("Importa Dados Folha "), "BitBtn2",
                QStringLiteral("Fechar     "));
  connect(BitBtn1, &QPushButton::clicked, this, &TFrm_ImportaOrcamentoSistemaNovo::BitBtn1Click);
}

void TFrm_ImportaOrcamentoSistemaNovo::BitBtn1Click() {
  if (emExecucao() || !autorizado(imp::TabelasNovoOrgao())) return;
  const bool zerar = cb_Zerar->isChecked();
  bd::Conexao* antigo = nullptr;
  if (!zerar) {
    try {
      antigo = &imp::AbreAntigo(imp::kSistemaAntigo);
    } catch (const std::exception& e) {
      RegistraFalha(lcImportacoes, QStringLiteral("Abertura do banco do sistema antigo"), e);
      // The file named in words (not found, not that system's database, not a database it
      // can open); the engine's text is the log's.
      Atencao(QStringLiteral("Atenção, Banco de Dados Antigo não foi Ativado.\n\n") +
              TextoBancoNaoAberto(e, imp::ArquivoNaPasta(imp::kSistemaAntigo.arquivo)));
      return;
    }
  }
  imp::ResultadoNovoOrgao r;
  const bool ok = roda(QStringLiteral("Empresa nova"), Trabalho::EmpresaNova, [&] {
    r = imp::NovoOrgao(antigo, ConexaoPrincipal(), ProgressoNo(Gauge1),
                       [this](const QString& t) { mostraRotulo(t); });
  });
  mostraRotulo(QStringLiteral("Importa Orçamento"));
  if (!ok) return;
  // Emptying for a new body is asked for; an old system that gave nobody changed nothing.
  const QString origem = imp::ArquivoNaPasta(imp::kSistemaAntigo.arquivo);
  if (!zerar && r.servidores == 0) {
    Atencao(NadaImportado(DoArquivo(origem),
                          QStringLiteral("Nenhum servidor veio: os cadastros ficaram como "
                                         "estavam.")));
    if (!r.deixados.isEmpty()) Atencao(imp::TextoDeixados(r.deixados));
    if (!r.ressalvas.isEmpty()) Atencao(imp::kTituloRessalvas + u'\n' + r.ressalvas.join(u'\n'));
    return;
  }
  QString feito = zerar ? QStringLiteral(
                              "Importação concluida!\n\nCadastros esvaziados para o órgão novo; "
                              "ficaram os eventos do sistema.")
                        : QStringLiteral(
                              "Importação concluida!\n\n%1 servidores vieram %2, com registro "
                              "mensal na folha %3/%4.")
                              .arg(r.servidores)
                              .arg(DoArquivo(origem), imp::kMesNovoOrgao, imp::kAnoNovoOrgao);
  // The old employees went with everything that named them (their entries, their loans), which
  // the new ones, numbered from 1, would otherwise inherit.
  if (!r.apagados.isEmpty())
    feito += QStringLiteral("\n\nApagados com os servidores do órgão antigo:\n") +
             r.apagados.join(u'\n');
  // The rows left out, and the employees stored with a document their kinds refuse, to
  // correct in the register.
  QString avisos;
  if (!r.deixados.isEmpty()) avisos += QStringLiteral("\n\n") + imp::TextoDeixados(r.deixados);
  if (!r.avisos.isEmpty())
    avisos += QStringLiteral("\n\n") + imp::kTituloDocumentosQueNaoConferem + u'\n' +
              r.avisos.join(u'\n');
  if (!r.ressalvas.isEmpty())
    avisos += QStringLiteral("\n\n") + imp::kTituloRessalvas + u'\n' + r.ressalvas.join(u'\n');
  if (!r.eventosMantidos.isEmpty())
    avisos += QStringLiteral(
                  "\n\nEventos mantidos no cadastro, porque listas de outros eventos ainda os "
                  "nomeiam:\n") +
              r.eventosMantidos.join(u'\n');
  if (!r.mantidos.isEmpty()) avisos += QStringLiteral("\n\n") + imp::TextoMantidos(r.mantidos);
  if (avisos.isEmpty())
    Informacao(feito);
  else
    Atencao(feito + avisos);
}
