#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace cad {
class Conjunto;
}

// The employee register's own checks, outside any window: the window shows the refusal and
// takes the clerk to the control it names.
namespace srv {

// Why a save or a deletion is refused: the message, and the control to focus (empty: none).
struct Recusa {
  QString mensagem;
  QString controle;
  friend bool operator==(const Recusa&, const Recusa&) = default;
};

// An absence or maternity period: both dates, the return strictly after the start.
std::optional<QString> RecusaDoPeriodo(const QDate& afastamento, const QDate& retorno);

// What Salvar's own checks read of the record.
struct DadosParaSalvar {
  QString contaSemOperacao;   // BANCO_OPERACAO_SEM: "S" for an NSGD account
  QString operacao;           // BANCO_OPERACAO
  QString situacaoFuncional;  // of the month record (empty without one)
  QString pisPasep;
  QDate admissao;
  QString sefip = {};                            // SEFIP: "S" declared to it
  QString descontaInss = {}, descontaRpps = {};  // of the month record (empty without one)

  static DadosParaSalvar De(const cad::Conjunto& servidor, const cad::Conjunto* mensal);
};
// Salvar's checks before the single-employee calculation: the NSGD account's operation, then
// the functional situation.
std::optional<Recusa> RecusaAntesDoCalculo(const DadosParaSalvar& dados);
// After it: PIS/PASEP, then the admission date (on the Cadastro tab).
std::optional<Recusa> RecusaDepoisDoCalculo(const DadosParaSalvar& dados);

// The warning of a save that goes on: a month that pays the own scheme and not the INSS,
// marked for the SEFIP (which would reckon INSS on his pay). Nothing otherwise.
std::optional<QString> AvisoRegimeProprioNaSefip(const DadosParaSalvar& dados);

// A bond with payroll in `periodos` other periods stays: the past returns read it.
std::optional<QString> RecusaDaExclusao(int periodos);

// The lookup of another bond: by the bond's own CPF (the main bond of the same person) or
// among every bond (the pension payer), which the lookup's filter reads as the zero CPF.
QString CpfDoOutroVinculo(const QString& cpf, bool mesmoCpf);

}  // namespace srv
