#include "imports/ImportaServidoresEstagio.h"

#include <QRegularExpression>

#include "app/arquivos/Natureza.h"
#include "app/dados/Conexao.h"
#include "app/dados/ErroFolha.h"
#include "app/dados/Transacao.h"
#include "app/dados/uDinheiro.h"
#include "app/nucleo/uGlobalRotinas.h"
#include "rules/ReservaFolha.h"

namespace imp {

namespace {

const QString kContexto = QStringLiteral("Importação da tabela IMPORTANDO_SERVIDORES");
// The bank of every imported employee.
const QString kBancoEstagio = QStringLiteral("00237");

QString digitos(const QString& texto) {
  QString r;
  for (const QChar c : texto.trimmed())
    if (c.isDigit()) r += c;
  return r;
}

QString trim(const bd::Linha& l, const char* coluna) {
  return l[coluna].texto().trimmed();
}

QString chave(const bd::Linha& l) {
  return Zeros(trim(l, "ORD"), 8);
}

struct Cadastro {
  const char* tabela;
  const char* codigo;
  const char* nome;
  const char* colunaCodigo;  // in the staging row
  const char* colunaNome;
  int largura;  // the key padded with "0" up to it (0: as it stands)
};

const Cadastro kCadastros[] = {
    {"CARGOS", "IDCARGO", "CARGO", "IDCARGO", "CARGO", 0},
    // Padded as in the month records, which name the centre.
    {"CENTROS", "IDCENTRO", "CENTRO", "IDCENTRO", "CENTRO", 4},
    {"LOCACOES", "IDLOCACAO", "LOCACAO", "IDLOCACAO", "ORGAO", 0},
};

}  // namespace

const QStringList& TabelasEstagio() {
  static const QStringList t = {QStringLiteral("CARGOS"), QStringLiteral("CENTROS"),
                                QStringLiteral("LOCACOES"), QStringLiteral("SERVIDORES")};
  return t;
}

DadosBancariosEstagio DadosBancariosDoEstagio(const QString& texto) {
  const QString d = digitos(texto);
  DadosBancariosEstagio r;
  r.agencia = Zeros(d.left(4), 5);
  r.operacao = d.mid(4, 3);
  r.conta = Zeros(d.size() > 8 ? d.mid(7, d.size() - 8) : QString(), 12);
  r.digito = d.right(1);
  return r;
}

QString ProblemaDoEstagio(const bd::Linha& l) {
  const auto problema = [&](const char* coluna, const QString& oque) {
    return QStringLiteral(
               "A linha de ORD %1 da tabela IMPORTANDO_SERVIDORES, coluna %2: %3 "
               "(\"%4\").")
        .arg(trim(l, "ORD"), QString::fromLatin1(coluna), oque, trim(l, coluna));
  };
  // The documents are read and checked by their kinds, as every file reads them: one typed
  // is refused when its kind refuses it or it holds only zeros.
  const auto documentoRuim = [&](const char* coluna, arquivos::Natureza natureza) {
    const QString v = trim(l, coluna);
    const arquivos::Leitura lida = arquivos::Le(natureza, v);
    return !v.isEmpty() && (lida.vazio || !lida.problema.isEmpty());
  };
  if (documentoRuim("CPF", arquivos::Natureza::Cpf))
    return problema("CPF", QStringLiteral("CPF inválido"));
  if (documentoRuim("NIT_PIS_PASEP", arquivos::Natureza::Pis))
    return problema("NIT_PIS_PASEP", QStringLiteral("PIS/PASEP inválido"));
  static const QRegularExpression formaBanco(
      QStringLiteral("^[0-9]{4} *[0-9]{3} *[0-9]{1,12} *-? *[0-9]$"));
  const QString banco = trim(l, "DADOS_BANCARIOS");
  if (!banco.isEmpty() && !formaBanco.match(banco).hasMatch())
    return problema("DADOS_BANCARIOS",
                    QStringLiteral("dados bancários fora do leiaute (agência de 4 dígitos, "
                                   "operação de 3, conta e dígito da conta)"));
  return {};
}

bd::Parametros ServidorDoEstagio(const bd::Linha& l) {
  const DadosBancariosEstagio b = DadosBancariosDoEstagio(l["DADOS_BANCARIOS"].texto());
  return {{QStringLiteral("IDSERVIDOR"), chave(l)},
          {QStringLiteral("SERVIDOR"), l["NOME"]},
          {QStringLiteral("D_ADMISSAO"), l["D_ADMISSAO"]},
          {QStringLiteral("CPF"), l["CPF"]},
          {QStringLiteral("IDBANCO"), kBancoEstagio},
          {QStringLiteral("BANCO_AGENCIA"), b.agencia},
          {QStringLiteral("BANCO_AGENCIA_DIGITO"), QStringLiteral("0")},
          {QStringLiteral("BANCO_CONTA"), b.conta},
          {QStringLiteral("BANCO_CONTA_DIGITO"), b.digito},
          {QStringLiteral("BANCO_OPERACAO"), b.operacao},
          {QStringLiteral("PISPASEP"),
           ComMascara(digitos(l["NIT_PIS_PASEP"].texto()), kMascaraPisPasep)},
          {QStringLiteral("HOLERITE"), QStringLiteral("S")}};
}

bd::Parametros MensalDoEstagio(const bd::Linha& l, const QString& mes, const QString& ano,
                               bool decimoAniversario) {
  const QString n = QStringLiteral("N");
  bd::Parametros p{{QStringLiteral("IDSERVIDOR"), chave(l)},
                   {QStringLiteral("MES"), mes},
                   {QStringLiteral("ANO"), ano},
                   {QStringLiteral("IDCARGO"), l["IDCARGO"]},
                   {QStringLiteral("IDLOCACAO"), l["IDLOCACAO"]},
                   {QStringLiteral("IDCENTRO"), Zeros(trim(l, "IDCENTRO"), 4)},
                   {QStringLiteral("PREVIDENCIA"), QStringLiteral("2")},
                   {QStringLiteral("I_DIASMATERNIDADE"), 0},
                   {QStringLiteral("TIPOBENEFICIO"), QString()},
                   {QStringLiteral("SITUACAOFUNCIONAL"), QStringLiteral("TRABALHANDO")},
                   {QStringLiteral("DECIMO_ANIV"), decimoAniversario ? QStringLiteral("S") : n}};
  // Nothing is discounted or launched until the clerk says so, the salary included.
  for (const char* c :
       {"DESCONTA_IRRF", "DESCONTA_INSS", "DESCONTA_RPPS", "LANCA_ANUENIO", "LANCA_TRIENIO",
        "LANCA_QUINQUENIO", "LANCA_DECENIO", "LANCA_SALARIO", "LANCA_FUNCAO", "FGTS"})
    p(QString::fromLatin1(c), n);
  for (const char* c : {"N_BRUTO", "N_DESCONTOS", "N_LIQUIDO", "N_FALTAS", "N_VLRMATERNIDADE"})
    p(QString::fromLatin1(c), Dinheiro());
  return p;
}

ResultadoEstagio ImportaServidoresDoEstagio(bd::Conexao& atual, const QString& mes,
                                            const QString& ano, bool decimoAniversario,
                                            const Progresso& progresso) {
  ResultadoEstagio r;
  const regras::ReservaFolha reserva(atual, mes, ano, Trabalho::ImportacaoExcel);
  bd::Transacao t(atual);
  const bd::Linhas estagio = t.consultar(QStringLiteral("SELECT * FROM IMPORTANDO_SERVIDORES"));
  for (const bd::Linha& l : estagio)
    if (const QString problema = ProblemaDoEstagio(l); !problema.isEmpty())
      throw ErroFolha(problema);
  const int total = 5 * int(estagio.size());
  int feitos = 0;
  const auto avanca = [&] {
    if (progresso) progresso(++feitos, std::max(total, 1));
  };
  for (const Cadastro& c : kCadastros) {
    const QString tabela = QString::fromLatin1(c.tabela);
    t.executar(QStringLiteral("DELETE FROM ") + tabela);
    for (const bd::Linha& l : estagio) {
      QString codigo = trim(l, c.colunaCodigo);
      if (c.largura) codigo = Zeros(codigo, c.largura);
      if (!InsereLinha(t, tabela,
                       {{QString::fromLatin1(c.codigo), codigo},
                        {QString::fromLatin1(c.nome), l[c.colunaNome]}},
                       kContexto))
        r.deixados << tabela + QStringLiteral(": ") + codigo;
      avanca();
    }
  }
  t.executar(QStringLiteral("DELETE FROM SERVIDORES"));
  for (const bd::Linha& l : estagio) {
    if (InsereLinha(t, QStringLiteral("SERVIDORES"), ServidorDoEstagio(l), kContexto))
      ++r.servidores;
    else
      r.errosServidor << chave(l);
    avanca();
    if (!InsereLinha(t, QStringLiteral("MENSAL"), MensalDoEstagio(l, mes, ano, decimoAniversario),
                     kContexto))
      r.deixados << QStringLiteral("MENSAL: ") + chave(l) + u' ' + mes + u'/' + ano;
    avanca();
  }
  t.confirmar();
  return r;
}

}  // namespace imp
