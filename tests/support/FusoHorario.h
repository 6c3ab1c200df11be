#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

namespace teste {

// The process's time zone while the object lives, as a clerk's workstation sets it
// ("America/Sao_Paulo"); the one before comes back at the end, also when a check fails.
class FusoHorario {
 public:
  explicit FusoHorario(const char* fuso)
      : tinha_(qEnvironmentVariableIsSet("TZ")), antes_(qgetenv("TZ")) {
    qputenv("TZ", fuso);
    tzset();
  }
  ~FusoHorario() {
    if (tinha_)
      qputenv("TZ", antes_);
    else
      qunsetenv("TZ");
    tzset();
  }
  FusoHorario(const FusoHorario&) = delete;
  FusoHorario& operator=(const FusoHorario&) = delete;

 private:
  bool tinha_;
  QByteArray antes_;
};

// A Brazilian workstation's zone, where daylight saving time began at midnight: 03/10/1999,
// among other days, has no local midnight there.
inline constexpr const char* kSaoPaulo = "America/Sao_Paulo";

}  // namespace teste
