// tavor-folha-admin: creates and maintains the database of a local installation.
//
//   tavor-folha-admin criar PASTA [--orgao NOME] [--cnpj CNPJ] [--cidade CIDADE]
//                                 [--competencias MM/AAAA,...] [--usuario NOME]
//   tavor-folha-admin atualizar PASTA
//   tavor-folha-admin senha PASTA CODIGO

#include <termios.h>
#include <unistd.h>

#include <csignal>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>

#include "app/admin/Instalacao.h"
#include "app/nucleo/uSenhas.h"

namespace {

QTextStream& saida() {
  static QTextStream s(stdout);
  return s;
}
QTextStream& erro() {
  static QTextStream s(stderr);
  return s;
}

// The terminal as it was before echo was turned off, put back if the user interrupts.
termios terminalAntes{};

void restauraTerminalEsai(int sinal) {
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &terminalAntes);
  _exit(128 + sinal);
}

// One line of standard input, without its line end; typed without echo on a terminal.
QString leLinha(const QString& pergunta) {
  const bool terminal = isatty(STDIN_FILENO);
  if (terminal) {
    erro() << pergunta << Qt::flush;
    tcgetattr(STDIN_FILENO, &terminalAntes);
    std::signal(SIGINT, restauraTerminalEsai);
    std::signal(SIGTERM, restauraTerminalEsai);
    termios semEco = terminalAntes;
    semEco.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &semEco);
  }
  std::string linha;
  std::getline(std::cin, linha);
  if (terminal) {
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &terminalAntes);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    erro() << Qt::endl;
  }
  QString r = QString::fromLocal8Bit(linha.data(), qsizetype(linha.size()));
  while (r.endsWith(QLatin1Char('\r')) || r.endsWith(QLatin1Char('\n')))
    r.chop(1);
  return r;
}

// The password to set: read, and confirmed when typed on a terminal.
QString leSenha(const QString& pergunta) {
  const QString senha = leLinha(pergunta);
  if (!senha.isEmpty() && isatty(STDIN_FILENO) &&
      leLinha(QStringLiteral("Confirme a senha: ")) != senha)
    throw instalacao::ErroInstalacao(QStringLiteral("As senhas não conferem; nada foi alterado."));
  return senha;
}

void avisaMaiusculas(const QString& senha) {
  if (SenhaComoDigitada(senha) != senha)
    saida() << "A senha foi guardada em maiúsculas: a entrada do sistema converte o que se "
               "digita em maiúsculas.\n";
}

int criar(const QString& pasta, const QCommandLineParser& linha) {
  instalacao::OpcoesInstalacao o;
  o.orgao = linha.value(QStringLiteral("orgao"));
  o.cnpj = linha.value(QStringLiteral("cnpj"));
  o.cidade = linha.value(QStringLiteral("cidade"));
  if (linha.isSet(QStringLiteral("usuario")))
    o.nomeUsuario = linha.value(QStringLiteral("usuario"));
  const QString competencias = linha.value(QStringLiteral("competencias"));
  if (!competencias.isEmpty()) {
    for (const QString& c : competencias.split(QLatin1Char(','), Qt::SkipEmptyParts))
      o.competencias.append(c.trimmed());
  }
  instalacao::ConfereCriacao(pasta, o);
  QString senha = leSenha(QStringLiteral("Senha do usuário %1 (Enter para gerar uma): ")
                              .arg(QString::fromLatin1(instalacao::kCodigoPrimeiroUsuario)));
  const bool gerada = senha.isEmpty();
  if (gerada) senha = GeraSenhaAleatoria();

  QElapsedTimer relogio;
  relogio.start();
  const instalacao::ResultadoInstalacao r = instalacao::CriaInstalacao(pasta, senha, o);
  const qint64 ms = relogio.elapsed();

  saida() << "Banco de dados criado: " << instalacao::ParametrosLocais(pasta).banco << " ("
          << QString::number(double(ms) / 1000.0, 'f', 2) << " s)\n";
  if (r.clientesIniCriado) saida() << "clientes.ini criado (código de instalação 0).\n";
  if (r.perfilCriado)
    saida() << "Perfil da instalação " << r.codigoCliente << " gravado em perfis.ini.\n";
  saida() << "Usuário " << instalacao::kCodigoPrimeiroUsuario << " (" << o.nomeUsuario
          << "), nível " << QString::fromUtf8(instalacao::kNivelAdministrador) << ".\n";
  if (gerada)
    saida() << "Senha gerada (anote; não será mostrada de novo): " << senha << "\n";
  else
    avisaMaiusculas(senha);
  return 0;
}

int atualizar(const QString& pasta) {
  QElapsedTimer relogio;
  relogio.start();
  const QList<esquema::FalhaComando> falhas = instalacao::AtualizaInstalacao(pasta);
  if (falhas.isEmpty()) {
    saida() << "Banco de dados atualizado ("
            << QString::number(double(relogio.elapsed()) / 1000.0, 'f', 2) << " s).\n";
    return 0;
  }
  erro() << "Comandos que falharam:\n"
         << esquema::DescreveFalhas(falhas, int(falhas.size())) << "\n";
  return 1;
}

int senha(const QString& pasta, const QString& codigo) {
  const QString s = leSenha(QStringLiteral("Nova senha do usuário %1: ").arg(codigo));
  instalacao::DefineSenhaUsuario(pasta, codigo, s);
  saida() << "Senha do usuário " << codigo.trimmed().rightJustified(4, QLatin1Char('0'))
          << " alterada.\n";
  avisaMaiusculas(s);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("tavor-folha-admin"));

  QCommandLineParser linha;
  linha.setApplicationDescription(QStringLiteral(
      "Cria e mantém o banco de dados de uma instalação local da Tavor Folha de Pagamento."));
  linha.addHelpOption();
  linha.addPositionalArgument(QStringLiteral("comando"),
                              QStringLiteral("criar PASTA | atualizar PASTA | senha PASTA CODIGO"));
  linha.addOptions({
      {QStringLiteral("orgao"), QStringLiteral("Nome do órgão (criar)."), QStringLiteral("NOME")},
      {QStringLiteral("cnpj"), QStringLiteral("CNPJ do órgão (criar)."), QStringLiteral("CNPJ")},
      {QStringLiteral("cidade"), QStringLiteral("Cidade do órgão (criar)."),
       QStringLiteral("CIDADE")},
      {QStringLiteral("competencias"),
       QStringLiteral("Competências oferecidas na entrada, MM/AAAA separadas por vírgula "
                      "(criar; padrão: os meses do ano corrente, o mês atual primeiro)."),
       QStringLiteral("LISTA")},
      {QStringLiteral("usuario"), QStringLiteral("Nome do usuário 0001 (criar)."),
       QStringLiteral("NOME")},
  });
  linha.process(app);
  const QStringList args = linha.positionalArguments();
  const QString comando = args.value(0);

  try {
    if (comando == QLatin1String("criar") && args.size() == 2) return criar(args[1], linha);
    if (comando == QLatin1String("atualizar") && args.size() == 2) return atualizar(args[1]);
    if (comando == QLatin1String("senha") && args.size() == 3) return senha(args[1], args[2]);
  } catch (const instalacao::ErroInstalacao& e) {
    erro() << e.texto() << "\n";
    return 1;
  } catch (const std::exception& e) {
    erro() << QString::fromLocal8Bit(e.what()) << "\n";
    return 1;
  }
  erro() << linha.helpText();
  return 2;
}
