#include "app/nucleo/uIniWindows.h"

#include <QFile>
#include <QStringEncoder>

#include "app/dados/ErroFolha.h"
#include "app/dados/uWin1252.h"
#include "app/nucleo/GravacaoArquivo.h"

namespace {

// Names match as Windows matches them, without regard to case.
QString chaveDeBusca(const QString& nome) {
  return nome.toCaseFolded();
}

// Refuses a text that would end its line in the file, or the file, where it is written.
void exigeUmaLinha(const QString& secao, const QString& chave, const QString& texto,
                   const QString& oque) {
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const char16_t c = texto[i].unicode();
    if (c != u'\r' && c != u'\n' && c != u'\0') continue;
    throw Recusa(QStringLiteral("%1 da configuração [%2] %3 tem o caractere de controle \\x%4 "
                                "(posição %5), que abriria outra linha no arquivo; nada foi "
                                "gravado.")
                     .arg(oque, secao, chave,
                          QString::number(c, 16).rightJustified(2, u'0').toUpper(),
                          QString::number(i + 1)));
  }
}

QString semAspas(const QString& v) {
  if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
    return v.mid(1, v.size() - 2);
  return v;
}

}  // namespace

bool IniWindows::carregar(const QString& arquivo) {
  return ler(arquivo) == Leitura::Lido;
}

std::optional<QString> IniWindows::LeTexto(const QString& arquivo, Codificacao* codificacao,
                                           QString* motivo, QString* oQueFazer) {
  if (codificacao) *codificacao = Codificacao::Windows1252;
  if (oQueFazer) oQueFazer->clear();
  if (!QFile::exists(arquivo)) return QString();
  const std::optional<texto_entrada::Lido> lido =
      texto_entrada::DeArquivo(arquivo, motivo, oQueFazer);
  if (!lido) return std::nullopt;
  // Settings without a byte-order mark (Windows-1252, or UTF-8 as a Linux editor saves them)
  // hold no control character but tabs, line ends, form feeds and the end-of-file mark: a file
  // with others is binary.
  if (!lido->marcada())
    for (const char b : lido->bytes) {
      const auto c = static_cast<unsigned char>(b);
      if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x1A) {
        if (motivo) *motivo = QStringLiteral("ele não é um arquivo de texto");
        return std::nullopt;
      }
    }
  if (codificacao) *codificacao = lido->codificacao;
  return lido->texto();
}

IniWindows::Leitura IniWindows::ler(const QString& arquivo, QString* motivo, QString* oQueFazer) {
  *this = IniWindows();
  if (oQueFazer) oQueFazer->clear();
  if (!QFile::exists(arquivo)) return Leitura::Ausente;
  Codificacao c = Codificacao::Windows1252;
  const std::optional<QString> texto = LeTexto(arquivo, &c, motivo, oQueFazer);
  if (!texto) return Leitura::Ilegivel;
  *this = deTexto(*texto);
  codificacao_ = c;
  // Text with settings in it but no section: Windows reads none of them.
  if (secoes_.isEmpty()) {
    for (const QString& l : texto->split(u'\n')) {
      const QString linha = l.trimmed();
      if (linha.isEmpty() || linha.startsWith(u';') || linha == QStringLiteral("\x1A")) continue;
      if (motivo)
        *motivo = QStringLiteral(
            "ele não tem nenhuma seção (uma linha como [dados_cliente]), e nada dele foi lido");
      return Leitura::Ilegivel;
    }
  }
  return Leitura::Lido;
}

QByteArray IniWindows::Codifica(const QString& texto, Codificacao c) {
  switch (c) {
    case Codificacao::Utf8:
      return QByteArrayLiteral("\xEF\xBB\xBF") + texto.toUtf8();
    case Codificacao::Utf8SemMarca:
      return texto.toUtf8();
    case Codificacao::Utf16LE:
    case Codificacao::Utf16BE: {
      QStringEncoder e(c == Codificacao::Utf16LE ? QStringConverter::Utf16LE
                                                 : QStringConverter::Utf16BE);
      return (c == Codificacao::Utf16LE ? QByteArrayLiteral("\xFF\xFE")
                                        : QByteArrayLiteral("\xFE\xFF")) +
             QByteArray(e.encode(texto));
    }
    case Codificacao::Windows1252:
      break;
  }
  return win1252::codificarSubstituindo(texto);
}

IniWindows IniWindows::deTexto(const QString& texto) {
  IniWindows ini;
  Secao* atual = nullptr;
  const QStringList linhas = QString(texto)
                                 .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                 .replace(u'\r', u'\n')
                                 .split(u'\n');
  for (const QString& bruta : linhas) {
    const QString linha = bruta.trimmed();
    if (linha.isEmpty() || linha.startsWith(u';')) continue;
    if (linha.startsWith(u'[')) {
      const qsizetype fim = linha.indexOf(u']');
      const QString nome = (fim < 0 ? linha.mid(1) : linha.mid(1, fim - 1)).trimmed();
      atual = &ini.secaoOuNova(nome);
      continue;
    }
    if (!atual) continue;  // keys before the first section belong to none
    const qsizetype igual = linha.indexOf(u'=');
    if (igual <= 0) continue;
    const QString chave = linha.left(igual).trimmed();
    if (!atual->entrada(chave)) atual->acrescenta(chave, linha.mid(igual + 1).trimmed());
  }
  return ini;
}

const IniWindows::Entrada* IniWindows::Secao::entrada(const QString& chave) const {
  const auto i = indice.constFind(chaveDeBusca(chave));
  return i == indice.constEnd() ? nullptr : &entradas[*i];
}

void IniWindows::Secao::acrescenta(const QString& chave, const QString& valor) {
  indice.insert(chaveDeBusca(chave), entradas.size());
  entradas.append(Entrada{chave, valor});
}

const IniWindows::Secao* IniWindows::secao(const QString& nome) const {
  const auto i = indice_.constFind(chaveDeBusca(nome));
  return i == indice_.constEnd() ? nullptr : &secoes_[*i];
}

IniWindows::Secao& IniWindows::secaoOuNova(const QString& nome) {
  const QString busca = chaveDeBusca(nome);
  const auto i = indice_.constFind(busca);
  if (i != indice_.constEnd()) return secoes_[*i];
  indice_.insert(busca, secoes_.size());
  secoes_.append(Secao{nome, {}, {}});
  return secoes_.last();
}

bool IniWindows::temSecao(const QString& s) const {
  return secao(s) != nullptr;
}

bool IniWindows::temChave(const QString& s, const QString& chave) const {
  const Secao* sec = secao(s);
  return sec && sec->entrada(chave);
}

QStringList IniWindows::secoes() const {
  QStringList r;
  for (const Secao& s : secoes_)
    r.append(s.nome);
  return r;
}

QStringList IniWindows::chaves(const QString& s) const {
  QStringList r;
  if (const Secao* sec = secao(s))
    for (const Entrada& e : sec->entradas)
      r.append(e.chave);
  return r;
}

QString IniWindows::lerTexto(const QString& s, const QString& chave, const QString& padrao) const {
  if (const Secao* sec = secao(s))
    if (const Entrada* e = sec->entrada(chave)) return semAspas(e->valor);
  return padrao;
}

std::optional<int> IniWindows::inteiroWindows(const QString& texto) {
  QString t = texto.trimmed();
  if (t.isEmpty()) return std::nullopt;
  bool negativo = false;
  if (t.startsWith(u'-') || t.startsWith(u'+')) {
    negativo = t.startsWith(u'-');
    t.remove(0, 1);
  }
  int base = 10;
  if (t.startsWith(u'$')) {
    base = 16;
    t.remove(0, 1);
  } else if (t.startsWith(u"0x", Qt::CaseInsensitive)) {
    base = 16;
    t.remove(0, 2);
  }
  if (t.isEmpty()) return std::nullopt;
  qint64 n = 0;
  for (QChar c : t) {
    const int d = c.isDigit() && c.unicode() <= '9' ? c.unicode() - '0'
                  : base == 16 && c.toLower() >= u'a' && c.toLower() <= u'f'
                      ? c.toLower().unicode() - 'a' + 10
                      : -1;
    if (d < 0) return std::nullopt;
    n = n * base + d;
    if (n > 0xFFFFFFFFLL) return std::nullopt;
  }
  if (base == 16) {
    // Hexadecimal spells the 32 bits directly, as Windows reads it.
    const auto bits = static_cast<std::uint32_t>(n);
    const int v = static_cast<int>(bits);
    return negativo ? -v : v;
  }
  if (negativo) n = -n;
  if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
  return int(n);
}

int IniWindows::lerInteiro(const QString& s, const QString& chave, int padrao) const {
  return inteiroWindows(lerTexto(s, chave)).value_or(padrao);
}

bool IniWindows::lerLogico(const QString& s, const QString& chave, bool padrao) const {
  return lerInteiro(s, chave, padrao ? 1 : 0) != 0;
}

void IniWindows::ExigeUmaLinha(const QString& s, const QString& chave, const QString& valor) {
  exigeUmaLinha(s, chave, s, QStringLiteral("O nome da seção"));
  exigeUmaLinha(s, chave, chave, QStringLiteral("O nome da chave"));
  exigeUmaLinha(s, chave, valor, QStringLiteral("O valor"));
}

void IniWindows::escrever(const QString& s, const QString& chave, const QString& valor) {
  ExigeUmaLinha(s, chave, valor);
  Secao& sec = secaoOuNova(s);
  const auto i = sec.indice.constFind(chaveDeBusca(chave));
  if (i != sec.indice.constEnd())
    sec.entradas[*i].valor = valor;
  else
    sec.acrescenta(chave, valor);
}

QString IniWindows::texto() const {
  QString r;
  bool primeira = true;
  for (const Secao& s : secoes_) {
    if (!primeira) r += QStringLiteral("\r\n");
    primeira = false;
    r += QLatin1Char('[') + s.nome + QStringLiteral("]\r\n");
    for (const Entrada& e : s.entradas)
      r += e.chave + QLatin1Char('=') + e.valor + QStringLiteral("\r\n");
  }
  return r;
}

void IniWindows::salvar(const QString& arquivo) const {
  Grava(arquivo, Codifica(texto(), codificacao_));
}

void IniWindows::Grava(const QString& arquivo, const QByteArray& bytes) {
  // Written beside it and put in its place in one step once all of it is on the disk: a
  // failure leaves the old one whole.
  try {
    gravacao::ArquivoInteiro f(arquivo);
    f.grava(bytes);
    f.conclui();
  } catch (const gravacao::ErroGravacao& e) {
    throw gravacao::ErroGravacao(e.texto() + QStringLiteral(" O arquivo ficou como estava."),
                                 e.detalhes());
  }
}
