#pragma once

#include <QString>
#include <QStringList>
#include "app/arquivos/Catalogo.h"

#include "app/dados/Linha.h"
#include "app/dados/uDinheiro.h"
#include "returns/ConfereRetorno.h"

namespace bd {
class Conexao;
}

// The yearly RAIS return: a responsible-person record, the body's establishment record, one
// record per employment bond in CPF order and a closing record, each 551 characters.
// Written whole or not at all; nothing in the database changes.
namespace rais {

inline constexpr int kTamanhoRegistro = 551;
// The base year whose record layout the file is written in.
inline constexpr int kAnoBasePadrao = 2019;

// "GDRAIS<reference year>.TXT".
QString NomeArquivo(int anoBase);

// The dialog's inputs, used as typed.
struct Pedido {
  int anoBase = kAnoBasePadrao;
  QString dia, mes, ano;          // the date of generation
  QString cnpjMensal, cnpjAnual;  // union and associative contributions
};

// The amounts as the file writes them: cents zero-filled to 9. A negative amount or one of
// ten million or more is refused (arquivos::ErroArquivo) naming `campo`.
QString Valor9(Dinheiro valor, const QString& campo);
// The CBO "4110.10" as "411010".
QString Cbo(const QString& cbo);

struct Resultado {
  bool gravado = false;
  // The end message, or the refusal or the write's reason; empty when the clerk chose not
  // to write over the earlier file.
  QString mensagem;
  int vinculos = 0;
};

// The refusal of a base year other than kAnoBasePadrao, naming it; empty for that year.
QString RecusaAnoBase(int anoBase);

// Writes `caminho` for the request. Nothing is written (an earlier file stays) with no
// qualifying bond, for a base year other than kAnoBasePadrao, or when a value does not fit
// its field; nor while the body's CNPJ, the responsible's inscription, CPF or birth date, a
// contribution CNPJ (zeros for none), a bond's CPF, PIS or birth date is missing or wrong,
// one CPF or PIS carries two names, an employee the year paid has impossible dates, or
// nobody listed had remuneration in the year (each fault named). `confirma` is asked once
// all of that passed, before an existing file is replaced. The end message names the
// employees the year paid that the selection leaves out (with the reason) and the bonds
// without a December record, whose CBO is the default. Throws bd::ErroBanco on a database
// failure.
Resultado Gera(bd::Conexao& con, const Pedido& p, const QString& caminho,
               const retornos::ConfirmaSubstituir& confirma = {});
// How many bonds the file would report.
int ContaVinculos(bd::Conexao& con, int anoBase);
// The bonds the file would report, in its order, with the columns of ColunasVinculos: the
// register's values as the clerk checks them before the file (the race, sex and CBO with the
// file's defaults, the December position as '0000' when the bond has none). Throws
// bd::ErroBanco.
bd::Linhas ListaVinculos(bd::Conexao& con, int anoBase);
const QStringList& ColunasVinculos();

// Every record layout this file writes, for the checks that run over all layouts.
arquivos::Catalogo Leiautes();

}  // namespace rais
