#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

#include "app/arquivos/Catalogo.h"
#include "app/dados/Periodo.h"
#include "app/dados/Progresso.h"
#include "app/dados/uDinheiro.h"

namespace arquivos {
class ArquivoRegistros;
}
namespace bd {
class Conexao;
}

// The MANAD remuneration list: every employee of the register with his remuneration for
// social-security purposes in one payroll period, ";"-separated. Written whole or not at all.
namespace manadcsv {

inline const QString kPasta = QStringLiteral("Exportar_MANAD");
inline const QString kCabecalho = QStringLiteral(
    "COMPETENCIA;IDSERVIDOR;NOME;PISPASEP;VINCULO;CARGO;D_ADMISSAO;AFASTAMENTO;CODAFASTAMENTO;"
    "REMUNERACAO;DECIMO;CNPJ;");

// The file of the period: Exportar_MANAD/MANAD_AAAAMM.csv under the program folder.
QString Caminho(const QString& pastaSistema, const Periodo& periodo);
// A remuneration in general number format: no trailing decimal zeros, decimal comma.
QString Remuneracao(Dinheiro valor);

// An employee of the register as the list writes him: his remuneration of the period is the
// gross pay of his month record (0 without one) less his entries of absences and indemnities.
struct Empregado {
  QString id, nome, pis, vinculo, cargo;
  QDate admissao;
  Dinheiro remuneracao;
  // What the register holds that the list's columns AFASTAMENTO, CODAFASTAMENTO and DECIMO do
  // not carry (they are written empty and 0): the thirteenth salary the period paid him (event
  // 200, inside the remuneration), his leaves of some day of the period's month, worded.
  Dinheiro decimo = {};
  QStringList afastamentos = {};
};
struct Linhas {
  QString competencia;        // AAAAMM
  QString cnpj;               // the body's, as the installation profile keeps it
  QVector<Empregado> linhas;  // every employee of the register, by name
  qint64 naFolha = 0;         // of them, the employees with a month record of the period
};
// Reads the lines in one transaction. Throws bd::ErroBanco.
Linhas Carrega(bd::Conexao& con, const Periodo& periodo, const QString& cnpj);

// What the end message adds naming each employee the register tells more of than the list
// declares: a thirteenth salary paid in the period (DECIMO is 0, the amount is inside
// REMUNERACAO), a leave of some day of the period's month (AFASTAMENTO and CODAFASTAMENTO are
// empty). Empty when there is none.
QString NaoDeclarados(const Linhas& linhas);

// Every line of the list written through `arquivo`, whose list gathers what they found wrong:
// the body's CNPJ missing or wrong, an employee's registration or name missing, a PIS that is
// there but wrong (one not there is an empty column: not everyone of the register has one), a
// missing admission date.
// `progresso` is told of each employee built.
void Escreve(const Linhas& linhas, arquivos::ArquivoRegistros& arquivo,
             const Progresso& progresso = {});
// The list rehearsed (nothing written): the refusal naming every line at fault, or nothing.
// `arquivo` names the file in the refusal.
std::optional<QString> Confere(const Linhas& linhas, const QString& arquivo = {});

struct Resultado {
  bool gravado = false;
  bool recusado = false;  // refused for its data (a warning), not a failure to write
  bool desistiu = false;  // `podeGravar` said no: nothing written
  QString mensagem;
  qint64 linhas = 0;
  // Employees with a month record of the period: with none, every line is the register's
  // with remuneration 0.
  qint64 naFolha = 0;
  // What the list wrote as the register does not mean it (an admission missing), and
  // NaoDeclarados: what the clerk must know the list does not declare.
  QString pendencias;
};
// Reads the period's employees and entries, checks them and writes `caminho`; once every
// check passed and before anything is written, `podeGravar` is asked when given. `progresso`
// advances with each employee's line as it is built and checked.
Resultado Gera(bd::Conexao& con, const Periodo& periodo, const QString& cnpj,
               const QString& caminho, const std::function<bool()>& podeGravar = {},
               const Progresso& progresso = {});

// Every record layout this file writes, for the checks that run over all layouts.
arquivos::Catalogo Leiautes();

}  // namespace manadcsv
