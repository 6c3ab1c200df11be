// Two report benchmarks on the report form frame, with rows from a Firebird database read
// as the report forms read them.
//
// 1. Payslips: one master row per employee and about 30 entries each as a sub-detail
//    linked by key (one query for all entries), laid out on two pages per employee. Prints
//    the time to read the rows, the layout's pages per second, the page model's size (heap
//    in use, mallinfo2) and the peak memory of the process (getrusage ru_maxrss), then the
//    preview's first page.
//    Goals: 20,000 payslips (40,000 pages) laid out with a peak under 1 GB and at 1,000
//    pages per second or more.
// 2. A three-column listing of about 2,000 pages: layout under 10 s, first page of the
//    preview under 1 s.
//
// 3. The real forms on a calculated payroll, in a process of its own (so that its peak
//    memory is its own): the synthetic body of bench_folha (20,000 employees) calculated for
//    03/2020, then the payslips of the report selector's code 3 and the composite payroll of
//    code 13 (the bank authorisation letter, its Resumo Geral and Boletim de Alterações),
//    both through the selector's dispatch. For each: the reading floor (the form's own queries
//    read through the data layer), the whole run (reading and layout), the layout, the
//    preview's first page and the peak memory, with their ratios to the floor.
//    Goals: first page under 1 s; for the payslips, the run within 1.6 x the floor and the
//    process's peak within 3 x the heap their rows take; peak under 1 GB.
//    On a shared machine a single timing swings widely: the floor is the fastest of three
//    readings, and the payslips run twice, the faster run counting.
//
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/bench_relatorios [payslips] [rows]
// [employees] (defaults: 20,000 payslips; 66,000 listing rows, 2,000 pages of 33 rows; a body
// of 20,000 employees for part 3); part 3 alone:
// build/bench/bench_relatorios --folha-calculada [employees]. Each part ends with "OK" when its
// goals were met, "ACIMA DA META" when one was missed; the exit status is 0 when every part
// completed, whatever the goals.
//
// 4. build/bench/bench_relatorios --instalacao DIR --periodo MM/AAAA --saida OUTDIR writes the
//    CSV export of every report of the report selector on a real installation (see
//    RelatoriosDaInstalacao.h).

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include <QDir>
#include <QProcess>

// The benchmarks' own helper (bench/, outside the sources' include root).
#include "../bench/CorpoSintetico.h"
#include "../bench/RelatoriosDaInstalacao.h"
#include "app/admin/Instalacao.h"
#include "app/dados/Conexao.h"
#include "app/dados/ErroFolha.h"
#include "app/nucleo/uGlobal.h"
#include "payroll/Motor.h"
#include "reports/engine/JanelaPrevia.h"
#include "reports/engine/MascaraExibicao.h"
#include "reports/uDespachoSelecao.h"
#include "reports/uFrm_AutorizacaoTransferencia.h"
#include "reports/uFrm_Relatorio.h"
#include "reports/uFrm_RelatoriosBoletim.h"
#include "reports/uFrm_RelatoriosHolerite.h"
#include "reports/uFrm_ResumoGeral.h"
#include "rules/AjustesCalculo.h"

namespace {

using rel::Alinhamento;
using rel::Arial;

double segundos(const QElapsedTimer& t) {
  return double(t.nsecsElapsed()) / 1e9;
}

// Peak resident memory of the process so far, in MB.
double picoMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024.0;
}

// Resident memory now, in MB.
double residenteMb() {
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long paginas = 0, residentes = 0;
  const int lidos = std::fscanf(f, "%ld %ld", &paginas, &residentes);
  std::fclose(f);
  return lidos == 2 ? double(residentes) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// Heap memory in use now (allocated and not freed), in MB.
double heapMb() {
  const struct mallinfo2 m = mallinfo2();
  return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

QByteArray logoJpeg() {
  QImage img(300, 300, QImage::Format_RGB32);
  img.fill(QColor(30, 90, 160));
  QByteArray b;
  QBuffer buf(&b);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "JPG");
  return b;
}

// A payslip-like form: the employee block as the detail band (a new page for each
// employee), the entries as a sub-detail linked to the employee by key, with its column
// captions and a footer of totals, the amount in words and the signature; A4 portrait.
// The letterhead with the logo and "Pág.  n/total" heads every page.
class TFrm_HoleriteBench : public TFrm_Relatorio {
 public:
  explicit TFrm_HoleriteBench(bd::Conexao& c)
      : TFrm_Relatorio(c, OpcoesPortrait()), cdsFolha_Rubricas(c) {
    cdsDados.defineSql(QStringLiteral(
        "SELECT IDSERVIDOR, NOME, CPF, RG, PIS_PASEP, CARGO, LOCACAO, CENTRO, BANCO, "
        "BANCO_AGENCIA, BANCO_CONTA, D_ADMISSAO, N_LIQUIDO, CAST(:MES AS VARCHAR(2)) AS MES, "
        "CAST(:ANO AS VARCHAR(4)) AS ANO FROM SERVIDORES_BENCH ORDER BY LOCACAO, NOME"));
    cdsFolha_Rubricas.defineSql(QStringLiteral(
        "SELECT F.IDSERVIDOR, F.IDEVENTO, E.EVENTO, F.AUTOMATICA, F.REFERENCIA, F.TIPO, "
        "F.N_VALOR, F.I_PRAZO, F.I_PRAZOT FROM FINANCEIRO_BENCH F "
        "LEFT JOIN EVENTOS_BENCH E ON E.IDEVENTO = F.IDEVENTO "
        "WHERE F.MES = :MES AND F.ANO = :ANO ORDER BY F.TIPO, F.IDEVENTO"));
    cdsFolha_Rubricas.ligaPorChave({QStringLiteral("IDSERVIDOR")});
    NumeroPagina->comTotal = true;
    montaFuncionario();
    montaLancamentos();
  }

  static OpcoesFormulario OpcoesPortrait() {
    OpcoesFormulario o = OpcoesFormulario::Periodo();
    o.orientacao = rel::Orientacao::Retrato;
    return o;
  }

  rel::ConjuntoConsulta cdsFolha_Rubricas;
  rel::SubDetalhe* QRSubDetail1 = nullptr;
  rel::Controle* TTT1 = nullptr;
  rel::Controle* TTT2 = nullptr;
  rel::Controle* TTT3 = nullptr;
  Dinheiro creditos, debitos;

 private:
  void montaFuncionario() {
    const double w = LarguraUtil();
    rel::Banda& d = *DetailBand1;
    d.altura = 52;
    d.forcaNovaPagina = true;
    d.linhaHorizontal(QStringLiteral("L1"), 0.5, 0, w);
    const QStringList rotulos{
        "Matricula :", "Servidor  :",       "CPF :",   "RG :",      "PIS/PASEP :", "Cargo :",
        "Locação  :",  "Centro de Custo :", "Banco :", "Agência :", "Conta :",     "Admissão :"};
    const QStringList campos{"IDSERVIDOR", "NOME",          "CPF",         "RG",
                             "PIS_PASEP",  "CARGO",         "LOCACAO",     "CENTRO",
                             "BANCO",      "BANCO_AGENCIA", "BANCO_CONTA", "D_ADMISSAO"};
    for (int i = 0; i < rotulos.size(); ++i) {
      const double x = (i % 2) * (w / 2), y = 2 + (i / 2) * 7;
      d.rotulo(QStringLiteral("R%1").arg(i), rotulos[i], QRectF(x, y, 28, 4), Arial(8, true));
      d.campo(campos[i], campos[i], QRectF(x + 30, y, w / 2 - 32, 4), Arial(8));
    }
    d.linhaHorizontal(QStringLiteral("L2"), 51, 0, w);
    d.antesImprimir = [this](rel::Banda& b, bool& i) {
      DetailBand1BeforePrint(b, i);
      creditos = debitos = Dinheiro();
    };
  }

  void montaLancamentos() {
    const double w = LarguraUtil();
    QRSubDetail1 =
        &QR_Relatorio.adicionaSubDetalhe(QStringLiteral("QRSubDetail1"), 7, cdsFolha_Rubricas);
    rel::SubDetalhe& s = *QRSubDetail1;
    s.imprimeSeVazio = true;
    rel::Banda& cab = QR_Relatorio.adicionaCabecalho(s, QStringLiteral("GroupHeaderBand1"), 7);
    cab.cor = QColor(Qt::lightGray);
    const struct {
      const char* titulo;
      const char* campo;
      double x, largura;
      Alinhamento a;
      const char* mascara;
    } colunas[] = {
        {"Rubrica", "IDEVENTO", 0, 14, Alinhamento::Centro, ""},
        {"Descrição", "EVENTO", 16, 80, Alinhamento::Esquerda, ""},
        {"Aut.", "AUTOMATICA", 98, 8, Alinhamento::Centro, ""},
        {"Referência", "REFERENCIA", 108, 24, Alinhamento::Centro, ""},
        {"Proventos", "CREDITO", 134, 26, Alinhamento::Direita, ""},
        {"Descontos", "DEBITO", 162, 26, Alinhamento::Direita, ""},
    };
    for (const auto& c : colunas) {
      cab.rotulo(QStringLiteral("Cab_") + QLatin1String(c.campo), QString::fromUtf8(c.titulo),
                 QRectF(c.x, 1.5, c.largura, 4), Arial(8, true), c.a);
      if (QLatin1String(c.campo) == QLatin1String("CREDITO") ||
          QLatin1String(c.campo) == QLatin1String("DEBITO"))
        s.rotulo(QLatin1String(c.campo), QString(), QRectF(c.x, 1, c.largura, 4), Arial(8, true),
                 c.a);
      else
        s.campo(QLatin1String(c.campo), QLatin1String(c.campo), QRectF(c.x, 1, c.largura, 4),
                Arial(8), c.a, QLatin1String(c.mascara));
    }
    rel::Controle& credito = s.controle(QStringLiteral("CREDITO"));
    rel::Controle& debito = s.controle(QStringLiteral("DEBITO"));
    bool faixa = true;
    s.antesImprimir = [this, &credito, &debito, faixa](rel::Banda& b, bool&) mutable {
      b.cor = faixa ? QColor(0xe0, 0xe0, 0xe0) : QColor(Qt::white);
      faixa = !faixa;
      const bd::Linha& l = cdsFolha_Rubricas.atual();
      if (l.quantidade() == 0) return;
      const Dinheiro v = l[QStringLiteral("N_VALOR")].dinheiro();
      const QString mascara = kMascaraDinheiro;
      if (l[QStringLiteral("TIPO")].texto() == u"C") {
        creditos += v;
        credito.texto = rel::FormataMascara(mascara, v);
        debito.texto.clear();
      } else {
        debitos += v;
        debito.texto = rel::FormataMascara(mascara, v);
        credito.texto.clear();
      }
    };

    rel::Banda& rod = QR_Relatorio.adicionaRodape(s, QStringLiteral("GroupFooterBand1"), 45);
    rod.linhaHorizontal(QStringLiteral("L3"), 0.5, 0, w);
    rod.rotulo(QStringLiteral("R_TOT"), QStringLiteral("Total Proventos/Descontos :"),
               QRectF(80, 2, 50, 4), Arial(8, true));
    TTT1 = &rod.rotulo(QStringLiteral("TTT1"), QString(), QRectF(134, 2, 26, 4), Arial(8, true),
                       Alinhamento::Direita);
    TTT2 = &rod.rotulo(QStringLiteral("TTT2"), QString(), QRectF(162, 2, 26, 4), Arial(8, true),
                       Alinhamento::Direita);
    rod.rotulo(QStringLiteral("R_LIQ"), QStringLiteral("Total Líquido :"), QRectF(80, 8, 50, 4),
               Arial(8, true));
    TTT3 = &rod.rotulo(QStringLiteral("TTT3"), QString(), QRectF(162, 8, 26, 4), Arial(8, true),
                       Alinhamento::Direita);
    rod.memo(QStringLiteral("Mensagem"),
             QStringLiteral("Mensagem : Feliz aniversário! Mantenha seus dados cadastrais "
                            "atualizados no setor de pessoal."),
             QRectF(0, 2, 76, 12), Arial(7))
        .fundo = QColor(Qt::lightGray);
    rod.rotulo(QStringLiteral("R_DEC"), QStringLiteral("Declaro ter recebido a importância R$"),
               QRectF(0, 18, 60, 4), Arial(8));
    rod.rotulo(QStringLiteral("R_PELO"),
               QStringLiteral("Pelo líquido dos vencimentos acima relacionados."),
               QRectF(0, 23, 120, 4), Arial(8));
    rod.rotulo(QStringLiteral("Cidade_D"), QStringLiteral("MACEIÓ :              /              /"),
               QRectF(0, 30, 80, 4), Arial(8));
    rod.linhaHorizontal(QStringLiteral("L4"), 38, 100, 88, 0.2);
    rod.rotulo(QStringLiteral("R_ASS"), QStringLiteral("A S S I N A T U R A"),
               QRectF(100, 39, 88, 3), Arial(6), Alinhamento::Centro);
    rod.antesImprimir = [this](rel::Banda&, bool&) {
      const QString mascara = kMascaraDinheiro;
      TTT1->texto = rel::FormataMascara(mascara, creditos);
      TTT2->texto = rel::FormataMascara(mascara, debitos);
      TTT3->texto = rel::FormataMascara(mascara, creditos - debitos);
    };
  }
};

// A three-column listing of the frame.
class TFrm_RelatorioBench : public TFrm_Relatorio {
 public:
  explicit TFrm_RelatorioBench(bd::Conexao& c) : TFrm_Relatorio(c) {
    cdsDados.defineSql(
        QStringLiteral("SELECT CODIGO, NOME, VALOR FROM LISTA_BENCH ORDER BY CODIGO"));
    AdicionaColuna(QStringLiteral("Código"), QStringLiteral("CODIGO"), 0, 20,
                   rel::Alinhamento::Centro);
    AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("NOME"), 25, 150);
    AdicionaColuna(QStringLiteral("Valor"), QStringLiteral("VALOR"), 200, 40,
                   rel::Alinhamento::Direita, kMascaraDinheiro);
    AdicionaTotal(QStringLiteral("T1"), QStringLiteral("VALOR"), 200, 40);
  }
};

void criaTabelas(bd::Conexao& con, int holerites, int linhas) {
  con.executar(QStringLiteral(
      "CREATE TABLE ORGAO (IDORGAO VARCHAR(18) NOT NULL, ORGAO VARCHAR(100), B_LOGO BLOB)"));
  con.executar(QStringLiteral("INSERT INTO ORGAO (IDORGAO, ORGAO, B_LOGO) "
                              "VALUES ('12.345.678/0001-95', 'PREFEITURA', :L)"),
               {{QStringLiteral("L"), bd::Valor::bytes(logoJpeg())}});
  con.executar(QStringLiteral(
      "CREATE TABLE SERVIDORES_BENCH (IDSERVIDOR VARCHAR(8) NOT NULL PRIMARY KEY, "
      "NOME VARCHAR(100), CPF VARCHAR(14), RG VARCHAR(20), PIS_PASEP VARCHAR(14), "
      "CARGO VARCHAR(100), LOCACAO VARCHAR(100), CENTRO VARCHAR(100), BANCO VARCHAR(100), "
      "BANCO_AGENCIA VARCHAR(5), BANCO_CONTA VARCHAR(12), D_ADMISSAO DATE, "
      "N_LIQUIDO NUMERIC(15,2))"));
  con.executar(
      QStringLiteral("CREATE TABLE EVENTOS_BENCH (IDEVENTO VARCHAR(3) NOT NULL PRIMARY KEY, "
                     "EVENTO VARCHAR(100))"));
  con.executar(QStringLiteral(
      "CREATE TABLE FINANCEIRO_BENCH (IDSERVIDOR VARCHAR(8) NOT NULL, MES VARCHAR(2) NOT NULL, "
      "ANO VARCHAR(4) NOT NULL, IDEVENTO VARCHAR(3) NOT NULL, AUTOMATICA VARCHAR(1), "
      "TIPO VARCHAR(1), REFERENCIA VARCHAR(10), N_VALOR NUMERIC(15,2), I_PRAZO INTEGER, "
      "I_PRAZOT INTEGER, PRIMARY KEY (IDSERVIDOR, MES, ANO, IDEVENTO))"));
  con.executar(QStringLiteral(
      "CREATE INDEX IX_FINANCEIRO_BENCH ON FINANCEIRO_BENCH (ANO, MES, IDSERVIDOR)"));
  con.executar(QStringLiteral(
      "EXECUTE BLOCK AS DECLARE VARIABLE I INTEGER = 1; BEGIN WHILE (I <= 60) DO BEGIN "
      "INSERT INTO EVENTOS_BENCH VALUES (LPAD(:I, 3, '0'), 'EVENTO DA FOLHA NÚMERO ' || :I); "
      "I = I + 1; END END"));
  // Each employee: about 30 entries of the period (28 to 32), and a few of another period.
  con.executar(
      QStringLiteral(
          "EXECUTE BLOCK AS DECLARE VARIABLE I INTEGER = 1; DECLARE VARIABLE J INTEGER; "
          "DECLARE VARIABLE ID VARCHAR(8); BEGIN WHILE (I <= %1) DO BEGIN "
          "ID = LPAD(:I, 8, '0'); "
          "INSERT INTO SERVIDORES_BENCH VALUES (:ID, 'SERVIDOR DE NOME BEM COMPRIDO ' || :I, "
          "'123.456.789-' || LPAD(MOD(:I, 100), 2, '0'), 'RG' || :I, '123.45678.90-1', "
          "'CARGO ' || MOD(:I, 40), 'LOCAÇÃO ' || MOD(:I, 25), 'CENTRO DE CUSTO ' || MOD(:I, 12), "
          "'BANCO DO BRASIL S.A.', '1234', '12345-6', DATE '2010-01-01' + MOD(:I, 3000), "
          ":I * 1.37); "
          "J = 1; WHILE (J <= 28 + MOD(:I, 5)) DO BEGIN "
          "INSERT INTO FINANCEIRO_BENCH VALUES (:ID, '01', '2020', LPAD(:J, 3, '0'), 'S', "
          "IIF(:J < 20, 'C', 'D'), 'REF ' || :J, :I * 0.01 + :J, 999, 0); J = J + 1; END "
          "J = 1; WHILE (J <= 3) DO BEGIN "
          "INSERT INTO FINANCEIRO_BENCH VALUES (:ID, '02', '2020', LPAD(:J, 3, '0'), 'S', 'C', "
          "'', 1, 999, 0); J = J + 1; END "
          "I = I + 1; END END")
          .arg(holerites));
  con.executar(QStringLiteral(
      "CREATE TABLE LISTA_BENCH (CODIGO VARCHAR(8), NOME VARCHAR(100), VALOR NUMERIC(15,2))"));
  con.executar(QStringLiteral("EXECUTE BLOCK AS DECLARE VARIABLE I INTEGER = 1; BEGIN "
                              "WHILE (I <= %1) DO BEGIN "
                              "INSERT INTO LISTA_BENCH (CODIGO, NOME, VALOR) "
                              "VALUES (LPAD(:I, 8, '0'), 'SERVIDOR DE NOME BEM COMPRIDO ' || :I, "
                              ":I * 0.37); I = I + 1; END END")
                   .arg(linhas));
}

double primeiraPaginaDaPrevia(const rel::Documento& d) {
  QElapsedTimer t;
  t.start();
  rel::JanelaPrevia janela(d);
  janela.show();
  janela.grab();  // paints the first page
  return segundos(t);
}

// The reading floor of a form: its datasets' queries read again through the data layer,
// with the parameters the run gave them; the fastest of `vezes` readings.
// The heap the rows take while they are held goes to `mb`.
double leituraDe(bd::Conexao& con, std::initializer_list<rel::ConjuntoConsulta*> conjuntos,
                 const bd::Parametros& parametros, int* linhas, double* mb, int vezes = 1) {
  double melhor = 0;
  for (int vez = 0; vez < vezes; ++vez) {
    const double antes = heapMb();
    std::vector<bd::Linhas> lidas;
    QElapsedTimer t;
    t.start();
    int n = 0;
    for (rel::ConjuntoConsulta* c : conjuntos) {
      bd::Parametros p;
      for (const QString& nome : c->parametros())
        for (const auto& [chave, valor] : parametros.itens())
          if (chave == nome) p(nome, valor);
      lidas.push_back(con.consultar(c->sql(), p));
      n += int(lidas.back().size());
    }
    const double s = segundos(t);
    *linhas = n;
    *mb = heapMb() - antes;
    melhor = vez == 0 ? s : std::min(melhor, s);
  }
  return melhor;
}

// One run as the selector does it, timed: forms filled (reading), laid out, previewed.
struct Medida {
  double leitura = 0, layout = 0, previa = 0, piso = 0;
  double linhasMb = 0;  // heap of the rows read by the floor
  int paginas = 0;
  double total() const { return leitura + layout; }
};

// Runs a code through the selector's dispatch and measures it: the forms' opening up to the
// moment they are handed over (where `piso` reads their rows again and returns the floor),
// then the layout up to the preview.
Medida medeCodigo(bd::Conexao& con, int codigo, const ExecucaoSelecao& e,
                  const std::function<double(const std::vector<TFrm_Relatorio*>&)>& piso) {
  Medida m;
  QElapsedTimer t;
  InstalaObservadorFormularios([&](const std::vector<TFrm_Relatorio*>& fs) {
    m.leitura = segundos(t);
    m.piso = piso(fs);
    // The layout runs between this and the preview.
    t.restart();
  });
  rel::InstalaVisualizador([&](const rel::Documento& d) {
    m.layout = segundos(t);
    m.paginas = d.quantidadePaginas();
    m.previa = primeiraPaginaDaPrevia(d);
  });
  t.start();
  DespachaSelecao(con, codigo, e, nullptr);
  InstalaObservadorFormularios({});
  rel::InstalaVisualizador({});
  return m;
}

void imprime(const char* nome, const Medida& m, int linhas) {
  std::printf("\n%s: %d páginas, %d linhas lidas\n", nome, m.paginas, linhas);
  std::printf("piso (leitura das linhas pela camada de dados): %.2f s\n", m.piso);
  std::printf("execução: %.2f s (leitura %.2f s, layout %.2f s), razão %.2f\n", m.total(),
              m.leitura, m.layout, m.total() / std::max(m.piso, 1e-9));
  std::printf("prévia, primeira página: %.3f s, razão %.2f (meta: < 1 s)\n", m.previa,
              m.previa / std::max(m.piso, 1e-9));
  std::printf(
      "pico de memória do processo: %.0f MB; as linhas lidas ocupam %.1f MB, razão %.1f "
      "(meta: < 1.024 MB)\n",
      picoMb(), m.linhasMb, picoMb() / std::max(m.linhasMb, 1e-9));
}

int folhaCalculada(int n) {
  QTemporaryDir dir;
  const QString pasta = QDir(dir.path()).filePath(QStringLiteral("instalacao"));
  instalacao::CriaInstalacao(pasta, QStringLiteral("BENCH"));
  bd::ParametrosConexao p = instalacao::ParametrosLocais(pasta);
  p.escritaForcada = false;
  bd::Conexao con;
  con.abrir(p);
  QElapsedTimer t;
  t.start();
  bench::CriaCorpoSintetico(con, n);
  const calculo::ResumoExecucao r = calculo::Motor(con).calcula(
      ::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020")), calculo::Ajustes{});
  std::printf("corpo sintético de %d servidores criado e calculado (03/2020) em %.1f s\n", n,
              segundos(t));
  std::printf("calculados: %d\n", r.calculados);
  Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020"));
  Global.TituloRelatorio = QStringLiteral("Holerites");
  ExecucaoSelecao e;
  e.periodo = ::Periodo::De(3, 2020);
  e.descricao = QStringLiteral(" Situação : ATIVO");
  e.filtros.PSITUACAO = QStringLiteral("ATIVO");
  bd::Parametros parametros(e.periodo);
  for (const auto& [nome, valor] : e.filtros.valores())
    parametros(nome, valor);
  bool ok = true;

  // --- Payslips (code 3), through the dispatch, twice: the faster run and floor count ---
  {
    int linhas = 0;
    double mb = 0;
    Medida m;
    double pico = 0;  // after the first run: the second would count the first one's leftovers
    for (int vez = 0; vez < 2; ++vez) {
      const Medida x = medeCodigo(con, 3, e, [&](const std::vector<TFrm_Relatorio*>& fs) {
        auto* h = static_cast<TFrm_HoleritesFiltros*>(fs.front());
        return leituraDe(con,
                         {&h->cdsFuncionarios, &h->cdsParametros, &h->cdsFolha_RubricasPeriodo},
                         parametros, &linhas, &mb, 3);
      });
      const double piso = vez == 0 ? x.piso : std::min(m.piso, x.piso);
      if (vez == 0 || x.total() < m.total()) m = x;
      m.piso = piso;
      if (vez == 0) pico = picoMb();
    }
    m.linhasMb = mb;
    imprime("holerites", m, linhas);
    const double razao = m.total() / std::max(m.piso, 1e-9);
    const double razaoPico = pico / std::max(mb, 1e-9);
    std::printf("holerites, execução / piso: razão %.2f (meta: <= 1.6, %s)\n", razao,
                razao <= 1.6 ? "atingida" : "NÃO atingida");
    std::printf(
        "holerites, pico após a primeira execução: %.0f MB, razão às linhas lidas %.1f "
        "(meta: <= 3, %s)\n",
        pico, razaoPico, razaoPico <= 3 ? "atingida" : "NÃO atingida");
    ok = ok && m.previa < 1.0 && razao <= 1.6 && razaoPico <= 3 && pico < 1024;
  }

  // --- Composite payroll (code 13), through the dispatch: the bank authorisation letter,
  // the Resumo Geral and the Boletim de Alterações in one preview ---
  {
    int linhas = 0;
    double mb = 0;
    Global.TituloRelatorio = QStringLiteral("Folha de Pagamento");
    Medida m = medeCodigo(con, 13, e, [&](const std::vector<TFrm_Relatorio*>& fs) {
      auto* carta = static_cast<TFrm_AutorizacaoTransferencia*>(fs.at(0));
      auto* resumo = static_cast<TFrm_ResumoGeralFiltros*>(fs.at(1));
      auto* boletim = static_cast<TFrm_BoletimFiltros*>(fs.at(2));
      return leituraDe(con,
                       {&carta->cdsTotal, &resumo->cdsServidores, &resumo->cdsDados,
                        &boletim->cdsFuncionarios, &boletim->cdsFolha_Rubricas},
                       parametros, &linhas, &mb);
    });
    m.linhasMb = mb;
    imprime("folha de pagamento (código 13)", m, linhas);
    ok = ok && m.previa < 1.0 && picoMb() < 1024;
  }
  con.fechar();
  std::printf("\n%s\n", ok ? "OK" : "ACIMA DA META");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (bench::PedeRelatoriosDaInstalacao(argc, argv)) {
    bench::ConfiguraPlataforma();
    QApplication app(argc, argv);
    return bench::RelatoriosDaInstalacao(app.arguments().mid(1));
  }
  QApplication app(argc, argv);
  if (argc > 1 && QString::fromLocal8Bit(argv[1]) == u"--folha-calculada") {
    InitializeGlobals();
    Global.NomeEstado = QStringLiteral("ESTADO DE ALAGOAS");
    Global.OrgaoNome = QStringLiteral("PREFEITURA MUNICIPAL");
    try {
      return folhaCalculada(argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 20000);
    } catch (const std::exception& erro) {
      std::fprintf(stderr, "%s\n", qPrintable(TextoDoErro(erro)));
      return 1;
    }
  }
  const int holerites = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
  const int linhas = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 66000;
  const QString servidores = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("20000");
  InitializeGlobals();
  Global.NomeEstado = QStringLiteral("ESTADO DE ALAGOAS");
  Global.OrgaoNome = QStringLiteral("PREFEITURA MUNICIPAL");
  Global.PeriodoFolha = ::Periodo::LeCampos(Global.PeriodoFolha.mm(), QStringLiteral("2020"));

  QTemporaryDir dir;
  bd::Conexao con;
  bd::ParametrosConexao p;
  p.banco = dir.filePath(QStringLiteral("BENCH.FDB"));
  bd::OpcoesCriacao o;
  o.escritaForcada = false;
  con.criarBanco(p, o);
  QElapsedTimer t;
  t.start();
  criaTabelas(con, holerites, linhas);
  std::printf("banco de teste criado em %.1f s; memória residente: %.0f MB\n", segundos(t),
              residenteMb());
  bool ok = true;

  // --- Payslips ---
  {
    TFrm_HoleriteBench f(con);
    t.restart();
    f.AbreOrgao();
    f.AbreDados({{QStringLiteral("MES"), QStringLiteral("01")},
                 {QStringLiteral("ANO"), QStringLiteral("2020")}});
    // The entries take the period from the employees' query.
    const double leitura = segundos(t);
    const double heapAntes = heapMb();
    t.restart();
    rel::Documento d = f.Prepara();
    const double layout = segundos(t);
    const double pico = picoMb();
    const double documento = heapMb() - heapAntes;
    const double porSegundo = d.quantidadePaginas() / std::max(layout, 1e-9);
    const double previa = primeiraPaginaDaPrevia(d);
    std::printf("\nholerites: %d  páginas: %d  consultas dos lançamentos: %d\n", holerites,
                d.quantidadePaginas(), f.cdsFolha_Rubricas.execucoes());
    std::printf("leitura dos servidores: %.3f s\n", leitura);
    std::printf("layout (com a leitura dos lançamentos): %.2f s, %.0f páginas/s (meta: >= 1.000)\n",
                layout, porSegundo);
    std::printf(
        "memória: documento %.0f MB (%.1f KB/página); pico do processo %.0f MB "
        "(meta: < 1.024 MB)\n",
        documento, documento * 1024.0 / std::max(1, d.quantidadePaginas()), pico);
    std::printf("prévia, primeira página: %.3f s (meta: < 1 s)\n", previa);
    if (holerites >= 20000) ok = ok && pico < 1024 && porSegundo >= 1000;
    ok = ok && previa < 1.0;
  }

  // --- Listing ---
  {
    TFrm_RelatorioBench f(con);
    t.restart();
    f.AbreOrgao();
    f.AbreDados();
    const double leitura = segundos(t);
    t.restart();
    const rel::Documento d = f.Prepara();
    const double layout = segundos(t);
    const double previa = primeiraPaginaDaPrevia(d);
    std::printf("\nlistagem: %d linhas  páginas: %d\n", linhas, d.quantidadePaginas());
    std::printf("leitura das linhas: %.3f s\n", leitura);
    std::printf("layout: %.3f s (meta: < 10 s para 2.000 páginas)\n", layout);
    std::printf("prévia, primeira página: %.3f s (meta: < 1 s)\n", previa);
    ok = ok && (d.quantidadePaginas() < 2000 || layout < 10.0) && previa < 1.0;
  }

  con.fechar();
  std::printf("\n%s\n", ok ? "OK" : "ACIMA DA META");

  // --- The real forms on a calculated payroll, in a process of their own ---
  std::fflush(stdout);
  QProcess filho;
  filho.setProcessChannelMode(QProcess::ForwardedChannels);
  filho.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--folha-calculada"), servidores});
  filho.waitForFinished(-1);
  return filho.exitStatus() == QProcess::NormalExit && filho.exitCode() == 0 ? 0 : 1;
}
