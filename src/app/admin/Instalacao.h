#pragma once

#include <QDate>
#include <QList>
#include <QLockFile>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

#include "app/dados/CausaDaMaquina.h"
#include "app/dados/Conexao.h"
#include "app/dados/ErroFolha.h"
#include "app/esquema/AtualizacaoBanco.h"

// The work of the installation tool, apart from its command line: a new installation
// folder, the upgrade of an existing one, and a user's password.
namespace instalacao {

// A refusal or failure, with the text to show. A database failure behind it has been
// logged where it was caught, with the database's codes.
class ErroInstalacao : public ErroFolha {
 public:
  explicit ErroInstalacao(const QString& texto) : ErroFolha(texto) {}
};

// The work stopped at the operator's request (a signal: Ctrl-C, a closed terminal, a
// shutdown), at a point where what it leaves is sound; the text says what that is.
class Interrompida : public ErroInstalacao {
 public:
  Interrompida(const QString& texto, int sinal) : ErroInstalacao(texto), sinal_(sinal) {}
  int sinal() const { return sinal_; }

 private:
  int sinal_;
};

// Called between the steps of a long work: throws Interrompida (with any text; the work
// words its own) when the work is to stop there.
using ConfereInterrupcao = std::function<void()>;

struct OpcoesInstalacao {
  // The body's identity in the installation profile; any of them may stay empty. The
  // CNPJ is taken with or without its punctuation (14 digits).
  QString orgao, cnpj, cidade;
  // Periods offered at login (MM/AAAA, the one to preselect first); empty: the months of
  // the current year, the current month first.
  QStringList competencias;
  QString nomeUsuario = QStringLiteral("ADMINISTRADOR");
  // The first user's CPF, with or without its punctuation (11 digits); empty: none yet (the
  // users register takes it once). A user needs one to be saved in the users register.
  QString cpf;
  // The maintenance password of the imports and the risky tools, kept in clientes.ini as its
  // hash (SenhaManutencaoConfere); empty: clientes.ini keeps what it has.
  QString senhaManutencao;
  QDate hoje = QDate::currentDate();
  // Synchronous writes of the new database (a benchmark may leave them off).
  bool escritaForcada = true;
  // Asked between the steps of the creation, until the database is put in place.
  ConfereInterrupcao confereInterrupcao;
};

// The options of `criar` whose values are identifiers: the option ("cnpj"), the register
// column it goes into (the body's CNPJ, the first user's CPF), and the field it fills. Each is
// read by that column's kind, typed with or without its punctuation, and kept as that register
// keeps it; a value the kind refuses creates nothing.
struct OpcaoIdentificador {
  QString opcao;
  QString tabela, coluna;
  QString OpcoesInstalacao::*campo;
};
const QVector<OpcaoIdentificador>& OpcoesIdentificadoras();

// The options of `criar` whose values are texts the database and the settings files keep: the
// option, the register column whose declaration checks it (characters Windows-1252 lacks,
// width) and the field it fills. Each is composed (NFC) as it enters.
struct OpcaoTexto {
  QString opcao;
  QString tabela, coluna;
  QString OpcoesInstalacao::*campo;
};
const QVector<OpcaoTexto>& OpcoesDeTexto();

struct ResultadoInstalacao {
  int codigoCliente = 0;
  bool clientesIniCriado = false;
  bool perfilCriado = false;
  // Where a file of the database's name that was no database (left by a creation cut short)
  // was put aside; empty when there was none.
  QString incompletoGuardadoEm;
};

inline const char kCodigoPrimeiroUsuario[] = "0001";
inline const char kNivelAdministrador[] = "AVANÇADO";

// Where the program finds the database of a local installation in `pasta`.
bd::ParametrosConexao ParametrosLocais(const QString& pasta);

// Refuses (ErroInstalacao, naming the option) what CriaInstalacao would refuse before touching
// anything: a workstation's folder (EstacaoDaPasta: a database made there would be a second one,
// apart from the one every workstation uses), a folder that already has a database (a file of its
// name that is no database, as a creation of an earlier version killed at its start left, is no
// refusal: it is put aside), a clientes.ini or perfis.ini that cannot be read, a CNPJ, a CPF or a
// period of the wrong form (a period read as every period is, "3/2020" or "03/2020", a year the
// system serves), a text with a character Windows-1252 lacks or longer than its column. The options
// as they are written: texts composed, periods as MM/AAAA.
OpcoesInstalacao ConfereCriacao(const QString& pasta, const OpcoesInstalacao& opcoes);

// Whether `arquivo` cannot be a database: empty, shorter than its first pages, or without the
// header page a database opens with. Read, never opened by the engine.
bool ArquivoNaoEBanco(const QString& arquivo);

// What the operator is told of a database error: the database held by the program, the
// connection lost, a file that is no database the tool can open; the engine's text and codes
// go to the log (the caller logs them).
QString TextoFalhaDoBanco(const std::exception& erro, const QString& arquivo);

// A fault of the machine met on the database `arquivo` of an installation (a full disk, a
// permission, the engine's lock folder), naming it, with what to do.
QString TextoFalhaDaMaquina(bd::FalhaDaMaquina falha, const QString& arquivo);

// The lock a creation holds on `pasta` while it runs: a second creation there is refused,
// naming the running one.
QString ArquivoTravaCriacao(const QString& pasta);
// What the operator is told when that lock could not be made for another reason than a
// creation holding it (`erro` and errno `numero` just after tryLock): the folder and the
// permission it lacks, or its read-only disk, with what to do.
QString TextoTravaNaoCriada(QLockFile::LockError erro, int numero, const QString& pasta);

// Refuses (ErroInstalacao) a password that is empty or only blanks.
void ConfereSenha(const QString& senha);

// Creates `pasta` (when missing) with SOLVANE.FDB as every installation starts, the first
// user (code 0001, administrator level, every grantable title, password `senha` as
// typed at login, the CPF of the options), then clientes.ini and the installation profile of its
// code when the folder has none. Refuses a folder that already has a database, or a blank
// password, changing nothing, and a folder where another creation runs (ArquivoTravaCriacao),
// naming it. The database is built under another name and put in place, by a rename, only
// when whole, after the settings files (each written whole): a creation stopped at any point
// (killed, the terminal closed, Interrompida) leaves no SOLVANE.FDB, and the next creation in
// the folder makes the installation.
ResultadoInstalacao CriaInstalacao(const QString& pasta, const QString& senha,
                                   const OpcoesInstalacao& opcoes = {});

// Where the program reads the maintenance password: clientes.ini of `pasta`, section
// [instalacao], key senha_manutencao.
QString ArquivoClientes(const QString& pasta);
// The installation profiles of `pasta` (perfis.ini), named as the system reaches it.
QString ArquivoPerfis(const QString& pasta);
inline const char kSecaoInstalacao[] = "instalacao";
inline const char kChaveSenhaManutencao[] = "senha_manutencao";

// Whether clientes.ini of `pasta` has a maintenance password of its own.
bool TemSenhaManutencao(const QString& pasta);

// A workstation's folder: its settings send the program of the folder to a database elsewhere
// (network mode with a server, or web), read as the program reads them, and it keeps none of
// its own. `modo` names the setting ("rede=1"), `banco` the database the program opens (empty
// where the profile gives no BancoRemoto).
struct Estacao {
  QString modo;
  QString banco;
};
// The workstation `pasta` is; nullopt for a folder whose program opens the database in it (or
// that has no clientes.ini). Refuses (ErroInstalacao) a clientes.ini that cannot be read.
std::optional<Estacao> EstacaoDaPasta(const QString& pasta);

// Refuses (ErroInstalacao) a folder without the database of a local installation: "Não há
// banco de dados em …", or, for a workstation's, that its database is elsewhere (named) and the
// command (`comando`, as typed there: "atualizar PASTA") runs on the server.
void ConfereBanco(const QString& pasta, const QString& comando);
// Refuses (ErroInstalacao) a folder that is no installation's: neither a database nor a
// workstation's settings (EstacaoDaPasta).
void ConfereInstalacao(const QString& pasta);

// Keeps the hash of `senha` as the maintenance password in clientes.ini of `pasta` (made when
// missing); every other line of the file stays as it was. Refuses a blank password and a
// folder that is no installation's (ConfereInstalacao); a workstation's database, on the
// server, the password does not touch.
void DefineSenhaManutencao(const QString& pasta, const QString& senha);

// Runs the upgrade list on the database of `pasta` (refused as ConfereBanco says without
// it); the statements that failed for real.
// `confere` is asked before each statement; a stop there (Interrompida) names the statements
// that did not run.
QList<esquema::FalhaComando> AtualizaInstalacao(const QString& pasta,
                                                const ConfereInterrupcao& confere = {});

// Sets the password of user `codigo` (padded with "0" to four characters, as the login
// does). Refuses a blank password (ConfereSenha) and an unknown user.
// A user's code as the users' register keeps it: zero-filled to its column's width ("1" is
// "0001").
QString CodigoDoUsuario(const QString& codigo);

void DefineSenhaUsuario(const QString& pasta, const QString& codigo, const QString& senha);

// The default periods at login: MM/AAAA for every month of `hoje`'s year, its month first,
// then the year's thirteenth salary ("13/AAAA").
QStringList CompetenciasPadrao(const QDate& hoje);

// The years of the year pickers (ListaAnos) for the periods offered at login: each year of a
// period, newest first, then the year before the oldest (the current and the previous year
// for the default periods).
QStringList AnosDasCompetencias(const QStringList& competencias);

// A CPF as the users register keeps it ("529.982.247-25"), from its 11 digits with or
// without punctuation; empty for an empty text. Refuses (ErroInstalacao) a CPF whose check
// digits are wrong or that has not 11 digits.
QString CpfFormatado(const QString& cpf);

// The first user on an attached database of the current schema; `cpf` as CpfFormatado
// gives it (empty: none).
void CriaPrimeiroUsuario(bd::Conexao& conexao, const QString& nome, const QString& senha,
                         const QString& cpf = {});

}  // namespace instalacao
