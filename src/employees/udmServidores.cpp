#include "employees/udmServidores.h"

#include <algorithm>
#include <cmath>

#include "app/dados/Conexao.h"
#include "app/dados/uArredondamento.h"
#include "app/esquema/MovimentosAfastamento.h"
#include "app/naturezas/Colunas.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "employees/GravacaoServidor.h"
#include "rules/MensalDaFolha.h"
#include "rules/RegraPrevidencia.h"

namespace srv {

namespace {

const QString kCPF = QStringLiteral("CPF");
const QString kPIS = QStringLiteral("PISPASEP");

// A detail level of the bond: its table, its rows and key, linked to the bond (and to the
// period for the month record and the entries), stamped by nobody.
cad::DescricaoConjunto detalhe(const char* tabela, QString sql, QStringList chave, bool doPeriodo) {
  cad::DescricaoConjunto d;
  d.tabela = QString::fromLatin1(tabela);
  d.sql = std::move(sql);
  d.chave = std::move(chave);
  d.ligacao = {{"IDSERVIDOR", "IDSERVIDOR"}};
  if (doPeriodo)
    d.ligacao << qMakePair(QStringLiteral("MES"), QStringLiteral("MES"))
              << qMakePair(QStringLiteral("ANO"), QStringLiteral("ANO"));
  d.colunaDigitado.clear();
  d.colunaUltimo.clear();
  return d;
}

// Codes whose name is read into a joined column whenever they change.
struct CodigoComNome {
  const char* coluna;
  const char* sql;
  const char* nome;
};
void buscaNomes(cad::DescricaoConjunto& d, std::initializer_list<CodigoComNome> codigos) {
  for (const CodigoComNome& c : codigos)
    d.buscasNome.append(
        {QString::fromLatin1(c.coluna), QString::fromLatin1(c.sql), QString::fromLatin1(c.nome)});
}

// A bond stored before that has no month record in the period it is opened for (the period was
// generated before he came, or an import gave him none) gets the one the generation of the
// period would have given him: his month record of the period's source period (the "Folha
// Informação" of its PARAMETROS row), else his latest one before the period (a monthly one
// first), copied as a generation copies it (the absences and the switches the kind of period
// starts off afresh). So his cost centre, position and switches are his, and the save checks
// the user's credentials on his cost centre. A bond without any month record keeps the
// register's defaults.
void copiaDaFolhaAnterior(cad::Conjunto& m) {
  const cad::Conjunto* s = m.pai();
  const bd::Valor id = s ? s->valorGuardado(QStringLiteral("IDSERVIDOR")) : bd::Valor();
  if (id.nulo()) return;
  const Periodo periodo =
      Periodo::LeCampos(m.texto(QStringLiteral("MES")), m.texto(QStringLiteral("ANO")));
  if (!periodo.valido()) return;
  QStringList copiadas;
  for (const QString& c : regras::ColunasDaCopiaDoMensal())
    if (c != u"IDSERVIDOR" && c != u"MES" && c != u"ANO" && m.tem(c)) copiadas << c;
  QStringList lidas;
  for (const QString& c : copiadas)
    lidas << QStringLiteral("M.") + c;
  // Names from the declaration only, values bound.
  const auto linha = m.conexao().primeira(
      QStringLiteral(
          "SELECT FIRST 1 %1 FROM MENSAL M WHERE M.IDSERVIDOR = :S AND NOT (M.MES = :MES AND "
          "M.ANO = :ANO) ORDER BY CASE WHEN EXISTS (SELECT 1 FROM PARAMETROS P WHERE P.MES = :MES "
          "AND P.ANO = :ANO AND P.MES_INFORMACAO = M.MES AND P.ANO_INFORMACAO = M.ANO) THEN 0 "
          "ELSE 1 END, CASE WHEN M.ANO < :ANO OR (M.ANO = :ANO AND M.MES < :MES) THEN 0 ELSE 1 "
          "END, CASE WHEN M.MES <= '12' THEN 0 ELSE 1 END, M.ANO DESC, M.MES DESC")
          .arg(lidas.join(QStringLiteral(", "))),
      bd::Parametros(periodo)(QStringLiteral("S"), id));
  if (!linha) return;
  const QStringList zeradas = regras::ColunasZeradasNaCopia(regras::TipoGeracaoDe(periodo));
  const cad::DescricaoConjunto& d = m.descricao();
  for (int i = 0; i < copiadas.size(); ++i) {
    const QString& c = copiadas[i];
    const bd::Valor v = zeradas.contains(c) ? regras::ValorZeradoNaCopia(c) : linha->valor(i);
    // A code shows its name as a typed one does; an empty one stays empty, not zeros.
    const bool comNome = std::any_of(d.buscasNome.cbegin(), d.buscasNome.cend(),
                                     [&](const cad::BuscaNome& b) { return b.colunaCodigo == c; });
    if (comNome && !v.nulo())
      m.definir(c, v);
    else
      m.definirDireto(c, v);
  }
}

cad::DescricaoConjunto mensal() {
  cad::DescricaoConjunto d = detalhe(
      "MENSAL",
      QStringLiteral("SELECT M.*, C.CARGO, E.CENTRO, F.FUNCAO, L.LOCACAO, P.PCCS FROM MENSAL M "
                     "LEFT JOIN CARGOS C ON C.IDCARGO = M.IDCARGO "
                     "LEFT JOIN CENTROS E ON E.IDCENTRO = M.IDCENTRO "
                     "LEFT JOIN FUNCOES F ON F.IDFUNCAO = M.IDFUNCAO "
                     "LEFT JOIN LOCACOES L ON L.IDLOCACAO = M.IDLOCACAO "
                     "LEFT JOIN PCCS P ON P.IDPCCS = M.IDPCCS "
                     "WHERE M.IDSERVIDOR = :IDSERVIDOR AND M.MES = :MES AND M.ANO = :ANO"),
      {"IDSERVIDOR", "MES", "ANO"}, true);
  d.umParaUm = true;
  buscaNomes(d, {{"IDCARGO", "SELECT CARGO FROM CARGOS WHERE IDCARGO = :CODIGO", "CARGO"},
                 {"IDCENTRO", "SELECT CENTRO FROM CENTROS WHERE IDCENTRO = :CODIGO", "CENTRO"},
                 {"IDFUNCAO", "SELECT FUNCAO FROM FUNCOES WHERE IDFUNCAO = :CODIGO", "FUNCAO"},
                 {"IDLOCACAO", "SELECT LOCACAO FROM LOCACOES WHERE IDLOCACAO = :CODIGO", "LOCACAO"},
                 {"IDPCCS", "SELECT PCCS FROM PCCS WHERE IDPCCS = :CODIGO", "PCCS"}});
  for (const cad::BuscaNome& b : d.buscasNome)
    cad::PreencheComZeros(d, {b.colunaCodigo});
  d.aoInserir = [](cad::Conjunto& m) {
    // These switches of the month on, every other off.
    static const QStringList ligadas{
        QStringLiteral("DESCONTA_IRRF"), QStringLiteral("DESCONTA_INSS"),
        QStringLiteral("LANCA_QUINQUENIO"), QStringLiteral("LANCA_SALARIO"),
        QStringLiteral("LANCA_FUNCAO")};
    for (const QString& c :
         colunas::ComPapel(QStringLiteral("MENSAL"), colunas::Papel::Interruptor))
      m.definirDireto(c, ligadas.contains(c) ? QStringLiteral("S") : QStringLiteral("N"));
    m.definirDireto(QStringLiteral("FGTS"), QStringLiteral("N"));
    m.definirDireto(QStringLiteral("PREVIDENCIA"), QStringLiteral("2"));
    // Every amount of the month 0, and the calculation's rates.
    for (const QString& z :
         colunas::ComPapel(QStringLiteral("MENSAL"), colunas::Papel::ValorDoMes) +
             QStringList{QStringLiteral("N_INSS_ALIQUOTA"), QStringLiteral("N_RPPS_ALIQUOTA")})
      m.definirDireto(z, Dinheiro());
    for (const char* z : {"N_INSS_ACIMA", "N_RPPS_ACIMA"})
      m.definirDireto(QString::fromLatin1(z), bd::Decimal{0, -6});
    m.definirDireto(QStringLiteral("I_DIASMATERNIDADE"), 0);
    m.definirDireto(QStringLiteral("SITUACAOFUNCIONAL"), QStringLiteral("TRABALHANDO"));
    m.definirDireto(QStringLiteral("DECIMO_ANIV"),
                    Global.DecimoAniversarioPadrao ? QStringLiteral("S") : QStringLiteral("N"));
    // The only writer of new month records is the register, whose rows start active.
    m.definirDireto(QStringLiteral("SITUACAO"), QStringLiteral("ATIVO"));
    copiaDaFolhaAnterior(m);
  };
  // The pension regime follows the last contribution switch changed.
  d.aoMudar = [](cad::Conjunto& m, const QString& coluna) {
    const QString regime = regras::PrevidenciaAposMudanca(coluna, m.texto(coluna));
    if (!regime.isEmpty()) m.definirDireto(QStringLiteral("PREVIDENCIA"), regime);
  };
  return d;
}

cad::DescricaoConjunto financeiro() {
  cad::DescricaoConjunto d = detalhe(
      "FINANCEIRO",
      QStringLiteral("SELECT F.*, E.EVENTO, E.BASEHORAEXTRA, E.PENSAO_TIPO FROM FINANCEIRO F "
                     "LEFT JOIN EVENTOS E ON E.IDEVENTO = F.IDEVENTO "
                     "WHERE F.IDSERVIDOR = :IDSERVIDOR AND F.MES = :MES AND F.ANO = :ANO "
                     "ORDER BY F.PRIORIDADE, F.IDEVENTO, F.TIPO"),
      {"IDSERVIDOR", "MES", "ANO", "IDEVENTO"}, true);
  d.chaveUnica = true;
  d.mensagemDuplicada = QStringLiteral("Atenção, evento já faz parte do Financeiro");
  cad::PreencheComZeros(d, {QStringLiteral("IDEVENTO")});
  d.aoInserir = [](cad::Conjunto& f) {
    for (const char* z : {"N_VALOR", "N_BASEESPECIAL", "N_BASE", "N_BASEFIXA", "N_DESCONTO",
                          "N_SALDO", "N_PERCENTUAL", "N_VALORPATRONAL"})
      f.definirDireto(QString::fromLatin1(z), Dinheiro());
    for (const char* z : {"I_ANOS", "I_DIAS", "I_DEP_IN", "I_DEP_RP", "I_DEP_IR"})
      f.definirDireto(QString::fromLatin1(z), 0);
    // The entry buttons refuse a period that cannot date its lines before they get here.
    if (const auto data = DataDoLancamento(
            ConexaoPrincipal(),
            Periodo::LeCampos(f.texto(QStringLiteral("MES")), f.texto(QStringLiteral("ANO")))))
      f.definirDireto(QStringLiteral("D_DATA"), *data);
  };
  // The event's name, type and priority come with its code.
  d.aoMudar = [](cad::Conjunto& f, const QString& coluna) {
    if (coluna != u"IDEVENTO") return;
    const auto linha = ConexaoPrincipal().primeira(
        QStringLiteral("SELECT EVENTO, TIPO, PRIORIDADE FROM EVENTOS WHERE IDEVENTO = :CODIGO"),
        {{QStringLiteral("CODIGO"), f.valor(coluna)}});
    f.definirDireto(QStringLiteral("EVENTO"), linha ? linha->valores().value(0) : bd::Valor());
    f.definirDireto(QStringLiteral("TIPO"), linha ? linha->valores().value(1) : bd::Valor());
    f.definirDireto(QStringLiteral("PRIORIDADE"), linha && !linha->valores().value(2).nulo()
                                                      ? linha->valores().value(2)
                                                      : bd::Valor(0));
  };
  return d;
}

cad::DescricaoConjunto dependentes() {
  cad::DescricaoConjunto d = detalhe(
      "DEPENDENTES",
      QStringLiteral(
          "SELECT D.* FROM DEPENDENTES D WHERE D.IDSERVIDOR = :IDSERVIDOR ORDER BY D.IDDEPENDENTE"),
      {"IDSERVIDOR", "IDDEPENDENTE"}, false);
  d.chaveUnica = true;
  cad::PreencheComZeros(d, {QStringLiteral("IDDEPENDENTE")});
  d.valoresIniciais = ValoresIniciaisDependente();
  // The end dates of the benefits follow the birth date; the clerk may overwrite them.
  d.aoMudar = [](cad::Conjunto& dep, const QString& coluna) {
    if (coluna != u"D_NASCIMENTO") return;
    const bd::Valor v = dep.valor(coluna);
    const auto fins = FinsDeBeneficioDependente(v.nulo() ? QDate() : v.data());
    for (auto i = fins.cbegin(); i != fins.cend(); ++i)
      dep.definirDireto(i.key(), i.value());
  };
  return d;
}

cad::DescricaoConjunto periodos(const char* tabela) {
  cad::DescricaoConjunto d = detalhe(
      tabela,
      QStringLiteral("SELECT P.* FROM %1 P WHERE P.IDSERVIDOR = :IDSERVIDOR ORDER BY P.MOVIMENTO")
          .arg(QString::fromLatin1(tabela)),
      {"IDSERVIDOR", "MOVIMENTO"}, false);
  // A repeated number is refused when the period is posted, not later by the whole save.
  d.chaveUnica = true;
  cad::PreencheComZeros(d, {QStringLiteral("MOVIMENTO")});
  return d;
}

}  // namespace

cad::DescricaoConjunto DescricaoRegistroServidor() {
  cad::DescricaoConjunto d;
  d.tabela = QStringLiteral("SERVIDORES");
  d.sql = QStringLiteral(
      "SELECT A.*, B.BANCO, V.VINCULO, E.ESCOLARIDADE, L.DESCRICAO AS SIOPELOCALEXERCICIO, "
      "T.TIPO AS TIPOCATEGORIA, G.CATEGORIA AS CATEGORIA_SIOP, "
      "CAST(:MES AS VARCHAR(2)) AS MES, CAST(:ANO AS VARCHAR(4)) AS ANO "
      "FROM SERVIDORES A "
      "LEFT JOIN BANCOS B ON B.IDBANCO = A.IDBANCO "
      "LEFT JOIN VINCULO V ON V.IDVINCULO = A.IDVINCULO "
      "LEFT JOIN ESCOLARIDADE E ON E.IDESCOLARIDADE = A.IDESCOLARIDADE "
      "LEFT JOIN SIOPE_LOCALEXERCICIO L ON L.CODIGO = A.SIOPE_CODIGOLOCAL "
      "LEFT JOIN CATEGORIATIPO T ON T.I_TIPO = A.I_TIPOCATEGORIA "
      "LEFT JOIN CATEGORIACODIGO G ON G.I_CODIGO = A.I_CODIGOCATEGORIA "
      "WHERE A.IDSERVIDOR = :UM");
  d.chave = QStringList{"IDSERVIDOR"};
  // The registration, the account and the voter card take their kinds' widths.
  cad::PreencheComZeros(d, {QStringLiteral("IDBANCO"), QStringLiteral("BANCO_OPERACAO"),
                            QStringLiteral("TITULOSECAO"), QStringLiteral("TITULOZONA"),
                            QStringLiteral("SIOPE_CODIGOLOCAL")});
  buscaNomes(
      d, {{"IDBANCO", "SELECT BANCO FROM BANCOS WHERE IDBANCO = :CODIGO", "BANCO"},
          {"IDVINCULO", "SELECT VINCULO FROM VINCULO WHERE IDVINCULO = :CODIGO", "VINCULO"},
          {"IDESCOLARIDADE", "SELECT ESCOLARIDADE FROM ESCOLARIDADE WHERE IDESCOLARIDADE = :CODIGO",
           "ESCOLARIDADE"},
          {"SIOPE_CODIGOLOCAL", "SELECT DESCRICAO FROM SIOPE_LOCALEXERCICIO WHERE CODIGO = :CODIGO",
           "SIOPELOCALEXERCICIO"},
          {"I_TIPOCATEGORIA", "SELECT TIPO FROM CATEGORIATIPO WHERE I_TIPO = :CODIGO",
           "TIPOCATEGORIA"},
          {"I_CODIGOCATEGORIA", "SELECT CATEGORIA FROM CATEGORIACODIGO WHERE I_CODIGO = :CODIGO",
           "CATEGORIA_SIOP"}});
  d.valoresIniciais = {
      {QStringLiteral("BANCO_AGENCIA"), QStringLiteral("00000")},
      {QStringLiteral("BANCO_AGENCIA_DIGITO"), QStringLiteral("0")},
      {QStringLiteral("BANCO_CONTA"), QStringLiteral("000000000000")},
      {QStringLiteral("BANCO_CONTA_DIGITO"), QStringLiteral("0")},
      {QStringLiteral("BANCO_OPERACAO"), QStringLiteral("000")},
      {QStringLiteral("IDVINCULO"), QStringLiteral("1")},
      // The code the list stores: "12 - Demais agentes públicos; " is shown.
      {QStringLiteral("CATEGORIA_SEFIP"), QStringLiteral("12")},
      {QStringLiteral("SEXO"), QStringLiteral("M")},
      {QStringLiteral("ESTADOCIVIL"), QStringLiteral("S")},
      {QStringLiteral("REGIME"), QStringLiteral("01")},
      {QStringLiteral("HOLERITE"), QStringLiteral("S")},
      {QStringLiteral("TRANSPARENCIA"), QStringLiteral("S")},
  };
  // Every return and file takes a new bond.
  for (const QString& retorno :
       colunas::ComPapel(QStringLiteral("SERVIDORES"), colunas::Papel::Retorno))
    d.valoresIniciais.insert(retorno, QStringLiteral("S"));
  // A new bond carries the period it was opened for into its month record and entries.
  d.aoInserir = [](cad::Conjunto& s) {
    for (const char* p : {"MES", "ANO"}) {
      bd::Valor v;
      for (const auto& [nome, valor] : s.ultimosParametros().itens())
        if (nome == QLatin1String(p)) v = valor;
      if (v.nulo())
        v = QLatin1String(p) == QLatin1String("MES") ? Global.PeriodoFolha.mm()
                                                     : Global.PeriodoFolha.aaaa();
      s.definirDireto(QString::fromLatin1(p), v);
    }
  };
  // An invalid CPF or PIS/PASEP is reported at once and emptied; nothing else is blocked.
  d.conferirAoMudar = {{kCPF, QStringLiteral("CPF incorreto!")},
                       {kPIS, QStringLiteral("PIS/PASEP incorreto!")}};
  d.detalhes = {mensal(), financeiro(), dependentes(), periodos("SUSTADO"),
                periodos("MATERNIDADE")};
  d.detalhes[kSustado].valoresIniciais = {
      {QStringLiteral("MOVIMENTO_SEFIP"), afastamento::Movimentos().front().codigo}};
  // A run storing the employee is waited for, a closed period refused. The register
  // calculates his month from everything it holds of him: a row of any level that another
  // workstation changed, added or deleted since he was read here refuses the save, naming him.
  d.antesDeAplicar = TravaMensalDoRegistro;
  d.conferirTodas = true;
  for (cad::DescricaoConjunto& detalhe : d.detalhes)
    detalhe.conferirTodas = true;
  d.nomeNaMensagem = ServidorNaMensagem;
  d.trabalho = Trabalho::CadastroServidores;
  return d;
}

QString SqlPesquisaServidores() {
  return QStringLiteral(
      "SELECT A.IDSERVIDOR, UPPER(A.SERVIDOR) AS SERVIDOR, A.D_ADMISSAO, A.CPF, A.PISPASEP "
      "FROM SERVIDORES A ORDER BY A.IDSERVIDOR");
}

QString SqlPesquisaCompostaServidores() {
  return QStringLiteral("SELECT IDSERVIDOR, SERVIDOR, D_ADMISSAO, CPF, PISPASEP FROM SERVIDORES");
}

SituacaoPeriodo SituacaoDoPeriodo(bd::Conexao& con, const Periodo& periodo) {
  const bd::Parametros p(periodo);
  const QString situacao =
      con.valor(QStringLiteral("SELECT SITUACAO FROM PARAMETROS WHERE MES = :MES AND ANO = :ANO"),
                p)
          .texto()
          .trimmed();
  if (situacao != u"ABERTA") return SituacaoPeriodo::Fechada;
  if (con.valor(QStringLiteral("SELECT COUNT(*) FROM MENSAL A WHERE A.MES = :MES AND A.ANO = :ANO"),
                p)
          .inteiro() > 0)
    return SituacaoPeriodo::Aberta;
  // A database without any payroll yet is open for its first employees.
  if (con.valor(QStringLiteral("SELECT COUNT(*) FROM MENSAL A")).inteiro() == 0)
    return SituacaoPeriodo::Aberta;
  return SituacaoPeriodo::NaoGerada;
}

QString ProximaMatricula(bd::Conexao& con) {
  const QString maior =
      con.valor(QStringLiteral("SELECT COALESCE(MAX(IDSERVIDOR), '00000000') FROM SERVIDORES"))
          .texto()
          .trimmed();
  bool ok = false;
  const qlonglong n = maior.toLongLong(&ok);
  return QStringLiteral("%1").arg(ok ? n + 1 : 1, 8, 10, QLatin1Char('0'));
}

bool CentroNasCredenciais(bd::Conexao& con, const QString& usuario, const QString& centro) {
  if (centro.trimmed().isEmpty()) return false;
  return con
      .primeira(QStringLiteral("SELECT IDCENTRO FROM USUARIOS_CENTROS WHERE IDUSUARIO = :USUARIO "
                               "AND IDCENTRO = :CENTRO"),
                {{QStringLiteral("USUARIO"), usuario}, {QStringLiteral("CENTRO"), centro}})
      .has_value();
}

int PeriodosComHistorico(bd::Conexao& con, const QString& servidor, const Periodo& periodo) {
  return int(con.valor(QStringLiteral("SELECT COUNT(*) FROM ("
                                      "SELECT MES, ANO FROM MENSAL WHERE IDSERVIDOR = :ID "
                                      "AND NOT (MES = :MES AND ANO = :ANO) UNION "
                                      "SELECT MES, ANO FROM FINANCEIRO WHERE IDSERVIDOR = :ID "
                                      "AND NOT (MES = :MES AND ANO = :ANO))"),
                       bd::Parametros(periodo)(QStringLiteral("ID"), servidor))
                 .inteiro());
}

SwitchesEvento LeSwitchesEvento(bd::Conexao& con, const QString& evento) {
  SwitchesEvento s;
  const auto linha = con.primeira(
      QStringLiteral("SELECT AUTOMATICO, PRAZADO FROM EVENTOS WHERE IDEVENTO = :EVENTO"),
      {{QStringLiteral("EVENTO"), evento}});
  if (!linha) return s;
  s.automaticoTexto = linha->valores().value(0).texto();
  s.automatico = s.automaticoTexto == u"S";
  s.prazado = linha->valores().value(1).texto() == u"S";
  return s;
}

Dinheiro BaseHoraExtra(const cad::Conjunto& financeiro) {
  Dinheiro base;
  for (int i = 0; i < financeiro.quantidade(); ++i)
    if (financeiro.valor(i, QStringLiteral("BASEHORAEXTRA")).texto() == u"S")
      base += financeiro.valor(i, QStringLiteral("N_VALOR")).dinheiro();
  return base;
}

ValoresHoraExtra CalculaHoraExtra(Dinheiro base, int percentual) {
  ValoresHoraExtra v;
  if (base.centavos() <= 0) return v;
  // Both from the base, each rounded once: the overtime hour is not the rounded simple hour
  // times the rate.
  v.simples = bd::Proporcao(base, 1, 240);
  v.extra = bd::Proporcao(base, 100 + percentual, 240 * 100);
  return v;
}

QString TextoReferencia(double quantidade) {
  if (!(quantidade > 0)) return {};
  return QString::number(quantidade, 'g', 15).replace(u'.', u',');
}

QDate SomaAnos(const QDate& data, int anos) {
  // QDate::addYears keeps the day where it exists and takes the month's last day otherwise.
  return data.addYears(anos);
}

QHash<QString, bd::Valor> ValoresIniciaisDependente() {
  return {{QStringLiteral("TIPO"), QStringLiteral("FILHO")},
          {QStringLiteral("PERMANENTE"), QStringLiteral("N")},
          {QStringLiteral("PENSIONISTA"), QStringLiteral("N")}};
}

QHash<QString, bd::Valor> FinsDeBeneficioDependente(const QDate& nascimento) {
  const bool vazio = !nascimento.isValid();
  return {{QStringLiteral("D_INSS"), vazio ? bd::Valor() : SomaAnos(nascimento, 14)},
          {QStringLiteral("D_RPPS"), vazio ? bd::Valor() : SomaAnos(nascimento, 14)},
          {QStringLiteral("D_IRRF"), vazio ? bd::Valor() : SomaAnos(nascimento, 21)}};
}

}  // namespace srv
