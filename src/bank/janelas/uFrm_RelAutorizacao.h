#pragma once

#include <QString>

#include "app/dados/Linha.h"
#include "app/dados/Periodo.h"
#include "app/dados/uDinheiro.h"
#include "reports/engine/ConjuntoDados.h"
#include "reports/engine/Documento.h"
#include "reports/engine/Relatorio.h"

// The bank authorisation, "A U T O R I Z A Ç Ã O": the body authorises the bank to transfer
// from the agreement's account the listed net amounts to the listed accounts. One design
// under three form names, one per family of bank dialogs. It prints the very rows the file
// is written with (the dialog's selection), ordered by name.
enum class FamiliaAutorizacao {
  CNAB240_NSGD,   // Caixa CNAB 240 NSGD
  SIACC150_NSGD,  // Caixa SIACC 150
  CNABSIACC240,   // Caixa SIACC 240 and the Banco do Brasil dialogs
};

QString NomeFormularioAutorizacao(FamiliaAutorizacao familia);

// What the dialog hands the listing besides its rows.
struct CabecalhoAutorizacao {
  QString conta;           // L_CONTA: the agreement's account " - " its check digit
  QString data;            // L_Data: the payment date dd/mm/aaaa and the family's suffix
  QString filtro;          // the dialog's filter caption ("1 - Centro de Custo : ...")
  Periodo referente = {};  // L_Referente: the payroll period paid
};

// L_CONTA from the agreement's columns.
QString ContaAutorizacao(const QString& conta, const QString& digito);
// L_Data: the payment date, followed in the Caixa NSGD and SIACC 150 families by the
// standard's name and the NSA.
QString DataAutorizacao(FamiliaAutorizacao familia, const QString& dia, const QString& mes,
                        const QString& ano, const QString& nsa);

class TFrm_RelAutorizacao {
 public:
  explicit TFrm_RelAutorizacao(FamiliaAutorizacao familia);
  TFrm_RelAutorizacao(const TFrm_RelAutorizacao&) = delete;
  TFrm_RelAutorizacao& operator=(const TFrm_RelAutorizacao&) = delete;

  const QString& nome() const { return nome_; }

  // The rows (the dialog's selection, in any order) and the header values.
  void Abre(const bd::Linhas& selecao, const CabecalhoAutorizacao& cabecalho);
  rel::Documento Prepara();

  rel::Relatorio QRAutorizacao;
  rel::ConjuntoLinhas cdsDados;
  rel::Controle* EMPRESA = nullptr;
  rel::Controle* L_CONTA = nullptr;
  rel::Controle* L_Data = nullptr;
  rel::Controle* Filtro = nullptr;
  rel::Controle* L_Referente = nullptr;
  rel::Controle* L_FOLHA = nullptr;
  rel::Controle* Transferencias = nullptr;
  rel::Controle* TOTA = nullptr;

 private:
  void detalheAntes(rel::Banda& banda);
  QString nome_;
  bool corClara_ = true;
  int contador_ = 0;
  Dinheiro total_;
};

// The "Autorização" button of a bank dialog: refuses without rows ("Atenção, informe
// Servidores!") or without a filter of the dialog's kinds, the first character of
// `cabecalho.filtro` ("Atenção, informe Filtro!"); otherwise previews the listing. Returns
// whether it was shown.
bool VisualizaAutorizacao(FamiliaAutorizacao familia, const bd::Linhas& selecao,
                          const CabecalhoAutorizacao& cabecalho, bool aceitaGrupo);
