#include "app/nucleo/udmPrincipal.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

#include "app/dados/CausaDaMaquina.h"
#include "app/dados/ErroBanco.h"
#include "app/dados/EsperaConexao.h"
#include "app/dados/FimSemMemoria.h"
#include "app/nucleo/LogNucleo.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"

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

QString TdmPrincipal::LocalBanco() {
  const QString arquivo = QDir(Global.PastaSistema).filePath(QString::fromLatin1(kArquivoBanco));
  if (Global.ModoWeb) return Global.BancoRemoto;
  if (Global.ModoRede) return Global.ServidorBanco + Global.SeparadorServidor + arquivo;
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
    if (const QString incompleto = TextoBancoIncompleto(TavorConnection, p.banco);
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
    Erro(TextoBancoNaoAberto(e, p.banco));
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

}  // namespace

namespace {

// A fault of the machine met while opening the database at `local`: the cause, naming the
// file, folder or server, and what to do.
QString textoFalhaDaMaquinaAoAbrir(const bd::ErroBanco* erro, bd::FalhaDaMaquina f,
                                   const QString& local) {
  const QString onde = QDir::toNativeSeparators(local);
  if (f.causa == bd::CausaDaMaquina::ServidorSemResposta) {
    if (const QString servidor = bd::ServidorDoBanco(local); !servidor.isEmpty())
      f.local = servidor;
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
  if (f.local.isEmpty()) f.local = local;
  return QStringLiteral(
             "Atenção, o banco de dados %1 não pôde ser aberto: %2. %3 Depois, inicie o sistema "
             "de novo.")
      .arg(onde, bd::TextoDaFalha(f), bd::OQueFazer(f));
}

}  // namespace

QString TextoBancoNaoAberto(const std::exception& erro, const QString& local) {
  using B = bd::ErroBanco;
  const QString onde = QDir::toNativeSeparators(local);
  const auto* e = dynamic_cast<const B*>(&erro);
  // No memory left to open it with.
  if (memoria::FaltaDeMemoria(erro))
    return textoFalhaDaMaquinaAoAbrir(nullptr, {bd::CausaDaMaquina::SemMemoria, {}}, local);
  // The data layer's own words (a path with a character the engine cannot take).
  if (!e || e->codigos().isEmpty()) return TextoDoErro(erro);
  if (e->bancoEmUsoPorOutroProcesso()) return QString::fromUtf8(kMensagemSistemaJaAberto);
  // A fault of the machine, by its cause; a missing file is said below, with the installation.
  if (std::optional<bd::FalhaDaMaquina> f = e->causaDaMaquina();
      f && f->causa != bd::CausaDaMaquina::ArquivoInexistente)
    return textoFalhaDaMaquinaAoAbrir(e, *f, local);
  const QString novaInstalacao = QStringLiteral(
      "numa instalação nova, apague-o e crie a instalação de novo com \"tavor-folha-admin "
      "criar\".");
  if (e->tem(B::kConjuntoDesconhecido))
    return QStringLiteral(
               "Atenção, o banco de dados %1 está incompleto: sua criação foi interrompida antes "
               "do fim. Mova-o para outra pasta (ou apague-o) e crie a instalação de novo com "
               "\"tavor-folha-admin criar\".")
        .arg(onde);
  if (e->tem(B::kFalhaAoAbrir))
    return QStringLiteral(
               "Atenção, o banco de dados %1 não foi encontrado. Inicie o sistema na pasta da "
               "instalação (a que tem o arquivo %2); numa instalação nova, crie-a com "
               "\"tavor-folha-admin criar\".")
        .arg(onde, QString::fromLatin1(kArquivoBanco));
  // A file that is not there, or one being made, is no damaged database: the system refused
  // an operation on it that its judge names no cause for, said by its number.
  if (e->tem(B::kFalhaDeES) && e->erroDoSistema() &&
      (e->tem(B::kFalhaAoCriar) || !QFileInfo::exists(local)))
    return QStringLiteral(
               "Atenção, o banco de dados %1 não pôde ser aberto nem criado: %2. O texto do "
               "sistema está no registro do sistema (folha.nucleo).")
        .arg(onde, bd::TextoSemCausa(*e->erroDoSistema()));
  if (temCodigo(*e,
                {B::kFormatoInvalido, B::kFalhaAoLer, B::kBancoCorrompido, B::kVersaoDiferente}) ||
      (e->tem(B::kFalhaDeES) && !e->tem(B::kFalhaDeAcesso))) {
    const QFileInfo arquivo(local);
    const QString estado = arquivo.exists() && arquivo.size() == 0
                               ? QStringLiteral("está vazio")
                               : QStringLiteral("está cortado ou danificado");
    return QStringLiteral(
               "Atenção, o arquivo %1 não é um banco de dados que o sistema consiga abrir: %2. "
               "Ponha no lugar dele a cópia de segurança mais recente do banco de dados; %3")
        .arg(onde, estado, novaInstalacao);
  }
  if (e->tem(B::kBancoSomenteLeitura) || e->tem(B::kSemPermissao) || e->tem(B::kFalhaDeAcesso))
    return QStringLiteral(
               "Atenção, o banco de dados %1 está só para leitura: o sistema não pode gravar "
               "nele. Dê permissão de gravação ao arquivo (e à sua pasta) ao usuário que usa o "
               "sistema e inicie-o de novo.")
        .arg(onde);
  if (e->tem(B::kUsuarioOuSenha))
    return QStringLiteral(
        "Atenção, o banco de dados recusou o usuário ou a senha configurados para ele "
        "(usuario_banco e senha_banco, seção [instalacao] de clientes.ini). Corrija-os e inicie "
        "o sistema de novo.");
  if (e->conexaoPerdida() ||
      temCodigo(*e, {B::kServidorInacessivel, B::kIndisponivel, B::kFalhaDeRede}))
    return QStringLiteral(
               "Atenção, o servidor do banco de dados não foi alcançado (%1): ele está desligado, "
               "o serviço do Firebird parou ou a rede não chega a ele. Verifique o servidor e a "
               "rede e inicie o sistema de novo.")
        .arg(onde);
  return QStringLiteral(
             "Atenção, o banco de dados %1 não pôde ser aberto. O texto do banco de dados está no "
             "registro do sistema (folha.nucleo).")
      .arg(onde);
}

QString TextoBancoIncompleto(bd::Conexao& conexao, const QString& local) {
  const bool temUsuarios =
      !conexao
           .valor(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = "
                                 "'USUARIOS'"))
           .nulo();
  if (temUsuarios) return {};
  return QStringLiteral(
             "Atenção, o banco de dados %1 está incompleto: não tem nem a tabela dos usuários. "
             "Uma criação interrompida o deixa assim. Mova-o para outra pasta (ou apague-o) e "
             "crie a instalação de novo com \"tavor-folha-admin criar\", ou ponha no lugar "
             "dele a cópia de segurança mais recente.")
      .arg(QDir::toNativeSeparators(local));
}
