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
  // A refusal the clerk can act on (another workstation is calculating the period), not a
  // fault: it is shown as a warning, never in the error box.
  virtual bool recusa() const { return false; }

 private:
  QString texto_;
};

// The text of any error: ErroFolha's own, otherwise what() read as UTF-8.
QString TextoDoErro(const std::exception& erro);
// Whether the error is a refusal (ErroFolha::recusa) rather than a fault.
bool EhRecusa(const std::exception& erro);

// Logs a failure under a library's category as a warning: what was being done, the error's
// text and, for a database error, its codes. The clerk's message is the caller's business.
void RegistraFalha(const QLoggingCategory& (*categoria)(), const QString& contexto,
                   const std::exception& erro);
