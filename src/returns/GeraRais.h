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
// The dialog's caption, "Gerar Arquivo GDRAIS 2020 - Ano Base 2019" (the years empty for 0),
// which the refusals name for a value typed there.
QString TituloJanela(int anoBase);

// The dialog's inputs, used as typed.
struct Pedido {
  int anoBase = kAnoBasePadrao;
  QString dia, mes, ano;          // the date of generation
  QString cnpjMensal, cnpjAnual;  // union and associative contributions
};

// The amounts as the file writes them: cents zero-filled to 9. The record refuses a negative
// amount or one of ten million or more, naming the employee and what the amount is of.
QString Valor9(Dinheiro valor);

struct Resultado {
  bool gravado = false;
  // The end message, or the refusal or the write's reason; empty when the clerk chose not
  // to write over the earlier file.
  QString mensagem;
  int vinculos = 0;
};

// The end message's count of the bonds written: "Vínculos no arquivo: 6.".
QString VinculosNoArquivo(int vinculos);

// The refusal of a base year other than kAnoBasePadrao, naming it; empty for that year.
QString RecusaAnoBase(int anoBase);

// Writes `caminho` for the request. Every field of the file reads the register's value by its
// kind (the CPF, PIS, CNPJ, CEI, CBO, CEP, telephone, IBGE and CNAE codes by their digits
// however they are stored, names that must be there), and the writer first runs as a rehearsal
// that writes nothing: whatever it finds wrong refuses the run at once, naming every register
// row at fault and the value as stored, with the dialog's date of generation, the bonds' dates,
// one CPF or PIS under two names, and an employee the year paid whose dates cannot be true.
// Nothing is written (an earlier file stays) either with no qualifying bond, for a base year
// other than kAnoBasePadrao, or when nobody listed had remuneration in the year. `confirma` is
// asked once all of that passed, before an existing file is replaced. Each bond carries what
// the register says of it: the bond type (TipoDoVinculo), the weekly hours of its December
// position as the RAIS takes them (arquivos::HorasSemanaisDoArquivo), the contract salary in
// force at the year's end (the whole month's salary of the latest monthly period of the year
// that pays one, calculo::SalarioDoMesInteiro of its salary events, evento::kSalarioContratual,
// or of the commission), its leaves of the year (AfastamentosDaRais). The end message says how many
// bonds the file holds (VinculosNoArquivo), names every bond of the base year the selection leaves
// out (in force on some day of it, or paid in it), with the reason, the bonds written with the
// file's defaults or where the register does not tell the value, contradicts itself or holds one
// the layout does not take (the CBO 411010 and 40 weekly hours without the December position's,
// hours outside 1 to 44 or with a fraction, a contract salary no payroll pays, schooling "00", the
// race 2, the bond type 31, a work card that is not digits), and the leaves of the year the
// record cannot carry (AfastamentosDaRais: a fourth, one the RAIS has no motive for). None of
// those refuses the file.
// Throws bd::ErroBanco on a database failure.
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
