#pragma once

#include <QLineEdit>
#include <QList>
#include <QString>
#include <functional>

class QGridLayout;
class QWidget;

// The filter rows of the windows that pick employees for a bulk run or a file: each row a
// code and a name chosen in a lookup.
namespace cad {

// How a window runs what a button does, to catch and show a failure its own way; empty: the
// failure is logged under the registers' category and shown in the standard error box.
using Protecao = std::function<void(const std::function<void()>&)>;

// A read-only code edit, a read-only name edit, a pick button and a clear button on a row
// of the grid; the pick shows the lookup and copies a chosen code and name.
struct CampoFiltro {
  QLineEdit* codigo = nullptr;
  QLineEdit* nome = nullptr;
};
CampoFiltro AdicionaFiltro(QGridLayout* grade, int linha, const QString& rotulo,
                           const char* nomeCodigo, const char* nomeNome, const QString& escolhe,
                           const QString& limpa, const QString& procura, QWidget* dono,
                           const Protecao& protege = {});

// The nine employee filters, in their order (employee, situation, position, cost centre, work
// place, career plan, bond, bank, employee group): caption, the code and name edits' names,
// the pick and clear keys, the lookup.
struct DescricaoFiltroServidor {
  const char* rotulo;
  const char *codigo, *nome, *escolhe, *limpa, *procura;
};
inline constexpr int kQuantidadeFiltrosServidor = 9;
extern const DescricaoFiltroServidor kFiltrosServidor[kQuantidadeFiltrosServidor];

// The employee filters (the group only when asked), one row each from `linha` on; the
// situation starts "ATIVO".
QList<CampoFiltro> AdicionaFiltrosServidor(QGridLayout* grade, int& linha, bool comGrupo,
                                           QWidget* dono, const Protecao& protege = {});
// Puts the situation filter back to "ATIVO".
void SituacaoAtiva(const QList<CampoFiltro>& filtros);

// The codes of the employee filters, in the fields of a filter record (servidor .. grupo).
template <class Filtros>
Filtros FiltrosDe(const QList<CampoFiltro>& campos) {
  Filtros f;
  QString* destinos[] = {&f.servidor, &f.situacao, &f.cargo, &f.centro, &f.locacao,
                         &f.pccs,     &f.vinculo,  &f.banco, &f.grupo};
  for (int i = 0; i < campos.size(); ++i)
    *destinos[i] = campos[i].codigo->text();
  return f;
}

}  // namespace cad
