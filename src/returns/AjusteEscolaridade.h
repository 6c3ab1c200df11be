#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "app/dados/CausaDaMaquina.h"
#include "app/dados/Progresso.h"

namespace bd {
class Conexao;
}

// The RAIS schooling code of every employee filled from the register's schooling code.
namespace escolaridade {

// The RAIS code of a register schooling code; any unknown one, empty included, is "05".
QString CodigoRais(const QString& idEscolaridade);

struct Resultado {
  int ajustados = 0;
  int falhas = 0;               // rows that could not be written, skipped and logged
  QStringList naoAjustados;     // their employees, in order
  bool conexaoPerdida = false;  // the connection lost: the work stopped there
  // A fault of the machine (a full disk, a permission): every row after would meet it, and
  // the work stopped there.
  std::optional<bd::FalhaDaMaquina> maquina = std::nullopt;
  int naoTentados = 0;  // employees after it
};

// One update per employee, each committed on its own; a failing row is skipped, and a lost
// connection or a fault of the machine stops the work. Reports the progress (position, total).
// Throws bd::ErroBanco when the employees cannot be read.
Resultado Ajusta(bd::Conexao& con, const Progresso& progresso = {});

// What the work did, for the clerk: success only when every employee was adjusted; otherwise
// how many were and how many not, and why.
QString TextoDoAjuste(const Resultado& r);

}  // namespace escolaridade
