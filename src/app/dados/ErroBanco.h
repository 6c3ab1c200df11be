#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "app/dados/CausaDaMaquina.h"
#include "app/dados/ErroFolha.h"

namespace bd {

// The one error type of database access: the data layer's own words (for misuse such as an
// unknown parameter), or the engine's error, told by its cause in the clerk's words
// (TextoDoMotor, CausaDoMotor.h) with the engine's codes; the engine's own text goes to the log
// (detalhes()).
class ErroBanco : public ErroFolha {
 public:
  explicit ErroBanco(const QString& texto, QVector<qint64> codigos = {});

  // The engine's error: its text as the engine formatted it (English, for the log) and its
  // codes; its text for the clerk is said by `dizACausa` once the rest is known.
  static ErroBanco DoMotor(const QString& textoDoMotor, QVector<qint64> codigos);
  // The text the engine gave, empty for the data layer's own errors.
  const QString& textoDoMotor() const { return textoDoMotor_; }
  // The text becomes the cause in the clerk's words, as what is known of the error now says
  // (its codes, arguments, system number, whether the connection was lost, who held the row).
  void dizACausa();

  // Firebird's error codes (isc_*), outermost first.
  const QVector<qint64>& codigos() const { return codigos_; }
  bool tem(qint64 codigo) const { return codigos_.contains(codigo); }
  // The texts and numbers the engine put in its message (a constraint's and a table's name, a
  // column, an exception's own text), in their order.
  const QStringList& argumentos() const { return argumentos_; }
  void defineArgumentos(QStringList a) { argumentos_ = std::move(a); }

  // The database's own answer to what a live connection asked, other than a conflict or a
  // fault of the machine: it refused the statement (a key or a constraint, a value too long, a
  // trigger's exception, a read-only database, an object it lacks). Nothing of the statement
  // was written.
  bool recusaDoBanco() const {
    return !codigos_.isEmpty() && !perdida_ && !conflito() && !causaDaMaquina();
  }

  // The database the error was met at, as the engine was given it ("servidor/porta:caminho" for
  // one a server opens); empty when not known (a statement's error of a connection made).
  const QString& banco() const { return banco_; }
  void defineBanco(QString banco) { banco_ = std::move(banco); }

  // The system's error number the engine gave with its codes (errno, or Windows' own), when it
  // gave one.
  std::optional<int> erroDoSistema() const { return erroDoSistema_; }
  bool erroDoWindows() const { return erroDoWindows_; }
  void defineErroDoSistema(int numero, bool windows = false) {
    erroDoSistema_ = numero;
    erroDoWindows_ = windows;
  }
  // What of the machine the engine met, from its codes and the system's error number: a full
  // disk, a permission, a missing file, its lock folder, a server that did not answer; empty
  // for the database's own answers (a refusal, a conflict, a lost connection).
  std::optional<FalhaDaMaquina> causaDaMaquina() const;
  static constexpr qint64 kFalhaAoCriar = 335544733;          // isc_io_create_err
  static constexpr qint64 kFalhaAoGravar = 335544737;         // isc_io_write_err
  static constexpr qint64 kFalhaAoFechar = 335544735;         // isc_io_close_err
  static constexpr qint64 kPastaDeBloqueio = 335544992;       // isc_lock_dir_access
  static constexpr qint64 kConexaoRecusada = 335544421;       // isc_connect_reject (also a wait
                                                              // that ran out)
  static constexpr qint64 kSemMemoria = 335544430;            // isc_virmemexh
  static constexpr qint64 kConsistencia = 335544333;          // isc_bug_check
  static constexpr qint64 kOrdenacaoSemMemoria = 335544676;   // isc_sort_mem_err
  static constexpr qint64 kChamadaDoSistema = 335544373;      // isc_sys_request
  static constexpr qint64 kChaveEstrangeira = 335544466;      // isc_foreign_key
  static constexpr qint64 kRestricaoVerificacao = 335544558;  // isc_check_constraint
  static constexpr qint64 kValorInvalido = 335544347;         // isc_not_valid (a null, a domain)
  static constexpr qint64 kExcecao = 335544517;               // isc_except (a trigger's)
  static constexpr qint64 kTextoTruncado = 335544914;         // isc_string_truncation
  static constexpr qint64 kForaDaFaixa = 335544916;           // isc_numeric_out_of_range
  static constexpr qint64 kBancoSomenteLeitura = 335544765;   // isc_read_only_database
  static constexpr qint64 kSemPermissao = 335544352;          // isc_no_priv
  static constexpr qint64 kObjetoDesconhecido = 335544580;    // isc_dsql_relation_err
  static constexpr qint64 kColunaDesconhecida = 335544578;    // isc_dsql_field_err
  static constexpr qint64 kProcedimentoDesconhecido = 335544581;  // isc_dsql_procedure_err
  static constexpr qint64 kParametrosDiferentes = 335544512;      // isc_prcmismat
  // A foreign key's refusal says which side: rows still refer to the one deleted or changed.
  static constexpr qint64 kReferenciasPresentes = 335544839;  // isc_foreign_key_references_present
  // A text too long for its column, with the column's width and the text's length.
  static constexpr qint64 kLimitesDoTexto = 335545033;  // isc_trunc_limits

  // What a change of the database's structure meets (the upgrade's statements). The engine's
  // headers name only some of them; the others are its DYN messages, numbered in the comments.
  static constexpr qint64 kSemAtualizacaoMetadados = 335544351;  // isc_no_meta_update
  static constexpr qint64 kTabelaJaExiste = 336068740;           // isc_dyn_dup_table
  static constexpr qint64 kIndiceJaExiste = 336068859;           // isc_dyn_dup_index (keys too)
  static constexpr qint64 kProcedimentoJaExiste = 336068743;     // DYN 135 "Procedure @1 already
                                                                 // exists"
  static constexpr qint64 kProcedimentoInexistente = 336068748;  // isc_dyn_proc_not_found
  static constexpr qint64 kChavePrimariaJaExiste = 335544548;    // isc_primary_key_exists
  static constexpr qint64 kColunasJaSaoChave = 336068734;  // DYN 126 "Same set of columns ..."
  // What a change of the structure meets that tells what it met by itself (the upgrade takes
  // them, with kSemAtualizacaoMetadados, for a statement applied before).
  static constexpr std::array<qint64, 6> kEstruturaEncontrada = {
      kTabelaJaExiste,          kIndiceJaExiste,        kProcedimentoJaExiste,
      kProcedimentoInexistente, kChavePrimariaJaExiste, kColunasJaSaoChave};
  bool temAlgum(std::span<const qint64> codigos) const {
    return std::any_of(codigos.begin(), codigos.end(), [this](qint64 c) { return tem(c); });
  }

  // What an attachment meets at a file that is no usable database, or at a server it cannot
  // reach (see ConexaoPerdida for a connection lost after it was made).
  static constexpr qint64 kFalhaDeES = 335544344;             // isc_io_error
  static constexpr qint64 kFalhaAoAbrir = 335544734;          // isc_io_open_err
  static constexpr qint64 kFalhaAoLer = 335544736;            // isc_io_read_err
  static constexpr qint64 kFalhaDeAcesso = 335544739;         // isc_io_access_err
  static constexpr qint64 kFormatoInvalido = 335544323;       // isc_bad_db_format
  static constexpr qint64 kVersaoDiferente = 335544379;       // isc_wrong_ods
  static constexpr qint64 kBancoCorrompido = 335544335;       // isc_db_corrupt
  static constexpr qint64 kConjuntoDesconhecido = 335544509;  // isc_charset_not_found
  static constexpr qint64 kUsuarioOuSenha = 335544472;        // isc_login
  static constexpr qint64 kServidorInacessivel = 335544722;   // isc_net_connect_err
  // The server answered, and has no engine that opens the database at that path (a Windows
  // path given to a Linux server, whose engine takes "C:" for another server's name); without
  // a server, no embedded engine in this computer.
  static constexpr qint64 kIndisponivel = 335544375;  // isc_unavailable
  // The server's name is not found in the network's names (the hosts file, DNS).
  static constexpr qint64 kNomeNaoEncontrado = 335544704;     // isc_net_lookup_err
  static constexpr qint64 kServidorDesconhecido = 335544706;  // isc_host_unknown
  // The embedded engine of another process holds the database file (isc_already_opened):
  // a local installation's database serves one program at a time.
  bool bancoEmUsoPorOutroProcesso() const { return tem(kBancoJaAberto); }
  static constexpr qint64 kBancoJaAberto = 335545107;  // isc_already_opened
  // A write refused because another row already has the key or unique value
  // (isc_unique_key_violation, isc_no_dup).
  bool chaveRepetida() const { return tem(kChaveUnicaViolada) || tem(kValorDuplicado); }
  static constexpr qint64 kChaveUnicaViolada = 335544665;  // isc_unique_key_violation
  static constexpr qint64 kValorDuplicado = 335544349;     // isc_no_dup

  // A statement that met a row another transaction holds: at once in a transaction that does
  // not wait, when the wait ran out, or when the other committed a change of the row while
  // this one waited. The engine says so as a deadlock, an update or read conflict, a lock
  // conflict or a lock time-out, naming the other transaction.
  bool conflito() const;
  // A conflict is a refusal: nothing was written, and the clerk can try again.
  bool recusa() const override { return conflito(); }
  static constexpr qint64 kImpasse = 335544336;                // isc_deadlock
  static constexpr qint64 kConflitoDeAtualizacao = 335544451;  // isc_update_conflict
  static constexpr qint64 kConflitoDeLeitura = 335545096;      // isc_read_conflict
  static constexpr qint64 kConflitoDeBloqueio = 335544345;     // isc_lock_conflict
  static constexpr qint64 kEsperaEsgotada = 335544510;         // isc_lock_timeout
  static constexpr qint64 kTransacaoConcorrente = 335544878;   // isc_concurrent_transaction
  // The number of the transaction that held the row, when the engine named it.
  std::optional<qint64> transacaoConcorrente() const { return transacaoConcorrente_; }

  // Who held the row, as the database's monitoring showed it when the conflict came: whether
  // that transaction was still running then (its wait ran out, or it was refused at once),
  // rather than ended (it committed the change this one waited for, or it could not be seen),
  // and the work its workstation declared (Transacao::declararTrabalho; empty when none).
  struct Ocupante {
    bool ativo = false;
    QString trabalho;
  };
  const Ocupante& ocupante() const { return ocupante_; }
  void defineOcupante(Ocupante o) { ocupante_ = std::move(o); }
  void defineTransacaoConcorrente(qint64 t) { transacaoConcorrente_ = t; }

  // The connection the error came from is gone: the server ended its attachment (an
  // administrator's disconnect, a time-out, the server stopping) or the network failed.
  // Nothing more can be done on it, and what it had not committed is lost. The text is then
  // the clerk's (kTextoConexaoPerdida); the engine's own goes to detalhes().
  bool conexaoPerdida() const { return perdida_; }
  static ErroBanco ConexaoPerdida(const QString& textoDoMotor = {}, QVector<qint64> codigos = {});
  // Whether the engine's codes say that the connection is gone.
  static bool CodigosDeConexaoPerdida(const QVector<qint64>& codigos);
  static constexpr qint64 kConexaoEncerrada = 335544856;  // isc_att_shutdown
  static constexpr qint64 kBancoDesligado = 335544528;    // isc_shutdown
  static constexpr qint64 kFalhaDeRede = 335544721;       // isc_network_error
  static constexpr qint64 kFalhaDeLeitura = 335544726;    // isc_net_read_err
  static constexpr qint64 kFalhaDeEscrita = 335544727;    // isc_net_write_err
  static constexpr qint64 kConexaoCaiu = 335544648;       // isc_conn_lost
  static constexpr qint64 kConexaoPerdida = 335544741;    // isc_lost_db_connection
  static const char kTextoConexaoPerdida[];

  // "[códigos: 335544665, 335544838]", the transaction and system number it names, and the
  // engine's own text after them; empty for the data layer's own errors.
  QString detalhes() const override;

 private:
  bool threadNaoIniciada() const;

  QVector<qint64> codigos_;
  QStringList argumentos_;
  bool perdida_ = false;
  QString textoDoMotor_;
  std::optional<qint64> transacaoConcorrente_;
  std::optional<int> erroDoSistema_;
  bool erroDoWindows_ = false;
  QString banco_;
  Ocupante ocupante_;
};

}  // namespace bd
