#include "support/FixturasBanco.h"

#include <algorithm>

#include "app/dados/Conexao.h"
#include "app/dados/Parametros.h"
#include "app/naturezas/Colunas.h"

namespace {

// An empty code is stored as null, as a register leaves a field nobody filled.
bd::Valor ouNulo(const QString& s) {
  return s.isEmpty() ? bd::Valor() : bd::Valor(s);
}
template <typename T>
bd::Valor ouNulo(const std::optional<T>& v) {
  return v ? bd::Valor(*v) : bd::Valor();
}
bd::Valor ouNulo(const QDate& d) {
  return d.isValid() ? bd::Valor(d) : bd::Valor();
}

}  // namespace

void Insere(bd::Conexao& con, const OrgaoTeste& o) {
  con.executar(QStringLiteral("INSERT INTO ORGAO (IDORGAO, ORGAO) VALUES (:ID, :NOME)"),
               {{QStringLiteral("ID"), o.cnpj}, {QStringLiteral("NOME"), o.nome}});
}

void Insere(bd::Conexao& con, const PeriodoTeste& p) {
  con.executar(QStringLiteral("INSERT INTO PARAMETROS (MES, ANO, SITUACAO, MES_INFORMACAO, "
                              "ANO_INFORMACAO, MES_SEFIP, ANO_SEFIP, DESCRICAO, MENSAGEM, "
                              "MENSAGEM_ANIVERSARIO, D_SITUACAO) VALUES (:M, :A, :S, :MI, :AI, "
                              ":MS, :AS, :D, :MSG, :MA, :DS)"),
               {{QStringLiteral("M"), p.mes},
                {QStringLiteral("A"), p.ano},
                {QStringLiteral("S"), ouNulo(p.situacao)},
                {QStringLiteral("MI"), ouNulo(p.mesInformacao)},
                {QStringLiteral("AI"), ouNulo(p.anoInformacao)},
                {QStringLiteral("MS"), ouNulo(p.mesSefip)},
                {QStringLiteral("AS"), ouNulo(p.anoSefip)},
                {QStringLiteral("D"), ouNulo(p.descricao)},
                {QStringLiteral("MSG"), ouNulo(p.mensagem)},
                {QStringLiteral("MA"), ouNulo(p.mensagemAniversario)},
                {QStringLiteral("DS"), ouNulo(p.dataSituacao)}});
}

void Insere(bd::Conexao& con, const EventoTeste& e) {
  con.executar(
      QStringLiteral("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO) VALUES (:ID, :NOME, :TIPO)"),
      {{QStringLiteral("ID"), e.id},
       {QStringLiteral("NOME"), e.nome},
       {QStringLiteral("TIPO"), e.tipo}});
}

void Insere(bd::Conexao& con, const BaseFixaTeste& b) {
  con.executar(QStringLiteral("INSERT INTO BASE_FIXA (IDBASE_FIXA, BASE_FIXA) VALUES (:ID, :NOME)"),
               {{QStringLiteral("ID"), b.id}, {QStringLiteral("NOME"), b.nome}});
}

void Insere(bd::Conexao& con, const ServidorTeste& s) {
  con.executar(
      QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, D_ADMISSAO, "
                     "IDVINCULO, IDBANCO, SEFIP) VALUES (:ID, :NOME, :ADMISSAO, :VINCULO, :BANCO, "
                     ":SEFIP)"),
      {{QStringLiteral("ID"), s.id},
       {QStringLiteral("NOME"), s.nome},
       {QStringLiteral("ADMISSAO"), s.admissao},
       {QStringLiteral("VINCULO"), ouNulo(s.vinculo)},
       {QStringLiteral("BANCO"), ouNulo(s.banco)},
       {QStringLiteral("SEFIP"), ouNulo(s.sefip)}});
}

void Insere(bd::Conexao& con, const MensalTeste& m) {
  con.executar(QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDCARGO, "
                              "IDCENTRO, IDLOCACAO, IDPCCS, IDFUNCAO, N_BRUTO, N_LIQUIDO, "
                              "N_FALTAS, SITUACAOFUNCIONAL, DESCONTA_INSS, DESCONTA_RPPS, "
                              "N_VLRMATERNIDADE, N_INSS_ALIQUOTA, N_RPPS_ALIQUOTA, N_INSS_ACIMA, "
                              "N_RPPS_ACIMA) VALUES (:ID, :MES, :ANO, :SITUACAO, :CARGO, :CENTRO, "
                              ":LOCACAO, :PCCS, :FUNCAO, :BRUTO, :LIQUIDO, :FALTAS, :SF, :DI, :DR, "
                              ":VM, :AI, :AR, :CI, :CR)"),
               {{QStringLiteral("ID"), m.servidor},
                {QStringLiteral("MES"), m.mes},
                {QStringLiteral("ANO"), m.ano},
                {QStringLiteral("SITUACAO"), ouNulo(m.situacao)},
                {QStringLiteral("CARGO"), ouNulo(m.cargo)},
                {QStringLiteral("CENTRO"), ouNulo(m.centro)},
                {QStringLiteral("LOCACAO"), ouNulo(m.locacao)},
                {QStringLiteral("PCCS"), ouNulo(m.pccs)},
                {QStringLiteral("FUNCAO"), ouNulo(m.funcao)},
                {QStringLiteral("BRUTO"), ouNulo(m.bruto)},
                {QStringLiteral("LIQUIDO"), ouNulo(m.liquido)},
                {QStringLiteral("FALTAS"), ouNulo(m.faltas)},
                {QStringLiteral("SF"), ouNulo(m.situacaoFuncional)},
                {QStringLiteral("DI"), ouNulo(m.descontaInss)},
                {QStringLiteral("DR"), ouNulo(m.descontaRpps)},
                {QStringLiteral("VM"), ouNulo(m.valorMaternidade)},
                {QStringLiteral("AI"), ouNulo(m.inssAliquota)},
                {QStringLiteral("AR"), ouNulo(m.rppsAliquota)},
                {QStringLiteral("CI"), ouNulo(m.inssAcima)},
                {QStringLiteral("CR"), ouNulo(m.rppsAcima)}});
}

void Insere(bd::Conexao& con, const LancamentoTeste& l) {
  con.executar(QStringLiteral("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, "
                              "N_VALOR, AUTOMATICA, REFERENCIA, I_PRAZO, I_PRAZOT, N_BASE, D_DATA, "
                              "PRIORIDADE, N_SALDO, N_VALORPATRONAL) VALUES (:ID, :MES, :ANO, "
                              ":EVENTO, :TIPO, :VALOR, :AUTO, :REF, :PRAZO, :TOTAL, :BASE, :DATA, "
                              ":PRIORIDADE, :SALDO, :PATRONAL)"),
               {{QStringLiteral("ID"), l.servidor},
                {QStringLiteral("MES"), l.mes},
                {QStringLiteral("ANO"), l.ano},
                {QStringLiteral("EVENTO"), l.evento},
                {QStringLiteral("TIPO"), l.tipo},
                {QStringLiteral("VALOR"), l.valor},
                {QStringLiteral("AUTO"), ouNulo(l.automatica)},
                {QStringLiteral("REF"), ouNulo(l.referencia)},
                {QStringLiteral("PRAZO"), ouNulo(l.prazo)},
                {QStringLiteral("TOTAL"), ouNulo(l.prazoTotal)},
                {QStringLiteral("BASE"), ouNulo(l.base)},
                {QStringLiteral("DATA"), ouNulo(l.data)},
                {QStringLiteral("PRIORIDADE"), ouNulo(l.prioridade)},
                {QStringLiteral("SALDO"), ouNulo(l.saldo)},
                {QStringLiteral("PATRONAL"), ouNulo(l.valorPatronal)}});
}

void InsereCadastrosDoServidor(bd::Conexao& con) {
  for (const char* s :
       {"INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00001', 'BANCO UM')",
        "INSERT INTO VINCULO (IDVINCULO, VINCULO) VALUES ('1', 'EFETIVO')",
        "INSERT INTO CARGOS (IDCARGO, CARGO) VALUES ('0001', 'PROFESSOR')",
        "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES ('0001', 'ESCOLA')",
        "INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0012', 'EDUCACAO')",
        "INSERT INTO USUARIOS (IDUSUARIO, USUARIO) VALUES ('0001', 'USUARIO TESTE')",
        "INSERT INTO USUARIOS_CENTROS (IDUSUARIO, IDCENTRO) VALUES ('0001', '0012')"})
    con.executar(QString::fromLatin1(s));
}

void InsereCadastrosDasImportacoes(bd::Conexao& con) {
  const char* vinculos[] = {"EFETIVO",    "COMISSIONADO", "CONTRATADO",
                            "APOSENTADO", "PENSIONISTA",  "ELETIVO"};
  for (int i = 0; i < 6; ++i)
    con.executar(QStringLiteral("INSERT INTO VINCULO (IDVINCULO, VINCULO) VALUES (:I, :N)"),
                 {{QStringLiteral("I"), QString::number(i + 1)},
                  {QStringLiteral("N"), QString::fromLatin1(vinculos[i])}});
  for (int i = 1; i <= 7; ++i)
    con.executar(
        QStringLiteral("INSERT INTO ESCOLARIDADE (IDESCOLARIDADE, ESCOLARIDADE) VALUES (:I, :N)"),
        {{QStringLiteral("I"), QString::number(i)},
         {QStringLiteral("N"), QStringLiteral("NIVEL %1").arg(i)}});
  for (const char* b : {"00001", "00104", "00237"})
    con.executar(QStringLiteral("INSERT INTO BANCOS (IDBANCO, BANCO) VALUES (:I, :N)"),
                 {{QStringLiteral("I"), QString::fromLatin1(b)},
                  {QStringLiteral("N"), QStringLiteral("BANCO ") + QString::fromLatin1(b)}});
}

void InsereNoGrupo(bd::Conexao& con, const QString& grupo, const QString& servidor) {
  con.executar(QStringLiteral("INSERT INTO GRUPOSSERVIDORES (IDGRUPO, IDSERVIDOR) VALUES (:G, :S)"),
               {{QStringLiteral("G"), grupo}, {QStringLiteral("S"), servidor}});
}

void InsereOrgaoDosRetornos(bd::Conexao& con) {
  Insere(con, OrgaoTeste{.cnpj = QStringLiteral("12.345.678/0001-95")});
  con.executar(QStringLiteral(
      "UPDATE ORGAO SET ENDERECO = 'RUA DA CONCEIÇÃO', BAIRRO = 'PONTA VERDE', NUMERO = '12', "
      "CEP_EMPRESA = '57000-123', CODIGO_IBGE = '2704302', CODIGO_CNAE = '8411600', UF = 'AL', "
      "TELEFONE_EMPRESA = '(82)3333-4444', EMAIL = 'pm@teste.al.gov.br', "
      "INSCRICAO_RESPONSAVEL = '12345678000195', TIPO_INSC_RESPONSAVEL = '1 - CNPJ', "
      "NOME_RESPONSAVEL = 'JOSÉ DA SILVA', ENDERECO_RESPONSAVEL = 'RUA B', "
      "NUMERO_RESPONSAVEL = '7', BAIRRO_RESPONSAVEL = 'FAROL', CPF_RESPONSAVEL = '12345678909', "
      "CEP_RESPONSAVEL = '57051-000', UF_RESPONSAVEL = 'AL', "
      "TELEFONE_RESPONSAVEL = '(82)9999-8888', EMAIL_RESPONSAVEL = 'rh@teste.al.gov.br', "
      "CREA = '', D_NASCIMENTO_RESPONSAVEL = '1970-03-04'"));
}

void InsereOrgaoDosArquivosDaFolha(bd::Conexao& con) {
  InsereOrgaoDosRetornos(con);
  con.executar(QStringLiteral(
      "UPDATE ORGAO SET EMPRESA = 'SAAE DE TESTE', CIDADE = 'MACEIO', "
      "CODIGO_FPAS = '582 - PADRÃO P/ORGÃOS PÚBLICOS', TIPO_INSC_RESPONSAVEL_SEFIP = '1 - CNPJ', "
      "NOME_CONTATO_RESP = 'MARIA', CIDADE_RESPONSAVEL = 'MACEIO', CPF_GESTOR = "
      "'999.888.777-14', DIRF_RESPONSAVEL_NOME = 'MARIA', DIRF_RESPONSAVEL_CPF = "
      "'123.456.789-09', DIRF_RESPONSAVEL_DDD = '82', DIRF_RESPONSAVEL_TELEFONE = '33334444', "
      "DIRF_RESPONSAVEL_EMAIL = 'rh@teste.al.gov.br'"));
}

void InserePlanoDeUmSalario(bd::Conexao& con, Dinheiro salario) {
  con.executar(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0001', 'GERAL')"));
  con.executar(
      QStringLiteral("INSERT INTO CLASSES (IDPCCS, IDCLASSE, I_ANO_INICIAL, I_ANO_FINAL) "
                     "VALUES ('0001', '0001', 0, 99)"));
  con.executar(QStringLiteral("INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, D_DATA, "
                              "N_VALOR) VALUES ('0001', '0001', '0001', '2019-01-01', :V)"),
               {{QStringLiteral("V"), salario}});
}

void ListaNoEvento(bd::Conexao& con, const char* tabela, const char* coluna, const char* evento,
                   std::initializer_list<const char*> listados) {
  for (const char* l : listados)
    con.executar(QStringLiteral("INSERT INTO %1 (IDEVENTO, %2) VALUES (:E, :L)")
                     .arg(QString::fromLatin1(tabela), QString::fromLatin1(coluna)),
                 {{QStringLiteral("E"), evento}, {QStringLiteral("L"), l}});
}

void RecusaInsercaoDeEvento(bd::Conexao& con, const QString& codigo) {
  // The trigger's body is sent as written: the code is checked to be digits before it goes in.
  for (QChar c : codigo)
    if (!c.isDigit()) qFatal("RecusaInsercaoDeEvento: not an event code");
  con.executar(QStringLiteral("CREATE EXCEPTION E_RECUSA_EVENTO 'inclusão recusada'"));
  con.executar(QStringLiteral("CREATE TRIGGER T_RECUSA_EVENTO FOR EVENTOS BEFORE INSERT AS BEGIN "
                              "IF (NEW.IDEVENTO = '%1') THEN EXCEPTION E_RECUSA_EVENTO; END")
                   .arg(codigo));
}

void InsereConta(bd::Conexao& con, const QString& servidor, const ContaTeste& c) {
  const std::pair<const char*, const QString*> campos[] = {
      {"BANCO_AGENCIA", &c.agencia},   {"BANCO_AGENCIA_DIGITO", &c.agenciaDv},
      {"BANCO_CONTA", &c.conta},       {"BANCO_CONTA_DIGITO", &c.contaDv},
      {"BANCO_OPERACAO", &c.operacao}, {"CPF", &c.cpf}};
  QStringList atribuicoes;
  bd::Parametros p{{QStringLiteral("ID"), servidor}};
  int n = 0;
  for (const auto& [coluna, valor] : campos) {
    if (valor->isNull()) continue;
    const QString nome = QStringLiteral("V%1").arg(n++);
    atribuicoes << QString::fromLatin1(coluna) + QStringLiteral(" = :") + nome;
    p(nome, *valor);
  }
  if (atribuicoes.isEmpty()) return;
  con.executar(QStringLiteral("UPDATE SERVIDORES SET ") + atribuicoes.join(QStringLiteral(", ")) +
                   QStringLiteral(" WHERE IDSERVIDOR = :ID"),
               p);
}

QStringList FolhaGravada(bd::Conexao& con, const QString& mes, const QString& ano) {
  QStringList r;
  for (const char* tabela : {"MENSAL", "FINANCEIRO"}) {
    const QString chave = QLatin1String(tabela) == u"MENSAL"
                              ? QStringLiteral("IDSERVIDOR")
                              : QStringLiteral("IDSERVIDOR, IDEVENTO");
    const bd::Linhas linhas =
        con.consultar(QStringLiteral("SELECT * FROM %1 WHERE MES = :MES AND ANO = :ANO ORDER BY %2")
                          .arg(QLatin1String(tabela), chave),
                      {{QStringLiteral("MES"), mes}, {QStringLiteral("ANO"), ano}});
    for (const bd::Linha& l : linhas) {
      QStringList campos{QLatin1String(tabela)};
      for (int i = 0; i < l.quantidade(); ++i)
        campos << (l.valor(i).nulo() ? QStringLiteral("<nulo>") : l.valor(i).texto());
      r << campos.join(u'|');
    }
  }
  return r;
}

void InsereServidoresDeMarco(bd::Conexao& con, int n, std::optional<int> prazo) {
  for (int i = 1; i <= n; ++i) {
    const QString id = QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'));
    Insere(con, ServidorTeste{.id = id});
    Insere(con, MensalTeste{.servidor = id, .mes = QStringLiteral("03")});
    Insere(con, LancamentoTeste{.servidor = id,
                                .mes = QStringLiteral("03"),
                                .evento = QStringLiteral("001"),
                                .valor = R("1000.00"),
                                .automatica = QStringLiteral("N"),
                                .prazo = prazo,
                                .prazoTotal = prazo});
    Insere(con, LancamentoTeste{.servidor = id,
                                .mes = QStringLiteral("03"),
                                .evento = QStringLiteral("600"),
                                .tipo = QStringLiteral("D"),
                                .valor = R("150.00"),
                                .automatica = QStringLiteral("N"),
                                .prazo = prazo,
                                .prazoTotal = prazo});
  }
}

bd::Valor MarcaDaColuna(const colunas::Coluna& c) {
  using arquivos::Natureza;
  switch (c.tipo) {
    case colunas::Tipo::Inteiro:
      return 77;
    case colunas::Tipo::Numerico:
      return Dinheiro::deCentavos(7777);
    case colunas::Tipo::Data:
      return QDate(1999, 9, 9);
    case colunas::Tipo::Blob:
    case colunas::Tipo::BlobBinario:
      return bd::Valor::bytes(QByteArrayLiteral("BM marca"));
    case colunas::Tipo::Texto:
      break;
  }
  switch (c.natureza) {
    case Natureza::Cpf:
      return QStringLiteral("529.982.247-25");
    case Natureza::Pis:
      return QStringLiteral("120.53856.40.0");
    case Natureza::Cnpj:
      return QStringLiteral("11.222.333/0001-81");
    case Natureza::Digito:
      return QStringLiteral("7");
    case Natureza::Nenhuma:
    case Natureza::Nome:
    case Natureza::Texto:
    case Natureza::Data:
      break;
    default:
      // Digits, as wide as the column keeps them, none a zero.
      return QString(std::min(c.tamanho, c.forma.zeros > 0 ? c.forma.zeros : 8), u'7');
  }
  if (c.tamanho <= 2) return QString(c.tamanho, u'K');
  return QStringLiteral("MARCA %1").arg(c.nome).left(c.tamanho);
}

void MarcaALinha(bd::Conexao& con, const QString& tabela, const QString& chave,
                 const bd::Valor& codigo, const QHash<QString, bd::Valor>& proprios) {
  const colunas::Tabela& t = *colunas::ProcuraTabela(tabela);
  QStringList nomes, marcas;
  bd::Parametros p;
  for (const colunas::Coluna& c : t.colunas) {
    const QString marca = QStringLiteral("V%1").arg(nomes.size());
    nomes << c.nomeMaiusculo();
    marcas << u':' + marca;
    p(marca, c.nomeMaiusculo() == chave.toUpper()
                 ? codigo
                 : proprios.value(c.nomeMaiusculo(), MarcaDaColuna(c)));
  }
  con.executar(
      QStringLiteral("UPDATE OR INSERT INTO %1 (%2) VALUES (%3) MATCHING (%4)")
          .arg(t.nome, nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")), chave),
      p);
}

bool MesmoValorNaLinha(const bd::Valor& a, const bd::Valor& b) {
  if (a.nulo() || b.nulo()) return a.nulo() && b.nulo();
  if (a.tipo() == bd::Valor::Tipo::Bytes || b.tipo() == bd::Valor::Tipo::Bytes)
    return a.bytes() == b.bytes();
  if (a.tipo() == bd::Valor::Tipo::Data || b.tipo() == bd::Valor::Tipo::Data)
    return a.data() == b.data();
  return a.texto().trimmed() == b.texto().trimmed();
}
