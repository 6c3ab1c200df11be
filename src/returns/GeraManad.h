#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

#include "app/arquivos/Catalogo.h"
#include "app/arquivos/Problemas.h"
#include "app/dados/Periodo.h"
#include "app/dados/uDinheiro.h"

namespace arquivos {
class ArquivoRegistros;
}
namespace bd {
class Conexao;
}

// The MANAD file (layout "003"): the body, its employees, work places, events and every
// payroll record and entry of the years of the chosen dates, as "|"-separated records of
// blocks 0, K and 9. Each field the register holds a fact for carries it: an employee's SEFIP
// category and dismissal (K050), each payroll record's competence, occurrence, income tax and
// INSS bases and dependants (K250), each entry's competence and its event's incidence on those
// bases (K300). Written whole or not at all; nothing in the database changes.
namespace manad {

inline const QString kVersaoLeiaute = QStringLiteral("003");

// The analyst responsible for the payroll system: installation data, empty by default.
struct Analista {
  QString nome, cargo, cnpj, cpf, telefone, fax, email;
};

struct Cabecalho {
  QString nomeArquivo;
  QString orgao, cnpj, codigoIbge, uf;
  QString responsavel, responsavelCpf;
  QDate inicio, fim;
  QString finalidade = QStringLiteral("61");  // "61", "62" or "90"
  Analista analista;
};

struct Empregado {
  QString codigo, cpf, pis, nome;
  QDate nascimento, admissao;
  QString categoria = {};  // the SEFIP category as the register keeps it ("12 - DEMAIS ...")
  QDate demissao = {};
};
struct Locacao {
  QString codigo, nome;
};
struct Rubrica {
  QString codigo, nome;
};
struct Informacao {  // one month record
  QString servidor, mes, locacao, cbo, cargo;
  QString competencia = {};  // DT_COMP as written (Competencia); empty without one
  QString ocorrencia = {};   // the employee's SEFIP occurrence as the register keeps it
  // What the period's entries keep: the dependants the income tax deducted (I_DEP_IR of 999 and
  // 996) and those the INSS family allowance paid (I_DEP_IN of 898); none without such an
  // entry.
  std::optional<int> dependentesIrrf = {}, dependentesFamilia = {};
  // The bases of the income tax and of the INSS contribution: the N_BASE of the period's 999 and
  // 996, and of its 998 and 995, also of an entry whose tax came out 0,00.
  Dinheiro baseIrrf = {}, baseInss = {};
};
struct Lancamento {  // one payroll entry
  QString servidor, mes, rubrica, locacao;
  QString tipo;  // the event's type: "C" credit, anything else a debit
  Dinheiro valor;
  QString competencia = {};  // DT_COMP as written (Competencia); empty without one
};

// Whether an event is in the base of the month's income tax (999) and of the thirteenth
// salary's (996), and likewise of the INSS contribution (998, 995), as "Eventos" lists them.
struct Incidencia {
  bool irrf = false, irrfDecimo = false, inss = false, inssDecimo = false;
};

struct Fontes {
  QVector<Empregado> empregados;
  QVector<Locacao> locacoes;
  QVector<Rubrica> rubricas;
  QVector<Informacao> informacoes;
  QVector<Lancamento> lancamentos;
  QHash<QString, Incidencia> incidencias;  // by event code; an event not there is in no base
  // The periods whose lines go without their competence ("14/2019": a complementary payroll
  // without "Mês SEFIP" and "Ano SEFIP" in Parâmetros), in order.
  QStringList semCompetencia;
};

// The competence the lines of `periodo` declare (K250 and K300, DT_COMP): "MMAAAA" for months
// 01 to 12, "13AAAA" for the thirteenth salary, `sefip` (the "Mês SEFIP" and "Ano SEFIP" of
// Parâmetros) for a complementary period; empty when there is none.
QString Competencia(const Periodo& periodo, const std::optional<Periodo>& sefip);
// The K300 indicators of the event's incidence on the income tax and on the social security:
// "1" in the base of the month's, "2" in that of the thirteenth salary's, "3" in neither; the
// thirteenth salary's period ("2") takes the thirteenth's for either base.
std::pair<QString, QString> IndicadoresDeBase(const Incidencia& i, const QString& tipoPeriodo);

// "1" for months 01 to 12, "2" for the thirteenth salary, "4" for complementary periods.
QString TipoPeriodo(const QString& mes);
// "########0.00" with a decimal comma; the file refuses a negative amount, since the entry's
// type says credit or debit.
QString Valor(Dinheiro valor);

// The checks of the dialog before it asks for the file, in order: the refusal, or nothing.
std::optional<QString> ConfereCabecalho(const Cabecalho& c);

// Where the body's data of the MANAD file and of its CSV are corrected: the installation
// profile, whose key names the body's CNPJ.
arquivos::Dono DonoOrgao();
inline const QString kCampoCnpj = QStringLiteral("OrgaoCNPJ");

// The blocks of rows of block K, in the order they are written: K050 employees, K100 work
// places, K150 events, K250 payroll records, K300 payroll entries.
enum class Bloco { Empregados, Locacoes, Rubricas, Informacoes, Lancamentos };
inline constexpr int kBlocos = 5;

// A run's progress: `feitos` of the `total` lines of `bloco` written. Each block is reported
// at 0 before its first line and then after every line, so a window that shows it decides
// how often to repaint.
using Progresso = std::function<void(Bloco bloco, int feitos, int total)>;

// Every record of the file, in order, written through `arquivo`, whose list gathers what
// they found wrong: a value of the registers missing or wrong for its field's kind (the
// body's name, CNPJ and municipality code, the analyst's inscriptions and telephones when
// given, an employee's registration, CPF, name and PIS when there, a work place's or an
// event's name, a position's CBO), an employee's impossible dates (a dismissal before the
// admission included), one CPF under two names; and what is written where the register holds
// nothing the field can take (ListaProblemas::anota, Gravidade::Aviso): the body's state written
// "AL", an employee's SEFIP category written empty, a period without its competence.
void Escreve(const Cabecalho& c, const Fontes& f, arquivos::ArquivoRegistros& arquivo,
             const Progresso& progresso = {});
// The file rehearsed (nothing written): the refusal naming every record at fault, or nothing.
// `arquivo` names the file in the refusal.
std::optional<QString> ConfereFontes(const Cabecalho& c, const Fontes& f,
                                     const QString& arquivo = {});
// Every line of the file, in order. Throws arquivos::ErroArquivo with the refusal.
QStringList Linhas(const Cabecalho& c, const Fontes& f, const Progresso& progresso = {});
// The sources of the years of the start and end dates. Throws bd::ErroBanco.
Fontes Carrega(bd::Conexao& con, int anoInicial, int anoFinal);

struct Resultado {
  bool gravado = false;
  bool recusado = false;  // refused for its data (a warning), not a failure to write
  bool desistiu = false;  // `podeGravar` said no: nothing written, nothing to tell
  QString mensagem;
  qint64 linhas = 0;
  qint64 folhas = 0;  // the payroll records (K250) written: none means the file has no payroll
  // What the file was written with that the register must correct (ListaProblemas::avisos):
  // the body's state missing (written "AL"), an employee's SEFIP category missing or not a
  // code, a complementary period without its competence. Empty when there is none.
  QString pendencias;
};
// Checks, reads and writes `caminho`, reporting each block's lines as they are built; the
// file is rehearsed before anything is asked, and what the rehearsal built is written. Once every
// check passed and before anything is written, `podeGravar` is asked when given (the dialog's
// question before an earlier file is replaced); "no" writes nothing.
Resultado Gera(bd::Conexao& con, const Cabecalho& c, const QString& caminho,
               const Progresso& progresso = {}, const std::function<bool()>& podeGravar = {});

// Every record layout this file writes, for the checks that run over all layouts.
arquivos::Catalogo Leiautes();

}  // namespace manad

namespace manad {
// The analyst of section [manad] of clientes.ini in the program folder (keys nome, cargo,
// cnpj, cpf, telefone, fax, email); empty fields when missing.
Analista AnalistaInstalado(const QString& pastaSistema);
}  // namespace manad
