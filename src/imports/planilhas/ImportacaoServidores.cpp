/*
 * Reads the sheet of employees into one checked record per row, then writes the employees, their
 * positions, cost centres, work places, salary references and the month records of one period.
 * Control runs in two stages: LeServidores reads cells and refuses the sheet at the first bad one,
 * then confere puts every row it will write through an entrada::Gravador and gathers the refusals
 * into one error. ConfereServidores runs that second check alone, so that ConfirmacaoServidores
 * can say what will be cut before the clerk agrees. GravaServidores repeats the check, reserves
 * the period and does all its writing in one transaction. The list from LeServidores must outlive
 * the write, since each prepared row points back into it.
 */
#include "imports/planilhas/ImportacaoServidores.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <initializer_list>
#include <tuple>

#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "app/entrada/Conferencia.h"
#include "app/entrada/Substituicao.h"
#include "app/naturezas/Colunas.h"
#include "app/naturezas/Natureza.h"
#include "app/nucleo/ExclusaoRecusada.h"
#include "app/nucleo/uFormatacao.h"
#include "app/nucleo/uGlobalRotinas.h"
#include "app/planilha/Leiautes.h"
#include "app/planilha/PlanilhaCsv.h"
#include "imports/planilhas/LogImportacoesPlanilhas.h"
#include "rules/ReservaFolha.h"

namespace importacoes {

namespace {

// The sheet gives no range of years for a class, so confere writes this one, 0 to 35, in every
// class it prepares.
constexpr int kAnoInicialClasse = 0;
constexpr int kAnoFinalClasse = 35;
// Each position gets a single salary reference, and this is its code: position 0007 has its salary
// under the key "0007|0007|0001". GravaServidores builds its lookup from the same constant, so the
// row written and the row looked for cannot drift apart.
const QString kReferencia = QStringLiteral("0001");
const QDate kDataReferencia(2019, 7, 1);

// The sheet's identifier columns, read by the kinds of the register's columns.
namespace colunas {
// The identifiers below are built from this text, and kAgencia and kConta from kBanco as well.
// Objects of one source file are initialised in the order of their definitions, so both must stay
// above what uses them.
const QString kServidores = QStringLiteral("SERVIDORES");
const planilha::ColunaIdentificador kMatricula{
    QStringLiteral("B"), kServidores, QStringLiteral("IDSERVIDOR"), QStringLiteral("matrícula")};
const planilha::ColunaIdentificador kCpf{QStringLiteral("A"), kServidores, QStringLiteral("CPF"),
                                         QStringLiteral("CPF")};
const planilha::ColunaIdentificador kPis{QStringLiteral("L"), kServidores,
                                         QStringLiteral("PISPASEP"), QStringLiteral("PIS/PASEP")};
const planilha::ColunaIdentificador kTitulo{QStringLiteral("M"), kServidores,
                                            QStringLiteral("TITULO"),
                                            QStringLiteral("título de eleitor")};
// The postal code, in the address columns (after the complement, before the district), which
// the layout leaves to the implementer: the register's 8 digits, in its mask.
const planilha::ColunaIdentificador kCep{QStringLiteral("X"), kServidores, QStringLiteral("CEP"),
                                         QStringLiteral("CEP")};
// The bank's column, whose letters the check digits may be.
const QString kBanco = QStringLiteral("AH");
// Unlike the identifiers above, an agency or an account fills two columns of the register, the
// number and its check digit. It is therefore read by Linha::comDigito and not by
// Linha::identificador.
const planilha::ColunaIdentificador kAgencia{QStringLiteral("AI"),
                                             kServidores,
                                             QStringLiteral("BANCO_AGENCIA"),
                                             QStringLiteral("agência"),
                                             QStringLiteral("BANCO_AGENCIA_DIGITO"),
                                             kBanco};
const planilha::ColunaIdentificador kConta{QStringLiteral("AJ"),
                                           kServidores,
                                           QStringLiteral("BANCO_CONTA"),
                                           QStringLiteral("conta"),
                                           QStringLiteral("BANCO_CONTA_DIGITO"),
                                           kBanco};
}  // namespace colunas

// Accepts only the ASCII digits, where QChar::isDigit would take those of other scripts too. An
// empty text passes: numero relies on that to turn a blank cell into zeros, and the CEP test in
// LeServidores asks for emptiness separately.
bool soDigitos(const QString& texto) {
  for (QChar c : texto)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// A row of the sheet, its cells read and checked by column letter; a bad cell refuses the
// sheet naming the row and the column and quoting the cell, never stored as something else.
class Linha {
 public:
  // Holds the sheet by reference, so a Linha must not outlive it; LeServidores makes one for each
  // row and drops it at the end of the turn.
  Linha(const planilha::PlanilhaCsv& p, int linha) : p_(p), linha_(linha) {}
  // The cell's text, composed as every text is where it enters.
  QString operator()(const char* coluna) const {
    return entrada::Composto(p_.celula(linha_, QString::fromLatin1(coluna)));
  }
  // The same reading for letters already held as a QString, as the column tables and identifiers
  // keep them.
  QString operator()(const QString& coluna) const {
    return entrada::Composto(p_.celula(linha_, coluna));
  }
  // Never returns, which is why callers use it as a plain statement and go on as if the value were
  // good. The cell is read again here, so the message quotes what was written and not a trimmed or
  // padded form.
  [[noreturn]] void recusa(const char* coluna, const QString& oque) const {
    RecusaCelula(linha_, QString::fromLatin1(coluna), oque, (*this)(coluna));
  }
  // The code of the register `tabela` (its key `chave`), as wide as that key.
  QString codigo(const char* coluna, const char* tabela, const char* chave) const {
    // The leading :: is needed: inside this namespace a plain "colunas" means the group of
    // identifiers above, not the declarations of the database's columns.
    return CodigoDaCelula(
        (*this)(coluna),
        ::colunas::Largura(QString::fromLatin1(tabela), QString::fromLatin1(chave)), linha_,
        QString::fromLatin1(coluna), QStringLiteral("código inválido"));
  }
  // A number the layout fills with "0" in front up to the width of the employee's column
  // `destino`: digits only, never more than fit (cutting one would make another number).
  QString numero(const char* coluna, const char* destino, const QString& oque) const {
    // With a column of 5, "123" becomes "00123" and a blank cell "00000", while "12a" and "123456"
    // are refused. Because a blank comes out as zeros, the value alone no longer shows that
    // nothing was written; cadastro goes back to the cell to find that out.
    const int largura = larguraDe(destino);
    const QString t = (*this)(coluna).trimmed();
    if (!soDigitos(t) || t.size() > largura) recusa(coluna, oque);
    return ZerosAEsquerda(t, largura);
  }
  // A text the employee's column `destino` keeps whole, trimmed.
  QString curto(const char* coluna, const char* destino, const QString& oque) const {
    // Trimmed before it is measured, so spaces around the text never cause a refusal. A text that
    // is too long is refused here, not cut.
    const QString t = (*this)(coluna).trimmed();
    if (t.size() > larguraDe(destino)) recusa(coluna, oque);
    return t;
  }
  static int larguraDe(const char* destino) {
    return ::colunas::Largura(QStringLiteral("SERVIDORES"), QString::fromLatin1(destino));
  }
  // A cell that yields no date becomes an empty bd::Valor, not some default day.
  bd::Valor data(const char* coluna, const QString& oque) const {
    const auto d = DataNaPlanilha((*this)(coluna), linha_, QString::fromLatin1(coluna), oque);
    return d ? bd::Valor(*d) : bd::Valor();
  }
  // An identifier, read by the kind of its register column, as the register keeps it (an
  // empty cell as the register's zeros).
  QString identificador(const planilha::ColunaIdentificador& c) const {
    return planilha::IdentificadorDaCelula(p_, linha_, c).valor;
  }
  // An agency or account with its check digit last: both columns; none for a cell that says
  // nothing (blank, zeros), which leaves the register's to an employee who comes back.
  void comDigito(Campos& c, const planilha::ColunaIdentificador& coluna) const {
    // Number and digit go together: either both come from the sheet or both are marked as saying
    // nothing. Marking only one would join the sheet's number to the digit the register had for
    // another account.
    const planilha::ContaDaCelula conta = planilha::ContaComDigitoDaCelula(p_, linha_, coluna);
    if (conta.numero.isEmpty()) {
      const QString escrito = (*this)(coluna.letras).trimmed();
      for (const QString& destino : {coluna.coluna, coluna.colunaDigito})
        c.append({destino, bd::Valor(), coluna.letras, entrada::Vinda::Nada, escrito});
      return;
    }
    // Both fields carry the letters of the same cell, so a problem with either one points the
    // clerk to the column where it was typed.
    c.append({coluna.coluna, conta.numero, coluna.letras});
    c.append({coluna.colunaDigito, conta.digito, coluna.letras});
  }

 private:
  const planilha::PlanilhaCsv& p_;
  int linha_;
};

// The cells the employee row takes as they are (names with their accents taken off, as the
// legacy sheets were written), each checked by its column.
const QVector<ColunaDaPlanilha>& textosEDatas() {
  // Built once, on the first call. Both cadastro, which reads these cells, and
  // ColunasDaPlanilhaServidores, which declares them, go by this table, so a line added here
  // changes the two together.
  static const QVector<ColunaDaPlanilha> c = [] {
    QVector<ColunaDaPlanilha> r;
    for (const auto& [letras, coluna] :
         std::initializer_list<std::pair<const char*, const char*>>{{"C", "SERVIDOR"},
                                                                    {"D", "D_NASCIMENTO"},
                                                                    {"F", "RG"},
                                                                    {"H", "D_RG"},
                                                                    {"P", "PAI"},
                                                                    {"Q", "MAE"},
                                                                    {"U", "ENDERECO"},
                                                                    {"V", "NUMERO"},
                                                                    {"W", "COMPLEMENTO"},
                                                                    {"Y", "BAIRRO"},
                                                                    {"AE", "IDVINCULO"},
                                                                    {"AP", "D_ADMISSAO"}})
      r << ColunaDaPlanilha{QString::fromLatin1(letras), QStringLiteral("SERVIDORES"),
                            QString::fromLatin1(coluna)};
    return r;
  }();
  return c;
}

// Asked only for the columns declared as dates, and the last line answers for whatever is not
// named before it. A new date column in textosEDatas needs its own branch, or its error would
// speak of the admission.
QString invalida(const QString& coluna) {
  if (coluna == u"D_NASCIMENTO") return QStringLiteral("data de nascimento inválida");
  if (coluna == u"D_RG") return QStringLiteral("data do RG inválida");
  return QStringLiteral("data de admissão inválida");
}

// Only these three lose their accents; the address, the complement and the district keep theirs.
bool nome(const QString& coluna) {
  return coluna == u"SERVIDOR" || coluna == u"PAI" || coluna == u"MAE";
}

// Builds the employee's fields in three steps: the cells with a format of their own, the ones
// listed in textosEDatas, and last the agency and account. A bad cell throws from inside, so the
// caller never receives a partial list.
Campos cadastro(const Linha& l) {
  // Read once and used twice: column S fills both the state of the identity card and that of the
  // address.
  const QString uf = l.curto("S", "UF", QStringLiteral("UF inválida"));
  Campos c = {
      {colunas::kCpf.coluna, l.identificador(colunas::kCpf), colunas::kCpf.letras},
      {QStringLiteral("CARTEIRA_PROFISSIONAL"),
       l.numero("J", "CARTEIRA_PROFISSIONAL", QStringLiteral("carteira profissional inválida")),
       QStringLiteral("J")},
      {QStringLiteral("CARTEIRA_SERIE"),
       l.numero("K", "CARTEIRA_SERIE", QStringLiteral("série da carteira inválida")),
       QStringLiteral("K")},
      {colunas::kPis.coluna, l.identificador(colunas::kPis), colunas::kPis.letras},
      {colunas::kTitulo.coluna, l.identificador(colunas::kTitulo), colunas::kTitulo.letras},
      {colunas::kCep.coluna, l.identificador(colunas::kCep), colunas::kCep.letras},
      {QStringLiteral("TITULOZONA"),
       l.numero("N", "TITULOZONA", QStringLiteral("zona eleitoral inválida")), QStringLiteral("N")},
      {QStringLiteral("TITULOSECAO"),
       l.numero("O", "TITULOSECAO", QStringLiteral("seção eleitoral inválida")),
       QStringLiteral("O")},
      {QStringLiteral("RGUF"), uf, QStringLiteral("S")},
      {QStringLiteral("UF"), uf, QStringLiteral("S")},
      {QStringLiteral("IDBANCO"),
       l.numero(qPrintable(colunas::kBanco), "IDBANCO", QStringLiteral("banco inválido")),
       colunas::kBanco},
      {QStringLiteral("BANCO_OPERACAO"),
       l.numero("AK", "BANCO_OPERACAO", QStringLiteral("operação inválida")), QStringLiteral("AK")},
      {QStringLiteral("CARTEIRA_UF"), l.curto("AN", "CARTEIRA_UF", QStringLiteral("UF inválida")),
       QStringLiteral("AN")},
  };
  // The type declared for the register's column, not the table above, decides how a cell is read:
  // a date column is parsed, a name loses its accents and anything else is taken as text. A column
  // without a declaration also goes as text.
  for (const ColunaDaPlanilha& x : textosEDatas()) {
    const ::colunas::Coluna* d = ::colunas::Procura(x.tabela, x.coluna);
    bd::Valor v;
    if (d && d->tipo == ::colunas::Tipo::Data)
      v = l.data(qPrintable(x.letras), invalida(x.coluna));
    else if (nome(x.coluna))
      v = TiraAcentos(l(x.letras));
    else
      v = l(x.letras);
    c << entrada::Campo{x.coluna, v, x.letras};
  }
  // A cell that says nothing for its column (blank, zeros, "000.000.000-00", "00/00/0000",
  // "  /  /    ", a name without a letter) leaves the register's value to an employee who comes
  // back.
  for (entrada::Campo& x : c)
    if (x.vinda == entrada::Vinda::Origem &&
        entrada::NadaDiz(QStringLiteral("SERVIDORES"), x.coluna, bd::Valor(l(x.origem)))) {
      // The test above reads the cell again and not x.valor, since by then numero has already
      // turned a blank into zeros. What was typed is kept in `escrito`, because the value no
      // longer tells it.
      x.vinda = entrada::Vinda::Nada;
      x.escrito = l(x.origem).trimmed();
    }
  // These come after the loop because comDigito does its own marking of a blank cell, and does it
  // for the number and the digit at once.
  l.comDigito(c, colunas::kAgencia);
  l.comDigito(c, colunas::kConta);
  return c;
}

// Returns the first field of that name, or an empty value when there is none, so a caller cannot
// tell a missing field from an empty one.
bd::Valor valorDe(const Campos& c, const QString& coluna) {
  for (const entrada::Campo& x : c)
    if (x.coluna == coluna) return x.valor;
  return {};
}

// The rows a query reads, by the key its first `partes` columns make ("0001|0001"), each with
// the texts of its other columns.
QHash<QString, QStringList> porChave(bd::Transacao& t, int partes, const QString& sql,
                                     const bd::Parametros& p = {}) {
  // The query must name its key columns first. With `partes` 2, a row "0007", "0007", "MOTORISTA"
  // is kept under "0007|0007" with the list {"MOTORISTA"}. Nothing is trimmed here, so a lookup
  // has to spell the codes as the query returns them, and of two rows with one key the later
  // stays.
  QHash<QString, QStringList> linhas;
  for (const bd::Linha& l : t.consultar(sql, p)) {
    QStringList chave, resto;
    for (int i = 0; i < l.quantidade(); ++i)
      (i < partes ? chave : resto) << l[i].texto();
    linhas.insert(chave.join(u'|'), resto);
  }
  return linhas;
}

// Inserts unless the key was met before; true when inserted.
bool primeiro(QSet<QString>& vistos, const QString& chave) {
  // Asking is also marking: after one call the key counts as met. It must therefore be called only
  // where the insert or the count follows at once, and once per key and set in each row.
  if (vistos.contains(chave)) return false;
  vistos.insert(chave);
  return true;
}

// "cargo 0001, centro 0002, sem locação"
QString lotacao(const QString& cargo, const QString& centro, const QString& locacao) {
  // A blank code reads "sem cargo" instead of leaving a gap in the sentence. The names go through
  // fromUtf8 because "locação" has accents, which fromLatin1 would garble.
  const auto parte = [](const char* nome, const QString& codigo) {
    return (codigo.trimmed().isEmpty() ? QStringLiteral("sem ") : QString()) +
           QString::fromUtf8(nome) +
           (codigo.trimmed().isEmpty() ? QString() : u' ' + codigo.trimmed());
  };
  return parte("cargo", cargo) + QStringLiteral(", ") + parte("centro", centro) +
         QStringLiteral(", ") + parte("locação", locacao);
}

}  // namespace

// Starts from a copy of textosEDatas and adds the cells that cadastro and LeServidores read by
// hand. A letter may appear twice: AU names both the position and its class.
const QVector<ColunaDaPlanilha>& ColunasDaPlanilhaServidores() {
  static const QVector<ColunaDaPlanilha> c = [] {
    QVector<ColunaDaPlanilha> r = textosEDatas();
    for (const auto& [letras, tabela, coluna] :
         std::initializer_list<std::tuple<const char*, const char*, const char*>>{
             {"AH", "SERVIDORES", "IDBANCO"},
             {"AU", "CARGOS", "CARGO"},
             {"AU", "CLASSES", "CLASSE"},
             {"BK", "CENTROS", "CENTRO"},
             {"BS", "LOCACOES", "LOCACAO"},
             {"BT", "REFERENCIAS", "N_VALOR"}})
      r << ColunaDaPlanilha{QString::fromLatin1(letras), QString::fromLatin1(tabela),
                            QString::fromLatin1(coluna)};
    return r;
  }();
  return c;
}

// The cells read by kind of identifier, kept apart from the list above because each of them
// carries more than a table and a column.
const QVector<planilha::ColunaIdentificador>& ColunasIdentificadorasServidores() {
  static const QVector<planilha::ColunaIdentificador> c{
      colunas::kMatricula, colunas::kCpf,     colunas::kPis,  colunas::kTitulo,
      colunas::kCep,       colunas::kAgencia, colunas::kConta};
  return c;
}

// Touches no database connection: it compares the sheet with its layout and with itself. Every
// refusal throws, so a list that is returned holds all the rows that are not blank, in the sheet's
// order.
QList<ServidorLido> LeServidores(const planilha::PlanilhaCsv& p) {
  QList<ServidorLido> lidos;
  // The first row of each registration, position, cost centre and work place: the registers
  // keep one row of each, so a row that names one again must say of it what the first said.
  QHash<QString, qsizetype> matriculas, cargos, centros, locacoes;
  // Returns the earlier row with this code, or null after noting the current one. The index noted
  // is lidos.size(), the place the current row will take when it is appended at the end of the
  // turn: with two rows read, the third is noted as 2. The pointer is good only until that append,
  // which may move the list.
  const auto primeiro = [&](QHash<QString, qsizetype>& vistos,
                            const QString& codigo) -> const ServidorLido* {
    const auto antes = vistos.constFind(codigo);
    if (antes != vistos.constEnd()) return &lidos[*antes];
    vistos.insert(codigo, lidos.size());
    return nullptr;
  };
  // Comes before any cell is read, because the letters used below mean something only in a sheet
  // of this layout.
  planilha::ExigeLeiaute(p, planilha::kLeiauteServidores);
  for (int linha = planilha::kLeiauteServidores.primeira; linha <= p.ultimaLinha(); ++linha) {
    if (p.linhaEmBranco(linha)) continue;
    const Linha l(p, linha);
    ServidorLido s;
    s.linha = linha;
    s.servidor = MatriculaDaCelula(p, linha, colunas::kMatricula.letras);
    // Must come before the check of dates, which looks for both dates among these fields.
    s.cadastro = cadastro(l);
    // The dates in the order their columns declare, named with the admission's column.
    static const ::colunas::Coluna& nascimento =
        *::colunas::Procura(QStringLiteral("SERVIDORES"), QStringLiteral("D_NASCIMENTO"));
    // The rule is in the column's declaration: `antesDe` of the birth date names the column that
    // has to come after it. The refusal is placed on column D, and the text adds AP so that the
    // clerk looks at both cells.
    if (const QString problema =
            entrada::ProblemaDaOrdem(nascimento, valorDe(s.cadastro, nascimento.nome).data(),
                                     valorDe(s.cadastro, nascimento.antesDe).data());
        !problema.isEmpty())
      l.recusa("D", problema + QStringLiteral(" (coluna AP)"));
    s.cargo = l.codigo("AS", "CARGOS", "IDCARGO");
    s.nomeCargo = l("AU");
    s.centro = l.codigo("BJ", "CENTROS", "IDCENTRO");
    s.nomeCentro = l("BK");
    s.locacao = l.codigo("BR", "LOCACOES", "IDLOCACAO");
    s.nomeLocacao = l("BS");
    // The salary belongs to the position and not to the person: it is written once, as the
    // reference of the position's class. That is why two rows of one position must agree on it
    // further down.
    s.salario = ValorNaPlanilha(p, linha, planilha::NumeroColuna(u"BT"),
                                QStringLiteral("salário inválido"));
    // Stays empty when there is nothing to tell; GravaServidores collects the ones that have text,
    // for the clerk to look over.
    s.salarioLidoComoCentavos = LidoComoCentavos(p, linha, planilha::NumeroColuna(u"BT"));
    // No check digit confirms the zero a number cell lost in front of a CEP: it is named.
    if (const QString cep = l(colunas::kCep.letras).trimmed();
        soDigitos(cep) && cep.size() < arquivos::DigitosDaNatureza(arquivos::Natureza::Cep) &&
        !cep.isEmpty())
      s.cepComZeros =
          QStringLiteral("Linha %1, coluna %2: CEP \"%3\" lido como %4.")
              .arg(linha)
              .arg(colunas::kCep.letras, cep, valorDe(s.cadastro, colunas::kCep.coluna).texto());
    // Zero is accepted; only an amount below it refuses the sheet.
    if (s.salario.centavos() < 0) l.recusa("BT", QStringLiteral("salário negativo"));
    // A registration may appear once, even if the second row says the same. Positions, centres and
    // places are shared by many employees and may come again, as long as they agree with the first
    // row that named them.
    if (const ServidorLido* o = primeiro(matriculas, s.servidor))
      l.recusa("B", QStringLiteral("matrícula repetida, já na linha %1").arg(o->linha));
    // Names are compared with runs of spaces reduced to one, so "AUX  ADM" and "AUX ADM" agree,
    // but capitals and accents still count. Both names go in one call of arg with several texts,
    // which replaces all the marks in one pass: a "%5" inside a name is not taken for a mark.
    if (const ServidorLido* o = primeiro(cargos, s.cargo);
        o && (o->nomeCargo.simplified() != s.nomeCargo.simplified() ||
              o->salario.centavos() != s.salario.centavos()))
      l.recusa("AS",
               QStringLiteral("o cargo %1 está na linha %2 como \"%3\", salário %4, e "
                              "aqui como \"%5\", salário %6; o cadastro guarda um só")
                   .arg(s.cargo)
                   .arg(o->linha)
                   .arg(o->nomeCargo.simplified(), FormataNumero(kMascaraDinheiro, o->salario),
                        s.nomeCargo.simplified(), FormataNumero(kMascaraDinheiro, s.salario)));
    // Only the name is compared, since a cost centre carries nothing else from the sheet. Each row
    // is held against the first that used the code, so one difference is found wherever it stands.
    if (const ServidorLido* o = primeiro(centros, s.centro);
        o && o->nomeCentro.simplified() != s.nomeCentro.simplified())
      l.recusa("BJ", QStringLiteral("o centro de custo %1 está na linha %2 como \"%3\"; o "
                                    "cadastro guarda um só nome")
                         .arg(s.centro)
                         .arg(o->linha)
                         .arg(o->nomeCentro.simplified()));
    if (const ServidorLido* o = primeiro(locacoes, s.locacao);
        o && o->nomeLocacao.simplified() != s.nomeLocacao.simplified())
      l.recusa("BR", QStringLiteral("a locação %1 está na linha %2 como \"%3\"; o cadastro "
                                    "guarda um só nome")
                         .arg(s.locacao)
                         .arg(o->linha)
                         .arg(o->nomeLocacao.simplified()));
    // Has to be the last step of the turn: the indexes noted by `primeiro` count on this row
    // landing at the size the list had above.
    lidos << s;
  }
  return lidos;
}

// Builds the closing message from what GravaServidores counted. Each list adds its paragraph only
// when it has something, so an import without remarks gives the first sentence alone.
QString ResultadoServidores::texto(const Periodo& periodo) const {
  const QString concluida = comRessalvas() ? QStringLiteral("Atenção, importação concluída")
                                           : QStringLiteral("Importação concluída");
  QString t = concluida + QStringLiteral(": %1 %2, com o registro mensal de %3/%4.")
                              .arg(servidores)
                              .arg(servidores == 1 ? QStringLiteral("servidor gravado")
                                                   : QStringLiteral("servidores gravados"),
                                   periodo.mm(), periodo.aaaa());
  // Counts every row that was kept, also those that agree with the sheet. The count can therefore
  // be above zero while the list of differences that follows is empty.
  if (mantidos == 1)
    t += QStringLiteral(
        " 1 registro mensal, classe ou referência salarial que já havia ficou "
        "como estava, sem o que a planilha traz para ele.");
  else if (mantidos > 1)
    t += QStringLiteral(
             " %1 registros mensais, classes e referências salariais que já havia "
             "ficaram como estavam, sem o que a planilha traz para eles.")
             .arg(mantidos);
  if (!diferentes.isEmpty()) {
    // Every one: a long list scrolls in its message box.
    t += QStringLiteral(" A planilha difere destes:\n\n") + diferentes.join(u'\n');
  }
  if (!cadastrosMantidos.isEmpty())
    t += QStringLiteral(
             "\n\nFicaram como estavam, porque outros registros ainda os nomeiam, sem estar na "
             "planilha:\n") +
         cadastrosMantidos.join(u'\n');
  if (!doCadastro.isEmpty()) t += QStringLiteral("\n\n") + entrada::TextoDoCadastro(doCadastro);
  if (!cortes.isEmpty())
    t += QStringLiteral("\n\nTextos maiores que as suas colunas, gravados cortados:\n") +
         cortes.join(u'\n');
  if (!lidosComoCentavos.isEmpty())
    t += QStringLiteral(
             "\n\nSalários sem vírgula lidos com os dois últimos dígitos como centavos, como a "
             "planilha lê os valores; confira-os:\n") +
         lidosComoCentavos.join(u'\n');
  // A cell of seven digits gets here. An empty one does not, nor does one typed with its hyphen,
  // as LeServidores asks for digits only and fewer than a CEP has.
  if (!cepsComZeros.isEmpty())
    t += QStringLiteral(
             "\n\nCEPs de menos de 8 dígitos, lidos com zeros na frente (uma célula de número "
             "perde os da frente); confira-os:\n") +
         cepsComZeros.join(u'\n');
  return t;
}

namespace {

// The rows one sheet row writes, each checked by its columns' declaration.
struct Escrita {
  // Points into the list given to confere, which must stay alive and unchanged while these rows
  // are in use.
  const ServidorLido* lido = nullptr;
  entrada::LinhaConferida servidor, mensal, cargo, pccs, classe, referencia, centro, locacao;
};

}  // namespace

// Takes the fields read from the sheet and adds those it lacks. The ones made by
// entrada::DoCaminho are marked as the import's own, which is what separates a default from
// something the clerk typed.
Campos CamposDoServidor(const ServidorLido& l, const SessaoServidores& sessao) {
  Campos c = l.cadastro;
  const QString s = QStringLiteral("S");
  // What the sheet has no column for is the import's own for a new employee (the session's
  // city, no telephone, every return, the first schooling): one who comes back keeps the
  // register's.
  c << entrada::Campo{QStringLiteral("IDSERVIDOR"), l.servidor, QStringLiteral("B")}
    << entrada::DoCaminho(QStringLiteral("CIDADE"), sessao.cidade)
    << entrada::DoCaminho(QStringLiteral("NATURALIDADE"), sessao.cidade)
    << entrada::DoCaminho(QStringLiteral("NATURALIDADEUF"), sessao.uf);
  for (const char* vazio : {"DDD_FONE", "FONE", "DDD_CELULAR", "CELULAR", "EMAIL"})
    c << entrada::DoCaminho(QString::fromLatin1(vazio), QStringLiteral(""));
  // Found by their role in the declaration, so a new column of that role gets its "S" without a
  // change here.
  for (const QString& retorno :
       ::colunas::ComPapel(QStringLiteral("SERVIDORES"), ::colunas::Papel::Retorno))
    c << entrada::DoCaminho(retorno, s);
  c << entrada::DoCaminho(QStringLiteral("IDESCOLARIDADE"), QStringLiteral("1"));
  return c;
}

namespace {

// Builds the whole month record, with a value also for what the sheet does not mention. Fields
// with letters come from a cell; those without are fixed by the import or taken from the session.
// The position's code fills IDPCCS too, matching the PCCS row that confere prepares.
Campos mensalDe(const ServidorLido& l, const SessaoServidores& sessao) {
  const QString s = QStringLiteral("S"), n = QStringLiteral("N");
  Campos c = {{QStringLiteral("IDSERVIDOR"), l.servidor, QStringLiteral("B")},
              {QStringLiteral("MES"), sessao.periodo.mm()},
              {QStringLiteral("ANO"), sessao.periodo.aaaa()},
              {QStringLiteral("IDCARGO"), l.cargo, QStringLiteral("AS")},
              {QStringLiteral("IDPCCS"), l.cargo, QStringLiteral("AS")},
              {QStringLiteral("IDLOCACAO"), l.locacao, QStringLiteral("BR")},
              {QStringLiteral("IDCENTRO"), l.centro, QStringLiteral("BJ")},
              {QStringLiteral("PREVIDENCIA"), QStringLiteral("2")},
              {QStringLiteral("LANCA_SALARIO"), s},
              {QStringLiteral("TIPOBENEFICIO"), QStringLiteral("")},
              {QStringLiteral("SITUACAOFUNCIONAL"), QStringLiteral("TRABALHANDO")},
              {QStringLiteral("DECIMO_ANIV"),
               sessao.decimoAniversario ? QStringLiteral("S") : QStringLiteral("N")},
              {QStringLiteral("I_DIASMATERNIDADE"), 0}};
  // Every other switch of the month off, and every amount 0.
  for (const QString& nao :
       ::colunas::ComPapel(QStringLiteral("MENSAL"), ::colunas::Papel::Interruptor))
    if (nao != u"LANCA_SALARIO") c << entrada::Campo{nao, n};
  // The loop above reaches only the columns declared as Interruptor, less LANCA_SALARIO, which is
  // already on; this one is set by its name.
  c << entrada::Campo{QStringLiteral("FGTS"), n};
  for (const QString& zero :
       ::colunas::ComPapel(QStringLiteral("MENSAL"), ::colunas::Papel::ValorDoMes))
    c << entrada::Campo{zero, Dinheiro()};
  return c;
}

// Every row the sheet writes, checked: the registers the month records name first, so that a
// month record names the position, centre and place of its own sheet. Throws ErroImportacao
// naming every value refused.
QVector<Escrita> confere(entrada::Gravador& g, const QList<ServidorLido>& lidos,
                         const SessaoServidores& sessao) {
  // Deletes nothing: it tells the checker which registers the import is going to empty. It has to
  // come before the first row is checked, so that all of them are judged by the same state.
  for (const QString& tabela : kCadastrosEsvaziados)
    g.esvazia(tabela);
  // Sized at the start and kept in step with `lidos`, one entry for each row. This lets the second
  // loop complete the entries that the first began.
  QVector<Escrita> r(lidos.size());
  for (qsizetype i = 0; i < lidos.size(); ++i) {
    const ServidorLido& l = lidos[i];
    Escrita& e = r[i];
    e.lido = &l;
    const QString onde = QStringLiteral("linha %1").arg(l.linha);
    // One code makes four rows: position 0007 gives CARGOS 0007, PCCS 0007, the class 0007|0007
    // and the reference 0007|0007|0001. They are prepared again for each employee who has the
    // position; GravaServidores later writes only the first of them.
    e.cargo = g.confere(QStringLiteral("CARGOS"),
                        {{QStringLiteral("IDCARGO"), l.cargo, QStringLiteral("AS")},
                         {QStringLiteral("CARGO"), l.nomeCargo, QStringLiteral("AU")}},
                        onde);
    e.pccs = g.confere(QStringLiteral("PCCS"),
                       {{QStringLiteral("IDPCCS"), l.cargo, QStringLiteral("AS")},
                        {QStringLiteral("PCCS"), l.nomeCargo, QStringLiteral("AU")}},
                       onde);
    e.classe = g.confere(QStringLiteral("CLASSES"),
                         {{QStringLiteral("IDPCCS"), l.cargo, QStringLiteral("AS")},
                          {QStringLiteral("IDCLASSE"), l.cargo, QStringLiteral("AS")},
                          {QStringLiteral("CLASSE"), l.nomeCargo, QStringLiteral("AU")},
                          {QStringLiteral("I_ANO_INICIAL"), kAnoInicialClasse},
                          {QStringLiteral("I_ANO_FINAL"), kAnoFinalClasse}},
                         onde);
    e.referencia = g.confere(QStringLiteral("REFERENCIAS"),
                             {{QStringLiteral("IDPCCS"), l.cargo, QStringLiteral("AS")},
                              {QStringLiteral("IDCLASSE"), l.cargo, QStringLiteral("AS")},
                              {QStringLiteral("IDREFERENCIA"), kReferencia},
                              {QStringLiteral("N_VALOR"), l.salario, QStringLiteral("BT")},
                              {QStringLiteral("D_DATA"), kDataReferencia}},
                             onde);
    e.centro = g.confere(QStringLiteral("CENTROS"),
                         {{QStringLiteral("IDCENTRO"), l.centro, QStringLiteral("BJ")},
                          {QStringLiteral("CENTRO"), l.nomeCentro, QStringLiteral("BK")}},
                         onde);
    e.locacao = g.confere(QStringLiteral("LOCACOES"),
                          {{QStringLiteral("IDLOCACAO"), l.locacao, QStringLiteral("BR")},
                           {QStringLiteral("LOCACAO"), l.nomeLocacao, QStringLiteral("BS")}},
                          onde);
  }
  // A second loop, and not the end of the first, so that the registers of every row have been
  // through the checker before any month record names them.
  for (Escrita& e : r) {
    const QString onde = QStringLiteral("linha %1").arg(e.lido->linha);
    e.servidor = g.confere(QStringLiteral("SERVIDORES"), CamposDoServidor(*e.lido, sessao), onde);
    // A refused employee is named for his own reason: his month record is still checked, but
    // does not name him again as missing from "Servidores".
    if (e.servidor.recusada) g.cria(QStringLiteral("SERVIDORES"), e.lido->servidor);
    e.mensal = g.confere(QStringLiteral("MENSAL"), mensalDe(*e.lido, sessao), onde);
  }
  // Waits for the end of both loops so that one error carries all the refusals, where LeServidores
  // stops at its first. Cuts are not refusals and do not throw.
  if (g.problemas().temRecusa()) throw ErroImportacao(g.problemas().textoRecusa());
  return r;
}

// Each cut once, though a position's name fills three registers.
QStringList cortesDe(const entrada::Problemas& p) {
  // Keeps the order in which the cuts were first met, and drops a line only when its whole text is
  // the same.
  QStringList r;
  for (const QString& l : p.linhas(entrada::Gravidade::Corte))
    if (!r.contains(l)) r << l;
  return r;
}

}  // namespace

QStringList ConfereServidores(bd::Conexao& conexao, const QList<ServidorLido>& lidos,
                              const SessaoServidores& sessao) {
  // Makes the same checks as GravaServidores and throws for the same refusals, but opens no
  // transaction and drops the prepared rows. Only the list of cuts is returned, for the question
  // put to the clerk.
  entrada::Problemas problemas;
  entrada::Gravador g(conexao, ::colunas::Caminho::PlanilhaServidores,
                      entrada::Politica::RecusaTudo, problemas);
  confere(g, lidos, sessao);
  return cortesDe(problemas);
}

QString ConfirmacaoServidores(const QList<ServidorLido>& lidos, const QStringList& cortes) {
  // With no cut the general question stands alone. The cuts are only counted here; the list itself
  // is in ResultadoServidores::texto.
  QString t = ConfirmacaoSubstituicao(kCadastrosEsvaziados, int(lidos.size()));
  if (cortes.size() == 1)
    t += QStringLiteral(
        " 1 texto é maior que a sua coluna e será gravado cortado (a lista vem no fim).");
  else if (cortes.size() > 1)
    t += QStringLiteral(
             " %1 textos são maiores que as suas colunas e serão gravados cortados (a lista vem "
             "no fim).")
             .arg(cortes.size());
  return t;
}

ResultadoServidores GravaServidores(bd::Conexao& conexao, const QList<ServidorLido>& lidos,
                                    const SessaoServidores& sessao, const Progresso& progresso) {
  // The order matters: check, reserve the period, empty the registers, read what stayed, insert,
  // confirm. A refusal found by the check thus comes before anything is held or deleted.
  ResultadoServidores r;
  entrada::Problemas problemas;
  entrada::Gravador g(conexao, ::colunas::Caminho::PlanilhaServidores,
                      entrada::Politica::RecusaTudo, problemas);
  // Every row checked before anything is held, deleted or written.
  const QVector<Escrita> escritas = confere(g, lidos, sessao);
  r.cortes = cortesDe(problemas);
  for (const ServidorLido& l : lidos) {
    if (!l.salarioLidoComoCentavos.isEmpty()) r.lidosComoCentavos << l.salarioLidoComoCentavos;
    if (!l.cepComZeros.isEmpty()) r.cepsComZeros << l.cepComZeros;
  }
  // Declared before the transaction so that it is destroyed after it: the period remains reserved
  // until the transaction has ended, also when an exception leaves the function.
  const regras::ReservaFolha reserva(conexao, sessao.periodo, Trabalho::PlanilhaServidores);
  bd::Transacao t(conexao);
  // The registers' rows the sheet brings again are replaced; any other goes as its register
  // deletes it, and stays while rows the import keeps (a month record of another period, a
  // position) name it.
  // A code that comes back as another person, whose history would pass to her, refuses the
  // whole, named (entrada::RecusaOutraPessoa).
  QVector<entrada::Substituida> substituidas;
  // One entry for each register to be emptied, with the first column of its key, and no new rows
  // yet. It goes by kCadastrosEsvaziados, the same list that confere announces and that the
  // confirmation names.
  for (const QString& tabela : kCadastrosEsvaziados)
    substituidas << entrada::Substituida{
        tabela, ::colunas::ProcuraTabela(tabela)->chave.value(0), {}};
  // Hands each prepared row to the entry of its own table; a row whose table is not in the list
  // matches none and is left out. Month records, classes and references are not offered, because
  // the import keeps the ones it finds.
  for (const Escrita& e : escritas)
    for (const entrada::LinhaConferida* linha :
         {&e.servidor, &e.cargo, &e.pccs, &e.centro, &e.locacao})
      for (entrada::Substituida& sub : substituidas)
        if (sub.tabela == linha->tabela) sub.novas << *linha;
  // Must come before the inserts, which would otherwise meet the old rows, and before the queries
  // below, so that they show what is left after the emptying.
  const entrada::Substituicao substituicao = entrada::EsvaziaParaSubstituir(t, g, substituidas);
  r.cadastrosMantidos = TextosDasMantidas(substituicao.mantidas);
  r.doCadastro = substituicao.doCadastro;
  QSet<QString> servidores, cargos, centros, locacoes;
  // What the import does not empty: a row of these that exists is kept as it is, counted, and
  // named where the sheet says otherwise.
  QHash<QString, QStringList> mensais =
      porChave(t, 1,
               QStringLiteral("SELECT IDSERVIDOR, IDCARGO, IDCENTRO, IDLOCACAO FROM MENSAL WHERE "
                              "MES = :MES AND ANO = :ANO"),
               sessao.periodo);
  // The key is the class within its plan, "0007|0007", and the one text kept for it is the class's
  // name.
  QHash<QString, QStringList> classes =
      porChave(t, 2, QStringLiteral("SELECT IDPCCS, IDCLASSE, CLASSE FROM CLASSES"));
  QHash<QString, Dinheiro> referencias;
  for (const bd::Linha& l : t.consultar(
           QStringLiteral("SELECT IDPCCS, IDCLASSE, IDREFERENCIA, N_VALOR FROM REFERENCIAS")))
    referencias.insert(l[0].texto() + u'|' + l[1].texto() + u'|' + l[2].texto(), l[3].dinheiro());
  // The tables read above are not updated as rows go in, so these sets remember what this run has
  // dealt with. Without them, the second employee of a new position would insert its class again.
  QSet<QString> mensaisGravados, classesGravadas, referenciasGravadas;
  int feitos = 0;
  for (const Escrita& e : escritas) {
    const ServidorLido& l = *e.lido;
    // LeServidores allows a registration only once, so for its list this is true on every row and
    // the count equals the number of rows.
    if (primeiro(servidores, l.servidor)) {
      g.insere(t, e.servidor);
      ++r.servidores;
    }
    // An existing month record is never changed. Only its position, centre and place are compared,
    // in the order of the SELECT after its key; its switches and amounts are not looked at. No set
    // is needed for the count, as an employee has one row.
    if (const auto antes = mensais.constFind(l.servidor); antes != mensais.constEnd()) {
      ++r.mantidos;
      const QStringList& m = *antes;
      if (m.value(0) != l.cargo || m.value(1) != l.centro || m.value(2) != l.locacao)
        r.diferentes << QStringLiteral(
                            "Linha %1 - Servidor : %2 registro mensal de %3/%4 mantido: %5 (a "
                            "planilha traz %6)")
                            .arg(l.linha)
                            .arg(l.servidor, sessao.periodo.mm(), sessao.periodo.aaaa(),
                                 lotacao(m.value(0), m.value(1), m.value(2)),
                                 lotacao(l.cargo, l.centro, l.locacao));
    } else if (primeiro(mensaisGravados, l.servidor)) {
      g.insere(t, e.mensal);
    }
    // Both are written under one test because the plan has the position's code: whenever one is
    // new to this run, so is the other.
    if (primeiro(cargos, l.cargo)) {
      g.insere(t, e.cargo);
      g.insere(t, e.pccs);
    }
    const QString classe = l.cargo + u'|' + l.cargo;
    // Taken from the checked row and not from the sheet, since a long name may have been cut to
    // its column. Comparing the full text would report a difference on each new import of the same
    // sheet.
    const QString nomeClasse = e.classe.valor(QStringLiteral("CLASSE")).texto();
    if (const auto antes = classes.constFind(classe); antes != classes.constEnd()) {
      // Counted once for each class, not for each employee: ten rows of position 0007, whose class
      // was there before, add 1 here and at most 1 more for its reference.
      if (primeiro(classesGravadas, classe)) {
        ++r.mantidos;
        if (antes->value(0).trimmed() != nomeClasse.trimmed())
          r.diferentes << QStringLiteral(
                              "Linha %1 - Cargo : %2 classe mantida como \"%3\" (a planilha "
                              "traz \"%4\")")
                              .arg(l.linha)
                              .arg(l.cargo, antes->value(0).trimmed(), nomeClasse.trimmed());
      }
    } else if (primeiro(classesGravadas, classe)) {
      g.insere(t, e.classe);
    }
    // Extends the class's key by the fixed reference: "0007|0007" becomes "0007|0007|0001". The
    // first row of a position can speak for all of them, because LeServidores has refused a
    // position with two salaries.
    const QString referencia = classe + u'|' + kReferencia;
    if (const auto antes = referencias.constFind(referencia); antes != referencias.constEnd()) {
      if (primeiro(referenciasGravadas, referencia)) {
        ++r.mantidos;
        if (antes->centavos() != l.salario.centavos())
          r.diferentes << QStringLiteral(
                              "Linha %1 - Cargo : %2 referência salarial %3 mantida com %4 (a "
                              "planilha traz %5)")
                              .arg(l.linha)
                              .arg(l.cargo, kReferencia, FormataNumero(kMascaraDinheiro, *antes),
                                   FormataNumero(kMascaraDinheiro, l.salario));
      }
    } else if (primeiro(referenciasGravadas, referencia)) {
      g.insere(t, e.referencia);
    }
    // These registers have no lookup of earlier rows, unlike the classes: the first row with the
    // code is inserted and later ones are passed over.
    if (primeiro(centros, l.centro)) g.insere(t, e.centro);
    if (primeiro(locacoes, l.locacao)) g.insere(t, e.locacao);
    // Counts rows of the sheet, from 1 to their number, whatever each of them wrote. The last call
    // comes before the confirmation, so reaching the total does not yet mean that the import is
    // stored.
    if (progresso) progresso(++feitos, int(lidos.size()));
  }
  // Nothing above is final until this line. The log entry follows it, so only an import that was
  // confirmed is recorded as done.
  t.confirmar();
  qCInfo(lcImportacoesPlanilhas).noquote()
      << QStringLiteral("Servidores importados em %1/%2: %3; %4 linhas de antes mantidas.")
             .arg(sessao.periodo.mm(), sessao.periodo.aaaa())
             .arg(r.servidores)
             .arg(r.mantidos);
  return r;
}

}  // namespace importacoes
