#include "imports/janelas/uFrm_ImportaDados.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/janelas/uFimDaGeracao.h"
#include "app/janelas/uMedidor.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/udmPrincipal.h"
#include "imports/CopiaBancoAntigo.h"
#include "imports/LogImportacoes.h"

namespace {
const QString kRotulo = QStringLiteral("Migrando dados de outro Banco de Dados");
}

TFrm_ImportaDados::TFrm_ImportaDados(QWidget* dono)
    : JanelaImportacao(dono, QStringLiteral("Importa Dados"), kRotulo) {
  setObjectName(QStringLiteral("Frm_ImportaDados"));
  CheckBox1 = new QCheckBox(QStringLiteral("Só Eventos Automáticos"), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  corpo()->insertWidget(1, CheckBox1);
  adicionaGrades();
  terminaBotoes("Botao_Migrar", QStringLiteral("M I G R A R"), "Botao_Fechar",
                QStringLiteral("Fechar     "));
  connect(Botao_Migrar, &QPushButton::clicked, this, &TFrm_ImportaDados::Botao_MigrarClick);
}

void TFrm_ImportaDados::Botao_MigrarClick() {
  if (emExecucao()) return;
  const QString contexto = QStringLiteral("Cópia do banco antigo");
  QStringList apagadas;
  if (!ExecutaMostrandoFalha(lcImportacoes, contexto, [&] {
        apagadas = imp::TabelasCopiadas() + imp::TabelasEsvaziadas(ConexaoPrincipal());
      }))
    return;
  if (!autorizado(apagadas)) return;
  imp::ResultadoCopia r;
  const bool ok = roda(contexto, Trabalho::CopiaBancoAntigo, [&] {
    bd::Conexao& antigo = imp::AbreAntigo(imp::kBancoAntigo);
    r = imp::CopiaBancoAntigo(
        antigo, ConexaoPrincipal(), CheckBox1->isChecked(), ProgressoNo(Gauge1),
        [this](const QString& t) { mostraRotulo(t); }, mostraLinhas());
  });
  mostraRotulo(kRotulo);
  if (!ok) {
    limpaGrades();
    return;
  }
  for (const QString& tabela : r.naoEsvaziadas)
    Atencao(QStringLiteral("Problema ao Excluir dados da Tabela ") + tabela);
  const QString origem = imp::ArquivoNaPasta(imp::kBancoAntigo.arquivo);
  // An old database with nothing to copy changed nothing.
  if (r.copiados == 0) {
    Atencao(
        NadaImportado(DoArquivo(origem), QStringLiteral("Os dados atuais ficaram como estavam.")));
  } else {
    const QString feito = QStringLiteral(
                              "Migração realizada com sucesso!\n\n%1 registros "
                              "copiados %2 para o banco de dados da instalação.")
                              .arg(r.copiados)
                              .arg(DoArquivo(origem));
    QString ressalvas;
    if (!r.deixados.isEmpty()) ressalvas += QStringLiteral("\n\n") + imp::TextoDeixados(r.deixados);
    if (!r.ressalvas.isEmpty())
      ressalvas += QStringLiteral("\n\n") + imp::kTituloRessalvas + u'\n' + r.ressalvas.join(u'\n');
    if (ressalvas.isEmpty())
      Informacao(feito);
    else
      Atencao(feito + ressalvas);
    return;
  }
  if (!r.deixados.isEmpty()) Atencao(imp::TextoDeixados(r.deixados));
}
