// Writes the bank and return files of a period, each timed against its floor: the time of
// reading the file's rows through the same data layer.
//
//   build/bench/bench_arquivos --instalacao DIR --periodo MM/AAAA --saida OUTDIR
//                              [--data DD/MM/AAAA]
//     writes into OUTDIR (created if missing; nothing else goes there) every file the bank
//     and return dialogs would write for the period, from that installation's database and
//     profile as they are (the period already calculated). The payment date and the RAIS
//     date are --data, by default the last day of the period's month (13: 31/12; 14 to 30:
//     the last day of the period's SEFIP month); the file sequence number is 000001; the
//     employee selection of the bank files has no filter, the payslip service's is the one
//     its dialog opens with (situation ATIVO); the generation date and time come from the
//     clock. Bank files go under bancos/<COD_CONVENIO>/: NSGD/, SIACC240/, SIACC150/,
//     BB/CNAB240.REM, BRADESCO/FP<dd><mm>000001.REM. Exit status 0 when every file was
//     written, 1 when one was refused or failed.
//   build/bench/bench_arquivos [--servidores N] [--saida OUTDIR]
//     builds the synthetic body of bench_folha (20,000 employees by default) with an
//     agreement of each bank and bank data on every employee, the Bradesco ledger codes and
//     the SIACC 240 address in its clientes.ini, calculates 03/2020 and writes
//     every file as above, printing each file's time and its ratio to its floor (goal: at
//     most 1.3 x). On a shared machine a single timing swings widely: each floor is read and
//     each file written three times, the fastest of each counting. The files are kept in
//     OUTDIR when it is given (created if missing), else they go with the run's temporary
//     folder. Exit status as above; a goal missed is only printed.
//
// A file is written here once its generator exists: each one adds its line to the tables
// ArquivosBanco() or ArquivosPeriodo() below.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <optional>

#include "../bench/CorpoSintetico.h"
#include "../bench/InstalacaoSintetica.h"
#include "app/admin/Instalacao.h"
#include "app/arquivos/ArquivoRegistros.h"
#include "app/dados/Conexao.h"
#include "app/dados/ErroFolha.h"
#include "app/dados/Transacao.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uIniWindows.h"
#include "bank/Cnab240.h"
#include "bank/HoleriteBradesco.h"
#include "bank/RemessaBradesco.h"
#include "bank/SelecaoRemessa.h"
#include "bank/Siacc150.h"
#include "payroll/Motor.h"
#include "returns/GeraDirf.h"
#include "returns/GeraManad.h"
#include "returns/GeraRais.h"
#include "returns/GeraSefip.h"
#include "returns/ManadCsv.h"
#include "rules/AjustesCalculo.h"

namespace {

// What every file's generator is given.
struct Execucao {
  bd::Conexao& con;
  QString mes, ano;  // the period
  QDate data;        // the payment date (and the RAIS date)
  QDateTime agora;   // generation date and time
  QString nsa = QStringLiteral("000001");
};

// A bank file written for every agreement of its bank, under bancos/<COD_CONVENIO>/, in the
// folder of its kind: NSGD/, SIACC240/, SIACC150/, BB/, BRADESCO/.
struct ArquivoBanco {
  QString banco;  // the agreement's bank code: "001", "104", "237"
  // Its path below the agreement's folder (its kind's folder and its name).
  std::function<QString(const Execucao&)> nome;
  // An empty selection writes no file (the dialog refuses it).
  bool recusaSelecaoVazia = true;
  std::function<arquivos::ResultadoArquivo(const Execucao&, const bd::Linha& convenio,
                                           const bd::Linhas& selecao, const QString& caminho)>
      gera;
};

// A file of the period: its path below OUTDIR (none: not written for this period), its
// generator and its floor (reading its rows; the number of rows read).
struct ArquivoPeriodo {
  std::function<std::optional<QString>(const Execucao&)> nome;
  std::function<arquivos::ResultadoArquivo(const Execucao&, const QString& caminho)> gera;
  std::function<qint64(const Execucao&)> piso;
};

// The CNAB 240 salary-credit file of a profile, as its dialog writes it.
auto Cnab240(cnab240::Perfil perfil) {
  return [perfil](const Execucao& e, const bd::Linha& convenio, const bd::Linhas& selecao,
                  const QString& caminho) {
    const cnab240::Remessa r{.perfil = perfil,
                             .convenio = cnab240::ColunasDe(convenio),
                             .selecao = selecao,
                             .pagamento = e.data,
                             .nsa = e.nsa,
                             .geracao = e.agora,
                             .periodo = Periodo::LeCampos(e.mes, e.ano),
                             .uf = Global.OrgaoUF,
                             .endereco = cnab240::EnderecoSIACC(Global.PastaSistema),
                             .fora = {}};
    return cnab240::Grava(caminho, r);
  };
}
QString NomeCaixa(const Execucao& e) {
  return cnab240::NomeArquivoCaixa(e.nsa, e.agora.date());
}

// Caixa's SIACC 150 file, as its dialog writes it.
arquivos::ResultadoArquivo Siacc150(const Execucao& e, const bd::Linha& convenio,
                                    const bd::Linhas& selecao, const QString& caminho) {
  const siacc150::Remessa r{.convenio = cnab240::ColunasDe(convenio),
                            .selecao = selecao,
                            .pagamento = e.data,
                            .nsa = e.nsa,
                            .geracao = e.agora.date(),
                            .fora = {}};
  return siacc150::Grava(caminho, r);
}

// Bradesco's credit file of the whole selection, as its dialog writes it.
arquivos::ResultadoArquivo Bradesco(const Execucao& e, const bd::Linha& convenio,
                                    const bd::Linhas& selecao, const QString& caminho) {
  bradesco::Remessa r = bradesco::DoConvenio(cnab240::ColunasDe(convenio));
  r.pagamento = e.data;
  r.geracao = e.agora.date();
  r.selecao = selecao;
  r.razoes = bradesco::RazoesBradesco(Global.PastaSistema);
  return bradesco::Grava(caminho, r);
}
QString NomeBradesco(const Execucao& e) {
  return bradesco::NomeArquivo(e.data.toString(QStringLiteral("dd")),
                               e.data.toString(QStringLiteral("MM")), e.nsa);
}

// The bank files built so far.
const QVector<ArquivoBanco>& ArquivosBanco() {
  static const QVector<ArquivoBanco> arquivos{
      {QStringLiteral("104"),
       [](const Execucao& e) { return QStringLiteral("NSGD/") + NomeCaixa(e); }, true,
       Cnab240(cnab240::Perfil::CaixaNSGD)},
      {QStringLiteral("104"),
       [](const Execucao& e) { return QStringLiteral("SIACC240/") + NomeCaixa(e); }, true,
       Cnab240(cnab240::Perfil::CaixaSIACC240)},
      {QStringLiteral("001"), [](const Execucao&) { return QStringLiteral("BB/CNAB240.REM"); },
       true, Cnab240(cnab240::Perfil::BancoDoBrasil)},
      {QStringLiteral("104"),
       [](const Execucao& e) { return QStringLiteral("SIACC150/") + NomeCaixa(e); }, true,
       Siacc150},
      // An empty selection still gives Bradesco's file (header and trailer).
      {QStringLiteral("237"),
       [](const Execucao& e) { return QStringLiteral("BRADESCO/") + NomeBradesco(e); }, false,
       Bradesco},
  };
  return arquivos;
}

// The SEFIP of the period as its dialog writes it with the default choices (on time, blank
// modality, every employee, 100 %): the monthly file for 01 to 12, the thirteenth's for 13.
sefip::Pedido PedidoSefip(const Execucao& e) {
  sefip::Pedido p;
  p.periodo = Periodo::LeCampos(e.mes, e.ano);
  return p;
}

ArquivoPeriodo Sefip() {
  return {[](const Execucao& e) -> std::optional<QString> {
            if (e.mes.toInt() < 1 || e.mes.toInt() > 13) return std::nullopt;
            return sefip::kNomeArquivo;
          },
          [](const Execucao& e, const QString& caminho) {
            const sefip::Resultado r = sefip::GeraPeriodo(e.con, PedidoSefip(e), caminho);
            return arquivos::ResultadoArquivo{
                r.gravado, r.gravado ? QString() : r.mensagem, r.linhas, {}};
          },
          [](const Execucao& e) {
            return qint64(
                sefip::CarregaSelecao(e.con, PedidoSefip(e), e.mes == u"13").trabalhadores.size());
          }};
}

// The MANAD file of the period's year as its dialog writes it with its first purpose ("61"),
// from 01/01 to 31/12 of that year.
manad::Cabecalho CabecalhoManad(const Execucao& e) {
  manad::Cabecalho c;
  c.nomeArquivo = QStringLiteral("MANAD_") + e.ano;
  c.orgao = Global.OrgaoNome;
  c.cnpj = Global.OrgaoCNPJ;
  c.codigoIbge = Global.OrgaoCodigoIBGE;
  c.uf = Global.OrgaoUF;
  c.responsavel = Global.OrgaoResponsavel;
  c.responsavelCpf = Global.OrgaoResponsavelCPF;
  c.inicio = QDate(e.ano.toInt(), 1, 1);
  c.fim = QDate(e.ano.toInt(), 12, 31);
  c.finalidade = QStringLiteral("61");
  c.analista = manad::AnalistaInstalado(Global.PastaSistema);
  return c;
}

ArquivoPeriodo Manad() {
  return {[](const Execucao& e) -> std::optional<QString> {
            return CabecalhoManad(e).nomeArquivo + QStringLiteral(".txt");
          },
          [](const Execucao& e, const QString& caminho) {
            const manad::Resultado r = manad::Gera(e.con, CabecalhoManad(e), caminho);
            return arquivos::ResultadoArquivo{
                r.gravado, r.gravado ? QString() : r.mensagem, r.linhas, {}};
          },
          [](const Execucao& e) {
            const manad::Fontes f = manad::Carrega(e.con, e.ano.toInt(), e.ano.toInt());
            return qint64(f.empregados.size() + f.locacoes.size() + f.rubricas.size() +
                          f.informacoes.size() + f.lancamentos.size());
          }};
}

// The MANAD remuneration list of the period.
ArquivoPeriodo ManadCsv() {
  return {
      [](const Execucao& e) -> std::optional<QString> {
        return QDir(manadcsv::kPasta)
            .filePath(QFileInfo(manadcsv::Caminho({}, Periodo::LeCampos(e.mes, e.ano))).fileName());
      },
      [](const Execucao& e, const QString& caminho) {
        const manadcsv::Resultado r =
            manadcsv::Gera(e.con, Periodo::LeCampos(e.mes, e.ano), Global.OrgaoCNPJ, caminho);
        return arquivos::ResultadoArquivo{
            r.gravado, r.gravado ? QString() : r.mensagem, r.linhas, {}};
      },
      [](const Execucao& e) {
        return qint64(manadcsv::Carrega(e.con, Periodo::LeCampos(e.mes, e.ano), Global.OrgaoCNPJ)
                          .linhas.size());
      }};
}

// The payslip-service file of the period's first batch, kind "I", for the selection its
// dialog opens with: situation ATIVO, every other filter off ('0').
std::optional<QString> HoleriteDoPeriodo(const Execucao& e) {
  if (!holerite::PrimeiroLote(e.con, Periodo::LeCampos(e.mes, e.ano))) return std::nullopt;
  return holerite::NomeArquivoHolerite();
}
holerite::FiltrosHolerite FiltrosHolerite() {
  holerite::FiltrosHolerite f;
  f.situacao = QStringLiteral("ATIVO");
  return f;
}
arquivos::ResultadoArquivo GeraHolerite(const Execucao& e, const QString& caminho) {
  holerite::ArquivoHolerite a;
  a.lote = *holerite::PrimeiroLote(e.con, Periodo::LeCampos(e.mes, e.ano));
  a.filtros = FiltrosHolerite();
  a.dataRemessa = e.data;
  a.codigoEmpresa = Global.CodigoEmpresaHolerite;
  a.cnpj = Global.OrgaoCNPJ;
  a.mensagem = Global.MensagemHolerite;
  return holerite::GeraHoleriteBradesco(e.con, a, caminho);
}
qint64 PisoHolerite(const Execucao& e) {
  return holerite::LeDadosHolerite(e.con, Periodo::LeCampos(e.mes, e.ano), FiltrosHolerite());
}

// The yearly returns, written for period 12 of the base year their layouts serve, with the
// period's year as the base year: the DIRF as its dialog writes it, the RAIS dated --data
// with zeroed contribution CNPJs.
bool PeriodoAnual(const Execucao& e, int anoDoLeiaute) {
  return e.mes == u"12" && e.ano.toInt() == anoDoLeiaute;
}
int AnoBase(const Execucao& e) {
  return e.ano.toInt();
}
qint64 PisoAnual(const Execucao& e) {
  bd::Transacao t(e.con);
  return qint64(t.consultar(QStringLiteral("SELECT F.IDSERVIDOR, F.MES, F.N_VALOR FROM "
                                           "FINANCEIRO F WHERE F.ANO = :ANO"),
                            {{QStringLiteral("ANO"), e.ano}})
                    .size());
}

ArquivoPeriodo Dirf() {
  return {[](const Execucao& e) -> std::optional<QString> {
            if (!PeriodoAnual(e, dirf::kAnoBasePadrao)) return std::nullopt;
            return dirf::NomeArquivo(AnoBase(e));
          },
          [](const Execucao& e, const QString& caminho) {
            dirf::Pedido p;
            p.anoBase = AnoBase(e);
            const dirf::Resultado r = dirf::Gera(e.con, p, caminho);
            return arquivos::ResultadoArquivo{
                r.gravado, r.gravado ? QString() : r.mensagem, r.beneficiarios, {}};
          },
          PisoAnual};
}

ArquivoPeriodo Rais() {
  return {[](const Execucao& e) -> std::optional<QString> {
            if (!PeriodoAnual(e, rais::kAnoBasePadrao)) return std::nullopt;
            return rais::NomeArquivo(AnoBase(e));
          },
          [](const Execucao& e, const QString& caminho) {
            rais::Pedido p;
            p.anoBase = AnoBase(e);
            p.dia = e.data.toString(QStringLiteral("dd"));
            p.mes = e.data.toString(QStringLiteral("MM"));
            p.ano = e.data.toString(QStringLiteral("yyyy"));
            p.cnpjMensal = p.cnpjAnual = QString(14, u'0');
            const rais::Resultado r = rais::Gera(e.con, p, caminho);
            return arquivos::ResultadoArquivo{
                r.gravado, r.gravado ? QString() : r.mensagem, r.vinculos + 3, {}};
          },
          PisoAnual};
}

// The period's files built so far (payslip service, SEFIP, MANAD, DIRF, RAIS).
const QVector<ArquivoPeriodo>& ArquivosPeriodo() {
  static const QVector<ArquivoPeriodo> arquivos{
      Sefip(), {HoleriteDoPeriodo, GeraHolerite, PisoHolerite}, Manad(), ManadCsv(), Dirf(), Rais(),
  };
  return arquivos;
}

QDate ultimoDia(int ano, int mes) {
  const QDate d(ano, mes, 1);
  return d.isValid() ? d.addMonths(1).addDays(-1) : QDate();
}

// The default payment date: the last day of the period's month; 31/12 for "13"; the last
// day of the SEFIP month for "14" to "30".
QDate DataPadrao(bd::Conexao& con, const QString& mes, const QString& ano) {
  const int m = mes.toInt();
  if (m >= 1 && m <= 12) return ultimoDia(ano.toInt(), m);
  if (m == 13) return QDate(ano.toInt(), 12, 31);
  bd::Transacao t(con);
  const auto l = t.primeira(
      QStringLiteral("SELECT MES_SEFIP, ANO_SEFIP FROM PARAMETROS WHERE MES = :MES AND ANO = :ANO"),
      {{QStringLiteral("MES"), mes}, {QStringLiteral("ANO"), ano}});
  if (!l) return {};
  return ultimoDia((*l)[1].texto().toInt(), (*l)[0].texto().toInt());
}

struct Tempo {
  double arquivo = 0, piso = 0;
};

// Prints one file's line; false when it was not written.
bool relata(const QString& nome, const arquivos::ResultadoArquivo& r, double segundos, double piso,
            QVector<Tempo>& tempos) {
  if (!r.gravado) {
    std::printf("%s: NOT written: %s\n", qPrintable(nome), qPrintable(r.erro));
    return false;
  }
  std::printf("%s: %lld lines, %.3f s, floor %.3f s, ratio %.2f\n", qPrintable(nome),
              static_cast<long long>(r.linhas), segundos, piso, piso > 0 ? segundos / piso : 0.0);
  tempos.append({segundos, piso});
  return true;
}

double segundos(const QElapsedTimer& t) {
  return double(t.nsecsElapsed()) / 1e9;
}

// Writes every built file of the period into `saida`, each `vezes` times (the fastest
// counting); false when one was refused or failed.
bool EscreveArquivos(bd::Conexao& con, const QString& mes, const QString& ano, const QDate& data,
                     const QString& saida, QVector<Tempo>& tempos, int vezes = 1) {
  Execucao e{con, mes, ano, data, QDateTime::currentDateTime()};
  const QDir raiz(saida);
  bool tudo = true;
  QElapsedTimer t;

  bd::Linhas convenios;
  {
    bd::Transacao tr(con);
    convenios = tr.consultar(QStringLiteral("SELECT * FROM CONVENIOS ORDER BY COD_CONVENIO"));
  }
  for (const bd::Linha& convenio : convenios) {
    const QString codigo = convenio[QStringLiteral("COD_CONVENIO")].texto().trimmed();
    const QString banco = convenio[QStringLiteral("EMPRESA_BANCO_CODIGO")].texto().trimmed();
    bd::Linhas selecao;
    double piso = 0;
    for (int vez = 0; vez < vezes; ++vez) {
      t.start();
      selecao = remessa::CarregaSelecao(con, Periodo::LeCampos(mes, ano), banco, {});
      piso = vez == 0 ? segundos(t) : std::min(piso, segundos(t));
    }
    std::printf("agreement %s (bank %s): %lld employees selected in %.3f s\n", qPrintable(codigo),
                qPrintable(banco), static_cast<long long>(selecao.size()), piso);
    for (const ArquivoBanco& a : ArquivosBanco()) {
      if (a.banco != banco || (selecao.isEmpty() && a.recusaSelecaoVazia)) continue;
      const QString nome = QStringLiteral("bancos/%1/%2").arg(codigo, a.nome(e));
      const QString caminho = raiz.filePath(nome);
      QDir().mkpath(QFileInfo(caminho).path());
      arquivos::ResultadoArquivo r;
      double tempo = 0;
      for (int vez = 0; vez < vezes && (vez == 0 || r.gravado); ++vez) {
        t.start();
        r = a.gera(e, convenio, selecao, caminho);
        tempo = vez == 0 ? segundos(t) : std::min(tempo, segundos(t));
      }
      tudo = relata(nome, r, tempo, piso, tempos) && tudo;
    }
  }

  for (const ArquivoPeriodo& a : ArquivosPeriodo()) {
    const std::optional<QString> nome = a.nome(e);
    if (!nome) continue;
    const QString caminho = raiz.filePath(*nome);
    QDir().mkpath(QFileInfo(caminho).path());
    double piso = 0, tempo = 0;
    arquivos::ResultadoArquivo r;
    for (int vez = 0; vez < vezes && (vez == 0 || r.gravado); ++vez) {
      t.start();
      a.piso(e);
      piso = vez == 0 ? segundos(t) : std::min(piso, segundos(t));
      t.start();
      r = a.gera(e, caminho);
      tempo = vez == 0 ? segundos(t) : std::min(tempo, segundos(t));
    }
    tudo = relata(*nome, r, tempo, piso, tempos) && tudo;
  }
  if (ArquivosBanco().isEmpty() && ArquivosPeriodo().isEmpty())
    std::printf("no bank or return file is built yet\n");
  return tudo;
}

struct Argumentos {
  QString instalacao, periodo, saida, data;
  int servidores = 20000;
};

int instalacaoReal(const Argumentos& a) {
  const Periodo periodo = Periodo::Le(a.periodo, leitura::Meses::DaFolha, Periodo::Forma::Barra);
  const QDate data =
      a.data.isEmpty() ? QDate() : QDate::fromString(a.data, QStringLiteral("dd/MM/yyyy"));
  if (!periodo.valido() || a.saida.isEmpty() || (!a.data.isEmpty() && !data.isValid())) {
    std::fprintf(stderr,
                 "bench_arquivos --instalacao DIR --periodo MM/AAAA --saida OUTDIR "
                 "[--data DD/MM/AAAA]\n");
    return 2;
  }
  const QString mes = periodo.mm(), ano = periodo.aaaa();
  InitializeGlobals(a.instalacao);
  Global.PeriodoFolha = periodo;
  bd::Conexao con;
  con.abrir(instalacao::ParametrosLocais(a.instalacao));
  const QDate pagamento = data.isValid() ? data : DataPadrao(con, mes, ano);
  if (!pagamento.isValid()) {
    std::printf("Atenção, período %s/%s sem mês SEFIP em PARAMETROS\n", qPrintable(mes),
                qPrintable(ano));
    return 1;
  }
  if (!QDir().mkpath(a.saida)) {
    std::printf("Atenção, não foi possível criar a pasta %s\n", qPrintable(a.saida));
    return 1;
  }
  QVector<Tempo> tempos;
  return EscreveArquivos(con, mes, ano, pagamento, a.saida, tempos) ? 0 : 1;
}

// Three agreements, one per bank, and an account at one of them on every employee.
void bancos(bd::Conexao& con, int n) {
  int k = 0;
  for (const auto& [banco, nome] :
       {std::pair{"001", "Banco do Brasil"}, std::pair{"104", "Caixa Econômica Federal"},
        std::pair{"237", "Bradesco"}}) {
    ++k;
    con.executar(
        QStringLiteral(
            "INSERT INTO CONVENIOS (COD_CONVENIO, CONVENIO, EMPRESA_BANCO_CODIGO, EMPRESA_BANCO, "
            "EMPRESA_NUMEROCONVENIO, AGENCIA, AGENCIA_DIGITO, CONTACORRENTE, "
            "CONTACORRENTE_DIGITO, EMPRESA, EMPRESA_CNPJ, EMPRESA_ENDERECO, EMPRESA_NUMERO, "
            "EMPRESA_BAIRRO, EMPRESA_CIDADE, EMPRESA_CEP1, EMPRESA_CEP2, TIPO_COMPROMISSO, "
            "CODIGO_COMPROMISSO, REMESSA) VALUES (:C, :N, :B, :NB, '012345', '01234', '5', "
            ":CC, '6', 'PREFEITURA MUNICIPAL DE BENCH', '12345678000195', "
            "'RUA DO COMERCIO', '00100', 'CENTRO', 'MACEIO', '57000', '000', '02', '0001', 0)"),
        {{QStringLiteral("C"), QStringLiteral("%1").arg(k, 3, 10, QChar(u'0'))},
         {QStringLiteral("N"), QStringLiteral("FOLHA %1").arg(QString::fromUtf8(nome).toUpper())},
         {QStringLiteral("B"), QString::fromLatin1(banco)},
         {QStringLiteral("NB"), QString::fromUtf8(nome)},
         // Caixa's account carries its operation in front; Bradesco's file takes 7 digits.
         {QStringLiteral("CC"), QString::fromLatin1(banco) == u"237"
                                    ? QStringLiteral("000000012345")
                                    : QStringLiteral("000300012345")}});
  }
  bench::emLote(con,
                QStringLiteral("UPDATE SERVIDORES SET IDBANCO = ?, BANCO_AGENCIA = ?, "
                               "BANCO_AGENCIA_DIGITO = ?, BANCO_CONTA = ?, BANCO_CONTA_DIGITO = ?, "
                               "BANCO_OPERACAO = ? WHERE IDSERVIDOR = ?"),
                n, [](int k) {
                  const int i = k + 1;
                  const char* banco[] = {"00001", "00104", "00237"};
                  return QVector<bd::Valor>{
                      QString::fromLatin1(banco[i % 3]),
                      QStringLiteral("%1").arg(1000 + i % 900, 5, 10, QChar(u'0')),
                      QString::number(i % 10),
                      QStringLiteral("%1").arg(i, 12, 10, QChar(u'0')),
                      QString::number((i * 7) % 10),
                      i % 3 == 1 ? bd::Valor(QStringLiteral("001")) : bd::Valor(),
                      bench::id8(i)};
                });
}

// The body's SEFIP data and every employee reported to the SEFIP.
void dadosSefip(bd::Conexao& con) {
  con.executar(QStringLiteral(
      "INSERT INTO ORGAO (IDORGAO, ORGAO, EMPRESA, ENDERECO, BAIRRO, CIDADE, UF, CEP_EMPRESA, "
      "TELEFONE_EMPRESA, CODIGO_FPAS, CODIGO_CNAE, TIPO_INSC_RESPONSAVEL_SEFIP, "
      "INSCRICAO_RESPONSAVEL, NOME_RESPONSAVEL, NOME_CONTATO_RESP, ENDERECO_RESPONSAVEL, "
      "BAIRRO_RESPONSAVEL, CEP_RESPONSAVEL, CIDADE_RESPONSAVEL, UF_RESPONSAVEL, "
      "EMAIL_RESPONSAVEL) VALUES ('12.345.678/0001-95', 'PREFEITURA MUNICIPAL DE BENCH', "
      "'PREFEITURA MUNICIPAL DE BENCH', 'RUA DO COMERCIO, 100', 'CENTRO', 'MACEIO', 'AL', "
      "'57000-000', '(82)3333-0000', '582 - PADRAO P/ORGAOS PUBLICOS', '8411600', '1 - CNPJ', "
      "'12345678000195', 'RESPONSAVEL', 'CONTATO', 'RUA DO COMERCIO, 100', 'CENTRO', "
      "'57000-000', 'MACEIO', 'AL', 'folha@bench.al.gov.br')"));
  // Every employee reported, under the PIS the body gives his person.
  con.executar(QStringLiteral(
      "UPDATE SERVIDORES SET SEFIP = 'S', CATEGORIA_SEFIP = '12 - DEMAIS AGENTE PUBLICO' "
      "WHERE D_NASCIMENTO IS NOT NULL"));
}

// A receipt type and a batch of 03/2020, and the Bradesco account holders of the calculated
// period marked for payslips (all of them active) (the service is the bank's; its file numbers its
// records in five digits, so a body as large as this one sends its account holders, not everyone),
// but those whose debits exceed their credits, which the file refuses.
void holerites(bd::Conexao& con) {
  con.executar(
      QStringLiteral("INSERT INTO TIPOCOMPROVANTE (IDTIPO, TIPO) VALUES ('001', 'MENSAL')"));
  con.executar(
      QStringLiteral("INSERT INTO LOTESHOLERITES (IDLOTE, DESCRICAO, IDTIPO, MES, ANO) VALUES "
                     "('000000001', 'MARCO 2020', '001', '03', '2020')"));
  con.executar(QStringLiteral(
      "UPDATE SERVIDORES S SET HOLERITE = 'S' WHERE S.IDBANCO = '00237' AND "
      "(SELECT COALESCE(SUM(IIF(F.TIPO = 'C', "
      "F.N_VALOR, -F.N_VALOR)), 0) FROM FINANCEIRO F WHERE F.IDSERVIDOR = S.IDSERVIDOR AND "
      "F.MES = '03' AND F.ANO = '2020' AND F.TIPO IN ('C', 'D') AND F.N_VALOR > 0) >= 0"));
}

// The synthetic installation's Bradesco ledger codes and SIACC 240 address.
void configuracaoBancos(const QString& pasta) {
  const QString arquivo = QDir(pasta).filePath(QStringLiteral("clientes.ini"));
  IniWindows ini;
  ini.carregar(arquivo);
  const QString secao = QStringLiteral("bancos");
  for (const auto& [chave, valor] :
       {std::pair{"bradesco_razao_empresa", "07050"},
        std::pair{"bradesco_razao_servidores", "07052"},
        std::pair{"siacc240_logradouro", "RUA DO COMERCIO"}, std::pair{"siacc240_numero", "100"},
        std::pair{"siacc240_bairro", "CENTRO"}, std::pair{"siacc240_cidade", "MACEIO"},
        std::pair{"siacc240_cep", "57000-000"}})
    ini.escrever(secao, QString::fromLatin1(chave), QString::fromLatin1(valor));
  ini.salvar(arquivo);
}

int sintetico(int n, const QString& saida) {
  QTemporaryDir dir;
  const QString pasta = QDir(dir.path()).filePath(QStringLiteral("instalacao"));
  bd::Conexao con;
  bench::AbreInstalacaoNova(pasta, con);
  QElapsedTimer t;
  t.start();
  bench::CriaCorpoSintetico(con, n);
  bancos(con, n);
  dadosSefip(con);
  std::printf("synthetic body of %d employees built in %.1f s\n", n, t.elapsed() / 1000.0);
  t.restart();
  const calculo::ResumoExecucao r = calculo::Motor(con).calcula(
      ::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020")), calculo::Ajustes{});
  std::printf("period 03/2020 calculated in %.1f s (%d employees, %d failures)\n",
              t.elapsed() / 1000.0, r.calculados, int(r.falhas.size()));
  holerites(con);
  configuracaoBancos(pasta);
  InitializeGlobals(pasta);
  Global.OrgaoCNPJ = QStringLiteral("12.345.678/0001-95");  // the bench agreements' body
  // The identity the MANAD file requires of the body.
  Global.OrgaoNome = QStringLiteral("PREFEITURA SINTETICA");
  Global.OrgaoCodigoIBGE = QStringLiteral("2704302");
  Global.OrgaoResponsavel = QStringLiteral("RESPONSAVEL SINTETICO");
  Global.OrgaoResponsavelCPF = QStringLiteral("000.000.001-91");
  Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020"));
  QVector<Tempo> tempos;
  const bool ok = EscreveArquivos(
      con, QStringLiteral("03"), QStringLiteral("2020"), QDate(2020, 3, 31),
      saida.isEmpty() ? QDir(dir.path()).filePath(QStringLiteral("saida")) : saida, tempos, 3);
  // A file not written misses the goal too.
  bool meta = ok;
  for (const Tempo& x : tempos)
    meta = meta && x.arquivo <= 1.3 * x.piso;
  if (!tempos.isEmpty())
    std::printf("goal: every file <= 1.3 x its floor (%s)\n", meta ? "met" : "NOT met");
  con.fechar();
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  Argumentos l;
  for (int i = 1; i + 1 < a.size(); i += 2) {
    if (a[i] == u"--servidores") l.servidores = std::max(1, a[i + 1].toInt());
    if (a[i] == u"--instalacao") l.instalacao = a[i + 1];
    if (a[i] == u"--periodo") l.periodo = a[i + 1];
    if (a[i] == u"--saida") l.saida = a[i + 1];
    if (a[i] == u"--data") l.data = a[i + 1];
  }
  try {
    return l.instalacao.isEmpty() ? sintetico(l.servidores, l.saida) : instalacaoReal(l);
  } catch (const std::exception& e) {
    std::printf("%s\n", qPrintable(TextoDoErro(e)));
    return 1;
  }
}
