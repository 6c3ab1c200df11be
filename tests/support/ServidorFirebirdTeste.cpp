#include "support/ServidorFirebirdTeste.h"

#include <signal.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

std::optional<ServidorFirebirdTeste> ServidorFirebirdTeste::DoAmbiente() {
  ServidorFirebirdTeste s{qEnvironmentVariable("FOLHA_SERVIDOR_TESTE"),
                          qEnvironmentVariable("FOLHA_SERVIDOR_USUARIO"),
                          qEnvironmentVariable("FOLHA_SERVIDOR_SENHA")};
  if (s.servidor.isEmpty()) return std::nullopt;
  return s;
}

bool ServidorFirebirdTeste::Exigido() {
  return qEnvironmentVariableIsSet("FOLHA_EXIGE_SERVIDOR");
}

bd::ParametrosConexao ServidorFirebirdTeste::parametros(const QString& arquivo) const {
  bd::ParametrosConexao p;
  p.banco = servidor + u':' + arquivo;
  p.usuario = usuario;
  p.senha = senha;
  return p;
}

void ServidorFirebirdTeste::cortaAoGravar(bd::Conexao& conexao, const QString& arquivo,
                                          const QString& tabela, const QString& quando) const {
  // Its own attachment cannot delete itself: the server's external one does, at once (an
  // autonomous transaction), while the writer's statement is still running.
  conexao.executar(
      QStringLiteral("CREATE OR ALTER TRIGGER T_CORTA_%1 FOR %1 BEFORE %6 AS DECLARE A BIGINT; "
                     "BEGIN A = CURRENT_CONNECTION; EXECUTE STATEMENT 'DELETE FROM "
                     "MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ' || :A WITH AUTONOMOUS "
                     "TRANSACTION ON EXTERNAL '%2:%3' AS USER '%4' PASSWORD '%5'; END")
          .arg(tabela, servidor, arquivo, usuario, senha, quando));
}

ServidorProprioTeste::~ServidorProprioTeste() {
  // A frozen server would take the stop only once let go.
  descongela();
  para();
}

bool ServidorProprioTeste::sinaliza(int sinal) {
  QFile arquivo(QDir(pasta_.path()).filePath(QStringLiteral("pid")));
  if (!arquivo.open(QIODevice::ReadOnly)) return false;
  bool ok = false;
  const pid_t pid = pid_t(arquivo.readAll().trimmed().toLongLong(&ok));
  return ok && pid > 0 && ::kill(pid, sinal) == 0;
}

bool ServidorProprioTeste::congela() {
  return sinaliza(SIGSTOP);
}

void ServidorProprioTeste::descongela() {
  sinaliza(SIGCONT);
}

bool ServidorProprioTeste::roda(const QString& acao, QString* saida) {
  QProcess p;
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  // A port fixed for the run's own server would be taken: this one finds a free one.
  ambiente.remove(QStringLiteral("FOLHA_PORTA_TESTE"));
  p.setProcessEnvironment(ambiente);
  p.start(QStringLiteral(FOLHA_SERVIDOR_SCRIPT), {acao, pasta_.path()});
  if (!p.waitForFinished(180000)) {
    erro_ = QStringLiteral("scripts/servidor-teste %1 did not end").arg(acao);
    p.kill();
    p.waitForFinished();
    return false;
  }
  if (saida) *saida = QString::fromLocal8Bit(p.readAllStandardOutput());
  erro_ = QString::fromLocal8Bit(p.readAllStandardError());
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool ServidorProprioTeste::inicia() {
  QString saida;
  if (!roda(QStringLiteral("iniciar"), &saida)) return false;
  ServidorFirebirdTeste s;
  static const QRegularExpression linha(QStringLiteral("^export (\\w+)=(.*)$"),
                                        QRegularExpression::MultilineOption);
  for (auto it = linha.globalMatch(saida); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (m.captured(1) == u"FOLHA_SERVIDOR_TESTE") s.servidor = m.captured(2).trimmed();
    if (m.captured(1) == u"FOLHA_SERVIDOR_USUARIO") s.usuario = m.captured(2).trimmed();
    if (m.captured(1) == u"FOLHA_SERVIDOR_SENHA") s.senha = m.captured(2).trimmed();
  }
  if (s.servidor.isEmpty()) {
    erro_ = QStringLiteral("scripts/servidor-teste said no server: ") + saida;
    return false;
  }
  servidor_ = s;
  return true;
}

void ServidorProprioTeste::para() {
  roda(QStringLiteral("parar"), nullptr);
}
