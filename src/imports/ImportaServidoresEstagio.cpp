#include "imports/ImportaServidoresEstagio.h"

#include <QHash>
#include <QRegularExpression>
#include <iterator>

#include "app/dados/Conexao.h"
#include "app/dados/ErroFolha.h"
#include "app/dados/Transacao.h"
#include "app/dados/uDinheiro.h"
#include "app/entrada/Gravador.h"
#include "app/entrada/Substituicao.h"
#include "app/naturezas/Colunas.h"
#include "app/naturezas/NaturezasCadastro.h"
#include "app/nucleo/ExclusaoRecusada.h"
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
  return MatriculaDoBancoAntigo(trim(l, "ORD"));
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

namespace {

const QString kServidores = QStringLiteral("SERVIDORES");

// The staging columns of identifiers and the register columns they go into.
const ColunaAntigaIdentificador& ord() {
  static const ColunaAntigaIdentificador c{
      QStringLiteral("ORD"), QStringLiteral("IDSERVIDOR"), {}, QStringLiteral("matrícula")};
  return c;
}
const ColunaAntigaIdentificador& cpf() {
  static const ColunaAntigaIdentificador c{
      QStringLiteral("CPF"), QStringLiteral("CPF"), {}, QStringLiteral("CPF")};
  return c;
}
const ColunaAntigaIdentificador& pis() {
  static const ColunaAntigaIdentificador c{
      QStringLiteral("NIT_PIS_PASEP"), QStringLiteral("PISPASEP"), {}, QStringLiteral("PIS/PASEP")};
  return c;
}
const ColunaAntigaIdentificador& bancarios() {
  static const ColunaAntigaIdentificador c{
      QStringLiteral("DADOS_BANCARIOS"), QStringLiteral("BANCO_CONTA"),
      QStringLiteral("BANCO_CONTA_DIGITO"), QStringLiteral("conta")};
  return c;
}

// Read as an older column is (a number lost its zeros in front), for the register's column.
arquivos::ParaGuardar doEstagio(const QString& destino, const QString& valor,
                                const QString& rotulo) {
  return arquivos::ParaOCadastro(kServidores, destino, valor,
                                 arquivos::Origem{arquivos::Forma::ColunaAntiga, kBancoEstagio},
                                 rotulo);
}

arquivos::ParaGuardar documento(const bd::Linha& l, const ColunaAntigaIdentificador& d) {
  return doEstagio(d.coluna, l[d.antiga].texto().trimmed(), d.rotulo);
}

// The bank data's layout: agency of 4 digits, operation of 3, the account, its check digit
// last; blanks may part them.
const QRegularExpression& formaBanco() {
  static const QRegularExpression f(
      QStringLiteral("^[0-9]{4} *[0-9]{3} *[0-9]{1,12} *-? *[0-9A-Za-z]$"));
  return f;
}

}  // namespace

DadosBancariosEstagio DadosBancariosDoEstagio(const QString& texto) {
  const arquivos::ComDigito partes = arquivos::SeparaDigito(texto);
  const QString d = digitos(partes.numero);
  DadosBancariosEstagio r;
  r.agencia =
      doEstagio(QStringLiteral("BANCO_AGENCIA"), d.left(4), QStringLiteral("agência")).valor;
  r.operacao = d.mid(4, 3);
  const arquivos::ParaGuardar conta =
      doEstagio(QStringLiteral("BANCO_CONTA"), d.mid(7), QStringLiteral("conta"));
  r.conta = conta.problema.isEmpty() ? conta.valor : d.mid(7);
  r.digito = partes.digito;
  return r;
}

const QVector<ColunaAntigaIdentificador>& ColunasIdentificadorasEstagio() {
  static const QVector<ColunaAntigaIdentificador> c{ord(), cpf(), pis(), bancarios()};
  return c;
}

QString ProblemaDoEstagio(const bd::Linha& l) {
  const auto problema = [&](const QString& coluna, const QString& oque) {
    return QStringLiteral(
               "A linha de ORD %1 da tabela IMPORTANDO_SERVIDORES, coluna %2: %3 "
               "(\"%4\").")
        .arg(trim(l, "ORD"), coluna, oque, l[coluna].texto().trimmed());
  };
  // The employee's registration is his ORD, read by the register column's kind: "-5" is none.
  if (const arquivos::ParaGuardar p = documento(l, ord()); !p.problema.isEmpty() || p.vazio)
    return problema(ord().antiga,
                    p.problema.isEmpty() ? QStringLiteral("matrícula inválida") : p.problema);
  // The documents are read and checked by the kinds of their register columns: one given is
  // refused when its kind refuses it; one that says nothing (blank, zeros, "000.000.000-00")
  // is none, as every import reads it.
  for (const ColunaAntigaIdentificador& d : {cpf(), pis()})
    if (!documento(l, d).problema.isEmpty())
      return problema(d.antiga, d.rotulo + QStringLiteral(" inválido"));
  const QString banco = l[bancarios().antiga].texto().trimmed();
  if (banco.isEmpty()) return {};
  if (!formaBanco().match(banco).hasMatch())
    return problema(bancarios().antiga,
                    QStringLiteral("dados bancários fora do leiaute (agência de 4 dígitos, "
                                   "operação de 3, conta e dígito da conta)"));
  const arquivos::ComDigito partes = arquivos::SeparaDigito(banco);
  const QString d = digitos(partes.numero);
  for (const arquivos::ParaGuardar& p :
       {doEstagio(bancarios().coluna, d.mid(7), bancarios().rotulo),
        doEstagio(bancarios().colunaDigito, partes.digito,
                  QStringLiteral("dígito da ") + bancarios().rotulo)})
    if (!p.problema.isEmpty()) return problema(bancarios().antiga, p.problema);
  return {};
}

bd::Parametros ServidorDoEstagio(const bd::Linha& l) {
  const DadosBancariosEstagio b = DadosBancariosDoEstagio(l["DADOS_BANCARIOS"].texto());
  const arquivos::ParaGuardar cpf = documento(l, imp::cpf());
  return {{QStringLiteral("IDSERVIDOR"), chave(l)},
          {QStringLiteral("SERVIDOR"), l["NOME"]},
          {QStringLiteral("D_ADMISSAO"), l["D_ADMISSAO"]},
          {QStringLiteral("CPF"), cpf.vazio ? bd::Valor() : bd::Valor(cpf.valor)},
          {QStringLiteral("IDBANCO"), kBancoEstagio},
          {QStringLiteral("BANCO_AGENCIA"), b.agencia},
          {QStringLiteral("BANCO_AGENCIA_DIGITO"), QStringLiteral("0")},
          {QStringLiteral("BANCO_CONTA"), b.conta},
          {QStringLiteral("BANCO_CONTA_DIGITO"), b.digito},
          {QStringLiteral("BANCO_OPERACAO"), b.operacao},
          {QStringLiteral("PISPASEP"), documento(l, pis()).valor},
          {QStringLiteral("HOLERITE"), QStringLiteral("S")}};
}

bd::Parametros MensalDoEstagio(const bd::Linha& l, const Periodo& periodo, bool decimoAniversario) {
  const QString n = QStringLiteral("N");
  bd::Parametros p{
      {QStringLiteral("IDSERVIDOR"), chave(l)},
      {QStringLiteral("MES"), periodo.mm()},
      {QStringLiteral("ANO"), periodo.aaaa()},
      {QStringLiteral("IDCARGO"), l["IDCARGO"]},
      {QStringLiteral("IDLOCACAO"), l["IDLOCACAO"]},
      {QStringLiteral("IDCENTRO"),
       ZerosDaColuna(QStringLiteral("MENSAL"), QStringLiteral("IDCENTRO"), trim(l, "IDCENTRO"))},
      {QStringLiteral("PREVIDENCIA"), QStringLiteral("2")},
      {QStringLiteral("I_DIASMATERNIDADE"), 0},
      {QStringLiteral("TIPOBENEFICIO"), QString()},
      {QStringLiteral("SITUACAOFUNCIONAL"), QStringLiteral("TRABALHANDO")},
      {QStringLiteral("DECIMO_ANIV"), decimoAniversario ? QStringLiteral("S") : n}};
  // Nothing is discounted or launched until the clerk says so, the salary included: every
  // switch of the month off, and every amount 0.
  for (const QString& c : colunas::ComPapel(QStringLiteral("MENSAL"), colunas::Papel::Interruptor))
    p(c, n);
  p(QStringLiteral("FGTS"), n);
  for (const QString& c : colunas::ComPapel(QStringLiteral("MENSAL"), colunas::Papel::ValorDoMes))
    p(c, Dinheiro());
  return p;
}

namespace {

// The staging columns each register column comes from: the one declaration of what the
// staging table brings (a column it does not name, HOLERITE, is the import's own for a new
// employee, which one who comes back keeps), and how the messages name each value's place.
const QHash<QString, QString>& origens() {
  static const QHash<QString, QString> o{
      {QStringLiteral("IDSERVIDOR"), QStringLiteral("ORD")},
      {QStringLiteral("SERVIDOR"), QStringLiteral("NOME")},
      {QStringLiteral("D_ADMISSAO"), QStringLiteral("D_ADMISSAO")},
      {QStringLiteral("CPF"), QStringLiteral("CPF")},
      // The bank data are Bradesco's, the agency's check digit none.
      {QStringLiteral("IDBANCO"), QStringLiteral("DADOS_BANCARIOS")},
      {QStringLiteral("BANCO_AGENCIA"), QStringLiteral("DADOS_BANCARIOS")},
      {QStringLiteral("BANCO_AGENCIA_DIGITO"), QStringLiteral("DADOS_BANCARIOS")},
      {QStringLiteral("BANCO_CONTA"), QStringLiteral("DADOS_BANCARIOS")},
      {QStringLiteral("BANCO_CONTA_DIGITO"), QStringLiteral("DADOS_BANCARIOS")},
      {QStringLiteral("BANCO_OPERACAO"), QStringLiteral("DADOS_BANCARIOS")},
      {QStringLiteral("PISPASEP"), QStringLiteral("NIT_PIS_PASEP")},
      {QStringLiteral("IDCARGO"), QStringLiteral("IDCARGO")},
      {QStringLiteral("IDLOCACAO"), QStringLiteral("IDLOCACAO")},
      {QStringLiteral("IDCENTRO"), QStringLiteral("IDCENTRO")},
  };
  return o;
}

}  // namespace

entrada::Campos CamposDoEstagio(const bd::Linha& l) {
  entrada::Campos c = entrada::CamposDe(ServidorDoEstagio(l).itens(), origens());
  entrada::NadaDaFonte(c, kServidores, l);
  // Bank data of no digit but zeros are none, whatever blanks or dashes part them.
  const QString banco = l[bancarios().antiga].texto();
  if (!digitos(banco).contains(QRegularExpression(QStringLiteral("[1-9]"))))
    entrada::NadaEm(c, bancarios().antiga, banco);
  return c;
}

const QVector<ColunaAntiga>& ColunasDoEstagio() {
  static const QVector<ColunaAntiga> c{
      {QStringLiteral("NOME"), QStringLiteral("SERVIDORES"), QStringLiteral("SERVIDOR")},
      {QStringLiteral("D_ADMISSAO"), QStringLiteral("SERVIDORES"), QStringLiteral("D_ADMISSAO")},
      {QStringLiteral("CARGO"), QStringLiteral("CARGOS"), QStringLiteral("CARGO")},
      {QStringLiteral("CENTRO"), QStringLiteral("CENTROS"), QStringLiteral("CENTRO")},
      {QStringLiteral("ORGAO"), QStringLiteral("LOCACOES"), QStringLiteral("LOCACAO")},
  };
  return c;
}

ResultadoEstagio ImportaServidoresDoEstagio(bd::Conexao& atual, const Periodo& periodo,
                                            bool decimoAniversario, const Progresso& progresso) {
  ResultadoEstagio r;
  const regras::ReservaFolha reserva(atual, periodo, Trabalho::ImportacaoExcel);
  bd::Transacao t(atual);
  const bd::Linhas estagio = t.consultar(QStringLiteral("SELECT * FROM IMPORTANDO_SERVIDORES"));
  for (const bd::Linha& l : estagio)
    if (const QString problema = ProblemaDoEstagio(l); !problema.isEmpty())
      throw ErroFolha(problema);
  // Every row checked by its columns, and what it names by the registers, before anything is
  // deleted or written: the staging table is all written, or nothing.
  entrada::Problemas problemas;
  entrada::Gravador g(atual, colunas::Caminho::TabelaEstagio, entrada::Politica::RecusaTudo,
                      problemas);
  for (const QString& tabela : TabelasEstagio())
    g.esvazia(tabela);
  const auto onde = [](const bd::Linha& l) {
    return QStringLiteral("linha de ORD %1").arg(trim(l, "ORD"));
  };
  QVector<QVector<entrada::LinhaConferida>> cadastros;
  for (const Cadastro& c : kCadastros) {
    cadastros.append(QVector<entrada::LinhaConferida>());
    for (const bd::Linha& l : estagio) {
      QString codigo = trim(l, c.colunaCodigo);
      if (c.largura) codigo = Zeros(codigo, c.largura);
      cadastros.back() << g.confere(
          QString::fromLatin1(c.tabela),
          {{QString::fromLatin1(c.codigo), codigo, QString::fromLatin1(c.colunaCodigo)},
           {QString::fromLatin1(c.nome), l[c.colunaNome], QString::fromLatin1(c.colunaNome)}},
          onde(l));
    }
  }
  QVector<entrada::LinhaConferida> servidores, mensais;
  for (const bd::Linha& l : estagio) {
    servidores << g.confere(QStringLiteral("SERVIDORES"), CamposDoEstagio(l), onde(l));
    mensais << g.confere(
        QStringLiteral("MENSAL"),
        entrada::CamposDe(MensalDoEstagio(l, periodo, decimoAniversario).itens(), origens()),
        onde(l));
  }
  if (problemas.temRecusa())
    throw ErroFolha(problemas.textoRecusa(QStringLiteral("a tabela IMPORTANDO_SERVIDORES"),
                                          QStringLiteral("da tabela IMPORTANDO_SERVIDORES")));

  const int total = 5 * int(estagio.size());
  int feitos = 0;
  const auto avanca = [&] {
    if (progresso) progresso(++feitos, std::max(total, 1));
  };
  // The codes the staging rows bring again are replaced; any other row goes as its register
  // deletes it, and stays while rows the import keeps (month records) name it.
  // A code that comes back as another person, whose history would pass to her, refuses the
  // whole, named (entrada::RecusaOutraPessoa).
  QVector<entrada::Substituida> substituidas;
  for (qsizetype k = 0; k < qsizetype(std::size(kCadastros)); ++k)
    substituidas << entrada::Substituida{QString::fromLatin1(kCadastros[k].tabela),
                                         QString::fromLatin1(kCadastros[k].codigo), cadastros[k]};
  substituidas << entrada::Substituida{QStringLiteral("SERVIDORES"), QStringLiteral("IDSERVIDOR"),
                                       servidores};
  const entrada::Substituicao substituicao = entrada::EsvaziaParaSubstituir(t, g, substituidas);
  r.mantidos = TextosDasMantidas(substituicao.mantidas);
  r.doCadastro = substituicao.doCadastro;
  for (qsizetype k = 0; k < qsizetype(std::size(kCadastros)); ++k) {
    const QString tabela = QString::fromLatin1(kCadastros[k].tabela);
    // A code repeated in the staging rows: the first one wins.
    for (const entrada::LinhaConferida& linha : cadastros[k]) {
      if (!g.insereSeNovo(t, linha))
        r.deixados << tabela + QStringLiteral(": ") +
                          linha.valor(QString::fromLatin1(kCadastros[k].codigo)).texto();
      avanca();
    }
  }
  for (qsizetype i = 0; i < estagio.size(); ++i) {
    if (g.insereSeNovo(t, servidores[i]))
      ++r.servidores;
    else
      r.errosServidor << chave(estagio[i]);
    avanca();
    if (!g.insereSeNovo(t, mensais[i]))
      r.deixados << QStringLiteral("MENSAL: ") + chave(estagio[i]) + u' ' +
                        periodo.texto(Periodo::Forma::Barra);
    avanca();
  }
  t.confirmar();
  return r;
}

}  // namespace imp
