/*
 * Produces Bradesco's payslip file: fixed records of 250 characters, built from the employees that
 * the filters select and the period's credits and debits. Both sets are loaded first, then
 * EscreveHolerite writes the header, a block of records for each employee and the file trailer.
 * Every record goes through one Escritor, whose running number also gives the counts in the
 * trailers. RecusaHolerite and GeraHoleriteBradesco share that same routine, so the rehearsal and
 * the real file fill the same fields from the same queries. Values reach a record by field name,
 * so a name used when filling must match the one in its layout.
 */
#include "bank/HoleriteBradesco.h"

#include <QHash>

#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "bank/Convenio.h"
#include "bank/LogBanco.h"
#include "bank/ProblemasRemessa.h"

namespace holerite {

namespace {

// The bank whose letters the check digits may be.
QString bancoDoArquivo() {
  return QStringLiteral("237");
}

using namespace arquivos;

constexpr int kTamanho = 250;
// These names are shared by the layouts and the code that fills them. The layouts are built on
// their first call, which must come after these objects have been initialised.
const QString kSequencia = QStringLiteral("Sequência");
const QString kDataRemessa = QStringLiteral("Data da remessa");
const QString kCpf = QStringLiteral("CPF");
const QString kCnpj = QStringLiteral("CNPJ");

// Closes every record: positions count from 1, so 246 with 5 digits ends at 250, the record's
// size. Whatever comes before it must end at 245.
Campo sequencia() {
  return numero(kSequencia, 246, 5);
}

// A field right-aligned with blanks in front.
Campo aDireita(const QString& nome, int inicio, int tamanho, Excesso excesso) {
  return preenchido(texto(nome, inicio, tamanho, excesso), Preenchimento::BrancosAEsquerda);
}

// A CNPJ has 14 digits: 8 of root, 4 of branch and 2 of check. Both fields are given the whole
// number and take their part of it counting from 0, (0, 8) and (12, 2), so the branch digits at 8
// to 11 are never taken from the register.
const Layout& Cabecalho() {
  // The CNPJ's root and its check digits, with the head office's "0001" between them
  // whatever the body's branch.
  static const Layout l(
      QStringLiteral("Holerite Bradesco - cabeçalho"), kTamanho,
      {fixoTexto(1, 1, QStringLiteral("0")),
       fixoTexto(2, 20, QStringLiteral("REMESSA HPAG EMPRESA")),
       numero(QStringLiteral("Código da empresa"), 22, 9),
       numero(QStringLiteral("Número do lote"), 31, 9),
       numero(QStringLiteral("Raiz do CNPJ"), 40, 9)
           .de(Natureza::Cnpj)
           .parte(0, 8)
           .comRotulo(kCnpj),
       fixoNumero(49, 4, QStringLiteral("0001")),
       numero(QStringLiteral("Dígitos do CNPJ"), 53, 2)
           .de(Natureza::Cnpj)
           .parte(12, 2)
           .comRotulo(kCnpj),
       data(kDataRemessa, 55, 8, QStringLiteral("ddMMyyyy")),
       texto(QStringLiteral("Tipo de remessa"), 63, 1, Excesso::Recusa),
       fixoNumero(64, 5, QStringLiteral("00777")), fixoTexto(69, 177), sequencia()});
  return l;
}

// The bank finds a payslip's owner by his CPF (the person the file identifies), name and
// account: a fault of any of them refuses the file. The PIS and the work card are only printed
// on the payslip: written as the register keeps them, a wrong one named in the end message
// (informativo), never refusing everyone's payslips. The RG's first 13 digits only.
const Layout& Funcionario() {
  // The CPF's 11 digits are split over two fields, the first 9 and then the 2 check digits, each
  // given the whole number. A long name or job title may be cut, but a registration number may
  // not, because a shortened one could be somebody else's.
  static const Layout l(
      QStringLiteral("Holerite Bradesco - servidor"), kTamanho,
      {fixoTexto(1, 1, QStringLiteral("1")),
       texto(QStringLiteral("Operação"), 2, 1, Excesso::Recusa),
       numero(QStringLiteral("Tipo de comprovante"), 3, 3),
       numero(QStringLiteral("Mês do lote"), 6, 2),
       numero(QStringLiteral("Ano do lote"), 8, 4),
       data(kDataRemessa, 12, 8, QStringLiteral("ddMMyyyy")),
       fixoNumero(20, 4, QStringLiteral("0237")),
       numero(QStringLiteral("agência"), 24, 5).de(Natureza::Agencia),
       numero(QStringLiteral("conta"), 29, 13).de(Natureza::Conta),
       aDireita(QStringLiteral("dígito da conta"), 42, 2, Excesso::Recusa)
           .digitoDo(bancoDoArquivo()),
       numero(kCpf, 44, 9).de(Natureza::Cpf).parte(0, 9).chaveDaPessoa(),
       numero(QStringLiteral("Dígitos do CPF"), 53, 2)
           .de(Natureza::Cpf)
           .parte(9, 2)
           .comRotulo(kCpf),
       aDireita(QStringLiteral("PIS"), 55, 14, Excesso::Recusa)
           .de(Natureza::Pis)
           .opcional()
           .comoGuardado()
           .informativo(),
       aDireita(QStringLiteral("RG"), 69, 13, Excesso::Corta)
           .de(Natureza::Texto)
           .opcional()
           .somenteDigitos(),
       aDireita(QStringLiteral("carteira profissional"), 82, 9, Excesso::Recusa)
           .de(Natureza::Texto)
           .opcional()
           .informativo(),
       texto(QStringLiteral("nome"), 91, 30, Excesso::Corta).de(Natureza::Nome),
       texto(QStringLiteral("matrícula"), 121, 12, Excesso::Recusa).de(Natureza::Matricula),
       texto(QStringLiteral("cargo"), 133, 40, Excesso::Corta).de(Natureza::Texto).opcional(),
       data(QStringLiteral("admissão"), 173, 8, QStringLiteral("ddMMyyyy"))
           .de(Natureza::Data)
           .opcional(),
       fixoTexto(181, 65),
       sequencia()});
  return l;
}

// The event is a text padded with zeros, not a number, because the same field also carries "----"
// on totals and "0S  " on filler lines. An event "15" is written as "0015".
const Layout& Linha() {
  static const Layout l(
      QStringLiteral("Holerite Bradesco - linha"), kTamanho,
      {fixoTexto(1, 1, QStringLiteral("2")),
       preenchido(texto(QStringLiteral("Evento"), 2, 4, Excesso::Recusa),
                  Preenchimento::ZerosAEsquerda),
       texto(QStringLiteral("Descrição"), 6, 20, Excesso::Corta).de(Natureza::Texto).opcional(),
       valor(QStringLiteral("Valor"), 26, 12),
       texto(QStringLiteral("Tipo da linha"), 38, 1, Excesso::Recusa), fixoTexto(39, 207),
       sequencia()});
  return l;
}

const Layout& Mensagem() {
  static const Layout l(QStringLiteral("Holerite Bradesco - mensagem"), kTamanho,
                        {fixoTexto(1, 1, QStringLiteral("3")),
                         texto(QStringLiteral("mensagem_holerite"), 2, 40, Excesso::Corta)
                             .de(Natureza::Texto)
                             .opcional(),
                         fixoTexto(42, 204), sequencia()});
  return l;
}

// The employee trailer ("5") and the file trailer ("9"): a count and blanks.
Layout Rodape(const QString& nome, const QString& tipo) {
  // Returned by value: each caller keeps its copy in a static, so the references given out here
  // and the pointers of Leiautes stay valid.
  return Layout(nome, kTamanho,
                {fixoTexto(1, 1, tipo), numero(QStringLiteral("Quantidade"), 2, 5),
                 fixoTexto(7, 239), sequencia()});
}
const Layout& RodapeServidor() {
  static const Layout l = Rodape(QStringLiteral("Holerite Bradesco - fim do servidor"), "5");
  return l;
}
const Layout& RodapeArquivo() {
  static const Layout l = Rodape(QStringLiteral("Holerite Bradesco - fim do arquivo"), "9");
  return l;
}

// A filter left empty is no filter; the situation is no filter only as "TODOS".
QString Filtro(const QString& codigo) {
  // "0" is the value that Condicao and the group condition read as no filter, so a code that is
  // really "0" cannot be filtered by.
  return codigo.isEmpty() ? QStringLiteral("0") : codigo;
}

// Both sides compared as texts; '0' lets every row through.
QString Condicao(const char* coluna, const char* parametro) {
  // The column goes in once and the parameter's name twice, both places taking the one bound
  // value. As texts "7" and "07" differ, so a filter must be spelled as the column converts to
  // text.
  return QStringLiteral(
             " AND (CAST(:%2 AS VARCHAR(100)) = '0' OR CAST(%1 AS VARCHAR(100)) = "
             "CAST(:%2 AS VARCHAR(100)))")
      .arg(QLatin1String(coluna), QLatin1String(parametro));
}

// The left joins keep an employee who has no MENSAL row in the period, with an empty job title.
// Any filter on an E column then drops him, since a null never equals the filter's value. The
// group filter is written out by hand because membership is in a table of its own, where an
// employee may belong to several groups; IN keeps him to one row.
QString SqlServidores() {
  return QStringLiteral(
             "SELECT A.CPF, A.IDSERVIDOR, A.SERVIDOR, A.D_ADMISSAO, A.BANCO_AGENCIA, "
             "A.BANCO_CONTA, A.BANCO_CONTA_DIGITO, A.PISPASEP, A.RG, A.CARTEIRA_PROFISSIONAL, "
             "C.CARGO FROM SERVIDORES A "
             "LEFT JOIN MENSAL E ON E.IDSERVIDOR = A.IDSERVIDOR AND E.MES = :MES AND E.ANO = :ANO "
             "LEFT JOIN CARGOS C ON C.IDCARGO = E.IDCARGO "
             "WHERE A.HOLERITE = 'S'") +
         Condicao("A.IDSERVIDOR", "PSERVIDOR") + Condicao("E.SITUACAO", "PSITUACAO") +
         Condicao("E.IDCARGO", "PCARGO") + Condicao("E.IDCENTRO", "PCENTRO") +
         Condicao("E.IDLOCACAO", "PLOCACAO") + Condicao("E.IDPCCS", "PPCCS") +
         Condicao("A.IDVINCULO", "PVINCULO") + Condicao("A.IDBANCO", "PBANCO") +
         QStringLiteral(
             " AND (CAST(:PGRUPOSERVIDORES AS VARCHAR(100)) = '0' OR A.IDSERVIDOR IN "
             "(SELECT G.IDSERVIDOR FROM GRUPOSSERVIDORES G WHERE CAST(G.IDGRUPO AS VARCHAR(100)) "
             "= CAST(:PGRUPOSERVIDORES AS VARCHAR(100)))) ORDER BY A.IDSERVIDOR");
}

// The period's entries that a payslip shows, by employee, credits and debits apart, each
// in event order.
struct Lancamento {
  QString evento, nome;
  Dinheiro valor;
};
struct Lancamentos {
  QVector<Lancamento> creditos, debitos;
};

// Reads the whole period in one query, without the employee filters, and groups it by employee
// code as text. Employees without entries are absent from the result, so the reader must supply an
// empty set for them.
QHash<QString, Lancamentos> CarregaLancamentos(bd::Conexao& conexao, const Periodo& periodo) {
  QHash<QString, Lancamentos> r;
  bd::Transacao t(conexao);
  const bd::Linhas linhas =
      t.consultar(QStringLiteral("SELECT A.IDSERVIDOR, A.TIPO, A.IDEVENTO, A.N_VALOR, B.EVENTO "
                                 "FROM FINANCEIRO A LEFT JOIN EVENTOS B ON B.IDEVENTO = A.IDEVENTO "
                                 "WHERE A.MES = :MES AND A.ANO = :ANO AND A.TIPO IN ('C', 'D') "
                                 "AND A.N_VALOR <> 0 ORDER BY A.IDSERVIDOR, A.TIPO, A.IDEVENTO"),
                  periodo);
  for (const bd::Linha& l : linhas) {
    // The indices follow the SELECT: employee, type, event, amount, event name. The query lets
    // through only 'C' and 'D', so whatever is not "C" is a debit. Appending in row order keeps
    // the order by event.
    Lancamentos& s = r[l[0].texto()];
    (l[1].texto() == u"C" ? s.creditos : s.debitos)
        .append({l[2].texto(), l[4].texto(), l[3].dinheiro()});
  }
  return r;
}

Dinheiro Soma(const QVector<Lancamento>& ls) {
  Dinheiro s;
  for (const Lancamento& l : ls)
    s = s + l.valor;
  return s;
}

// Writes records and keeps the sequence number of the last one.
class Escritor {
 public:
  explicit Escritor(ArquivoRegistros& arquivo) : arquivo_(arquivo) {}
  // Numbers the record just before writing it, so the first is 1. A record written around this
  // method would be missing from the numbering and from both trailers' counts.
  void escreve(Registro& r) {
    r.numero(kSequencia, std::int64_t(++sequencia_));
    arquivo_.escrever(r);
  }
  // The number of the last record written, 0 before the first; the trailers' counts are worked out
  // from it.
  int sequencia() const { return sequencia_; }
  // The record of the payslip's lines, given every field of each line anew.
  Registro& linha(const Dono& dono) { return linha_.dono(dono); }

 private:
  // Held by reference: the file must outlive this writer.
  ArquivoRegistros& arquivo_;
  int sequencia_ = 0;
  Registro linha_{Linha(), {}};
};

// A line of the payslip: an entry, whose amount is its event's, or a total, named by its
// description.
void EscreveLinha(Escritor& e, const Dono& dono, const QString& evento, const QString& nome,
                  Dinheiro valor, QChar tipo, const Referente& origem) {
  // This is the same Registro on every call, so all four fields are set each time, even an empty
  // description, and the reference must not be kept for a later line.
  Registro& r = e.linha(dono);
  r.texto(QStringLiteral("Evento"), evento)
      .texto(QStringLiteral("Descrição"), nome)
      .valor(QStringLiteral("Valor"), valor, origem)
      .texto(QStringLiteral("Tipo da linha"), QString(tipo));
  e.escreve(r);
}

// The filler line that follows the entries of a kind: the same in every block but for its
// sequence number.
Dinheiro EscreveLancamentos(Escritor& e, const Dono& dono, const QVector<Lancamento>& ls,
                            QChar tipo) {
  // Each entry's origin names its event, so a refused amount can be traced to the entry and not
  // just to the employee.
  for (const Lancamento& l : ls)
    EscreveLinha(e, dono, l.evento, l.nome, l.valor, tipo, Referente::Evento(l.evento, l.nome));
  // Written even when there are no entries of this kind, so every payslip has one after its
  // credits and one after its debits. It carries no amount and is not part of the returned sum.
  EscreveLinha(e, dono, QStringLiteral("0S  "), QString(), Dinheiro(), tipo, {});
  return Soma(ls);
}

// The employee query's columns, looked up once for all its rows.
struct ColunasServidor {
  // Takes the positions from one row and applies them to the others, so it may be used only with
  // rows of the same query result.
  explicit ColunasServidor(const bd::Linha& l) {
    const auto i = [&l](const char* nome) {
      const int c = l.colunas() ? l.colunas()->indice(QString::fromLatin1(nome)) : -1;
      if (c < 0) (void)l[nome];  // the data layer's refusal of a column the row lacks
      return c;
    };
    // Pairs each member with its column, so a new column needs the member, a pair here and its
    // place in the SELECT.
    for (const auto& [campo, nome] : {std::pair{&id, "IDSERVIDOR"},
                                      {&nome, "SERVIDOR"},
                                      {&agencia, "BANCO_AGENCIA"},
                                      {&conta, "BANCO_CONTA"},
                                      {&digito, "BANCO_CONTA_DIGITO"},
                                      {&cpf, "CPF"},
                                      {&pis, "PISPASEP"},
                                      {&rg, "RG"},
                                      {&carteira, "CARTEIRA_PROFISSIONAL"},
                                      {&cargo, "CARGO"},
                                      {&admissao, "D_ADMISSAO"}})
      *campo = i(nome);
  }
  int id = -1, nome = -1, agencia = -1, conta = -1, digito = -1, cpf = -1, pis = -1, rg = -1,
      carteira = -1, cargo = -1, admissao = -1;
};

// Writes one employee's block: his own record, credits with their total, debits with theirs, the
// net, the message and the trailer. The statements' order is the order in the file, and both sums
// must exist before the net can be written.
void EscreveServidor(Escritor& e, const ArquivoHolerite& a, const bd::Linha& s,
                     const ColunasServidor& c, const Lancamentos& l) {
  const auto col = [&s](int i) { return s[i].texto(); };
  // Goes with the employee's own record, his lines and his trailer, so that a problem found in
  // them is reported under his code and name.
  const Dono dono = Dono::Servidor(col(c.id), col(c.nome));
  Registro r(Funcionario(), dono);
  r.texto(QStringLiteral("Operação"), QString(a.operacao))
      .numero(QStringLiteral("Tipo de comprovante"), a.lote.idTipo)
      .numero(QStringLiteral("Mês do lote"), a.lote.periodo.mm())
      .numero(QStringLiteral("Ano do lote"), a.lote.periodo.aaaa())
      .data(kDataRemessa, a.dataRemessa)
      .texto(QStringLiteral("agência"), col(c.agencia))
      .texto(QStringLiteral("conta"), col(c.conta))
      .texto(QStringLiteral("dígito da conta"), col(c.digito))
      .texto(kCpf, col(c.cpf))
      .texto(QStringLiteral("Dígitos do CPF"), col(c.cpf))
      .texto(QStringLiteral("PIS"), col(c.pis))
      .texto(QStringLiteral("RG"), col(c.rg))
      .texto(QStringLiteral("carteira profissional"), col(c.carteira))
      .texto(QStringLiteral("nome"), col(c.nome))
      .texto(QStringLiteral("matrícula"), col(c.id))
      .texto(QStringLiteral("cargo"), col(c.cargo))
      .data(QStringLiteral("admissão"), s[c.admissao].data());
  e.escreve(r);
  // Each line's amount is checked by its field: a negative entry, a total that does not fit
  // or a negative net is named with what it is of.
  const int antes = e.sequencia();
  // The description goes into the file and is plain ASCII; the other text names the total in
  // messages and has accents, so it must be read as UTF-8.
  const auto total = [&](const char* descricao, Dinheiro valor, QChar tipo, const char* deQue) {
    EscreveLinha(e, dono, QStringLiteral("----"), QString::fromLatin1(descricao), valor, tipo,
                 Referente::Total(QString::fromUtf8(deQue)));
  };
  const Dinheiro creditos = EscreveLancamentos(e, dono, l.creditos, u'1');
  total("TOTAL DOS CREDITOS", creditos, u'2', "total dos créditos");
  const Dinheiro debitos = EscreveLancamentos(e, dono, l.debitos, u'3');
  total("TOTAL DOS DESCONTOS", debitos, u'4', "total dos descontos");
  // Credits of 3000.00 and debits of 450.00 give a net of 2550.00. The '5' here is the kind of
  // line, at position 38, and not the "5" that opens the employee trailer.
  total("TOTAL LIQUIDO", creditos - debitos, u'5', "total líquido");
  // The message is the same for every employee and comes from the installation's settings, so a
  // problem in it is reported against that section and not against the employee.
  Registro m(Mensagem(), remessa::DonoSecaoBancos());
  m.texto(QStringLiteral("mensagem_holerite"), a.mensagem);
  e.escreve(m);
  Registro fim(RodapeServidor(), dono);
  // Counts the lines and the message, but neither the employee's record nor this trailer. With 2
  // credits and 1 debit there are 4 credit lines, 3 debit lines, the net and the message: 9. If
  // the employee's record is number 2, the message is number 11, and 11 - 2 = 9.
  fim.numero(QStringLiteral("Quantidade"), std::int64_t(e.sequencia() - antes));
  e.escreve(fim);
}

// Every record of the file of `servidores`, the body's header first.
void EscreveHolerite(ArquivoRegistros& arquivo, const ArquivoHolerite& a,
                     const bd::Linhas& servidores, const QHash<QString, Lancamentos>& lancamentos) {
  // A new writer for each run, so the numbering starts again at 1 with the header, in the
  // rehearsal and in the real file alike.
  Escritor e(arquivo);
  Registro cab(Cabecalho(), Dono::Cadastro(QStringLiteral("Órgão Público")));
  cab.numero(QStringLiteral("Código da empresa"), a.codigoEmpresa)
      .numero(QStringLiteral("Número do lote"), a.lote.idLote)
      .texto(QStringLiteral("Raiz do CNPJ"), a.cnpj)
      .texto(QStringLiteral("Dígitos do CNPJ"), a.cnpj)
      .data(kDataRemessa, a.dataRemessa)
      .texto(QStringLiteral("Tipo de remessa"), QString(a.tipoRemessa));
  e.escreve(cab);
  // Stands in for employees who have no entries in the period: they still get a full block, with
  // both filler lines and totals of zero.
  const Lancamentos vazio;
  // first() needs at least one row. With nobody selected the file is just the header and the
  // trailer.
  if (!servidores.isEmpty()) {
    const ColunasServidor colunas(servidores.first());
    for (const bd::Linha& s : servidores)
      EscreveServidor(e, a, s, colunas, lancamentos.value(s[colunas.id].texto(), vazio));
  }
  Registro fim(RodapeArquivo(), {});
  // Unlike the employee trailer, this count includes the trailer itself, hence the + 1, and equals
  // its own sequence number. A file with nobody selected has a count of 2.
  fim.numero(QStringLiteral("Quantidade"), std::int64_t(e.sequencia() + 1));
  e.escreve(fim);
  // Comes after the last record so that the problems of the whole file are known by then, and not
  // just the first one met.
  remessa::RecusaSeHouver(arquivo);
}

}  // namespace

QString NomeArquivoHolerite() {
  // Fixed, with neither period nor lot in it, so files of different lots saved in one folder would
  // share the name.
  return QStringLiteral("HOLERITEBRADESCO.REM");
}

// The names must match the markers in SqlServidores, while the month and year come from the
// period. An empty situation is passed on as it is; the other filters turn an empty value into
// "0".
bd::Parametros ParametrosServidores(const Periodo& periodo, const FiltrosHolerite& f) {
  const QString situacao = f.situacao == u"TODOS" ? QStringLiteral("0") : f.situacao;
  return bd::Parametros(periodo)(QStringLiteral("PSERVIDOR"), Filtro(f.servidor))(
      QStringLiteral("PSITUACAO"), situacao)(QStringLiteral("PCARGO"), Filtro(f.cargo))(
      QStringLiteral("PCENTRO"), Filtro(f.centro))(QStringLiteral("PLOCACAO"), Filtro(f.locacao))(
      QStringLiteral("PPCCS"), Filtro(f.pccs))(QStringLiteral("PVINCULO"), Filtro(f.vinculo))(
      QStringLiteral("PBANCO"), Filtro(f.banco))(QStringLiteral("PGRUPOSERVIDORES"),
                                                 Filtro(f.grupo));
}

bd::Linhas CarregaServidores(bd::Conexao& conexao, const Periodo& periodo,
                             const FiltrosHolerite& filtros) {
  bd::Transacao t(conexao);
  return t.consultar(SqlServidores(), ParametrosServidores(periodo, filtros));
}

// Runs the file's two queries and returns how many rows they gave: 3 employees and 40 entries make
// 43. The entries are those of the whole period, including employees whom the filters leave out.
qint64 LeDadosHolerite(bd::Conexao& conexao, const Periodo& periodo,
                       const FiltrosHolerite& filtros) {
  qint64 n = CarregaServidores(conexao, periodo, filtros).size();
  for (const Lancamentos& l : CarregaLancamentos(conexao, periodo))
    n += l.creditos.size() + l.debitos.size();
  return n;
}

// The lot with the lowest code in the period, or nothing when the period has none. The
// transmission date is kept as text because RecusaTipoRemessa only asks whether it is blank.
std::optional<LoteHolerite> PrimeiroLote(bd::Conexao& conexao, const Periodo& periodo) {
  bd::Transacao t(conexao);
  const auto l =
      t.primeira(QStringLiteral("SELECT FIRST 1 IDLOTE, IDTIPO, D_TRANSMISSAO FROM LOTESHOLERITES "
                                "WHERE MES = :MES AND ANO = :ANO ORDER BY IDLOTE"),
                 periodo);
  if (!l) return std::nullopt;
  return LoteHolerite{(*l)[0].texto(), (*l)[1].texto(), periodo, (*l)[2].texto()};
}

QString RecusaTipoRemessa(const LoteHolerite& lote, QChar tipoRemessa) {
  // Only an inclusion ('I') of a lot already transmitted is refused; a lot not yet transmitted
  // takes any type.
  if (lote.transmissao.trimmed().isEmpty() || tipoRemessa != u'I') return {};
  return QStringLiteral(
      "Atenção, procedimento cancelado!\r  Este lote já foi enviado, por este motivo não pode "
      "ser utilizado \"I-Inclusão\" no Tipo de Remessa do Lote");
}

// In the order of the record types: 0, 1, 2, 3, 5 and 9. The pointers are to statics and stay
// valid until the program ends.
QVector<const arquivos::Layout*> Leiautes() {
  return {&Cabecalho(), &Funcionario(), &Linha(), &Mensagem(), &RodapeServidor(), &RodapeArquivo()};
}

// The lot's type is checked first, before anything is loaded. Unlike GeraHoleriteBradesco, this
// does not catch a failure of the queries, so the caller must expect ErroFolha.
QString RecusaHolerite(bd::Conexao& conexao, const ArquivoHolerite& a) {
  if (const QString r = RecusaTipoRemessa(a.lote, a.tipoRemessa); !r.isEmpty()) return r;
  const bd::Linhas servidores = CarregaServidores(conexao, a.lote.periodo, a.filtros);
  const QHash<QString, Lancamentos> lancamentos = CarregaLancamentos(conexao, a.lote.periodo);
  return remessa::Ensaia(
      [&](ArquivoRegistros& arquivo) { EscreveHolerite(arquivo, a, servidores, lancamentos); });
}

arquivos::ResultadoArquivo GeraHoleriteBradesco(bd::Conexao& conexao, const ArquivoHolerite& a,
                                                const QString& caminho) {
  ResultadoArquivo recusa;
  // Checked again here, so the rule holds even when the caller did not run RecusaHolerite
  // beforehand.
  if (const QString r = RecusaTipoRemessa(a.lote, a.tipoRemessa); !r.isEmpty()) {
    qCWarning(lcBanco).noquote() << "Arquivo" << caminho << "não gravado:" << r;
    recusa.erro = r;
    return recusa;
  }
  bd::Linhas servidores;
  QHash<QString, Lancamentos> lancamentos;
  // Both queries finish before gravaArquivo is called, so a database failure comes back as the
  // result's error without the path being touched. Only ErroFolha is turned into a result; other
  // exceptions go on to the caller.
  try {
    servidores = CarregaServidores(conexao, a.lote.periodo, a.filtros);
    lancamentos = CarregaLancamentos(conexao, a.lote.periodo);
  } catch (const ErroFolha& e) {
    RegistraFalha(lcBanco, QStringLiteral("Arquivo %1 não gravado").arg(caminho), e);
    recusa.erro = e.texto();
    return recusa;
  }
  return gravaArquivo(caminho, [&](ArquivoRegistros& arquivo) {
    EscreveHolerite(arquivo, a, servidores, lancamentos);
  });
}

}  // namespace holerite
