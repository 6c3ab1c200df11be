#pragma once

#include <QString>
#include <QStringList>

// The desktop's calculator, started from the tool bar: the first program of a fixed list
// that is installed, run directly (no shell). While the one it started still runs, a second
// is not started.
class Calculadora {
 public:
  enum class Resultado { Iniciada, JaAberta, NaoInstalada };

  // The programs tried, in order.
  static QStringList programasPadrao();

  explicit Calculadora(QStringList programas = programasPadrao());

  Resultado abrir();
  bool aberta() const;
  // The program started last (empty before the first start).
  const QString& programa() const { return programa_; }
  qint64 pid() const { return pid_; }

 private:
  QStringList programas_;
  QString programa_;
  qint64 pid_ = 0;
};

inline constexpr char16_t kCalculadoraNaoDisponivel[] = u"Calculadora não disponível";
inline constexpr char16_t kCalculadoraNaoInstalada[] =
    u"Atenção, nenhuma calculadora está instalada neste computador.";
