#include "app/nucleo/udmPrincipal.h"

#include <QDir>

#include "app/dados/ErroBanco.h"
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
    Erro(TextoDoErro(e));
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
