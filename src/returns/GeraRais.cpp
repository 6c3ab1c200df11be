#include "returns/GeraRais.h"

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <array>

#include "app/arquivos/ArquivoRegistros.h"
#include "app/arquivos/CpfArquivo.h"
#include "app/arquivos/IdentificadoresArquivo.h"
#include "app/arquivos/RegistroFixo.h"
#include "app/dados/Conexao.h"
#include "app/dados/Linha.h"
#include "app/dados/Transacao.h"
#include "app/esquema/EventosSistema.h"
#include "app/nucleo/uGlobalRotinas.h"
#include "returns/AnoBase.h"
#include "returns/ConfereRais.h"
#include "returns/LogRetornos.h"

namespace rais {

using arquivos::fixoTexto;
using arquivos::Layout;
using arquivos::Registro;

namespace {

using arquivos::Campo;
using arquivos::Excesso;
using arquivos::fixoNumero;
using arquivos::preenchido;
using arquivos::Preenchimento;

// The kinds of the fields. Every value is trimmed before it is filled (poeValor).
// A text: its first characters, blanks on the right, without accents in records 0 and 1.
Campo texto(const QString& nome, int inicio, int tamanho, bool semAcentos = true) {
  return arquivos::texto(nome, inicio, tamanho, Excesso::Corta, semAcentos);
}
// A text filled its own way: a code kept as typed with zeros on either side, or a text
// right-aligned in blanks.
Campo texto(const QString& nome, int inicio, int tamanho, Preenchimento p) {
  return arquivos::preenchido(texto(nome, inicio, tamanho), p);
}
// Digits, zero-filled on the left (or on the right); the first ones when `corta`.
Campo numero(const QString& nome, int inicio, int tamanho, Preenchimento p = Preenchimento::Padrao,
             bool corta = false) {
  return arquivos::preenchido(
      arquivos::numero(nome, inicio, tamanho, corta ? Excesso::Corta : Excesso::Padrao), p);
}
// A date as ddmmyyyy; no date gives zeros.
Campo data(const QString& nome, int inicio) {
  return arquivos::data(nome, inicio, 8, QStringLiteral("ddMMyyyy"));
}
// An amount in cents, zero-filled to 9.
Campo valor(const QString& nome, int inicio) {
  return arquivos::valor(nome, inicio, 9);
}

constexpr auto kZerosAEsquerda = Preenchimento::ZerosAEsquerda;
constexpr auto kZerosADireita = Preenchimento::ZerosADireita;

namespace f {
const QString sequencia = QStringLiteral("Sequência");
const QString cnpj = QStringLiteral("CNPJ do estabelecimento");
const QString inscResp = QStringLiteral("Inscrição do responsável");
const QString tipoResp = QStringLiteral("Tipo de inscrição do responsável");
const QString nomeResp = QStringLiteral("Nome do responsável");
const QString endResp = QStringLiteral("Endereço do responsável");
const QString numResp = QStringLiteral("Número do responsável");
const QString bairroResp = QStringLiteral("Bairro do responsável");
const QString cepResp = QStringLiteral("CEP do responsável");
const QString ibge = QStringLiteral("Município");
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
const QString nascResp = QStringLiteral("Nascimento do responsável");
const QString empresa = QStringLiteral("Razão social");
const QString endereco = QStringLiteral("Endereço");
const QString numero = QStringLiteral("Número");
const QString bairro = QStringLiteral("Bairro");
const QString cep = QStringLiteral("CEP");
const QString uf = QStringLiteral("UF");
const QString ddd = QStringLiteral("DDD");
const QString fone = QStringLiteral("Telefone");
const QString email = QStringLiteral("E-mail");
const QString cnae = QStringLiteral("CNAE");
const QString anoBase = QStringLiteral("Ano-base");
const QString cnpjAnual = QStringLiteral("CNPJ contribuição associativa");
const QString cnpjMensal = QStringLiteral("CNPJ contribuição sindical");
const QString indSindical = QStringLiteral("Indicador de contribuição sindical");
const QString pis = QStringLiteral("PIS/PASEP");
const QString nome = QStringLiteral("Nome do empregado");
const QString nascimento = QStringLiteral("Data de nascimento");
const QString instrucao = QStringLiteral("Grau de instrução");
const QString cpf = QStringLiteral("CPF");
const QString carteira = QStringLiteral("Carteira de trabalho");
const QString serie = QStringLiteral("Série da carteira");
const QString admissao = QStringLiteral("Data de admissão");
const QString salario = QStringLiteral("Salário contratual");
const QString cbo = QStringLiteral("CBO");
const QString decimo = QStringLiteral("Décimo terceiro");
const QString mesDecimo = QStringLiteral("Mês do décimo terceiro");
const QString raca = QStringLiteral("Raça/cor");
const QString sexo = QStringLiteral("Sexo");
const QString vinculos = QStringLiteral("Registros de vínculos");
QString mes(int m) {
  return QStringLiteral("Remuneração do mês %1").arg(m, 2, 10, QChar(u'0'));
}
}  // namespace f

// Positions 1-23 of every record: its sequence, the body's CNPJ, "00" and its type.
QVector<Campo> inicio(const char* tipo, const char* sequencia = nullptr) {
  return {sequencia ? fixoNumero(1, 6, QString::fromLatin1(sequencia)) : numero(f::sequencia, 1, 6),
          numero(f::cnpj, 7, 14), fixoNumero(21, 2), fixoNumero(23, 1, QString::fromLatin1(tipo))};
}

const Layout& layout0() {
  static const Layout l = [] {
    QVector<Campo> c = inicio("0", "000001");
    c += {fixoNumero(24, 1, QStringLiteral("1")),
          texto(f::inscResp, 25, 14, kZerosAEsquerda),
          texto(f::tipoResp, 39, 1),
          texto(f::nomeResp, 40, 40),
          texto(f::endResp, 80, 40),
          texto(f::numResp, 120, 6, kZerosAEsquerda),
          fixoTexto(126, 21),
          texto(f::bairroResp, 147, 19),
          numero(f::cepResp, 166, 8, kZerosADireita, true),
          texto(f::ibge, 174, 7, kZerosAEsquerda),
          texto(f::nomeMunicipio, 181, 30),
          texto(f::ufResp, 211, 2),
          numero(f::dddResp, 213, 2),
          numero(f::foneResp, 215, 9),
          fixoNumero(224, 1, QStringLiteral("2")),
          texto(f::dataRet, 225, 8),
          texto(f::dataGer, 233, 8),
          texto(f::emailResp, 241, 45),
          texto(f::nomeResp52, 286, 52),
          fixoTexto(338, 24),
          texto(f::cpfResp, 362, 11, kZerosADireita),
          texto(f::crea, 373, 12, kZerosADireita),
          data(f::nascResp, 385),
          fixoTexto(393, 159)};
    return Layout(QStringLiteral("RAIS registro 0"), kTamanhoRegistro, c);
  }();
  return l;
}

const Layout& layout1() {
  static const Layout l = [] {
    QVector<Campo> c = inicio("1", "000002");
    c += {texto(f::empresa, 24, 52),
          texto(f::endereco, 76, 40),
          texto(f::numero, 116, 6, kZerosAEsquerda),
          fixoTexto(122, 21),
          texto(f::bairro, 143, 19, Preenchimento::BrancosAEsquerda),
          numero(f::cep, 162, 8, kZerosADireita, true),
          texto(f::ibge, 170, 7, kZerosAEsquerda),
          texto(f::nomeMunicipio, 177, 30),
          texto(f::uf, 207, 2),
          numero(f::ddd, 209, 2),
          numero(f::fone, 211, 9),
          texto(f::email, 220, 45),
          texto(f::cnae, 265, 7, kZerosADireita),
          fixoNumero(272, 4, QStringLiteral("1031")),  // legal nature
          fixoNumero(276, 4),                          // owners
          fixoNumero(280, 2, QStringLiteral("05")),    // data-base month
          fixoNumero(282, 1, QStringLiteral("1")),     // a CNPJ inscription
          fixoNumero(283, 1),
          fixoNumero(284, 2),
          fixoNumero(286, 12),
          numero(f::anoBase, 298, 4),
          fixoNumero(302, 1, QStringLiteral("3")),  // size class
          fixoNumero(303, 1, QStringLiteral("2")),
          fixoNumero(304, 1, QStringLiteral("2")),
          fixoNumero(305, 6),
          fixoNumero(311, 6),
          fixoNumero(317, 18),
          fixoNumero(335, 1, QStringLiteral("2")),
          fixoNumero(336, 8),
          texto(f::cnpjAnual, 344, 14),
          fixoNumero(358, 9),
          texto(f::cnpjMensal, 367, 14),
          fixoNumero(381, 9),
          fixoNumero(390, 14),
          fixoNumero(404, 9),
          fixoNumero(413, 14),
          fixoNumero(427, 9),
          fixoNumero(436, 1, QStringLiteral("1")),
          fixoNumero(437, 1, QStringLiteral("2")),
          fixoNumero(438, 14),
          numero(f::indSindical, 452, 1),
          fixoNumero(453, 2, QStringLiteral("02")),
          fixoTexto(455, 85),
          fixoTexto(540, 12)};
    return Layout(QStringLiteral("RAIS registro 1"), kTamanhoRegistro, c);
  }();
  return l;
}

const Layout& layout2() {
  static const Layout l = [] {
    QVector<Campo> c = inicio("2");
    c += {numero(f::pis, 24, 11, kZerosADireita),
          texto(f::nome, 35, 52),
          data(f::nascimento, 87),
          fixoNumero(95, 2, QStringLiteral("10")),  // nationality
          fixoNumero(97, 4),                        // arrival year
          texto(f::instrucao, 101, 2, kZerosAEsquerda),
          numero(f::cpf, 103, 11),
          texto(f::carteira, 114, 8, kZerosAEsquerda),
          texto(f::serie, 122, 5, kZerosAEsquerda),
          data(f::admissao, 127),
          fixoNumero(135, 2, QStringLiteral("01")),  // admission type
          valor(f::salario, 137),
          fixoNumero(146, 1, QStringLiteral("1")),   // salary type
          fixoNumero(147, 2, QStringLiteral("40")),  // weekly hours
          texto(f::cbo, 149, 6, false),
          fixoNumero(155, 2, QStringLiteral("31")),  // bond type
          fixoNumero(157, 2),                        // dismissal code
          fixoNumero(159, 4)};                       // dismissal date
    for (int m = 1; m <= 12; ++m)
      c.append(valor(f::mes(m), 163 + (m - 1) * 9));
    c += {fixoNumero(271, 9),
          fixoNumero(280, 2),
          valor(f::decimo, 282),
          numero(f::mesDecimo, 291, 2),
          texto(f::raca, 293, 1, false),
          fixoNumero(294, 1, QStringLiteral("2")),  // disability indicator
          fixoNumero(295, 1),
          fixoNumero(296, 1, QStringLiteral("2")),
          fixoNumero(297, 9),
          texto(f::sexo, 306, 1, false),
          fixoNumero(307, 79),
          texto(f::cnpjAnual, 386, 14, false),
          fixoNumero(400, 30),
          texto(f::cnpjMensal, 430, 14, false),
          fixoNumero(444, 52),
          texto(f::ibge, 496, 7, kZerosAEsquerda),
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

// Every value is trimmed before it is filled, and a text is the first characters of its
// column: the file's fields read "the first N characters of" a column.
void poeValor(Registro& r, const QString& campo, const QString& valor) {
  const Campo& c = r.layout().campos()[r.layout().indice(campo)];
  r.texto(campo, (c.tipo == arquivos::Tipo::Texto ? valor.left(c.tamanho) : valor).trimmed());
}

QDate dataDe(const bd::Linha& l, const char* coluna) {
  return l[coluna].nulo() ? QDate() : l[coluna].data();
}

QString cnpjDe(const bd::Linha& orgao) {
  return arquivos::DigitosCnpj(orgao["IDORGAO"].texto());
}

// The area code and the number of a masked telephone: its first two digits and the next eight.
QString ddd(const QString& fone) {
  return SomenteNumeros(fone).left(2);
}
QString telefone(const QString& fone) {
  return SomenteNumeros(fone).mid(2, 8);
}

// A month of the year as a number, 0 when the text is not one.
int mesDe(const QString& texto) {
  return texto.trimmed().toInt();
}

struct Valores {
  std::optional<Dinheiro> contratual;  // the earliest period's gross
  std::array<Dinheiro, 12> meses{};
  Dinheiro decimo;
  QString mesDecimo;
  bool dezembro = false;  // the December record the position and the CBO are read from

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
// salary.
QHash<QString, Valores> leValores(bd::Transacao& t, int anoBase) {
  QHash<QString, Valores> r;
  const bd::Parametros ano{{QStringLiteral("ANO"), QString::number(anoBase)}};
  for (const bd::Linha& l :
       t.consultar(QStringLiteral("SELECT IDSERVIDOR, MES, N_BRUTO FROM MENSAL WHERE ANO = :ANO "
                                  "ORDER BY IDSERVIDOR, MES"),
                   ano)) {
    Valores& v = r[l[0].texto()];
    const Dinheiro bruto = l[2].nulo() ? Dinheiro{} : l[2].dinheiro();
    if (!v.contratual) v.contratual = bruto;
    const int m = mesDe(l[1].texto());
    if (m >= 1 && m <= 12) v.meses[m - 1] += bruto;
    if (m == 12) v.dezembro = true;
  }
  bd::Parametros foraDaRemuneracao = ano;
  const QString sqlForaDaRemuneracao =
      QStringLiteral(
          "SELECT IDSERVIDOR, MES, IDEVENTO, N_VALOR FROM FINANCEIRO WHERE ANO = :ANO "
          "AND IDEVENTO IN ") +
      evento::ListaSql(QStringLiteral("EVENTO"), evento::kForaDaRemuneracaoRais,
                       foraDaRemuneracao) +
      QStringLiteral(" ORDER BY IDSERVIDOR, MES");
  for (const bd::Linha& l : t.consultar(sqlForaDaRemuneracao, foraDaRemuneracao)) {
    Valores& v = r[l[0].texto()];
    const Dinheiro valor = l[3].nulo() ? Dinheiro{} : l[3].dinheiro();
    const int m = mesDe(l[1].texto());
    if (m >= 1 && m <= 12) v.meses[m - 1] -= valor;
    if (l[2].texto().trimmed() == evento::kDecimoTerceiro && valor > Dinheiro{}) {
      v.decimo += valor;
      v.mesDecimo = l[1].texto().trimmed();
    }
  }
  return r;
}

const QString kSelecao = QStringLiteral(
    "FROM SERVIDORES S LEFT JOIN MENSAL M ON M.IDSERVIDOR = S.IDSERVIDOR AND M.MES = '12' "
    "AND M.ANO = :ANO LEFT JOIN CARGOS C ON C.IDCARGO = M.IDCARGO WHERE S.RAIS = 'S' "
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
  return t.consultar(
      QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + u' ' + kSelecao + kOrdem,
      parametrosSelecao(anoBase));
}

// A negative month is refused naming the employee.
class Recusa : public ErroFolha {
 public:
  explicit Recusa(const QString& texto) : ErroFolha(texto) {}
};

QString registro0(const bd::Linha& o, const Pedido& p) {
  const auto c = [&](const char* n) { return o[n].texto(); };
  const QString data = p.dia + p.mes + p.ano;
  const QString tipo = c("TIPO_INSC_RESPONSAVEL").trimmed();
  Registro r(layout0(), {});
  const auto poe = [&r](const QString& campo, const QString& valor) { poeValor(r, campo, valor); };
  poe(f::cnpj, cnpjDe(o));
  poe(f::inscResp, c("INSCRICAO_RESPONSAVEL"));
  poe(f::tipoResp, tipo.isEmpty() ? QStringLiteral("0") : tipo.left(1));
  poe(f::nomeResp, c("NOME_RESPONSAVEL"));
  poe(f::endResp, c("ENDERECO_RESPONSAVEL"));
  poe(f::numResp, c("NUMERO_RESPONSAVEL"));
  poe(f::bairroResp, c("BAIRRO_RESPONSAVEL"));
  poe(f::cepResp, SomenteNumeros(c("CEP_RESPONSAVEL")));
  poe(f::ibge, c("CODIGO_IBGE"));
  poe(f::nomeMunicipio, c("ORGAO"));
  poe(f::ufResp, c("UF_RESPONSAVEL"));
  poe(f::dddResp, ddd(c("TELEFONE_RESPONSAVEL")));
  poe(f::foneResp, telefone(c("TELEFONE_RESPONSAVEL")));
  poe(f::dataRet, data);
  poe(f::dataGer, data);
  poe(f::emailResp, c("EMAIL_RESPONSAVEL"));
  poe(f::nomeResp52, c("NOME_RESPONSAVEL"));
  poe(f::cpfResp, arquivos::DigitosCpf(c("CPF_RESPONSAVEL")));
  poe(f::crea, c("CREA"));
  r.data(f::nascResp, dataDe(o, "D_NASCIMENTO_RESPONSAVEL"));
  return r.montar();
}

QString registro1(const bd::Linha& o, const Pedido& p) {
  const auto c = [&](const char* n) { return o[n].texto(); };
  Registro r(layout1(), {});
  const auto poe = [&r](const QString& campo, const QString& valor) { poeValor(r, campo, valor); };
  poe(f::cnpj, cnpjDe(o));
  poe(f::empresa, c("ORGAO"));
  poe(f::endereco, c("ENDERECO"));
  poe(f::numero, c("NUMERO"));
  poe(f::bairro, c("BAIRRO"));
  poe(f::cep, SomenteNumeros(c("CEP_EMPRESA")));
  poe(f::ibge, c("CODIGO_IBGE"));
  poe(f::nomeMunicipio, c("ORGAO"));
  poe(f::uf, c("UF"));
  poe(f::ddd, ddd(c("TELEFONE_EMPRESA")));
  poe(f::fone, telefone(c("TELEFONE_EMPRESA")));
  poe(f::email, c("EMAIL"));
  poe(f::cnae, c("CODIGO_CNAE"));
  r.numero(f::anoBase, std::int64_t(p.anoBase));
  poe(f::cnpjAnual, p.cnpjAnual);
  poe(f::cnpjMensal, p.cnpjMensal);
  poe(f::indSindical, p.cnpjMensal.startsWith(u"000") ? QStringLiteral("2") : QStringLiteral("1"));
  return r.montar();
}

QString registro2(int sequencia, const bd::Linha& s, const bd::Linha& o, const Valores& v,
                  const Pedido& p) {
  const auto c = [&](const char* n) { return s[n].texto(); };
  for (int m = 1; m <= 12; ++m)
    if (v.meses[m - 1] < Dinheiro{})
      throw Recusa(QStringLiteral("Remuneração negativa no mês %1 do servidor %2 - %3.")
                       .arg(m, 2, 10, QChar(u'0'))
                       .arg(c("IDSERVIDOR"), c("NOME").trimmed()));
  // "13" is December's thirteenth salary.
  const QString mesDecimo = v.mesDecimo.trimmed() == u"13" ? QStringLiteral("12") : v.mesDecimo;
  Registro r(layout2(), {});
  const auto poe = [&r](const QString& campo, const QString& valor) { poeValor(r, campo, valor); };
  try {
    r.numero(f::sequencia, std::int64_t(sequencia));
    poe(f::cnpj, cnpjDe(o));
    poe(f::pis, arquivos::DigitosPis(c("PIS_PASEP")));
    poe(f::nome, c("NOME"));
    r.data(f::nascimento, dataDe(s, "DATA_NASCIMENTO"));
    poe(f::instrucao, c("CODIGO_INSTRUCAO"));
    poe(f::cpf, arquivos::DigitosCpf(c("CPF")));
    poe(f::carteira, c("CARTEIRA_PROFISSIONAL"));
    poe(f::serie, c("SERIE_CARTEIRAPROF"));
    r.data(f::admissao, dataDe(s, "DATA_ADMISSAO"));
    r.valor(f::salario, v.contratual.value_or(Dinheiro{}));
    poe(f::cbo, Cbo(c("CBO").trimmed()));
    r.valor(f::decimo, v.decimo);
    poe(f::mesDecimo, mesDecimo);
    poe(f::raca, c("RACA"));
    poe(f::sexo, c("CODIGO_SEXO"));
    poe(f::cnpjAnual, p.cnpjAnual);
    poe(f::cnpjMensal, p.cnpjMensal);
    poe(f::ibge, o["CODIGO_IBGE"].texto());
    for (int m = 1; m <= 12; ++m)
      r.valor(f::mes(m), v.meses[m - 1]);
  } catch (const arquivos::ErroArquivo& e) {
    // Which employee's record was refused, for the clerk to correct.
    throw arquivos::ErroArquivo(QStringLiteral("Servidor %1 - %2: %3")
                                    .arg(c("IDSERVIDOR"), c("NOME").trimmed(), e.texto()));
  }
  return r.montar();
}

QString registro9(int sequencia, const bd::Linha& o, int vinculos) {
  Registro r(layout9(), {});
  r.numero(f::sequencia, std::int64_t(sequencia))
      .numero(f::cnpj, cnpjDe(o))
      .numero(f::vinculos, std::int64_t(vinculos));
  return r.montar();
}

retornos::ServidorNomeado nomeado(const bd::Linha& l, const char* nome) {
  return {l["IDSERVIDOR"].texto(), l[nome].texto()};
}

// The employee rows the year paid that the selection leaves out: marked for the RAIS with
// impossible dates refuse the file; the others are told with the reason.
QVector<retornos::Deixado> deixados(bd::Transacao& t, const bd::Linhas& vinculos,
                                    const QHash<QString, Valores>& valores, int anoBase,
                                    retornos::Pendencias& r) {
  QSet<QString> noArquivo;
  for (const bd::Linha& s : vinculos)
    noArquivo.insert(s["IDSERVIDOR"].texto());
  const QDate corte(anoBase, 12, 31);
  QVector<retornos::Deixado> fora;
  for (const bd::Linha& s :
       t.consultar(QStringLiteral("SELECT IDSERVIDOR, SERVIDOR, RAIS, D_ADMISSAO, D_DEMISSAO "
                                  "FROM SERVIDORES ORDER BY CPF, IDSERVIDOR"))) {
    const QString id = s["IDSERVIDOR"].texto();
    if (noArquivo.contains(id) || !valores.value(id).remunerado()) continue;
    const retornos::ServidorNomeado quem = nomeado(s, "SERVIDOR");
    const QDate adm = dataDe(s, "D_ADMISSAO"), dem = dataDe(s, "D_DEMISSAO");
    const bool marcado = s["RAIS"].texto().trimmed() == u"S";
    if (!marcado) {
      fora.append({quem, QStringLiteral("não marcado para a RAIS no cadastro")});
    } else if (!adm.isValid()) {
      r.doServidor(quem, QStringLiteral("data de admissão não informada"));
    } else if (dem.isValid() && dem < adm) {
      r.doServidor(quem, QStringLiteral("data de demissão %1 anterior à admissão %2")
                             .arg(retornos::DataBr(dem), retornos::DataBr(adm)));
    } else if (adm > corte) {
      fora.append({quem, QStringLiteral("admitido em %1, depois de %2")
                             .arg(retornos::DataBr(adm), retornos::DataBr(corte))});
    } else {
      fora.append({quem, QStringLiteral("demitido em %1; a RAIS leva os vínculos ativos em %2")
                             .arg(retornos::DataBr(dem), retornos::DataBr(corte))});
    }
  }
  return fora;
}

}  // namespace

QString NomeArquivo(int anoBase) {
  return QStringLiteral("GDRAIS%1.TXT").arg(anoBase + 1);
}

QString Valor9(Dinheiro valor, const QString& campo) {
  return arquivos::centavosPreenchidos(valor, 9, campo);
}

QString Cbo(const QString& cbo) {
  return cbo.left(4) + cbo.mid(5, 2);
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
  // A missing body reads as empty fields, which the checks refuse.
  const bd::Linha& orgao = orgaos.first();
  const QHash<QString, Valores> valores = leValores(t, p.anoBase);
  retornos::Pendencias pendencias;
  ConfereOrgao(orgao, p, pendencias);
  ConfereVinculos(servidores, pendencias);
  const QVector<retornos::Deixado> fora = deixados(t, servidores, valores, p.anoBase, pendencias);
  const QString nomeArquivo = QFileInfo(caminho).fileName();
  if (!pendencias.vazia()) return recusa(pendencias.recusa(nomeArquivo));
  QVector<retornos::Deixado> semDezembro;
  bool algumRemunerado = false;
  for (const bd::Linha& s : servidores) {
    const Valores v = valores.value(s["IDSERVIDOR"].texto());
    algumRemunerado = algumRemunerado || v.remunerado();
    if (!v.dezembro) semDezembro.append({nomeado(s, "NOME"), QStringLiteral("CBO 411010")});
  }
  if (!algumRemunerado)
    return recusa(retornos::SemFolhaNoAno(nomeArquivo, servidores.size(), p.anoBase));
  if (confirma && !confirma(caminho)) return r;
  const arquivos::ResultadoArquivo a =
      arquivos::gravaArquivo(caminho, [&](arquivos::ArquivoRegistros& f) {
        f.escrever(registro0(orgao, p), kTamanhoRegistro);
        f.escrever(registro1(orgao, p), kTamanhoRegistro);
        int sequencia = 3;
        for (const bd::Linha& s : servidores)
          f.escrever(registro2(sequencia++, s, orgao, valores.value(s["IDSERVIDOR"].texto()), p),
                     kTamanhoRegistro);
        f.escrever(registro9(sequencia, orgao, int(servidores.size())), kTamanhoRegistro);
      });
  r.gravado = a.gravado;
  if (!a.gravado) {
    r.mensagem = a.erro;
    return r;
  }
  r.vinculos = int(servidores.size());
  QStringList mensagem{QStringLiteral("Arquivo %1 Gerado com SUCESSO !").arg(caminho)};
  mensagem << retornos::ListaDeixados(
      QStringLiteral("Servidores com remuneração em %1 que não estão no arquivo:").arg(p.anoBase),
      fora);
  mensagem << retornos::ListaDeixados(
      QStringLiteral("Sem a folha de dezembro de %1, de onde vêm o cargo e o CBO (escrito o CBO "
                     "padrão):")
          .arg(p.anoBase),
      semDezembro);
  mensagem.removeAll(QString());
  r.mensagem = mensagem.join(QStringLiteral("\n\n"));
  return r;
}

arquivos::Catalogo Leiautes() {
  return {};
}

}  // namespace rais
