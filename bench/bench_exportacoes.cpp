// The exports generator and benchmark.
//
//   build/bench/bench_exportacoes --instalacao DIR --periodo MM/AAAA --saida OUTDIR
//     runs the exports for session period MM/AAAA on DIR's database, with DIR's profile, and
//     writes their files under OUTDIR (in place of the program folder), creating its
//     sub-folders and nothing else. Exit status 0 when every file was written.
//   build/bench/bench_exportacoes [--servidores N] [--saida OUTDIR]
//     builds the synthetic body of bench_folha (20,000 employees by default) with what the
//     exports read (cost centres of the first unit, positions, work places, the March payroll
//     calculated), writes every export of 03/2020 and prints for each its time and its ratio
//     to reading its rows (goal: each of 10,000 rows and more within 1.5 x). On a shared
//     machine a single timing swings widely: each export is read and written three times in
//     turn, the fastest of each counting. The files are kept under OUTDIR when it is given, else
//     they go with the run's temporary folder. Exit status 0 when every export was written; a goal
//     missed is only printed.
//
// Every export adds itself to Exportacoes() below.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <optional>

#include "../bench/CorpoSintetico.h"
#include "app/admin/Instalacao.h"
#include "app/dados/Conexao.h"
#include "app/dados/ErroFolha.h"
#include "app/nucleo/uGlobal.h"
#include "consignments/ExportacaoGrupoFasitec.h"
#include "exports/CadastroCsv.h"
#include "exports/CensoAtuarial.h"
#include "exports/ContrachequeOnline.h"
#include "exports/ScriptsTransparencia.h"
#include "exports/Sicap.h"
#include "exports/Siope.h"
#include "exports/TextoExportacao.h"
#include "exports/Transparencia.h"
#include "payroll/Motor.h"

namespace {

// One export as its dialog writes it, with every choice of the dialog made.
struct Exportacao {
  QString nome;
  QString pasta;  // under the output folder
  // Writes the files; what they were written with as the register stands (the end message).
  std::function<arquivos::ListaProblemas(bd::Conexao&, const QString& pasta)> escreve;
  std::function<qint64(bd::Conexao&)> le;  // its rows read without writing
};

// The session and the choices the generator makes in every dialog.
struct Sessao {
  QString mes, ano;
  // U1: the first line of the unit list; C1: the lowest cost centre of U1.
  QString unidade, cnpj, centro;
  bool mensal() const { return mes >= QLatin1String("01") && mes <= QLatin1String("12"); }
};

Sessao SessaoDe(bd::Conexao& con, const QString& mes, const QString& ano) {
  Sessao s{mes, ano, {}, {}, {}};
  if (!Global.ListaOrgaos.isEmpty()) {
    s.unidade = Global.ListaOrgaos.first().codigo;
    s.cnpj = Global.ListaOrgaos.first().cnpj;
    s.centro = con.valor(QStringLiteral("SELECT MIN(IDCENTRO) FROM CENTROS WHERE CODIGO_UA = :U "
                                        "AND CNPJ_UA = :C"),
                         {{QStringLiteral("U"), s.unidade}, {QStringLiteral("C"), s.cnpj}})
                   .texto();
  }
  return s;
}

// The two consignment export dialogs: the first unit's (its id after "00", its name) and the
// whole body's (OrgaoIdEmpresa padded to four, OrgaoNome).
void ExportacoesGrupoFasitec(const Sessao& s, QList<Exportacao>& lista) {
  consignados::ParametrosExportacao unidade;
  const arquivos::UnidadeAutonoma u = Global.ListaOrgaos.value(0);
  unidade.idEmpresa = QStringLiteral("00") + u.id;
  unidade.nome = u.nome;
  unidade.codigoUA = s.unidade;
  unidade.cnpjUA = s.cnpj;
  unidade.porUnidade = true;
  consignados::ParametrosExportacao geral;
  geral.idEmpresa = Global.OrgaoIdEmpresa.rightJustified(4, u'0');
  geral.nome = Global.OrgaoNome;
  for (consignados::ParametrosExportacao p : {unidade, geral}) {
    p.periodo = Periodo::LeCampos(s.mes, s.ano);
    lista.append({QStringLiteral("Grupo Fasitec ") + p.idEmpresa, consignados::kPastaExportacao,
                  [=](bd::Conexao& con, const QString& pasta) {
                    return consignados::ExportaGrupoFasitec(con, p, pasta).problemas;
                  },
                  [=](bd::Conexao& con) { return consignados::LeExportacao(con, p).linhas(); }});
  }
}

// The SIOPE file of the session's bimester, the transparency files of its month and year, and
// the three publication scripts of its period.
void ExportacoesTransparencia(const Sessao& s, QList<Exportacao>& lista) {
  if (s.mensal()) {
    const QString bimestre =
        QStringLiteral("%1 - Bimestre").arg((s.mes.toInt() + 1) / 2, 2, 10, QLatin1Char('0'));
    lista.append({QStringLiteral("SIOPE"), QStringLiteral("Exportar_SIOPE"),
                  [=](bd::Conexao& con, const QString& pasta) {
                    arquivos::ListaProblemas l;
                    siope::GeraSiope(con, pasta, bimestre, s.ano, {}, {}, &l);
                    return l;
                  },
                  [=](bd::Conexao& con) { return siope::LeSiope(con, bimestre, s.ano); }});
    const Periodo mes = Periodo::LeCampos(s.mes, s.ano);
    lista.append({QStringLiteral("Transparência mensal"),
                  QString::fromLatin1(transparencia::kPastaMensal),
                  [=](bd::Conexao& con, const QString& pasta) {
                    arquivos::ListaProblemas l;
                    transparencia::GeraMensal(con, pasta, mes, {}, &l);
                    return l;
                  },
                  [=](bd::Conexao& con) { return transparencia::LeMensal(con, mes); }});
  }
  lista.append({QStringLiteral("Transparência anual"),
                QString::fromLatin1(transparencia::kPastaAnual),
                [=](bd::Conexao& con, const QString& pasta) {
                  arquivos::ListaProblemas l;
                  transparencia::GeraAnual(con, pasta, s.ano, {}, &l);
                  return l;
                },
                [=](bd::Conexao& con) { return transparencia::LeAnual(con, s.ano); }});
  for (const auto& [nome, modelo] :
       {std::pair{"Transparência Locação", transparencia::Modelo::LocacaoI},
        std::pair{"Transparência Secretaria", transparencia::Modelo::SecretariaI},
        std::pair{"Transparência Modelo II", transparencia::Modelo::II}})
    lista.append({QString::fromUtf8(nome), QString::fromLatin1(transparencia::kPastaScripts),
                  [=](bd::Conexao& con, const QString& pasta) {
                    arquivos::ListaProblemas l;
                    transparencia::GeraScript(con, pasta, modelo, Periodo::LeCampos(s.mes, s.ano),
                                              {}, &l);
                    return l;
                  },
                  [=](bd::Conexao& con) {
                    return transparencia::LeScript(con, modelo, Periodo::LeCampos(s.mes, s.ano));
                  }});
}

// The online-payslip scripts of U1 (the unit dialog, the cost-centre dialog with C1 and with
// every slot empty, the portal), the census files (the plain dialogs on the first item of
// every list, the "_2" dialogs on the second item and the lowest secretariat) and the
// employee register CSV files.
void ExportacoesCadastroContrachequesCenso(const Sessao& s, QList<Exportacao>& lista) {
  if (!Global.ListaOrgaos.isEmpty()) {
    contracheque::Pedido base;
    base.periodo = Periodo::LeCampos(s.mes, s.ano);
    base.unidade = contracheque::UnidadeDaLista(Global.ListaOrgaos.first());
    base.orgao = {Global.OrgaoNome,   Global.OrgaoEndereco, Global.OrgaoBairro,   Global.OrgaoCEP,
                  Global.OrgaoCidade, Global.OrgaoUF,       Global.OrgaoTelefone, Global.OrgaoCNPJ};
    const QStringList vazios(7, QStringLiteral("0000"));
    QStringList comC1 = vazios;
    if (!s.centro.isEmpty()) comC1[0] = s.centro;
    const std::tuple<const char*, const char*, contracheque::Modelo, QStringList> scripts[] = {
        {"Contracheque on-line", "ContrachequeOnLine", contracheque::Modelo::Geral, {}},
        {"Contracheque centro C1", "CentroDeCusto/ContrachequeOnLine",
         contracheque::Modelo::Centros, comC1},
        {"Contracheque centros 0000", "CentroDeCusto0000/ContrachequeOnLine",
         contracheque::Modelo::Centros, vazios},
        {"Holerites portal", "HoleritesTavorOnLine", contracheque::Modelo::Portal, {}}};
    for (const auto& [nome, pasta, modelo, centros] : scripts) {
      contracheque::Pedido p = base;
      p.modelo = modelo;
      p.centros = centros;
      lista.append({QString::fromLatin1(nome), QString::fromLatin1(pasta),
                    [=](bd::Conexao& con, const QString& destino) {
                      arquivos::ListaProblemas l;
                      contracheque::GeraScript(con, destino, p, {}, &l);
                      return l;
                    },
                    [=](bd::Conexao& con) { return contracheque::LeLinhas(con, p); }});
    }
  }
  const atuarial::Sessao sessao{Periodo::LeCampos(s.mes, s.ano), Global.OrgaoCNPJ, Global.OrgaoNome,
                                Global.ListaOrgaos};
  for (const auto populacao : {atuarial::Populacao::Ativos, atuarial::Populacao::Aposentados,
                               atuarial::Populacao::Pensionistas}) {
    // The first and the second item of each of the file's own lists ("4 - Civis aposentados"
    // and "9 -  Militares inativos" for retirees).
    const atuarial::Escolhas primeiros(populacao);
    atuarial::Escolhas segundos(populacao);
    const auto segundo = [](const QStringList& itens) {
      return atuarial::CodigoDoItem(itens.value(1));
    };
    segundos.composicao = segundo(atuarial::ItensComposicao());
    segundos.poder = segundo(atuarial::ItensPoder());
    segundos.populacao = segundo(atuarial::ItensPopulacao(populacao));
    segundos.tipoBeneficio = segundo(atuarial::ItensTipoBeneficio(populacao));
    segundos.secretaria = QStringLiteral("TODA");  // the lowest secretariat, read when run
    for (const auto& [escolhas, orgao, pasta] :
         {std::tuple{primeiros, atuarial::Orgao::Corpo, "Calculo_Atuarial_Arquivos"},
          std::tuple{segundos, atuarial::Orgao::UnidadeDoCentro,
                     "OrgaoDoCentro/Calculo_Atuarial_Arquivos"}}) {
      const bool porCentro = orgao == atuarial::Orgao::UnidadeDoCentro;
      const auto escolhe = [=](bd::Conexao& con) {
        atuarial::Escolhas e = escolhas;
        if (porCentro) {
          const QStringList secretarias = atuarial::Secretarias(con);
          if (secretarias.size() > 1) e.secretaria = secretarias.at(1).left(4);
        }
        return e;
      };
      lista.append(
          {QStringLiteral("Atuarial ") + atuarial::NomeArquivo(populacao) +
               (porCentro ? QStringLiteral(" _2") : QString()),
           QString::fromLatin1(pasta),
           [=](bd::Conexao& con, const QString& destino) {
             arquivos::ListaProblemas l;
             atuarial::Gera(con, destino, populacao, escolhe(con), sessao, orgao, {}, &l);
             return l;
           },
           [=](bd::Conexao& con) { return atuarial::Le(con, populacao, escolhe(con), sessao); }});
    }
  }
  const std::tuple<const char*, const char*, const char*, QList<int>> csvs[] = {
      {"Cadastro CSV", "Exportar_CSV", "Cadastro.csv", cadastro_csv::TodasAsColunas()},
      {"CSV 2020 todas", "Exportar_CSV_2020", "Servidores.CSV", cadastro_csv::TodasAsColunas()},
      {"CSV 2020 nome e CPF", "Exportar_CSV_2020", "NomeCpf.CSV", {1, 6}}};
  for (const auto& [nome, pasta, arquivo, colunas] : csvs) {
    const QString a = QString::fromLatin1(arquivo);
    lista.append({QString::fromLatin1(nome), QString::fromLatin1(pasta),
                  [=](bd::Conexao& con, const QString& destino) {
                    arquivos::ListaProblemas l;
                    cadastro_csv::Gera(con, QDir(destino).filePath(a), colunas, {}, &l);
                    return l;
                  },
                  [](bd::Conexao& con) { return cadastro_csv::LeCadastro(con); }});
  }
}

QList<Exportacao> Exportacoes(const Sessao& s) {
  QList<Exportacao> lista;
  if (s.mensal() && !s.unidade.isEmpty()) {
    const sicap::Cabeca cabeca{s.cnpj, s.unidade,
                               sicap::BimestreDoMes(Periodo::LeCampos(s.mes, s.ano)), s.ano};
    lista.append({QStringLiteral("SICAP 2020"), QStringLiteral("SICAP_") + s.ano,
                  [=](bd::Conexao& con, const QString& pasta) {
                    arquivos::ListaProblemas l;
                    sicap::GeraSicap2020(con, pasta, cabeca, {}, &l);
                    return l;
                  },
                  [=](bd::Conexao& con) { return sicap::LeSicap2020(con, cabeca); }});
    lista.append({QStringLiteral("SICAP 2018"), QStringLiteral("SICAP"),
                  [=](bd::Conexao& con, const QString& pasta) {
                    arquivos::ListaProblemas l;
                    sicap::GeraSicap2018(con, pasta, cabeca, s.ano, {}, &l);
                    return l;
                  },
                  [=](bd::Conexao& con) { return sicap::LeSicap2018(con, cabeca, s.ano); }});
    // The cost-centre dialog refuses a unit without a centre: nothing is written then.
    if (!s.centro.isEmpty())
      lista.append(
          {QStringLiteral("SICAP centro de custo"), QStringLiteral("CentroDeCusto/SICAP"),
           [=](bd::Conexao& con, const QString& pasta) {
             arquivos::ListaProblemas l;
             sicap::GeraSicapUnidade(con, pasta, cabeca, s.ano, s.centro, {}, &l);
             return l;
           },
           [=](bd::Conexao& con) { return sicap::LeSicapUnidade(con, cabeca, s.ano, s.centro); }});
  }
  if (s.mensal() && !s.unidade.isEmpty()) ExportacoesGrupoFasitec(s, lista);
  ExportacoesTransparencia(s, lista);
  ExportacoesCadastroContrachequesCenso(s, lista);
  return lista;
}

// The exports whose ratio the goal judges: those of this many rows and more.
constexpr qint64 kLinhasDaMeta = 10000;

// What an export wrote as the register stands or left out, as its end message says it (its
// first lines); false when there is nothing.
bool ImprimeAvisos(const QString& nome, const arquivos::ListaProblemas& l) {
  const QStringList linhas =
      l.linhas(arquivos::Gravidade::Aviso) + l.linhas(arquivos::Gravidade::Fora);
  if (linhas.isEmpty()) return false;
  std::printf("%s: %lld warning lines:\n", qPrintable(nome), static_cast<long long>(linhas.size()));
  for (const QString& linha : linhas.mid(0, 5))
    std::printf("  %s\n", qPrintable(linha));
  return true;
}

QString Pasta(const QString& saida, const Exportacao& e) {
  const QString pasta = QDir(saida).filePath(e.pasta);
  if (!QDir().mkpath(pasta)) throw ErroFolha(QStringLiteral("não foi possível criar ") + pasta);
  return pasta;
}

int Instalacao(const QString& pasta, const QString& periodo, const QString& saida) {
  const Periodo lido = Periodo::Le(periodo, leitura::Meses::DaFolha, Periodo::Forma::Barra);
  if (!lido.valido() || saida.isEmpty()) {
    std::fprintf(stderr, "bench_exportacoes --instalacao DIR --periodo MM/AAAA --saida OUTDIR\n");
    return 2;
  }
  InitializeGlobals(pasta);
  Global.PeriodoFolha = lido;
  bd::Conexao con;
  con.abrir(instalacao::ParametrosLocais(pasta));
  for (const Exportacao& e : Exportacoes(SessaoDe(con, lido.mm(), lido.aaaa()))) {
    const QString destino = Pasta(saida, e);
    const arquivos::ListaProblemas avisos = e.escreve(con, destino);
    std::printf("%s: %s\n", qPrintable(e.nome), qPrintable(QDir::toNativeSeparators(destino)));
    ImprimeAvisos(e.nome, avisos);
  }
  return 0;
}

// What the exports read beyond the payroll's body: the unit's cost centres (every tenth
// employee in a second unit's), positions with weekly hours, work places, the exports'
// flags, April's month records (the second month of the bimester), and the pensioners'
// founders.
void Complemento(bd::Conexao& con, const QString& unidade, const QString& cnpj, int n) {
  for (const auto& [id, nome, ua, documento] :
       {std::tuple{"0001", "EDUCACAO", unidade, cnpj}, std::tuple{"0002", "SAUDE", unidade, cnpj},
        std::tuple{"0003", "FUNDO", QStringLiteral("9999"), QStringLiteral("11.222.333/0001-81")}})
    con.executar(QStringLiteral("INSERT INTO CENTROS (IDCENTRO, CENTRO, CODIGO_UA, CNPJ_UA) "
                                "VALUES (:I, :N, :U, :C)"),
                 {{QStringLiteral("I"), id},
                  {QStringLiteral("N"), nome},
                  {QStringLiteral("U"), ua},
                  {QStringLiteral("C"), documento}});
  for (int i = 1; i <= 40; ++i)
    con.executar(QStringLiteral("INSERT INTO CARGOS (IDCARGO, CARGO, CBO, N_CARGA_HORARIA) "
                                "VALUES (:I, :N, '2312.10', :H)"),
                 {{QStringLiteral("I"), QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'))},
                  {QStringLiteral("N"), QStringLiteral("CARGO %1").arg(i)},
                  {QStringLiteral("H"), i % 2 ? 40 : 30}});
  for (int i = 1; i <= 60; ++i)
    con.executar(QStringLiteral("INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES (:I, :N)"),
                 {{QStringLiteral("I"), QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'))},
                  {QStringLiteral("N"), QStringLiteral("LOCAL & SETOR %1").arg(i)}});
  for (const char* sql : {
           "UPDATE SERVIDORES SET SICAP = 'S', MAE = 'MARIA DA CONCEIÇÃO', IDESCOLARIDADE = '7'",
           "UPDATE MENSAL SET IDCENTRO = IIF(MOD(CAST(IDSERVIDOR AS INTEGER), 10) = 0, '0003', "
           "IIF(MOD(CAST(IDSERVIDOR AS INTEGER), 2) = 0, '0002', '0001')), "
           "IDCARGO = LPAD(MOD(CAST(IDSERVIDOR AS INTEGER), 40) + 1, 4, '0'), "
           "IDLOCACAO = LPAD(MOD(CAST(IDSERVIDOR AS INTEGER), 60) + 1, 4, '0'), PREVIDENCIA = '1'",
           "INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDCENTRO, IDCARGO, IDLOCACAO, "
           "IDPCCS, PREVIDENCIA, N_BRUTO, N_LIQUIDO) SELECT IDSERVIDOR, '04', ANO, SITUACAO, "
           "IDCENTRO, IDCARGO, IDLOCACAO, IDPCCS, PREVIDENCIA, 2500, 2100 FROM MENSAL WHERE MES = "
           "'03' AND ANO = '2020'",
           // The body's own regime covers bond 1 only: the other bonds contribute to the INSS
           // (the census names one of them who contributed to the RPPS).
           "UPDATE MENSAL SET DESCONTA_INSS = 'S', DESCONTA_RPPS = 'N' WHERE IDSERVIDOR IN "
           "(SELECT IDSERVIDOR FROM SERVIDORES WHERE IDVINCULO <> '1')",
           // The online payslip, the census's populations, secretariats and RPPS lines.
           "UPDATE SERVIDORES SET HOLERITE = 'S'",
           "UPDATE MENSAL SET SITUACAOFUNCIONAL = IIF(MOD(CAST(IDSERVIDOR AS INTEGER), 20) = 1, "
           "'APOSENTADO', IIF(MOD(CAST(IDSERVIDOR AS INTEGER), 20) = 2, 'PENSIONISTA', "
           "'TRABALHANDO'))",
           "INSERT INTO SECRETARIAS (IDSECRETARIA, SECRETARIA) VALUES ('0001', 'Educacao')",
           "UPDATE LOCACOES SET IDSECRETARIA = '0001'",
       })
    con.executar(QString::fromUtf8(sql));
  // Every twentieth employee from the second is a pensioner (above): his founder, a person of
  // his own.
  bench::emLote(con,
                QStringLiteral("UPDATE SERVIDORES SET PENSAO_MATRICULA = ?, PENSAO_NOME = ?, "
                               "PENSAO_CPF = ?, PENSAO_PISPASEP = ?, PENSAO_NASCIMENTO = "
                               "'1950-05-10', PENSAO_FALECIMENTO = '2015-06-30', PENSAO_RELACAO "
                               "= '1 - CONJUGE' WHERE IDSERVIDOR = ?"),
                (n + 18) / 20, [](int k) {
                  const int i = 20 * k + 2, fundador = 1000000 + i;
                  return QVector<bd::Valor>{bench::id8(fundador).right(7).prepend(u'9'),
                                            QStringLiteral("INSTITUIDOR %1").arg(i),
                                            bench::CpfDaPessoa(fundador),
                                            bench::PisDaPessoa(fundador), bench::id8(i)};
                });
}

// What the SIOPE and transparency files select: the FUNDEB share of the first unit's centres,
// a career plan marked for SIOPE with its categories, a base-salary event, and every employee
// marked for transparency.
void ComplementoTransparencia(bd::Conexao& con) {
  for (const char* sql : {
           "UPDATE CENTROS SET SIOPE = IIF(IDCENTRO = '0001', '40', '60') WHERE IDCENTRO IN "
           "('0001', '0002')",
           "INSERT INTO CATEGORIATIPO (I_TIPO, TIPO) VALUES (1, 'DOCENTE')",
           "INSERT INTO CATEGORIACODIGO (I_CODIGO, CATEGORIA) VALUES (1, 'PROFESSOR')",
           "INSERT INTO SIOPE_LOCALEXERCICIO (CODIGO, DESCRICAO) VALUES ('12345678', 'ESCOLA')",
           // The body's own plan, whose references pay everybody's salary.
           "UPDATE PCCS SET SIOPE = 'S', I_TIPOCATEGORIA = 1, I_CODIGOCATEGORIA = 1",
           "UPDATE EVENTOS SET SIOPE = 'S' WHERE IDEVENTO = (SELECT MIN(IDEVENTO) FROM EVENTOS "
           "WHERE TIPO = 'C')",
           "UPDATE SERVIDORES SET TRANSPARENCIA = 'S', SIOPE_CODIGOLOCAL = '12345678'",
       })
    con.executar(QString::fromUtf8(sql));
}

int Sintetico(int n, const QString& saidaPedida) {
  QTemporaryDir dir;
  const QString pasta = QDir(dir.path()).filePath(QStringLiteral("instalacao"));
  instalacao::OpcoesInstalacao opcoes;
  opcoes.orgao = QStringLiteral("PREFEITURA MUNICIPAL DE BENCH");
  opcoes.cnpj = QStringLiteral("12345678000195");
  opcoes.escritaForcada = false;
  instalacao::CriaInstalacao(pasta, QStringLiteral("BENCH"), opcoes);
  InitializeGlobals(pasta);
  Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020"));
  bd::ParametrosConexao p = instalacao::ParametrosLocais(pasta);
  p.escritaForcada = false;
  bd::Conexao con;
  con.abrir(p);
  QElapsedTimer t;
  t.start();
  bench::CriaCorpoSintetico(con, n);
  const Sessao previa = SessaoDe(con, Global.PeriodoFolha.mm(), Global.PeriodoFolha.aaaa());
  Complemento(con, previa.unidade, previa.cnpj, n);
  ComplementoTransparencia(con);
  calculo::Motor(con).calcula(::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020")),
                              calculo::Ajustes{});
  std::printf("synthetic body of %d employees built and March calculated in %.1f s\n", n,
              t.elapsed() / 1000.0);

  const QString saida =
      saidaPedida.isEmpty() ? QDir(dir.path()).filePath(QStringLiteral("saida")) : saidaPedida;
  bool metas = true;
  int comAvisos = 0;
  for (const Exportacao& e :
       Exportacoes(SessaoDe(con, Global.PeriodoFolha.mm(), Global.PeriodoFolha.aaaa()))) {
    const QString destino = Pasta(saida, e);
    qint64 linhas = 0;
    double leitura = 0, escrita = 0;
    arquivos::ListaProblemas avisos;
    for (int vez = 0; vez < 3; ++vez) {
      t.restart();
      linhas = e.le(con);
      const double l = t.nsecsElapsed() / 1e9;
      t.restart();
      avisos = e.escreve(con, destino);
      const double w = t.nsecsElapsed() / 1e9;
      leitura = vez == 0 ? l : std::min(leitura, l);
      escrita = vez == 0 ? w : std::min(escrita, w);
    }
    const double razao = escrita / std::max(leitura, 0.001);
    // The goal is judged on the exports of 10,000 rows and more: on a smaller one the fixed
    // cost of a run (the file set, the check of the paid employees it leaves out) outweighs
    // its rows.
    metas = metas && (linhas < kLinhasDaMeta || razao <= 1.5);
    std::printf("%-24s %9lld rows: export %.2f s, reading %.2f s, ratio %.2f\n", qPrintable(e.nome),
                linhas, escrita, leitura, razao);
    if (ImprimeAvisos(e.nome, avisos)) ++comAvisos;
  }
  std::printf("goal: every export within 1.5 x reading its rows (%s)\n", metas ? "met" : "NOT met");
  // The body is meant to be sound: a warning means a rule it no longer passes.
  if (comAvisos == 0)
    std::printf("warnings on the synthetic body: none\n");
  else
    std::printf("warnings on the synthetic body: in %d exports\n", comAvisos);
  con.fechar();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  int n = 20000;
  QString pasta, periodo, saida;
  for (int i = 1; i + 1 < a.size(); i += 2) {
    if (a[i] == u"--servidores") n = std::max(1, a[i + 1].toInt());
    if (a[i] == u"--instalacao") pasta = a[i + 1];
    if (a[i] == u"--periodo") periodo = a[i + 1];
    if (a[i] == u"--saida") saida = a[i + 1];
  }
  try {
    return pasta.isEmpty() ? Sintetico(n, saida) : Instalacao(pasta, periodo, saida);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", qPrintable(TextoDoErro(e)));
    return 1;
  }
}
