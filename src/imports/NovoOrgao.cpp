#include "imports/NovoOrgao.h"

#include <QDate>

#include "app/arquivos/Problemas.h"
#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "app/naturezas/NaturezasCadastro.h"
#include "app/nucleo/uGlobal.h"
#include "rules/RegrasEventos.h"
#include "rules/ReservaFolha.h"

namespace imp {

namespace {

const QString kContexto = QStringLiteral("Empresa nova");

void esvaziaEventos(bd::Transacao& t) {
  for (const bd::Linha& l : t.consultar(QStringLiteral("SELECT IDEVENTO FROM EVENTOS"))) {
    const QString codigo = l[0].texto();
    if (!regras::EventoDoSistema(codigo.trimmed()))
      t.executar(QStringLiteral("DELETE FROM EVENTOS WHERE IDEVENTO = :E"),
                 {{QStringLiteral("E"), codigo}});
  }
}

QString nomeDoOrgao(bd::Transacao& t) {
  const bd::Valor v = t.valor(QStringLiteral("SELECT FIRST 1 ORGAO FROM ORGAO"));
  return v.nulo() || v.texto().trimmed().isEmpty() ? Global.OrgaoNome : v.texto();
}

void insere(bd::Transacao& t, const QString& tabela, const bd::Parametros& p, const QString& chave,
            QStringList& deixados) {
  if (!InsereLinha(t, tabela, p, kContexto)) deixados << tabela + QStringLiteral(": ") + chave;
}

void periodo(bd::Transacao& t, QStringList& deixados) {
  insere(t, QStringLiteral("PARAMETROS"),
         {{QStringLiteral("MES"), kMesNovoOrgao},
          {QStringLiteral("ANO"), kAnoNovoOrgao},
          {QStringLiteral("DESCRICAO"), QStringLiteral("FOLHA JANEIRO/2018")},
          {QStringLiteral("MES_INFORMACAO"), QStringLiteral("12")},
          {QStringLiteral("ANO_INFORMACAO"), QStringLiteral("2017")},
          {QStringLiteral("MES_SEFIP"), kMesNovoOrgao},
          {QStringLiteral("ANO_SEFIP"), kAnoNovoOrgao},
          {QStringLiteral("SITUACAO"), QStringLiteral("ABERTA")},
          {QStringLiteral("D_SITUACAO"), QDate(2018, 1, 1)},
          {QStringLiteral("MENSAGEM"), QStringLiteral("BOM TRABALHO!")},
          {QStringLiteral("MENSAGEM_ANIVERSARIO"),
           QStringLiteral("FELIZ ANIVERSÁRIO E MUITAS FELICIDADES!")}},
         kMesNovoOrgao + u'/' + kAnoNovoOrgao, deixados);
}

// Codes as the old system holds them, without zero-fill.
void codigoENome(bd::Transacao& t, bd::Conexao& antigo, const QString& sqlOrigem,
                 const QString& tabela, const QString& colCodigo, const QString& colNome,
                 QStringList& deixados) {
  bd::Linhas origem;
  LeDoBancoAntigo(kSistemaAntigo, [&] { origem = antigo.consultar(sqlOrigem); });
  for (const bd::Linha& l : origem)
    insere(t, tabela, {{colCodigo, l[0].texto().trimmed()}, {colNome, l[1]}}, l[0].texto(),
           deixados);
}

QString primeiro(const bd::Valor& v) {
  return v.texto().trimmed().left(1);
}

// An old identifier for the employee register's column, read by the column's kind as an older
// column is (a number that lost its zeros in front), in the form the register keeps it; null
// stays null. One its kind refuses is stored as the old system had it and named in `avisos`.
bd::Valor identificador(const bd::Linha& o, const ColunaAntigaIdentificador& c, const QString& quem,
                        QStringList& avisos) {
  const bd::Valor v = o[c.antiga];
  if (v.nulo()) return v;
  const QString antigo = v.texto().trimmed();
  const arquivos::ParaGuardar p =
      arquivos::ParaOCadastro(QStringLiteral("SERVIDORES"), c.coluna, antigo,
                              arquivos::Origem{arquivos::Forma::ColunaAntiga});
  if (p.problema.isEmpty()) return p.valor;
  avisos << AvisoDocumento(
      quem,
      arquivos::Rotulo(*arquivos::NaturezaDaColuna(QStringLiteral("SERVIDORES"), c.coluna, {})),
      antigo, u'"' + antigo + u'"');
  return antigo;
}

}  // namespace

const QVector<ColunaAntigaIdentificador>& ColunasIdentificadorasNovoOrgao() {
  static const QVector<ColunaAntigaIdentificador> c{
      {QStringLiteral("CPF"), QStringLiteral("CPF"), {}, {}},
      {QStringLiteral("PISPASEP"), QStringLiteral("PISPASEP"), {}, {}},
      {QStringLiteral("TITULO"), QStringLiteral("TITULO"), {}, {}},
      {QStringLiteral("AGENCIA"), QStringLiteral("BANCO_AGENCIA"), {}, {}},
      {QStringLiteral("CONTACORRENTE"), QStringLiteral("BANCO_CONTA"), {}, {}},
  };
  return c;
}

bd::Parametros ServidorDoNovoOrgao(const bd::Linha& o, const QString& chave, QStringList& avisos) {
  const QString quem = arquivos::Dono::Servidor(chave, o["NOME"].texto().trimmed()).nomeia();
  bd::Parametros p{{QStringLiteral("IDSERVIDOR"), chave}, {QStringLiteral("SERVIDOR"), o["NOME"]}};
  for (const ColunaAntigaIdentificador& c : ColunasIdentificadorasNovoOrgao()) {
    // A missing PIS/PASEP is the register's zeros.
    const bool semPis = c.coluna == u"PISPASEP" && o[c.antiga].nulo();
    p(c.coluna,
      semPis ? bd::Valor(QStringLiteral("000.00000.00.0")) : identificador(o, c, quem, avisos));
  }
  const std::pair<const char*, bd::Valor> demais[] = {
      {"D_NASCIMENTO", o["DATANASCIMENTO"].data()},
      {"D_ADMISSAO", o["DATAADMISSAO"].data()},
      {"PAI", o["NOMEPAI"]},
      {"MAE", o["NOMEMAE"]},
      {"TITULOSECAO", o["SECAO"]},
      {"TITULOZONA", o["ZONA"]},
      {"BANCO_AGENCIA_DIGITO", QStringLiteral("0")},
      {"BANCO_CONTA_DIGITO", QStringLiteral("0")},
      {"RAIS", QStringLiteral("S")},
      {"DIRF", QStringLiteral("S")},
      {"SEFIP", QStringLiteral("S")},
      {"SICAP", QStringLiteral("S")},
      {"DECIMO", QStringLiteral("S")},
      {"IDVINCULO", primeiro(o["CODVINCULOEMPREGATICIO"])},
      // The code the register's list stores ("12 - Demais agentes públicos; ").
      {"CATEGORIA_SEFIP", QStringLiteral("12")},
      {"SEXO", QStringLiteral("M")},
      {"ESTADOCIVIL", QStringLiteral("S")},
      {"REGIME", QStringLiteral("01")},
      {"HOLERITE", QStringLiteral("S")},
      {"IDESCOLARIDADE", primeiro(o["CODESCOLARIDADE"])}};
  for (const auto& [coluna, valor] : demais)
    p(QString::fromLatin1(coluna), valor);
  return p;
}

const QStringList& TabelasNovoOrgao() {
  static const QStringList t = {QStringLiteral("FUNCOES"),    QStringLiteral("CENTROS"),
                                QStringLiteral("EVENTOS"),    QStringLiteral("CARGOS"),
                                QStringLiteral("PARAMETROS"), QStringLiteral("LOCACOES"),
                                QStringLiteral("SERVIDORES"), QStringLiteral("MENSAL")};
  return t;
}

ResultadoNovoOrgao NovoOrgao(bd::Conexao* antigo, bd::Conexao& atual, const Progresso& progresso,
                             const std::function<void(const QString&)>& rotulo) {
  ResultadoNovoOrgao r;
  bd::Transacao t(atual);
  // It deletes every period with its month records: held in this transaction, which deletes
  // the rows the holds lock.
  regras::ReservaTodasAsFolhas(t, atual, Trabalho::EmpresaNova);
  const int total = 8;
  int feito = 0;
  const auto passo = [&](const char* texto) {
    if (feito > 0 && progresso) progresso(feito, total);
    ++feito;
    if (rotulo) rotulo(QString::fromUtf8(texto));
  };

  passo("F U N Ç Õ E S");
  t.executar(QStringLiteral("DELETE FROM FUNCOES"));

  passo("C E N T R O S  D E  C U S T O");
  t.executar(QStringLiteral("DELETE FROM CENTROS"));
  // The month records below name this centre: it exists from the start.
  if (antigo)
    insere(t, QStringLiteral("CENTROS"),
           {{QStringLiteral("IDCENTRO"), kCentroNovoOrgao},
            {QStringLiteral("CENTRO"), nomeDoOrgao(t).left(100)}},
           kCentroNovoOrgao, r.deixados);

  passo("E V E N T O S");
  esvaziaEventos(t);

  passo("C A R G O S");
  t.executar(QStringLiteral("DELETE FROM CARGOS"));
  if (antigo)
    codigoENome(t, *antigo, QStringLiteral("SELECT CODCARGO, DESCRICAO FROM CARGOS"),
                QStringLiteral("CARGOS"), QStringLiteral("IDCARGO"), QStringLiteral("CARGO"),
                r.deixados);

  passo("P A R Â M E T R O S");
  t.executar(QStringLiteral("DELETE FROM PARAMETROS"));
  if (antigo) periodo(t, r.deixados);

  passo("L O C A Ç Õ E S");
  t.executar(QStringLiteral("DELETE FROM LOCACOES"));
  if (antigo)
    codigoENome(t, *antigo, QStringLiteral("SELECT CODLOTACAO, DESCRICAO FROM LOTACOES"),
                QStringLiteral("LOCACOES"), QStringLiteral("IDLOCACAO"), QStringLiteral("LOCACAO"),
                r.deixados);

  bd::Linhas servidores;
  if (antigo)
    LeDoBancoAntigo(kSistemaAntigo, [&] {
      servidores = antigo->consultar(QStringLiteral(
          "SELECT MATRICULA, NOME, CPF, DATANASCIMENTO, DATAADMISSAO, NOMEPAI, NOMEMAE, PISPASEP, "
          "TITULO, SECAO, ZONA, AGENCIA, CONTACORRENTE, CODVINCULOEMPREGATICIO, CODESCOLARIDADE, "
          "CODCARGO, CODLOTACAO, SITUACAO FROM SERVIDORES ORDER BY MATRICULA"));
    });

  passo("S E R V I D O R E S");
  t.executar(QStringLiteral("DELETE FROM SERVIDORES"));
  for (int i = 0; i < servidores.size(); ++i) {
    const QString chave = Zeros(QString::number(i + 1), 8);
    if (InsereLinha(t, QStringLiteral("SERVIDORES"),
                    ServidorDoNovoOrgao(servidores[i], chave, r.avisos), kContexto)) {
      ++r.servidores;
    } else {
      r.deixados << QStringLiteral("SERVIDORES: ") + servidores[i]["MATRICULA"].texto();
    }
  }

  passo("M E N S A L");
  t.executar(QStringLiteral("DELETE FROM MENSAL"));
  for (int i = 0; i < servidores.size(); ++i) {
    // The n-th old employee's month record takes the n-th running number.
    const QString chave = Zeros(QString::number(i + 1), 8);
    const bd::Linha& o = servidores[i];
    insere(t, QStringLiteral("MENSAL"),
           {{QStringLiteral("IDSERVIDOR"), chave},
            {QStringLiteral("MES"), kMesNovoOrgao},
            {QStringLiteral("ANO"), kAnoNovoOrgao},
            {QStringLiteral("IDCARGO"), o["CODCARGO"].texto().trimmed()},
            {QStringLiteral("IDLOCACAO"), o["CODLOTACAO"].texto().trimmed()},
            {QStringLiteral("IDCENTRO"), kCentroNovoOrgao},
            {QStringLiteral("SITUACAO"), o["SITUACAO"]}},
           chave, r.deixados);
  }
  if (progresso) progresso(total, total);
  // An old system that gave no employee (a wrong or empty file) must not empty the registers;
  // without one the clerk asked for the emptying itself.
  if (!antigo || r.servidores > 0) t.confirmar();
  return r;
}

}  // namespace imp
