#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/janelas/uContratosJanelas.h"

class TFrm_Relatorio;

// The openings most listings declare.
// A register listing: the body, then its rows; the year in the header.
inline constexpr ConjuntoDaListagem kConjuntosCadastro[] = {{"cdsOrgao"}, {"cdsDados"}};
inline constexpr AberturaListagem kAberturaCadastro{kConjuntosCadastro, Exercicio::Ano};
// A listing of the session period: the body, then the rows of the month.
inline constexpr ConjuntoDaListagem kConjuntosPeriodo[] = {
    {"cdsOrgao"}, {"cdsDados", PeriodoDoConjunto::MesEAno}};
inline constexpr AberturaListagem kAberturaPeriodo{kConjuntosPeriodo, Exercicio::MesAno};
// The same whose header shows the year alone.
inline constexpr AberturaListagem kAberturaPeriodoSoAno{kConjuntosPeriodo, Exercicio::Ano};
// The two group listings: the body, then the groups, which they name cdsUsuarios.
inline constexpr ConjuntoDaListagem kConjuntosGrupos[] = {{"cdsOrgao"}, {"cdsUsuarios"}};
inline constexpr AberturaListagem kAberturaGrupos{kConjuntosGrupos, Exercicio::Ano};

// A report form of the reports subsystem seen as a menu listing: the bridge through which the
// reports library wires its listing forms into the menu, each with what the menu opens on it
// (its AberturaListagem: data sets in opening order, the period each takes, the header's
// period), declared where the form is registered.
//
//   RegistraListagemRelatorio("TFrm_Relatorio7", [] {
//     return std::make_unique<TFrm_Relatorio7>(dmPrincipal->TavorConnection);
//   }, kAberturaCadastro);
//
// The data sets a listing may declare are those of the listing contract
// (ConjuntosDoContrato): cdsOrgao and cdsDados are the frame's; the others (cdsUsuarios of
// the group listings, cdsdados of the payslip-batch listing, cdsServidores of the direct
// "Resumo Geral"; cdsFuncionarios, cdsParametros, cdsInformacoes and cdsDependentes of the
// employee register's reports) are named by the forms that have them
// (TFrm_Relatorio::NomeiaConjunto). Labels are the frame's four or any control of the report
// named so.
// A name outside the contract, or one the form does not have, is an error (ErroRelatorio),
// never an empty listing.
class ListagemDeRelatorio : public IFormularioListagem {
 public:
  // `nome`: the form's registered name, for the messages.
  explicit ListagemDeRelatorio(std::unique_ptr<TFrm_Relatorio> formulario, QString nome = {});
  ~ListagemDeRelatorio() override;

  // The data-set names a listing may declare for the main menu to open.
  static const QStringList& ConjuntosDoContrato();

  // Throws rel::ErroRelatorio for a name the contract or the form does not know.
  IConjuntoDados* conjunto(const QString& nome) override;
  void defineRotulo(const QString& nome, const QString& texto) override;
  void visualizar(QWidget* dono) override;

  TFrm_Relatorio& formulario() { return *formulario_; }

 private:
  class Conjunto;
  std::unique_ptr<TFrm_Relatorio> formulario_;
  QString nome_;
  std::vector<std::pair<QString, std::unique_ptr<Conjunto>>> conjuntos_;
};

// `abertura`: as RegistroDeJanelas::registrarListagem.
void RegistraListagemRelatorio(const QString& nome,
                               std::function<std::unique_ptr<TFrm_Relatorio>()> fabrica,
                               std::optional<AberturaListagem> abertura = std::nullopt);
