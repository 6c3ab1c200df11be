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

// Daylight saving time began at midnight of this day in São Paulo: the day has no local
// midnight.
inline constexpr const char* kSaoPaulo = "America/Sao_Paulo";

}  // namespace teste
