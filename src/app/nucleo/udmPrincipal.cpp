#include "app/nucleo/udmPrincipal.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

#include "app/dados/CausaDaMaquina.h"
#include "app/dados/CausaDoMotor.h"
#include "app/dados/ErroBanco.h"
#include "app/dados/EsperaConexao.h"
#include "app/dados/FimSemMemoria.h"
#include "app/nucleo/LogNucleo.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uPerfilCliente.h"

TdmPrincipal* dmPrincipal = nullptr;

bd::Conexao& ConexaoPrincipal() {
  if (!dmPrincipal) throw bd::ErroBanco(QStringLiteral("Não há conexão com o banco de dados."));
  return dmPrincipal->TavorConnection;
}

TdmPrincipal::TdmPrincipal() = default;

TdmPrincipal::~TdmPrincipal() {
  ConectaTamaril.fechar();
  ConectaAntigo.fechar();
  TavorConnection.fechar();
  if (dmPrincipal == this) dmPrincipal = nullptr;
}

bd::ParametrosConexao TdmPrincipal::ParametrosCarregados() {
  bd::ParametrosConexao p;
  p.usuario = Global.UsuarioBanco;
  p.senha = Global.SenhaBanco;
  p.papel = QStringLiteral("RoleName");
  p.conjuntoCaracteres.clear();
  p.dialeto = 3;
  p.esperaBloqueio = Global.EsperaBloqueio;
  return p;
}

namespace {

// The database file in a folder of the server, joined as that server's paths are (a Windows
// folder, "C:\\Folha", by a backslash).
QString bancoNaPastaDoServidor(const QString& pasta) {
  const QString nome = QString::fromLatin1(kArquivoBanco);
  if (pasta.endsWith(u'/') || pasta.endsWith(u'\\')) return pasta + nome;
  const bool windows = pasta.contains(u'\\') && !pasta.contains(u'/');
  return pasta + (windows ? u'\\' : u'/') + nome;
}

}  // namespace

QString TdmPrincipal::LocalBanco() {
  const QString arquivo = QDir(Global.PastaSistema).filePath(QString::fromLatin1(kArquivoBanco));
  if (Global.ModoWeb) return Global.BancoRemoto;
  if (Global.ModoRede) {
    // Without a server, the database of this folder, as a local installation opens it.
    if (Global.ServidorBanco.trimmed().isEmpty()) return arquivo;
    // Every workstation opens the one database of the installation, in its folder on the
    // server; without that folder, the one of this program folder's path.
    return Global.ServidorBanco + Global.SeparadorServidor +
           (Global.PastaServidor.isEmpty() ? arquivo
                                           : bancoNaPastaDoServidor(Global.PastaServidor));
  }
  return arquivo;
}

TdmPrincipal::Resultado TdmPrincipal::ConectaPorModo() {
  Global.PastaSistema = QDir::currentPath();
  TavorConnection.fechar();
  bd::ParametrosConexao p = ParametrosCarregados();
  p.banco = LocalBanco();
  p.dialeto = 3;
  p.conjuntoCaracteres = QStringLiteral("WIN1252");
  if (Global.ModoWeb) p.usuario = QStringLiteral("SYSDBA");
  try {
    TavorConnection.abrir(p);
    // A database cut short when it was made opens, and fails at the first query.
    if (const QString incompleto = TextoBancoIncompleto(TavorConnection, p.banco, Global.ModoRede);
        !incompleto.isEmpty()) {
      qCWarning(lcNucleo).noquote() << incompleto;
      TavorConnection.fechar();
      Erro(incompleto);
      return Resultado::Falha;
    }
    return Resultado::Conectado;
  } catch (const std::exception& e) {
    // The location, never the parameters: they hold the administrator's password.
    RegistraFalha(lcNucleo, QStringLiteral("Conexão com o banco de dados %1").arg(p.banco), e);
    const auto* banco = dynamic_cast<const bd::ErroBanco*>(&e);
    if (Global.ModoWeb) {
      Atencao(QString::fromUtf8(kMensagemFalhaWeb));
      return Resultado::FalhaWeb;
    }
    if (banco && banco->bancoEmUsoPorOutroProcesso()) {
      Atencao(QString::fromUtf8(kMensagemSistemaJaAberto));
      return Resultado::JaAberto;
    }
    Erro(TextoBancoNaoAberto(e, p.banco, Global.ModoRede));
    return Resultado::Falha;
  }
}

void TdmPrincipal::AbreBancoAntigo(const QString& arquivo) {
  bd::ParametrosConexao p = ParametrosCarregados();
  p.banco = arquivo;
  p.dialeto = 3;
  p.conjuntoCaracteres = QStringLiteral("WIN1252");
  ConectaAntigo.abrir(p);
}

void TdmPrincipal::AbreBancoTamaril() {
  bd::ParametrosConexao p = ParametrosCarregados();
  p.banco = Global.BancoTamaril;
  ConectaTamaril.abrir(p);
}

namespace {

bool temCodigo(const bd::ErroBanco& e, std::initializer_list<qint64> codigos) {
  for (qint64 c : codigos)
    if (e.tem(c)) return true;
  return false;
}

// Where the database that did not open lies: a file of this computer, or one a server opens
// (network and web modes), which only whoever keeps the server can replace, and which is never
// made again from a workstation: a second database there would part the workstations.
struct LocalDoBanco {
  QString local;     // as the engine was given it
  QString servidor;  // empty: a file of this computer
  bool emRede = false;

  QString onde() const { return QDir::toNativeSeparators(local); }
  bool noServidor() const { return !servidor.isEmpty(); }
  // The network mode without a server: the file of this program folder.
  bool redeSemServidor() const { return emRede && !noServidor(); }
};

// The settings of the network mode, for a message that asks for them.
const QString kConfiguracaoRede =
    QStringLiteral("seção [dados_cliente] de clientes.ini, nesta pasta do programa");

// A fault of the machine met while opening the database: the cause, naming the file, folder
// or server, and what to do.
QString textoFalhaDaMaquinaAoAbrir(const bd::ErroBanco* erro, bd::FalhaDaMaquina f,
                                   const LocalDoBanco& l) {
  const QString onde = l.onde();
  if (f.causa == bd::CausaDaMaquina::ServidorSemResposta) {
    if (l.noServidor()) f.local = l.servidor;
    // The engine's own wait ran out: the bounded wait of the setting.
    const QString espera = erro && erro->tem(bd::ErroBanco::kConexaoRecusada)
                               ? QStringLiteral(
                                     " em %1 segundos (espera_conexao, seção [instalacao] de "
                                     "clientes.ini)")
                                     .arg(bd::EsperaConexao())
                               : QString();
    return QStringLiteral(
               "Atenção, o banco de dados %1 não pôde ser aberto: %2%3. %4 Depois, "
               "inicie o sistema de novo.")
        .arg(onde, bd::TextoDaFalha(f), espera, bd::OQueFazer(f));
  }
  if (f.causa == bd::CausaDaMaquina::ServidorDesconhecido) {
    if (f.local.isEmpty()) f.local = l.servidor;
    return QStringLiteral(
               "Atenção, o banco de dados %1 não pôde ser aberto: %2. %3 O nome do servidor é o de "
               "ipnome (%4). Depois, inicie o sistema de novo.")
        .arg(onde, bd::TextoDaFalha(f), bd::OQueFazer(f), kConfiguracaoRede);
  }
  if (f.local.isEmpty()) f.local = l.local;
  // On a server, the account that opens the file is the Firebird service's there.
  QString fazer =
      l.noServidor() && f.causa == bd::CausaDaMaquina::SemPermissao
          ? QStringLiteral(
                "No servidor %1, dê ao usuário do serviço do Firebird (firebird) permissão de "
                "leitura e gravação no arquivo do banco de dados e na sua pasta.")
                .arg(l.servidor)
          : bd::OQueFazer(f);
  // A folder in the file's place on a server is taken away there.
  if (l.noServidor() && f.causa == bd::CausaDaMaquina::PastaNoLugar && !fazer.isEmpty()) {
    fazer[0] = fazer[0].toLower();
    fazer = QStringLiteral("No servidor %1, ").arg(l.servidor) + fazer;
  }
  return QStringLiteral(
             "Atenção, o banco de dados %1 não pôde ser aberto: %2. %3 Depois, inicie o sistema "
             "de novo.")
      .arg(onde, bd::TextoDaFalha(f), fazer);
}

// The database the network mode looks for is not there: where it looked, why there, and how a
// workstation reaches the installation's one database. Never to make one: a database made here
// would be another payroll.
QString textoRedeNaoEncontrado(const LocalDoBanco& l) {
  if (l.redeSemServidor())
    return QStringLiteral(
               "Atenção, o sistema está no modo em rede (rede=1), mas sem servidor do banco de "
               "dados: ipnome (%1) está vazio, ou esta pasta não tem o perfil da instalação "
               "(seção [%2] de perfis.ini, que traz ServidorBanco e sem a qual ipnome não é "
               "lido). Sem servidor, o sistema procurou o banco de dados nesta pasta (%3), e ele "
               "não está aqui. Copie para esta pasta o perfis.ini da primeira estação, informe em "
               "ipnome o nome ou o endereço do servidor e, em pasta_servidor, a pasta do banco de "
               "dados no servidor; depois, inicie o sistema de novo. Não crie outro banco de "
               "dados nesta estação: ele não seria o das outras.")
        .arg(kConfiguracaoRede, SecaoPerfil(Global.CodigoCliente), l.onde());
  const QString pasta =
      Global.PastaServidor.isEmpty()
          ? QStringLiteral(
                "Sem pasta_servidor (%1), o sistema o procura no servidor na pasta de mesmo "
                "caminho que a pasta do programa desta estação (%2).")
                .arg(kConfiguracaoRede, QDir::toNativeSeparators(Global.PastaSistema))
          : QStringLiteral("O sistema o procura na pasta que pasta_servidor (%1) informa, %2.")
                .arg(kConfiguracaoRede, Global.PastaServidor);
  return QStringLiteral(
             "Atenção, o banco de dados %1 não foi encontrado no servidor %2. No modo em rede, "
             "todas as estações usam o banco de dados da instalação que está no servidor. %3 "
             "Informe em pasta_servidor a pasta do banco de dados no servidor (a pasta da "
             "instalação onde ele foi criado) e, se for outro o servidor, o nome ou o endereço "
             "dele em ipnome; depois, inicie o sistema de novo. Não crie outro banco de dados: "
             "ele não seria o das outras estações.")
      .arg(l.onde(), l.servidor, pasta);
}

}  // namespace

QString TextoBancoNaoAberto(const std::exception& erro, const QString& local, bool emRede) {
  using B = bd::ErroBanco;
  const LocalDoBanco l{local, bd::ServidorDoBanco(local), emRede};
  const bool remoto = l.noServidor() || emRede;
  const QString onde = l.onde();
  const auto* e = dynamic_cast<const B*>(&erro);
  // No memory left to open it with.
  if (memoria::FaltaDeMemoria(erro))
    return textoFalhaDaMaquinaAoAbrir(nullptr, {bd::CausaDaMaquina::SemMemoria, {}}, l);
  // The data layer's own words (a path with a character the engine cannot take).
  if (!e || e->codigos().isEmpty()) return TextoDoErro(erro);
  if (e->bancoEmUsoPorOutroProcesso()) return QString::fromUtf8(kMensagemSistemaJaAberto);
  const std::optional<bd::FalhaDaMaquina> falha = e->causaDaMaquina();
  // A workstation of the network mode that does not find the installation's database (an open
  // that failed for another cause, a permission, is said by it).
  if (remoto && ((falha && falha->causa == bd::CausaDaMaquina::ArquivoInexistente) ||
                 (!falha && e->tem(B::kFalhaAoAbrir))))
    return textoRedeNaoEncontrado(l);
  // A fault of the machine, by its cause; a missing file is said below, with the installation.
  if (falha && falha->causa != bd::CausaDaMaquina::ArquivoInexistente)
    return textoFalhaDaMaquinaAoAbrir(e, *falha, l);
  // Only a database of this computer is made again here; one a server opens is replaced there,
  // from its backup, by whoever keeps the server.
  const QString daCopia = QStringLiteral(
      "No servidor, ponha no lugar dele a cópia de segurança mais recente do banco de dados da "
      "instalação; depois, inicie o sistema de novo.");
  if (e->tem(B::kConjuntoDesconhecido))
    return QStringLiteral(
               "Atenção, o banco de dados %1 está incompleto: sua criação foi interrompida antes "
               "do fim. %2")
        .arg(onde,
             remoto ? daCopia
                    : QStringLiteral("Mova-o para outra pasta (ou apague-o) e crie a instalação de "
                                     "novo com \"tavor-folha-admin criar\"."));
  if (e->tem(B::kFalhaAoAbrir))
    return QStringLiteral(
               "Atenção, o banco de dados %1 não foi encontrado. Inicie o sistema na pasta da "
               "instalação (a que tem o arquivo %2); numa instalação nova, crie-a com "
               "\"tavor-folha-admin criar\".")
        .arg(onde, QString::fromLatin1(kArquivoBanco));
  // A file that is not there, or one being made, is no damaged database: the system refused
  // an operation on it that its judge names no cause for, said by its number.
  if (e->tem(B::kFalhaDeES) && e->erroDoSistema() &&
      (e->tem(B::kFalhaAoCriar) || (!l.noServidor() && !QFileInfo::exists(local))))
    return QStringLiteral(
               "Atenção, o banco de dados %1 não pôde ser aberto nem criado: %2. O texto do "
               "sistema está no registro do sistema (folha.nucleo).")
        .arg(onde, bd::TextoSemCausa(*e->erroDoSistema()));
  // A file whose bytes are no database the engine reads (its own version's, of another engine
  // version, is told by the judge below).
  if ((temCodigo(*e, {B::kFormatoInvalido, B::kFalhaAoLer, B::kBancoCorrompido}) ||
       (e->tem(B::kFalhaDeES) && !e->tem(B::kFalhaDeAcesso))) &&
      !e->tem(B::kVersaoDiferente)) {
    // The size of a file a server opens is not this computer's to see.
    const QFileInfo arquivo(local);
    const QString estado = !l.noServidor() && arquivo.exists() && arquivo.size() == 0
                               ? QStringLiteral("está vazio")
                               : QStringLiteral("está cortado ou danificado");
    if (remoto)
      return QStringLiteral(
                 "Atenção, o arquivo %1 não é um banco de dados que o sistema consiga abrir: %2. "
                 "%3")
          .arg(onde, estado, daCopia);
    return QStringLiteral(
               "Atenção, o arquivo %1 não é um banco de dados que o sistema consiga abrir: %2. "
               "Ponha no lugar dele a cópia de segurança mais recente do banco de dados; numa "
               "instalação nova, apague-o e crie a instalação de novo com \"tavor-folha-admin "
               "criar\".")
        .arg(onde, estado);
  }
  if (e->tem(B::kBancoSomenteLeitura) || e->tem(B::kSemPermissao) || e->tem(B::kFalhaDeAcesso))
    return l.noServidor()
               ? QStringLiteral(
                     "Atenção, o banco de dados %1 está só para leitura: o sistema não pode "
                     "gravar nele. No servidor %2, dê ao usuário do serviço do Firebird "
                     "(firebird) permissão de gravação no arquivo e na sua pasta e inicie o "
                     "sistema de novo.")
                     .arg(onde, l.servidor)
               : QStringLiteral(
                     "Atenção, o banco de dados %1 está só para leitura: o sistema não pode "
                     "gravar nele. Dê permissão de gravação ao arquivo (e à sua pasta) ao "
                     "usuário que usa o sistema e inicie-o de novo.")
                     .arg(onde);
  if (e->tem(B::kUsuarioOuSenha))
    return QStringLiteral(
        "Atenção, o banco de dados recusou o usuário ou a senha configurados para ele "
        "(usuario_banco e senha_banco, seção [instalacao] de clientes.ini). Corrija-os e inicie "
        "o sistema de novo.");
  // Every other cause by the one judge of the engine's errors, with what to do about it: a
  // database shut down, one of another engine version, one a server answered is unavailable
  // there (the folder pasta_servidor names), a lost connection, a code the system does not know.
  QString fazer = bd::OQueFazerNoMotor(*e);
  if (e->tem(B::kIndisponivel) && l.noServidor())
    fazer += QStringLiteral(" A pasta do banco de dados no servidor é a de pasta_servidor (%1).")
                 .arg(kConfiguracaoRede);
  return QStringLiteral("Atenção, o banco de dados %1 não pôde ser aberto: %2. %3")
      .arg(onde, bd::CausaDoMotor(*e),
           fazer.isEmpty() ? QStringLiteral("Inicie o sistema de novo.")
                           : fazer + QStringLiteral(" Depois, inicie o sistema de novo."));
}

QString TextoBancoIncompleto(bd::Conexao& conexao, const QString& local, bool emRede) {
  const bool temUsuarios =
      !conexao
           .valor(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = "
                                 "'USUARIOS'"))
           .nulo();
  if (temUsuarios) return {};
  if (emRede || !bd::ServidorDoBanco(local).isEmpty())
    return QStringLiteral(
               "Atenção, o banco de dados %1 está incompleto: não tem nem a tabela dos usuários. "
               "Uma criação interrompida o deixa assim. No servidor, ponha no lugar dele a cópia "
               "de segurança mais recente do banco de dados da instalação; depois, inicie o "
               "sistema de novo.")
        .arg(QDir::toNativeSeparators(local));
  return QStringLiteral(
             "Atenção, o banco de dados %1 está incompleto: não tem nem a tabela dos usuários. "
             "Uma criação interrompida o deixa assim. Mova-o para outra pasta (ou apague-o) e "
             "crie a instalação de novo com \"tavor-folha-admin criar\", ou ponha no lugar "
             "dele a cópia de segurança mais recente.")
      .arg(QDir::toNativeSeparators(local));
}
