#include "returns/GeraRais.h"

#include <QDate>
#include <QHash>
#include <array>

#include "app/dados/Conexao.h"
#include "app/dados/Linha.h"
#include "app/dados/Transacao.h"
#include "app/nucleo/uGlobalRotinas.h"
#include "bank/ArquivoRegistros.h"
#include "bank/RegistroFixo.h"

namespace rais {

using arquivos::fixoTexto;
using arquivos::Layout;
using arquivos::Registro;

namespace {

const QString kZero = QStringLiteral("0");
const QString kBranco = QStringLiteral(" ");

// The variable fields are built to their width here (zeros or blanks on either side) and
// placed as text cut to the width; the layouts own the positions and the constants.
arquivos::Campo t(const QString& nome, int inicio, int tamanho) {
  return arquivos::texto(nome, inicio, tamanho, arquivos::Excesso::Corta);
}
QString zerosEsq(const QString& s, int n) {
  return CompletaComCaracter(s, kZero, n, "E");
}
QString zerosDir(const QString& s, int n) {
  return CompletaComCaracter(s, kZero, n, "D");
}
QString brancosDir(const QString& s, int n) {
  return CompletaComCaracter(s, kBranco, n, "D");
}
QString brancosEsq(const QString& s, int n) {
  return CompletaComCaracter(s, kBranco, n, "E");
}
// A date as its dd/mm/yyyy digits; no date gives nothing.
QString digitosData(const QDate& d) {
  return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString();
}
QString zeros(int n) {
  return QString(n, u'0');
}

namespace f {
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
const QString sequencia = QStringLiteral("Sequência");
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

const Layout& layout0() {
  static const Layout l(
      QStringLiteral("RAIS registro 0"), kTamanhoRegistro,
      {fixoTexto(1, 6, "000001"),    t(f::cnpj, 7, 14),        fixoTexto(21, 4, "0001"),
       t(f::inscResp, 25, 14),       t(f::tipoResp, 39, 1),    t(f::nomeResp, 40, 40),
       t(f::endResp, 80, 40),        t(f::numResp, 120, 6),    fixoTexto(126, 21),
       t(f::bairroResp, 147, 19),    t(f::cepResp, 166, 8),    t(f::ibge, 174, 7),
       t(f::nomeMunicipio, 181, 30), t(f::ufResp, 211, 2),     t(f::dddResp, 213, 2),
       t(f::foneResp, 215, 9),       fixoTexto(224, 1, "2"),   t(f::dataRet, 225, 8),
       t(f::dataGer, 233, 8),        t(f::emailResp, 241, 45), t(f::nomeResp52, 286, 52),
       fixoTexto(338, 24),           t(f::cpfResp, 362, 11),   t(f::crea, 373, 12),
       t(f::nascResp, 385, 8),       fixoTexto(393, 159)});
  return l;
}

const Layout& layout1() {
  static const Layout l(
      QStringLiteral("RAIS registro 1"), kTamanhoRegistro,
      {fixoTexto(1, 6, "000002"), t(f::cnpj, 7, 14), fixoTexto(21, 3, "001"), t(f::empresa, 24, 52),
       t(f::endereco, 76, 40), t(f::numero, 116, 6), fixoTexto(122, 21), t(f::bairro, 143, 19),
       t(f::cep, 162, 8), t(f::ibge, 170, 7), t(f::nomeMunicipio, 177, 30), t(f::uf, 207, 2),
       t(f::ddd, 209, 2), t(f::fone, 211, 9), t(f::email, 220, 45), t(f::cnae, 265, 7),
       // Legal nature 1031, no owners, data-base month 05, a CNPJ inscription.
       fixoTexto(272, 26, "1031000005100" + zeros(13)), t(f::anoBase, 298, 4),
       fixoTexto(302, 42, "322" + zeros(30) + "2" + zeros(8)), t(f::cnpjAnual, 344, 14),
       fixoTexto(358, 9, zeros(9)), t(f::cnpjMensal, 367, 14),
       fixoTexto(381, 71, zeros(41) + "12" + zeros(14)), t(f::indSindical, 452, 1),
       fixoTexto(453, 2, "02"), fixoTexto(455, 97)});
  return l;
}

const Layout& layout2() {
  static const Layout l = [] {
    QVector<arquivos::Campo> c = {t(f::sequencia, 1, 6),
                                  t(f::cnpj, 7, 14),
                                  fixoTexto(21, 3, "002"),
                                  t(f::pis, 24, 11),
                                  t(f::nome, 35, 52),
                                  t(f::nascimento, 87, 8),
                                  fixoTexto(95, 6, "100000"),
                                  t(f::instrucao, 101, 2),
                                  t(f::cpf, 103, 11),
                                  t(f::carteira, 114, 8),
                                  t(f::serie, 122, 5),
                                  t(f::admissao, 127, 8),
                                  fixoTexto(135, 2, "01"),
                                  t(f::salario, 137, 9),
                                  fixoTexto(146, 3, "140"),
                                  t(f::cbo, 149, 6),
                                  fixoTexto(155, 8, "31" + zeros(6))};
    for (int m = 1; m <= 12; ++m)
      c.append(t(f::mes(m), 163 + (m - 1) * 9, 9));
    c += {fixoTexto(271, 11, zeros(11)),
          t(f::decimo, 282, 9),
          t(f::mesDecimo, 291, 2),
          t(f::raca, 293, 1),
          fixoTexto(294, 12, "202" + zeros(9)),
          t(f::sexo, 306, 1),
          fixoTexto(307, 79, zeros(79)),
          t(f::cnpjAnual, 386, 14),
          fixoTexto(400, 30, zeros(30)),
          t(f::cnpjMensal, 430, 14),
          fixoTexto(444, 52, zeros(52)),
          t(f::ibge, 496, 7),
          fixoTexto(503, 36, zeros(36)),
          fixoTexto(539, 1, "2"),
          fixoTexto(540, 12)};
    return Layout(QStringLiteral("RAIS registro 2"), kTamanhoRegistro, c);
  }();
  return l;
}

const Layout& layout9() {
  static const Layout l(QStringLiteral("RAIS registro 9"), kTamanhoRegistro,
                        {t(f::sequencia, 1, 6), t(f::cnpj, 7, 14), fixoTexto(21, 3, "009"),
                         fixoTexto(24, 6, "000001"), t(f::vinculos, 30, 6), fixoTexto(36, 516)});
  return l;
}

// The area code and the number of a masked telephone: its first two digits and the next eight.
QString ddd(const QString& fone) {
  return zerosEsq(SomenteNumeros(fone).left(2), 2);
}
QString telefone(const QString& fone) {
  return zerosEsq(SomenteNumeros(fone).mid(2, 8), 9);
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
};

// Each bond's amounts of the year: the gross of every period less the thirteenth salary and
// the events kept out (111, 115, 116, 200) month by month, and the thirteenth salary.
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
  }
  for (const bd::Linha& l :
       t.consultar(QStringLiteral("SELECT IDSERVIDOR, MES, IDEVENTO, N_VALOR FROM FINANCEIRO "
                                  "WHERE ANO = :ANO AND IDEVENTO IN ('111', '115', '116', '200') "
                                  "ORDER BY IDSERVIDOR, MES"),
                   ano)) {
    Valores& v = r[l[0].texto()];
    const Dinheiro valor = l[3].nulo() ? Dinheiro{} : l[3].dinheiro();
    const int m = mesDe(l[1].texto());
    if (m >= 1 && m <= 12) v.meses[m - 1] -= valor;
    if (l[2].texto().trimmed() == u"200" && valor > Dinheiro{}) {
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
  Registro r(layout0());
  r.texto(f::cnpj, zerosEsq(SomenteNumeros(c("IDORGAO")), 14))
      .texto(f::inscResp, zerosEsq(c("INSCRICAO_RESPONSAVEL"), 14))
      .texto(f::tipoResp,
             c("TIPO_INSC_RESPONSAVEL").isEmpty() ? kZero : c("TIPO_INSC_RESPONSAVEL").left(1))
      .texto(f::nomeResp, brancosDir(c("NOME_RESPONSAVEL").left(40), 40))
      .texto(f::endResp, brancosDir(c("ENDERECO_RESPONSAVEL").left(40), 40))
      .texto(f::numResp, zerosEsq(c("NUMERO_RESPONSAVEL").left(6), 6))
      .texto(f::bairroResp, brancosDir(c("BAIRRO_RESPONSAVEL").left(19), 19))
      .texto(f::cepResp, zerosDir(SomenteNumeros(c("CEP_RESPONSAVEL")).left(8), 8))
      .texto(f::ibge, zerosEsq(c("CODIGO_IBGE"), 7))
      .texto(f::nomeMunicipio, brancosDir(c("ORGAO").left(30), 30))
      .texto(f::ufResp, brancosDir(c("UF_RESPONSAVEL"), 2))
      .texto(f::dddResp, ddd(c("TELEFONE_RESPONSAVEL")))
      .texto(f::foneResp, telefone(c("TELEFONE_RESPONSAVEL")))
      .texto(f::dataRet, data)
      .texto(f::dataGer, data)
      .texto(f::emailResp, brancosDir(c("EMAIL_RESPONSAVEL").left(45), 45))
      .texto(f::nomeResp52, brancosDir(c("NOME_RESPONSAVEL").left(52), 52))
      .texto(f::cpfResp, zerosDir(c("CPF_RESPONSAVEL"), 11))
      .texto(f::crea, zerosDir(c("CREA"), 12))
      .texto(f::nascResp, zerosDir(digitosData(o["D_NASCIMENTO_RESPONSAVEL"].nulo()
                                                   ? QDate()
                                                   : o["D_NASCIMENTO_RESPONSAVEL"].data()),
                                   8));
  return TiraAcentos(r.montar());
}

QString registro1(const bd::Linha& o, const Pedido& p) {
  const auto c = [&](const char* n) { return o[n].texto(); };
  Registro r(layout1());
  r.texto(f::cnpj, zerosEsq(SomenteNumeros(c("IDORGAO")), 14))
      .texto(f::empresa, brancosDir(c("ORGAO").left(52), 52))
      .texto(f::endereco, brancosDir(c("ENDERECO").left(40), 40))
      .texto(f::numero, zerosEsq(c("NUMERO").left(6), 6))
      .texto(f::bairro, brancosEsq(c("BAIRRO").left(19), 19))
      .texto(f::cep, zerosDir(SomenteNumeros(c("CEP_EMPRESA")).left(8), 8))
      .texto(f::ibge, zerosEsq(c("CODIGO_IBGE"), 7))
      .texto(f::nomeMunicipio, brancosDir(c("ORGAO").left(30), 30))
      .texto(f::uf, brancosDir(c("UF"), 2))
      .texto(f::ddd, ddd(c("TELEFONE_EMPRESA")))
      .texto(f::fone, telefone(c("TELEFONE_EMPRESA")))
      .texto(f::email, brancosDir(c("EMAIL").left(45), 45))
      .texto(f::cnae, zerosDir(c("CODIGO_CNAE").left(7), 7))
      .texto(f::anoBase, QString::number(p.anoBase))
      .texto(f::cnpjAnual, p.cnpjAnual)
      .texto(f::cnpjMensal, p.cnpjMensal)
      .texto(f::indSindical, p.cnpjMensal.startsWith(u"000") ? QStringLiteral("2") : "1");
  return TiraAcentos(r.montar());
}

QString registro2(int sequencia, const bd::Linha& s, const bd::Linha& o, const Valores& v,
                  const Pedido& p) {
  const auto c = [&](const char* n) { return s[n].texto(); };
  const auto data = [&](const char* n) { return s[n].nulo() ? QDate() : s[n].data(); };
  QString mesDecimo = zerosEsq(v.mesDecimo, 2);
  if (mesDecimo == u"13") mesDecimo = QStringLiteral("12");
  Registro r(layout2());
  r.texto(f::sequencia, zerosEsq(QString::number(sequencia), 6))
      .texto(f::cnpj, zerosEsq(SomenteNumeros(o["IDORGAO"].texto()), 14))
      .texto(f::pis, zerosDir(SomenteNumeros(c("PIS_PASEP")), 11))
      .texto(f::nome, brancosDir(TiraAcentos(c("NOME")).left(52), 52))
      .texto(f::nascimento, zerosDir(digitosData(data("DATA_NASCIMENTO")), 8))
      .texto(f::instrucao, zerosEsq(c("CODIGO_INSTRUCAO").left(2), 2))
      .texto(f::cpf, zerosDir(SomenteNumeros(c("CPF")), 11))
      .texto(f::carteira, zerosEsq(c("CARTEIRA_PROFISSIONAL"), 8))
      .texto(f::serie, zerosEsq(c("SERIE_CARTEIRAPROF"), 5))
      .texto(f::admissao, zerosEsq(digitosData(data("DATA_ADMISSAO")), 8))
      .texto(f::salario, Valor9(v.contratual.value_or(Dinheiro{}), f::salario))
      .texto(f::cbo, Cbo(c("CBO").trimmed()))
      .texto(f::decimo, Valor9(v.decimo, f::decimo))
      .texto(f::mesDecimo, mesDecimo)
      .texto(f::raca, c("RACA").trimmed().left(1))
      .texto(f::sexo, c("CODIGO_SEXO"))
      .texto(f::cnpjAnual, p.cnpjAnual)
      .texto(f::cnpjMensal, p.cnpjMensal)
      .texto(f::ibge, zerosEsq(o["CODIGO_IBGE"].texto(), 7));
  for (int m = 1; m <= 12; ++m) {
    if (v.meses[m - 1] < Dinheiro{})
      throw Recusa(QStringLiteral("Remuneração negativa no mês %1 do servidor %2 - %3.")
                       .arg(m, 2, 10, QChar(u'0'))
                       .arg(c("IDSERVIDOR"), c("NOME").trimmed()));
    r.texto(f::mes(m), Valor9(v.meses[m - 1], f::mes(m)));
  }
  return r.montar();
}

QString registro9(int sequencia, const bd::Linha& o, int vinculos) {
  Registro r(layout9());
  r.texto(f::sequencia, zerosEsq(QString::number(sequencia), 6))
      .texto(f::cnpj, zerosEsq(SomenteNumeros(o["IDORGAO"].texto()), 14))
      .texto(f::vinculos, zerosEsq(QString::number(vinculos), 6));
  return r.montar();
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

Resultado Gera(bd::Conexao& con, const Pedido& p, const QString& caminho) {
  Resultado r;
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
  // A missing body is written with empty fields.
  const bd::Linha& orgao = orgaos.first();
  const QHash<QString, Valores> valores = leValores(t, p.anoBase);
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
  r.vinculos = int(servidores.size());
  r.mensagem = a.gravado ? QStringLiteral("Arquivo %1 Gerado com SUCESSO !").arg(caminho) : a.erro;
  return r;
}

}  // namespace rais
