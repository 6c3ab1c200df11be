#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <memory>
#include <new>
#include <system_error>

#include "app/dados/Conexao.h"
#include "app/dados/ErroBanco.h"
#include "app/nucleo/Concorrencia.h"
#include "app/nucleo/FimDaGravacao.h"
#include "support/SemSuperusuario.h"

Q_DECLARE_METATYPE(QVector<qint64>)
Q_DECLARE_METATYPE(std::shared_ptr<std::exception>)

namespace {

using B = bd::ErroBanco;
using C = bd::CausaDaMaquina;
constexpr int kNenhuma = -1;

// The error as the engine's door makes it: codes, the texts of the status, the system's number.
B erroDoMotor(const QVector<qint64>& codigos, const QStringList& argumentos, int sistema,
              bool windows) {
  B e(QStringLiteral("texto do motor"), codigos);
  e.defineArgumentos(argumentos);
  if (sistema >= 0) e.defineErroDoSistema(sistema, windows);
  return e;
}

}  // namespace

// The engine's status and the system's error number, to the cause the clerk is told.
class TstCausasDaMaquina : public QObject {
  Q_OBJECT

 private slots:
  void causaDoStatus_data() {
    QTest::addColumn<QVector<qint64>>("codigos");
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("sistema");
    QTest::addColumn<bool>("windows");
    QTest::addColumn<int>("causa");
    QTest::addColumn<QString>("dito");
    const QString banco = QStringLiteral("dados/folha/SOLVANE.FDB");
    QTest::newRow("disco cheio")
        << QVector<qint64>{B::kFalhaDeES, B::kFalhaAoGravar}
        << QStringList{QStringLiteral("write"), banco} << ENOSPC << false << int(C::SemEspaco)
        << QStringLiteral("não há espaço livre no disco que guarda o arquivo ") + banco;
    QTest::newRow("cota esgotada")
        << QVector<qint64>{B::kFalhaDeES, B::kFalhaAoGravar}
        << QStringList{QStringLiteral("write"), banco} << EDQUOT << false << int(C::CotaEsgotada)
        << QStringLiteral("acabou a cota de disco do usuário");
    // A FAT disk through FUSE has no chmod: the engine cannot make the database there.
    QTest::newRow("sistema de arquivos sem chmod")
        << QVector<qint64>{B::kFalhaDeES, B::kFalhaAoCriar}
        << QStringList{QStringLiteral("chmod"), banco} << ENOSYS << false
        << int(C::SistemaDeArquivosIncapaz)
        << QStringLiteral("do disco de %1 não pode guardar o banco de dados")
               .arg(QDir::toNativeSeparators(QFileInfo(banco).absolutePath()));
    // A FAT disk of the kernel refuses the mode instead.
    QTest::newRow("sistema de arquivos que recusa o modo")
        << QVector<qint64>{B::kFalhaDeES, B::kFalhaAoCriar}
        << QStringList{QStringLiteral("chmod"), banco} << EPERM << false
        << int(C::SistemaDeArquivosIncapaz) << QStringLiteral("não pode guardar o banco de dados");
    QTest::newRow("disco cheio no Windows")
        << QVector<qint64>{B::kFalhaDeES, B::kFalhaAoGravar}
        << QStringList{QStringLiteral("write"), banco} << 112 << true << int(C::SemEspaco)
        << QStringLiteral("não há espaço livre");
    QTest::newRow("disco cheio ao criar")
        << QVector<qint64>{B::kFalhaDeES, B::kFalhaAoCriar}
        << QStringList{QStringLiteral("open O_CREAT"), banco} << ENOSPC << false
        << int(C::SemEspaco) << QStringLiteral("não há espaço livre");
    QTest::newRow("disco só de leitura")
        << QVector<qint64>{B::kFalhaDeES, B::kFalhaAoGravar}
        << QStringList{QStringLiteral("write"), banco} << EROFS << false << int(C::SomenteLeitura)
        << QStringLiteral("o disco de ") + banco + QStringLiteral(" só permite leitura");
    QTest::newRow("disco protegido contra gravação no Windows")
        << QVector<qint64>{B::kFalhaDeES, B::kFalhaAoGravar}
        << QStringList{QStringLiteral("WriteFile"), banco} << 19 << true << int(C::SomenteLeitura)
        << QStringLiteral("só permite leitura");
    QTest::newRow("arquivo maior que o disco admite")
        << QVector<qint64>{B::kFalhaDeES, B::kFalhaAoGravar}
        << QStringList{QStringLiteral("write"), banco} << EFBIG << false
        << int(C::ArquivoGrandeDemais)
        << QStringLiteral("o arquivo ") + banco +
               QStringLiteral(" passou do tamanho que o seu disco admite");
    QTest::newRow("sem permissão de leitura")
        << QVector<qint64>{B::kFalhaDeES, B::kFalhaAoAbrir}
        << QStringList{QStringLiteral("open"), banco} << EACCES << false << int(C::SemPermissao)
        << QStringLiteral("não tem permissão de leitura em ") + banco;
    QTest::newRow("sem permissão de gravação")
        << QVector<qint64>{B::kFalhaDeES, B::kFalhaAoGravar}
        << QStringList{QStringLiteral("write"), banco} << EACCES << false << int(C::SemPermissao)
        << QStringLiteral("não tem permissão de gravação em ") + banco;
    QTest::newRow("acesso negado no Windows")
        << QVector<qint64>{B::kFalhaDeES, B::kFalhaAoAbrir}
        << QStringList{QStringLiteral("CreateFile (open)"), banco} << 5 << true
        << int(C::SemPermissao) << QStringLiteral("não tem permissão de leitura em ") + banco;
    QTest::newRow("arquivo inexistente")
        << QVector<qint64>{B::kFalhaDeES, B::kFalhaAoAbrir}
        << QStringList{QStringLiteral("open"), banco} << ENOENT << false
        << int(C::ArquivoInexistente) << QStringLiteral("não existe");
    QTest::newRow("pasta de bloqueio")
        << QVector<qint64>{B::kChamadaDoSistema, 335544382}
        << QStringList{QStringLiteral("access"), QStringLiteral("bloqueio-firebird/")} << EACCES
        << false << int(C::PastaDeBloqueio)
        << QStringLiteral("não consegue usar sua pasta de bloqueio bloqueio-firebird/");
    QTest::newRow("pasta de bloqueio (código próprio)")
        << QVector<qint64>{B::kPastaDeBloqueio} << QStringList{QStringLiteral("bloqueio-firebird")}
        << kNenhuma << false << int(C::PastaDeBloqueio)
        << QStringLiteral("pasta de bloqueio bloqueio-firebird");
    QTest::newRow("servidor calado")
        << QVector<qint64>{B::kConexaoRecusada} << QStringList{} << kNenhuma << false
        << int(C::ServidorSemResposta)
        << QStringLiteral("o servidor do banco de dados não respondeu");
    QTest::newRow("servidor fora da rede")
        << QVector<qint64>{B::kFalhaDeRede, B::kServidorInacessivel}
        << QStringList{QStringLiteral("10.1.1.1")} << kNenhuma << false
        << int(C::ServidorSemResposta)
        << QStringLiteral("o servidor do banco de dados 10.1.1.1 não respondeu");
    // A server that answered that the database is unavailable there is up: no fault of the
    // machine (the judge of the engine's codes tells it).
    QTest::newRow("servidor indisponível") << QVector<qint64>{B::kIndisponivel} << QStringList{}
                                           << kNenhuma << false << kNenhuma << QString();
    // The client found no address for the server's name: nothing was asked of any server.
    QTest::newRow("servidor desconhecido")
        << QVector<qint64>{B::kFalhaDeRede, B::kNomeNaoEncontrado, B::kServidorDesconhecido}
        << QStringList{QStringLiteral("servidor-da-folha")} << kNenhuma << false
        << int(C::ServidorDesconhecido)
        << QStringLiteral(
               "o nome do servidor do banco de dados servidor-da-folha não foi encontrado na rede");
    QTest::newRow("memória do motor")
        << QVector<qint64>{B::kSemMemoria} << QStringList{} << kNenhuma << false
        << int(C::SemMemoria) << QStringLiteral("a memória do computador acabou");
    // A query's sort that found no memory ("sort error: not enough memory").
    QTest::newRow("memória da ordenação")
        << QVector<qint64>{B::kOrdenacaoSemMemoria} << QStringList{} << kNenhuma << false
        << int(C::SemMemoria) << QStringLiteral("a memória do computador acabou");
    // The engine could not start a thread of its own ("internal Firebird consistency check
    // (cannot start garbage collector thread)"): the system had no room for it.
    QTest::newRow("thread do motor")
        << QVector<qint64>{B::kConsistencia}
        << QStringList{QStringLiteral("cannot start garbage collector thread")} << kNenhuma << false
        << int(C::SemMemoria) << QStringLiteral("a memória do computador acabou");
    QTest::newRow("thread do motor (chamada do sistema)")
        << QVector<qint64>{B::kChamadaDoSistema} << QStringList{QStringLiteral("pthread_create")}
        << EAGAIN << false << int(C::SemMemoria)
        << QStringLiteral("a memória do computador acabou");
    QTest::newRow("mmap do motor")
        << QVector<qint64>{B::kChamadaDoSistema} << QStringList{QStringLiteral("mmap")} << ENOMEM
        << false << int(C::SemMemoria) << QStringLiteral("a memória do computador acabou");
    QTest::newRow("outra verificação do motor")
        << QVector<qint64>{B::kConsistencia} << QStringList{QStringLiteral("wrong page type")}
        << kNenhuma << false << kNenhuma << QString();
    // The database's own answers stay what they were.
    QTest::newRow("arquivo cortado")
        << QVector<qint64>{B::kFalhaDeES, B::kFalhaAoLer}
        << QStringList{QStringLiteral("read"), banco} << kNenhuma << false << kNenhuma << QString();
    QTest::newRow("chave repetida") << QVector<qint64>{B::kChaveUnicaViolada} << QStringList{}
                                    << kNenhuma << false << kNenhuma << QString();
    QTest::newRow("conflito") << QVector<qint64>{B::kImpasse, B::kConflitoDeAtualizacao}
                              << QStringList{} << kNenhuma << false << kNenhuma << QString();
    // A disk that fails under the database is the machine's too.
    QTest::newRow("disco que falha")
        << QVector<qint64>{B::kFalhaDeES, B::kFalhaAoGravar}
        << QStringList{QStringLiteral("write"), banco} << EIO << false << int(C::FalhaDoDisco)
        << QStringLiteral("o disco que guarda o arquivo ") + banco +
               QStringLiteral(" falhou ao gravar");
    QTest::newRow("erro do sistema sem causa")
        << QVector<qint64>{B::kFalhaDeES, B::kFalhaAoGravar}
        << QStringList{QStringLiteral("write"), banco} << EBADF << false << kNenhuma << QString();
  }
  void causaDoStatus() {
    QFETCH(QVector<qint64>, codigos);
    QFETCH(QStringList, argumentos);
    QFETCH(int, sistema);
    QFETCH(bool, windows);
    QFETCH(int, causa);
    QFETCH(QString, dito);
    const B e = erroDoMotor(codigos, argumentos, sistema, windows);
    const std::optional<bd::FalhaDaMaquina> f = e.causaDaMaquina();
    QCOMPARE(f ? int(f->causa) : kNenhuma, causa);
    if (causa == kNenhuma) {
      QVERIFY(CausaDe(e) != CausaDaFalha::Maquina);
      return;
    }
    // A fault of the machine is no refusal of the database: it is told as itself.
    QVERIFY(!e.recusaDoBanco());
    QCOMPARE(CausaDe(e), CausaDaFalha::Maquina);
    QVERIFY2(TextoDaCausa(e).contains(dito), qPrintable(TextoDaCausa(e)));
    // Once, with what to do, then the work again; the engine's words are the log's.
    FimDaGravacao fim;
    fim.trabalho = QStringLiteral("o cálculo da folha 01/2020");
    fim.naoGravado = QStringLiteral("Nenhum servidor foi calculado.");
    fim.refazer = QStringLiteral("atualize a folha");
    const QString m = fim.mensagem(e);
    QVERIFY2(m.startsWith(QStringLiteral("Atenção, o cálculo da folha 01/2020 não terminou: ") +
                          TextoDaCausa(e)),
             qPrintable(m));
    QVERIFY2(m.contains(bd::OQueFazer(*f) + QStringLiteral(" Depois, atualize a folha.")),
             qPrintable(m));
    QVERIFY2(
        !m.contains(QStringLiteral("recusou")) && !m.contains(QStringLiteral("texto do motor")),
        qPrintable(m));
    QVERIFY2(TextoParaOUsuario(e).contains(dito), qPrintable(TextoParaOUsuario(e)));
  }

  // The system's error number met at a file of the system's own (written or read), at the
  // database, or a lock's error, to the cause the clerk is told and what to do: one judge for
  // them all.
  void causaDoArquivoEDaTrava_data() {
    QTest::addColumn<QString>("onde");
    QTest::addColumn<int>("numero");
    QTest::addColumn<int>("trava");
    QTest::addColumn<int>("causa");
    QTest::addColumn<QString>("dito");
    QTest::addColumn<QString>("fazer");
    const int nenhuma = QLockFile::NoError;
    const QString semOperacao = QStringLiteral(
        "o sistema de arquivos ({tipo}) do disco de {pasta} não faz uma operação de que o "
        "sistema precisa");
    const QString semPermissao = QStringLiteral(
        "o usuário do computador que usa o sistema não tem permissão de gravação na pasta "
        "{pasta}");
    const QString darPermissao = QStringLiteral(
        "Dê ao usuário do computador que usa o sistema permissão de gravação na pasta {pasta}.");
    const QString somenteLeitura = QStringLiteral("o disco de {pasta} só permite leitura");
    const QString outroDisco = QStringLiteral("Use um disco que permita gravação");
    QTest::newRow("EACCES ao gravar")
        << "gravação" << EACCES << nenhuma << int(C::SemPermissao) << semPermissao << darPermissao;
    QTest::newRow("EACCES ao ler")
        << "leitura" << EACCES << nenhuma << int(C::SemPermissao)
        << QStringLiteral(
               "o usuário do computador que usa o sistema não tem permissão de leitura em "
               "{arquivo}")
        << QStringLiteral(
               "Dê ao usuário do computador que usa o sistema permissão de leitura em {arquivo}.");
    QTest::newRow("EROFS") << "gravação" << EROFS << nenhuma << int(C::SomenteLeitura)
                           << somenteLeitura << outroDisco;
    QTest::newRow("ENOSPC") << "gravação" << ENOSPC << nenhuma << int(C::SemEspaco)
                            << QStringLiteral(
                                   "não há espaço livre no disco que guarda o arquivo "
                                   "{arquivo}")
                            << QStringLiteral("Libere espaço nesse disco.");
    QTest::newRow("EDQUOT") << "gravação" << EDQUOT << nenhuma << int(C::CotaEsgotada)
                            << QStringLiteral(
                                   "acabou a cota de disco do usuário do computador que usa o "
                                   "sistema no disco que guarda o arquivo {arquivo}")
                            << QStringLiteral("Libere espaço na cota desse usuário nesse disco");
    QTest::newRow("ENOSYS") << "gravação" << ENOSYS << nenhuma << int(C::SistemaDeArquivosIncapaz)
                            << semOperacao
                            << QStringLiteral(
                                   "Grave-o numa pasta de um disco formatado em ext4 (no Linux) "
                                   "ou NTFS (no Windows)");
    QTest::newRow("EOPNOTSUPP") << "gravação" << EOPNOTSUPP << nenhuma
                                << int(C::SistemaDeArquivosIncapaz) << semOperacao
                                << QStringLiteral("Grave-o numa pasta de um disco formatado em");
    QTest::newRow("ENOSYS no banco de dados")
        << "banco" << ENOSYS << nenhuma << int(C::SistemaDeArquivosIncapaz)
        << QStringLiteral(
               "o sistema de arquivos ({tipo}) do disco de {pasta} não pode guardar o banco de "
               "dados")
        << QStringLiteral(
               "Ponha o banco de dados numa pasta de um disco formatado em ext4 (no Linux) ou "
               "NTFS (no Windows)");
    QTest::newRow("trava sem permissão (EACCES)")
        << "trava" << EACCES << int(QLockFile::PermissionError) << int(C::SemPermissao)
        << semPermissao << darPermissao;
    QTest::newRow("trava num disco só de leitura (EROFS)")
        << "trava" << EROFS << int(QLockFile::PermissionError) << int(C::SomenteLeitura)
        << somenteLeitura << outroDisco;
    QTest::newRow("trava num disco cheio")
        << "trava" << ENOSPC << int(QLockFile::UnknownError) << int(C::SemEspaco)
        << QStringLiteral("não há espaço livre") << QStringLiteral("Libere espaço nesse disco.");
    // Another holds the lock: no fault of the machine (the caller names the one that holds it).
    QTest::newRow("trava de outro")
        << "trava" << 0 << int(QLockFile::LockFailedError) << kNenhuma << QString() << QString();
    // Every other number a call on a file may give (open, write, fsync, close, rename, chmod
    // and chown, mkdir, link, unlink, a lock).
    const QString rede = QStringLiteral(
        "a conexão com o servidor da pasta da rede que guarda o arquivo {arquivo} falhou");
    const QString conferirRede = QStringLiteral(
        "Confira a rede e se o servidor da pasta está ligado, abra a pasta de novo (ou reconecte "
        "a unidade da rede) e tente de novo.");
    const QString emUso = QStringLiteral("o arquivo {arquivo} está em uso por outro programa");
    const QString fecharOPrograma = QStringLiteral(
        "Feche o programa que usa o arquivo (neste ou em outro computador), ou espere que ele "
        "termine, e tente de novo.");
    const QString conferirDisco = QStringLiteral(
        "Confira o disco (numa pasta da rede, a conexão com o servidor) e tente de novo; se a "
        "falha se repetir, use outro disco e peça ao técnico que examine este.");
    QTest::newRow("EPERM ao gravar")
        << "gravação" << EPERM << nenhuma << int(C::SemPermissao) << semPermissao << darPermissao;
    QTest::newRow("EFBIG") << "gravação" << EFBIG << nenhuma << int(C::ArquivoGrandeDemais)
                           << QStringLiteral(
                                  "o arquivo {arquivo} passou do tamanho que o seu disco admite")
                           << QStringLiteral("Mova-o para um disco formatado em NTFS");
    QTest::newRow("EIO ao gravar")
        << "gravação" << EIO << nenhuma << int(C::FalhaDoDisco)
        << QStringLiteral("o disco que guarda o arquivo {arquivo} falhou ao gravar")
        << conferirDisco;
    QTest::newRow("EIO ao ler") << "leitura" << EIO << nenhuma << int(C::FalhaDoDisco)
                                << QStringLiteral(
                                       "o disco que guarda o arquivo {arquivo} falhou ao ler")
                                << conferirDisco;
    QTest::newRow("EIO no banco de dados")
        << "banco" << EIO << nenhuma << int(C::FalhaDoDisco)
        << QStringLiteral("o disco que guarda o arquivo {arquivo} falhou ao gravar")
        << conferirDisco;
    QTest::newRow("EXDEV") << "gravação" << EXDEV << nenhuma << int(C::DiscosDiferentes)
                           << QStringLiteral(
                                  "o arquivo {arquivo} seria passado de um disco para outro, o "
                                  "que o sistema operacional não faz numa troca de nome")
                           << QStringLiteral(
                                  "Use uma pasta comum, sem atalho para outro disco nem disco "
                                  "montado dentro dela.");
    QTest::newRow("ENOENT") << "gravação" << ENOENT << nenhuma << int(C::ArquivoInexistente)
                            << QStringLiteral("o arquivo ou a pasta {arquivo} não existe")
                            << QStringLiteral(
                                   "Confira o caminho do arquivo e se o disco está ligado.");
    QTest::newRow("ENOTDIR") << "gravação" << ENOTDIR << nenhuma << int(C::ArquivoInexistente)
                             << QStringLiteral("o arquivo ou a pasta {arquivo} não existe")
                             << QStringLiteral("Confira o caminho do arquivo");
    // The file's own name, in a folder that is there (nomeOuCaminhoLongo holds the path).
    QTest::newRow("ENAMETOOLONG")
        << "gravação" << ENAMETOOLONG << nenhuma << int(C::NomeLongoDemais)
        << QStringLiteral("o nome do arquivo {arquivo} é mais longo do que o disco admite")
        << QStringLiteral("Use um nome mais curto.");
    QTest::newRow("ELOOP") << "gravação" << ELOOP << nenhuma << int(C::AtalhosEmCiclo)
                           << QStringLiteral(
                                  "o caminho do arquivo {arquivo} passa por atalhos (links "
                                  "simbólicos) demais, ou por atalhos que apontam uns para os "
                                  "outros em ciclo")
                           << QStringLiteral("Confira para onde aponta cada atalho do caminho");
    QTest::newRow("ETXTBSY") << "gravação" << ETXTBSY << nenhuma << int(C::EmUso) << emUso
                             << fecharOPrograma;
    QTest::newRow("EBUSY") << "gravação" << EBUSY << nenhuma << int(C::EmUso) << emUso
                           << fecharOPrograma;
    QTest::newRow("EAGAIN de uma trava de outro")
        << "gravação" << EAGAIN << nenhuma << int(C::EmUso) << emUso << fecharOPrograma;
    QTest::newRow("EISDIR") << "gravação" << EISDIR << nenhuma << int(C::PastaNoLugar)
                            << QStringLiteral("{arquivo} é uma pasta, não um arquivo")
                            << QStringLiteral(
                                   "Use outro nome para o arquivo, ou tire essa pasta do lugar.");
    QTest::newRow("EISDIR ao ler") << "leitura" << EISDIR << nenhuma << int(C::PastaNoLugar)
                                   << QStringLiteral("{arquivo} é uma pasta, não um arquivo")
                                   << QStringLiteral("Escolha um arquivo, não uma pasta.");
    QTest::newRow("EMFILE") << "gravação" << EMFILE << nenhuma << int(C::ArquivosAbertosDemais)
                            << QStringLiteral("há arquivos abertos demais no computador")
                            << QStringLiteral(
                                   "Feche outros programas e tente de novo; se não bastar, "
                                   "reinicie o computador.");
    QTest::newRow("ENFILE") << "gravação" << ENFILE << nenhuma << int(C::ArquivosAbertosDemais)
                            << QStringLiteral("há arquivos abertos demais no computador")
                            << QStringLiteral("Feche outros programas");
    QTest::newRow("EINTR") << "gravação" << EINTR << nenhuma << int(C::Interrompida)
                           << QStringLiteral(
                                  "o sistema operacional interrompeu uma operação no arquivo "
                                  "{arquivo}")
                           << QStringLiteral("Tente de novo.");
    QTest::newRow("ESTALE") << "gravação" << ESTALE << nenhuma << int(C::ConexaoComODisco) << rede
                            << conferirRede;
    QTest::newRow("ENOLCK") << "gravação" << ENOLCK << nenhuma << int(C::ConexaoComODisco) << rede
                            << conferirRede;
    QTest::newRow("ETIMEDOUT") << "gravação" << ETIMEDOUT << nenhuma << int(C::ConexaoComODisco)
                               << rede << conferirRede;
    QTest::newRow("ENXIO")
        << "gravação" << ENXIO << nenhuma << int(C::DiscoDesligado)
        << QStringLiteral("o disco que guarda o arquivo {arquivo} não está ligado")
        << QStringLiteral("Ligue o disco (ou ponha-o de volta) e tente de novo.");
    QTest::newRow("ENOMEDIUM") << "gravação" << ENOMEDIUM << nenhuma << int(C::DiscoDesligado)
                               << QStringLiteral("não está ligado")
                               << QStringLiteral("Ligue o disco");
    const QString nomeRecusado =
        QStringLiteral("o disco de {pasta} não aceita o nome clientes.ini");
    const QString outroNome = QStringLiteral("Use um nome só com letras, algarismos, espaços");
    QTest::newRow("EILSEQ") << "gravação" << EILSEQ << nenhuma << int(C::NomeInvalido)
                            << nomeRecusado << outroNome;
    QTest::newRow("EINVAL num arquivo do sistema")
        << "gravação" << EINVAL << nenhuma << int(C::NomeInvalido) << nomeRecusado << outroNome;
    // The engine meets it for other reasons than a name.
    QTest::newRow("EINVAL no banco de dados")
        << "banco" << EINVAL << nenhuma << kNenhuma << QString() << QString();
    QTest::newRow("EEXIST") << "gravação" << EEXIST << nenhuma << int(C::JaExiste)
                            << QStringLiteral("já existe um arquivo {arquivo}")
                            << QStringLiteral(
                                   "Use outro nome, ou tire do lugar o arquivo que está nele.");
    QTest::newRow("EMLINK") << "gravação" << EMLINK << nenhuma << int(C::PastaCheia)
                            << QStringLiteral(
                                   "a pasta {pasta} já tem o máximo de itens que o seu disco "
                                   "admite")
                            << QStringLiteral("Use outra pasta");
    // Windows' own numbers for the same.
    QTest::newRow("compartilhamento violado no Windows")
        << "windows" << 32 << nenhuma << int(C::EmUso) << emUso << fecharOPrograma;
    QTest::newRow("outro disco no Windows")
        << "windows" << 17 << nenhuma << int(C::DiscosDiferentes)
        << QStringLiteral("de um disco para outro") << QStringLiteral("Use uma pasta comum");
    QTest::newRow("nome longo demais no Windows")
        << "windows" << 206 << nenhuma << int(C::NomeLongoDemais)
        << QStringLiteral("é mais longo do que o disco admite") << QStringLiteral("Use um nome");
    QTest::newRow("falha do disco no Windows")
        << "windows" << 23 << nenhuma << int(C::FalhaDoDisco) << QStringLiteral("falhou ao gravar")
        << conferirDisco;
    QTest::newRow("rede caída no Windows") << "windows" << 64 << nenhuma << int(C::ConexaoComODisco)
                                           << QStringLiteral("falhou") << conferirRede;
    // The program's own mistake names no fault of the machine.
    QTest::newRow("número sem causa")
        << "gravação" << EBADF << nenhuma << kNenhuma << QString() << QString();
  }
  void causaDoArquivoEDaTrava() {
    QFETCH(QString, onde);
    QFETCH(int, numero);
    QFETCH(int, trava);
    QFETCH(int, causa);
    QFETCH(QString, dito);
    QFETCH(QString, fazer);
    QTemporaryDir tmp;
    const QString arquivo = QDir(tmp.path()).filePath(QStringLiteral("clientes.ini"));
    std::optional<bd::FalhaDaMaquina> f;
    if (onde == QLatin1String("trava"))
      f = bd::FalhaDaTrava(QLockFile::LockError(trava), numero, arquivo);
    else if (onde == QLatin1String("banco"))
      f = bd::FalhaDoSistema(numero, arquivo, true);
    else if (onde == QLatin1String("windows"))
      f = bd::FalhaDoSistema(numero, arquivo, true, true);
    else
      f = bd::FalhaDoArquivo(numero, arquivo, onde == QStringLiteral("gravação"));
    QCOMPARE(f ? int(f->causa) : kNenhuma, causa);
    if (!f) {
      if (numero != 0)
        QCOMPARE(bd::TextoSemCausa(numero),
                 QStringLiteral("o sistema operacional respondeu com o erro %1").arg(numero));
      return;
    }
    for (QString* t : {&dito, &fazer})
      t->replace(QStringLiteral("{arquivo}"), QDir::toNativeSeparators(arquivo))
          .replace(QStringLiteral("{pasta}"), QDir::toNativeSeparators(tmp.path()))
          .replace(QStringLiteral("{tipo}"),
                   QString::fromUtf8(QStorageInfo(tmp.path()).fileSystemType()));
    QVERIFY2(bd::TextoDaFalha(*f).contains(dito), qPrintable(bd::TextoDaFalha(*f)));
    QVERIFY2(bd::OQueFazer(*f).contains(fazer), qPrintable(bd::OQueFazer(*f)));
  }

  // A name the disk refused, whichever number its driver gives (FAT and exFAT through FUSE
  // EPERM or ENOENT, the kernel's EINVAL): told as the name, naming what of it such disks
  // refuse, where the facts say so (the name is not there, its folder is and may be written by
  // the account, a plain name is taken there). A permission stays a permission: a folder the
  // account may not write, a name that holds nothing such disks refuse, a name the disk holds.
  void nomeRecusadoPeloDisco_data() {
    QTest::addColumn<QString>("onde");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<int>("causa");
    QTest::addColumn<QString>("dito");
    QTest::addColumn<QString>("fazer");
    const QString semEsse = QStringLiteral(
        "Use um nome sem esse caractere (os discos FAT e exFAT, como os pen drives, e as pastas "
        "do Windows não aceitam \\ / : * ? \" < > | nem caracteres de controle).");
    const QString semEsses = QStringLiteral("Use um nome sem esses caracteres (os discos FAT");
    const QString permissao = QStringLiteral("sem permissão de gravação na pasta {pasta}");
    const QString darPermissao = QStringLiteral(
        "Dê ao usuário do computador que usa o sistema permissão de gravação na pasta {pasta}.");
    const QString interrogacao =
        QStringLiteral("o disco não aceita o caractere \"?\" no nome dele");
    for (const int numero : {EPERM, EACCES, EINVAL, ENOENT, EILSEQ})
      QTest::addRow("a?b.csv, %s", qPrintable(qt_error_string(numero)))
          << "gravação" << QStringLiteral("a?b.csv") << numero << "" << int(C::NomeInvalido)
          << interrogacao << semEsse;
    QTest::newRow("c:d.csv") << "gravação" << QStringLiteral("c:d.csv") << EPERM << ""
                             << int(C::NomeInvalido)
                             << QStringLiteral("o disco não aceita o caractere \":\" no nome dele")
                             << semEsse;
    QTest::newRow("x|y*z") << "gravação" << QStringLiteral("x|y*z|") << ENOENT << ""
                           << int(C::NomeInvalido)
                           << QStringLiteral(
                                  "o disco não aceita os caracteres \"|\" e \"*\" no nome dele")
                           << semEsses;
    QTest::newRow("caractere de controle")
        << "gravação" << QStringLiteral("folha\tmarço.csv") << EPERM << "" << int(C::NomeInvalido)
        << QStringLiteral("o disco não aceita o caractere U+0009 (de controle) no nome dele")
        << semEsse;
    QTest::newRow("ponto no fim")
        << "gravação" << QStringLiteral("relatorio.") << EINVAL << "" << int(C::NomeInvalido)
        << QStringLiteral("o disco não aceita um nome que termina em ponto")
        << QStringLiteral("Use um nome que não termine em ponto nem em espaço.");
    // A disk that takes no accent (FAT through fusefat) says EPERM: a plain name is taken.
    QTest::newRow("acentos") << "gravação" << QStringLiteral("ação.csv") << EPERM << ""
                             << int(C::NomeInvalido)
                             << QStringLiteral(
                                    "o disco não aceita um dos caracteres acentuados ou especiais "
                                    "do nome dele (\"ç\" e \"ã\")")
                             << QStringLiteral("Use um nome sem acentos nem símbolos");
    QTest::newRow("EINVAL sem caractere conhecido")
        << "gravação" << QStringLiteral("relatorio.csv") << EINVAL << "" << int(C::NomeInvalido)
        << QStringLiteral(
               "o disco não aceita esse nome (um caractere que o seu sistema de "
               "arquivos não admite)")
        << QStringLiteral("Use um nome só com letras");
    // A permission is a permission.
    QTest::newRow("nome simples sem permissão")
        << "gravação" << QStringLiteral("relatorio.csv") << EPERM << "" << int(C::SemPermissao)
        << permissao << darPermissao;
    QTest::newRow("acentos sem permissão")
        << "gravação" << QStringLiteral("ação.csv") << EACCES << "fechada" << int(C::SemPermissao)
        << permissao << darPermissao;
    QTest::newRow("a?b.csv numa pasta fechada")
        << "gravação" << QStringLiteral("a?b.csv") << EACCES << "fechada" << int(C::SemPermissao)
        << permissao << darPermissao;
    QTest::newRow("a?b.csv que o disco guarda")
        << "gravação" << QStringLiteral("a?b.csv") << EPERM << "existe" << int(C::SemPermissao)
        << permissao << darPermissao;
    QTest::newRow("a?b.csv numa pasta que não existe")
        << "gravação" << QStringLiteral("a?b.csv") << ENOENT << "sem pasta"
        << int(C::ArquivoInexistente) << QStringLiteral("não existe")
        << QStringLiteral("Confira o caminho do arquivo");
    QTest::newRow("nome simples que não existe")
        << "gravação" << QStringLiteral("relatorio.csv") << ENOENT << ""
        << int(C::ArquivoInexistente) << QStringLiteral("não existe")
        << QStringLiteral("Confira o caminho do arquivo");
    // A file read is no name made.
    QTest::newRow("leitura") << "leitura" << QStringLiteral("a?b.csv") << EACCES << ""
                             << int(C::SemPermissao)
                             << QStringLiteral("não tem permissão de leitura") << QString();
    // The lock of the installation tool, the engine, Windows' own number.
    QTest::newRow("trava") << "trava" << QStringLiteral("a?b.lck") << EPERM << ""
                           << int(C::NomeInvalido)
                           << QStringLiteral("o disco não aceita o caractere \"?\"") << semEsse;
    QTest::newRow("banco") << "banco" << QStringLiteral("a:b.fdb") << EINVAL << ""
                           << int(C::NomeInvalido)
                           << QStringLiteral("não aceita o caractere \":\" no nome a:b.fdb")
                           << semEsse;
    QTest::newRow("Windows") << "windows" << QStringLiteral("a?b.csv") << 123 << ""
                             << int(C::NomeInvalido)
                             << QStringLiteral("não aceita o caractere \"?\" no nome a?b.csv")
                             << semEsse;
  }
  void nomeRecusadoPeloDisco() {
    QFETCH(QString, onde);
    QFETCH(QString, nome);
    QFETCH(int, numero);
    QFETCH(QString, situacao);
    QFETCH(int, causa);
    QFETCH(QString, dito);
    QFETCH(QString, fazer);
    QTemporaryDir tmp;
    const QString pasta =
        situacao == u"sem pasta" ? QDir(tmp.path()).filePath(QStringLiteral("nova")) : tmp.path();
    const QString arquivo = pasta + u'/' + nome;
    if (situacao == u"existe") {
      QFile f(arquivo);
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const bool fechada = situacao == u"fechada";
    if (fechada) QVERIFY(QFile::setPermissions(pasta, QFile::ReadOwner | QFile::ExeOwner));
    std::optional<bd::FalhaDaMaquina> f;
    {
      std::optional<SemSuperusuario> conta;
      if (fechada) conta.emplace();
      if (onde == QLatin1String("trava"))
        f = bd::FalhaDaTrava(QLockFile::PermissionError, numero, arquivo);
      else if (onde == QLatin1String("banco"))
        f = bd::FalhaDoSistema(numero, arquivo, true);
      else if (onde == QLatin1String("windows"))
        f = bd::FalhaDoSistema(numero, arquivo, true, true);
      else
        f = bd::FalhaDoArquivo(numero, arquivo, onde == QStringLiteral("gravação"));
    }
    if (fechada)
      QVERIFY(QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(f);
    QCOMPARE(int(f->causa), causa);
    for (QString* t : {&dito, &fazer})
      t->replace(QStringLiteral("{pasta}"), QDir::toNativeSeparators(pasta));
    const QString texto = onde == QLatin1String("banco") || onde == QLatin1String("windows")
                              ? bd::TextoDaFalha(*f)
                              : bd::TextoNoArquivo(*f);
    QVERIFY2(texto.contains(dito), qPrintable(texto));
    QVERIFY2(bd::OQueFazer(*f).contains(fazer), qPrintable(bd::OQueFazer(*f)));
    // The folder that asked whether a plain name is taken is gone.
    QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             situacao == u"existe" ? QStringList{nome} : QStringList());
    if (f->causa != C::NomeInvalido || onde == QLatin1String("windows")) return;
    // Where the disk and its folder are named, the name is the file's.
    const QString naPasta = bd::TextoDaFalha(*f);
    QVERIFY2(naPasta.startsWith(
                 QStringLiteral("o disco de %1 não aceita").arg(QDir::toNativeSeparators(pasta))),
             qPrintable(naPasta));
    QVERIFY2(naPasta.contains(nome), qPrintable(naPasta));
  }

  // A name the disk found too long: the file's own name where its folder is there by a path the
  // system takes (a shorter name is what to do, not another folder), the path otherwise.
  void nomeOuCaminhoLongo_data() {
    QTest::addColumn<QString>("local");
    QTest::addColumn<bool>("windows");
    QTest::addColumn<bool>("soONome");
    QTest::newRow("nome numa pasta que existe") << "{pasta}/Cadastro.csv" << false << true;
    QTest::newRow("nome numa pasta que existe (Windows)") << "{pasta}/Cadastro.csv" << true << true;
    QTest::newRow("pasta que não existe") << "{pasta}/Nova/Cadastro.csv" << false << false;
    QTest::newRow("caminho mais longo do que o sistema aceita")
        << "{pasta}/" + QString(4100, u'x') + "/Cadastro.csv" << false << false;
    QTest::newRow("caminho mais longo do que o Windows aceita")
        << "{pasta}/" + QString(260, u'x') + "/Cadastro.csv" << true << false;
  }
  void nomeOuCaminhoLongo() {
    QFETCH(QString, local);
    QFETCH(bool, windows);
    QFETCH(bool, soONome);
    QTemporaryDir tmp;
    local.replace(QStringLiteral("{pasta}"), tmp.path());
    const std::optional<bd::FalhaDaMaquina> f = windows
                                                    ? bd::FalhaDoSistema(206, local, true, true)
                                                    : bd::FalhaDoArquivo(ENAMETOOLONG, local, true);
    QVERIFY(f);
    QCOMPARE(f->causa, C::NomeLongoDemais);
    QCOMPARE(f->soONome, soONome);
    const QString texto = bd::TextoDaFalha(*f), fazer = bd::OQueFazer(*f);
    QVERIFY2(texto.contains(soONome ? QStringLiteral("o nome do arquivo")
                                    : QStringLiteral("o caminho do arquivo")),
             qPrintable(texto));
    QVERIFY2(bd::TextoNoArquivo(*f).startsWith(soONome ? QStringLiteral("o nome dele")
                                                       : QStringLiteral("o caminho dele")),
             qPrintable(bd::TextoNoArquivo(*f)));
    QCOMPARE(fazer.contains(QStringLiteral("mais perto do início do disco")), !soONome);
    QVERIFY2(fazer.startsWith(QStringLiteral("Use um nome mais curto")), qPrintable(fazer));
  }

  // The system's number read from the engine's real status: a database that is not there.
  void numeroDoSistemaLidoDoMotor() {
    QTemporaryDir pasta;
    bd::ParametrosConexao p;
    p.banco = QDir(pasta.path()).filePath(QStringLiteral("NAO/EXISTE.FDB"));
    bd::Conexao c;
    try {
      c.abrir(p);
      QFAIL("opened a database that is not there");
    } catch (const B& e) {
      QCOMPARE(e.erroDoSistema(), std::optional<int>(ENOENT));
      QVERIFY(e.causaDaMaquina());
      QCOMPARE(e.causaDaMaquina()->causa, C::ArquivoInexistente);
      QVERIFY2(e.detalhes().contains(QStringLiteral("[erro do sistema 2]")),
               qPrintable(e.detalhes()));
    }
  }

  // A failed allocation is the machine's too, and so is a thread the system had no room to
  // start: a writer ends with it said, not as a fault of the program, and no text of an error
  // names the runtime's exception. Another refusal of the system stays what it was.
  void memoriaEsgotada_data() {
    QTest::addColumn<std::shared_ptr<std::exception>>("erro");
    QTest::addColumn<bool>("semMemoria");
    QTest::newRow("alocação") << std::shared_ptr<std::exception>(new std::bad_alloc) << true;
    QTest::newRow("thread") << std::shared_ptr<std::exception>(new std::system_error(
                                   std::make_error_code(std::errc::resource_unavailable_try_again)))
                            << true;
    QTest::newRow("sem memória do sistema")
        << std::shared_ptr<std::exception>(
               new std::system_error(std::make_error_code(std::errc::not_enough_memory)))
        << true;
    QTest::newRow("outra recusa") << std::shared_ptr<std::exception>(new std::system_error(
                                         std::make_error_code(std::errc::permission_denied)))
                                  << false;
  }
  void memoriaEsgotada() {
    QFETCH(std::shared_ptr<std::exception>, erro);
    QFETCH(bool, semMemoria);
    const std::exception& e = *erro;
    QCOMPARE(CausaDe(e) == CausaDaFalha::Maquina, semMemoria);
    if (!semMemoria) return;
    QCOMPARE(TextoDoErro(e), QStringLiteral("a memória do computador acabou"));
    FimDaGravacao fim;
    fim.trabalho = QStringLiteral("a importação");
    const QString m = fim.mensagem(e);
    QVERIFY2(m.contains(QStringLiteral("a memória do computador acabou")), qPrintable(m));
    QVERIFY2(m.contains(QStringLiteral("Feche outros programas.")), qPrintable(m));
  }
};

QTEST_GUILESS_MAIN(TstCausasDaMaquina)
#include "tst_causas_da_maquina.moc"
