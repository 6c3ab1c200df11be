#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "payroll/ferramentas/Comum.h"

class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace cad {
struct DescricaoProcura;
}

// Pieces the bulk tools' windows share.
namespace ferramentas {

// A read-only code edit, a read-only name edit, a pick button and a clear button on a row
// of the grid; the pick shows the lookup and copies a chosen code and name.
struct CampoFiltro {
  QLineEdit* codigo = nullptr;
  QLineEdit* nome = nullptr;
};
CampoFiltro AdicionaFiltro(QGridLayout* grade, int linha, const QString& rotulo,
                           const char* nomeCodigo, const char* nomeNome, const QString& escolhe,
                           const QString& limpa, const QString& procura, QWidget* dono);

// The employee filters of the bulk tools (the group only when asked), one row each from
// `linha` on; the situation starts "ATIVO". Then the codes as the run takes them.
QList<CampoFiltro> AdicionaFiltrosServidor(QGridLayout* grade, int& linha, bool comGrupo,
                                           QWidget* dono);
Filtros FiltrosDe(const QList<CampoFiltro>& campos);

// A code typed where the lookup `procura` picks one, taken as if picked there: "0" put in
// front of it up to the lookup's key width, and the session variables of its choice (code,
// name and the others) set from the lookup's row of that code, or all emptied when no row
// has it. Answers the code as padded. Throws bd::ErroBanco.
QString EscolhaDigitada(const cad::DescricaoProcura& procura, const QString& digitado);

// A read-only edit named `nome`.
QLineEdit* EdicaoSomenteLeitura(const char* nome, QWidget* pai);
QPushButton* NovoBotao(const char* nome, const QString& legenda, QWidget* pai);

// Runs a tool's write; a failure is logged and shown, and answers false.
bool ExecutaFerramenta(const QString& contexto, const std::function<void()>& corpo);

// The summary of the rows a run left out, when there are any.
void MostraIgnorados(const QList<Ignorado>& ignorados);

}  // namespace ferramentas
