#include <sys/mount.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <optional>

#include "app/admin/Instalacao.h"
#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "app/nucleo/GravacaoArquivo.h"
#include "bank/Cnab240.h"
#include "bank/SelecaoRemessa.h"
#include "reports/engine/ConjuntoDados.h"
#include "reports/engine/Exportacao.h"
#include "reports/engine/Relatorio.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"

namespace {

// The files a clerk takes, each by the writer that makes it.
enum class Escritor { Configuracao, Texto, Csv, Pdf, Html, Banco };

// A small memory disk mounted on `ponto` while it lives, where the test may mount one (the
// superuser); none elsewhere.
class DiscoPequeno {
 public:
  explicit DiscoPequeno(const QString& ponto) : ponto_(QFile::encodeName(ponto)) {
    montado_ = ::mount("tmpfs", ponto_.constData(), "tmpfs", 0, "size=512k,mode=0777") == 0;
  }
  ~DiscoPequeno() {
    if (montado_) ::umount2(ponto_.constData(), MNT_DETACH);
  }
  bool montado() const { return montado_; }

  // Fills the disk with a file of its own until the disk refuses a byte, then gives back
  // `livre` bytes of it.
  void enche(const QString& arquivo, qint64 livre) {
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray bloco(4096, 'z');
    while (f.write(bloco) == bloco.size()) {
    }
    QVERIFY(f.resize(std::max<qint64>(0, f.size() - livre)));
  }

 private:
  QByteArray ponto_;
  bool montado_ = false;
};

// The full disk's answer met at every write of the one way, while it lives.
class DiscoCheioInjetado {
 public:
  DiscoCheioInjetado()
      : anterior_(gravacao::InjetaNaGravacao([](gravacao::Etapa e, const QString&) {
          return e == gravacao::Etapa::Escrita ? ENOSPC : 0;
        })) {}
  ~DiscoCheioInjetado() { gravacao::InjetaNaGravacao(anterior_); }

 private:
  gravacao::InjecaoNaGravacao anterior_;
};

QByteArray conteudo(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ausente)");
}

// A listing of many pages, with a picture, large enough to pass a few free blocks.
rel::Documento documento() {
  rel::ConjuntoLinhas dados;
  QVector<QVector<bd::Valor>> v;
  for (int i = 1; i <= 600; ++i)
    v.append({QStringLiteral("%1").arg(i, 5, 10, QChar(u'0')),
              QStringLiteral("BANCO NÚMERO %1").arg(i),
              bd::Valor(Dinheiro::deCentavos(123456 * i))});
  dados.defineLinhas(rel::LinhasDe({"IDBANCO", "BANCO", "VALOR"}, v));
  rel::Relatorio r;
  r.titulo = QStringLiteral("Relatório dos Bancos");
  r.defineDados(&dados);
  rel::Banda& cab = r.adicionaBanda(rel::TipoBanda::CabecalhoPagina, QStringLiteral("Cab"), 20);
  QImage logo(40, 40, QImage::Format_RGB32);
  logo.fill(Qt::darkGreen);
  cab.imagem(QStringLiteral("Imagem"), QRectF(0, 0, 15, 15)).imagem = logo;
  cab.rotulo(QStringLiteral("Titulo"), r.titulo, QRectF(20, 2, 150, 5), rel::Arial(10, true));
  rel::Banda& det = r.adicionaBanda(rel::TipoBanda::Detalhe, QStringLiteral("Detalhe"), 4.5);
  det.campo(QStringLiteral("IDBANCO"), QStringLiteral("IDBANCO"), QRectF(0, 0.5, 20, 3.5),
            rel::Arial(7));
  det.campo(QStringLiteral("BANCO"), QStringLiteral("BANCO"), QRectF(25, 0.5, 120, 3.5),
            rel::Arial(7));
  det.campo(QStringLiteral("VALOR"), QStringLiteral("VALOR"), QRectF(150, 0.5, 40, 3.5),
            rel::Arial(7), rel::Alinhamento::Direita, QStringLiteral("###,###,##0.00"));
  return r.prepara();
}

// One employee of 01/2020 paid by the agreement's bank, and the agreement.
cnab240::Remessa remessaDeUmServidor(bd::Conexao& con) {
  con.executar(QStringLiteral(
      "INSERT INTO CONVENIOS (COD_CONVENIO, CONVENIO, EMPRESA_BANCO_CODIGO, EMPRESA_BANCO, "
      "EMPRESA_NUMEROCONVENIO, AGENCIA, AGENCIA_DIGITO, CONTACORRENTE, CONTACORRENTE_DIGITO, "
      "EMPRESA, EMPRESA_CNPJ, EMPRESA_ENDERECO, EMPRESA_NUMERO, EMPRESA_BAIRRO, EMPRESA_CIDADE, "
      "EMPRESA_CEP1, EMPRESA_CEP2, TIPO_COMPROMISSO, CODIGO_COMPROMISSO, REMESSA) VALUES ('001', "
      "'FOLHA', '104', 'CAIXA', '123456', '01234', '5', '000300012345', '6', 'PREFEITURA "
      "MUNICIPAL DE TESTE', '12345678000195', 'RUA DO COMERCIO', '00100', 'CENTRO', 'MACEIO', "
      "'57000', '123', '02', '0009', 0)"));
  const QString id = QStringLiteral("00000042");
  Insere(con,
         ServidorTeste{.id = id, .nome = QStringLiteral("ANA"), .banco = QStringLiteral("00104")});
  Insere(con, MensalTeste{.servidor = id, .bruto = R("100,00"), .liquido = R("100,00")});
  InsereConta(con, id,
              {QStringLiteral("01234"), QStringLiteral("1"), QStringLiteral("000000012345"),
               QStringLiteral("2"), QStringLiteral("001"), QStringLiteral("529.982.247-25")});
  bd::Linha convenio;
  {
    bd::Transacao t(con);
    convenio = *t.primeira(QStringLiteral("SELECT * FROM CONVENIOS"));
  }
  cnab240::Remessa r;
  r.perfil = cnab240::Perfil::CaixaNSGD;
  r.convenio = cnab240::ColunasDe(convenio);
  r.selecao = remessa::CarregaSelecao(con, Periodo::De(1, 2020), QStringLiteral("104"), {});
  r.pagamento = QDate(2020, 5, 29);
  r.nsa = QStringLiteral("000007");
  r.geracao = QDateTime(QDate(2020, 6, 1), QTime(14, 5, 9));
  r.periodo = Periodo::De(5, 2020);
  return r;
}

}  // namespace

Q_DECLARE_METATYPE(Escritor)

// A disk that fills while a file the clerk takes is written: the settings through the
// installation tool ("tavor-folha-admin manutencao"), a report exported in each format, a bank
// file. The disk is a small memory disk filled for real where the test may mount one (the
// superuser), else the one way of putting a file in place meets the full disk's answer at its
// writes. Either way the earlier file stays as it was, or no file is left, nothing cut lies
// beside it, and the clerk reads that the disk is full, never that the file was written.
class TstDiscoCheio : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;
  std::optional<cnab240::Remessa> remessaDoBanco;

 private slots:
  void initTestCase() {
    banco.emplace();
    remessaDoBanco = remessaDeUmServidor(banco->conexao());
  }
  void cleanupTestCase() { banco.reset(); }

  void discoCheio_data() {
    QTest::addColumn<Escritor>("escritor");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("anterior");
    QTest::addColumn<qint64>("livre");
    QTest::newRow("clientes.ini pela ferramenta de instalação")
        << Escritor::Configuracao << "clientes.ini" << true << qint64(0);
    for (const auto& [escritor, formato] :
         {std::pair{Escritor::Texto, "texto"}, std::pair{Escritor::Csv, "CSV"},
          std::pair{Escritor::Pdf, "PDF"}, std::pair{Escritor::Html, "HTML"}}) {
      const QString nome = QStringLiteral("Relatorio.") + QString::fromLatin1(formato).toLower();
      QTest::addRow("relatório em %s sobre o anterior, disco cheio", formato)
          << escritor << nome << true << qint64(0);
      // The disk takes the first blocks and refuses the rest.
      QTest::addRow("relatório em %s novo, 8 KiB livres", formato)
          << escritor << nome << false << qint64(8192);
    }
    QTest::newRow("arquivo do banco novo")
        << Escritor::Banco << "CNAB240.REM" << false << qint64(0);
    QTest::newRow("arquivo do banco sobre o anterior")
        << Escritor::Banco << "CNAB240.REM" << true << qint64(0);
  }
  void discoCheio() {
    QFETCH(Escritor, escritor);
    QFETCH(QString, nome);
    QFETCH(bool, anterior);
    QFETCH(qint64, livre);
    QTemporaryDir ponto;
    DiscoPequeno disco(ponto.path());
    const QDir pasta(ponto.path());
    const QString arquivo = pasta.filePath(nome);
    const QString enchimento = pasta.filePath(QStringLiteral("enchimento"));
    const QByteArray antes = "[dados_cliente]\r\ncodigo=7\r\nrede=1\r\nipnome=servidor\r\n";
    QStringList ficam{QStringLiteral("enchimento")};
    if (escritor == Escritor::Configuracao) {
      // The tool writes only into an installation's folder.
      QFile banco(pasta.filePath(QStringLiteral("SOLVANE.FDB")));
      QVERIFY(banco.open(QIODevice::WriteOnly));
      ficam << QStringLiteral("SOLVANE.FDB");
    }
    if (anterior) {
      QFile f(arquivo);
      QVERIFY(f.open(QIODevice::WriteOnly));
      QCOMPARE(f.write(antes), antes.size());
      ficam << nome;
    }
    const rel::Documento d = documento();

    std::optional<DiscoCheioInjetado> injetado;
    if (disco.montado())
      disco.enche(enchimento, livre);
    else
      injetado.emplace();
    qInfo("%s", disco.montado() ? "disco de memória cheio de fato"
                                : "disco cheio injetado (nenhum disco pôde ser montado aqui)");
    if (!disco.montado()) QVERIFY(QFile(enchimento).open(QIODevice::WriteOnly));
    QString dito;
    try {
      switch (escritor) {
        case Escritor::Configuracao:
          instalacao::DefineSenhaManutencao(ponto.path(), QStringLiteral("NOVA SENHA"));
          break;
        case Escritor::Texto:
          rel::Exporta(d, arquivo, rel::FormatoExportacao::Texto);
          break;
        case Escritor::Csv:
          rel::Exporta(d, arquivo, rel::FormatoExportacao::Csv);
          break;
        case Escritor::Pdf:
          rel::Exporta(d, arquivo, rel::FormatoExportacao::Pdf);
          break;
        case Escritor::Html:
          rel::Exporta(d, arquivo, rel::FormatoExportacao::Html);
          break;
        case Escritor::Banco: {
          const arquivos::ResultadoArquivo r = cnab240::Grava(arquivo, *remessaDoBanco);
          dito = r.gravado ? QString() : r.erro;
          break;
        }
      }
    } catch (const ErroFolha& e) {
      dito = e.texto();
    }
    injetado.reset();

    QVERIFY2(!dito.isEmpty(), "a file on a full disk was taken as written");
    QVERIFY2(dito.startsWith(QStringLiteral("Não foi possível gravar o arquivo %1: não há espaço "
                                            "livre no disco.")
                                 .arg(QDir::toNativeSeparators(arquivo))),
             qPrintable(dito));
    for (const char* nunca : {"gravado", "guardada", "páginas"})
      QVERIFY2(!dito.contains(QString::fromUtf8(nunca)), qPrintable(dito));
    if (anterior)
      QCOMPARE(conteudo(arquivo), antes);
    else
      QVERIFY(!QFileInfo::exists(arquivo));
    // Nothing cut beside it.
    QStringList ha = pasta.entryList(QDir::Files | QDir::Hidden);
    ha.sort();
    ficam.sort();
    QCOMPARE(ha, ficam);
  }
};

QTEST_MAIN(TstDiscoCheio)
#include "tst_disco_cheio.moc"
