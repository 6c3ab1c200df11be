#pragma once

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

#include "app/dados/ErroFolha.h"
#include "app/dados/Leituras.h"
#include "app/dados/TextoDeEntrada.h"
#include "app/dados/uDinheiro.h"

// The spreadsheets the imports receive are ".csv" files, read here without any spreadsheet
// program: rows numbered from 1, columns named by letters ("A" .. "CJ"), each cell's text as
// the file writes it. The delimiter is found on the first line (";", "," or tab). Cells are read
// as RFC 4180 reads them: a quote opens a quoted cell only as the cell's first character (a
// quote anywhere else is a character of the cell), a quoted cell may hold the delimiter, line
// ends and doubled quotes, and after its closing quote only blanks may come before the next
// delimiter or line end. The file is read by the one reader of inbound text (texto_entrada:
// Unicode by its mark, a file with a NUL and no mark refused as no text); a file without a mark
// is UTF-8 when its lines are UTF-8, Windows-1252 when they are not.
//
// What the bytes do not say is never read: a sheet is refused (ErroImportacao), naming each line
// at fault, for a quoted cell still open at the end of the file, text after a closing quote, a
// file mixing UTF-8 and Windows-1252 lines, bytes of a Unicode file that are no Unicode text, a
// byte-order mark in the middle, or a control character (other than tab and the line ends a
// quoted cell may hold). What its layout cannot take (a short or long line, a last line that
// may have been cut) is refused by the layout (ExigeLeiaute).
//
// A sheet keeps the file's bytes and where each row lies in them; a cell is decoded when it is
// asked for. So a sheet takes little more memory than its file (a text and a list per cell took
// about 18 times as much).
namespace planilha {

// What the imports show when the file cannot be read, before the system's reason.
inline const QString kPlanilhaIncompativel = QStringLiteral("Versão do Ms-ExcelIncompatível");

// A file that cannot be opened or read; the text is the system's reason.
class ErroPlanilha : public ErroFolha {
 public:
  explicit ErroPlanilha(const QString& texto) : ErroFolha(texto) {}
};

// A sheet an import refuses for what it holds, with the message for the clerk; nothing was
// changed.
class ErroImportacao : public ErroFolha {
 public:
  explicit ErroImportacao(const QString& texto) : ErroFolha(texto) {}
};

// What the clerk is told of a sheet without a data line.
inline const QString kPlanilhaSemDados = QStringLiteral(
    "Atenção, procedimento cancelado! O arquivo não tem nenhuma linha de dados (está vazio, só "
    "tem linhas em branco ou só o cabeçalho).\n\nNada foi importado.");

// Column number from 1 for letters "A" .. "Z", "AA" ..; 0 for anything else.
int NumeroColuna(QStringView letras);

// Reading the cells of one row splits that row once and keeps its cells until another row is
// read: an object is for one thread at a time.
class PlanilhaCsv {
 public:
  // Reads the whole file; throws ErroPlanilha, naming the file, when it cannot be opened or
  // read or is no text, and ErroImportacao, naming each line, when its bytes are not a sheet
  // (above).
  static PlanilhaCsv abre(const QString& caminho);
  // The same from the file's bytes (`arquivo` names it in a refusal).
  static PlanilhaCsv deBytes(const QByteArray& bytes, const QString& arquivo = {});

  // The last row with a non-empty cell (0 for a sheet with none); blank rows before it count.
  int ultimaLinha() const { return ultimaLinha_; }
  // The cell's text; empty outside the sheet or for a column name that is no letters.
  QString celula(int linha, QStringView coluna) const;
  QString celula(int linha, int coluna) const;
  // How many cells the row has (0 outside the sheet), empty ones at its end included.
  int colunas(int linha) const;
  // Whether the cell is written in quotes, which keep a delimiter inside it.
  bool entreAspas(int linha, int coluna) const;
  // Whether every cell of the row is empty.
  bool linhaVazia(int linha) const;
  // Whether every cell of the row is empty or blanks only.
  bool linhaEmBranco(int linha) const;
  // Whether a row from `primeira` on has a cell with more than blanks.
  bool temDados(int primeira) const;
  QChar delimitador() const { return delimitador_; }
  // Whether a line end follows the last used row (it is whole, as far as the file says).
  bool terminada() const { return terminada_; }

 private:
  static PlanilhaCsv deLido(texto_entrada::Lido lido);
  // The problems of the file's bytes, each naming its line; empty when it is a sheet.
  QStringList confereBytes() const;
  int quantidadeLinhas() const { return int(limites_.size() / 2); }
  // The cells of the row as [start, end) pairs in bytes_; empty outside the sheet.
  const QList<qsizetype>& celulasDaLinha(int linha) const;
  QString decodifica(qsizetype inicio, qsizetype fim) const;

  QByteArray bytes_;
  bool utf8_ = false;
  // Row r (from 1) lies in bytes_ from limites_[2r-2] to limites_[2r-1], its line end left out.
  QList<qsizetype> limites_;
  int ultimaLinha_ = 0;
  QChar delimitador_ = u';';
  bool terminada_ = true;
  // Unicode by its mark: its invalid sequences were read as U+FFFD.
  bool marcada_ = false;
  mutable int linhaLida_ = 0;
  mutable QList<qsizetype> celulasLidas_;
};

// The layout of a sheet as its import reads it, declared once in Leiautes.h.
struct Leiaute {
  QString nome;      // "planilha mensal": how a refusal names the sheet
  int primeira = 1;  // the first data row (2 after a heading)
  // The last column the import reads: a cut there changes what is stored.
  int lidas = 0;
  // The last column the layout has; cells past it must be empty. 0: the heading's last, and
  // at least `lidas` (a sheet whose columns past those the import reads are known only by its
  // heading).
  int largura = 0;
  // The cells a data row must have: fewer is a line cut short or split otherwise.
  int minimo = 0;
  // Whether a sheet without a data line is read (as no rows) rather than refused.
  bool semDados = false;
};

// Checks the sheet by its layout before an import reads it, and refuses it (ErroImportacao)
// naming every line at fault, nothing changed. A sheet without a data line from `primeira` on
// is refused as kPlanilhaSemDados, unless its layout takes one (`semDados`): every import
// calls this before anything is deleted, and an empty file must never empty the tables
// without a word. A data row (blank
// rows are skipped) with fewer cells than `minimo`, or with something past the layout's width,
// is refused; so is the last data row of a file that does not end with a line end when it
// stops within the columns the import reads: a cut may lie in any of them, in the middle of a
// cell ("1500" cut to "15"), and no count of cells tells it.
void ExigeLeiaute(const PlanilhaCsv& planilha, const Leiaute& leiaute);

// A cell's text as a refusal quotes it: at most its first 60 characters, "…" after them when
// the cell goes on (a whole line pasted into one cell would fill the message).
QString TrechoDaCelula(const QString& texto);

// Whether an amount cell cannot be read for sure. In a sheet separated by commas an amount
// such as 10,00 written without quotes becomes two cells, "10" and "00", and the first alone
// reads as another amount. There an amount outside quotes is taken only in the form no comma
// can have split, with a decimal point and one or two decimals ("10.00"); any other is
// ambiguous. Never in a sheet separated by ";" or tabs, nor for an empty cell.
bool ValorAmbiguo(const PlanilhaCsv& planilha, int linha, int coluna);

// Refuses (ErroImportacao) the sheet for an ambiguous amount cell, naming its row and column
// ("Q") and quoting it, before anything is changed.
[[noreturn]] void RecusaValorAmbiguo(const PlanilhaCsv& planilha, int linha, int coluna,
                                     const QString& letras);

// The amount of a cell, read as every amount is (Dinheiro::deTexto; digits alone as
// `soDigitos` says: the legacy monthly and employee sheets write the cents last, the
// consignment sheets whole reais). Refused (ErroImportacao) naming the row and the column and
// quoting the cell when it holds no amount (`oque` says what: "valor inválido"), or when the
// sheet leaves it ambiguous (ValorAmbiguo). Whether it fits its column is the column's check.
Dinheiro ValorNaPlanilha(const PlanilhaCsv& planilha, int linha, int coluna,
                         leitura::SoDigitos soDigitos, const QString& oque);

}  // namespace planilha
