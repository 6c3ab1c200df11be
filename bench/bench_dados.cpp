// Inserts and reads back 100,000 rows of a FINANCEIRO-like table through the data layer
// and through the bare Firebird client interface, in the same run, and prints each ratio
// with its goal: inserting within 1.30 x the bare interface, reading within 1.10 x.
// Each side inserts three times, each time into a new table, and reads five times, the side
// going first alternating; the best time of each side counts, so that a busy machine
// disturbs the ratios less.
// Run by hand: build/bench/bench_dados [rows]

#include <firebird/Interface.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "app/dados/uWin1252.h"

using namespace Firebird;

namespace {

// Rounds per side. With three insertion rounds main creates three tables in each file, and every
// round fills an empty one.
constexpr int kInsercoes = 3;
constexpr int kLeituras = 5;
constexpr double kMetaInsercao = 1.30;
constexpr double kMetaLeitura = 1.10;

// The table of insertion round `r`; the reads use round 0's.
QString tabela(int r) {
  // Round 2 gives FIN_BENCH_2. Table creation, both inserts and both reads take the name from
  // here, so they cannot drift apart.
  return QStringLiteral("FIN_BENCH_%1").arg(r);
}

// %1 takes the name from tabela(). The table has no key or index, so the insert times hold no
// index upkeep.
const char* kTabela =
    "CREATE TABLE %1 (IDSERVIDOR VARCHAR(8) NOT NULL, MES VARCHAR(2) NOT NULL, "
    "ANO VARCHAR(4) NOT NULL, IDEVENTO VARCHAR(3) NOT NULL, TIPO VARCHAR(1), "
    "N_VALOR NUMERIC(15,2), I_PRAZO INTEGER, D_DATA DATE, NOME VARCHAR(40))";

// Sums over every column read. They make both sides decode each value, and main compares them to
// prove that both read the same data. 64 bits are needed: 100,000 rows add up to 34,999,750,000
// cents.
struct Totais {
  qint64 centavos = 0;
  qint64 prazos = 0;
  qint64 letras = 0;
  qint64 dias = 0;
};

// Twenty consecutive rows share one employee, and evento() tells them apart. Row 45 gives 45 / 20
// = 2, so "00000002", with event 100 + 45 % 20 = "105".
QString servidor(int i) {
  return QStringLiteral("%1").arg(i / 20, 8, 10, QLatin1Char('0'));
}
QString evento(int i) {
  return QStringLiteral("%1").arg(100 + i % 20, 3, 10, QLatin1Char('0'));
}
// The ç and the º lie outside ASCII, so each row puts the character set conversion to work on both
// sides.
QString nome(int i) {
  return QStringLiteral("Lançamento nº %1").arg(i);
}

// Returns milliseconds. The clock covers the transaction, the command and the commit, as in
// Bare::insere; the connection is already open. The command is built once and run again for each
// row with new values.
double camadaInsere(bd::Conexao& con, int n, int rodada) {
  QElapsedTimer t;
  t.start();
  bd::Transacao tr(con);
  bd::Comando c(con,
                QStringLiteral("INSERT INTO %1 (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR, "
                               "I_PRAZO, D_DATA, NOME) VALUES (:S, :M, :A, :E, :T, :V, :P, "
                               ":D, :N)")
                    .arg(tabela(rodada)));
  const QDate dia(2020, 1, 31);
  for (int i = 0; i < n; ++i) {
    c.definir(QStringLiteral("S"), servidor(i));
    c.definir(QStringLiteral("M"), QStringLiteral("01"));
    c.definir(QStringLiteral("A"), QStringLiteral("2020"));
    c.definir(QStringLiteral("E"), evento(i));
    c.definir(QStringLiteral("T"), i % 3 ? QStringLiteral("C") : QStringLiteral("D"));
    // Row 2 stores 2 * 7 + 1 = 15 cents, that is 0.15. Bare::insere writes the same 15 as a raw
    // integer.
    c.definir(QStringLiteral("V"), Dinheiro::deCentavos(i * 7 + 1));
    c.definir(QStringLiteral("P"), 999);
    c.definir(QStringLiteral("D"), dia);
    c.definir(QStringLiteral("N"), nome(i));
    c.executar(tr);
  }
  // The commit falls inside the timed span, so its cost counts on both sides.
  tr.confirmar();
  return t.nsecsElapsed() / 1e6;
}

// Adds to `tot` without clearing it; the caller passes zeroed totals. The indexes given to the
// cursor follow the order of the SELECT list, so a change there must be repeated here and in
// Bare::le.
double camadaLe(bd::Conexao& con, Totais& tot) {
  QElapsedTimer t;
  t.start();
  bd::Transacao tr(con);
  bd::Comando c(con, QStringLiteral("SELECT IDSERVIDOR, IDEVENTO, N_VALOR, I_PRAZO, D_DATA, NOME "
                                    "FROM %1 WHERE MES = :M AND ANO = :A")
                         .arg(tabela(0)));
  // Every inserted row has month 01 and year 2020, so the filter returns the whole table.
  c.definir(QStringLiteral("M"), QStringLiteral("01"));
  c.definir(QStringLiteral("A"), QStringLiteral("2020"));
  bd::Cursor cur = c.abrir(tr);
  while (cur.proximo()) {
    tot.letras += cur.texto(0).size() + cur.texto(1).size() + cur.texto(5).size();
    tot.centavos += cur.dinheiro(2).centavos();
    tot.prazos += cur.inteiro(3);
    tot.dias += cur.data(4).day();
  }
  tr.confirmar();
  return t.nsecsElapsed() / 1e6;
}

// The same work on the bare interface: one message layout fixed by hand.
struct Bare {
  // `m` must stay declared before `st`: members are initialised in declaration order, and `st` is
  // built from `m`.
  IMaster* m = fb_get_master_interface();
  ThrowStatusWrapper st{m->getStatus()};
  IAttachment* att = nullptr;

  explicit Bare(const QByteArray& caminho) {
    IXpbBuilder* dpb = m->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
    dpb->insertString(&st, isc_dpb_lc_ctype, "WIN1252");
    // The parameter block lends its buffer to this call, so it is disposed of only afterwards. The
    // WIN1252 set named in it is the one texto() encodes to and le() decodes from.
    att = m->getDispatcher()->attachDatabase(&st, caminho.constData(), dpb->getBufferLength(&st),
                                             dpb->getBuffer(&st));
    dpb->dispose();
  }
  ~Bare() {
    // Detaching reports through `st`, so the status goes last.
    att->detach(&st);
    st.dispose();
  }

  // Writes column `i` as a VARCHAR: a two-byte length, then the characters without terminator.
  // "105" becomes the length 3 and three bytes. The text must fit the declared column; the longest
  // name of a default run has 19 characters out of 40. The null indicator lies at an offset of its
  // own, and zero there means "not null".
  static void texto(unsigned char* buf, IMessageMetadata* meta, ThrowStatusWrapper* st, unsigned i,
                    const QString& s) {
    const QByteArray b = win1252::codificarOuFalhar(s);
    unsigned char* p = buf + meta->getOffset(st, i);
    const auto n = static_cast<unsigned short>(b.size());
    std::memcpy(p, &n, 2);
    std::memcpy(p + 2, b.constData(), n);
    short nulo = 0;
    std::memcpy(buf + meta->getNullOffset(st, i), &nulo, 2);
  }

  double insere(int n, int rodada) {
    QElapsedTimer t;
    t.start();
    const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                 isc_tpb_rec_version, isc_tpb_wait};
    ITransaction* tr = att->startTransaction(&st, sizeof tpb, tpb);
    const QByteArray sql = QStringLiteral(
                               "INSERT INTO %1 (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, "
                               "N_VALOR, I_PRAZO, D_DATA, NOME) VALUES "
                               "(?,?,?,?,?,?,?,?,?)")
                               .arg(tabela(rodada))
                               .toLatin1();
    // Length 0 tells Firebird that the SQL ends at its null byte, and 3 is the SQL dialect. The
    // prefetch flag brings the column layouts along with the prepare.
    IStatement* s =
        att->prepare(&st, tr, 0, sql.constData(), 3, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* meta = s->getInputMetadata(&st);
    // One message buffer serves all rows; each pass overwrites every column before executing.
    std::vector<unsigned char> buf(meta->getMessageLength(&st));
    // Offsets looked up per row, as a program without its own layer would.
    const ISC_DATE dia = ISC_DATE(QDate(2020, 1, 31).toJulianDay() - 2400001);
    for (int i = 0; i < n; ++i) {
      texto(buf.data(), meta, &st, 0, servidor(i));
      texto(buf.data(), meta, &st, 1, QStringLiteral("01"));
      texto(buf.data(), meta, &st, 2, QStringLiteral("2020"));
      texto(buf.data(), meta, &st, 3, evento(i));
      texto(buf.data(), meta, &st, 4, i % 3 ? QStringLiteral("C") : QStringLiteral("D"));
      const qint64 v = i * 7 + 1;
      // NUMERIC(15,2) travels as a 64-bit integer scaled by 100, so the cents go in unchanged.
      std::memcpy(buf.data() + meta->getOffset(&st, 5), &v, 8);
      const qint32 p = 999;
      std::memcpy(buf.data() + meta->getOffset(&st, 6), &p, 4);
      std::memcpy(buf.data() + meta->getOffset(&st, 7), &dia, 4);
      texto(buf.data(), meta, &st, 8, nome(i));
      // Columns 5 to 7 are written without texto(), so their null indicators are set here.
      for (unsigned k = 5; k <= 7; ++k) {
        short nulo = 0;
        std::memcpy(buf.data() + meta->getNullOffset(&st, k), &nulo, 2);
      }
      s->execute(&st, tr, meta, buf.data(), nullptr, nullptr);
    }
    // The metadata has its own reference to give back. A successful free or commit also releases
    // its interface, so neither pointer may be used after it.
    meta->release();
    s->free(&st);
    tr->commit(&st);
    return t.nsecsElapsed() / 1e6;
  }

  // The counterpart of camadaLe: same columns, same rows, same sums added to `tot`. The filter
  // values stand in the SQL as literals, so there is no input message to fill.
  double le(Totais& tot) {
    QElapsedTimer t;
    t.start();
    const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                 isc_tpb_rec_version, isc_tpb_wait};
    ITransaction* tr = att->startTransaction(&st, sizeof tpb, tpb);
    const QByteArray sql = QStringLiteral(
                               "SELECT IDSERVIDOR, IDEVENTO, N_VALOR, I_PRAZO, D_DATA, "
                               "NOME FROM %1 WHERE MES = '01' AND ANO = '2020'")
                               .arg(tabela(0))
                               .toLatin1();
    IStatement* s =
        att->prepare(&st, tr, 0, sql.constData(), 3, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* meta = s->getOutputMetadata(&st);
    std::vector<unsigned char> buf(meta->getMessageLength(&st));
    // The two null pointers are the absent input message; `meta` fixes the layout in which each
    // fetched row lands in `buf`.
    IResultSet* rs = s->openCursor(&st, tr, nullptr, nullptr, meta, 0);
    // The reverse of texto(): reads the length, then decodes that many bytes to a QString, so that
    // `letras` counts characters as the data layer's side does. It relies on the inserts never
    // storing a null.
    auto txt = [&](unsigned i) {
      const unsigned char* p = buf.data() + meta->getOffset(&st, i);
      unsigned short n;
      std::memcpy(&n, p, 2);
      return win1252::decodificar(reinterpret_cast<const char*>(p + 2), n);
    };
    // The end of the rows ends the loop; an error leaves it as an FbException, thrown by the
    // status wrapper.
    while (rs->fetchNext(&st, buf.data()) == IStatus::RESULT_OK) {
      tot.letras += txt(0).size() + txt(1).size() + txt(5).size();
      qint64 v;
      std::memcpy(&v, buf.data() + meta->getOffset(&st, 2), 8);
      tot.centavos += v;
      qint32 p;
      std::memcpy(&p, buf.data() + meta->getOffset(&st, 3), 4);
      tot.prazos += p;
      ISC_DATE d;
      std::memcpy(&d, buf.data() + meta->getOffset(&st, 4), 4);
      // Undoes the shift made in insere: 58879 + 2400001 is 31 January 2020 again, so each row
      // adds 31.
      tot.dias += QDate::fromJulianDay(d + 2400001).day();
    }
    rs->close(&st);
    meta->release();
    s->free(&st);
    tr->commit(&st);
    return t.nsecsElapsed() / 1e6;
  }
};

// Round `r` of both sides, the data layer going first in even rounds.
template <typename A, typename B>
void alternando(int r, const A& camada, const B& nua) {
  // Over five rounds the data layer leads in 0, 2 and 4, the bare side in 1 and 3, so neither
  // always runs on what the other has just warmed up.
  if (r % 2 == 0) {
    camada();
    nua();
  } else {
    nua();
    camada();
  }
}

// One operation's line: both times, their ratio and its goal.
void imprime(const char* operacao, const double t[2], double meta) {
  // 600 ms against 500 ms is 1.20. The goal is judged on the unrounded ratio: 1.304 prints as 1.30
  // and still misses a goal of 1.30.
  const double razao = t[0] / t[1];
  std::printf("%s data layer %.0f ms, bare interface %.0f ms, ratio %.2f (goal: within %.2f, %s)\n",
              operacao, t[0], t[1], razao, meta, razao <= meta ? "met" : "missed");
}

}  // namespace

// Returns 1 when an operation inside the try block fails or the two sides read different data; a
// missed goal is only printed.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
  QTemporaryDir dir;
  const QString camCamada = QDir(dir.path()).filePath(QStringLiteral("CAMADA.FDB"));
  const QString camBare = QDir(dir.path()).filePath(QStringLiteral("BARE.FDB"));
  bd::OpcoesCriacao o;
  // Both files are created with the same options, so the write setting favours neither side.
  o.escritaForcada = false;
  for (const QString& c : {camCamada, camBare}) {
    bd::Conexao con;
    bd::ParametrosConexao p;
    p.banco = c;
    con.criarBanco(p, o);
    // All the tables exist before any clock starts.
    for (int r = 0; r < kInsercoes; ++r)
      con.executar(QString::fromLatin1(kTabela).arg(tabela(r)));
  }

  // Larger than any real time, so the first round's result always replaces it.
  double tIns[2] = {1e300, 1e300}, tLe[2] = {1e300, 1e300};
  Totais tc, tb;
  try {
    // Each side writes into its own file.
    bd::Conexao con;
    bd::ParametrosConexao p;
    p.banco = camCamada;
    con.abrir(p);
    Bare bare(camBare.toLocal8Bit());
    for (int r = 0; r < kInsercoes; ++r)
      alternando(
          r, [&] { tIns[0] = std::min(tIns[0], camadaInsere(con, n, r)); },
          [&] { tIns[1] = std::min(tIns[1], bare.insere(n, r)); });
    for (int r = 0; r < kLeituras; ++r) {
      // Cleared each round, so that the totals compared below hold one complete read, the last.
      tc = {};
      tb = {};
      alternando(
          r, [&] { tLe[0] = std::min(tLe[0], camadaLe(con, tc)); },
          [&] { tLe[1] = std::min(tLe[1], bare.le(tb)); });
    }
  } catch (const FbException& e) {
    // Firebird's exception carries a status vector, which formatStatus turns into text.
    char buf[512];
    fb_get_master_interface()->getUtilInterface()->formatStatus(buf, sizeof buf, e.getStatus());
    std::fprintf(stderr, "%s\n", buf);
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  // Checked before printing, because a ratio between sides that did different work would mean
  // nothing.
  if (tc.centavos != tb.centavos || tc.letras != tb.letras || tc.prazos != tb.prazos ||
      tc.dias != tb.dias) {
    std::fprintf(stderr, "the two sides read different data\n");
    return 1;
  }
  std::printf("rows: %d\n", n);
  imprime("insert:", tIns, kMetaInsercao);
  imprime("read:  ", tLe, kMetaLeitura);
  return 0;
}
