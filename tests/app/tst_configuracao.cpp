#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include "app/dados/ErroFolha.h"
#include "app/dados/TextoDeEntrada.h"
#include "app/dados/uWin1252.h"
#include "app/nucleo/uConfiguracoesNumericas.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uIniWindows.h"
#include "app/nucleo/uPerfilCliente.h"
#include "support/NomesReais.h"
#include "support/SemSuperusuario.h"
#include "support/SessaoTeste.h"

// Start-up settings: clientes.ini read by the Windows rules, the installation profile,
// and the session defaults.
class TstConfiguracao : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

  void escreveClientes(const QString& texto) {
    EscreveArquivoWin1252(QDir(dir.path()).filePath(QStringLiteral("clientes.ini")), texto);
  }
  void escrevePerfis(const QString& texto) {
    EscreveArquivoWin1252(QDir(dir.path()).filePath(QStringLiteral("perfis.ini")), texto);
  }

 private slots:
  void init() {
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
  }

  void semClientesIni() {
    IniciaGlobaisEm(dir.path());
    QCOMPARE(Global.CodigoCliente, 0);
    QCOMPARE(Global.ModoWeb, false);
    QCOMPARE(Global.ModoRede, false);
    QCOMPARE(Global.PastaSistema, dir.path());
    QCOMPARE(Global.TituloSistema, QStringLiteral("Tavor Folha de Pagamento - 2019"));
    // No profile for code 0 in this folder: the profile's fields stay empty.
    QVERIFY(Global.OrgaoNome.isEmpty());
    QVERIFY(Global.ListaCompetencias.isEmpty());
    QCOMPARE(Global.EventoConsignadoBB, 0);
  }

  void chaves_data() {
    QTest::addColumn<QString>("ini");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<bool>("web");
    QTest::addColumn<bool>("rede");
    QTest::newRow("web=yes é falso") << "[dados_cliente]\nweb=yes\n" << 0 << false << false;
    QTest::newRow("web=2 é verdadeiro") << "[dados_cliente]\nweb=2\n" << 0 << true << false;
    QTest::newRow("web=0") << "[dados_cliente]\nweb=0\nrede=1\n" << 0 << false << true;
    QTest::newRow("codigo=$1A") << "[dados_cliente]\ncodigo=$1A\n" << 26 << false << false;
    QTest::newRow("codigo=0x1A") << "[dados_cliente]\ncodigo=0x1A\n" << 26 << false << false;
    QTest::newRow("codigo decimal com brancos") << "[dados_cliente]\n  codigo =  42  \n"
                                                << 42 << false << false;
    QTest::newRow("codigo texto dá o padrão") << "[dados_cliente]\ncodigo=doze\n"
                                              << 0 << false << false;
    QTest::newRow("seção e chaves sem caixa") << "[DADOS_Cliente]\nCODIGO=7\nWeb=1\nREDE=1\n"
                                              << 7 << true << true;
    QTest::newRow("comentário e outra seção")
        << "; comentário\n[outra]\ncodigo=9\n[dados_cliente]\n;codigo=8\nrede=1\n"
        << 0 << false << true;
    QTest::newRow("primeira chave repetida vale") << "[dados_cliente]\ncodigo=3\ncodigo=4\n"
                                                  << 3 << false << false;
    QTest::newRow("negativo") << "[dados_cliente]\ncodigo=-5\n" << -5 << false << false;
    QTest::newRow("fora de 32 bits") << "[dados_cliente]\ncodigo=99999999999\n"
                                     << 0 << false << false;
  }
  void chaves() {
    QFETCH(QString, ini);
    QFETCH(int, codigo);
    QFETCH(bool, web);
    QFETCH(bool, rede);
    escreveClientes(ini);
    IniciaGlobaisEm(dir.path());
    QCOMPARE(Global.CodigoCliente, codigo);
    QCOMPARE(Global.ModoWeb, web);
    QCOMPARE(Global.ModoRede, rede);
  }

  // clientes.ini and perfis.ini saved as Windows' Notepad saves them: "Unicode" (UTF-16 with
  // its byte-order mark, little or big endian) or UTF-8 with its mark, are read as Windows'
  // profile functions read them; saved as a Linux editor saves them (gedit, nano, vim: UTF-8
  // without a mark), as UTF-8; without a mark and not UTF-8, as Windows-1252. Accents in the
  // server's folder and in the body's name read as written.
  void arquivosComoOWindowsLe_data() {
    QTest::addColumn<QString>("codificacao");
    for (const char* c : {"UTF-16LE", "UTF-16BE", "UTF-8", "UTF-8 sem marca", "Windows-1252"})
      QTest::newRow(c) << QString::fromLatin1(c);
  }
  void arquivosComoOWindowsLe() {
    QFETCH(QString, codificacao);
    const auto grava = [&](const QString& nome, const QString& texto) {
      QByteArray bytes;
      if (codificacao == u"Windows-1252") {
        EscreveArquivoWin1252(QDir(dir.path()).filePath(nome), texto);
        return;
      }
      const auto enc = codificacao == u"UTF-16LE"   ? QStringConverter::Utf16LE
                       : codificacao == u"UTF-16BE" ? QStringConverter::Utf16BE
                                                    : QStringConverter::Utf8;
      QStringEncoder e(enc, codificacao == u"UTF-8 sem marca" ? QStringEncoder::Flag::Default
                                                              : QStringEncoder::Flag::WriteBom);
      bytes = e.encode(QString(texto).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
      QFile f(QDir(dir.path()).filePath(nome));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(bytes);
    };
    // A Linux server's folder, from its root, with accents and a sign Windows-1252 has.
    const QString pastaServidor = QDir::rootPath() + QStringLiteral("dados/Folha Pública Nº 1");
    grava(QStringLiteral("clientes.ini"),
          QStringLiteral("[dados_cliente]\ncodigo=3\nrede=1\nipnome=servidor-são-josé\n"
                         "pasta_servidor=") +
              pastaServidor + u'\n');
    grava(QStringLiteral("perfis.ini"),
          QStringLiteral("[perfil_3]\nOrgaoNome=CÂMARA DE SÃO JOSÉ\nListaCompetencias1=02/2020\n"));
    IniciaGlobaisEm(dir.path());
    QCOMPARE(Global.CodigoCliente, 3);
    QVERIFY(Global.ModoRede);
    QCOMPARE(Global.ServidorBanco, QStringLiteral("servidor-são-josé"));
    QCOMPARE(Global.PastaServidor, pastaServidor);
    QCOMPARE(Global.OrgaoNome, QStringLiteral("CÂMARA DE SÃO JOSÉ"));
    QCOMPARE(Global.ListaCompetencias, QStringList{"02/2020"});
    QVERIFY2(Global.AvisosConfiguracao.isEmpty(),
             qPrintable(Global.AvisosConfiguracao.join(u'\n')));
  }

  // The one reader's rule for text without a byte-order mark: UTF-8 when the bytes are UTF-8
  // holding a character beyond ASCII, Windows-1252 otherwise (plain ASCII reads the same
  // either way); what it read is what the settings file is written back in, a mark only
  // where it had one.
  void textoSemMarca_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("codificacao");
    QTest::addColumn<QString>("texto");
    using C = texto_entrada::Codificacao;
    QTest::newRow("UTF-8 com acentos")
        << QByteArray(
               "nome=Folha P\xC3\xBA"
               "blica N\xC2\xBA 1")
        << int(C::Utf8SemMarca) << QStringLiteral("nome=Folha Pública Nº 1");
    QTest::newRow("UTF-8 com um caractere de quatro bytes")
        << QByteArray("nome=\xF0\x9F\x8C\xB8") << int(C::Utf8SemMarca) << QStringLiteral("nome=🌸");
    QTest::newRow("Windows-1252 com acentos")
        << QByteArray(
               "nome=Folha P\xFA"
               "blica N\xBA 1")
        << int(C::Windows1252) << QStringLiteral("nome=Folha Pública Nº 1");
    // A letter with an accent before a letter without one is no UTF-8 sequence.
    QTest::newRow("Windows-1252 que começa como UTF-8")
        << QByteArray("nome=C\xC2MARA") << int(C::Windows1252) << QStringLiteral("nome=CÂMARA");
    QTest::newRow("UTF-8 cortado no fim")
        << QByteArray("nome=Jos\xC3") << int(C::Windows1252) << QStringLiteral("nome=JosÃ");
    QTest::newRow("só ASCII") << QByteArray("nome=SAO JOSE") << int(C::Windows1252)
                              << QStringLiteral("nome=SAO JOSE");
  }
  void textoSemMarca() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, codificacao);
    QFETCH(QString, texto);
    QString motivo;
    const std::optional<texto_entrada::Lido> lido = texto_entrada::DeBytes(bytes, &motivo);
    QVERIFY2(lido, qPrintable(motivo));
    QCOMPARE(int(lido->codificacao), codificacao);
    QVERIFY(!lido->marcada());
    QCOMPARE(lido->texto(), texto);
    // Written back as it came: the same bytes, no mark added.
    QCOMPARE(IniWindows::Codifica(texto, lido->codificacao), bytes);
  }

  // Real names, each saved in UTF-8 (as a Linux editor saves it) and, where Windows-1252 holds
  // it, in Windows-1252 (as Notepad's ANSI): read as written either way. Windows-1252 text that
  // happens to be UTF-8 ("IPÊ–RS" is CA 96, "ʖ" in UTF-8) is read as Windows-1252; UTF-8 text
  // with letters of Central European or Vietnamese names reads as UTF-8.
  void nomesNasDuasCodificacoes_data() {
    QTest::addColumn<QString>("nome");
    for (const QString& n : teste::NomesReais())
      QTest::newRow(qPrintable(n)) << n;
  }
  void nomesNasDuasCodificacoes() {
    QFETCH(QString, nome);
    using C = texto_entrada::Codificacao;
    const QString texto =
        QStringLiteral("[perfil_0]\r\nOrgaoNome=") + nome + QStringLiteral("\r\n");
    for (const C c : {C::Utf8SemMarca, C::Windows1252}) {
      if (c == C::Windows1252 && !win1252::representavel(nome)) continue;
      const QByteArray bytes = IniWindows::Codifica(texto, c);
      QString motivo;
      const std::optional<texto_entrada::Lido> lido = texto_entrada::DeBytes(bytes, &motivo);
      QVERIFY2(lido, qPrintable(motivo));
      QCOMPARE(lido->texto(), texto);
      QCOMPARE(int(lido->codificacao), int(c));
      QVERIFY(lido->duvidas.isEmpty());
    }
  }

  // A UTF-8 file whose accents were written apart from their letters (as macOS and some
  // systems save "Â": "A" and U+0302) is read composed, clientes.ini and perfis.ini alike: the
  // body's name reaches the files the system writes in Windows-1252 as written.
  void acentosSeparadosComposto() {
    const QString separado = QStringLiteral("CA\u0302MARA DE SA\u0303O JOSE\u0301");
    const auto grava = [&](const QString& nome, const QString& texto) {
      QFile f(QDir(dir.path()).filePath(nome));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(texto.toUtf8());
    };
    grava(QStringLiteral("clientes.ini"),
          QStringLiteral(
              "[dados_cliente]\ncodigo=0\n[instalacao]\nnome_estado=ESTADO DO PARA\u0301\n"));
    grava(QStringLiteral("perfis.ini"),
          QStringLiteral("[perfil_0]\nOrgaoNome=") + separado + QStringLiteral("\n"));
    IniciaGlobaisEm(dir.path());
    QCOMPARE(Global.OrgaoNome, QStringLiteral("CÂMARA DE SÃO JOSÉ"));
    QCOMPARE(Global.NomeEstado, QStringLiteral("ESTADO DO PARÁ"));
    QVERIFY(win1252::representavel(Global.OrgaoNome));
    QVERIFY2(Global.AvisosConfiguracao.isEmpty(),
             qPrintable(Global.AvisosConfiguracao.join(u'\n')));
  }

  // A file whose reading is in doubt is read as the most of it says and told at start-up,
  // naming the file and the line, quoting the line as read (never a password's value) and
  // saying what the program did: a UTF-8 file cut inside a character is UTF-8 with "�" where
  // the cut lies; a line of UTF-8 in a Windows-1252 file stays as Windows-1252 reads it.
  void leituraEmDuvidaDitaNaPartida_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("orgao");
    QTest::addColumn<int>("linha");
    QTest::addColumn<QString>("dito");
    QTest::newRow("UTF-8 cortado num caractere")
        << "perfis.ini"
        << QByteArray("[perfil_0]\nOrgaoNome=A\xC3\x87\xC3\x83O1\nOrgaoCidade=S\xC3")
        << QStringLiteral("AÇÃO1") << 3
        << QStringLiteral(
               "está em UTF-8, mas a linha 3 tem bytes que não formam um caractere "
               "UTF-8 (um caractere cortado, ou texto gravado em outra codificação): o "
               "sistema lê o arquivo como UTF-8, com \"\uFFFD\" no lugar desses bytes, e "
               "a linha fica \"OrgaoCidade=S\uFFFD\".");
    QTest::newRow("linha de Windows-1252 em UTF-8")
        << "perfis.ini"
        << QByteArray("[perfil_0]\r\nOrgaoNome=A\xC3\x87\xC3\x83O1\r\nOrgaoCidade=MACEI\xD3\r\n")
        << QStringLiteral("AÇÃO1") << 3
        << QStringLiteral("a linha fica \"OrgaoCidade=MACEI\uFFFD\"");
    QTest::newRow("linha de UTF-8 em Windows-1252")
        << "perfis.ini"
        << QByteArray(
               "[perfil_0]\r\nOrgaoNome=A\xC3\x87\xC3\x83O1\r\nOrgaoCidade=MACEI\xD3\r\n"
               "OrgaoBairro=S\xC3O\r\nOrgaoEndereco=P\xC7"
               "A\r\n")
        << QStringLiteral("AÃ‡ÃƒO1") << 2
        << QStringLiteral(
               "A linha 2 do arquivo %1 parece texto em UTF-8, mas o resto do arquivo "
               "não está em UTF-8: o sistema lê o arquivo todo como Windows-1252, e a "
               "linha fica \"OrgaoNome=AÃ‡ÃƒO1\".");
    QTest::newRow("senha numa linha cortada")
        << "clientes.ini"
        << QByteArray(
               "[dados_cliente]\r\nnome=C\xC3\x82MARA DE S\xC3\x83O JOS\xC3\x89\r\n"
               "[instalacao]\r\nsenha_banco=segr\xC3\r\n")
        << QString() << 4
        << QStringLiteral(
               "a linha fica a chave senha_banco, cujo valor, uma senha, não se mostra.");
  }
  void leituraEmDuvidaDitaNaPartida() {
    QFETCH(QString, nome);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, orgao);
    QFETCH(int, linha);
    QFETCH(QString, dito);
    const QString caminho = QDir(dir.path()).filePath(nome);
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    IniciaGlobaisEm(dir.path());
    if (!orgao.isEmpty()) QCOMPARE(Global.OrgaoNome, orgao);
    QCOMPARE(Global.AvisosConfiguracao.size(), 1);
    const QString aviso = Global.AvisosConfiguracao[0];
    const QString nativo = QDir::toNativeSeparators(caminho);
    QVERIFY2(aviso.contains(nativo), qPrintable(aviso));
    QVERIFY2(aviso.contains(QStringLiteral("linha %1 ").arg(linha)), qPrintable(aviso));
    QVERIFY2(aviso.contains(dito.arg(nativo)), qPrintable(aviso));
    QVERIFY(!aviso.contains(QStringLiteral("segr")));
    QVERIFY(TextoAvisosConfiguracao(Global.AvisosConfiguracao).contains(aviso));
  }

  // A settings file that is there and cannot be read (binary, UTF-16 without its mark, text
  // without a section, a file it cannot open) is never read as empty in silence: the start-up
  // warning names the file, says why and what the program does without it.
  void arquivoIlegivelNomeadoNaPartida_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("porque");
    const QByteArray binario(
        "\x7f"
        "ELF\x02\x01\x01\x00\x00\x00\x00\x03\x00>\x00",
        16);
    QStringEncoder utf16(QStringConverter::Utf16LE);
    const QByteArray semMarca = utf16.encode(QStringLiteral("[dados_cliente]\r\nrede=1\r\n"));
    QTest::newRow("clientes.ini binário")
        << "clientes.ini" << binario << "não é um arquivo de texto";
    QTest::newRow("clientes.ini UTF-16 sem marca")
        << "clientes.ini" << semMarca << "não é um arquivo de texto";
    QTest::newRow("clientes.ini sem seção")
        << "clientes.ini" << QByteArray("rede=1\r\nipnome=servidor\r\n") << "não tem nenhuma seção";
    QTest::newRow("UTF-16 cortado ao meio")
        << "clientes.ini" << QByteArray("\xFF\xFE[\x00d\x00a", 7) << "o resto não é texto";
    QTest::newRow("perfis.ini binário") << "perfis.ini" << binario << "não é um arquivo de texto";
  }
  void arquivoIlegivelNomeadoNaPartida() {
    QFETCH(QString, nome);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, porque);
    const QString caminho = QDir(dir.path()).filePath(nome);
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    IniciaGlobaisEm(dir.path());
    QCOMPARE(Global.AvisosConfiguracao.size(), 1);
    const QString aviso = Global.AvisosConfiguracao[0];
    QVERIFY2(aviso.startsWith(QStringLiteral("O arquivo %1 não pôde ser lido: ")
                                  .arg(QDir::toNativeSeparators(caminho))),
             qPrintable(aviso));
    QVERIFY2(aviso.contains(porque), qPrintable(aviso));
    QVERIFY2(aviso.contains(QStringLiteral("O sistema segue como se ele não existisse")),
             qPrintable(aviso));
    // The start-up message carries it with the settings out of range.
    QVERIFY(TextoAvisosConfiguracao(Global.AvisosConfiguracao).contains(aviso));
    // Read as if missing: the program goes on with the defaults it names.
    QCOMPARE(Global.ModoRede, false);
  }

  // A settings file the account may not read is told by its cause in Portuguese, with what to
  // do: give the account permission to read it, never the advice for a file that is no text nor
  // the system's English text.
  void arquivoSemPermissaoDeLeitura() {
    escreveClientes(QStringLiteral("[dados_cliente]\ncodigo=0\nrede=1\n"));
    const QString caminho = QDir(dir.path()).filePath(QStringLiteral("clientes.ini"));
    QVERIFY(QFile::setPermissions(caminho, QFile::Permissions()));
    {
      SemSuperusuario conta;
      IniciaGlobaisEm(dir.path());
    }
    QVERIFY(QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(Global.AvisosConfiguracao.size(), 1);
    const QString nativo = QDir::toNativeSeparators(caminho);
    QCOMPARE(Global.AvisosConfiguracao[0],
             QStringLiteral("O arquivo %1 não pôde ser lido: o usuário do computador que usa o "
                            "sistema não tem permissão de leitura nele. O sistema segue como se "
                            "ele não existisse: código de instalação 0, modo local (o banco de "
                            "dados desta pasta), senhas e opções padrão. Dê ao usuário do "
                            "computador que usa o sistema permissão de leitura em %1.")
                 .arg(nativo));
    QCOMPARE(Global.ModoRede, false);
  }

  // A period of the profile is read as every period is: "3/2020" is offered as "03/2020"; one
  // that is no period is told at start-up and not offered.
  void competenciasDoPerfil() {
    escreveClientes(QStringLiteral("[dados_cliente]\ncodigo=0\n"));
    escrevePerfis(
        QStringLiteral("[perfil_0]\nListaCompetencias1=3/2020\n"
                       "ListaCompetencias2=3/20\nListaCompetencias3=13/2019\n"
                       "ListaCompetencias4=03-2020\n"));
    IniciaGlobaisEm(dir.path());
    QCOMPARE(Global.ListaCompetencias, (QStringList{"03/2020", "13/2019"}));
    QCOMPARE(Global.AvisosConfiguracao.size(), 2);
    // The same period again is offered once, and told.
    QVERIFY2(Global.AvisosConfiguracao[1].contains(QStringLiteral("ListaCompetencias4")) &&
                 Global.AvisosConfiguracao[1].contains(
                     QStringLiteral("competência 03/2020 repetida; a entrada a oferece uma vez")),
             qPrintable(Global.AvisosConfiguracao[1]));
    QVERIFY2(Global.AvisosConfiguracao[0].contains(QStringLiteral("ListaCompetencias2")) &&
                 Global.AvisosConfiguracao[0].contains(QStringLiteral("\"3/20\"")) &&
                 Global.AvisosConfiguracao[0].contains(QStringLiteral("a entrada não a oferece")),
             qPrintable(Global.AvisosConfiguracao[0]));
  }

  // The profile's years are read as every year is: one of two digits, of a year the system
  // does not serve or no number is told with its key and not offered.
  void anosDoPerfil() {
    escreveClientes(QStringLiteral("[dados_cliente]\ncodigo=0\n"));
    escrevePerfis(
        QStringLiteral("[perfil_0]\nListaAnos1= 2020 \nListaAnos2=20\n"
                       "ListaAnos3=0020\nListaAnos4=dois mil\nListaAnos5=2019\n"));
    IniciaGlobaisEm(dir.path());
    QCOMPARE(Global.ListaAnos, (QStringList{"2020", "2019"}));
    QCOMPARE(Global.AvisosConfiguracao.size(), 3);
    const QStringList chaves{"ListaAnos2", "ListaAnos3", "ListaAnos4"};
    const QStringList valores{"\"20\"", "\"0020\"", "\"dois mil\""};
    for (int i = 0; i < 3; ++i)
      QVERIFY2(Global.AvisosConfiguracao[i].contains(chaves[i]) &&
                   Global.AvisosConfiguracao[i].contains(valores[i]) &&
                   Global.AvisosConfiguracao[i].contains(
                       QStringLiteral("as listas de anos não o oferecem")),
               qPrintable(Global.AvisosConfiguracao[i]));
  }

  void perfilDoCodigo() {
    escreveClientes(QStringLiteral("[dados_cliente]\ncodigo=12\nrede=1\nipnome=servidor-folha\n"));
    escrevePerfis(
        QStringLiteral("[perfil_3]\nOrgaoNome=OUTRO\n"
                       "[Perfil_12]\n"
                       "OrgaoNome=CÂMARA MUNICIPAL DE SÃO JOSÉ\n"
                       "OrgaoCNPJ=12.345.678/0001-90\n"
                       "OrgaoIdEmpresa=01\n"
                       "OrgaoCodigoUA=0000\n"
                       "OrgaoCidade=SÃO JOSÉ\n"
                       "ListaOrgaos1=0000 - 01 - 12.345.678/0001-90 - CÂMARA MUNICIPAL\n"
                       "ListaCompetencias1=02/2020\n"
                       "ListaCompetencias2=13/2019\n"
                       "ListaCompetencias3=01/2020\n"
                       "ListaCompetencias5=03/2020\n"
                       "ListaAnos1=2020\nListaAnos2=2019\n"
                       "EventoConsignadoBB=$2EE\n"
                       "NSAAutomatico=1\n"));
    IniciaGlobaisEm(dir.path());
    QCOMPARE(Global.OrgaoNome, QStringLiteral("CÂMARA MUNICIPAL DE SÃO JOSÉ"));
    QCOMPARE(Global.OrgaoCidade, QStringLiteral("SÃO JOSÉ"));
    QCOMPARE(Global.OrgaoCNPJ, QStringLiteral("12.345.678/0001-90"));
    // The profile's order is kept, a thirteenth-salary period among monthly ones; the list
    // ends at the first missing number.
    QCOMPARE(Global.ListaCompetencias, (QStringList{"02/2020", "13/2019", "01/2020"}));
    QCOMPARE(Global.ListaAnos, (QStringList{"2020", "2019"}));
    QCOMPARE(Global.ListaOrgaos.size(), 1);
    QCOMPARE(Global.ListaOrgaos[0].id, QStringLiteral("01"));
    QCOMPARE(Global.ListaOrgaos[0].cnpj, QStringLiteral("12.345.678/0001-90"));
    // That CNPJ fails its check digits: kept as written, and told at start-up with the key.
    QCOMPARE(Global.AvisosConfiguracao.size(), 2);
    QVERIFY2(Global.AvisosConfiguracao[0].startsWith(
                 QStringLiteral("A configuração OrgaoCNPJ (seção [perfil_12] de ")) &&
                 Global.AvisosConfiguracao[0].contains(
                     QStringLiteral("perfis.ini): CNPJ \"12.345.678/0001-90\" inválido; nenhum "
                                    "arquivo gerado a aceita, e o sistema a usa como está.")),
             qPrintable(Global.AvisosConfiguracao[0]));
    QVERIFY2(Global.AvisosConfiguracao[1].startsWith(
                 QStringLiteral("A configuração ListaOrgaos1 (seção [perfil_12] de ")),
             qPrintable(Global.AvisosConfiguracao[1]));
    QCOMPARE(Global.EventoConsignadoBB, 750);
    QCOMPARE(Global.EventoConsignadoCaixa, 550);  // defaults for what the profile omits
    QCOMPARE(Global.EventoConsignadoBV, 880);
    QCOMPARE(Global.NSAAutomatico, true);
    QCOMPARE(Global.MesDe30Dias, true);
    QCOMPARE(Global.SeparadorServidor, QStringLiteral(":"));
    QCOMPARE(Global.CodigoEmpresaHolerite, QStringLiteral("000000000"));
    // No server in the profile: ipnome is the server.
    QCOMPARE(Global.ServidorBanco, QStringLiteral("servidor-folha"));
  }

  void perfilComServidorProprio() {
    escreveClientes(QStringLiteral("[dados_cliente]\nipnome=outro\n"));
    escrevePerfis(QStringLiteral("[perfil_0]\nServidorBanco=10.0.0.5\n"));
    IniciaGlobaisEm(dir.path());
    QCOMPARE(Global.ServidorBanco, QStringLiteral("10.0.0.5"));
  }

  // A program given an installation folder: that folder's clientes.ini and profile, whatever
  // the current directory holds; a relative folder is taken from the current directory.
  void pastaDada() {
    escreveClientes(
        QStringLiteral("[dados_cliente]\ncodigo=3\n[instalacao]\nsenha_operador=7654321\n"));
    escrevePerfis(QStringLiteral("[perfil_3]\nOrgaoNome=CÂMARA\nMesDe30Dias=0\n"));
    QTemporaryDir outra;
    EscreveArquivoWin1252(QDir(outra.path()).filePath(QStringLiteral("clientes.ini")),
                          QStringLiteral("[dados_cliente]\ncodigo=5\n"));
    const QString antes = QDir::currentPath();
    QDir::setCurrent(outra.path());
    ReiniciaGlobais();
    InitializeGlobals(QDir(outra.path()).relativeFilePath(dir.path()));
    QDir::setCurrent(antes);
    QVERIFY(QDir::isAbsolutePath(Global.PastaSistema));
    QCOMPARE(QFileInfo(Global.PastaSistema).canonicalFilePath(),
             QFileInfo(dir.path()).canonicalFilePath());
    QCOMPARE(Global.CodigoCliente, 3);
    QCOMPARE(Global.OrgaoNome, QStringLiteral("CÂMARA"));
    QCOMPARE(Global.MesDe30Dias, false);
    QCOMPARE(Global.SenhaOperador, QStringLiteral("7654321"));
    QCOMPARE(Global.BancoTamaril,
             QDir(Global.PastaSistema).filePath(QStringLiteral("TAMARIL.FDB")));
  }

  void eventosDoSistema() {
    IniciaGlobaisEm(dir.path());
    QCOMPARE(Global.EventosSistemaCodigos.tamanho(), 20);
    QCOMPARE(Global.EventosSistemaCodigos[1], QStringLiteral("100"));
    QCOMPARE(Global.EventosSistemaNomes[1], QStringLiteral("Salário base"));
    QCOMPARE(Global.EventosSistemaNomes[8], QStringLiteral("Decênio"));
    QCOMPARE(Global.EventosSistemaCodigos[13], QStringLiteral("898"));
    QCOMPARE(Global.EventosSistemaCodigos[20], QStringLiteral("999"));
    QCOMPARE(Global.EventosSistemaNomes[20], QStringLiteral("IRRF"));
    for (int i = 1; i <= 20; ++i)
      QCOMPARE(Global.EventosSistemaTipos[i], i <= 13 ? QStringLiteral("C") : QStringLiteral("D"));
  }

  void padroesDaSessao() {
    IniciaGlobaisEm(dir.path());
    QCOMPARE(Global.CorFaixa1, QStringLiteral("clSilver"));
    QCOMPARE(Global.CorFaixa2, QStringLiteral("clWhite"));
    QCOMPARE(Global.CorSubFaixa1, QStringLiteral("clSkyBlue"));
    QCOMPARE(Global.CorSubFaixa2, QStringLiteral("clWhite"));
    QCOMPARE(Global.CorCabecalhoColunas, QStringLiteral("clSilver"));
    QVERIFY(Global.AlternaCorFaixa);
    QVERIFY(Global.AlternaCorSubFaixa);
    QVERIFY(!Global.LoginEfetuado);
    QCOMPARE(Global.SenhaManutencao, QStringLiteral("TRIMBALOQUEZ"));
    QCOMPARE(Global.SenhaOperador, QStringLiteral("3140526"));
    QCOMPARE(Global.UsuarioBanco, QStringLiteral("sysdba"));
    QCOMPARE(Global.SenhaImportacao, QStringLiteral("357"));
    QVERIFY(Global.ChaveSenha > 0);
    QVERIFY(Global.PeriodoFolha.mm().isEmpty());
    QVERIFY(Global.IdUsuario.isEmpty());
  }

  void segredosSaoConfiguraveis() {
    escreveClientes(QStringLiteral(
        "[instalacao]\nsenha_banco=outra\nsenha_manutencao=XYZ\nsenha_operador=7654321\n"
        "senha_importacao=912\nusuario_banco=FOLHA\nnome_estado=ESTADO DE SERGIPE\n"));
    IniciaGlobaisEm(dir.path());
    QCOMPARE(Global.SenhaBanco, QStringLiteral("outra"));
    QCOMPARE(Global.SenhaManutencao, QStringLiteral("XYZ"));
    QCOMPARE(Global.SenhaOperador, QStringLiteral("7654321"));
    QCOMPARE(Global.SenhaImportacao, QStringLiteral("912"));
    QCOMPARE(Global.UsuarioBanco, QStringLiteral("FOLHA"));
    QCOMPARE(Global.NomeEstado, QStringLiteral("ESTADO DE SERGIPE"));
  }

  // The samples of clientes.ini and perfis.ini in the README, copied as they are, give the
  // session they describe: no comment sticks to a value, and what the sample leaves at its
  // default stays at the default.
  void exemplosDoReadme() {
    QFile leia(QStringLiteral(FOLHA_README));
    QVERIFY(leia.open(QIODevice::ReadOnly));
    const QString readme = QString::fromUtf8(leia.readAll());
    const QRegularExpression bloco(QStringLiteral("```ini\n(.*?)```"),
                                   QRegularExpression::DotMatchesEverythingOption);
    QString clientes, perfis;
    for (auto it = bloco.globalMatch(readme); it.hasNext();) {
      const QString texto = it.next().captured(1);
      if (texto.startsWith(QStringLiteral("[dados_cliente]"))) clientes = texto;
      if (texto.startsWith(QStringLiteral("[perfil_0]"))) perfis = texto;
    }
    QVERIFY(!clientes.isEmpty() && !perfis.isEmpty());
    for (const QString& texto : {clientes, perfis})
      for (const QString& linha : texto.split(u'\n')) {
        if (linha.startsWith(u';') || linha.startsWith(u'[')) continue;
        QVERIFY2(!linha.contains(u';'), qPrintable(linha));
      }

    escrevePerfis(perfis);
    IniciaGlobaisEm(dir.path());
    const TGlobais padrao = Global;
    escreveClientes(clientes);
    IniciaGlobaisEm(dir.path());
    QCOMPARE(Global.CodigoCliente, 0);
    QCOMPARE(Global.ModoWeb, false);
    QCOMPARE(Global.ModoRede, false);
    QCOMPARE(Global.UsuarioBanco, QStringLiteral("sysdba"));
    QCOMPARE(Global.SenhaBanco, padrao.SenhaBanco);
    QCOMPARE(Global.SenhaManutencao, padrao.SenhaManutencao);
    QCOMPARE(Global.SenhaOperador, padrao.SenhaOperador);
    QCOMPARE(Global.BancoTamaril, padrao.BancoTamaril);
    QCOMPARE(Global.NomeEstado, QStringLiteral("ESTADO DE ALAGOAS"));
    QCOMPARE(Global.OrgaoNome, QStringLiteral("PREFEITURA MUNICIPAL DE EXEMPLO"));
    QCOMPARE(Global.OrgaoEndereco, QStringLiteral("RUA DO COMÉRCIO, 100"));
    QCOMPARE(Global.BancoRemoto, QString());
    QCOMPARE(Global.ServidorBanco, QString());
    QCOMPARE(Global.ListaCompetencias, (QStringList{"01/2020", "13/2019"}));
    QCOMPARE(Global.ListaAnos, QStringList{"2020"});
    QCOMPARE(Global.EventoConsignadoBV, 880);
  }

  void reiniciaLimpaTudo() {
    Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("05"), Global.PeriodoFolha.aaaa());
    Global.RegistroSelecionado[3] = QStringLiteral("x");
    ReiniciaGlobais();
    QVERIFY(Global.PeriodoFolha.mm().isEmpty());
    QVERIFY(Global.RegistroSelecionado[3].isEmpty());
    QVERIFY(Global.EventosSistemaCodigos[1].isEmpty());
  }

  // A settings write never adds a line: a value (or a section or key name) with a line end or a
  // NUL is refused naming it, and the file's text stays as it was. Written whole or not at all,
  // the profile too: "X<CR><LF>BancoRemoto=..." never becomes a key nobody chose.
  void nenhumaGravacaoAcrescentaLinha_data() {
    QTest::addColumn<QString>("secao");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("visto");
    const QString s = QStringLiteral("dados_cliente"), k = QStringLiteral("nome");
    QTest::newRow("CR LF no valor") << s << k << QStringLiteral("X\r\nBancoRemoto=1") << "\\x0D";
    QTest::newRow("LF no valor") << s << k << QStringLiteral("X\nrede=1") << "\\x0A";
    QTest::newRow("CR no valor") << s << k << QStringLiteral("X\rrede=1") << "\\x0D";
    QTest::newRow("NUL no valor") << s << k << QStringLiteral("X") + QChar(0) + u'Y' << "\\x00";
    QTest::newRow("LF na chave") << s << QStringLiteral("nome\nrede") << QStringLiteral("X")
                                 << "\\x0A";
    QTest::newRow("LF na seção") << QStringLiteral("a]\n[b") << k << QStringLiteral("X") << "\\x0A";
  }
  void nenhumaGravacaoAcrescentaLinha() {
    QFETCH(QString, secao);
    QFETCH(QString, chave);
    QFETCH(QString, valor);
    QFETCH(QString, visto);
    IniWindows ini = IniWindows::deTexto(QStringLiteral("[dados_cliente]\nnome=A\n"));
    const QString antes = ini.texto();
    try {
      ini.escrever(secao, chave, valor);
      QFAIL("gravado");
    } catch (const Recusa& e) {
      QVERIFY2(e.texto().contains(visto) && e.texto().contains(QStringLiteral("nada foi gravado")),
               qPrintable(e.texto()));
    }
    QCOMPARE(ini.texto(), antes);
    if (valor == u"X") return;
    TPerfilCliente p;
    p.OrgaoNome = valor;
    IniWindows perfis;
    QVERIFY_THROWS_EXCEPTION(Recusa, GravaPerfilCliente(perfis, 0, p));
  }

  void valorEntreAspasEGravacao() {
    IniWindows ini = IniWindows::deTexto(QStringLiteral("[a]\nx=\"  com brancos \"\ny='z'\n"));
    QCOMPARE(ini.lerTexto(QStringLiteral("A"), QStringLiteral("X")),
             QStringLiteral("  com brancos "));
    QCOMPARE(ini.lerTexto(QStringLiteral("a"), QStringLiteral("y")), QStringLiteral("z"));
    ini.escrever(QStringLiteral("A"), QStringLiteral("novo"), QStringLiteral("Conceição"));
    const QString arquivo = QDir(dir.path()).filePath(QStringLiteral("x.ini"));
    ini.salvar(arquivo);
    IniWindows lido;
    QVERIFY(lido.carregar(arquivo));
    QCOMPARE(lido.lerTexto(QStringLiteral("a"), QStringLiteral("NOVO")),
             QStringLiteral("Conceição"));
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // With the line end the rest of the file has.
    QVERIFY(bytes.contains("Concei\xE7\xE3o\n"));
  }
};

QTEST_APPLESS_MAIN(TstConfiguracao)
#include "tst_configuracao.moc"
