#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>
#include "app/arquivos/Catalogo.h"

#include "app/dados/uDinheiro.h"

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
QString Caminho(const QString& pastaSistema, const QString& mes, const QString& ano);
// A remuneration in general number format: no trailing decimal zeros, decimal comma.
QString Remuneracao(Dinheiro valor);

struct Linhas {
  QVector<QStringList> linhas;  // the twelve values of every employee's line, by name
  qint64 naFolha = 0;           // of them, the employees with a month record of the period
};
// Column indexes of a line's values.
inline constexpr int kColunaId = 1, kColunaNome = 2, kColunaPis = 3;
// Reads the lines in one transaction. Throws bd::ErroBanco.
Linhas Carrega(bd::Conexao& con, const QString& mes, const QString& ano, const QString& cnpj);

// The checks of what the list would carry: the body's CNPJ, and every employee whose PIS is
// there but wrong (one not there is an empty column: not everyone of the register has one).
// The refusal, or nothing.
std::optional<QString> Confere(const QString& cnpj, const Linhas& linhas);

struct Resultado {
  bool gravado = false;
  bool recusado = false;  // refused for its data (a warning), not a failure to write
  bool desistiu = false;  // `podeGravar` said no: nothing written
  QString mensagem;
  qint64 linhas = 0;
  // Employees with a month record of the period: with none, every line is the register's
  // with remuneration 0.
  qint64 naFolha = 0;
};
// Reads the period's employees and entries, checks them and writes `caminho`; once every
// check passed and before anything is written, `podeGravar` is asked when given.
Resultado Gera(bd::Conexao& con, const QString& mes, const QString& ano, const QString& cnpj,
               const QString& caminho, const std::function<bool()>& podeGravar = {});

// Every record layout this file writes, for the checks that run over all layouts.
arquivos::Catalogo Leiautes();

}  // namespace manadcsv
