#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>

#include "app/dados/Valor.h"
#include "app/dados/uDinheiro.h"

namespace bd {
class Conexao;
}
namespace colunas {
struct Coluna;
}

// Small, readable rows for tests, with the columns most tests need and the rest null.
// Fill only what the test is about:
//   Insere(con, ServidorTeste{.id = "00000001", .vinculo = "2"});

struct OrgaoTeste {
  QString cnpj = QStringLiteral("12.345.678/0001-90");
  QString nome = QStringLiteral("PREFEITURA MUNICIPAL DE TESTE");
};

struct EventoTeste {
  QString id;
  QString nome = QStringLiteral("EVENTO DE TESTE");
  QString tipo = QStringLiteral("C");
};

// A fixed calculation base, without values.
struct BaseFixaTeste {
  QString id;
  QString nome = QStringLiteral("BASE FIXA DE TESTE");
};

struct ServidorTeste {
  QString id;
  QString nome = QStringLiteral("SERVIDOR DE TESTE");
  QDate admissao = QDate(2010, 1, 4);
  QString vinculo = QStringLiteral("1");
  QString banco = QStringLiteral("00001");
  QString sefip = {};  // "S": reported to the SEFIP
};

// A payroll period (PARAMETROS): its state, source period and SEFIP competence.
struct PeriodoTeste {
  QString mes = QStringLiteral("01");
  QString ano = QStringLiteral("2020");
  QString situacao = QStringLiteral("ABERTA");
  QString mesInformacao = {}, anoInformacao = {};
  QString mesSefip = {}, anoSefip = {};
  // What the payslips and the period listing print.
  QString descricao = {};
  QString mensagem = {}, mensagemAniversario = {};
  QDate dataSituacao = {};
};

// The employee's month record.
struct MensalTeste {
  QString servidor;
  QString mes = QStringLiteral("01");
  QString ano = QStringLiteral("2020");
  QString situacao = QStringLiteral("ATIVO");
  QString cargo = {}, centro = {}, locacao = {}, pccs = {};
  QString funcao = {};  // commissioned post
  // The month's totals and absences, as a calculation left them.
  std::optional<Dinheiro> bruto = {}, liquido = {}, faltas = {};
  // The month's contribution data (null when not given).
  QString situacaoFuncional = {};  // "TRABALHANDO", "APOSENTADO", "PENSIONISTA"
  QString descontaInss = {}, descontaRpps = {};
  std::optional<Dinheiro> valorMaternidade = {};
  std::optional<bd::Decimal> inssAliquota = {}, rppsAliquota = {};
  // Percentage of the base above the ceiling.
  std::optional<bd::Decimal> inssAcima = {}, rppsAcima = {};
};

// One entry of the employee's payroll.
struct LancamentoTeste {
  QString servidor;
  QString mes = QStringLiteral("01");
  QString ano = QStringLiteral("2020");
  QString evento;
  QString tipo = QStringLiteral("C");
  Dinheiro valor = {};
  QString automatica = {};  // "S" or "N"
  QString referencia = {};
  std::optional<int> prazo = {}, prazoTotal = {};  // instalments: this one, of how many
  std::optional<Dinheiro> base = {};
  QDate data = {};
  std::optional<int> prioridade = {};
  // A contribution line's base and employer share (null when not given).
  std::optional<Dinheiro> saldo = {}, valorPatronal = {};
};

// An amount written as text, for tests: R("150.00"), R("1.751,81").
inline Dinheiro R(const char* texto) {
  return *Dinheiro::deTexto(QString::fromLatin1(texto));
}

void Insere(bd::Conexao& con, const OrgaoTeste& o);
void Insere(bd::Conexao& con, const PeriodoTeste& p);
void Insere(bd::Conexao& con, const EventoTeste& e);
void Insere(bd::Conexao& con, const BaseFixaTeste& b);
void Insere(bd::Conexao& con, const ServidorTeste& s);
void Insere(bd::Conexao& con, const MensalTeste& m);
void Insere(bd::Conexao& con, const LancamentoTeste& l);
// An employee's bank account and CPF as the bank files read them; a null field is left unset.
struct ContaTeste {
  QString agencia = {}, agenciaDv = {}, conta = {}, contaDv = {}, operacao = {}, cpf = {};
};
void InsereConta(bd::Conexao& con, const QString& servidor, const ContaTeste& c);

// The registers a test employee's record points at: bank 00001 (ServidorTeste's), bond 1, post
// 0001, work place 0001, cost centre 0012, and user 0001, the test session's, allowed in that
// centre.
void InsereCadastrosDoServidor(bd::Conexao& con);
// The registers the imports' employees name, as a body keeps them before it imports its staff:
// the bonds 1 to 6, the schooling levels 1 to 7 and the banks 001, 104 and 237 (stored as
// 00001, 00104, 00237).
void InsereCadastrosDasImportacoes(bd::Conexao& con);
// The employee in the employee group.
void InsereNoGrupo(bd::Conexao& con, const QString& grupo, const QString& servidor);
// Body 12.345.678/0001-95 with the address, codes and person in charge the federal returns
// ask for.
void InsereOrgaoDosRetornos(bd::Conexao& con);
// InsereOrgaoDosRetornos with what the SEFIP, the DIRF and the RAIS read of the body besides:
// its name and city, FPAS, the SEFIP contact and the DIRF's responsible.
void InsereOrgaoDosArquivosDaFolha(bd::Conexao& con);
// The career plan 0001 "GERAL" of one class for every year of service, its reference 0001
// worth `salario` from 01/01/2019.
void InserePlanoDeUmSalario(bd::Conexao& con, Dinheiro salario);
// Lists `listados` in the event's list `tabela` (EVENTOS_BASE, EVENTOS_DESCONTO, ...), whose
// column of the listed event is `coluna`.
void ListaNoEvento(bd::Conexao& con, const char* tabela, const char* coluna, const char* evento,
                   std::initializer_list<const char*> listados);
// From now on the database refuses to insert the event of that code (a failure in the middle
// of a write).
void RecusaInsercaoDeEvento(bd::Conexao& con, const QString& codigo);
// `n` employees 00000001.. with a March 2020 record, paid 1.000,00 of event 001 and charged
// 150,00 of event 600, both typed (instalments `prazo` of `prazo`, when given): a body a run
// stopped in its middle leaves half calculated.
void InsereServidoresDeMarco(bd::Conexao& con, int n, std::optional<int> prazo = {});
// What a run stored for period MES/ANO: every MENSAL and FINANCEIRO row of it, every column, in
// key order, one line each; two runs that stored the same have the same lines.
QStringList FolhaGravada(bd::Conexao& con, const QString& mes, const QString& ano);
// A value of the column that says something (no blank, zeros, dash or null) and that no import
// gives a row of its own: a code of letters, digits none of them zero, a date, a picture.
bd::Valor MarcaDaColuna(const colunas::Coluna& coluna);
// The row of `tabela` whose key column `chave` holds `codigo`, inserted or written over, with
// every other column's MarcaDaColuna, or the value `proprios` gives it by name (a person's
// CPF), as stored values, unchecked: what a row that comes back to an import held before it.
void MarcaALinha(bd::Conexao& con, const QString& tabela, const QString& chave,
                 const bd::Valor& codigo, const QHash<QString, bd::Valor>& proprios = {});
// Whether two stored values are the same: both null, the same bytes, date or trimmed text.
bool MesmoValorNaLinha(const bd::Valor& a, const bd::Valor& b);
