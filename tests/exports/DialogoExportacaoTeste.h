#pragma once

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTest>
#include <memory>
#include <optional>

#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"

// What an end message adds, after the usual words, for what the register must correct.
inline const QString kPendencias = QStringLiteral(
    "\n\nAtenção, o arquivo foi gravado com estes dados como estão no cadastro; corrija-os e "
    "gere o arquivo de novo:\n");

// What the tests of an export dialog share: a test installation with its database and folder,
// its message boxes recorded, and the dialog opened as the menu opens it. The test class
// derives from it after QObject and calls prepara() in init() and desfaz() in cleanup().
class DialogoExportacaoTeste {
 protected:
  std::optional<ModuloPrincipalTeste> modulo;
  std::optional<GravadorMensagens> mensagens;

  void prepara() {
    modulo.emplace();
    mensagens.emplace();
  }
  // The recorder goes first: it gives back the handler that was there before it.
  void desfaz() {
    mensagens.reset();
    modulo.reset();
  }

  bd::Conexao& con() { return modulo->conexao(); }
  // `nome` inside the installation folder.
  QString pasta(const QString& nome) const { return QDir(modulo->pasta()).filePath(nome); }
  // The files of the folder `nome` of the installation, by name.
  QStringList arquivos(const QString& nome) const {
    return QDir(pasta(nome)).entryList(QDir::Files, QDir::Name);
  }
  // The folder the menu command creates before the dialog opens.
  void criaPasta(const QString& nome) { QVERIFY(QDir(modulo->pasta()).mkpath(nome)); }

  template <class Janela>
  std::unique_ptr<Janela> abre() {
    auto j = std::make_unique<Janela>();
    j->show();
    return j;
  }
};
