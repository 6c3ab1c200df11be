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

// The end: the entries added to 10/2015 and, when any were left out, each one with why (a
// warning then); nothing added is no success.
void mostraFim(const imp::ResultadoMigracao& r) {
  QStringList fora;
  if (!r.naoCadastrados.isEmpty())
    fora << QStringLiteral(
                "Estes lançamentos são de servidores que não estão no cadastro e ficaram de "
                "fora:\n") +
                r.naoCadastrados.join(u'\n');
  if (!r.deixados.isEmpty()) fora << imp::TextoDeixados(r.deixados);
  if (!r.ressalvas.isEmpty())
    fora << QStringLiteral("Estes lançamentos não foram gravados:\n") + r.ressalvas.join(u'\n');
  const QString ressalvas = fora.join(QStringLiteral("\n\n"));
  if (r.lancados == 0) {
    QString porque = QStringLiteral("Nenhum lançamento foi acrescentado à folha.");
    if (!ressalvas.isEmpty()) porque += QStringLiteral("\n\n") + ressalvas;
    Atencao(NadaImportado(DoArquivo(imp::ArquivoNaPasta(imp::kOutroSistema.arquivo)), porque));
    return;
  }
  const QString feito =
      QStringLiteral("Importação concluida!\n\n%1 na folha %2/%3.")
          .arg(r.lancados == 1 ? QStringLiteral("1 lançamento incluído")
                               : QStringLiteral("%1 lançamentos incluídos").arg(r.lancados),
               imp::kMesMigracao, imp::kAnoMigracao);
  if (ressalvas.isEmpty())
    Informacao(feito);
  else
    Atencao(feito + QStringLiteral("\n\n") + ressalvas);
}

}  // namespace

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
  const bool ok =
      roda(QStringLiteral("Migração de outro sistema"), Trabalho::MigracaoOutroSistema, [&] {
        bd::Conexao& antigo = imp::AbreAntigo(imp::kOutroSistema);
        mostraRotulo(QStringLiteral("M I G R A N D O - E V E N T O S"));
        r = imp::MigraOutroSistema(antigo, ConexaoPrincipal(), ProgressoNo(Gauge1), mostraLinhas());
      });
  mostraRotulo(kRotulo);
  if (!ok) {
    limpaGrades();
    return;
  }
  mostraFim(r);
}
