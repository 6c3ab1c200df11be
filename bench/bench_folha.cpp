// Times the payroll calculation against two floors: the time of merely writing the same
// entries and month records through the same data layer, one transaction per employee,
// and the time of writing them through Firebird's client interface directly, in one
// transaction (the bulk floor).
//
//   build/bench/bench_folha [--servidores N]
//     builds a synthetic body of N employees (20,000 by default) in a new installation,
//     with realistic switches, typed entries, dependants, absences, career plans and the
//     statutory tables, then times the monthly recalculation of 03/2020 and of period
//     13/2020 each against both floors, and prints the times and ratios (goals: monthly at
//     most 2 x the floor, period "13" at most 3 x; each within 2 x the bulk floor) with the
//     run's warnings (none on a sound body), and last the two ratios to the bulk floor side by
//     side.
//   build/bench/bench_folha --escala [--servidores N]
//     builds bodies of 10,000, 20,000 and 40,000 employees (N, 2 N and 4 N), each in a new
//     installation, times the monthly recalculation of 03/2020 of each and prints the time per
//     employee of the three and the ratio of the largest to the smallest (goal: within 1.15).
//   build/bench/bench_folha --instalacao FOLDER --periodo MM/AAAA
//     runs the calculation ("Atualizar Folha") on that installation's database for that
//     period and prints the employees calculated and every failure, naming the employee;
//     exit status 0 when the run completed.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>

#include "../bench/CorpoSintetico.h"
#include "../bench/GravacaoDireta.h"
#include "../bench/InstalacaoSintetica.h"
#include "app/admin/Instalacao.h"
#include "app/dados/Conexao.h"
#include "app/dados/ErroFolha.h"
#include "app/dados/Transacao.h"
#include "app/nucleo/uGlobal.h"
#include "payroll/Motor.h"
#include "rules/AjustesCalculo.h"
#include "rules/PeriodoFolha.h"

namespace {

constexpr double kMetaEmLote = 2;
constexpr double kMetaEscala = 1.15;

const char* meta(bool cumprida) {
  return cumprida ? "met" : "missed";
}

// Every failure of a run, each naming the employee, with the database's own text when the
// message is the system's.
void imprimeFalhas(const calculo::ResumoExecucao& r) {
  for (const calculo::FalhaServidor& f : r.falhas) {
    const QString quem =
        f.nome.isEmpty() ? f.servidor : f.servidor + QStringLiteral(" - ") + f.nome;
    std::printf("  %s: %s\n", qPrintable(quem), qPrintable(f.mensagem));
    if (!f.detalhe.isEmpty()) std::printf("    (banco de dados: %s)\n", qPrintable(f.detalhe));
  }
}

// The recalculation of a period; its seconds. `avisos`, when given, gets the run's warnings.
double calcula(bd::Conexao& con, const QString& mes, int& calculados,
               QStringList* avisos = nullptr) {
  QElapsedTimer t;
  t.start();
  const calculo::ResumoExecucao r = calculo::Motor(con).calcula(
      ::Periodo::LeCampos(mes, QStringLiteral("2020")), calculo::Ajustes{});
  const double segundos = t.nsecsElapsed() / 1e9;
  calculados = r.calculados;
  if (avisos) *avisos = r.avisos;
  if (!r.falhas.isEmpty()) std::printf("  %d failures:\n", int(r.falhas.size()));
  imprimeFalhas(r);
  return segundos;
}

// The run and its two floors for one period; the ratio to the floor through the data layer
// and the ratio to the bulk floor.
std::pair<double, double> mede(bd::Conexao& con, const QString& mes) {
  int calculados = 0;
  QStringList avisos;
  const double calculo = calcula(con, mes, calculados, &avisos);
  const QVector<calculo::Ficha> fichas =
      calculo::FichasDoPeriodo(con, ::Periodo::LeCampos(mes, QStringLiteral("2020")));
  // The bulk floor first, so that it deletes what the calculation wrote, as the run did.
  const double emLote = bench::GravaDireto(con.parametros(), fichas, mes, QStringLiteral("2020"));

  const QVector<calculo::Ficha> escritas =
      calculo::FichasDoPeriodo(con, ::Periodo::LeCampos(mes, QStringLiteral("2020")));
  for (qsizetype i = 0; i < fichas.size(); ++i)
    if (escritas[i].lancamentos != fichas[i].lancamentos ||
        !(escritas[i].mensal == fichas[i].mensal))
      throw std::runtime_error("the bulk floor wrote other values than the run's for employee " +
                               fichas[i].idServidor.toStdString());
  QElapsedTimer t;
  t.start();
  calculo::Gravador g(con, ::Periodo::LeCampos(mes, QStringLiteral("2020")));
  for (const calculo::Ficha& f : fichas)
    g.grava(f, f.lancamentos);
  const double piso = t.nsecsElapsed() / 1e9;
  std::printf("period %s/2020: %d employees, calculation %.2f s, floor %.2f s, ratio %.2f\n",
              qPrintable(mes), calculados, calculo, piso, calculo / piso);
  const double razao = calculo / emLote;
  std::printf(
      "period %s/2020: calculation %.2f s, bulk floor %.2f s, ratio to bulk %.2f (goal: within "
      "%.0f x the bulk floor, %s)\n",
      qPrintable(mes), calculo, emLote, razao, kMetaEmLote, meta(razao <= kMetaEmLote));
  // The body is meant to be a sound one: each warning of the run (its first line, and how
  // many employees it names) is something the body does otherwise than a real one.
  std::printf("period %s/2020: warnings of the run: %d\n", qPrintable(mes), int(avisos.size()));
  for (const QString& a : avisos) {
    const QStringList linhas = a.split(u'\n');
    std::printf("  %s%s\n", qPrintable(linhas.first()),
                linhas.size() > 1
                    ? qPrintable(QStringLiteral(" (%1 employees named)").arg(linhas.size() - 1))
                    : "");
  }
  return {calculo / piso, razao};
}

// A new installation with a synthetic body of `n` employees, opened on `con`.
void corpo(const QTemporaryDir& dir, bd::Conexao& con, int n) {
  const QString pasta = QDir(dir.path()).filePath(QStringLiteral("instalacao"));
  bench::AbreInstalacaoNova(pasta, con);
  QElapsedTimer t;
  t.start();
  bench::CriaCorpoSintetico(con, n);
  std::printf("synthetic body of %d employees built in %.1f s\n", n, t.elapsed() / 1000.0);
}

int sintetico(int n) {
  QTemporaryDir dir;
  bd::Conexao con;
  corpo(dir, con, n);
  const auto [mensal, mensalEmLote] = mede(con, QStringLiteral("03"));
  const auto [decimo, decimoEmLote] = mede(con, QStringLiteral("13"));
  std::printf("goals: monthly <= 2 x floor (%s), period \"13\" <= 3 x floor (%s)\n",
              mensal <= 2 ? "met" : "NOT met", decimo <= 3 ? "met" : "NOT met");
  // The two periods' ratios to their bulk floors side by side.
  std::printf(
      "ratio to bulk: monthly %.2f, period \"13\" %.2f (goal: within %.0f x the bulk floor; "
      "monthly %s, period \"13\" %s)\n",
      mensalEmLote, decimoEmLote, kMetaEmLote, meta(mensalEmLote <= kMetaEmLote),
      meta(decimoEmLote <= kMetaEmLote));
  con.fechar();
  return 0;
}

// The monthly run's time per employee as the body grows: nothing in it may grow faster
// than the number of employees.
int escala(int menor) {
  const int tamanhos[] = {menor, 2 * menor, 4 * menor};
  double porServidor[3] = {};
  for (int k = 0; k < 3; ++k) {
    QTemporaryDir dir;
    bd::Conexao con;
    corpo(dir, con, tamanhos[k]);
    int calculados = 0;
    const double s = calcula(con, QStringLiteral("03"), calculados);
    porServidor[k] = s * 1000 / calculados;
    std::printf("period 03/2020: %d employees, calculation %.2f s\n", calculados, s);
    con.fechar();
  }
  const double razao = porServidor[2] / porServidor[0];
  std::printf(
      "per employee: %d %.3f ms, %d %.3f ms, %d %.3f ms, ratio %d/%d %.2f (goal: within %.2f, "
      "%s)\n",
      tamanhos[0], porServidor[0], tamanhos[1], porServidor[1], tamanhos[2], porServidor[2],
      tamanhos[2], tamanhos[0], razao, kMetaEscala, meta(razao <= kMetaEscala));
  return 0;
}

int instalacaoReal(const QString& pasta, const QString& periodo) {
  const Periodo lido = Periodo::Le(periodo);
  if (!lido.valido()) {
    std::fprintf(stderr, "--periodo MM/AAAA\n");
    return 2;
  }
  InitializeGlobals(pasta);
  bd::Conexao con;
  con.abrir(instalacao::ParametrosLocais(pasta));
  QElapsedTimer t;
  t.start();
  const calculo::ResumoExecucao r =
      calculo::Motor(con).calcula(lido, regras::AjustesDaSessao(), [](int feitos, int total) {
        if (feitos % 1000 == 0 || feitos == total) std::fprintf(stderr, "%d/%d\r", feitos, total);
      });
  if (r.folhaFechada) {
    std::printf("%s\n", qPrintable(regras::MensagemFolhaFechada()));
    return 1;
  }
  std::printf("%d employees calculated in %.2f s, %d failures\n", r.calculados,
              t.elapsed() / 1000.0, int(r.falhas.size()));
  imprimeFalhas(r);
  for (const QString& a : r.avisos)
    std::printf("%s\n", qPrintable(a));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  const bool comEscala = a.contains(QStringLiteral("--escala"));
  int n = 0;
  QString pasta, periodo;
  for (int i = 1; i + 1 < a.size(); ++i) {
    if (a[i] == u"--servidores")
      n = std::max(1, a[++i].toInt());
    else if (a[i] == u"--instalacao")
      pasta = a[++i];
    else if (a[i] == u"--periodo")
      periodo = a[++i];
  }
  try {
    if (comEscala) return escala(n > 0 ? n : 10000);
    if (n == 0) n = 20000;
    return pasta.isEmpty() ? sintetico(n) : instalacaoReal(pasta, periodo);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", qPrintable(TextoDoErro(e)));
    return 1;
  }
}
