#include <QDir>
#include <QTest>
#include <stdexcept>

#include "app/dados/ErroFolha.h"
#include "app/janelas/uFimDaGeracao.h"
#include "app/nucleo/LocalArquivos.h"
#include "app/nucleo/Mensagens.h"
#include "rules/ReservaFolha.h"
#include "support/GravadorMensagens.h"

namespace {

Q_LOGGING_CATEGORY(lcTeste, "folha.teste")

}  // namespace

// How a run's end and a failure reach the clerk: the kind of box (the icon) each one gets.
class TstFimDasExecucoes : public QObject {
  Q_OBJECT

 private slots:
  // A file written as asked is an information; a file of nobody, or one written with what the
  // clerk must correct, stays a warning.
  void fimNoArquivo_data() {
    QTest::addColumn<int>("pessoas");
    QTest::addColumn<QString>("pendencias");
    QTest::addColumn<bool>("aviso");
    QTest::newRow("gravado") << 3 << QString() << false;
    QTest::newRow("ninguém") << 0 << QString() << true;
    QTest::newRow("com o que corrigir")
        << 3 << QStringLiteral("00000001 - ANA: CPF inválido") << true;
  }
  void fimNoArquivo() {
    QFETCH(int, pessoas);
    QFETCH(QString, pendencias);
    QFETCH(bool, aviso);
    const TipoMensagem esperado = aviso ? TipoMensagem::Atencao : TipoMensagem::Informacao;
    const SemNinguem vazio{DaFolha(Periodo::De(3, 2020)), kSoNomesDasColunas};
    const QString caminho = QDir::temp().filePath(QStringLiteral("arquivo.csv"));
    GravadorMensagens msgs;
    AvisaFimNoArquivo(pessoas, QStringLiteral("Procedimento concluído com sucesso!"), vazio,
                      caminho, pendencias);
    AvisaFimNaPasta(pessoas, QStringLiteral("Procedimento concluído com sucesso!"), vazio,
                    QDir::tempPath(), pendencias);
    QCOMPARE(msgs.tipos(), (QList<TipoMensagem>{esperado, esperado}));
    const QString inicio = pessoas > 0 ? QStringLiteral("Procedimento concluído com sucesso!")
                                       : NinguemNoArquivo(vazio.deOnde, vazio.soTem);
    QCOMPARE(msgs.textos().first().startsWith(ComLocalDoArquivo(inicio, caminho)), true);
    QCOMPARE(msgs.textos().first().endsWith(pendencias), true);
  }

  // An end message of a return writer names persons after its first paragraph.
  void nomeiaAposOSucesso_data() {
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<bool>("nomeia");
    QTest::newRow("só o sucesso") << "Arquivo DIRF2020.TXT gerado com sucesso!" << false;
    QTest::newRow("linha em branco no fim") << "Arquivo GDRAIS2020.TXT gerado!\n\n" << false;
    QTest::newRow("deixados")
        << "Arquivo DIRF2020.TXT gerado com sucesso!\n\nServidores com rendimento em 2019 que "
           "não estão no arquivo:\n00000002 - BIA: não marcado para a DIRF"
        << true;
    QTest::newRow("vazia") << "" << false;
  }
  void nomeiaAposOSucesso() {
    QFETCH(QString, mensagem);
    QFETCH(bool, nomeia);
    QCOMPARE(NomeiaAposOSucesso(mensagem), nomeia);
  }

  // The period being calculated at another workstation is a refusal to act on, shown as a
  // warning with its own text; any other failure is an error, after what was cancelled.
  void falhaOuRecusa_data() {
    QTest::addColumn<bool>("recusa");
    QTest::newRow("folha em cálculo") << true;
    QTest::newRow("falha") << false;
  }
  void falhaOuRecusa() {
    QFETCH(bool, recusa);
    const QString emUso = regras::MensagemFolhaEmUso(Periodo::De(3, 2020), Trabalho::Calculo);
    const auto lanca = [&] {
      if (recusa) throw regras::FolhaEmUso(emUso);
      throw ErroFolha(QStringLiteral("o banco recusou"));
    };
    GravadorMensagens msgs;
    QVERIFY(!ExecutaMostrandoFalha(lcTeste, QStringLiteral("teste"), lanca));
    try {
      lanca();
    } catch (const std::exception& e) {
      MostraFalha(e, QStringLiteral("Atenção, nada foi feito!\n\n"));
    }
    const TipoMensagem tipo = recusa ? TipoMensagem::Atencao : TipoMensagem::Erro;
    QCOMPARE(msgs.tipos(), (QList<TipoMensagem>{tipo, tipo}));
    QCOMPARE(msgs.textos(),
             recusa ? QStringList({emUso, emUso})
                    : QStringList({QStringLiteral("o banco recusou"),
                                   QStringLiteral("Atenção, nada foi feito!\n\no banco recusou")}));
  }
};

QTEST_MAIN(TstFimDasExecucoes)
#include "tst_fim_das_execucoes.moc"
