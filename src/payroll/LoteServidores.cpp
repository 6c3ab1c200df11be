#include "payroll/LoteServidores.h"

#include <exception>
#include <utility>

#include "app/dados/ErroBanco.h"

namespace calculo {

namespace {

const QString kMarca = QStringLiteral("SAVEPOINT SERVIDOR");
const QString kVolta = QStringLiteral("ROLLBACK TO SAVEPOINT SERVIDOR");

}  // namespace

LoteServidores::LoteServidores(bd::Conexao& con, Perda aoPerder)
    : con_(con), aoPerder_(std::move(aoPerder)), marca_(con, kMarca), volta_(con, kVolta) {}

LoteServidores::~LoteServidores() = default;

void LoteServidores::grava(const QString& servidor, const Trabalho& trabalho) {
  if (!t_) t_.emplace(con_, bd::Transacao::Espera::NaoAguarda);
  if (pendentes_.isEmpty()) desde_.start();
  try {
    marca_.executar(*t_);
  } catch (const std::exception& e) {
    perde(e);
    throw;
  }
  try {
    trabalho(*t_);
  } catch (const bd::ErroBanco& e) {
    desfazServidor();
    if (!e.conflito()) throw;
    // Held at another workstation: the batch is committed before the wait.
    confirma();
    bd::Transacao sozinho(con_);
    trabalho(sozinho);
    sozinho.confirmar();
    return;
  } catch (...) {
    desfazServidor();
    throw;
  }
  pendentes_.append(servidor);
  if (pendentes_.size() >= kServidores || desde_.elapsed() >= kMilissegundos) confirma();
}

void LoteServidores::confirma() {
  if (!t_) return;
  try {
    t_->confirmarEContinuar();
    pendentes_.clear();
  } catch (const std::exception& e) {
    perde(e);
  }
}

void LoteServidores::desfazServidor() {
  try {
    volta_.executar(*t_);
  } catch (const std::exception& e) {
    perde(e);
  }
}

// The transaction is unusable: whatever it held is gone, and the next employee starts anew.
void LoteServidores::perde(const std::exception& erro) {
  t_.reset();
  const QStringList perdidos = std::exchange(pendentes_, {});
  // Each one is told, whatever telling another one met.
  std::exception_ptr primeira;
  for (const QString& s : perdidos) {
    try {
      aoPerder_(s, erro);
    } catch (...) {
      if (!primeira) primeira = std::current_exception();
    }
  }
  if (primeira) std::rethrow_exception(primeira);
}

}  // namespace calculo
