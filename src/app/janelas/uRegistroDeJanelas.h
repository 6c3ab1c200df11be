#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "app/janelas/uContratosJanelas.h"

class QDialog;
class QWidget;

// The windows the main menu and tool bar can open, by form name ("TFrm_Bancos"). Each
// subsystem registers a factory for each of its forms at start-up; a menu item whose form
// has no factory stays in the menu, disabled. Lower subsystems never include the windows of
// higher ones: they reach them through here as well.
//
// Each subsystem wires its forms in a registration function of its own, which the shell's
// RegistraJanelas calls once at start-up:
//
//   void RegistraJanelasCadastros() {
//     RegistroDeJanelas::registrar<TFrm_Orgaos>("TFrm_Orgaos");
//   }
class RegistroDeJanelas {
 public:
  // Creates the form with `dono` as its owner (parent); whoever opened it destroys it. The
  // form fits the screen it opens on (CabeNaTela).
  using FabricaJanela = std::function<QDialog*(QWidget* dono)>;
  // Creates a listing report form for one preview.
  using FabricaListagem = std::function<std::unique_ptr<IFormularioListagem>()>;

  // A second registration under the same name replaces the first.
  static void registrar(const QString& nome, FabricaJanela fabrica);
  // The factory of a form built from its owner alone.
  template <class Janela>
  static void registrar(const char* nome) {
    registrar(QString::fromLatin1(nome),
              [](QWidget* dono) -> QDialog* { return new Janela(dono); });
  }
  // `abertura`: what the main menu opens on the listing before its preview, for a listing the
  // menu shows; none for one that its caller opens itself (the employee register's reports,
  // the RAIS check).
  static void registrarListagem(const QString& nome, FabricaListagem fabrica,
                                std::optional<AberturaListagem> abertura = std::nullopt);

  static bool temJanela(const QString& nome);
  // The names of the registered windows, sorted.
  static QStringList janelas();
  static bool temListagem(const QString& nome);
  // What the listing registered under the name declared it opens; none when it declared
  // nothing or nothing is registered under the name.
  static std::optional<AberturaListagem> aberturaDaListagem(const QString& nome);

  // Throws std::logic_error when no factory was registered under the name.
  static QDialog* criaJanela(const QString& nome, QWidget* dono);
  static std::unique_ptr<IFormularioListagem> criaListagem(const QString& nome);

  // The single-instance variable of a form (Frm_Bancos for TFrm_Bancos): empty while no
  // instance exists. It empties itself when the form is destroyed, also by a form that
  // frees itself when it closes.
  static QPointer<QDialog>& instancia(const QString& nome);

  // Forgets every factory and instance (tests).
  static void esquecerTudo();
  // Forgets one window's factory, as if its form were not built (tests).
  static void esquecer(const QString& nome);
};
