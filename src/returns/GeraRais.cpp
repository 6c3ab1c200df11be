#include "returns/GeraRais.h"

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <tuple>

#include "app/arquivos/ArquivoRegistros.h"
#include "app/arquivos/DatasVinculo.h"
#include "app/arquivos/HorasSemanais.h"
#include "app/arquivos/RegistroFixo.h"
#include "app/dados/Conexao.h"
#include "app/dados/Linha.h"
#include "app/dados/Transacao.h"
#include "app/dados/uArredondamento.h"
#include "app/esquema/EventosSistema.h"
#include "app/esquema/RegimePrevidencia.h"
#include "app/naturezas/Natureza.h"
#include "app/nucleo/uFormatacao.h"
#include "payroll/Calculo.h"
#include "payroll/ColunasFicha.h"
#include "payroll/ContextoBanco.h"
#include "returns/Afastamentos.h"
#include "returns/AfastamentosRais.h"
#include "returns/AnoBase.h"
#include "returns/Competencias.h"
#include "returns/InscricaoResponsavel.h"
#include "returns/LogRetornos.h"
#include "returns/VinculoRais.h"

namespace rais {

using arquivos::Campo;
using arquivos::Dono;
using arquivos::Excesso;
using arquivos::fixoNumero;
using arquivos::fixoTexto;
using arquivos::Layout;
using arquivos::Natureza;
using arquivos::Preenchimento;
using arquivos::Registro;

namespace {

constexpr auto kZerosAEsquerda = Preenchimento::ZerosAEsquerda;
constexpr auto kZerosADireita = Preenchimento::ZerosADireita;

// The field kinds of the layout. A text holds the first characters of its value, trimmed, with
// single blanks, without accents (records 0 and 1 are written without accents, and record 2's
// name): `natureza` says whose register value it is, Nenhuma for one the file makes.
Campo texto(const QString& nome, int inicio, int tamanho, Natureza natureza = Natureza::Nenhuma,
            Preenchimento p = Preenchimento::Padrao) {
  Campo c = arquivos::preenchido(arquivos::texto(nome, inicio, tamanho, Excesso::Corta, true), p)
                .simplificada();
  return natureza == Natureza::Nenhuma ? c : c.de(natureza);
}
// A numeric field, zero-filled (on the left unless `p` says otherwise): digits of the file's
// own or a code of the register (refused with anything but digits), or a value read by its
// kind (an identifier, the address number), whose digits must fit the field.
Campo numero(const QString& nome, int inicio, int tamanho, Natureza natureza = Natureza::Nenhuma,
             Preenchimento p = Preenchimento::Padrao) {
  const Campo c = arquivos::preenchido(arquivos::numero(nome, inicio, tamanho), p);
  return natureza == Natureza::Nenhuma ? c : c.de(natureza);
}
// A date as ddmmyyyy; no date gives zeros.
Campo data(const QString& nome, int inicio) {
  return arquivos::data(nome, inicio, 8, QStringLiteral("ddMMyyyy")).de(Natureza::Data);
}
// A day and month as ddmm; no date gives zeros.
Campo diaEMes(const QString& nome, int inicio) {
  return arquivos::data(nome, inicio, 4, QStringLiteral("ddMM"));
}
// An amount in cents, zero-filled to 9.
constexpr int kPosicoesValor = 9;
Campo valor(const QString& nome, int inicio) {
  return arquivos::valor(nome, inicio, kPosicoesValor);
}

// Field names, one source for the layouts and the builders; the messages name the values by
// them. A value that several records carry has one name, so that it is named once.
namespace f {
const QString sequencia = QStringLiteral("Sequência");
const QString cnpj = QStringLiteral("CNPJ do estabelecimento");
const QString inscResp = QStringLiteral("Número de inscrição do responsável");
const QString tipoResp = QStringLiteral("Tipo de inscrição do responsável");
const QString nomeResp = QStringLiteral("Nome do responsável");
const QString endResp = QStringLiteral("Endereço do responsável");
const QString numResp = QStringLiteral("Número do endereço do responsável");
const QString bairroResp = QStringLiteral("Bairro do responsável");
const QString cepResp = QStringLiteral("CEP do responsável");
const QString ibge = QStringLiteral("Código IBGE do município");
const QString nomeMunicipio = QStringLiteral("Nome do município");
const QString ufResp = QStringLiteral("UF do responsável");
const QString dddResp = QStringLiteral("DDD do responsável");
const QString foneResp = QStringLiteral("Telefone do responsável");
const QString dataRet = QStringLiteral("Data de retificação");
const QString dataGer = QStringLiteral("Data de geração");
const QString emailResp = QStringLiteral("E-mail do responsável");
const QString nomeResp52 = QStringLiteral("Nome do responsável (completo)");
const QString cpfResp = QStringLiteral("CPF do responsável");
const QString crea = QStringLiteral("CREA");
const QString nascResp = QStringLiteral("Data de nascimento do responsável");
const QString empresa = QStringLiteral("Nome do estabelecimento (razão social)");
const QString endereco = QStringLiteral("Endereço do estabelecimento");
const QString numero = QStringLiteral("Número do endereço do estabelecimento");
const QString bairro = QStringLiteral("Bairro do estabelecimento");
const QString cep = QStringLiteral("CEP do estabelecimento");
const QString uf = QStringLiteral("UF do estabelecimento");
const QString ddd = QStringLiteral("DDD do estabelecimento");
const QString fone = QStringLiteral("Telefone do estabelecimento");
const QString email = QStringLiteral("E-mail do estabelecimento");
const QString cnae = QStringLiteral("CNAE");
const QString anoBase = QStringLiteral("Ano-base");
const QString cnpjAnual = QStringLiteral("CNPJ da contribuição associativa");
const QString cnpjMensal = QStringLiteral("CNPJ da contribuição sindical");
const QString indSindical = QStringLiteral("Indicador de contribuição sindical");
const QString pis = QStringLiteral("PIS");
const QString nome = QStringLiteral("Nome do empregado");
// The dates of the bond as arquivos::ProblemasDatas names them, so that a missing one is
// named once.
const QString nascimento = QStringLiteral("data de nascimento");
const QString instrucao = QStringLiteral("Grau de instrução");
const QString cpf = QStringLiteral("CPF");
const QString carteira = QStringLiteral("Número da carteira de trabalho");
const QString serie = QStringLiteral("Série da carteira de trabalho");
const QString admissao = QStringLiteral("data de admissão");
const QString salario = QStringLiteral("Salário contratual");
const QString horas = QStringLiteral("Horas contratuais semanais");
const QString cbo = QStringLiteral("CBO");
const QString tipoVinculo = QStringLiteral("Tipo de vínculo");
const QString decimo = QStringLiteral("Décimo terceiro");
const QString mesDecimo = QStringLiteral("Mês do décimo terceiro");
const QString raca = QStringLiteral("Raça/cor");
const QString sexo = QStringLiteral("Sexo");
const QString vinculos = QStringLiteral("Registros de vínculos");
const QString diasAfastamento = QStringLiteral("Dias de afastamento no ano");
QString mes(int m) {
  return QStringLiteral("Remuneração do mês %1").arg(m, 2, 10, QChar(u'0'));
}
// The leave `k` of the record (1 to kAfastamentosNoRegistro).
QString motivo(int k) {
  return QStringLiteral("Motivo do afastamento %1").arg(k);
}
QString inicioAfastamento(int k) {
  return QStringLiteral("Início do afastamento %1").arg(k);
}
QString fimAfastamento(int k) {
  return QStringLiteral("Fim do afastamento %1").arg(k);
}
}  // namespace f

// Positions 1-23 of every record: its sequence, the body's CNPJ, "00" and its type.
QVector<Campo> inicio(const char* tipo, const char* sequencia = nullptr) {
  return {sequencia ? fixoNumero(1, 6, QString::fromLatin1(sequencia)) : numero(f::sequencia, 1, 6),
          numero(f::cnpj, 7, 14, Natureza::Cnpj), fixoNumero(21, 2),
          fixoNumero(23, 1, QString::fromLatin1(tipo))};
}

// The responsible: the inscription is read by the kind its type says (Nenhuma: a type none of
// the register's, which the writer names and which keeps the file from being written).
Layout novo0(Natureza inscricao) {
  QVector<Campo> c = inicio("0", "000001");
  c += {fixoNumero(24, 1, QStringLiteral("1")),
        inscricao == Natureza::Nenhuma
            ? texto(f::inscResp, 25, 14, Natureza::Nenhuma, kZerosAEsquerda)
            : numero(f::inscResp, 25, 14, inscricao),
        texto(f::tipoResp, 39, 1), texto(f::nomeResp, 40, 40, Natureza::Nome).opcional(),
        texto(f::endResp, 80, 40, Natureza::Texto).opcional(),
        numero(f::numResp, 120, 6, Natureza::Numero).opcional(), fixoTexto(126, 21),
        texto(f::bairroResp, 147, 19, Natureza::Texto).opcional(),
        numero(f::cepResp, 166, 8, Natureza::Cep, kZerosADireita).opcional(),
        numero(f::ibge, 174, 7, Natureza::Ibge),
        texto(f::nomeMunicipio, 181, 30, Natureza::Texto).opcional(), texto(f::ufResp, 211, 2),
        numero(f::dddResp, 213, 2, Natureza::Telefone).parte(0, 2).opcional(),
        numero(f::foneResp, 215, 9, Natureza::Telefone).parte(2).opcional(),
        fixoNumero(224, 1, QStringLiteral("2")), texto(f::dataRet, 225, 8),
        texto(f::dataGer, 233, 8), texto(f::emailResp, 241, 45, Natureza::Texto).opcional(),
        texto(f::nomeResp52, 286, 52, Natureza::Nome).opcional(), fixoTexto(338, 24),
        numero(f::cpfResp, 362, 11, Natureza::Cpf, kZerosADireita),
        // The CREA's registration: its digits.
        numero(f::crea, 373, 12, Natureza::Matricula, kZerosADireita).opcional(),
        data(f::nascResp, 385), fixoTexto(393, 159)};
  const QString nome =
      inscricao == Natureza::Nenhuma
          ? QStringLiteral("RAIS registro 0")
          : QStringLiteral("RAIS registro 0 (%1)").arg(arquivos::Rotulo(inscricao));
  return Layout(nome, kTamanhoRegistro, c);
}

const retornos::LeiautesDaInscricao& layout0s() {
  static const retornos::LeiautesDaInscricao l(novo0);
  return l;
}

const Layout& layout0(Natureza inscricao) {
  return layout0s().de(inscricao);
}

const Layout& layout1() {
  static const Layout l = [] {
    QVector<Campo> c = inicio("1", "000002");
    c += {texto(f::empresa, 24, 52, Natureza::Nome),
          texto(f::endereco, 76, 40, Natureza::Texto).opcional(),
          numero(f::numero, 116, 6, Natureza::Numero).opcional(), fixoTexto(122, 21),
          texto(f::bairro, 143, 19, Natureza::Texto, Preenchimento::BrancosAEsquerda).opcional(),
          numero(f::cep, 162, 8, Natureza::Cep, kZerosADireita).opcional(),
          numero(f::ibge, 170, 7, Natureza::Ibge),
          texto(f::nomeMunicipio, 177, 30, Natureza::Texto).opcional(), texto(f::uf, 207, 2),
          numero(f::ddd, 209, 2, Natureza::Telefone).parte(0, 2).opcional(),
          numero(f::fone, 211, 9, Natureza::Telefone).parte(2).opcional(),
          texto(f::email, 220, 45, Natureza::Texto).opcional(),
          numero(f::cnae, 265, 7, Natureza::Cnae, kZerosADireita),
          fixoNumero(272, 4, QStringLiteral("1031")),  // legal nature
          fixoNumero(276, 4),                          // owners
          fixoNumero(280, 2, QStringLiteral("05")),    // data-base month
          fixoNumero(282, 1, QStringLiteral("1")),     // a CNPJ inscription
          fixoNumero(283, 1), fixoNumero(284, 2), fixoNumero(286, 12), numero(f::anoBase, 298, 4),
          fixoNumero(302, 1, QStringLiteral("3")),  // size class
          fixoNumero(303, 1, QStringLiteral("2")), fixoNumero(304, 1, QStringLiteral("2")),
          fixoNumero(305, 6), fixoNumero(311, 6), fixoNumero(317, 18),
          fixoNumero(335, 1, QStringLiteral("2")), fixoNumero(336, 8),
          // A contribution CNPJ of the dialog: zeros for none.
          numero(f::cnpjAnual, 344, 14, Natureza::Cnpj).opcional(), fixoNumero(358, 9),
          numero(f::cnpjMensal, 367, 14, Natureza::Cnpj).opcional(), fixoNumero(381, 9),
          fixoNumero(390, 14), fixoNumero(404, 9), fixoNumero(413, 14), fixoNumero(427, 9),
          fixoNumero(436, 1, QStringLiteral("1")), fixoNumero(437, 1, QStringLiteral("2")),
          fixoNumero(438, 14), numero(f::indSindical, 452, 1),
          fixoNumero(453, 2, QStringLiteral("02")), fixoTexto(455, 85), fixoTexto(540, 12)};
    return Layout(QStringLiteral("RAIS registro 1"), kTamanhoRegistro, c);
  }();
  return l;
}

const Layout& layout2() {
  static const Layout l = [] {
    QVector<Campo> c = inicio("2");
    c += {numero(f::pis, 24, 11, Natureza::Pis, kZerosADireita).chaveDaPessoa(),
          texto(f::nome, 35, 52, Natureza::Nome), data(f::nascimento, 87),
          fixoNumero(95, 2, QStringLiteral("10")),  // nationality
          fixoNumero(97, 4),                        // arrival year
          // The RAIS schooling code as the register keeps it; "00" when there is none.
          numero(f::instrucao, 101, 2), numero(f::cpf, 103, 11, Natureza::Cpf).chaveDaPessoa(),
          numero(f::carteira, 114, 8, Natureza::Matricula).opcional(),
          numero(f::serie, 122, 5, Natureza::Matricula).opcional(), data(f::admissao, 127),
          fixoNumero(135, 2, QStringLiteral("01")),                         // admission type
          valor(f::salario, 137), fixoNumero(146, 1, QStringLiteral("1")),  // salary type
          numero(f::horas, 147, 2), numero(f::cbo, 149, 6, Natureza::Cbo),
          numero(f::tipoVinculo, 155, 2), fixoNumero(157, 2),  // dismissal code
          fixoNumero(159, 4)};                                 // dismissal date
    for (int m = 1; m <= 12; ++m)
      c.append(valor(f::mes(m), 163 + (m - 1) * 9));
    c += {fixoNumero(271, 9),      fixoNumero(280, 2),
          valor(f::decimo, 282),   numero(f::mesDecimo, 291, 2),
          numero(f::raca, 293, 1), fixoNumero(294, 1, QStringLiteral("2")),  // disability indicator
          fixoNumero(295, 1),      fixoNumero(296, 1, QStringLiteral("2")),
          fixoNumero(297, 9),      texto(f::sexo, 306, 1)};
    // The leaves: each its motive and its first and last day and month.
    for (int k = 1; k <= kAfastamentosNoRegistro; ++k) {
      const int i = 307 + (k - 1) * 10;
      c += {numero(f::motivo(k), i, 2), diaEMes(f::inicioAfastamento(k), i + 2),
            diaEMes(f::fimAfastamento(k), i + 6)};
    }
    c += {numero(f::diasAfastamento, 337, 3),
          fixoNumero(340, 46),
          numero(f::cnpjAnual, 386, 14, Natureza::Cnpj).opcional(),
          fixoNumero(400, 30),
          numero(f::cnpjMensal, 430, 14, Natureza::Cnpj).opcional(),
          fixoNumero(444, 52),
          numero(f::ibge, 496, 7, Natureza::Ibge),
          fixoNumero(503, 36),
          fixoNumero(539, 1, QStringLiteral("2")),  // union member
          fixoTexto(540, 12)};
    return Layout(QStringLiteral("RAIS registro 2"), kTamanhoRegistro, c);
  }();
  return l;
}

const Layout& layout9() {
  static const Layout l = [] {
    QVector<Campo> c = inicio("9");
    c += {fixoNumero(24, 6, QStringLiteral("1")), numero(f::vinculos, 30, 6), fixoTexto(36, 516)};
    return Layout(QStringLiteral("RAIS registro 9"), kTamanhoRegistro, c);
  }();
  return l;
}

QDate dataDe(const bd::Linha& l, const char* coluna) {
  return l[coluna].nulo() ? QDate() : l[coluna].data();
}

// Where the clerk corrects each record's values: the body's register, its tab of the
// responsible, the dialog, the employee's register.
Dono donoOrgao() {
  return Dono::Cadastro(QStringLiteral("Órgão Público"));
}
Dono donoResponsavel() {
  return Dono::Cadastro(QStringLiteral("Órgão Público, aba Responsável SEFIP"));
}
Dono donoJanela(const Pedido& p) {
  return Dono::Cadastro(TituloJanela(p.anoBase));
}
Dono donoDe(const bd::Linha& l, const char* nome = "NOME") {
  return Dono::Servidor(l["IDSERVIDOR"].texto(), l[nome].texto());
}

struct Valores {
  std::array<Dinheiro, 12> meses{};
  Dinheiro decimo;
  QString mesDecimo;
  bool dezembro = false;  // the December record the position and the CBO are read from
  // The entries the amounts sum, each by the field it goes to: a negative one is refused
  // naming its event, though its sum might hide it.
  QVector<std::pair<QString, arquivos::Parcela>> parcelas;

  // Some amount of the year (a negative month is refused when the record is built).
  bool remunerado() const {
    if (decimo != Dinheiro{}) return true;
    for (const Dinheiro& m : meses)
      if (m != Dinheiro{}) return true;
    return false;
  }
};

// Each bond's amounts of the year: the gross of every period less the thirteenth salary and
// the events kept out (evento::kForaDaRemuneracaoRais) month by month, and the thirteenth
// salary. A complementary payroll's amounts count in the month of its competence ("Mês SEFIP"),
// of whatever year the payroll is.
QHash<QString, Valores> leValores(bd::Transacao& t, int anoBase,
                                  retornos::SemCompetencia& semCompetencia) {
  QHash<QString, Valores> r;
  const retornos::Competencias competencias(t);
  // A row's period; a null one, named in the warning, for a row whose month and year are none.
  const auto periodoDe = [&](const bd::Linha& l) {
    QString porque;
    const Periodo p =
        Periodo::LeCampos(l["MES"].texto(), l["ANO"].texto(), leitura::Meses::DaFolha, &porque);
    if (!p.valido())
      semCompetencia.anotaLinha(
          QStringLiteral("uma linha do servidor %1: %2").arg(l["IDSERVIDOR"].texto(), porque));
    return p;
  };
  // The month of the base year a period's amounts go to; 0 for the thirteenth's period and for
  // a period of another year's competence.
  const auto mesDoAno = [&](const Periodo& p) {
    if (!p.valido() || p.decimo()) return 0;
    if (p.mensal()) return p.ano() == anoBase ? p.mes() : 0;
    const auto c = competencias.de(p);
    if (!c) semCompetencia.anota(p, competencias.problema(p));
    return c && c->ano() == anoBase ? c->mes() : 0;
  };
  // The year's periods (a whole year: the null period), then the complementary payrolls of
  // other years whose competence is in it.
  QVector<Periodo> periodos{Periodo()};
  periodos += competencias.complementaresDeOutroAno(anoBase);
  const auto parametros = [anoBase](const Periodo& p) {
    return p.valido() ? bd::Parametros(p)
                      : bd::Parametros{{QStringLiteral("ANO"), QString::number(anoBase)}};
  };
  const auto doPeriodo = [](const Periodo& p, const char* coluna) {
    return !p.valido() ? QString() : QStringLiteral(" AND %1 = :MES").arg(QLatin1String(coluna));
  };
  for (const Periodo& periodo : periodos)
    for (const bd::Linha& l :
         t.consultar(QStringLiteral("SELECT IDSERVIDOR, MES, ANO, N_BRUTO FROM MENSAL WHERE ANO = "
                                    ":ANO%1 ORDER BY IDSERVIDOR, MES")
                         .arg(doPeriodo(periodo, "MES")),
                     parametros(periodo))) {
      Valores& v = r[l[0].texto()];
      const Dinheiro bruto = l[3].nulo() ? Dinheiro{} : l[3].dinheiro();
      const Periodo p = periodoDe(l);
      const int m = mesDoAno(p);
      if (m >= 1) v.meses[m - 1] += bruto;
      if (p.mes() == 12) v.dezembro = true;
    }
  for (const Periodo& periodo : periodos) {
    bd::Parametros foraDaRemuneracao = parametros(periodo);
    const QString sqlForaDaRemuneracao =
        QStringLiteral(
            "SELECT F.IDSERVIDOR, F.MES, F.ANO, F.IDEVENTO, F.N_VALOR, E.EVENTO, F.TIPO "
            "FROM FINANCEIRO F "
            "LEFT JOIN EVENTOS E ON E.IDEVENTO = F.IDEVENTO WHERE F.ANO = :ANO%1 "
            "AND F.IDEVENTO IN ")
            .arg(doPeriodo(periodo, "F.MES")) +
        evento::ListaSql(QStringLiteral("EVENTO"), evento::kForaDaRemuneracaoRais,
                         foraDaRemuneracao) +
        QStringLiteral(" ORDER BY F.IDSERVIDOR, F.MES");
    for (const bd::Linha& l : t.consultar(sqlForaDaRemuneracao, foraDaRemuneracao)) {
      Valores& v = r[l[0].texto()];
      const Dinheiro valor = l[4].nulo() ? Dinheiro{} : l[4].dinheiro();
      const arquivos::Parcela parcela{valor,
                                      arquivos::Referente::Evento(l[3].texto(), l[5].texto())};
      const Periodo p = periodoDe(l);
      const int m = mesDoAno(p);
      // The thirteenth salary of a period of the year (period "13", or one whose competence is
      // in it); that of another year's competence, or of a period without one, is not this
      // year's.
      const bool decimo =
          l[3].texto().trimmed() == evento::kDecimoTerceiro && (m >= 1 || p.decimo());
      if (m >= 1) v.meses[m - 1] -= valor;
      if (decimo && !valor.zero()) {
        v.decimo += valor;
        // The month it was paid in: "13" is December's; a complementary payroll's, its
        // competence's.
        v.mesDecimo = p.complementar() && m >= 1
                          ? QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'))
                          : p.mm();
      }
      // An entry is named once, by the field it feeds (the thirteenth salary's by its own).
      if (decimo)
        v.parcelas.append({f::decimo, parcela});
      else if (m >= 1)
        v.parcelas.append({f::mes(m), parcela});
    }
  }
  return r;
}

// An entry of a salary event (evento::kSalarioContratual, evento::kComissaoCargo) of a monthly
// period of the base year, with its month record's plan and commissioned post.
struct SalarioLancado {
  Periodo periodo;
  calculo::Lancamento lancamento;
  calculo::Mensal mensal;
};

// The salary events' entries of the base year's monthly periods, by bond, latest period first.
QHash<QString, QVector<SalarioLancado>> leSalarios(bd::Transacao& t, int anoBase) {
  bd::Parametros par{{QStringLiteral("ANO"), QString::number(anoBase)}};
  const QString sql =
      QStringLiteral("SELECT F.IDSERVIDOR, F.MES, F.ANO, ") +
      (calculo::Nomes(calculo::ColunasLancamento(), QStringLiteral("F.")) +
       calculo::Nomes(calculo::ColunasMensalLidas(), QStringLiteral("M.")))
          .join(QStringLiteral(", ")) +
      QStringLiteral(
          " FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = "
          "F.MES AND M.ANO = F.ANO WHERE F.ANO = :ANO AND F.IDEVENTO IN ") +
      evento::ListaSql(QStringLiteral("EVENTO"),
                       evento::kSalarioContratual + QStringList{evento::kComissaoCargo}, par);
  QHash<QString, QVector<SalarioLancado>> r;
  for (const bd::Linha& l : t.consultar(sql, par)) {
    const Periodo p = Periodo::LeCampos(l["MES"].texto(), l["ANO"].texto());
    // A period that is no month is named with the amounts (leValores); a thirteenth salary or a
    // complementary payroll pays no month's salary.
    if (!p.mensal()) continue;
    SalarioLancado x{p, {}, {}};
    const auto coluna = [&l](const QString& c) { return l[c]; };
    calculo::LeColunas(x.lancamento, calculo::ColunasLancamento(), coluna);
    calculo::LeColunas(x.mensal, calculo::ColunasMensalLidas(), coluna);
    x.lancamento.evento = x.lancamento.evento.trimmed();
    r[l["IDSERVIDOR"].texto()].append(x);
  }
  for (QVector<SalarioLancado>& v : r)
    std::stable_sort(v.begin(), v.end(), [](const SalarioLancado& a, const SalarioLancado& b) {
      return b.periodo < a.periodo;
    });
  return r;
}

// The contract salary of a bond: what its latest monthly period of the year that pays one pays
// for a whole month (calculo::SalarioDoMesInteiro: the salary the plan or the commissioned post
// gives, not prorated by the days, without the allowances), of the salary events, or of the
// commission where they pay none; none when no period of the year pays a salary.
struct Contratual {
  std::optional<Dinheiro> valor;
  Periodo periodo;
};
Contratual salarioContratual(const bd::Linha& s, const QVector<SalarioLancado>& salarios,
                             const calculo::Catalogo& folha) {
  calculo::Ficha f;
  f.admissao = dataDe(s, "DATA_ADMISSAO");
  for (const QStringList& eventos :
       {evento::kSalarioContratual, QStringList{evento::kComissaoCargo}})
    for (qsizetype i = 0; i < salarios.size();) {
      const Periodo periodo = salarios[i].periodo;
      Dinheiro soma;
      for (; i < salarios.size() && salarios[i].periodo == periodo; ++i) {
        if (!eventos.contains(salarios[i].lancamento.evento)) continue;
        f.mensal = salarios[i].mensal;
        soma += calculo::SalarioDoMesInteiro(salarios[i].lancamento, f, folha).value_or(Dinheiro{});
      }
      if (soma > Dinheiro{}) return {soma, periodo};
    }
  return {};
}

const QString kSelecao = QStringLiteral(
    "FROM SERVIDORES S LEFT JOIN MENSAL M ON M.IDSERVIDOR = S.IDSERVIDOR AND M.MES = '12' "
    "AND M.ANO = :ANO LEFT JOIN CARGOS C ON C.IDCARGO = M.IDCARGO "
    "LEFT JOIN VINCULO V ON V.IDVINCULO = S.IDVINCULO WHERE S.RAIS = 'S' "
    "AND S.D_ADMISSAO <= :CORTE AND (S.D_DEMISSAO IS NULL OR S.D_DEMISSAO > :CORTE)");

// The list of bonds: each column's name and what it reads. The file is written from this
// list, so the defaults here are the file's.
const std::pair<const char*, const char*> kColunasLista[] = {
    {"IDSERVIDOR", "S.IDSERVIDOR"},
    {"COD_FUNCIONARIO", "S.IDSERVIDOR"},
    {"NOME", "S.SERVIDOR"},
    {"CPF", "S.CPF"},
    {"PIS_PASEP", "S.PISPASEP"},
    {"DATA_NASCIMENTO", "S.D_NASCIMENTO"},
    {"CODIGO_INSTRUCAO", "S.ESCOLARIDADERAIS"},
    {"CARTEIRA_PROFISSIONAL", "S.CARTEIRA_PROFISSIONAL"},
    {"SERIE_CARTEIRAPROF", "S.CARTEIRA_SERIE"},
    {"DATA_ADMISSAO", "S.D_ADMISSAO"},
    {"RACA", "COALESCE(NULLIF(TRIM(S.RACA), ''), '2')"},
    {"CODIGO_SEXO", "CASE S.SEXO WHEN 'F' THEN '2' ELSE '1' END"},
    {"IDCARGO", "COALESCE(M.IDCARGO, '0000')"},
    {"CARGO", "C.CARGO"},
    {"CBO", "COALESCE(NULLIF(TRIM(C.CBO), ''), '4110.10')"},
};

// The file's order, which the list follows.
const QString kOrdem = QStringLiteral(" ORDER BY S.CPF, S.IDSERVIDOR");

bd::Parametros parametrosSelecao(int anoBase) {
  return {{QStringLiteral("ANO"), QString::number(anoBase)},
          {QStringLiteral("CORTE"), QDate(anoBase, 12, 31)}};
}

bd::Linhas listaVinculos(bd::Transacao& t, int anoBase) {
  QStringList colunas;
  for (const auto& [nome, origem] : kColunasLista)
    colunas
        << QStringLiteral("%1 AS %2").arg(QString::fromLatin1(origem), QString::fromLatin1(nome));
  // And, for the file alone: the CBO as the December position keeps it (whether the list's CBO
  // is the file's default) and its weekly hours, and what the bond's type is read from.
  colunas << QStringLiteral("C.CBO AS CBO_DO_CARGO") << QStringLiteral("C.N_CARGA_HORARIA")
          << QStringLiteral("S.IDVINCULO") << QStringLiteral("V.VINCULO")
          << QStringLiteral("S.REGIME") << QStringLiteral("S.CATEGORIA_SEFIP")
          << QStringLiteral("M.DESCONTA_INSS") << QStringLiteral("M.DESCONTA_RPPS")
          << QStringLiteral("M.FGTS") << QStringLiteral("S.RACA AS RACA_DO_CADASTRO")
          << QStringLiteral("S.SEXO AS SEXO_DO_CADASTRO");
  return t.consultar(
      QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + u' ' + kSelecao + kOrdem,
      parametrosSelecao(anoBase));
}

// The types of the responsible's inscription the body's register keeps for the RAIS.
const QVector<retornos::TipoDeInscricao>& tiposDeInscricao() {
  return arquivos::TiposDeInscricao(QStringLiteral("TIPO_INSC_RESPONSAVEL"));
}

Registro registro0(const bd::Linha& o, const Pedido& p) {
  const auto c = [&](const char* n) { return o[n].texto(); };
  const QString data = p.dia + p.mes + p.ano;
  const auto inscricao =
      retornos::NaturezaDaInscricao(c("TIPO_INSC_RESPONSAVEL"), tiposDeInscricao());
  Registro r(layout0(inscricao.value_or(Natureza::Nenhuma)), donoResponsavel());
  const Dono orgao = donoOrgao();
  r.texto(f::cnpj, c("IDORGAO"), orgao)
      .texto(f::inscResp, c("INSCRICAO_RESPONSAVEL"))
      // "0" for no type, which the writer refuses.
      .texto(f::tipoResp, retornos::CodigoDoTipo(c("TIPO_INSC_RESPONSAVEL")).leftJustified(1, u'0'))
      .texto(f::nomeResp, c("NOME_RESPONSAVEL"))
      .texto(f::endResp, c("ENDERECO_RESPONSAVEL"))
      .texto(f::numResp, c("NUMERO_RESPONSAVEL"))
      .texto(f::bairroResp, c("BAIRRO_RESPONSAVEL"))
      .texto(f::cepResp, c("CEP_RESPONSAVEL"))
      .texto(f::ibge, c("CODIGO_IBGE"), orgao)
      // The body's name stands in the municipality's name.
      .texto(f::nomeMunicipio, c("ORGAO"), orgao)
      .texto(f::ufResp, c("UF_RESPONSAVEL"))
      .texto(f::dddResp, c("TELEFONE_RESPONSAVEL"))
      .texto(f::foneResp, c("TELEFONE_RESPONSAVEL"))
      .texto(f::dataRet, data)
      .texto(f::dataGer, data)
      .texto(f::emailResp, c("EMAIL_RESPONSAVEL"))
      .texto(f::nomeResp52, c("NOME_RESPONSAVEL"))
      .texto(f::cpfResp, c("CPF_RESPONSAVEL"))
      .texto(f::crea, c("CREA"))
      .data(f::nascResp, dataDe(o, "D_NASCIMENTO_RESPONSAVEL"));
  return r;
}

Registro registro1(const bd::Linha& o, const Pedido& p) {
  const auto c = [&](const char* n) { return o[n].texto(); };
  const Dono janela = donoJanela(p);
  Registro r(layout1(), donoOrgao());
  r.texto(f::cnpj, c("IDORGAO"))
      .texto(f::empresa, c("ORGAO"))
      .texto(f::endereco, c("ENDERECO"))
      .texto(f::numero, c("NUMERO"))
      .texto(f::bairro, c("BAIRRO"))
      .texto(f::cep, c("CEP_EMPRESA"))
      .texto(f::ibge, c("CODIGO_IBGE"))
      .texto(f::nomeMunicipio, c("ORGAO"))
      .texto(f::uf, c("UF"))
      .texto(f::ddd, c("TELEFONE_EMPRESA"))
      .texto(f::fone, c("TELEFONE_EMPRESA"))
      .texto(f::email, c("EMAIL"))
      .texto(f::cnae, c("CODIGO_CNAE"))
      .numero(f::anoBase, std::int64_t(p.anoBase))
      .texto(f::cnpjAnual, p.cnpjAnual, janela)
      .texto(f::cnpjMensal, p.cnpjMensal, janela)
      // "2": no union contribution.
      .texto(f::indSindical, arquivos::Le(Natureza::Cnpj, p.cnpjMensal).vazio
                                 ? QStringLiteral("2")
                                 : QStringLiteral("1"));
  return r;
}

// The weekly hours of the bond's December position as the RAIS takes them
// (arquivos::HorasSemanaisDoArquivo: whole, 1 to 44); the file's kHorasPadrao when the bond has
// no December position or it keeps none (0 or less). `ajuste` quotes hours the file writes
// otherwise than typed, for the end message: never a refused file for one bond's hours.
const QString kHorasPadrao = QStringLiteral("40");
struct Horas {
  QString texto;
  bool padrao = false;
  QString ajuste;
};
Horas horasDe(const bd::Linha& s, const Valores& v) {
  const bd::Valor& h = s["N_CARGA_HORARIA"];
  if (!v.dezembro || s["CARGO"].nulo() || h.nulo()) return {kHorasPadrao, true, {}};
  const bd::Decimal horas = h.decimal();
  if (horas.mantissa <= 0) {
    if (horas.mantissa == 0) return {kHorasPadrao, true, {}};
    return {kHorasPadrao, false,
            QStringLiteral("carga horária semanal %1 não é uma carga horária: escrito %2 horas "
                           "semanais")
                .arg(FormataNumero(QStringLiteral("###,##0.00"), horas), kHorasPadrao)};
  }
  const arquivos::HorasSemanais a = arquivos::HorasSemanaisDoArquivo(horas);
  const QString texto = QString::number(a.horas);
  if (a.motivo.isEmpty()) return {texto, false, {}};
  return {texto, false,
          QStringLiteral("%1, a RAIS leva horas inteiras de %2 a %3: escrito %4")
              .arg(a.motivo)
              .arg(arquivos::kHorasSemanaisMinimas)
              .arg(arquivos::kHorasSemanaisMaximas)
              .arg(texto)};
}

// The values of record 2 the layout can carry without the register's: each is read by its kind
// and written as the register keeps it when sound; one the kind refuses is written as the
// file's default (the CBO 411010, no work card, the schooling "00", the race 2) and named with
// what it holds, never refusing the whole file for one bond's field.
const QString kCboPadrao = QStringLiteral("4110.10");
struct Escritos {
  QString cbo, carteira, serie, instrucao, raca;
  QString problemaCbo;  // of the December position's CBO
  QStringList problemas;
};
Escritos escritosDe(const bd::Linha& s) {
  Escritos e;
  const auto texto = [&s](const char* c) { return arquivos::SemControles(s[c].texto()).trimmed(); };
  const auto digitos = [](const QString& t, int ate) {
    return !t.isEmpty() && t.size() <= ate &&
           std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
  };
  e.cbo = s["CBO"].texto();
  if (const QString p = arquivos::Le(Natureza::Cbo, e.cbo, f::cbo).problema; !p.isEmpty()) {
    e.problemaCbo =
        p + QStringLiteral(": escrito o CBO ") + arquivos::Le(Natureza::Cbo, kCboPadrao).valor;
    e.cbo = kCboPadrao;
  }
  for (const auto& [coluna, nome, destino] :
       {std::tuple{"CARTEIRA_PROFISSIONAL", &f::carteira, &e.carteira},
        std::tuple{"SERIE_CARTEIRAPROF", &f::serie, &e.serie}}) {
    *destino = s[coluna].texto();
    if (const QString p = arquivos::Le(Natureza::Matricula, *destino, *nome).problema;
        !p.isEmpty()) {
      e.problemas << p + QStringLiteral(": escrito com zeros");
      destino->clear();
    }
  }
  e.instrucao = texto("CODIGO_INSTRUCAO");
  if (!e.instrucao.isEmpty() && !digitos(e.instrucao, 2)) {
    e.problemas << QStringLiteral("%1 \"%2\" não é um código da lista: escrito 00")
                       .arg(f::instrucao, e.instrucao);
    e.instrucao.clear();
  }
  e.raca = texto("RACA");
  if (!digitos(e.raca, 1)) {
    e.problemas
        << QStringLiteral("%1 \"%2\" não é um código da lista: escrito 2").arg(f::raca, e.raca);
    e.raca = QStringLiteral("2");
  }
  return e;
}

// What the register keeps of the bond, as its RAIS type is read.
FatosDoVinculo fatosDe(const bd::Linha& s, const Valores& v) {
  const auto c = [&](const char* n) { return s[n].texto(); };
  FatosDoVinculo f;
  f.vinculo = c("IDVINCULO");
  f.nomeVinculo = c("VINCULO");
  f.regime = c("REGIME");
  f.categoriaSefip = c("CATEGORIA_SEFIP");
  f.dezembro = v.dezembro;
  f.descontaInss = c("DESCONTA_INSS");
  f.descontaRpps = c("DESCONTA_RPPS");
  f.fgts = c("FGTS");
  return f;
}

Registro registro2(int sequencia, const bd::Linha& s, const bd::Linha& o, const Valores& v,
                   const Contratual& contratual, const TipoDeVinculo& tipo,
                   const AfastamentosDoAno& afastamentos, const Pedido& p) {
  const auto c = [&](const char* n) { return s[n].texto(); };
  const Escritos e = escritosDe(s);
  // "13" is December's thirteenth salary.
  const QString mesDecimo = v.mesDecimo.trimmed() == u"13" ? QStringLiteral("12") : v.mesDecimo;
  const Dono orgao = donoOrgao(), janela = donoJanela(p);
  Registro r(layout2(), donoDe(s));
  r.numero(f::sequencia, std::int64_t(sequencia))
      .texto(f::cnpj, o["IDORGAO"].texto(), orgao)
      .texto(f::pis, c("PIS_PASEP"))
      .texto(f::nome, c("NOME"))
      .data(f::nascimento, dataDe(s, "DATA_NASCIMENTO"))
      .numero(f::instrucao, e.instrucao)
      .texto(f::cpf, c("CPF"))
      .texto(f::carteira, e.carteira)
      .texto(f::serie, e.serie)
      .data(f::admissao, dataDe(s, "DATA_ADMISSAO"))
      .valor(f::salario, contratual.valor.value_or(Dinheiro{}),
             arquivos::Referente::Total(
                 QStringLiteral("salário contratual da folha %1").arg(contratual.periodo.texto())))
      .numero(f::horas, horasDe(s, v).texto)
      .texto(f::cbo, e.cbo)
      .numero(f::tipoVinculo, tipo.codigo)
      .valor(f::decimo, v.decimo, arquivos::Referente::Total(QStringLiteral("13º salário do ano")))
      .numero(f::mesDecimo, mesDecimo.trimmed())
      .numero(f::raca, e.raca)
      .texto(f::sexo, c("CODIGO_SEXO"))
      .texto(f::cnpjAnual, p.cnpjAnual, janela)
      .texto(f::cnpjMensal, p.cnpjMensal, janela)
      .texto(f::ibge, o["CODIGO_IBGE"].texto(), orgao);
  // What each month's amount is of, worded once.
  static const auto meses = [] {
    std::array<arquivos::Referente, 12> o;
    for (int m = 1; m <= 12; ++m)
      o[m - 1] = arquivos::Referente::Total(
          QStringLiteral("remuneração do mês %1").arg(m, 2, 10, QChar(u'0')));
    return o;
  }();
  for (int m = 1; m <= 12; ++m)
    r.valor(f::mes(m), v.meses[m - 1], meses[m - 1]);
  for (int k = 1; k <= kAfastamentosNoRegistro; ++k) {
    const AfastamentoRais a = afastamentos.escritos.value(k - 1);
    r.numero(f::motivo(k), a.motivo)
        .data(f::inicioAfastamento(k), a.inicio)
        .data(f::fimAfastamento(k), a.fim);
  }
  r.numero(f::diasAfastamento, std::int64_t(afastamentos.dias));
  for (const auto& [campo, parcela] : v.parcelas)
    r.parcela(campo, parcela.valor, parcela.origem);
  return r;
}

Registro registro9(int sequencia, const bd::Linha& o, int vinculos) {
  Registro r(layout9(), donoOrgao());
  r.numero(f::sequencia, std::int64_t(sequencia))
      .texto(f::cnpj, o["IDORGAO"].texto())
      .numero(f::vinculos, std::int64_t(vinculos));
  return r;
}

// "a", "a e b", "a, b e c".
QString enumera(const QStringList& itens) {
  if (itens.size() < 2) return itens.join(QString());
  return itens.mid(0, itens.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") +
         itens.last();
}

// What the file writes of its own where the register has nothing, or where the register
// contradicts itself, named with the bond: the default CBO and weekly hours of a bond without
// the December record or whose December position lacks them, the weekly hours the RAIS does not
// take written as it takes them, a contract salary no payroll of the year pays, the bond type
// the register does not tell (TipoDoVinculo), the schooling "00", the race and the sex of a bond
// without them.
void anotaPadroes(const bd::Linha& s, const Valores& v, const Contratual& contratual,
                  const TipoDeVinculo& tipo, int anoBase, arquivos::ListaProblemas& lista) {
  const Dono dono = donoDe(s);
  const auto aviso = [&](const QString& texto) {
    lista.anota(dono, texto, arquivos::Gravidade::Aviso);
  };
  const Escritos campos = escritosDe(s);
  const QString cbo = QStringLiteral("o CBO ") + arquivos::Le(Natureza::Cbo, campos.cbo).valor;
  const QString horas = kHorasPadrao + QStringLiteral(" horas semanais");
  if (!v.dezembro) {
    QStringList fontes{QStringLiteral("o cargo"), QStringLiteral("o CBO"),
                       QStringLiteral("as horas semanais")};
    QStringList escritos{cbo, horas};
    if (tipo.semDezembro) {
      fontes << QStringLiteral("a previdência do efetivo");
      escritos << QStringLiteral("o tipo de vínculo ") + tipo.codigo;
    }
    aviso(QStringLiteral("sem a folha de dezembro de %1, de onde vêm %2: escrito %3")
              .arg(anoBase)
              .arg(enumera(fontes), enumera(escritos)));
  } else if (s["CARGO"].nulo()) {
    aviso(QStringLiteral("sem cargo na folha de dezembro de %1: escrito %2")
              .arg(anoBase)
              .arg(enumera({cbo, horas})));
  } else {
    const Horas h = horasDe(s, v);
    QStringList faltam, escritos;
    if (arquivos::SemControles(s["CBO_DO_CARGO"].texto()).trimmed().isEmpty()) {
      faltam << QStringLiteral("CBO");
      escritos << cbo;
    }
    if (h.padrao) {
      faltam << QStringLiteral("carga horária semanal");
      escritos << horas;
    }
    const QString cargo = QStringLiteral("o cargo %1 - %2 da folha de dezembro de %3")
                              .arg(s["IDCARGO"].texto().trimmed(), s["CARGO"].texto().trimmed())
                              .arg(anoBase);
    if (!faltam.isEmpty())
      aviso(QStringLiteral("%1 não tem %2: escrito %3")
                .arg(cargo, faltam.join(QStringLiteral(" nem ")), enumera(escritos)));
    if (!h.ajuste.isEmpty()) aviso(cargo + QStringLiteral(": ") + h.ajuste);
    if (!campos.problemaCbo.isEmpty()) aviso(cargo + QStringLiteral(": ") + campos.problemaCbo);
  }
  for (const QString& p : campos.problemas)
    aviso(p);
  if (!contratual.valor) {
    QStringList eventos = evento::kSalarioContratual;
    eventos << evento::kComissaoCargo;
    aviso(QStringLiteral("nenhuma folha mensal de %1 paga salário (eventos %2): salário "
                         "contratual escrito 0,00; informe-o no programa da RAIS")
              .arg(anoBase)
              .arg(enumera(eventos).replace(QStringLiteral(" e "), QStringLiteral(" ou "))));
  }
  for (const QString& a : tipo.avisos)
    aviso(a);
  if (arquivos::SemControles(s["CODIGO_INSTRUCAO"].texto()).trimmed().isEmpty())
    aviso(QStringLiteral("grau de instrução da RAIS não informado: escrito 00"));
  if (arquivos::SemControles(s["RACA_DO_CADASTRO"].texto()).trimmed().isEmpty())
    aviso(QStringLiteral("raça/cor da RAIS não informada: escrito %1")
              .arg(arquivos::SemControles(s["RACA"].texto()).trimmed()));
  if (const QString sexo = arquivos::SemControles(s["SEXO_DO_CADASTRO"].texto()).trimmed();
      sexo != u"M" && sexo != u"F")
    aviso((sexo.isEmpty() ? QStringLiteral("sexo não informado")
                          : QStringLiteral("sexo \"%1\" não é F nem M").arg(sexo)) +
          QStringLiteral(": escrito %1 (masculino)").arg(s["CODIGO_SEXO"].texto()));
}

// The bonds of the base year the selection leaves out (those in force on some day of it, and
// any the year paid), each named with the reason: the clerk counts the file's bonds against
// the register's. A bond marked for the RAIS whose dates cannot be true refuses the file when
// the year paid it, and is named with its dates otherwise (it cannot be placed in the year).
void deixados(bd::Transacao& t, const bd::Linhas& vinculos, const QHash<QString, Valores>& valores,
              int anoBase, arquivos::ListaProblemas& lista) {
  QSet<QString> noArquivo;
  for (const bd::Linha& s : vinculos)
    noArquivo.insert(s["IDSERVIDOR"].texto());
  const QDate corte(anoBase, 12, 31);
  const auto br = [](const QDate& d) { return retornos::DataBr(d); };
  const QString semRemuneracao = QStringLiteral("; sem remuneração em %1").arg(anoBase);
  for (const bd::Linha& s :
       t.consultar(QStringLiteral("SELECT IDSERVIDOR, SERVIDOR, RAIS, D_ADMISSAO, D_DEMISSAO "
                                  "FROM SERVIDORES ORDER BY CPF, IDSERVIDOR"))) {
    const QString id = s["IDSERVIDOR"].texto();
    if (noArquivo.contains(id)) continue;
    const bool remunerado = valores.value(id).remunerado();
    const bool marcado = s["RAIS"].texto().trimmed() == u"S";
    const QDate adm = dataDe(s, "D_ADMISSAO"), dem = dataDe(s, "D_DEMISSAO");
    const QStringList impossiveis = arquivos::ProblemasDatas({QDate(), adm, dem}, false);
    const bool doAno = impossiveis.isEmpty() && retornos::VigenteNoAno(adm, dem, anoBase);
    if (!remunerado && !doAno && !(marcado && !impossiveis.isEmpty())) continue;
    const Dono quem = donoDe(s, "SERVIDOR");
    const QString sem = remunerado ? QString() : semRemuneracao;
    if (!marcado) {
      lista.fora(quem, QStringLiteral("não marcado para a RAIS no cadastro") + sem);
    } else if (!impossiveis.isEmpty()) {
      if (remunerado)
        for (const QString& problema : impossiveis)
          lista.anota(quem, problema);
      else
        lista.fora(quem, impossiveis.join(QStringLiteral("; ")) + sem);
    } else if (adm > corte) {
      lista.fora(quem,
                 QStringLiteral("admitido em %1, depois de %2").arg(br(adm), br(corte)) + sem);
    } else {
      lista.fora(quem, QStringLiteral("demitido em %1; a RAIS leva os vínculos ativos em %2")
                               .arg(br(dem), br(corte)) +
                           sem);
    }
  }
}

// The leaves of some day of the base year, by bond.
using Licencas = QHash<QString, QVector<retornos::Licenca>>;
Licencas leLicencas(bd::Transacao& t, int anoBase) {
  return retornos::Licencas(t, QDate(anoBase, 1, 1), QDate(anoBase, 12, 31));
}

// The bond's leaves of the year as the record writes them, counted by the scheme of his
// December month, as the payroll counted the days it took (the general scheme's sickness from
// the day the INSS pays it).
AfastamentosDoAno afastamentosDe(const bd::Linha& s, const Licencas& licencas, int anoBase) {
  return AfastamentosDaRais(
      licencas.value(s["IDSERVIDOR"].texto()), anoBase,
      previdencia::RegimeDoMes(s["DESCONTA_INSS"].texto(), s["DESCONTA_RPPS"].texto()) ==
          previdencia::Regime::Geral);
}

// The values typed in the dialog beyond their fields' kinds: the date of generation must be a
// date, and a contribution CNPJ must be typed (zeros for none).
void confereJanela(const Pedido& p, arquivos::ListaProblemas& lista) {
  const Dono janela = donoJanela(p);
  if (!QDate(p.ano.toInt(), p.mes.toInt(), p.dia.toInt()).isValid())
    lista.anota(
        janela,
        QStringLiteral("%1 \"%2/%3/%4\" não é uma data").arg(f::dataGer, p.dia, p.mes, p.ano));
  for (const auto& [cnpj, nome] :
       {std::pair{&p.cnpjMensal, &f::cnpjMensal}, std::pair{&p.cnpjAnual, &f::cnpjAnual}})
    if (arquivos::SemControles(*cnpj).trimmed().isEmpty())
      lista.anota(janela, arquivos::NaoInformado(*nome) + QStringLiteral(" (zeros quando não há)"));
}

// Every record of the file in order, into `f`, with what is checked beyond the records' kinds
// (the dialog's inputs, the inscription's type, the bonds' dates) and those left out.
void escreve(arquivos::ArquivoRegistros& f, const bd::Linha& orgao, const bd::Linhas& servidores,
             const QHash<QString, Valores>& valores,
             const QHash<QString, QVector<SalarioLancado>>& salarios,
             const calculo::Catalogo& folha, const Licencas& licencas, const Pedido& p,
             const arquivos::ListaProblemas& foraDaSelecao) {
  arquivos::ListaProblemas& lista = f.problemas();
  lista.junta(foraDaSelecao);
  confereJanela(p, lista);
  lista.anota(donoResponsavel(),
              retornos::ProblemaDoTipo(orgao["TIPO_INSC_RESPONSAVEL"].texto(), tiposDeInscricao()));
  f.escrever(registro0(orgao, p));
  f.escrever(registro1(orgao, p));
  int sequencia = 3;
  for (const bd::Linha& s : servidores) {
    const Valores v = valores.value(s["IDSERVIDOR"].texto());
    const Contratual contratual =
        salarioContratual(s, salarios.value(s["IDSERVIDOR"].texto()), folha);
    for (const QString& problema : arquivos::ProblemasDatas(
             {dataDe(s, "DATA_NASCIMENTO"), dataDe(s, "DATA_ADMISSAO"), QDate()}, true))
      lista.anota(donoDe(s), problema);
    const TipoDeVinculo tipo = TipoDoVinculo(fatosDe(s, v), p.anoBase);
    anotaPadroes(s, v, contratual, tipo, p.anoBase, lista);
    const AfastamentosDoAno afastamentos = afastamentosDe(s, licencas, p.anoBase);
    for (const QString& a : afastamentos.naoEscritos)
      lista.anota(donoDe(s), a, arquivos::Gravidade::Aviso);
    f.escrever(registro2(sequencia++, s, orgao, v, contratual, tipo, afastamentos, p));
  }
  f.escrever(registro9(sequencia, orgao, int(servidores.size())));
}

}  // namespace

QString NomeArquivo(int anoBase) {
  return QStringLiteral("GDRAIS%1.TXT").arg(anoBase + 1);
}

QString TituloJanela(int anoBase) {
  return QStringLiteral("Gerar Arquivo GDRAIS %1 - Ano Base %2")
      .arg(anoBase ? QString::number(anoBase + 1) : QString(),
           anoBase ? QString::number(anoBase) : QString());
}

QString VinculosNoArquivo(int vinculos) {
  return QStringLiteral("Vínculos no arquivo: %1.").arg(vinculos);
}

QString Valor9(Dinheiro valor) {
  return arquivos::Escrito(arquivos::CentavosPreenchidos(kPosicoesValor), valor);
}

int ContaVinculos(bd::Conexao& con, int anoBase) {
  bd::Transacao t(con);
  const bd::Linhas l =
      t.consultar(QStringLiteral("SELECT COUNT(*) ") + kSelecao, parametrosSelecao(anoBase));
  return l.isEmpty() ? 0 : int(l.first()[0].inteiro());
}

const QStringList& ColunasVinculos() {
  static const QStringList nomes = [] {
    QStringList n;
    for (const auto& [nome, origem] : kColunasLista)
      n << QString::fromLatin1(nome);
    return n;
  }();
  return nomes;
}

bd::Linhas ListaVinculos(bd::Conexao& con, int anoBase) {
  bd::Transacao t(con);
  return listaVinculos(t, anoBase);
}

QString RecusaAnoBase(int anoBase) {
  return retornos::RecusaAnoBase(QStringLiteral("RAIS"), anoBase, kAnoBasePadrao);
}

Resultado Gera(bd::Conexao& con, const Pedido& p, const QString& caminho,
               const retornos::ConfirmaSubstituir& confirma) {
  Resultado r;
  const auto recusa = [&r, &caminho](const QString& motivo) {
    qCWarning(lcRetornos).noquote() << "Arquivo" << caminho << "não gravado:" << motivo;
    r.mensagem = motivo;
    return r;
  };
  if (const QString m = RecusaAnoBase(p.anoBase); !m.isEmpty()) return recusa(m);
  // The catalogue, the career plans and the commissioned posts as the payroll's run reads them,
  // for the contract salary.
  const std::unique_ptr<calculo::ContextoBanco> folha =
      calculo::ContextoBanco::Carrega(con, calculo::Ajustes{});
  bd::Transacao t(con);
  const bd::Linhas servidores = listaVinculos(t, p.anoBase);
  if (servidores.isEmpty()) {
    r.mensagem = QStringLiteral(
        "Atenção, procedimento cancelado!\nNenhum servidor selecionado para geração da RAIS");
    return r;
  }
  const bd::Linhas orgaos = t.consultar(QStringLiteral(
      "SELECT IDORGAO, ORGAO, ENDERECO, BAIRRO, NUMERO, CEP_EMPRESA, CODIGO_IBGE, CODIGO_CNAE, "
      "UF, TELEFONE_EMPRESA, EMAIL, INSCRICAO_RESPONSAVEL, TIPO_INSC_RESPONSAVEL, "
      "NOME_RESPONSAVEL, ENDERECO_RESPONSAVEL, NUMERO_RESPONSAVEL, BAIRRO_RESPONSAVEL, "
      "CPF_RESPONSAVEL, CEP_RESPONSAVEL, UF_RESPONSAVEL, TELEFONE_RESPONSAVEL, "
      "EMAIL_RESPONSAVEL, CREA, D_NASCIMENTO_RESPONSAVEL FROM RDB$DATABASE LEFT JOIN ORGAO ON 1 = "
      "1"));
  // A missing body reads as empty fields, which the fields' kinds refuse.
  const bd::Linha& orgao = orgaos.first();
  retornos::SemCompetencia semCompetencia;
  const QHash<QString, Valores> valores = leValores(t, p.anoBase, semCompetencia);
  const QHash<QString, QVector<SalarioLancado>> salarios = leSalarios(t, p.anoBase);
  const Licencas licencas = leLicencas(t, p.anoBase);
  arquivos::ListaProblemas foraDaSelecao;
  deixados(t, servidores, valores, p.anoBase, foraDaSelecao);
  const auto conteudo = [&](arquivos::ArquivoRegistros& f) {
    escreve(f, orgao, servidores, valores, salarios, *folha, licencas, p, foraDaSelecao);
  };
  const QString nomeArquivo = QFileInfo(caminho).fileName();
  // The check is the writer itself, writing nothing; what it built is what is written.
  const arquivos::ArquivoEnsaiado ensaio = arquivos::EnsaiaGuardando(nomeArquivo, conteudo);
  if (const auto m = ensaio.recusado()) return recusa(*m);
  bool algumRemunerado = false;
  for (const bd::Linha& s : servidores)
    algumRemunerado = algumRemunerado || valores.value(s["IDSERVIDOR"].texto()).remunerado();
  if (!algumRemunerado)
    return recusa(retornos::SemFolhaNoAno(nomeArquivo, servidores.size(), p.anoBase));
  if (confirma && !confirma(caminho)) return r;
  const arquivos::ResultadoArquivo a = arquivos::gravaArquivo(caminho, ensaio);
  r.gravado = a.gravado;
  if (!a.gravado) {
    r.mensagem = a.erro;
    return r;
  }
  r.vinculos = int(servidores.size());
  QStringList mensagem{QStringLiteral("Arquivo %1 Gerado com SUCESSO !\n%2")
                           .arg(caminho, VinculosNoArquivo(r.vinculos))};
  mensagem << a.problemas.deixados(
      QStringLiteral("Vínculos de %1 que não estão no arquivo:").arg(p.anoBase));
  mensagem << a.problemas.avisos();
  mensagem << semCompetencia.aviso(QStringLiteral("RAIS"));
  mensagem.removeAll(QString());
  r.mensagem = mensagem.join(QStringLiteral("\n\n"));
  return r;
}

arquivos::Catalogo Leiautes() {
  const QString arquivo = NomeArquivo(kAnoBasePadrao);
  arquivos::Catalogo c;
  for (const Layout* l :
       layout0s().comNatureza() + QVector<const Layout*>{&layout1(), &layout2(), &layout9()})
    c.append({arquivo, l, nullptr});
  return c;
}

}  // namespace rais
