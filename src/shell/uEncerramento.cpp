#include "shell/uEncerramento.h"

#include <QCoreApplication>

namespace {

struct Estado {
  std::function<void()> manipulador;
  bool encerrando = false;
};

Estado& estado() {
  static Estado e;
  return e;
}

}  // namespace

void EncerraPrograma() {
  estado().encerrando = true;
  if (estado().manipulador) {
    estado().manipulador();
    return;
  }
  // exit() leaves every running event loop, the modal ones included, and, unlike quit(),
  // does not ask the windows to close first.
  QCoreApplication::exit(0);
}

bool ProgramaEncerrando() {
  return estado().encerrando;
}

std::function<void()> InstalaEncerramento(std::function<void()> f) {
  std::function<void()> anterior = std::move(estado().manipulador);
  estado().manipulador = std::move(f);
  return anterior;
}

void ReiniciaEncerramento() {
  estado().encerrando = false;
}
