#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "app/arquivos/Catalogo.h"
#include "app/arquivos/Problemas.h"
#include "app/dados/Periodo.h"
#include "app/dados/uDinheiro.h"
#include "app/naturezas/UnidadeAutonoma.h"

namespace bd {
class Conexao;
}

// The actuarial census of the body's own pension regime for one payroll month: the active
// employees, the retirees and the pensioners of bond "1", one ";" file each, with a header
// line and every line ended by ";". Written whole, Windows-1252 with CR LF. Database and file
// failures throw ErroFolha.
namespace atuarial {

enum class Populacao { Ativos, Aposentados, Pensionistas };

// "Ativos.csv", "Aposentados.csv", "Pensionistas.csv".
QString NomeArquivo(Populacao populacao);
// The layout of the file's person lines: its fields are the file's columns, with the kind of
// each value of the register.
const arquivos::LeiauteLista& Leiaute(Populacao populacao);
// The organ's values each line carries (CNPJ and name), checked once per organ.
const arquivos::LeiauteLista& LeiauteOrgao();
// The file's columns in order (69, 63, 31).
QStringList Colunas(Populacao populacao);

// The dialogs' lists. Each item begins with the one-character code the file receives; the
// first item is what the list starts on.
const QStringList& ItensComposicao();
const QStringList& ItensPoder();
// The covered populations of the population's file (none for pensioners, whose file has no
// such column).
const QStringList& ItensPopulacao(Populacao populacao);
// The retirement kinds (retirees only; none for the other files).
const QStringList& ItensTipoBeneficio(Populacao populacao);
// The code of a list item: its first character.
QString CodigoDoItem(const QString& item);

// The codes chosen in the dialog's lists and the chosen secretariat ("TODA": all). Made for
// one file, every code starts as the first item of that file's own list (retirees: "4 - Civis
// aposentados"), so that no default is wrong for a file; a list the file lacks leaves its
// code empty.
struct Escolhas {
  explicit Escolhas(Populacao populacao);
  QString composicao, poder, populacao, tipoBeneficio, secretaria;
};

// The session's period and body, and, for the census by unit, the installation's unit list.
struct Sessao {
  Periodo periodo;
  QString orgaoCnpj, orgaoNome;
  arquivos::Unidades listaOrgaos;
};

// How the organ of each person is named: the whole body, or the autonomous unit of the cost
// centre of his month record.
enum class Orgao { Corpo, UnidadeDoCentro };

using Passo = std::function<void()>;

// 2500,5 for 2.500,50; 1800 for 1.800,00; 0; -3,25.
QString Numero(Dinheiro valor);

// "TODAS" followed by "code-NAME" of every secretariat in code order.
QStringList Secretarias(bd::Conexao& con);

// Writes the population's file into `pasta` (which must exist). Answers the persons written.
// Codes that are not of the file's lists are refused (ErroFolha) before anything is written.
// CPFs are written in the register's mask. The file is written as the register stands;
// `problemas`, when given, receives what its lines found wrong (a CPF, the pension founder's
// included, missing or invalid, a PIS invalid, one CPF under two names, impossible dates of a
// bond, the organ's CNPJ) and the employees paid in the month that the census leaves out (of
// bond "1" in no population, of another bond with an RPPS contribution), for the end message.
int Gera(bd::Conexao& con, const QString& pasta, Populacao populacao, const Escolhas& escolhas,
         const Sessao& sessao, Orgao orgao, const Passo& passo = {},
         arquivos::ListaProblemas* problemas = nullptr);

// The layouts of the three files and of the organ's values.
arquivos::Catalogo Leiautes();

// The persons the file holds (the dialog's gauge).
int Conta(bd::Conexao& con, Populacao populacao, const Escolhas& escolhas, const Sessao& sessao);

// The file's rows read without writing anything (what the file costs the database), those of
// the paid employees it leaves out among them.
qint64 Le(bd::Conexao& con, Populacao populacao, const Escolhas& escolhas, const Sessao& sessao);

}  // namespace atuarial
