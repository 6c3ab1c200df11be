// Lays out a three-column listing on the report form frame and times it, then times the
// preview until its first page is painted. The rows come from a Firebird table through
// the frame's dataset, as a menu listing reads them; reading them is timed apart.
// Goals: layout of a report of 2,000 pages or more under 10 s; first page of the preview
// under 1 s. Run by hand: QT_QPA_PLATFORM=offscreen build/bench/bench_relatorios [rows]
// (the default, 66,000 rows, gives 2,000 pages of 33 rows).

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "app/dados/Conexao.h"
#include "app/nucleo/uGlobal.h"
#include "reports/engine/JanelaPrevia.h"
#include "reports/uFrm_Relatorio.h"

namespace {

class TFrm_RelatorioBench : public TFrm_Relatorio {
 public:
  explicit TFrm_RelatorioBench(bd::Conexao& c) : TFrm_Relatorio(c) {
    cdsDados.defineSql(
        QStringLiteral("SELECT CODIGO, NOME, VALOR FROM LISTA_BENCH ORDER BY CODIGO"));
    AdicionaColuna(QStringLiteral("Código"), QStringLiteral("CODIGO"), 0, 20,
                   rel::Alinhamento::Centro);
    AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("NOME"), 25, 150);
    AdicionaColuna(QStringLiteral("Valor"), QStringLiteral("VALOR"), 200, 40,
                   rel::Alinhamento::Direita, QString::fromLatin1(kMascaraDinheiro));
    AdicionaTotal(QStringLiteral("T1"), QStringLiteral("VALOR"), 200, 40);
  }
};

double segundos(const QElapsedTimer& t) {
  return double(t.nsecsElapsed()) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int linhas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 66000;
  InitializeGlobals();
  Global.NomeEstado = QStringLiteral("ESTADO DE ALAGOAS");
  Global.OrgaoNome = QStringLiteral("PREFEITURA MUNICIPAL");
  Global.AnoFolha = QStringLiteral("2020");

  QTemporaryDir dir;
  bd::Conexao con;
  bd::ParametrosConexao p;
  p.banco = dir.filePath(QStringLiteral("BENCH.FDB"));
  bd::OpcoesCriacao o;
  o.escritaForcada = false;
  con.criarBanco(p, o);
  con.executar(QStringLiteral(
      "CREATE TABLE ORGAO (IDORGAO VARCHAR(18) NOT NULL, ORGAO VARCHAR(100), B_LOGO BLOB)"));
  con.executar(QStringLiteral(
      "CREATE TABLE LISTA_BENCH (CODIGO VARCHAR(8), NOME VARCHAR(100), VALOR NUMERIC(15,2))"));
  con.executar(QStringLiteral("EXECUTE BLOCK AS DECLARE VARIABLE I INTEGER = 1; BEGIN "
                              "WHILE (I <= %1) DO BEGIN "
                              "INSERT INTO LISTA_BENCH (CODIGO, NOME, VALOR) "
                              "VALUES (LPAD(:I, 8, '0'), 'SERVIDOR DE NOME BEM COMPRIDO ' || :I, "
                              ":I * 0.37); I = I + 1; END END")
                   .arg(linhas));

  TFrm_RelatorioBench f(con);
  QElapsedTimer t;
  t.start();
  f.AbreOrgao();
  f.AbreDados();
  const double leitura = segundos(t);
  t.restart();
  const rel::Documento d = f.Prepara();
  const double layout = segundos(t);

  t.restart();
  double primeiraPagina = 0;
  {
    rel::JanelaPrevia janela(d);
    janela.show();
    janela.grab();  // paints the first page
    primeiraPagina = segundos(t);
  }

  const bool ok =
      d.quantidadePaginas() >= 2000 ? layout < 10.0 && primeiraPagina < 1.0 : primeiraPagina < 1.0;
  std::printf("linhas: %d  páginas: %d\n", linhas, d.quantidadePaginas());
  std::printf("leitura das linhas: %.3f s\n", leitura);
  std::printf("layout: %.3f s (meta: < 10 s para 2.000 páginas)\n", layout);
  std::printf("prévia, primeira página: %.3f s (meta: < 1 s)\n", primeiraPagina);
  std::printf("%s\n", ok ? "OK" : "ACIMA DA META");
  return ok ? 0 : 1;
}
