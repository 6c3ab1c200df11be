#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "app/janelas/uContratosJanelas.h"

class TFrm_Relatorio;

// A report form of the reports subsystem seen as a menu listing: the bridge through which a
// report issue wires its listing forms into the menu.
//
//   RegistraListagemRelatorio("TFrm_Relatorio7", [] {
//     return std::make_unique<TFrm_Relatorio7>(dmPrincipal->TavorConnection);
//   });
//
// cdsOrgao and cdsDados are the frame's; any other data-set name the menu asks for
// (cdsUsuarios, cdsdados) is the form's own rows, DadosRelatorio().
class ListagemDeRelatorio : public IFormularioListagem {
 public:
  explicit ListagemDeRelatorio(std::unique_ptr<TFrm_Relatorio> formulario);
  ~ListagemDeRelatorio() override;

  IConjuntoDados* conjunto(const QString& nome) override;
  void defineRotulo(const QString& nome, const QString& texto) override;
  void visualizar(QWidget* dono) override;

  TFrm_Relatorio& formulario() { return *formulario_; }

 private:
  class Conjunto;
  std::unique_ptr<TFrm_Relatorio> formulario_;
  std::unique_ptr<Conjunto> orgao_, dados_, proprios_;
};

void RegistraListagemRelatorio(const QString& nome,
                               std::function<std::unique_ptr<TFrm_Relatorio>()> fabrica);
