#include "app/nucleo/uIniWindows.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include "app/dados/ErroFolha.h"
#include "app/dados/uWin1252.h"
#include "app/entrada/Conferencia.h"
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

namespace {

// The name of a section header line ("[instalacao]"); none for any other line.
std::optional<QString> secaoDaLinha(const QString& linha) {
  if (!linha.startsWith(u'[')) return std::nullopt;
  const qsizetype fim = linha.indexOf(u']');
  return (fim < 0 ? linha.mid(1) : linha.mid(1, fim - 1)).trimmed();
}

// The byte-order mark a Unicode file read with one opens with.
QByteArray marca(IniWindows::Codificacao c) {
  switch (c) {
    case IniWindows::Codificacao::Utf8:
      return QByteArrayLiteral("\xEF\xBB\xBF");
    case IniWindows::Codificacao::Utf16LE:
      return QByteArrayLiteral("\xFF\xFE");
    case IniWindows::Codificacao::Utf16BE:
      return QByteArrayLiteral("\xFE\xFF");
    case IniWindows::Codificacao::Utf8SemMarca:
    case IniWindows::Codificacao::Windows1252:
      break;
  }
  return {};
}

// Text in `c`, without a mark; a character Windows-1252 lacks is substituted (callers check).
QByteArray semMarca(const QString& texto, IniWindows::Codificacao c) {
  switch (c) {
    case IniWindows::Codificacao::Utf8:
    case IniWindows::Codificacao::Utf8SemMarca:
      return texto.toUtf8();
    case IniWindows::Codificacao::Utf16LE:
    case IniWindows::Codificacao::Utf16BE: {
      QStringEncoder e(c == IniWindows::Codificacao::Utf16LE ? QStringConverter::Utf16LE
                                                             : QStringConverter::Utf16BE);
      return QByteArray(e.encode(texto));
    }
    case IniWindows::Codificacao::Windows1252:
      break;
  }
  return win1252::codificarSubstituindo(texto);
}

// A line whose value is a password: told without it.
bool linhaDeSenha(const QString& linha) {
  const qsizetype igual = linha.indexOf(u'=');
  return igual > 0 && linha.left(igual).trimmed().startsWith(u"senha", Qt::CaseInsensitive);
}

}  // namespace

void IniWindows::acrescentaLinha(const QByteArray& bytes, Fim fim) {
  // Unicode read with a mark comes as UTF-8; written back in its own encoding, which gives its
  // bytes again (a file of Unicode that is no Unicode text is refused on reading).
  const bool unicode = codificacao_ != Codificacao::Windows1252;
  const QString texto = unicode ? QString::fromUtf8(bytes) : win1252::decodificar(bytes);
  const bool utf16 = codificacao_ == Codificacao::Utf16LE || codificacao_ == Codificacao::Utf16BE;
  linhas_.append(
      Linha{utf16 ? semMarca(texto, codificacao_) : bytes, fim, entrada::Composto(texto)});
}

void IniWindows::carregaLinhas(const QByteArray& b) {
  // Each line with its own end: LF, CR LF or CR (ASCII in every encoding read here).
  qsizetype inicio = 0;
  for (qsizetype i = 0; i < b.size(); ++i) {
    if (b[i] != '\n' && b[i] != '\r') continue;
    const bool crlf = b[i] == '\r' && i + 1 < b.size() && b[i + 1] == '\n';
    acrescentaLinha(b.mid(inicio, i - inicio), crlf ? Fim::CrLf : b[i] == '\n' ? Fim::Lf : Fim::Cr);
    if (crlf) ++i;
    inicio = i + 1;
  }
  if (inicio < b.size()) acrescentaLinha(b.mid(inicio), Fim::Nenhum);
  analisa();
}

IniWindows::Leitura IniWindows::ler(const QString& arquivo, QString* motivo, QString* oQueFazer) {
  *this = IniWindows();
  if (oQueFazer) oQueFazer->clear();
  if (!QFile::exists(arquivo)) return Leitura::Ausente;
  const std::optional<texto_entrada::Lido> lido =
      texto_entrada::DeArquivo(arquivo, motivo, oQueFazer);
  if (!lido) return Leitura::Ilegivel;
  // Settings without a byte-order mark (Windows-1252, or UTF-8 as a Linux editor saves them)
  // hold no control character but tabs, line ends, form feeds and the end-of-file mark: a file
  // with others is binary.
  if (!lido->marcada())
    for (const char b : lido->bytes) {
      const auto c = static_cast<unsigned char>(b);
      if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x1A) {
        if (motivo) *motivo = QStringLiteral("ele não é um arquivo de texto");
        return Leitura::Ilegivel;
      }
    }
  codificacao_ = lido->codificacao;
  duvidas_ = lido->duvidas;
  carregaLinhas(lido->bytes);
  // Text with settings in it but no section: Windows reads none of them.
  if (secoes_.isEmpty()) {
    for (const Linha& l : linhas_) {
      const QString linha = l.texto.trimmed();
      if (linha.isEmpty() || linha.startsWith(u';') || linha == QStringLiteral("\x1A")) continue;
      if (motivo)
        *motivo = QStringLiteral(
            "ele não tem nenhuma seção (uma linha como [dados_cliente]), e nada dele foi lido");
      return Leitura::Ilegivel;
    }
  }
  return Leitura::Lido;
}

QStringList IniWindows::avisosDeLeitura(const QString& arquivo) const {
  QStringList r;
  const QString nome = QDir::toNativeSeparators(arquivo);
  for (const texto_entrada::Duvida& d : duvidas_) {
    const QString lida = linhas_.value(d.linha - 1).texto.trimmed();
    const QString citada = linhaDeSenha(lida)
                               ? QStringLiteral("a chave %1, cujo valor, uma senha, não se mostra")
                                     .arg(lida.left(lida.indexOf(u'=')).trimmed())
                               : QStringLiteral("\"%1\"").arg(lida);
    if (d.tipo == texto_entrada::Duvida::Tipo::ForaDoUtf8)
      r << QStringLiteral(
               "O arquivo %1 está em UTF-8, mas a linha %2 tem bytes que não formam um caractere "
               "UTF-8 (um caractere cortado, ou texto gravado em outra codificação): o sistema lê "
               "o arquivo como UTF-8, com \"\uFFFD\" no lugar desses bytes, e a linha fica %3. "
               "Escreva de novo o que falta nessa linha e salve o arquivo em UTF-8.")
               .arg(nome, QString::number(d.linha), citada);
    else
      r << QStringLiteral(
               "A linha %2 do arquivo %1 parece texto em UTF-8, mas o resto do arquivo não "
               "está em UTF-8: o sistema lê o arquivo todo como Windows-1252, e a linha fica %3. "
               "Salve o arquivo todo numa codificação só (UTF-8, ou ANSI no Bloco de Notas), "
               "escrevendo de novo o que ficou trocado.")
               .arg(nome, QString::number(d.linha), citada);
  }
  return r;
}

QByteArray IniWindows::Codifica(const QString& texto, Codificacao c) {
  return marca(c) + semMarca(texto, c);
}

IniWindows IniWindows::deTexto(const QString& texto) {
  IniWindows ini;
  ini.carregaLinhas(win1252::codificarSubstituindo(texto));
  return ini;
}

void IniWindows::analisa() {
  Secao* atual = nullptr;
  // New keys of a section go after the last key of its first header, where Windows reads it.
  bool primeira = false;
  for (qsizetype i = 0; i < linhas_.size(); ++i) {
    const QString linha = linhas_[i].texto.trimmed();
    if (linha.isEmpty() || linha.startsWith(u';')) continue;
    if (const std::optional<QString> nome = secaoDaLinha(linha)) {
      primeira = !secao(*nome);
      atual = &secaoOuNova(*nome);
      if (primeira) atual->ultima = i;
      continue;
    }
    if (!atual) continue;  // keys before the first section belong to none
    const qsizetype igual = linha.indexOf(u'=');
    if (igual <= 0) continue;
    const QString chave = linha.left(igual).trimmed();
    if (!atual->entrada(chave)) atual->acrescenta(chave, linha.mid(igual + 1).trimmed(), i);
    if (primeira) atual->ultima = i;
  }
}

const IniWindows::Entrada* IniWindows::Secao::entrada(const QString& chave) const {
  const auto i = indice.constFind(chaveDeBusca(chave));
  return i == indice.constEnd() ? nullptr : &entradas[*i];
}

void IniWindows::Secao::acrescenta(const QString& chave, const QString& valor, qsizetype linha) {
  indice.insert(chaveDeBusca(chave), entradas.size());
  entradas.append(Entrada{chave, valor, linha});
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
  secoes_.append(Secao{nome, {}, {}, -1});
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

QByteArray IniWindows::codificaLinha(const QString& secao, const QString& chave,
                                     const QString& texto) const {
  if (codificacao_ == Codificacao::Windows1252)
    for (qsizetype i = 0; i < texto.size(); ++i)
      if (win1252::byteDe(texto[i].unicode()) < 0)
        throw Recusa(QStringLiteral("A linha da configuração [%1] %2 teria o caractere %3, que "
                                    "o arquivo, em Windows-1252, não tem; nada foi gravado.")
                         .arg(secao, chave, win1252::descreveCaractere(texto, i)));
  return semMarca(texto, codificacao_);
}

void IniWindows::escrever(const QString& s, const QString& chave, const QString& valor) {
  ExigeUmaLinha(s, chave, valor);
  const QString busca = chaveDeBusca(chave);
  const Secao* existente = secao(s);
  const Entrada* e = existente ? existente->entrada(chave) : nullptr;
  if (e && e->valor == valor) return;
  // Checked whole before anything changes: the lines as they will be written.
  const QString linha = (e ? e->chave : chave) + u'=' + valor;
  codificaLinha(s, chave, linha);
  if (!existente) codificaLinha(s, chave, u'[' + s + u']');
  Secao& sec = secaoOuNova(s);
  const auto i = sec.indice.constFind(busca);
  if (i == sec.indice.constEnd()) {
    sec.acrescenta(chave, valor, -1);
    return;
  }
  Entrada& entrada = sec.entradas[*i];
  entrada.valor = valor;
  if (entrada.linha < 0) return;
  // Replaced in its line, the blanks that open it kept; the line keeps its own end.
  Linha& l = linhas_[entrada.linha];
  qsizetype recuo = 0;
  while (recuo < l.texto.size() && l.texto[recuo].isSpace())
    ++recuo;
  const QString recuado = l.texto.left(recuo) + linha;
  l.bytes = codificaLinha(s, chave, recuado);
  l.texto = recuado;
}

IniWindows::Fim IniWindows::fimDaMaioria() const {
  int crlf = 0, lf = 0, cr = 0;
  for (const Linha& l : linhas_) {
    crlf += l.fim == Fim::CrLf;
    lf += l.fim == Fim::Lf;
    cr += l.fim == Fim::Cr;
  }
  if (lf > crlf && lf >= cr) return Fim::Lf;
  if (cr > crlf && cr > lf) return Fim::Cr;
  return Fim::CrLf;
}

QByteArray IniWindows::bytes() const {
  struct Saida {
    QByteArray bytes;
    Fim fim;
    bool emBranco;
  };
  QVector<Saida> saida;
  saida.reserve(linhas_.size());
  const Fim padrao = fimDaMaioria();
  const auto nova = [&](const QString& texto) {
    saida.append(Saida{semMarca(texto, codificacao_), padrao, texto.isEmpty()});
  };
  QHash<qsizetype, QVector<const Secao*>> depois;
  for (const Secao& s : secoes_)
    if (s.ultima >= 0) depois[s.ultima].append(&s);
  // The end-of-file mark of older DOS and Windows programs stays last.
  const bool marcaDeFim =
      !linhas_.isEmpty() && linhas_.last().texto.trimmed() == QStringLiteral("\x1A");
  const qsizetype ate = linhas_.size() - (marcaDeFim ? 1 : 0);
  for (qsizetype i = 0; i < ate; ++i) {
    const Linha& l = linhas_[i];
    saida.append(Saida{l.bytes, l.fim, l.texto.trimmed().isEmpty()});
    for (const Secao* s : depois.value(i))
      for (const Entrada& e : s->entradas)
        if (e.linha < 0) nova(e.chave + u'=' + e.valor);
  }
  for (const Secao& s : secoes_) {
    if (s.ultima >= 0) continue;
    if (!saida.isEmpty() && !saida.last().emBranco) nova(QString());
    nova(u'[' + s.nome + u']');
    for (const Entrada& e : s.entradas)
      nova(e.chave + u'=' + e.valor);
  }
  if (marcaDeFim) saida.append(Saida{linhas_.last().bytes, linhas_.last().fim, false});

  const auto fim = [&](Fim f) -> QByteArray {
    switch (f) {
      case Fim::CrLf:
        return semMarca(QStringLiteral("\r\n"), codificacao_);
      case Fim::Lf:
        return semMarca(QStringLiteral("\n"), codificacao_);
      case Fim::Cr:
        return semMarca(QStringLiteral("\r"), codificacao_);
      case Fim::Nenhum:
        break;
    }
    return {};
  };
  QByteArray r = marca(codificacao_);
  for (qsizetype i = 0; i < saida.size(); ++i) {
    r += saida[i].bytes;
    // A last line without an end gets one when a line comes after it.
    r += fim(saida[i].fim == Fim::Nenhum && i + 1 < saida.size() ? padrao : saida[i].fim);
  }
  return r;
}

QString IniWindows::texto() const {
  const QByteArray b = bytes().sliced(marca(codificacao_).size());
  switch (codificacao_) {
    case Codificacao::Windows1252:
      return win1252::decodificar(b);
    case Codificacao::Utf8:
    case Codificacao::Utf8SemMarca:
      return QString::fromUtf8(b);
    case Codificacao::Utf16LE:
    case Codificacao::Utf16BE:
      break;
  }
  QStringDecoder d(codificacao_ == Codificacao::Utf16LE ? QStringConverter::Utf16LE
                                                        : QStringConverter::Utf16BE);
  return d.decode(b);
}

void IniWindows::salvar(const QString& arquivo) const {
  Grava(arquivo, bytes());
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
