#pragma once

#include "employees/udmServidores.h"
#include "registers/uFrm_Cadastro.h"

class QLabel;

namespace srv {
// The SEFIP worker categories: code ("01" .. "26") and caption (code, " - ", description).
QVector<QPair<QString, QString>> CategoriasSefip();
// The RAIS schooling grades ("01" .. "13") and race or colour codes, the same way.
QVector<QPair<QString, QString>> EscolaridadesRais();
QVector<QPair<QString, QString>> RacasRais();
}  // namespace srv

// The employee register: the older register template over the employee record, with its
// ten tabs (personal data, the searches, the month's entries and switches, institutional
// data, dependants, bank data with the absence periods, return data with the maternity
// periods, the legacy import and the SIOPE and pension data). What is its own: the state of
// the session's period (a closed or not yet generated period opens read only, with its
// banner), the new number, the user's cost-centre credentials, the ordered checks of Salvar
// with the single-employee calculation, the entry buttons and the lists of the record.
class TFrm_Servidores : public TFrm_Cadastro {
  Q_OBJECT

 public:
  explicit TFrm_Servidores(QWidget* pai = nullptr);

  srv::SituacaoPeriodo situacaoPeriodo() const { return situacao_; }

  // The entry buttons of the "Financeiro" tab.
  void LancaCredito();
  void LancaDebito();
  void LancaHoraExtra(int percentual);
  void ExcluiEvento();
  // "Obtêm o Resultado": the single-employee calculation on the record while it is being
  // edited; nothing while browsing or while no calculation is registered.
  void ObtemResultado();

 private:
  TFrm_Servidores(srv::SituacaoPeriodo situacao, QWidget* pai);
  enum class TipoLancamento { Credito, Debito, HoraExtra };
  void lanca(TipoLancamento tipo, int percentual);

  srv::SituacaoPeriodo situacao_;
  QLabel* faixa_ = nullptr;
};
