#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "reports/uListagensCadastro.h"
#include "reports/uPedidoRelatorio.h"
#include "reports/uRelatoriosPeriodo.h"

// The employee listings: employees (each SERVIDORES row a bond) with their personal dates
// and, where the listing is of a payroll period, their month record of that period (left
// join, so a bond without one still has a row wherever the WHERE clause does not test it).
// As the register listings, a listing is a description, a row of ListagensServidores(),
// read by one report class, TFrm_ListagemServidores; the listing of people on more than
// one bond (55) prints its bonds under each CPF in a class of its own.
//
// Previewed straight from the main menu: 35 (situation by item), 36, 55, 56 (bond by
// item), 400; the menu opens cdsDados with MES and ANO of the session and the item's fixed
// values, as their registration declares (RegistraJanelasRelatorios).
// Opened by dialogs, through the functions below: 67 (secretariat period dialog), 100, 109
// and 300 (report selector), 110 and 112 (date-range dialog).

struct DescricaoListagemServidores {
  int numero = 0;
  QString formulario;  // "TFrm_Relatorio35"
  OpcoesFormulario opcoes;
  QString sql;
  // A column with an empty caption prints beside the one before it, under its caption.
  std::vector<ColunaListagem> colunas;
  // Money totals of the summary, T1, T2, ...: each under the column of that field.
  QStringList totais = {};
  // The CPF printed masked in the label L_CPF and no count in the summary.
  bool cpfMascarado = false;
};

class TFrm_ListagemServidores : public TFrm_Relatorio {
 public:
  TFrm_ListagemServidores(bd::Conexao& conexao, const DescricaoListagemServidores& descricao);

  // Also writes the masked CPF where the listing has it.
  void DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) override;

  rel::Controle* L_CPF = nullptr;
};

// The CPF as the transparency files publish it, from its digits whatever punctuation it is
// stored with: 123.456.789-09 and 12345678909 print ***.456.789-**; a CPF without its eleven
// digits prints nothing, since any part of it could still find the person.
QString MascaraCpf(const QString& cpf);

// Every employee listing, by number.
const std::vector<DescricaoListagemServidores>& ListagensServidores();

// The listing's form; null for a number that is not an employee listing.
std::unique_ptr<TFrm_Relatorio> CriaListagemServidores(bd::Conexao& conexao, int numero);

// --- Openers of the listings the dialogs open (steps before the preview) ---

// 100, 109, 300 from the report selector (codes 1, 16 and 30). Listing 300 takes the
// bounds of gross pay typed in the salary-band dialog, both included.
void AbreListagemSelecao(TFrm_Relatorio& formulario, const PedidoSelecao& pedido);
void AbreListagemFaixaSalarial(TFrm_Relatorio& formulario, const PedidoSelecao& pedido,
                               Dinheiro inicial, Dinheiro final);

// 110 (dismissals) and 112 (admissions) from the date-range dialog: both dates included.
void AbreListagemEntreDatas(TFrm_Relatorio& formulario, const Periodo& periodo,
                            const QDate& primeira, const QDate& ultima);

// 67 from the secretariat period dialog: the active employees of the period whose work
// place belongs to a secretariat between the two codes (um, dois; compared as text). The
// title takes the two secretariats, by code and the names the dialog shows.
void AbreListagemSecretarias(TFrm_Relatorio& formulario, const ValoresPeriodo& valores);
