#include "app/dados/CausaDaMaquina.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <cerrno>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "app/dados/CaminhoNoSistema.h"

namespace bd {

namespace {

// Windows' own error codes the engine gives there instead of errno.
constexpr int kWinArquivoInexistente = 2, kWinCaminhoInexistente = 3, kWinAcessoNegado = 5,
              kWinSemMemoria = 8, kWinSemMemoriaParaOperacao = 14, kWinProtegidoContraGravacao = 19,
              kWinDiscoCheio = 39, kWinNaoSuportado = 50, kWinDiscoSemEspaco = 112;
constexpr int kWinArquivosAbertosDemais = 4, kWinOutroDisco = 17, kWinDiscoNaoPronto = 21,
              kWinErroDeDados = 23, kWinCompartilhamentoViolado = 32, kWinTravaViolada = 33,
              kWinCaminhoDeRedeInvalido = 53, kWinErroDeRede = 59, kWinNomeDeRedeApagado = 64,
              kWinArquivoExiste = 80, kWinNomeInvalido = 123, kWinNomeLongoDemais = 206,
              kWinJaExiste = 183, kWinFalhaDoDispositivo = 1117;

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
      case kWinNaoSuportado:
        return CausaDaMaquina::SistemaDeArquivosIncapaz;
      case kWinErroDeDados:
      case kWinFalhaDoDispositivo:
        return CausaDaMaquina::FalhaDoDisco;
      case kWinOutroDisco:
        return CausaDaMaquina::DiscosDiferentes;
      case kWinNomeLongoDemais:
        return CausaDaMaquina::NomeLongoDemais;
      case kWinCompartilhamentoViolado:
      case kWinTravaViolada:
        return CausaDaMaquina::EmUso;
      case kWinArquivosAbertosDemais:
        return CausaDaMaquina::ArquivosAbertosDemais;
      case kWinCaminhoDeRedeInvalido:
      case kWinErroDeRede:
      case kWinNomeDeRedeApagado:
        return CausaDaMaquina::ConexaoComODisco;
      case kWinDiscoNaoPronto:
        return CausaDaMaquina::DiscoDesligado;
      case kWinNomeInvalido:
        return CausaDaMaquina::NomeInvalido;
      case kWinArquivoExiste:
      case kWinJaExiste:
        return CausaDaMaquina::JaExiste;
      default:
        return std::nullopt;
    }
  }
  switch (n) {
    case ENOSPC:
      return CausaDaMaquina::SemEspaco;
    case EDQUOT:
      return CausaDaMaquina::CotaEsgotada;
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
    // A file system without an operation the work needs (a FAT disk through FUSE has no
    // chmod); EOPNOTSUPP is ENOTSUP on Linux.
    case ENOSYS:
    case EOPNOTSUPP:
      return CausaDaMaquina::SistemaDeArquivosIncapaz;
    case EIO:
    case EREMOTEIO:
      return CausaDaMaquina::FalhaDoDisco;
    case EXDEV:
      return CausaDaMaquina::DiscosDiferentes;
    case ENAMETOOLONG:
      return CausaDaMaquina::NomeLongoDemais;
    case ELOOP:
      return CausaDaMaquina::AtalhosEmCiclo;
    // A program runs the file, a mount or another's use holds it, another holds its lock
    // (EWOULDBLOCK is EAGAIN on Linux).
    case ETXTBSY:
    case EBUSY:
    case EAGAIN:
    case EDEADLK:
      return CausaDaMaquina::EmUso;
    case EISDIR:
    case ENOTEMPTY:
      return CausaDaMaquina::PastaNoLugar;
    case EMFILE:
    case ENFILE:
      return CausaDaMaquina::ArquivosAbertosDemais;
    case EINTR:
      return CausaDaMaquina::Interrompida;
    // A network folder: a file or folder changed on the server under the client, its lock
    // service, the server or the network gone, the account's ticket run out.
    case ESTALE:
    case ENOLCK:
    case ETIMEDOUT:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ENETRESET:
    case ECONNABORTED:
    case ECONNRESET:
    case ECONNREFUSED:
    case ENOTCONN:
    case EKEYEXPIRED:
      return CausaDaMaquina::ConexaoComODisco;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
      return CausaDaMaquina::DiscoDesligado;
    // A name the file system cannot keep in its own alphabet.
    case EILSEQ:
      return CausaDaMaquina::NomeInvalido;
    case EEXIST:
      return CausaDaMaquina::JaExiste;
    case EMLINK:
      return CausaDaMaquina::PastaCheia;
    case EOVERFLOW:
      return CausaDaMaquina::ArquivoGrandeDemais;
    default:
      return std::nullopt;
  }
}

QString nativo(const QString& local) {
  return QDir::toNativeSeparators(local);
}

// The file system of the disk that holds `local`, as the system names it ("vfat", "exfat",
// "fuse.fusefat"); empty when unknown.
QString tipoDoDisco(const QString& local) {
  const QStorageInfo disco(caminho::ExistenteAcima(local));
  return disco.isValid() ? QString::fromUtf8(disco.fileSystemType()) : QString();
}

QString pastaDe(const QString& arquivo) {
  return nativo(caminho::PastaNoSistema(arquivo));
}

// "a", "a e b", "a, b e c".
QString emLista(const QStringList& itens) {
  if (itens.size() <= 1) return itens.value(0);
  return itens.mid(0, itens.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") +
         itens.last();
}

// What of the name the disk refused, after "o disco": "não aceita o caractere "?" no nome
// a?b.csv", of the name `nome` (or "dele" when empty).
QString naoAceita(const FalhaDaMaquina& f, const QString& nome) {
  const QString doNome = nome.isEmpty() ? QStringLiteral("dele") : nome;
  if (!f.caracteres.isEmpty())
    return QStringLiteral("não aceita %1 %2 no nome %3")
        .arg(f.caracteres.size() == 1 ? QStringLiteral("o caractere")
                                      : QStringLiteral("os caracteres"),
             emLista(f.caracteres), doNome);
  if (!f.final.isEmpty())
    return QStringLiteral("não aceita um nome que termina em %1%2")
        .arg(f.final, nome.isEmpty() ? QString() : QStringLiteral(", como %1").arg(nome));
  if (!f.foraDoSimples.isEmpty()) {
    QStringList entreAspas;
    for (const QString& c : f.foraDoSimples)
      entreAspas << u'"' + c + u'"';
    return QStringLiteral("não aceita %1 do nome %2 (%3)")
        .arg(f.foraDoSimples.size() == 1
                 ? QStringLiteral("o caractere acentuado ou especial")
                 : QStringLiteral("um dos caracteres acentuados ou especiais"),
             doNome, emLista(entreAspas));
  }
  if (nome.isEmpty())
    return QStringLiteral(
        "não aceita esse nome (um caractere que o seu sistema de arquivos não admite)");
  return QStringLiteral("não aceita o nome %1").arg(nome);
}

// "o arquivo …/SOLVANE.FDB", or the database's when no file is named.
QString oArquivo(const FalhaDaMaquina& f) {
  return f.local.isEmpty() ? QStringLiteral("o arquivo do banco de dados")
                           : QStringLiteral("o arquivo %1").arg(nativo(f.local));
}

// A folder of another disk to suggest for the database: the account's own, when it is not on
// the disk that failed.
QString pastaSugerida(const QString& local) {
  const QString pessoal = QDir::homePath();
  if (local.isEmpty() ||
      QStorageInfo(caminho::ExistenteAcima(local)).rootPath() == QStorageInfo(pessoal).rootPath())
    return {};
  return QStringLiteral(", como a pasta pessoal do usuário (%1)").arg(nativo(pessoal));
}

// Whether a name the disk found too long is the file's own: its folder is there (every name on
// the way to it fits), by a path shorter than the longest the system takes (4096 bytes on
// Linux, 260 characters on Windows). Otherwise the path is what is too long.
bool soONomeLongo(const QString& local, bool windows) {
  if (local.isEmpty() || QFileInfo(local).fileName().isEmpty()) return false;
  const bool caminhoCabe = windows ? local.size() < 260 : QFile::encodeName(local).size() < 4096;
  return caminhoCabe && QFileInfo(caminho::PastaNoSistema(local)).isDir();
}

// The characters FAT, exFAT and NTFS (and so a Windows share) keep out of a name, besides the
// control characters.
constexpr QStringView kForaDoNomeNoWindows = u"\\/:*?\"<>|";

// A name's character as the clerk reads it: "?" in quotes, a control character by its code.
QString caractereLegivel(char32_t c) {
  if (c < 0x20)
    return QStringLiteral("U+%1 (de controle)")
        .arg(QString::number(uint(c), 16).toUpper(), 4, QLatin1Char('0'));
  return u'"' + QString::fromUcs4(&c, 1) + u'"';
}

// What of `nome` the disks of Windows' kind refuse: its characters (each once), or else its
// end in a dot or a space (which some refuse).
void recusadosNoNome(const QString& nome, FalhaDaMaquina& f) {
  for (const char32_t c : nome.toUcs4()) {
    const bool recusado =
        c < 0x20 || (c < 0x80 && kForaDoNomeNoWindows.contains(QChar(char16_t(c))));
    if (recusado && !f.caracteres.contains(caractereLegivel(c)))
      f.caracteres << caractereLegivel(c);
  }
  if (!f.caracteres.isEmpty() || nome.isEmpty()) return;
  if (nome.endsWith(u'.')) f.final = QStringLiteral("ponto");
  if (nome.endsWith(u' ')) f.final = QStringLiteral("espaço");
}

// The characters of `nome` outside letters without accents, digits and plain signs, each once.
QStringList foraDoSimples(const QString& nome) {
  QStringList fora;
  for (const char32_t c : nome.toUcs4())
    if (c > 0x7e && !fora.contains(QString::fromUcs4(&c, 1))) fora << QString::fromUcs4(&c, 1);
  return fora;
}

#ifndef Q_OS_WIN
// Whether the account may make a name in `pasta`: a folder of a plain name of its own (drawn
// letters) made there and removed at once. A folder, which rmdir alone takes away, and only
// while empty. 0, or the number of the refusal.
int nomeSimplesRecusado(const QString& pasta) {
  static const char kLetras[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  QByteArray sonda = QFile::encodeName(pasta) + "/sonda-";
  for (int i = 0; i < 10; ++i)
    sonda += kLetras[QRandomGenerator::global()->bounded(int(sizeof kLetras) - 1)];
  if (::mkdir(sonda.constData(), 0700) != 0) return errno == EEXIST ? 0 : errno;
  ::rmdir(sonda.constData());
  return 0;
}
#endif

// A refusal to make `local` the disk gave for its name, whichever number its driver gives; none
// where the facts say otherwise (a name the disk holds already, a folder that is not there, a
// folder the account may not write, no plain name taken there either).
std::optional<FalhaDaMaquina> nomeRecusado(int numero, const QString& local) {
#ifdef Q_OS_WIN
  Q_UNUSED(numero);
  Q_UNUSED(local);
  return std::nullopt;
#else
  if (numero != EPERM && numero != EACCES && numero != EINVAL && numero != EILSEQ &&
      numero != ENOENT)
    return std::nullopt;
  const QString nome = QFileInfo(local).fileName();
  struct stat st;
  if (nome.isEmpty() || ::lstat(QFile::encodeName(local).constData(), &st) == 0)
    return std::nullopt;
  const QString pasta = caminho::PastaNoSistema(local);
  if (!QFileInfo(pasta).isDir()) return std::nullopt;
  FalhaDaMaquina f{CausaDaMaquina::NomeInvalido, local, true};
  recusadosNoNome(nome, f);
  const bool conhecido = !f.caracteres.isEmpty() || !f.final.isEmpty();
  // The disk says it of the name itself.
  if (numero == EINVAL || numero == EILSEQ) return f;
  // No such name can be made (exFAT through FUSE): a character of it is what is missing.
  if (numero == ENOENT) return conhecido ? f : std::optional<FalhaDaMaquina>();
  // A permission, unless the account may write the folder and a plain name is taken there.
  const QStringList fora = conhecido ? QStringList() : foraDoSimples(nome);
  if (!conhecido && fora.isEmpty()) return std::nullopt;
  if (::access(QFile::encodeName(pasta).constData(), W_OK | X_OK) != 0 ||
      nomeSimplesRecusado(pasta) != 0)
    return std::nullopt;
  f.foraDoSimples = fora;
  return f;
#endif
}

}  // namespace

std::optional<FalhaDaMaquina> FalhaDoSistema(int numero, const QString& local, bool gravacao,
                                             bool windows) {
  // A name the engine's call on a file met for other reasons (EINVAL) is the name's only where
  // it holds what such disks refuse.
  if (gravacao && !windows && !local.isEmpty())
    if (std::optional<FalhaDaMaquina> n = nomeRecusado(numero, local);
        n && (numero != EINVAL || !n->caracteres.isEmpty() || !n->final.isEmpty()))
      return n;
  const std::optional<CausaDaMaquina> c = causaDoNumero(numero, windows);
  if (!c) return std::nullopt;
  FalhaDaMaquina f{*c, local, gravacao};
  if (*c == CausaDaMaquina::SistemaDeArquivosIncapaz) f.sistemaDeArquivos = tipoDoDisco(local);
  if (*c == CausaDaMaquina::NomeLongoDemais) f.soONome = soONomeLongo(local, windows);
  if (*c == CausaDaMaquina::NomeInvalido) recusadosNoNome(QFileInfo(local).fileName(), f);
  return f;
}

std::optional<FalhaDaMaquina> FalhaDoArquivo(int numero, const QString& arquivo, bool gravacao) {
  // A file of the system's own is opened and renamed by its name: a file system that finds
  // the call invalid (FAT, a Windows share) refuses a character of the name. The database
  // engine's calls meet it for other reasons.
  std::optional<FalhaDaMaquina> f = FalhaDoSistema(numero, arquivo, gravacao);
  if (!f && numero == EINVAL) {
    f = FalhaDaMaquina{CausaDaMaquina::NomeInvalido, arquivo, gravacao};
    recusadosNoNome(QFileInfo(arquivo).fileName(), *f);
  }
  if (f) f->banco = false;
  return f;
}

std::optional<FalhaDaMaquina> FalhaDaTrava(QLockFile::LockError erro, int numero,
                                           const QString& arquivo) {
  switch (erro) {
    case QLockFile::NoError:
    case QLockFile::LockFailedError:
      return std::nullopt;
    case QLockFile::PermissionError: {
      // A name the disk does not take is no permission, whatever Qt calls it.
      if (std::optional<FalhaDaMaquina> n = nomeRecusado(numero, arquivo)) {
        n->banco = false;
        return n;
      }
      // Qt says so for a folder closed to the account and for a read-only disk alike: the
      // number, or else the disk itself, tells which.
      const bool somenteLeitura =
          numero == EROFS || (numero != EACCES && numero != EPERM &&
                              QStorageInfo(caminho::ExistenteAcima(arquivo)).isReadOnly());
      FalhaDaMaquina f{
          somenteLeitura ? CausaDaMaquina::SomenteLeitura : CausaDaMaquina::SemPermissao, arquivo,
          true};
      f.banco = false;
      return f;
    }
    case QLockFile::UnknownError:
      return FalhaDoArquivo(numero, arquivo, true);
  }
  return std::nullopt;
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
                 : QStringLiteral("o disco de %1 só permite leitura")
                       .arg(f.banco ? onde : pastaDe(f.local));
    case CausaDaMaquina::SemPermissao: {
      // A file of the system's own is written beside its place and renamed: the folder is
      // what must take writing.
      if (!f.banco && f.gravacao)
        return QStringLiteral(
                   "o usuário do computador que usa o sistema não tem permissão de gravação na "
                   "pasta %1")
            .arg(pastaDe(f.local));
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
    case CausaDaMaquina::ServidorDesconhecido:
      return onde.isEmpty()
                 ? QStringLiteral("o nome do servidor do banco de dados não foi encontrado na rede")
                 : QStringLiteral(
                       "o nome do servidor do banco de dados %1 não foi encontrado na rede")
                       .arg(onde);
    case CausaDaMaquina::InstaladorConcorrente:
      return QStringLiteral("outra criação de instalação está em andamento em %1").arg(onde);
    case CausaDaMaquina::SemMemoria:
      return QStringLiteral("a memória do computador acabou");
    case CausaDaMaquina::CotaEsgotada:
      return onde.isEmpty() ? QStringLiteral(
                                  "acabou a cota de disco do usuário do computador que usa o "
                                  "sistema no disco que guarda o banco de dados")
                            : QStringLiteral(
                                  "acabou a cota de disco do usuário do computador que usa o "
                                  "sistema no disco que guarda o arquivo %1")
                                  .arg(onde);
    case CausaDaMaquina::SistemaDeArquivosIncapaz: {
      const QString tipo = f.sistemaDeArquivos.isEmpty()
                               ? QString()
                               : QStringLiteral(" (%1)").arg(f.sistemaDeArquivos);
      if (f.banco)
        return onde.isEmpty()
                   ? QStringLiteral(
                         "o sistema de arquivos%1 do disco não pode guardar o banco de dados: "
                         "falta a ele uma operação de que o banco de dados precisa")
                         .arg(tipo)
                   : QStringLiteral(
                         "o sistema de arquivos%1 do disco de %2 não pode guardar o banco de "
                         "dados: falta a ele uma operação de que o banco de dados precisa")
                         .arg(tipo, pastaDe(f.local));
      return QStringLiteral(
                 "o sistema de arquivos%1 do disco de %2 não faz uma operação de que o sistema "
                 "precisa")
          .arg(tipo, pastaDe(f.local));
    }
    case CausaDaMaquina::FalhaDoDisco:
      return QStringLiteral("o disco que guarda %1 falhou ao %2")
          .arg(oArquivo(f), f.gravacao ? QStringLiteral("gravar") : QStringLiteral("ler"));
    case CausaDaMaquina::DiscosDiferentes:
      return QStringLiteral(
                 "%1 seria passado de um disco para outro, o que o sistema operacional não faz "
                 "numa troca de nome")
          .arg(oArquivo(f));
    case CausaDaMaquina::NomeLongoDemais:
      if (f.soONome)
        return QStringLiteral("o nome d%1 é mais longo do que o disco admite").arg(oArquivo(f));
      return QStringLiteral("o caminho d%1 é mais longo do que o disco admite").arg(oArquivo(f));
    case CausaDaMaquina::AtalhosEmCiclo:
      return QStringLiteral(
                 "o caminho d%1 passa por atalhos (links simbólicos) demais, ou por atalhos que "
                 "apontam uns para os outros em ciclo")
          .arg(oArquivo(f));
    case CausaDaMaquina::EmUso:
      return QStringLiteral("%1 está em uso por outro programa").arg(oArquivo(f));
    case CausaDaMaquina::PastaNoLugar:
      return onde.isEmpty() ? QStringLiteral("há uma pasta no lugar do arquivo do banco de dados")
                            : QStringLiteral("%1 é uma pasta, não um arquivo").arg(onde);
    case CausaDaMaquina::ArquivosAbertosDemais:
      return QStringLiteral("há arquivos abertos demais no computador");
    case CausaDaMaquina::Interrompida:
      return QStringLiteral("o sistema operacional interrompeu uma operação n%1").arg(oArquivo(f));
    case CausaDaMaquina::ConexaoComODisco:
      return QStringLiteral("a conexão com o servidor da pasta da rede que guarda %1 falhou")
          .arg(oArquivo(f));
    case CausaDaMaquina::DiscoDesligado:
      return QStringLiteral("o disco que guarda %1 não está ligado").arg(oArquivo(f));
    case CausaDaMaquina::NomeInvalido:
      return onde.isEmpty()
                 ? QStringLiteral("o disco não aceita o nome do arquivo do banco de dados")
                 : QStringLiteral("o disco de %1 %2")
                       .arg(pastaDe(f.local), naoAceita(f, QFileInfo(f.local).fileName()));
    case CausaDaMaquina::JaExiste:
      return onde.isEmpty() ? QStringLiteral("já existe um arquivo com o nome do banco de dados")
                            : QStringLiteral("já existe um arquivo %1").arg(onde);
    case CausaDaMaquina::PastaCheia:
      return QStringLiteral("a pasta %1 já tem o máximo de itens que o seu disco admite")
          .arg(onde.isEmpty() ? QStringLiteral("do banco de dados") : pastaDe(f.local));
  }
  return {};
}

QString TextoNoArquivo(const FalhaDaMaquina& f) {
  switch (f.causa) {
    case CausaDaMaquina::SemEspaco:
      return QStringLiteral("não há espaço livre no disco");
    case CausaDaMaquina::CotaEsgotada:
      return QStringLiteral("acabou a cota de disco do usuário do computador que usa o sistema");
    case CausaDaMaquina::ArquivoGrandeDemais:
      return QStringLiteral("o arquivo passa do tamanho que o disco admite");
    case CausaDaMaquina::SemPermissao:
      return f.gravacao
                 ? QStringLiteral("sem permissão de gravação na pasta %1").arg(pastaDe(f.local))
                 : QStringLiteral(
                       "o usuário do computador que usa o sistema não tem permissão de "
                       "leitura nele");
    case CausaDaMaquina::ArquivoInexistente:
      return QStringLiteral("ele não existe");
    case CausaDaMaquina::FalhaDoDisco:
      return f.gravacao ? QStringLiteral("o disco falhou ao gravá-lo")
                        : QStringLiteral("o disco falhou ao lê-lo");
    case CausaDaMaquina::DiscosDiferentes:
      return QStringLiteral(
          "ele seria passado de um disco para outro, o que o sistema operacional não faz numa "
          "troca de nome");
    case CausaDaMaquina::NomeLongoDemais:
      if (f.soONome) return QStringLiteral("o nome dele é mais longo do que o disco admite");
      return QStringLiteral("o caminho dele é mais longo do que o disco admite");
    case CausaDaMaquina::AtalhosEmCiclo:
      return QStringLiteral(
          "o caminho dele passa por atalhos (links simbólicos) demais, ou por atalhos que "
          "apontam uns para os outros em ciclo");
    case CausaDaMaquina::EmUso:
      return QStringLiteral("ele está em uso por outro programa");
    case CausaDaMaquina::PastaNoLugar:
      return f.gravacao ? QStringLiteral("já existe uma pasta com esse nome")
                        : QStringLiteral("ele é uma pasta, não um arquivo");
    case CausaDaMaquina::Interrompida:
      return QStringLiteral("o sistema operacional interrompeu a %1")
          .arg(f.gravacao ? QStringLiteral("gravação") : QStringLiteral("leitura"));
    case CausaDaMaquina::ConexaoComODisco:
      return QStringLiteral("a conexão com o servidor da pasta da rede %1 falhou")
          .arg(pastaDe(f.local));
    case CausaDaMaquina::DiscoDesligado:
      return QStringLiteral("o disco dele não está ligado");
    case CausaDaMaquina::NomeInvalido:
      return QStringLiteral("o disco %1").arg(naoAceita(f, {}));
    case CausaDaMaquina::JaExiste:
      return QStringLiteral("já existe um arquivo com esse nome");
    default:
      return TextoDaFalha(f);
  }
}

QString TextoSemCausa(int numero) {
  return numero == 0 ? QStringLiteral("causa desconhecida")
                     : QStringLiteral("o sistema operacional respondeu com o erro %1").arg(numero);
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
      if (!f.banco)
        return f.gravacao ? QStringLiteral(
                                "Dê ao usuário do computador que usa o sistema permissão de "
                                "gravação na pasta %1.")
                                .arg(pastaDe(f.local))
                          : QStringLiteral(
                                "Dê ao usuário do computador que usa o sistema permissão de "
                                "leitura em %1.")
                                .arg(nativo(f.local));
      return QStringLiteral(
          "Dê ao usuário do computador que usa o sistema permissão de leitura e gravação no "
          "arquivo do banco de dados e na sua pasta.");
    case CausaDaMaquina::ArquivoInexistente:
      if (!f.banco) return QStringLiteral("Confira o caminho do arquivo e se o disco está ligado.");
      return QStringLiteral("Confira o caminho do banco de dados e se o disco está ligado.");
    case CausaDaMaquina::PastaDeBloqueio:
      return QStringLiteral(
          "Dê essa permissão (ou aponte a variável FIREBIRD_LOCK para uma pasta que ele possa "
          "gravar).");
    case CausaDaMaquina::ServidorSemResposta:
      return QStringLiteral(
          "Verifique se o servidor está ligado, se o serviço do Firebird está em execução e se "
          "a rede chega a ele.");
    case CausaDaMaquina::ServidorDesconhecido:
      return QStringLiteral(
          "Confira o nome do servidor (ou use o seu endereço IP) e se este computador alcança o "
          "serviço de nomes da rede (DNS).");
    case CausaDaMaquina::InstaladorConcorrente:
      return QStringLiteral("Espere que ela termine.");
    case CausaDaMaquina::SemMemoria:
      return QStringLiteral("Feche outros programas.");
    case CausaDaMaquina::CotaEsgotada:
      return QStringLiteral(
          "Libere espaço na cota desse usuário nesse disco, ou peça ao administrador do "
          "computador que a aumente.");
    case CausaDaMaquina::SistemaDeArquivosIncapaz:
      return (f.banco ? QStringLiteral(
                            "Ponha o banco de dados numa pasta de um disco formatado em ext4 (no "
                            "Linux) ou NTFS (no Windows)%1.")
                      : QStringLiteral(
                            "Grave-o numa pasta de um disco formatado em ext4 (no Linux) ou NTFS "
                            "(no Windows)%1."))
          .arg(pastaSugerida(f.local));
    case CausaDaMaquina::FalhaDoDisco:
      return QStringLiteral(
          "Confira o disco (numa pasta da rede, a conexão com o servidor) e tente de novo; se "
          "a falha se repetir, use outro disco e peça ao técnico que examine este.");
    case CausaDaMaquina::DiscosDiferentes:
      return QStringLiteral(
          "Use uma pasta comum, sem atalho para outro disco nem disco montado dentro dela.");
    case CausaDaMaquina::NomeLongoDemais:
      // The folder does not help a name that is too long by itself.
      if (f.soONome) return QStringLiteral("Use um nome mais curto.");
      return QStringLiteral("Use um nome mais curto, ou uma pasta mais perto do início do disco.");
    case CausaDaMaquina::AtalhosEmCiclo:
      return QStringLiteral(
          "Confira para onde aponta cada atalho do caminho (um não pode apontar para outro que "
          "volta a ele), ou use outra pasta.");
    case CausaDaMaquina::EmUso:
      return QStringLiteral(
          "Feche o programa que usa o arquivo (neste ou em outro computador), ou espere que "
          "ele termine, e tente de novo.");
    case CausaDaMaquina::PastaNoLugar:
      // The database's file has its one name: the folder must go.
      if (f.banco)
        return QStringLiteral(
            "Tire essa pasta do lugar do arquivo do banco de dados (ou dê outro nome a ela) e "
            "ponha ali o banco de dados da instalação.");
      return f.gravacao
                 ? QStringLiteral("Use outro nome para o arquivo, ou tire essa pasta do lugar.")
                 : QStringLiteral("Escolha um arquivo, não uma pasta.");
    case CausaDaMaquina::ArquivosAbertosDemais:
      return QStringLiteral(
          "Feche outros programas e tente de novo; se não bastar, reinicie o computador.");
    case CausaDaMaquina::Interrompida:
      return QStringLiteral("Tente de novo.");
    case CausaDaMaquina::ConexaoComODisco:
      return QStringLiteral(
          "Confira a rede e se o servidor da pasta está ligado, abra a pasta de novo (ou "
          "reconecte a unidade da rede) e tente de novo.");
    case CausaDaMaquina::DiscoDesligado:
      return QStringLiteral("Ligue o disco (ou ponha-o de volta) e tente de novo.");
    case CausaDaMaquina::NomeInvalido:
      if (!f.caracteres.isEmpty())
        return QStringLiteral(
                   "Use um nome sem %1 (os discos FAT e exFAT, como os pen drives, e as pastas "
                   "do Windows não aceitam \\ / : * ? \" < > | nem caracteres de controle).")
            .arg(f.caracteres.size() == 1 ? QStringLiteral("esse caractere")
                                          : QStringLiteral("esses caracteres"));
      if (!f.final.isEmpty())
        return QStringLiteral("Use um nome que não termine em ponto nem em espaço.");
      if (!f.foraDoSimples.isEmpty())
        return QStringLiteral(
            "Use um nome sem acentos nem símbolos (só letras sem acento, algarismos, espaços, "
            "\"-\" e \"_\").");
      return QStringLiteral(
          "Use um nome só com letras, algarismos, espaços, \"-\" e \"_\" (sem \\ / : * ? "
          "\" < > |).");
    case CausaDaMaquina::JaExiste:
      return QStringLiteral("Use outro nome, ou tire do lugar o arquivo que está nele.");
    case CausaDaMaquina::PastaCheia:
      return QStringLiteral("Use outra pasta, ou tire dessa os arquivos de que não precisa.");
  }
  return {};
}

}  // namespace bd
