#include "app/arquivos/RegistroFixo.h"

#include <algorithm>
#include <utility>

#include "app/arquivos/DataNoFormato.h"
#include "app/arquivos/TextoAscii.h"

namespace arquivos {

namespace {

QString posicoes(const Campo& c) {
  return QStringLiteral("%1-%2")
      .arg(c.inicio, 3, 10, QChar(u'0'))
      .arg(c.inicio + c.tamanho - 1, 3, 10, QChar(u'0'));
}

QString descreve(const Campo& c) {
  return QStringLiteral("\"%1\" (posições %2)").arg(c.nome, posicoes(c));
}

bool somenteDigitos(const QString& t) {
  return std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A value of another kind than its field's is a fault of the file's code, not of the data.
void confereTipo(const Campo& c, Tipo esperado) {
  if (c.tipo != esperado)
    throw ErroArquivo(QStringLiteral("O campo %1 não é do tipo do valor dado").arg(descreve(c)));
}

// Whether a date format also shows a time of day (hours, minutes, seconds, AM/PM, zone).
bool mostraHora(const QString& formato) {
  return std::any_of(formato.cbegin(), formato.cend(),
                     [](QChar c) { return QStringView(u"hHmszaApt").contains(c); });
}

Excesso efetivo(const Campo& c) {
  if (c.excesso != Excesso::Padrao) return c.excesso;
  return c.tipo == Tipo::Texto ? Excesso::Corta : Excesso::Recusa;
}

Campo campo(const QString& nome, int inicio, int tamanho, Tipo tipo) {
  Campo c;
  c.nome = nome;
  c.inicio = inicio;
  c.tamanho = tamanho;
  c.tipo = tipo;
  return c;
}

}  // namespace

Campo numero(const QString& nome, int inicio, int tamanho, Excesso excesso) {
  Campo c = campo(nome, inicio, tamanho, Tipo::Numero);
  c.excesso = excesso;
  return c;
}

Campo texto(const QString& nome, int inicio, int tamanho, Excesso excesso, bool semAcentos) {
  Campo c = campo(nome, inicio, tamanho, Tipo::Texto);
  c.excesso = excesso;
  c.semAcentos = semAcentos;
  return c;
}

Campo valor(const QString& nome, int inicio, int tamanho) {
  Campo c = campo(nome, inicio, tamanho, Tipo::Valor);
  c.quantia = CentavosPreenchidos(tamanho);
  return c;
}

Campo data(const QString& nome, int inicio, int tamanho, const QString& formato) {
  Campo c = campo(nome, inicio, tamanho, Tipo::Data);
  c.formato = formato;
  return c;
}

Campo fixoNumero(int inicio, int tamanho, const QString& conteudo) {
  Campo c = campo(QStringLiteral("Fixo %1").arg(inicio), inicio, tamanho, Tipo::Numero);
  c.fixo = QString(tamanho - std::min<int>(tamanho, conteudo.size()), u'0') + conteudo;
  c.temFixo = true;
  return c;
}

Campo fixoTexto(int inicio, int tamanho, const QString& conteudo) {
  Campo c = campo(QStringLiteral("Fixo %1").arg(inicio), inicio, tamanho, Tipo::Texto);
  c.fixo = conteudo.leftJustified(tamanho, u' ');
  c.temFixo = true;
  return c;
}

Campo preenchido(Campo c, Preenchimento p) {
  c.preenchimento = p;
  return c;
}

Layout::Layout(QString nome, int tamanho, QVector<Campo> campos)
    : nome_(std::move(nome)), tamanho_(tamanho), campos_(std::move(campos)) {
  const auto erro = [this](const QString& motivo) {
    return ErroArquivo(QStringLiteral("Layout %1: %2").arg(nome_, motivo));
  };
  int proxima = 1;
  for (int i = 0; i < campos_.size(); ++i) {
    const Campo& c = campos_[i];
    if (c.inicio != proxima || c.tamanho <= 0)
      throw erro(
          QStringLiteral("o campo %1 deveria começar na posição %2").arg(descreve(c)).arg(proxima));
    if (c.temFixo && c.fixo.size() != c.tamanho)
      throw erro(QStringLiteral("o conteúdo fixo do campo %1 não tem %2 posições")
                     .arg(descreve(c))
                     .arg(c.tamanho));
    if (porNome_.contains(c.nome)) throw erro(QStringLiteral("campo %1 repetido").arg(c.nome));
    porNome_.insert(c.nome, i);
    proxima += c.tamanho;
  }
  if (proxima - 1 != tamanho_)
    throw erro(QStringLiteral("os campos somam %1 posições, o registro tem %2")
                   .arg(proxima - 1)
                   .arg(tamanho_));
  linhaInicial_ = QString(tamanho_, u' ');
  fixos_ = QVector<bool>(campos_.size());
  for (int i = 0; i < campos_.size(); ++i) {
    const Campo& c = campos_[i];
    if (!c.temFixo) continue;
    std::copy(c.fixo.cbegin(), c.fixo.cend(), linhaInicial_.begin() + (c.inicio - 1));
    fixos_[i] = true;
  }
}

int Layout::indice(const QString& nome) const {
  const auto i = porNome_.constFind(nome);
  if (i == porNome_.cend())
    throw ErroArquivo(QStringLiteral("Layout %1: campo %2 inexistente").arg(nome_, nome));
  return *i;
}

Campo Campo::de(Natureza e) const {
  Campo c = *this;
  c.natureza = e;
  return c;
}

Campo Campo::opcional() const {
  Campo c = *this;
  c.podeFaltar = true;
  return c;
}

Campo Campo::parte(int inicio, int tamanho) const {
  Campo c = *this;
  c.parteInicio = inicio;
  c.parteTamanho = tamanho;
  return c;
}

Campo Campo::emMaiusculas() const {
  Campo c = *this;
  c.maiusculas = true;
  return c;
}

Campo Campo::simplificada() const {
  Campo c = *this;
  c.simplificado = true;
  return c;
}

Campo Campo::chaveDaPessoa() const {
  Campo c = *this;
  c.chave = true;
  return c;
}

Campo Campo::comoGuardado() const {
  Campo c = *this;
  c.guardado = true;
  return c;
}

Campo Campo::somenteDigitos() const {
  Campo c = *this;
  c.soDigitos = true;
  return c;
}

Campo Campo::comRotulo(const QString& rotulo) const {
  Campo c = *this;
  c.rotulo = rotulo;
  return c;
}

Campo Campo::digitoDo(const QString& codigo) const {
  Campo c = de(Natureza::Digito);
  c.banco = codigo;
  return c;
}

Campo Campo::informativo() const {
  Campo c = *this;
  c.seErrado = Gravidade::Aviso;
  return c;
}

Registro::Registro(const Layout& layout, const Dono& dono)
    : layout_(&layout), dono_(dono), linha_(layout.linhaInicial()), preenchido_(layout.fixos()) {}

Registro& Registro::dono(const Dono& dono) {
  dono_ = dono;
  problemas_.esvazia();
  return *this;
}

void Registro::coloca(int indice, QStringView conteudo) {
  const Campo& c = layout_->campos()[indice];
  Q_ASSERT(conteudo.size() == c.tamanho);
  std::copy(conteudo.begin(), conteudo.end(), linha_.begin() + (c.inicio - 1));
  preenchido_[indice] = true;
}

void Registro::anota(const QString& problema, Gravidade gravidade) {
  problemas_.anota(dono_, problema, gravidade);
}

void Registro::vazio(int indice) {
  const Campo& c = layout_->campos()[indice];
  const bool zeros = c.tipo != Tipo::Texto;
  const auto inicio = linha_.begin() + (c.inicio - 1);
  std::fill(inicio, inicio + c.tamanho, zeros ? u'0' : u' ');
  preenchido_[indice] = true;
}

void Registro::ajusta(int indice, QStringView conteudo, bool numerico) {
  const Campo& c = layout_->campos()[indice];
  const Excesso regra = efetivo(c);
  if ((regra == Excesso::Exato && conteudo.size() != c.tamanho) ||
      (conteudo.size() > c.tamanho && regra != Excesso::Corta)) {
    const QString problema = conteudo.size() > c.tamanho
                                 ? QStringLiteral("%1 \"%2\" não cabe nas %3 posições do arquivo")
                                       .arg(c.nome, conteudo.toString())
                                       .arg(c.tamanho)
                                 : QStringLiteral("%1 \"%2\" deve ter %3 posições")
                                       .arg(c.nome, conteudo.toString())
                                       .arg(c.tamanho);
    anota(problema, c.seErrado);
    // An informative value is written as it stands, cut to the field, and named.
    if (c.seErrado == Gravidade::Recusa) {
      vazio(indice);
      return;
    }
  }
  // Written straight into the line: the value's characters and the fill the field asks for.
  conteudo = conteudo.first(std::min<qsizetype>(conteudo.size(), c.tamanho));
  const qsizetype falta = c.tamanho - conteudo.size();
  char16_t enchimento = u' ';
  bool antes = false;
  switch (c.preenchimento) {
    case Preenchimento::Padrao:
      enchimento = numerico ? u'0' : u' ';
      antes = numerico;
      break;
    case Preenchimento::ZerosAEsquerda:
      enchimento = u'0';
      antes = true;
      break;
    case Preenchimento::ZerosADireita:
      enchimento = u'0';
      break;
    case Preenchimento::BrancosAEsquerda:
      antes = true;
      break;
  }
  auto p = linha_.begin() + (c.inicio - 1);
  if (antes) p = std::fill_n(p, falta, enchimento);
  p = std::copy(conteudo.begin(), conteudo.end(), p);
  if (!antes) std::fill_n(p, falta, enchimento);
  preenchido_[indice] = true;
}

namespace {

// A text as the field takes it: no control characters, folded to ASCII, capitals, single
// blanks, as the field asks.
QString limpa(const Campo& c, const QString& valor) {
  QString t = SemControles(valor);
  if (c.soDigitos) t.removeIf([](QChar ch) { return ch < u'0' || ch > u'9'; });
  if (c.semAcentos) t = TiraAcentosAscii(t);
  if (c.simplificado) t = t.simplified();
  if (c.maiusculas) t = t.toUpper();
  return t;
}

bool ehTexto(Natureza e) {
  return e == Natureza::Nome || e == Natureza::Texto;
}

}  // namespace

void Registro::erroDoCampo(int i, const QString& problema, const QString& guardado) {
  const Campo& c = layout_->campos()[i];
  if (c.seErrado == Gravidade::Recusa) {
    anota(problema);
    vazio(i);
    return;
  }
  anota(problema, c.seErrado);
  // As stored, cleaned as the field cleans; a number field takes its digits alone. One wider
  // than the field is cut to it, and that is named too.
  QString t = limpa(c, guardado.trimmed());
  if (c.tipo != Tipo::Texto) t.removeIf([](QChar ch) { return ch < u'0' || ch > u'9'; });
  ajusta(i, t, c.tipo != Tipo::Texto);
}

void Registro::doCadastro(int i, const QString& guardado) {
  const Campo& c = layout_->campos()[i];
  if (c.natureza == Natureza::Data)
    throw ErroArquivo(QStringLiteral("O campo %1 recebe uma data").arg(descreve(c)));
  const QString& rotulo = c.rotulo.isEmpty() ? c.nome : c.rotulo;
  const Leitura l = Le(c.natureza, guardado, Origem{Forma::Guardada, c.banco}, rotulo);
  if (l.vazio) {
    if (!c.podeFaltar) anota(Faltando(rotulo, guardado), c.seErrado);
    vazio(i);
    return;
  }
  if (!l.problema.isEmpty()) {
    // A warning says why: the clerk corrects it while the file is already written.
    erroDoCampo(i,
                c.seErrado == Gravidade::Recusa || l.motivo.isEmpty()
                    ? l.problema
                    : l.problema + QStringLiteral(": ") + l.motivo,
                guardado);
    return;
  }
  if (c.chave) problemas_.chave({Rotulo(c.natureza), l.valor, guardado, dono_});
  if (c.guardado)
    if (const QString t = limpa(c, guardado.trimmed()); t.size() <= c.tamanho) {
      ajusta(i, t, c.tipo != Tipo::Texto);
      return;
    }
  if (ehTexto(c.natureza) || c.natureza == Natureza::Digito) {
    ajusta(i, limpa(c, l.valor), false);
    return;
  }
  const QString parte = c.parteInicio > 0 || c.parteTamanho > 0
                            ? l.valor.mid(c.parteInicio, c.parteTamanho > 0 ? c.parteTamanho : -1)
                            : l.valor;
  QString problema;
  const QString d = CabeEm(parte, c.tamanho, rotulo, guardado, &problema);
  if (!problema.isEmpty()) {
    erroDoCampo(i, problema, guardado);
    return;
  }
  // Digits in a number field are zero-filled; in a text field, placed as the field says.
  ajusta(i, d, c.tipo != Tipo::Texto);
}

Registro& Registro::texto(const QString& nome, const QString& valor) {
  const int i = layout_->indice(nome);
  const Campo& c = layout_->campos()[i];
  if (c.natureza != Natureza::Nenhuma) {
    doCadastro(i, valor);
    return *this;
  }
  if (c.tipo == Tipo::Numero) return numero(nome, valor);
  confereTipo(c, Tipo::Texto);
  ajusta(i, limpa(c, valor), false);
  return *this;
}

Registro& Registro::texto(const QString& nome, const QString& valor, const Dono& deQuem) {
  const int i = layout_->indice(nome);
  if (layout_->campos()[i].natureza == Natureza::Nenhuma)
    throw ErroArquivo(QStringLiteral("O campo %1 não recebe um valor do cadastro")
                          .arg(descreve(layout_->campos()[i])));
  // The record's owner again once the value is read, whatever happens on the way.
  struct Volta {
    Dono& dono;
    Dono doRegistro;
    ~Volta() { dono = std::move(doRegistro); }
  } volta{dono_, std::exchange(dono_, deQuem)};
  doCadastro(i, valor);
  return *this;
}

Registro& Registro::numero(const QString& nome, const QString& digitos) {
  const int i = layout_->indice(nome);
  const Campo& c = layout_->campos()[i];
  if (c.natureza != Natureza::Nenhuma) {
    doCadastro(i, digitos);
    return *this;
  }
  confereTipo(c, Tipo::Numero);
  if (!somenteDigitos(digitos)) {
    anota(QStringLiteral("%1 \"%2\" aceita somente números").arg(c.nome, SemControles(digitos)));
    vazio(i);
    return *this;
  }
  ajusta(i, digitos, true);
  return *this;
}

Registro& Registro::numero(const QString& nome, std::int64_t valor) {
  if (valor < 0) {
    const int i = layout_->indice(nome);
    const Campo& c = layout_->campos()[i];
    confereTipo(c, Tipo::Numero);
    anota(QStringLiteral("%1 não aceita valor negativo: %2").arg(c.nome).arg(valor));
    vazio(i);
    return *this;
  }
  return numero(nome, QString::number(valor));
}

Registro& Registro::valor(const QString& nome, Dinheiro quantia, const Referente& origem) {
  const int i = layout_->indice(nome);
  const Campo& c = layout_->campos()[i];
  confereTipo(c, Tipo::Valor);
  // The field's description is built only for a refusal: amounts fill most records.
  const QString t = Escrito(c.quantia, quantia);
  if (quantia.centavos() >= 0 && t.size() == c.tamanho) {
    coloca(i, t);
    return *this;
  }
  anota(ProblemaDoValor(c.quantia, quantia, c.nome, origem));
  vazio(i);
  return *this;
}

Registro& Registro::parcela(const QString& nome, Dinheiro quantia, const Referente& origem) {
  const Campo& c = layout_->campos()[layout_->indice(nome)];
  confereTipo(c, Tipo::Valor);
  anota(ProblemaDoValor(c.quantia, quantia, c.nome, origem));
  return *this;
}

Registro& Registro::data(const QString& nome, const QDateTime& quando) {
  const int i = layout_->indice(nome);
  const Campo& c = layout_->campos()[i];
  confereTipo(c, Tipo::Data);
  if (!quando.isValid()) {
    if (c.natureza == Natureza::Data && !c.podeFaltar)
      anota(c.nome + QStringLiteral(" não informada"));
    vazio(i);
    return *this;
  }
  ajusta(i, quando.toString(c.formato), true);
  return *this;
}

Registro& Registro::data(const QString& nome, const QDate& dia) {
  const int i = layout_->indice(nome);
  const Campo& c = layout_->campos()[i];
  // A day is its own midnight, with no time zone: a local QDateTime asks the system's zone
  // for every value (most of a return file's own cost), and has no midnight on the day
  // daylight saving time began.
  if (!dia.isValid() || mostraHora(c.formato))
    return data(nome, dia.isValid() ? QDateTime(dia, QTime(0, 0), Qt::UTC) : QDateTime());
  confereTipo(c, Tipo::Data);
  ajusta(i, DataNoFormato(dia, c.formato), true);
  return *this;
}

QString Registro::montar() const {
  for (int i = 0; i < preenchido_.size(); ++i)
    if (!preenchido_[i])
      throw ErroArquivo(QStringLiteral("Layout %1: o campo %2 não foi preenchido")
                            .arg(layout_->nome(), descreve(layout_->campos()[i])));
  if (problemas_.temRecusa()) throw ErroArquivo(problemas_.recusa(QString()));
  return linha_;
}

QString DigitosPreenchidos(const QString& digitos, int largura) {
  return digitos.trimmed().rightJustified(largura, u'0');
}

}  // namespace arquivos
