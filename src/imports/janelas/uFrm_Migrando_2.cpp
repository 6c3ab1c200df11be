#include "imports/janelas/uFrm_Migrando_2.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/janelas/uFimDaGeracao.h"
#include "app/janelas/uMedidor.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "imports/MigraOutroSistema.h"

namespace {
const QString kRotulo = QStringLiteral("Migrando dados de outro Banco de Dados");
}

TFrm_Migrando_2::TFrm_Migrando_2(QWidget* dono) : JanelaImportacao(dono, kRotulo, kRotulo) {
  setObjectName(QStringLiteral("Frm_Migrando_2"));
  adicionaGrades();
  terminaBotoes("BitBtn1", QStringLiteral("M I G R A R"), "BitBtn2", QStringLiteral("Fechar     "));
  connect(BitBtn1, &QPushButton::clicked, this, &TFrm_Migrando_2::BitBtn1Click);
}

void TFrm_Migrando_2::BitBtn1Click() {
  // Nothing is deleted: the entries of 10/2015 are added to the ones there.
  if (emExecucao()) return;
  if (!SenhaDeManutencaoConfere(Senha)) return;
  imp::ResultadoMigracao r;
  const bool ok = roda(QStringLiteral("Migração de outro sistema"), [&] {
    bd::Conexao& antigo = imp::AbreAntigo(imp::kOutroSistema);
    mostraRotulo(QStringLiteral("M I G R A N D O - E V E N T O S"));
    r = imp::MigraOutroSistema(antigo, ConexaoPrincipal(), ProgressoNo(Gauge1), mostraLinhas());
  });
  mostraRotulo(kRotulo);
  if (!ok) {
    limpaGrades();
    return;
  }
  if (r.lancados == 0)
    Atencao(NadaImportado(DoArquivo(imp::ArquivoNaPasta(imp::kOutroSistema.arquivo)),
                          QStringLiteral("Nenhum lançamento foi acrescentado à folha.")));
  else
    Atencao(QStringLiteral("Importação concluida!"));
  if (!r.deixados.isEmpty()) Atencao(imp::TextoDeixados(r.deixados));
}
