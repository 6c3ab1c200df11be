#include "app/dados/CausaDaMaquina.h"

#include <QDir>
#include <cerrno>

namespace bd {

namespace {

// Windows' own error codes the engine gives there instead of errno.
constexpr int kWinArquivoInexistente = 2, kWinCaminhoInexistente = 3, kWinAcessoNegado = 5,
              kWinSemMemoria = 8, kWinSemMemoriaParaOperacao = 14, kWinProtegidoContraGravacao = 19,
              kWinDiscoCheio = 39, kWinDiscoSemEspaco = 112;

std::optional<CausaDaMaquina> causaDoNumero(int n, bool windows) {
  if (windows) {
    switch (n) {
      case kWinDiscoCheio:
      case kWinDiscoSemEspaco:
        return CausaDaMaquina::SemEspaco;
      case kWinProtegidoContraGravacao:
        return CausaDaMaquina::SomenteLeitura;
      case kWinAcessoNegado:
        return CausaDaMaquina::SemPermissao;
      case kWinArquivoInexistente:
      case kWinCaminhoInexistente:
        return CausaDaMaquina::ArquivoInexistente;
      case kWinSemMemoria:
      case kWinSemMemoriaParaOperacao:
        return CausaDaMaquina::SemMemoria;
      default:
        return std::nullopt;
    }
  }
  switch (n) {
    case ENOSPC:
    case EDQUOT:
      return CausaDaMaquina::SemEspaco;
    case EFBIG:
      return CausaDaMaquina::ArquivoGrandeDemais;
    case EROFS:
      return CausaDaMaquina::SomenteLeitura;
    case EACCES:
    case EPERM:
      return CausaDaMaquina::SemPermissao;
    case ENOENT:
    case ENOTDIR:
      return CausaDaMaquina::ArquivoInexistente;
    case ENOMEM:
      return CausaDaMaquina::SemMemoria;
    default:
      return std::nullopt;
  }
}

QString nativo(const QString& local) {
  return QDir::toNativeSeparators(local);
}

}  // namespace

std::optional<FalhaDaMaquina> FalhaDoSistema(int numero, const QString& local, bool gravacao,
                                             bool windows) {
  const std::optional<CausaDaMaquina> c = causaDoNumero(numero, windows);
  if (!c) return std::nullopt;
  return FalhaDaMaquina{*c, local, gravacao};
}

QString TextoDaFalha(const FalhaDaMaquina& f) {
  const QString onde = nativo(f.local);
  switch (f.causa) {
    case CausaDaMaquina::SemEspaco:
      return onde.isEmpty()
                 ? QStringLiteral("não há espaço livre no disco que guarda o banco de dados")
                 : QStringLiteral("não há espaço livre no disco que guarda o arquivo %1").arg(onde);
    case CausaDaMaquina::ArquivoGrandeDemais:
      return onde.isEmpty()
                 ? QStringLiteral(
                       "o arquivo do banco de dados passou do tamanho que o seu disco "
                       "admite")
                 : QStringLiteral("o arquivo %1 passou do tamanho que o seu disco admite")
                       .arg(onde);
    case CausaDaMaquina::SomenteLeitura:
      return onde.isEmpty()
                 ? QStringLiteral("o disco que guarda o banco de dados só permite leitura")
                 : QStringLiteral("o disco de %1 só permite leitura").arg(onde);
    case CausaDaMaquina::SemPermissao: {
      const QString oQue = f.gravacao ? QStringLiteral("gravação") : QStringLiteral("leitura");
      return onde.isEmpty() ? QStringLiteral(
                                  "o usuário do computador que usa o sistema não tem permissão "
                                  "de %1 no arquivo do banco de dados")
                                  .arg(oQue)
                            : QStringLiteral(
                                  "o usuário do computador que usa o sistema não tem permissão "
                                  "de %1 em %2")
                                  .arg(oQue, onde);
    }
    case CausaDaMaquina::ArquivoInexistente:
      return onde.isEmpty() ? QStringLiteral("um arquivo que o banco de dados usa não existe")
                            : QStringLiteral("o arquivo ou a pasta %1 não existe").arg(onde);
    case CausaDaMaquina::PastaDeBloqueio:
      return QStringLiteral(
                 "o motor do banco de dados não consegue usar sua pasta de bloqueio%1: o usuário "
                 "do computador que usa o sistema precisa de permissão de leitura e gravação "
                 "nela")
          .arg(onde.isEmpty() ? QString() : u' ' + onde);
    case CausaDaMaquina::ServidorSemResposta:
      return onde.isEmpty()
                 ? QStringLiteral("o servidor do banco de dados não respondeu")
                 : QStringLiteral("o servidor do banco de dados %1 não respondeu").arg(onde);
    case CausaDaMaquina::InstaladorConcorrente:
      return QStringLiteral("outra criação de instalação está em andamento em %1").arg(onde);
    case CausaDaMaquina::SemMemoria:
      return QStringLiteral("a memória do computador acabou");
  }
  return {};
}

QString OQueFazer(const FalhaDaMaquina& f) {
  switch (f.causa) {
    case CausaDaMaquina::SemEspaco:
      return QStringLiteral("Libere espaço nesse disco.");
    case CausaDaMaquina::ArquivoGrandeDemais:
      return QStringLiteral(
          "Mova-o para um disco formatado em NTFS (ou outro sistema de arquivos sem esse "
          "limite).");
    case CausaDaMaquina::SomenteLeitura:
      return QStringLiteral(
          "Use um disco que permita gravação (confira se ele não está protegido contra "
          "gravação).");
    case CausaDaMaquina::SemPermissao:
      return QStringLiteral(
          "Dê ao usuário do computador que usa o sistema permissão de leitura e gravação no "
          "arquivo do banco de dados e na sua pasta.");
    case CausaDaMaquina::ArquivoInexistente:
      return QStringLiteral("Confira o caminho do banco de dados e se o disco está ligado.");
    case CausaDaMaquina::PastaDeBloqueio:
      return QStringLiteral(
          "Dê essa permissão (ou aponte a variável FIREBIRD_LOCK para uma pasta que ele possa "
          "gravar).");
    case CausaDaMaquina::ServidorSemResposta:
      return QStringLiteral(
          "Verifique se o servidor está ligado, se o serviço do Firebird está em execução e se "
          "a rede chega a ele.");
    case CausaDaMaquina::InstaladorConcorrente:
      return QStringLiteral("Espere que ela termine.");
    case CausaDaMaquina::SemMemoria:
      return QStringLiteral("Feche outros programas.");
  }
  return {};
}

}  // namespace bd
