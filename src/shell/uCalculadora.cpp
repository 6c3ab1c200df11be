#include "shell/uCalculadora.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <csignal>

#include "shell/uSinaisEncerramento.h"

QStringList Calculadora::programasPadrao() {
  return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
          QStringLiteral("galculator"),       QStringLiteral("mate-calc"),
          QStringLiteral("qalculate-gtk"),    QStringLiteral("xcalc")};
}

Calculadora::Calculadora(QStringList programas) : programas_(std::move(programas)) {}

bool Calculadora::aberta() const {
  // The calculator is started detached (it outlives the program), so it is looked for by
  // its process id; a process that has ended no longer answers.
  if (pid_ <= 0) return false;
  if (::kill(pid_t(pid_), 0) != 0) return false;
  // A process that has ended but not yet been collected is no longer a calculator.
  QFile estado(QStringLiteral("/proc/%1/stat").arg(pid_));
  if (estado.open(QIODevice::ReadOnly)) {
    const QByteArray linha = estado.readAll();
    const qsizetype fim = linha.lastIndexOf(')');
    if (fim >= 0 && linha.size() > fim + 2 && linha.at(fim + 2) == 'Z') return false;
  }
  return true;
}

Calculadora::Resultado Calculadora::abrir() {
  if (aberta()) return Resultado::JaAberta;
  for (const QString& p : programas_) {
    const QString caminho = QFileInfo(p).isAbsolute() ? p : QStandardPaths::findExecutable(p);
    if (caminho.isEmpty() || !QFileInfo(caminho).isExecutable()) continue;
    qint64 pid = 0;
    bool iniciou = false;
    ComSinaisLiberados([&] { iniciou = QProcess::startDetached(caminho, {}, QString(), &pid); });
    if (iniciou) {
      programa_ = caminho;
      pid_ = pid;
      return Resultado::Iniciada;
    }
  }
  return Resultado::NaoInstalada;
}
