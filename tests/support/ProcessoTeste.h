#pragma once

#include <QProcess>

// Programs a test starts are ended however the test ends (a failed check leaves the test
// function at once): asked to end (SIGTERM), killed if they have not ended in time, and
// waited for, so that none outlives its test.

// A program the test starts itself.
class ProgramaTeste : public QProcess {
 public:
  using QProcess::QProcess;
  ~ProgramaTeste() override;

  // Starts `programa` in folder `pasta` on the offscreen platform, with its output and its
  // errors read as one channel.
  void iniciaSemTela(const QString& programa, const QString& pasta,
                     const QStringList& argumentos = {});
  // Ends the program now, if it runs. True if it ended on the request, within `prazoMs`.
  bool encerrar(int prazoMs = 30000);
};

// A program started detached by the code under test, known by its process id.
class ProcessoAvulso {
 public:
  explicit ProcessoAvulso(qint64 pid = 0) : pid_(pid) {}
  ~ProcessoAvulso();
  ProcessoAvulso(const ProcessoAvulso&) = delete;
  ProcessoAvulso& operator=(const ProcessoAvulso&) = delete;

  // Watches `pid` from now on (ending the one watched before).
  void vigiar(qint64 pid);
  // Ends the program now, if it runs. True if it ended on the request, within `prazoMs`.
  bool encerrar(int prazoMs = 30000);

 private:
  qint64 pid_;
};
