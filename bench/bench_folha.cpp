// Times the payroll calculation against its floor: the time of merely writing the same
// entries and month records through the same data layer.
//
//   build/bench/bench_folha [--servidores N]
//     builds a synthetic body of N employees (20,000 by default) in a new installation,
//     with realistic switches, typed entries, dependants, absences, career plans and the
//     statutory tables, then times the monthly recalculation of 03/2020 and of period
//     13/2020 each against its floor, and prints both and their ratio (goals: monthly at
//     most 2 x the floor, period "13" at most 3 x).
//   build/bench/bench_folha --instalacao FOLDER --periodo MM/AAAA
//     runs the calculation ("Atualizar Folha") on that installation's database for that
//     period and prints the employees calculated and the failures; exit status 0 when the
//     run completed.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "../bench/CorpoSintetico.h"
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

// The run and its floor for one period.
double mede(bd::Conexao& con, const QString& mes, int& calculados) {
  QElapsedTimer t;
  t.start();
  const calculo::ResumoExecucao r =
      calculo::Motor(con).calcula(mes, QStringLiteral("2020"), calculo::Ajustes{});
  const double calculo = t.elapsed() / 1000.0;
  calculados = r.calculados;
  if (!r.falhas.isEmpty())
    std::printf("  %d failures, the first: %s\n", int(r.falhas.size()),
                qPrintable(r.falhas[0].mensagem));
  const QVector<calculo::Ficha> fichas = calculo::FichasDoPeriodo(con, mes, QStringLiteral("2020"));
  t.restart();
  calculo::Gravador g(con, mes, QStringLiteral("2020"));
  for (const calculo::Ficha& f : fichas)
    g.grava(f, f.lancamentos);
  const double piso = t.elapsed() / 1000.0;
  std::printf("period %s/2020: %d employees, calculation %.2f s, floor %.2f s, ratio %.2f\n",
              qPrintable(mes), calculados, calculo, piso, calculo / piso);
  return calculo / piso;
}

int sintetico(int n) {
  QTemporaryDir dir;
  const QString pasta = QDir(dir.path()).filePath(QStringLiteral("instalacao"));
  bd::Conexao con;
  bench::AbreInstalacaoNova(pasta, con);
  QElapsedTimer t;
  t.start();
  bench::CriaCorpoSintetico(con, n);
  std::printf("synthetic body of %d employees built in %.1f s\n", n, t.elapsed() / 1000.0);
  int calculados = 0;
  const double mensal = mede(con, QStringLiteral("03"), calculados);
  const double decimo = mede(con, QStringLiteral("13"), calculados);
  std::printf("goals: monthly <= 2 x floor (%s), period \"13\" <= 3 x floor (%s)\n",
              mensal <= 2 ? "met" : "NOT met", decimo <= 3 ? "met" : "NOT met");
  con.fechar();
  return 0;
}

int instalacaoReal(const QString& pasta, const QString& periodo) {
  const QStringList mp = periodo.split(u'/');
  if (mp.size() != 2) {
    std::fprintf(stderr, "--periodo MM/AAAA\n");
    return 2;
  }
  InitializeGlobals(pasta);
  bd::Conexao con;
  con.abrir(instalacao::ParametrosLocais(pasta));
  QElapsedTimer t;
  t.start();
  const calculo::ResumoExecucao r = calculo::Motor(con).calcula(
      mp[0].rightJustified(2, u'0'), mp[1], regras::AjustesDaSessao(), [](int feitos, int total) {
        if (feitos % 1000 == 0 || feitos == total) std::fprintf(stderr, "%d/%d\r", feitos, total);
      });
  if (r.folhaFechada) {
    std::printf("%s\n", qPrintable(regras::MensagemFolhaFechada()));
    return 1;
  }
  std::printf("%d employees calculated in %.2f s, %d failures\n", r.calculados,
              t.elapsed() / 1000.0, int(r.falhas.size()));
  for (const calculo::FalhaServidor& f : r.falhas)
    std::printf("  %s: %s\n", qPrintable(f.servidor), qPrintable(f.mensagem));
  for (const QString& a : r.avisos)
    std::printf("%s\n", qPrintable(a));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  int n = 20000;
  QString pasta, periodo;
  for (int i = 1; i + 1 < a.size(); i += 2) {
    if (a[i] == u"--servidores") n = std::max(1, a[i + 1].toInt());
    if (a[i] == u"--instalacao") pasta = a[i + 1];
    if (a[i] == u"--periodo") periodo = a[i + 1];
  }
  try {
    return pasta.isEmpty() ? sintetico(n) : instalacaoReal(pasta, periodo);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", qPrintable(TextoDoErro(e)));
    return 1;
  }
}
