#pragma once

#include "reports/uFrm_Relatorio.h"
#include "reports/uRelatoriosPeriodo.h"

// The employees who have an entry of one payroll event in a period: registration, name,
// CPF, position, instalment and total instalments and the entry's value, with the number of
// entries and their sum. The header has no logo; its third line names the filters or the
// range.
//
//   TFrm_ServidoresEventoFiltros  landscape, all employees under the selector's nine filters, with
//   the
//                     birth date; any value but zero (a negative entry subtracts); an
//                     empty list gives no page;
//   TFrm_ServidoresEventoCentros  active employees of a cost-centre range, positive values;
//   TFrm_ServidoresEventoLocacoes  active employees of a work-place range, positive values;
//   TFrm_ServidoresEventoVinculos  active employees of an employment-bond range, positive values;
//   TFrm_ServidoresEventoSemSalarioAutomatico  active employees whose month record does not launch
//   the salary
//                     automatically, any value but zero.
// The four portrait members print an empty list with one blank row and a count of zero.
class TFrm_ServidoresEvento : public TFrm_Relatorio {
 public:
  enum class Membro { Filtros, Centros, Locacoes, Vinculos, SemSalarioAutomatico };

  TFrm_ServidoresEvento(bd::Conexao& conexao, Membro membro);

  rel::Controle* Titulo2 = nullptr;  // the range, on the range members
  rel::Controle* TT1 = nullptr;

  // The opener's steps once the event is chosen: the entries of the event in the period
  // and scope, the body record and the header with the event in the title.
  void Abre(const ValoresPeriodo& valores, const QString& evento, const QString& nomeEvento);

  void PageHeaderBand1BeforePrint(rel::Banda& banda, bool& imprimir) override;
  void DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) override;

 private:
  Membro membro_;
};

class TFrm_ServidoresEventoFiltros : public TFrm_ServidoresEvento {
 public:
  explicit TFrm_ServidoresEventoFiltros(bd::Conexao& c)
      : TFrm_ServidoresEvento(c, Membro::Filtros) {}
};
class TFrm_ServidoresEventoCentros : public TFrm_ServidoresEvento {
 public:
  explicit TFrm_ServidoresEventoCentros(bd::Conexao& c)
      : TFrm_ServidoresEvento(c, Membro::Centros) {}
};
class TFrm_ServidoresEventoLocacoes : public TFrm_ServidoresEvento {
 public:
  explicit TFrm_ServidoresEventoLocacoes(bd::Conexao& c)
      : TFrm_ServidoresEvento(c, Membro::Locacoes) {}
};
class TFrm_ServidoresEventoVinculos : public TFrm_ServidoresEvento {
 public:
  explicit TFrm_ServidoresEventoVinculos(bd::Conexao& c)
      : TFrm_ServidoresEvento(c, Membro::Vinculos) {}
};
class TFrm_ServidoresEventoSemSalarioAutomatico : public TFrm_ServidoresEvento {
 public:
  explicit TFrm_ServidoresEventoSemSalarioAutomatico(bd::Conexao& c)
      : TFrm_ServidoresEvento(c, Membro::SemSalarioAutomatico) {}
};
