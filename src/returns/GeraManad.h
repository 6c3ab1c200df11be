#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

#include "app/arquivos/Catalogo.h"
#include "app/arquivos/Problemas.h"
#include "app/dados/uDinheiro.h"

namespace arquivos {
class ArquivoRegistros;
}
namespace bd {
class Conexao;
}

// The MANAD file (layout "003"): the body, its employees, work places, events and every
// payroll record and entry of the years of the chosen dates, as "|"-separated records of
// blocks 0, K and 9. Written whole or not at all; nothing in the database changes.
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
};
struct Locacao {
  QString codigo, nome;
};
struct Rubrica {
  QString codigo, nome;
};
struct Informacao {  // one month record
  QString servidor, mes, locacao, cbo, cargo;
};
struct Lancamento {  // one payroll entry
  QString servidor, mes, rubrica, locacao;
  QString tipo;  // the event's type: "C" credit, anything else a debit
  Dinheiro valor;
};

struct Fontes {
  QVector<Empregado> empregados;
  QVector<Locacao> locacoes;
  QVector<Rubrica> rubricas;
  QVector<Informacao> informacoes;
  QVector<Lancamento> lancamentos;
};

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
// event's name, a position's CBO), an employee's impossible dates, one CPF under two names.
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
