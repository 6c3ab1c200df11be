#pragma once

#include <QLoggingCategory>
#include <QString>
#include <stdexcept>

// The base of the system's own errors: each carries the text to show the clerk (the
// database's message, a report's description fault, ...), so a handler that shows an
// error needs no chain of casts.
class ErroFolha : public std::runtime_error {
 public:
  explicit ErroFolha(const QString& texto);
  const QString& texto() const { return texto_; }
  // More to log than to show (the database's error codes); empty by default.
  virtual QString detalhes() const { return {}; }
  // A refusal the clerk can act on (a period or a record another workstation holds), not a
  // fault: it is shown as a warning, never in the error box.
  virtual bool recusa() const { return false; }

 protected:
  // The text judged again once more is known of the error (the engine's codes, who held the
  // row): what() follows it.
  void defineTexto(const QString& texto);

 private:
  QString texto_;
};

// A work refused for a reason the clerk can act on (a period another workstation holds or
// closed, a record changed or held elsewhere), with nothing written: told as a warning, not
// as a failure of the system.
class Recusa : public ErroFolha {
 public:
  using ErroFolha::ErroFolha;
  bool recusa() const override { return true; }
};

// The text of any error, in the clerk's words: ErroFolha's own (the engine's errors are told by
// their cause, bd::TextoDoMotor), a failed allocation's cause ("a memória do computador
// acabou"), a system's error number by its cause (std::system_error, a file system's error,
// naming its file), a fault of the program as such with the runtime's words quoted, otherwise
// what() read as UTF-8.
QString TextoDoErro(const std::exception& erro);
// Whether the error is a refusal (ErroFolha::recusa) rather than a fault.
bool EhRecusa(const std::exception& erro);

// Logs a failure under a library's category as a warning: what was being done, the error's
// text and, for a database error, its codes. The clerk's message is the caller's business.
void RegistraFalha(const QLoggingCategory& (*categoria)(), const QString& contexto,
                   const std::exception& erro);
