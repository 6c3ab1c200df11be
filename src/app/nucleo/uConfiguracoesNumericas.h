#pragma once

#include <QString>
#include <QStringList>
#include <span>

class IniWindows;

// The numeric settings of clientes.ini and of the installation profiles (perfis.ini), each
// with the range its use allows: the one place that knows them, and every reader of such a
// key reads it through LeitorConfiguracao. A value out of its range is held to the nearest
// limit when the setting is a quantity, or refused when it names something (its default
// stands); a value that is not a whole number gives the default. Either way the clerk is told
// at start-up, naming the setting, its section and file and the value, and the program goes
// on with what it says.

enum class ForaDaFaixa {
  Limita,  // held to the nearest limit
  Recusa,  // the default stands
};

struct FaixaConfiguracao {
  const char* arquivo;  // "clientes.ini" or "perfis.ini"
  const char* chave;    // a key of one file, whatever its section
  int minimo;
  int maximo;
  ForaDaFaixa foraDaFaixa;
  bool logico;  // 0 is false and any other whole number true: every number is in range
};

// Every numeric setting the program reads, in the order of its file.
std::span<const FaixaConfiguracao> FaixasConfiguracao();

class LeitorConfiguracao {
 public:
  // The settings of `ini`, read from the file `caminho` (named in the warnings); each warning
  // is appended to `avisos` and logged.
  LeitorConfiguracao(const IniWindows& ini, QString caminho, QStringList* avisos);

  // The key's value held to or checked against its range; `padrao` when the key is missing.
  // A key without a range here is a fault of the program, not of the file.
  int inteiro(const QString& secao, const QString& chave, int padrao) const;
  bool logico(const QString& secao, const QString& chave, bool padrao) const;

 private:
  int le(const QString& secao, const QString& chave, int padrao) const;
  void avisa(const QString& secao, const QString& chave, const QString& texto) const;

  const IniWindows& ini_;
  QString caminho_;
  QStringList* avisos_;
};

// The start-up's message for the warnings of the settings read: what was held or refused,
// and where to correct it; empty without warnings.
QString TextoAvisosConfiguracao(const QStringList& avisos);
// Shows it, when there is something to show (the settings are read before any window).
void AvisaConfiguracao(const QStringList& avisos);
