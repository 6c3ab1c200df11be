#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "app/nucleo/FimDaGravacao.h"
#include "payroll/ferramentas/Comum.h"

namespace cad {
struct DescricaoProcura;
}

// Pieces the bulk tools' windows share.
namespace ferramentas {

// A code typed where the lookup `procura` picks one, taken as if picked there: "0" put in
// front of it up to the lookup's key width, and the session variables of its choice (code,
// name and the others) set from the lookup's row of that code, or all emptied when no row
// has it. Answers the code as padded. Throws bd::ErroBanco.
QString EscolhaDigitada(const cad::DescricaoProcura& procura, const QString& digitado);

// Runs a tool's read; a failure is logged and shown, and answers false.
bool ExecutaFerramenta(const QString& contexto, const std::function<void()>& corpo);
// Runs a tool's write; a failure is logged and its end told by its cause (FimDaGravacao: what
// was and was not written), and answers false.
bool ExecutaFerramenta(const QString& contexto, const FimDaGravacao& fim,
                       const std::function<void()>& corpo);

// The summary of the rows a run left out, when there are any.
void MostraIgnorados(const QList<Ignorado>& ignorados);

// The end of a tool's run: what it did and where, an information; with the rows it left out
// after it, a warning, which the clerk must read.
void MostraFimDaFerramenta(const QString& feito, const QList<Ignorado>& ignorados = {});

// "1 servidor", "3 servidores": a count with its noun.
QString Quantos(int n, const char* um, const char* varios);

}  // namespace ferramentas
