#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QPair>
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

// The online-payslip SQL scripts: one payroll month of one autonomous unit for the web table
// `retornos`, which the clerk runs on the web database. A DELETE of the month, then one
// multi-row INSERT with one row per payslip line (lines with an amount above zero), each row
// carrying the employee's running totals and consignable margin. Written whole (see
// ConjuntoArquivos), Windows-1252 with CR LF. Each row is a record of its script's layout: every
// text literal without accents, its quotes and backslashes doubled (arquivos::LiteralSql) so a
// name can neither break nor extend the script. Values reach the queries bound. Database and
// file failures throw ErroFolha.
namespace contracheque {

// The autonomous unit the scripts are for.
struct Unidade {
  QString id, nome, codigo, cnpj;
};
// The unit of the profile's list, as its line was read.
Unidade UnidadeDaLista(const arquivos::UnidadeAutonoma& unidade);

// The three scripts: the whole unit, the unit's employees in up to seven cost centres, and
// the portal shared by several bodies (37 columns, DELETE limited to the unit).
enum class Modelo { Geral, Centros, Portal };

// The body's identity the portal script prints on each payslip.
struct Orgao {
  QString nome, endereco, bairro, cep, cidade, uf, telefone, cnpj;
};

struct Pedido {
  Modelo modelo = Modelo::Geral;
  Periodo periodo;
  Unidade unidade;
  QStringList centros;  // Centros: the seven slot codes ("0000": none)
  Orgao orgao;          // Portal
};

// Called after each employee written.
using Passo = std::function<void()>;

// "script_032020_FUNDOMUNICIPALDESADE.sql".
QString NomeArquivo(const Periodo& periodo, const QString& nomeUnidade);

// The layout of a script's rows (the general and cost-centre scripts share one): its fields are
// the web table's columns, in order.
const arquivos::LeiauteLista& Leiaute(Modelo modelo);
// The unit's values the scripts carry or select by, checked once.
const arquivos::LeiauteLista& LeiauteUnidade();
// The body's values the portal prints on each payslip, checked once.
const arquivos::LeiauteLista& LeiauteOrgao();
// All of them.
arquivos::Catalogo Leiautes();

// The web table's columns, in order.
QStringList Colunas(Modelo modelo);

// --- Pieces of the script, exposed for the tests ---
// 1234.50, -12.50.
QString Valor(Dinheiro valor);
QString LinhaDelete(const Pedido& pedido);
QString CabecaInsert(Modelo modelo);

// The consignable margin: 30% of the base less the consigned amount, zero when not positive.
Dinheiro Margem(Dinheiro base, Dinheiro consignado);

// Writes the script into `pasta` (which must exist). Answers the employees selected. The CPF,
// the employee's key on the site, is written in the register's mask. The script is written as
// the register stands, and `problemas`, when given, receives what its rows found wrong (a CPF
// missing or invalid: he could not find his payslip; a PIS invalid; the unit's or, on the
// portal, the body's CNPJ) and the employees paid in the month that it leaves out, with the
// reason, for the end message. Two people under one CPF refuse it
// (arquivos::ErroArquivo naming both): on the site one would read the other's payslip.
int GeraScript(bd::Conexao& con, const QString& pasta, const Pedido& pedido,
               const Passo& passo = {}, arquivos::ListaProblemas* problemas = nullptr);
// The script's lines read without writing anything (what the script costs the database).
qint64 LeLinhas(bd::Conexao& con, const Pedido& pedido);

// The query of the employees the script selects (Funcionarios), with its columns IDSERVIDOR,
// SERVIDOR, CPF, D_ADMISSAO, VINCULO, CARGO, MES, ANO, and its parameters' values as text.
QString SqlFuncionarios(Modelo modelo);
QList<QPair<QString, QString>> ValoresDosParametros(const Pedido& pedido);

// One row of the employees listing.
struct Funcionario {
  QString matricula, nome, cpf, vinculo, cargo, mes, ano;
  QDate admissao;
};
// The employees the script selects, as the listing prints them: the general and cost-centre
// selections also those without a line, the portal only those with one.
QList<Funcionario> Funcionarios(bd::Conexao& con, const Pedido& pedido);

}  // namespace contracheque
