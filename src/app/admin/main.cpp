// tavor-folha-admin: creates and maintains the database of a local installation.
//
//   tavor-folha-admin criar PASTA [--orgao NOME] [--cnpj CNPJ] [--cidade CIDADE]
//                                 [--competencias MM/AAAA,...] [--usuario NOME] [--cpf CPF]
//   tavor-folha-admin atualizar PASTA
//   tavor-folha-admin senha PASTA CODIGO
//   tavor-folha-admin manutencao PASTA
//   tavor-folha-admin --help

#include <pthread.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <thread>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>
#include <utility>

#include "app/admin/Instalacao.h"
#include "app/admin/LogAdmin.h"
#include "app/dados/CaminhoNoSistema.h"
#include "app/dados/ErroFolha.h"
#include "app/dados/FimSemMemoria.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uIdioma.h"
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
std::atomic<bool> semEco{false};

// The signals that ask the tool to end (Ctrl-C, a closed terminal, a shutdown) are taken by a
// thread of their own, never by the embedded database engine, which would end its
// attachments under the work. While a work runs that can stop cleanly (the creation until
// its database is in place, the upgrade between statements), the first one asks it to stop
// there; otherwise, or at a second one, the tool ends at once.
std::atomic<int> sinalRecebido{0};
std::atomic<bool> trabalhoInterrompivel{false};

void esperaSinais(sigset_t conjunto) {
  for (;;) {
    int sinal = 0;
    if (sigwait(&conjunto, &sinal) != 0) continue;
    if (semEco) tcsetattr(STDIN_FILENO, TCSAFLUSH, &terminalAntes);
    int nenhum = 0;
    if (trabalhoInterrompivel && sinalRecebido.compare_exchange_strong(nenhum, sinal)) continue;
    _exit(128 + sinal);
  }
}

void instalaSinais() {
  sigset_t conjunto;
  sigemptyset(&conjunto);
  for (int s : {SIGINT, SIGTERM, SIGHUP})
    sigaddset(&conjunto, s);
  // Blocked before any other thread exists, so every thread (the engine's too) inherits it.
  pthread_sigmask(SIG_BLOCK, &conjunto, nullptr);
  std::thread(esperaSinais, conjunto).detach();
}

QString nomeDoSinal(int sinal) {
  switch (sinal) {
    case SIGINT:
      return QStringLiteral("Ctrl-C");
    case SIGHUP:
      return QStringLiteral("o terminal foi fechado");
    case SIGTERM:
      return QStringLiteral("pedido de término");
    default:
      return QStringLiteral("sinal %1").arg(sinal);
  }
}

// Stops the work in course when a signal came.
void confereInterrupcao() {
  if (const int s = sinalRecebido) throw instalacao::Interrompida(nomeDoSinal(s), s);
}

// A work that stops cleanly at a signal while it runs. One that came after its last check
// finds it done: the tool ends as it would have.
class TrabalhoInterrompivel {
 public:
  TrabalhoInterrompivel() { trabalhoInterrompivel = true; }
  ~TrabalhoInterrompivel() { trabalhoInterrompivel = false; }
  TrabalhoInterrompivel(const TrabalhoInterrompivel&) = delete;
  TrabalhoInterrompivel& operator=(const TrabalhoInterrompivel&) = delete;
};

// One line of standard input, without its line end; typed without echo on a terminal unless
// `eco`.
QString leLinha(const QString& pergunta, bool eco = false) {
  const bool terminal = isatty(STDIN_FILENO);
  if (terminal && eco) erro() << pergunta << Qt::flush;
  if (terminal && !eco) {
    erro() << pergunta << Qt::flush;
    tcgetattr(STDIN_FILENO, &terminalAntes);
    termios oculto = terminalAntes;
    oculto.c_lflag &= ~tcflag_t(ECHO);
    semEco = true;
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &oculto);
  }
  std::string linha;
  std::getline(std::cin, linha);
  if (terminal && !eco) {
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &terminalAntes);
    semEco = false;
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

// The first user's CPF, the line after the password. A terminal asks again after a CPF
// that is wrong; from a pipe, the creation refuses it with the other options.
QString leCpf() {
  const QString pergunta =
      QStringLiteral("CPF do usuário %1 (Enter para informá-lo depois em \"Usuários\"): ")
          .arg(QString::fromLatin1(instalacao::kCodigoPrimeiroUsuario));
  for (;;) {
    const QString cpf = leLinha(pergunta, true).trimmed();
    if (!isatty(STDIN_FILENO)) return cpf;
    try {
      instalacao::CpfFormatado(cpf);
      return cpf;
    } catch (const instalacao::ErroInstalacao& e) {
      erro() << e.texto() << "\n";
    }
  }
}

// The maintenance password to keep: read as a user's is, or generated on an empty line.
// Whether it was generated.
bool leSenhaManutencao(const QString& pergunta, QString& senha) {
  senha = leSenha(pergunta);
  if (!senha.isEmpty()) return false;
  senha = GeraSenhaAleatoria();
  return true;
}

void contaSenhaManutencao(const QString& pasta, const QString& senha, bool mostrar) {
  const QString onde = QStringLiteral("%1, seção [%2], chave %3")
                           .arg(instalacao::ArquivoClientes(pasta),
                                QString::fromLatin1(instalacao::kSecaoInstalacao),
                                QString::fromLatin1(instalacao::kChaveSenhaManutencao));
  if (mostrar)
    saida() << "Senha de manutenção gerada (anote; não será mostrada de novo): " << senha << "\n";
  saida() << "A senha de manutenção (pedida pelas importações e ferramentas de risco) está "
             "guardada, protegida, em "
          << onde << ".\n";
}

void avisaMaiusculas(const QString& senha) {
  if (SenhaComoDigitada(senha) != senha)
    saida() << "A senha foi guardada em maiúsculas: a entrada do sistema converte o que se "
               "digita em maiúsculas.\n";
}

int criar(const QString& pasta, const QCommandLineParser& linha) {
  instalacao::OpcoesInstalacao o;
  o.orgao = linha.value(QStringLiteral("orgao"));
  o.cidade = linha.value(QStringLiteral("cidade"));
  if (linha.isSet(QStringLiteral("usuario")))
    o.nomeUsuario = linha.value(QStringLiteral("usuario"));
  for (const instalacao::OpcaoIdentificador& i : instalacao::OpcoesIdentificadoras())
    o.*i.campo = linha.value(i.opcao);
  const QString competencias = linha.value(QStringLiteral("competencias"));
  if (!competencias.isEmpty()) {
    for (const QString& c : competencias.split(QLatin1Char(','), Qt::SkipEmptyParts))
      o.competencias.append(c.trimmed());
  }
  o = instalacao::ConfereCriacao(pasta, o);
  QString senha = leSenha(QStringLiteral("Senha do usuário %1 (Enter para gerar uma): ")
                              .arg(QString::fromLatin1(instalacao::kCodigoPrimeiroUsuario)));
  // An empty line asks for a generated password; blanks are no password.
  const bool gerada = senha.isEmpty();
  if (gerada) senha = GeraSenhaAleatoria();
  instalacao::ConfereSenha(senha);
  if (!linha.isSet(QStringLiteral("cpf"))) o.cpf = leCpf();
  const bool manutencaoPropria = instalacao::TemSenhaManutencao(pasta);
  bool manutencaoGerada = false;
  if (!manutencaoPropria)
    manutencaoGerada = leSenhaManutencao(
        QStringLiteral("Senha de manutenção, das importações e ferramentas de risco (Enter para "
                       "gerar uma): "),
        o.senhaManutencao);

  // Generated passwords are told before anything is made: whatever stops the creation after
  // this, no installation is left with a password nobody saw.
  if (gerada) saida() << "Senha gerada (anote; não será mostrada de novo): " << senha << "\n";
  if (manutencaoGerada)
    saida() << "Senha de manutenção gerada (anote; não será mostrada de novo): "
            << o.senhaManutencao << "\n";
  saida() << Qt::flush;

  QElapsedTimer relogio;
  relogio.start();
  o.confereInterrupcao = confereInterrupcao;
  instalacao::ResultadoInstalacao r;
  try {
    const TrabalhoInterrompivel interrompivel;
    r = instalacao::CriaInstalacao(pasta, senha, o);
  } catch (const instalacao::Interrompida& i) {
    erro() << "Criação interrompida (" << i.texto() << "): o banco de dados não foi criado, e "
           << "nada foi alterado em " << pasta << ". Execute criar de novo.\n";
    return 128 + i.sinal();
  }
  const qint64 ms = relogio.elapsed();
  if (!r.incompletoGuardadoEm.isEmpty())
    saida() << "O arquivo SOLVANE.FDB que a pasta tinha, que não era um banco de dados (de uma "
               "criação interrompida), foi posto de lado em "
            << r.incompletoGuardadoEm << ".\n";

  saida() << "Banco de dados criado: " << instalacao::ParametrosLocais(pasta).banco << " ("
          << QString::number(double(ms) / 1000.0, 'f', 2) << " s)\n";
  if (r.clientesIniCriado)
    saida() << instalacao::ArquivoClientes(pasta) << " criado (código de instalação 0).\n";
  if (r.perfilCriado)
    saida() << "Perfil da instalação " << r.codigoCliente << " gravado em "
            << instalacao::ArquivoPerfis(pasta) << ".\n";
  saida() << "Usuário " << instalacao::kCodigoPrimeiroUsuario << " (" << o.nomeUsuario
          << "), nível " << QString::fromUtf8(instalacao::kNivelAdministrador);
  if (o.cpf.isEmpty())
    saida() << ", sem CPF: informe-o em \"Usuários\" antes de gravar o usuário ou cadastrar "
               "servidores.\n";
  else
    saida() << ", CPF " << instalacao::CpfFormatado(o.cpf) << ".\n";
  if (!gerada) avisaMaiusculas(senha);
  if (manutencaoPropria)
    saida() << "Senha de manutenção: a que " << instalacao::ArquivoClientes(pasta) << " já tinha ("
            << instalacao::kChaveSenhaManutencao << "), mantida.\n";
  else
    contaSenhaManutencao(pasta, o.senhaManutencao, false);
  return 0;
}

int manutencao(const QString& pasta) {
  // Refused before the password is asked.
  instalacao::ConfereInstalacao(pasta);
  QString s;
  const bool gerada =
      leSenhaManutencao(QStringLiteral("Nova senha de manutenção (Enter para gerar uma): "), s);
  instalacao::DefineSenhaManutencao(pasta, s);
  contaSenhaManutencao(pasta, s, gerada);
  // A workstation's database, on the server, keeps nothing of it.
  if (const std::optional<instalacao::Estacao> e = instalacao::EstacaoDaPasta(pasta))
    saida() << "A pasta " << pasta << " é a de uma estação (" << e->modo << "), que não guarda "
            << "banco de dados: a senha vale para o programa iniciado nela, e nada muda no banco "
            << "de dados que ele abre"
            << (e->banco.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(e->banco))
            << ". Cada estação guarda a sua no próprio clientes.ini.\n";
  saida() << "O programa iniciado em " << pasta << " lê a nova senha quando é iniciado.\n";
  return 0;
}

int atualizar(const QString& pasta) {
  QElapsedTimer relogio;
  relogio.start();
  QList<esquema::FalhaComando> falhas;
  try {
    const TrabalhoInterrompivel interrompivel;
    falhas = instalacao::AtualizaInstalacao(pasta, confereInterrupcao);
  } catch (const instalacao::Interrompida& i) {
    erro() << i.texto() << "\n";
    return 128 + i.sinal();
  }
  const QString banco = instalacao::ParametrosLocais(pasta).banco;
  if (falhas.isEmpty()) {
    saida() << "Banco de dados " << banco << " atualizado ("
            << QString::number(double(relogio.elapsed()) / 1000.0, 'f', 2) << " s).\n";
    return 0;
  }
  if (esquema::AtualizacaoInterrompida(falhas)) {
    // Cut short: what ran stays, what did not is named, and the list is run again.
    erro() << "A atualização do banco de dados " << banco << " não terminou.\n"
           << esquema::DescreveFalhas(falhas, int(falhas.size()))
           << "\nExecute \"tavor-folha-admin atualizar\" de novo.\n";
    return 1;
  }
  erro() << "Comandos que falharam no banco de dados " << banco << ":\n"
         << esquema::DescreveFalhas(falhas, int(falhas.size())) << "\n";
  return 1;
}

int senha(const QString& pasta, const QString& codigo) {
  instalacao::ConfereBanco(pasta,
                           QStringLiteral("senha PASTA ") + instalacao::CodigoDoUsuario(codigo));
  const QString s = leSenha(QStringLiteral("Nova senha do usuário %1: ").arg(codigo));
  instalacao::ConfereSenha(s);
  instalacao::DefineSenhaUsuario(pasta, codigo, s);
  saida() << "Senha do usuário " << instalacao::CodigoDoUsuario(codigo)
          << " alterada no banco de dados " << instalacao::ParametrosLocais(pasta).banco << ".\n";
  avisaMaiusculas(s);
  return 0;
}

// The options of "criar", each with the name of its value.
constexpr std::pair<const char*, const char*> kOpcoesCriar[] = {
    {"orgao", "NOME"},         {"cnpj", "CNPJ"},    {"cidade", "CIDADE"},
    {"competencias", "LISTA"}, {"usuario", "NOME"}, {"cpf", "CPF"},
};

// Qt's own help speaks English ("Usage:", "Options:"); the tool writes its own.
QString textoDeUso() {
  return QStringLiteral(
      "Uso: tavor-folha-admin COMANDO PASTA [opções]\n"
      "\n"
      "Cria e mantém o banco de dados de uma instalação local da Tavor Folha de Pagamento.\n"
      "\n"
      "Comandos:\n"
      "  criar PASTA            cria a instalação na pasta: o banco de dados SOLVANE.FDB, o\n"
      "                         usuário 0001 com todos os acessos (a senha é pedida; Enter\n"
      "                         gera uma; depois, o CPF), o clientes.ini com a senha de\n"
      "                         manutenção (pedida em seguida; Enter gera uma) e o perfil\n"
      "                         da instalação\n"
      "  atualizar PASTA        executa a atualização do banco de dados da instalação\n"
      "  senha PASTA CODIGO     troca a senha do usuário CODIGO (a nova senha é pedida)\n"
      "  manutencao PASTA       troca a senha de manutenção, das importações e ferramentas\n"
      "                         de risco (a nova é pedida; Enter gera uma)\n"
      "\n"
      "Opções de criar:\n"
      "  --orgao NOME           nome do órgão\n"
      "  --cnpj CNPJ            CNPJ do órgão, com ou sem pontuação\n"
      "  --cidade CIDADE        cidade do órgão\n"
      "  --competencias LISTA   competências oferecidas na entrada, MM/AAAA separadas por\n"
      "                         vírgula (padrão: os meses do ano corrente, o mês atual\n"
      "                         primeiro, e o décimo terceiro, 13/AAAA)\n"
      "  --usuario NOME         nome do usuário 0001 (padrão: ADMINISTRADOR)\n"
      "  --cpf CPF              CPF do usuário 0001, com ou sem pontuação (sem esta opção,\n"
      "                         é pedido depois da senha)\n"
      "\n"
      "Outras opções:\n"
      "  -h, --help             mostra esta ajuda\n");
}

// A command line the tool cannot take: what is wrong, then how to use it.
int usoIncorreto(const QString& motivo) {
  if (!motivo.isEmpty()) erro() << motivo << "\n\n";
  erro() << textoDeUso();
  return 2;
}

}  // namespace

// The log goes to the error output, one record a line under its category ("folha.admin: ..."):
// the engine's text of several lines stays one record, apart from what the tool says.
void registraEmUmaLinha(QtMsgType, const QMessageLogContext& contexto, const QString& texto) {
  QString linha = texto;
  linha.replace(QStringLiteral("\r\n"), QStringLiteral(" | "))
      .replace(u'\n', QStringLiteral(" | "));
  const QByteArray categoria = contexto.category ? QByteArray(contexto.category) : QByteArray();
  erro() << (categoria.isEmpty() || categoria == "default"
                 ? QString()
                 : QString::fromLatin1(categoria) + QStringLiteral(": "))
         << linha << "\n"
         << Qt::flush;
}

int main(int argc, char** argv) {
  // Memory that runs out where nothing can catch it ends the tool with this line, never with an
  // abort; where it is caught, the command says so by its cause.
  memoria::PreparaFimSemMemoria(
      "tavor-folha-admin: a memória do computador acabou, e o comando parou. O que o banco de "
      "dados já tinha confirmado ficou gravado; o resto não foi gravado. Feche outros programas "
      "e execute o comando de novo.\n");
  instalaSinais();
  qInstallMessageHandler(registraEmUmaLinha);
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("tavor-folha-admin"));
  DefineIdiomaPortugues();

  QCommandLineParser linha;
  const QCommandLineOption ajuda({QStringLiteral("h"), QStringLiteral("help")}, QString());
  linha.addOption(ajuda);
  for (const auto& [nome, valor] : kOpcoesCriar)
    linha.addOption({QString::fromLatin1(nome), QString(), QString::fromLatin1(valor)});
  if (!linha.parse(app.arguments())) {
    // The parser's own messages are English: say it here.
    const QStringList desconhecidas = linha.unknownOptionNames();
    if (!desconhecidas.isEmpty())
      return usoIncorreto(QStringLiteral("Opção desconhecida: %1.")
                              .arg(desconhecidas.first().size() == 1
                                       ? QStringLiteral("-") + desconhecidas.first()
                                       : QStringLiteral("--") + desconhecidas.first()));
    // Otherwise an option that takes a value came last without one, or one that takes none
    // was given one ("--help=x").
    const QString ultimo = app.arguments().value(argc - 1);
    if (!ultimo.contains(u'='))
      return usoIncorreto(QStringLiteral("Falta o valor da opção %1.").arg(ultimo));
    return usoIncorreto(
        QStringLiteral("A opção %1 não leva valor.").arg(ultimo.section(u'=', 0, 0)));
  }
  if (linha.isSet(ajuda)) {
    saida() << textoDeUso();
    return 0;
  }
  const QStringList args = linha.positionalArguments();
  const QString comando = args.value(0);
  // The folder as the system reaches it ("atalho/../outra" is the folder above the link's
  // target): the one the commands work in and every line of theirs names.
  const QString pasta = args.size() > 1 ? caminho::NoSistema(args[1]) : QString();
  // What a work tells on its way (a file it replaced whose other names keep the earlier
  // content) is a line of its own on the error output, never the log's.
  InstalaApresentadorMensagens([](const PedidoMensagem& p) {
    erro() << p.texto << "\n" << Qt::flush;
    return p.tipo == TipoMensagem::Confirmacao && p.padraoSim;
  });

  try {
    if (comando == QLatin1String("criar") && args.size() == 2) return criar(pasta, linha);
    if (comando == QLatin1String("atualizar") && args.size() == 2) return atualizar(pasta);
    if (comando == QLatin1String("senha") && args.size() == 3) return senha(pasta, args[2]);
    if (comando == QLatin1String("manutencao") && args.size() == 2) return manutencao(pasta);
  } catch (const instalacao::ErroInstalacao& e) {
    // A refusal, or a failure already logged where it was caught.
    erro() << e.texto() << "\n";
    return 1;
  } catch (const std::exception& e) {
    RegistraFalha(lcAdmin, QStringLiteral("Comando %1").arg(comando), e);
    // The engine's text is the log's; the operator reads the cause.
    erro() << instalacao::TextoFalhaDoBanco(
                  e, args.size() > 1 ? instalacao::ParametrosLocais(pasta).banco : QString())
           << "\n";
    return 1;
  }
  if (comando.isEmpty()) return usoIncorreto(QStringLiteral("Falta o comando."));
  if (comando != QLatin1String("criar") && comando != QLatin1String("atualizar") &&
      comando != QLatin1String("senha") && comando != QLatin1String("manutencao"))
    return usoIncorreto(QStringLiteral("Comando desconhecido: %1.").arg(comando));
  return usoIncorreto(
      QStringLiteral("Número de argumentos errado para o comando %1.").arg(comando));
}
