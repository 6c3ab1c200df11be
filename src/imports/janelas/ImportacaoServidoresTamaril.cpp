#include "imports/janelas/ImportacaoServidoresTamaril.h"

#include <QDir>
#include <QProgressBar>

#include "app/dados/ErroFolha.h"
#include "app/entrada/Substituicao.h"
#include "app/janelas/uMedidor.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "employees/udmServidores.h"
#include "imports/ImportaTamaril.h"
#include "imports/LogImportacoes.h"
#include "imports/janelas/JanelaImportacao.h"
#include "registers/uFrm_Cadastro.h"

void ImportaServidoresDoTamaril(TFrm_Cadastro& f, const QString& senha, QProgressBar* gauge) {
  if (senha != Global.SenhaImportacao) {
    Atencao(QStringLiteral("Atenção, senha errada!"));
    return;
  }
  // The dependants come again with the employees, and what names an employee the old database
  // does not bring goes with him.
  QStringList outras = imp::TabelasQueNomeiamServidores();
  outras.removeAll(QStringLiteral("DEPENDENTES"));
  if (!Confirma(QStringLiteral("Atenção, os dados de SERVIDORES, DEPENDENTES serão apagados, e "
                               "também as linhas de %1 dos servidores que o banco antigo não "
                               "trouxer de novo. Confirma?")
                    .arg(outras.join(QStringLiteral(", ")))))
    return;
  const QString contexto = QStringLiteral("Importação de servidores do banco Tamaril");
  imp::ResultadoTamaril r;
  try {
    imp::LeituraTamaril antigo;
    imp::LeTamaril([&](bd::Conexao& tamaril) { antigo = imp::LeServidoresTamaril(tamaril); });
    const auto noRegistro = [](bd::Parametros& p, const QDate& nascimento) {
      const auto iniciais = srv::ValoresIniciaisDependente();
      for (auto i = iniciais.cbegin(); i != iniciais.cend(); ++i)
        p(i.key(), i.value());
      const auto fins = srv::FinsDeBeneficioDependente(nascimento);
      for (auto i = fins.cbegin(); i != fins.cend(); ++i)
        p(i.key(), i.value());
    };
    r = imp::ImportaServidoresTamaril(antigo, ConexaoPrincipal(), noRegistro, ProgressoNo(gauge));
  } catch (const std::exception& e) {
    RegistraFalha(lcImportacoes, contexto, e);
    FimDaGravacao fim = FimDaImportacao();
    fim.trabalho = QStringLiteral("a importação de servidores do banco Tamaril");
    MostraFimDaGravacao(fim, e);
    return;
  }
  // A record still being typed went with the old employees.
  ExecutaMostrandoFalha(lcImportacoes, contexto, [&] {
    if (f.dados().editando()) f.dados().cancelar();
    f.AbreRegistro({{QStringLiteral("UM"), QStringLiteral("00000001")}});
  });
  f.AtivaDesativa();
  if (!r.deixados.isEmpty()) Atencao(imp::TextoDeixados(r.deixados));
  if (!r.avisos.isEmpty())
    Atencao(imp::kTituloDocumentosQueNaoConferem + u'\n' + r.avisos.join(u'\n'));
  if (!r.ressalvas.isEmpty()) Atencao(imp::kTituloRessalvas + u'\n' + r.ressalvas.join(u'\n'));
  if (!r.doCadastro.isEmpty()) Atencao(entrada::TextoDoCadastro(r.doCadastro));
  if (!r.semServidor.isEmpty())
    Atencao(QStringLiteral("Atenção, as linhas destas tabelas eram de servidores que o cadastro "
                           "não tem mais, e foram excluídas:\n") +
            r.semServidor.join(u'\n'));
  // What came, and from where, once the rows left out or to correct have been told.
  if (r.deixados.isEmpty() && r.avisos.isEmpty() && r.ressalvas.isEmpty() &&
      r.semServidor.isEmpty() && r.doCadastro.isEmpty())
    Informacao(QStringLiteral("Importação concluída: %1 servidores e %2 dependentes vieram do "
                              "banco %3 para o cadastro de servidores.")
                   .arg(r.servidores)
                   .arg(r.dependentes)
                   .arg(QDir::toNativeSeparators(Global.BancoTamaril)));
}
