#pragma once

#include <QString>
#include <QTemporaryDir>
#include <functional>

#include "app/dados/Conexao.h"

// The legacy client database of the imports: a Firebird file of its own, in a temporary
// folder, filled by `preparar` (its tables and rows) and reached as the installation setting
// says (Global.BancoTamaril points at it).
class BancoLegadoTeste {
 public:
  explicit BancoLegadoTeste(const std::function<void(bd::Conexao&)>& preparar = {});
  QString arquivo() const;

  // Another database of an older system at `arquivo` (a path of the test's folder), filled
  // by `preparar`; no setting is changed.
  static void CriaEm(const QString& arquivo, const std::function<void(bd::Conexao&)>& preparar);

 private:
  QTemporaryDir dir_;
};
