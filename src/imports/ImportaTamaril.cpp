#include "imports/ImportaTamaril.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>

#include "app/arquivos/Problemas.h"
#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "app/entrada/Gravador.h"
#include "app/entrada/Substituicao.h"
#include "app/naturezas/Colunas.h"
#include "app/naturezas/Natureza.h"
#include "app/naturezas/NaturezasCadastro.h"
#include "imports/LogImportacoes.h"

namespace imp {

namespace {

const QString kContexto = QStringLiteral("Importação do banco Tamaril");

// A text column as the old database holds it, without the blanks of its fixed width.
bd::Valor texto(const bd::Valor& v) {
  return v.nulo() ? bd::Valor() : bd::Valor(v.texto().trimmed());
}

QString trim(const bd::Linha& l, const char* coluna) {
  return l[coluna].texto().trimmed();
}

// The old empty date reads as 30/12/1899: it stays empty.
bd::Valor data(const bd::Valor& v) {
  const QDate d = v.data();
  return !d.isValid() || d == kDataZeroTamaril ? bd::Valor() : bd::Valor(d);
}

// Only a Windows bitmap is a photo; anything else leaves the picture empty.
bd::Valor foto(const bd::Linha& l) {
  const QByteArray b = l["FOTO"].bytes();
  if (b.isEmpty()) return {};
  if (!b.startsWith("BM")) {
    qCWarning(lcImportacoes).noquote()
        << kContexto << "- foto que não é bitmap ignorada:" << l["CODFUN"].texto();
    return {};
  }
  return bd::Valor::bytes(b);
}

QString chave(const bd::Linha& l) {
  return MatriculaDoBancoAntigo(trim(l, "CODFUN"));
}

// A dependant's number in his employee's run, as wide as the register keeps it.
QString numeroDoDependente(int numero) {
  return ZerosDaColuna(QStringLiteral("DEPENDENTES"), QStringLiteral("IDDEPENDENTE"),
                       QString::number(numero));
}

// The old columns each new one comes from: the one declaration of what the old database brings
// (a column it does not name, the marital status, the stamp, the returns' flags, is the
// import's own for a new employee, which one who comes back keeps), and how the messages name
// each value's place.
const QHash<QString, QString>& origens() {
  static const QHash<QString, QString> o{
      {QStringLiteral("IDSERVIDOR"), QStringLiteral("CODFUN")},
      {QStringLiteral("SERVIDOR"), QStringLiteral("NOMFUN")},
      {QStringLiteral("MAE"), QStringLiteral("MAE")},
      {QStringLiteral("PAI"), QStringLiteral("PAI")},
      {QStringLiteral("CPF"), QStringLiteral("CPFFUN")},
      {QStringLiteral("IDBANCO"), QStringLiteral("CODCOMP")},
      {QStringLiteral("BANCO_AGENCIA"), QStringLiteral("AGENCIA")},
      {QStringLiteral("BANCO_CONTA"), QStringLiteral("CONBPG")},
      {QStringLiteral("BANCO_CONTA_DIGITO"), QStringLiteral("CONBPG")},
      {QStringLiteral("D_NASCIMENTO"), QStringLiteral("DTANAS")},
      {QStringLiteral("IDESCOLARIDADE"), QStringLiteral("NIVELESC")},
      {QStringLiteral("PISPASEP"), QStringLiteral("PISFUN")},
      {QStringLiteral("D_ADMISSAO"), QStringLiteral("DTAADM")},
      {QStringLiteral("IDVINCULO"), QStringLiteral("SITFUN")},
      {QStringLiteral("TITULO"), QStringLiteral("TITULO")},
      {QStringLiteral("TITULOSECAO"), QStringLiteral("SECAO")},
      {QStringLiteral("TITULOZONA"), QStringLiteral("ZONA")},
      {QStringLiteral("B_FOTO"), QStringLiteral("FOTO")},
      {QStringLiteral("D_PISPASEP"), QStringLiteral("DTAOPC")},
      {QStringLiteral("RG"), QStringLiteral("CARIDE")},
      {QStringLiteral("RGORGAO"), QStringLiteral("ORGIDE")},
      {QStringLiteral("SEXO"), QStringLiteral("SEXFUN")},
      {QStringLiteral("CIDADE"), QStringLiteral("MUNFUN")},
      {QStringLiteral("CEP"), QStringLiteral("CEPFUN")},
      {QStringLiteral("ENDERECO"), QStringLiteral("ENDFUN")},
      {QStringLiteral("BAIRRO"), QStringLiteral("BAIFUN")},
      {QStringLiteral("UF"), QStringLiteral("ESTFUN")},
      {QStringLiteral("NATURALIDADE"), QStringLiteral("LOCAL_NASC")},
      {QStringLiteral("DEPENDENTE"), QStringLiteral("NOMDEP")},
      {QStringLiteral("DOCUMENTO"), QStringLiteral("LOCAL, CARTORIO, REGISTRO, LIVRO, FOLHA")},
  };
  return o;
}

// The digits of a value as they count (a check digit's letter too), without zeros in front.
QString significativos(const QString& t) {
  QString d;
  for (const QChar c : t)
    if (c.isLetterOrNumber()) d += c.toUpper();
  while (d.startsWith(u'0'))
    d.remove(0, 1);
  return d;
}

QString soDigitos(const QString& t) {
  QString d;
  for (const QChar c : t)
    if (c.isDigit()) d += c;
  return d;
}

// The new row's identifier columns, which AvisosDoTamaril() checks.
const QString kColunaCpf = QStringLiteral("CPF");
const QString kColunaPis = QStringLiteral("PISPASEP");
const QString kColunaTitulo = QStringLiteral("TITULO");
const QString kColunaAgencia = QStringLiteral("BANCO_AGENCIA");
const QString kColunaConta = QStringLiteral("BANCO_CONTA");
const QString kColunaDigitoConta = QStringLiteral("BANCO_CONTA_DIGITO");
const QString kColunaCep = QStringLiteral("CEP");

// An old column's identifier for a register column: read by the column's kind as an older
// database's column is (a number that lost its zeros in front) and given in the form the
// register keeps it. One the kind refuses is kept as the old import placed it (`antes`), and
// named by AvisosDoTamaril() for the clerk to correct.
QString doCadastro(const QString& coluna, const QString& antigo, const QString& antes,
                   const QString& banco = {}) {
  const arquivos::ParaGuardar p =
      arquivos::ParaOCadastro(QStringLiteral("SERVIDORES"), coluna, antigo,
                              arquivos::Origem{arquivos::Forma::ColunaAntiga, banco});
  return p.problema.isEmpty() ? p.valor : antes;
}

// The account and its check digit from the old text: its last character is the check digit
// and the digits before it, whatever separates them ("123456-7"), the account. One the kinds
// refuse is taken by position as the old import took it (filled with zeros to 13 characters,
// characters 2 to 12 and 13), and named by AvisosDoTamaril().
std::pair<QString, QString> contaDoTamaril(const QString& antigo, const QString& banco) {
  const arquivos::ComDigito partes = arquivos::SeparaDigito(antigo);
  static const QRegularExpression separadores(QStringLiteral("[-/ ]"));
  const QString numero = QString(partes.numero).remove(separadores);
  const arquivos::Origem origem{arquivos::Forma::ColunaAntiga, banco};
  const arquivos::ParaGuardar conta =
      arquivos::ParaOCadastro(QStringLiteral("SERVIDORES"), kColunaConta, numero, origem);
  const arquivos::ParaGuardar digito = arquivos::ParaOCadastro(
      QStringLiteral("SERVIDORES"), kColunaDigitoConta, partes.digito, origem);
  if (conta.problema.isEmpty() && digito.problema.isEmpty()) return {conta.valor, digito.valor};
  const QString posicional = Zeros(antigo, 13);
  return {posicional.mid(1, 11), posicional.mid(12, 1)};
}

}  // namespace

LeituraTamaril LeServidoresTamaril(bd::Conexao& tamaril) {
  LeituraTamaril r;
  r.servidores = tamaril.consultar(QStringLiteral(
      "SELECT F.CODFUN, F.NUMMAT, F.NOMFUN, F.DTANAS, F.CPFFUN, F.PISFUN, F.SEXFUN, F.ESTCIV, "
      "F.DTAADM, F.MAE, F.PAI, F.NIVELESC, F.SITFUN, F.HORMES, F.TITULO, F.SECAO, F.ZONA, "
      "F.DTAOPC, F.CARIDE, F.ORGIDE, F.MUNFUN, F.CEPFUN, F.ENDFUN, F.BAIFUN, F.ESTFUN, "
      "F.LOCAL_NASC, F.FOTO, A.LOCAL, A.CODCARGO, A.TABFUN, A.AGENCIA, A.CONBPG, T.CBORAIS, "
      "B.CODCOMP FROM CADFUNC F "
      "LEFT JOIN ACUMULOS A ON A.CODFUN = F.CODFUN AND A.MES = 12 AND A.ANO = 2016 "
      "LEFT JOIN TABFUN T ON T.CODFUN = A.CODCARGO "
      "LEFT JOIN TBBANCO B ON B.CODIGO = A.BCOPAG"));
  r.dependentes = tamaril.consultar(QStringLiteral(
      "SELECT CODFUN, NOMDEP, DTANAS, LOCAL, CARTORIO, REGISTRO, LIVRO, FOLHA FROM DEPENDEN"));
  return r;
}

QString EscolaridadeDoTamaril(const QString& nivel) {
  static const QHash<QString, QString> mapa = {
      {QStringLiteral("02"), QStringLiteral("2")}, {QStringLiteral("03"), QStringLiteral("1")},
      {QStringLiteral("04"), QStringLiteral("4")}, {QStringLiteral("05"), QStringLiteral("3")},
      {QStringLiteral("06"), QStringLiteral("6")}, {QStringLiteral("07"), QStringLiteral("5")}};
  return mapa.value(nivel.trimmed(), QStringLiteral("7"));
}

QString VinculoDoTamaril(const QString& situacao) {
  static const QHash<QString, QString> mapa = {{QStringLiteral("01"), QStringLiteral("1")},
                                               {QStringLiteral("02"), QStringLiteral("2")},
                                               {QStringLiteral("10"), QStringLiteral("3")},
                                               {QStringLiteral("15"), QStringLiteral("5")},
                                               {QStringLiteral("38"), QStringLiteral("4")}};
  return mapa.value(situacao.trimmed());
}

bd::Parametros ServidorDoTamaril(const bd::Linha& l) {
  const QString banco = trim(l, "CODCOMP");
  const auto [conta, digito] = contaDoTamaril(trim(l, "CONBPG"), banco);
  const QString cpf = trim(l, "CPFFUN"), pis = trim(l, "PISFUN"), agencia = trim(l, "AGENCIA"),
                titulo = trim(l, "TITULO");
  const QString mae = trim(l, "MAE"), pai = trim(l, "PAI"), cep = trim(l, "CEPFUN");
  const QString vinculo = VinculoDoTamaril(l["SITFUN"].texto());
  bd::Parametros p{
      {QStringLiteral("IDSERVIDOR"), chave(l)},
      {QStringLiteral("SERVIDOR"), texto(l["NOMFUN"])},
      {kColunaCpf, doCadastro(kColunaCpf, cpf, cpf)},
      {QStringLiteral("IDBANCO"),
       ZerosDaColuna(QStringLiteral("SERVIDORES"), QStringLiteral("IDBANCO"), banco)},
      {kColunaAgencia, doCadastro(kColunaAgencia, agencia, Zeros(agencia, 6).mid(2, 4), banco)},
      {kColunaConta, conta},
      {kColunaDigitoConta, digito},
      {QStringLiteral("D_NASCIMENTO"), data(l["DTANAS"])},
      {QStringLiteral("MAE"), mae.isEmpty() ? QStringLiteral("Mãe não declarada") : mae},
      {QStringLiteral("PAI"), pai.isEmpty() ? QStringLiteral("Pai não declarado") : pai},
      {QStringLiteral("IDESCOLARIDADE"), EscolaridadeDoTamaril(l["NIVELESC"].texto())},
      {kColunaPis, doCadastro(kColunaPis, pis, pis)},
      {QStringLiteral("D_ADMISSAO"), data(l["DTAADM"])},
      {QStringLiteral("IDVINCULO"), vinculo.isEmpty() ? bd::Valor() : bd::Valor(vinculo)},
      {kColunaTitulo, doCadastro(kColunaTitulo, titulo, titulo)},
      // Cut to their columns by the import's rule, which names each it cuts.
      {QStringLiteral("TITULOSECAO"),
       ZerosDaColuna(QStringLiteral("SERVIDORES"), QStringLiteral("TITULOSECAO"),
                     trim(l, "SECAO"))},
      {QStringLiteral("TITULOZONA"),
       ZerosDaColuna(QStringLiteral("SERVIDORES"), QStringLiteral("TITULOZONA"), trim(l, "ZONA"))},
      {QStringLiteral("B_FOTO"), foto(l)},
      {QStringLiteral("D_PISPASEP"), data(l["DTAOPC"])},
      {QStringLiteral("RG"), texto(l["CARIDE"])},
      {QStringLiteral("RGORGAO"), texto(l["ORGIDE"])},
      {QStringLiteral("SEXO"), texto(l["SEXFUN"])},
      {QStringLiteral("ESTADOCIVIL"), QStringLiteral("S")},
      {QStringLiteral("CIDADE"), texto(l["MUNFUN"])},
      {kColunaCep,
       cep.isEmpty() ? texto(l["CEPFUN"]) : bd::Valor(doCadastro(kColunaCep, cep, cep))},
      {QStringLiteral("ENDERECO"), texto(l["ENDFUN"])},
      {QStringLiteral("BAIRRO"), texto(l["BAIFUN"])},
      {QStringLiteral("UF"), texto(l["ESTFUN"])},
      {QStringLiteral("NATURALIDADE"), texto(l["LOCAL_NASC"])},
      {QStringLiteral("DIGITADO"), QStringLiteral("IMPORTADO PELO SISTEMA")}};
  // Every return and file takes the bond.
  for (const QString& retorno :
       colunas::ComPapel(QStringLiteral("SERVIDORES"), colunas::Papel::Retorno))
    p(retorno, QStringLiteral("S"));
  return p;
}

bd::Parametros DependenteDoTamaril(const bd::Linha& l, int numero) {
  const QString documento = trim(l, "LOCAL") + QStringLiteral(" Cartório :  ") +
                            trim(l, "CARTORIO") + QStringLiteral(" Registro :  ") +
                            trim(l, "REGISTRO") + QStringLiteral(" Livro :  ") + trim(l, "LIVRO") +
                            QStringLiteral(" Fls :  ") + trim(l, "FOLHA");
  return {{QStringLiteral("IDSERVIDOR"), chave(l)},
          {QStringLiteral("IDDEPENDENTE"), numeroDoDependente(numero)},
          {QStringLiteral("DEPENDENTE"), texto(l["NOMDEP"])},
          {QStringLiteral("D_NASCIMENTO"), data(l["DTANAS"])},
          {QStringLiteral("DOCUMENTO"), documento}};
}

entrada::Campos CamposDoTamaril(const bd::Linha& antigo, const bd::Parametros& novo) {
  entrada::Campos campos = entrada::CamposDe(novo.itens(), origens());
  // A column of the old row that says nothing (blank, zeros, a name without a letter) leaves
  // the register's value to one who comes back; a new one takes the import's (the zeros, the
  // mark of a parent not declared, the schooling "7").
  entrada::NadaDaFonte(campos, QStringLiteral("SERVIDORES"), antigo);
  return campos;
}

const QVector<ColunaAntiga>& ColunasDoTamaril() {
  static const QVector<ColunaAntiga> c = [] {
    QVector<ColunaAntiga> r;
    for (auto it = origens().cbegin(); it != origens().cend(); ++it) {
      const QString tabela = it.key() == u"DEPENDENTE" || it.key() == u"DOCUMENTO"
                                 ? QStringLiteral("DEPENDENTES")
                                 : QStringLiteral("SERVIDORES");
      r << ColunaAntiga{it.value(), tabela, it.key()};
    }
    std::sort(r.begin(), r.end(),
              [](const ColunaAntiga& a, const ColunaAntiga& b) { return a.coluna < b.coluna; });
    return r;
  }();
  return c;
}

const QVector<ColunaAntigaIdentificador>& ColunasIdentificadorasTamaril() {
  static const QVector<ColunaAntigaIdentificador> c{
      {QStringLiteral("CPFFUN"), kColunaCpf, {}, {}},
      {QStringLiteral("PISFUN"), kColunaPis, {}, {}},
      {QStringLiteral("TITULO"), kColunaTitulo, {}, {}},
      {QStringLiteral("AGENCIA"), kColunaAgencia, {}, {}},
      {QStringLiteral("CONBPG"), kColunaConta, kColunaDigitoConta, {}},
      {QStringLiteral("CEPFUN"), kColunaCep, {}, {}},
  };
  return c;
}

QStringList AvisosDoTamaril(const bd::Linha& antigo, const bd::Parametros& novo) {
  QHash<QString, QString> gravados;
  for (const auto& [coluna, valor] : novo.itens())
    gravados.insert(coluna, valor.texto());
  const QString banco = trim(antigo, "CODCOMP");
  const QString quem = arquivos::Dono::Servidor(chave(antigo), trim(antigo, "NOMFUN")).nomeia();
  QStringList avisos;
  for (const ColunaAntigaIdentificador& d : ColunasIdentificadorasTamaril()) {
    const QString velho = antigo[d.antiga].texto().trimmed();
    // None in the old database is stored as zeros, the register's own empty.
    if (significativos(velho).isEmpty()) continue;
    QStringList partes{gravados.value(d.coluna)};
    if (!d.colunaDigito.isEmpty()) partes << gravados.value(d.colunaDigito);
    const arquivos::Natureza natureza =
        *arquivos::NaturezaDaColuna(QStringLiteral("SERVIDORES"), d.coluna, {});
    const arquivos::Leitura l = arquivos::Le(natureza, partes[0]);
    const bool digitoBom = partes.size() < 2 || arquivos::Le(arquivos::Natureza::Digito, partes[1],
                                                             arquivos::Origem{{}, banco})
                                                    .problema.isEmpty();
    // No check digit confirms the zeros a CEP's reading puts back in front ("1234567" may be
    // a São Paulo CEP that lost its zero, or a digit missing elsewhere): those are named too.
    const bool zerosConfirmados =
        d.coluna != kColunaCep || soDigitos(velho) == soDigitos(partes.join(QString()));
    if (l.problema.isEmpty() && !l.vazio && digitoBom && zerosConfirmados &&
        significativos(velho) == significativos(partes.join(QString())))
      continue;
    QString gravado = QStringLiteral("\"%1\"").arg(partes[0]);
    if (partes.size() > 1) gravado += QStringLiteral(" e dígito \"%1\"").arg(partes[1]);
    avisos << AvisoDocumento(quem, arquivos::Rotulo(natureza), velho, gravado);
  }
  return avisos;
}

namespace {

QString quemDoTamaril(const bd::Linha& l) {
  return arquivos::Dono::Servidor(chave(l), trim(l, "NOMFUN")).nomeia();
}

}  // namespace

ResultadoTamaril ImportaServidoresTamaril(const LeituraTamaril& antigo, bd::Conexao& atual,
                                          const DependenteNoRegistro& noRegistro,
                                          const Progresso& progresso) {
  ResultadoTamaril r;
  entrada::Problemas problemas;
  entrada::Gravador g(atual, colunas::Caminho::BancoTamaril, entrada::Politica::DeixaDeFora,
                      problemas);
  // Every row checked before anything is deleted or written: the employees are all replaced,
  // and a dependant names one of the new employees or none.
  g.esvazia(QStringLiteral("SERVIDORES"));
  g.esvazia(QStringLiteral("DEPENDENTES"));
  struct Servidor {
    const bd::Linha* antigo;
    bd::Parametros novo;
    entrada::LinhaConferida linha;
  };
  QVector<Servidor> servidores;
  for (const bd::Linha& l : antigo.servidores) {
    const bd::Parametros novo = ServidorDoTamaril(l);
    const QString quem = quemDoTamaril(l);
    servidores << Servidor{&l, novo,
                           g.confere(QStringLiteral("SERVIDORES"), CamposDoTamaril(l, novo), quem)};
  }
  struct Dependente {
    QString chave;
    entrada::LinhaConferida linha;
  };
  QVector<Dependente> dependentes;
  QString anterior;
  int numero = 0;
  for (const bd::Linha& l : antigo.dependentes) {
    const QString codigo = chave(l);
    // The numbering restarts with each run of rows of one employee.
    numero = codigo == anterior ? numero + 1 : 1;
    anterior = codigo;
    bd::Parametros p = DependenteDoTamaril(l, numero);
    if (noRegistro)
      noRegistro(p, l["DTANAS"].data() == kDataZeroTamaril ? QDate() : l["DTANAS"].data());
    const QString rotulo = codigo + u'-' + numeroDoDependente(numero);
    dependentes << Dependente{
        rotulo, g.confere(QStringLiteral("DEPENDENTES"), entrada::CamposDe(p.itens(), origens()),
                          QStringLiteral("dependente %1 (%2)").arg(rotulo, trim(l, "NOMDEP")))};
  }

  bd::Transacao t(atual);
  const int existentes = int(t.valor(QStringLiteral("SELECT COUNT(*) FROM SERVIDORES")).inteiro());
  const int total = existentes + int(antigo.servidores.size() + antigo.dependentes.size());
  // The old dependants come again with their employees: the ones kept would double them.
  t.executar(QStringLiteral("DELETE FROM DEPENDENTES"));
  // Every employee replaced. A code that comes back as another person, whose month records,
  // entries or loans would pass to her, refuses the whole, named, with nothing deleted; what
  // names an employee the old database does not bring again goes with him, counted, so that
  // nobody given his code later inherits it.
  QVector<entrada::LinhaConferida> novas;
  for (const Servidor& s : servidores)
    novas << s.linha;
  const entrada::Substituicao substituicao =
      entrada::EsvaziaParaSubstituir(t, g,
                                     {QStringLiteral("SERVIDORES"), QStringLiteral("IDSERVIDOR"),
                                      novas, entrada::SemVolta::SaiComOQueONomeia});
  for (const auto& [tabela, n] : substituicao.apagadas)
    r.semServidor << TextoDeLinhas(tabela, n);
  r.doCadastro = substituicao.doCadastro;
  int feitos = existentes;
  if (progresso) progresso(feitos, total);
  for (const Servidor& s : servidores) {
    if (s.linha.recusada) {
      // Named in the list of what was not stored.
    } else if (g.insereSeNovo(t, s.linha)) {
      ++r.servidores;
      r.avisos += AvisosDoTamaril(*s.antigo, s.novo);
    } else {
      r.deixados << QStringLiteral("SERVIDORES: ") + chave(*s.antigo);
    }
    if (progresso) progresso(++feitos, total);
  }
  for (const Dependente& d : dependentes) {
    if (d.linha.recusada) {
      // Named in the list of what was not stored.
    } else if (g.insereSeNovo(t, d.linha)) {
      ++r.dependentes;
    } else {
      r.deixados << QStringLiteral("DEPENDENTES: ") + d.chave;
    }
    if (progresso) progresso(++feitos, total);
  }
  r.ressalvas = Ressalvas(problemas);
  t.confirmar();
  return r;
}

}  // namespace imp
