#pragma once

#include <QString>
#include <span>

#include "app/dados/Valor.h"

class QWidget;

// What the main menu's handlers touch on the forms they open, besides the widgets they find
// by object name (Botao_AtivaDesativa, GroupBox1, ED_NSA, ...). Forms of every subsystem
// implement these so that the menu can open them without knowing their classes.

// A data set of a form (cdsDados, cdsOrgao, cdsParametros, ...): its query with named
// parameters, closed and reopened by the menu before the form is shown.
class IConjuntoDados {
 public:
  virtual ~IConjuntoDados() = default;
  virtual void fechar() = 0;
  // Sets a parameter of the query for the next abrir(); throws for a name the query lacks.
  virtual void definirParametro(const QString& nome, const bd::Valor& valor) = 0;
  // Runs the query with the parameters set; a database error comes out as bd::ErroBanco.
  virtual void abrir() = 0;
};

// A form with named data sets (the agreements register, the consignment imports, ...).
class IFormularioComDados {
 public:
  virtual ~IFormularioComDados() = default;
  // The data set of that name (names compare exactly, as the forms spell them), or null. A
  // listing report form raises instead: a name it does not know is a fault of its wiring.
  virtual IConjuntoDados* conjunto(const QString& nome) = 0;
};

// The session-period parameters a listing's data set takes, as text, in this order: MES :=
// MesFolha, ANO := AnoFolha. A data set that takes them also takes the menu item's fixed
// filters (SITUACAO, VINCULO, IDSECRETARIA); one that takes none is opened as it is.
enum class PeriodoDoConjunto { Nenhum, Ano, MesEAno };

struct ConjuntoDaListagem {
  const char* nome;  // as the form spells it: cdsOrgao, cdsDados, cdsUsuarios, cdsdados, ...
  PeriodoDoConjunto periodo = PeriodoDoConjunto::Nenhum;
};

// The period a listing's header label Exercicio shows.
enum class Exercicio {
  Ano,          // "Exercício : AAAA"
  MesAno,       // "Exercício : MM/AAAA"
  FolhaMesAno,  // "Folha : MM/AAAA"
};

// What the main menu opens on a listing form before its preview, as the form declares it
// where it is registered: its data sets in opening order and the period of its header.
struct AberturaListagem {
  std::span<const ConjuntoDaListagem> conjuntos;
  Exercicio exercicio = Exercicio::Ano;
};

// A listing report form (TFrm_RelatorioNN) as the menu's listing handlers use it:
// - data sets: those its opening declares (AberturaListagem), most often cdsOrgao (the
//   first ORGAO row, for the header and its logo; absent from the payslip-service listings)
//   and the rows to list (cdsDados; cdsUsuarios in the two group listings; cdsdados in the
//   payslip-batch listing);
// - the header labels Estado, EMPRESA, Exercicio and Titulo;
// - the report QR_Relatorio, whose modal preview offers printing and the export formats.
// The form is created for one listing and destroyed after its preview closes.
class IFormularioListagem : public IFormularioComDados {
 public:
  // Sets a header label's text; throws for a label the report lacks.
  virtual void defineRotulo(const QString& nome, const QString& texto) = 0;
  // Lays the report out and shows its preview modally, over `dono`.
  virtual void visualizar(QWidget* dono) = 0;
};
