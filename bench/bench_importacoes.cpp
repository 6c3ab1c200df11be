// The consignment import and the monthly payroll sheet on sheets of many lines: time and peak
// memory of each, and whether the memory grows with the file or stays within a batch.
//
//   bench_importacoes [--linhas N] [--servidores S]
//
// Each import runs twice, on a sheet of N / 4 lines and on one of N (default 1,000,000), each
// in a process of its own (a new installation with S employees, default 20,000), so that each
// peak is its own. For each it prints the file's size, the reading (the sheet read and
// checked), the writing (one transaction), the peak resident memory after reading and at the
// end, then the memory the larger sheet took over the smaller for each byte more of file:
// about 0 when memory is bounded by a batch, 1 or more when the file is held, or more.
//
// A child run: bench_importacoes --consignados LINHAS SERVIDORES or --mensal LINHAS
// SERVIDORES, printing one line "resultado: <bytes> <leitura s> <gravação s> <pico após a
// leitura MB> <pico MB> <linhas gravadas>".
#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

#include "../bench/CorpoSintetico.h"
#include "../bench/InstalacaoSintetica.h"
#include "app/dados/Conexao.h"
#include "app/planilha/PlanilhaCsv.h"
#include "consignments/Credores.h"
#include "consignments/ImportacaoConsignados.h"
#include "imports/planilhas/ImportacaoMensal.h"

namespace {

constexpr int kGruposPorLinha = 2;
const std::array<int, 6> kBases = {750, 550, 850, 860, 870, 880};
const char* const kBancos[] = {"001", "104", "237", "394", "318", "655"};

double segundos(const QElapsedTimer& t) {
  return double(t.nsecsElapsed()) / 1e9;
}

// Peak resident memory of the process so far, in MB.
double picoMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024.0;
}

void cadastraServidores(bd::Conexao& con, int servidores) {
  bench::emLote(
      con, QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR) VALUES (?, ?)"),
      servidores, [](int i) {
        return QVector<bd::Valor>{bench::id8(i + 1), QStringLiteral("SERVIDOR %1").arg(i + 1)};
      });
  con.executar(
      QStringLiteral("INSERT INTO PARAMETROS (MES, ANO, SITUACAO) VALUES ('03', "
                     "'2020', 'ABERTA')"));
}

// A line per loan, the employee's lines together (as the manager sends them), his loans
// spread over the six lenders so that none passes its ten events.
void escreveConsignados(const QString& caminho, int linhas, int servidores) {
  QFile f(caminho);
  if (!f.open(QIODevice::WriteOnly)) qFatal("não abriu %s", qPrintable(caminho));
  f.write("MATRICULA;MES;ANO;BANCO;PRAZO;TOTAL;VALOR;CPF\r\n");
  const int porServidor = (linhas + servidores - 1) / servidores;
  for (int i = 0; i < linhas; ++i) {
    const int servidor = i / porServidor + 1;
    const int n = i % porServidor;
    f.write(QStringLiteral("%1;3;2020;%2;%3;24;%4,%5;123.456.789-09\r\n")
                .arg(servidor)
                .arg(QString::fromLatin1(kBancos[n % 6]))
                .arg(n % 24 + 1)
                .arg(100 + i % 900)
                .arg(i % 100, 2, 10, QChar(u'0'))
                .toLatin1());
  }
}

// Each line an employee (in turn) and two groups whose events differ from every other line
// of his, so that every group is an entry to book.
void escreveMensal(const QString& caminho, int linhas, int servidores) {
  QFile f(caminho);
  if (!f.open(QIODevice::WriteOnly)) qFatal("não abriu %s", qPrintable(caminho));
  f.write("A;B;C;D;E\r\n");
  for (int i = 0; i < linhas; ++i) {
    const int servidor = i % servidores + 1;
    const int volta = i / servidores;
    QString linha = QStringLiteral(";;;;%1;;;;;;;;").arg(servidor);
    for (int g = 0; g < kGruposPorLinha; ++g)
      linha += QStringLiteral(";%1;EVENTO %1;30;%2,%3;0")
                   .arg(100 + volta * kGruposPorLinha + g)
                   .arg(10 + i % 990)
                   .arg(i % 100, 2, 10, QChar(u'0'));
    f.write((linha + QStringLiteral("\r\n")).toLatin1());
  }
}

int filho(bool consignados, int linhas, int servidores) {
  QTemporaryDir pasta;
  bd::Conexao con;
  bench::AbreInstalacaoNova(pasta.path(), con);
  cadastraServidores(con, servidores);
  const QString caminho = pasta.filePath(QStringLiteral("planilha.csv"));
  const QList<consignados::Credor> credores = consignados::Credores(kBases);
  if (consignados) {
    consignados::CadastraEventos(con, credores, {});
    escreveConsignados(caminho, linhas, servidores);
  } else {
    if (servidores * 900 / kGruposPorLinha < linhas)
      qFatal("servidores de menos para %d linhas de eventos distintos", linhas);
    escreveMensal(caminho, linhas, servidores);
  }
  const qint64 bytes = QFileInfo(caminho).size();
  QElapsedTimer t;
  t.start();
  // Each import reads and checks the sheet whole before it writes (the window's reading and
  // check for the monthly sheet): that is the reading; the writing reads it again.
  const planilha::PlanilhaCsv p = planilha::PlanilhaCsv::abre(caminho);
  if (!consignados) importacoes::LeMensal(p);
  const double leitura = segundos(t);
  const double picoLeitura = picoMb();
  t.restart();
  const int gravadas =
      consignados ? consignados::ImportaMensal(con, p, Periodo::De(3, 2020), credores).importados
                  : importacoes::GravaMensal(con, p, Periodo::De(3, 2020), false).lancamentos;
  const double gravacao = segundos(t);
  std::printf("resultado: %lld %.3f %.3f %.1f %.1f %d\n", static_cast<long long>(bytes), leitura,
              gravacao, picoLeitura, picoMb(), gravadas);
  return 0;
}

struct Medida {
  qint64 bytes = 0;
  double leitura = 0, gravacao = 0, picoLeitura = 0, pico = 0;
  int gravadas = 0;
};

std::optional<Medida> mede(const QString& modo, int linhas, int servidores) {
  QProcess p;
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.start(QCoreApplication::applicationFilePath(),
          {modo, QString::number(linhas), QString::number(servidores)});
  p.waitForFinished(-1);
  const QString saida = QString::fromUtf8(p.readAllStandardOutput());
  for (const QString& l : saida.split(u'\n')) {
    if (!l.startsWith(QStringLiteral("resultado: "))) continue;
    const QStringList c = l.mid(11).split(u' ');
    if (c.size() != 6) break;
    return Medida{c[0].toLongLong(), c[1].toDouble(), c[2].toDouble(),
                  c[3].toDouble(),   c[4].toDouble(), c[5].toInt()};
  }
  std::fprintf(stderr, "%s %d: a execução falhou\n%s", qPrintable(modo), linhas, qPrintable(saida));
  return std::nullopt;
}

bool comparaTamanhos(const char* nome, const QString& modo, int linhas, int servidores) {
  const auto menor = mede(modo, linhas / 4, servidores);
  const auto maior = mede(modo, linhas, servidores);
  if (!menor || !maior) return false;
  for (const Medida* m : {&*menor, &*maior})
    std::printf(
        "%s: %d linhas gravadas, arquivo %.1f MB; leitura %.2f s, gravação %.2f s, total "
        "%.2f s; pico após a leitura %.0f MB, pico %.0f MB\n",
        nome, m->gravadas, double(m->bytes) / (1024.0 * 1024.0), m->leitura, m->gravacao,
        m->leitura + m->gravacao, m->picoLeitura, m->pico);
  const double porByte = (maior->pico - menor->pico) * 1024.0 * 1024.0 /
                         std::max<double>(1.0, double(maior->bytes - menor->bytes));
  std::printf("%s: memória a mais por byte a mais de arquivo: %.2f (%s)\n", nome, porByte,
              porByte < 0.25 ? "limitada por um lote" : "cresce com o arquivo");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() == 4 && (a[1] == u"--consignados" || a[1] == u"--mensal"))
    return filho(a[1] == u"--consignados", a[2].toInt(), a[3].toInt());
  int linhas = 1'000'000, servidores = 20'000;
  for (int i = 1; i + 1 < a.size(); i += 2) {
    if (a[i] == u"--linhas")
      linhas = a[i + 1].toInt();
    else if (a[i] == u"--servidores")
      servidores = a[i + 1].toInt();
  }
  if (linhas < 4 || servidores < 1) {
    std::fprintf(stderr, "uso: bench_importacoes [--linhas N] [--servidores S]\n");
    return 2;
  }
  std::fflush(stdout);
  const bool ok =
      comparaTamanhos("consignados", QStringLiteral("--consignados"), linhas, servidores) &&
      comparaTamanhos("folha mensal", QStringLiteral("--mensal"), linhas, servidores);
  return ok ? 0 : 1;
}
