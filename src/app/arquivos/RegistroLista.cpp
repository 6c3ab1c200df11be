#include "app/arquivos/RegistroLista.h"

#include <QHash>
#include <algorithm>

#include "app/arquivos/DataNoFormato.h"
#include "app/arquivos/ErroArquivo.h"
#include "app/arquivos/TextoAscii.h"
#include "app/nucleo/uGlobalRotinas.h"

namespace arquivos {

namespace {

template <class Mudanca>
CampoLista muda(CampoLista c, Mudanca m) {
  m(c);
  return c;
}

QChar delimitador(Formato f) {
  switch (f) {
    case Formato::BarrasAoFim:
    case Formato::BarrasEntre:
      return u'|';
    case Formato::PlanilhaAoFim:
    case Formato::PlanilhaEntre:
    case Formato::ProgramaAoFim:
    case Formato::ProgramaEntre:
      return u';';
    case Formato::Sql:
    case Formato::Xml:
      break;
  }
  return QChar();
}

bool ehTexto(Natureza e) {
  return e == Natureza::Nenhuma || e == Natureza::Nome || e == Natureza::Texto;
}

// A writer that gives an amount field a text, or an amount to another field: a fault of the
// file's code.
void confereQuantia(const LeiauteLista& l, int i, bool quantia) {
  const CampoLista& c = l.campos().at(i);
  if (c.quantia.has_value() != quantia)
    throw ErroArquivo(QStringLiteral("Layout %1: o campo %2 %3 um valor em dinheiro")
                          .arg(l.nome(), c.nome,
                               quantia ? QStringLiteral("não recebe") : QStringLiteral("recebe")));
}

}  // namespace

bool EmCelulas(Formato formato) {
  return delimitador(formato) == u';';
}

Leitor LeitorDe(Formato formato) {
  // The "|" files, the scripts and the XML are read by programs too.
  return formato == Formato::PlanilhaAoFim || formato == Formato::PlanilhaEntre ? Leitor::Planilha
                                                                                : Leitor::Programa;
}

CampoLista CampoLista::de(Natureza e) const {
  return muda(*this, [e](CampoLista& c) { c.natureza = e; });
}
CampoLista CampoLista::de(const Quantia& q) const {
  return muda(*this, [&q](CampoLista& c) {
    c.quantia = q;
    c.numerico = true;
  });
}
CampoLista CampoLista::chamado(const QString& rotulo) const {
  return muda(*this, [&rotulo](CampoLista& c) { c.rotulo = rotulo; });
}
CampoLista CampoLista::opcional(const QString& seFaltar) const {
  return muda(*this, [&seFaltar](CampoLista& c) {
    c.podeFaltar = true;
    c.seFaltar = seFaltar;
  });
}
CampoLista CampoLista::escrito(Saida s) const {
  return muda(*this, [s](CampoLista& c) { c.saida = s; });
}
CampoLista CampoLista::ate(int caracteres) const {
  return muda(*this, [caracteres](CampoLista& c) { c.maximo = caracteres; });
}
CampoLista CampoLista::comZeros(int largura) const {
  return muda(*this, [largura](CampoLista& c) { c.zerosAte = largura; });
}
CampoLista CampoLista::parte(int inicio, int tamanho) const {
  return muda(*this, [inicio, tamanho](CampoLista& c) {
    c.parteInicio = inicio;
    c.parteTamanho = tamanho;
  });
}
CampoLista CampoLista::emData(const QString& formato) const {
  return muda(*this, [&formato](CampoLista& c) {
    c.natureza = Natureza::Data;
    c.formatoData = formato;
  });
}
CampoLista CampoLista::comoNumero() const {
  return muda(*this, [](CampoLista& c) { c.numerico = true; });
}
CampoLista CampoLista::ascii() const {
  return muda(*this, [](CampoLista& c) { c.semAcentos = true; });
}
CampoLista CampoLista::desacentuado() const {
  return muda(*this, [](CampoLista& c) { c.tiraAcentos = true; });
}
CampoLista CampoLista::emMaiusculas() const {
  return muda(*this, [](CampoLista& c) { c.maiusculas = true; });
}
CampoLista CampoLista::aparado() const {
  return muda(*this, [](CampoLista& c) { c.semBrancosFinais = true; });
}
CampoLista CampoLista::soDigitos() const {
  return muda(*this, [](CampoLista& c) { c.digitosSo = true; });
}
CampoLista CampoLista::chaveDaPessoa() const {
  return muda(*this, [](CampoLista& c) { c.chave = true; });
}
CampoLista CampoLista::repetida() const {
  return muda(*this, [](CampoLista& c) { c.repetido = true; });
}
CampoLista CampoLista::chaveDaPessoa(Gravidade seDuasPessoas) const {
  return muda(*this, [seDuasPessoas](CampoLista& c) {
    c.chave = true;
    c.seDuasPessoas = seDuasPessoas;
  });
}

CampoLista campo(const QString& nome) {
  CampoLista c;
  c.nome = nome;
  return c;
}

LeiauteLista::LeiauteLista(QString nome, Formato formato, QVector<CampoLista> campos,
                           Gravidade seErrado)
    : nome_(std::move(nome)), formato_(formato), campos_(std::move(campos)), seErrado_(seErrado) {
  for (int i = 0; i < campos_.size(); ++i)
    for (int j = 0; j < i; ++j)
      if (campos_[i].nome == campos_[j].nome)
        throw ErroArquivo(
            QStringLiteral("Layout %1: campo %2 repetido").arg(nome_, campos_[i].nome));
  simples_.reserve(campos_.size());
  for (const CampoLista& c : campos_)
    simples_.append(c.natureza == Natureza::Nenhuma && !c.quantia && !c.semAcentos &&
                    !c.tiraAcentos && !c.digitosSo && !c.maiusculas && c.maximo <= 0 &&
                    !c.semBrancosFinais && (formato_ != Formato::Sql || c.numerico));
}

int LeiauteLista::indice(const QString& nome) const {
  for (int i = 0; i < campos_.size(); ++i)
    if (campos_[i].nome == nome) return i;
  throw ErroArquivo(QStringLiteral("Layout %1: campo %2 inexistente").arg(nome_, nome));
}

RegistroLista::RegistroLista(const LeiauteLista& leiaute, const Dono& dono)
    : leiaute_(&leiaute),
      dono_(dono),
      textos_(leiaute.campos().size()),
      dado_(leiaute.campos().size()),
      limpos_(leiaute.campos().size()) {}

RegistroLista& RegistroLista::dono(const Dono& dono) {
  // The lines of one owner follow one another: his texts are taken once.
  if (!MesmoTexto(dono_.matricula, dono.matricula) || !MesmoTexto(dono_.nome, dono.nome) ||
      !MesmoTexto(dono_.cadastro, dono.cadastro))
    dono_ = dono;
  banco_.clear();
  pessoa_.clear();
  problemas_.esvazia();
  dado_.fill(false);
  return *this;
}

RegistroLista& RegistroLista::pessoa(const QString& nome) {
  pessoa_ = SemControles(nome).trimmed();
  return *this;
}

void RegistroLista::anota(const QString& problema) {
  problemas_.anota(dono_, problema, leiaute_->seErrado());
}

QString RegistroLista::texto(const CampoLista& c, const QString& guardado) {
  const QChar d = delimitador(leiaute_->formato());
  // Most values are written as they stand: without a control character or the delimiter, in
  // a field that changes nothing in them. They are handed back shared.
  if (!c.semAcentos && !c.tiraAcentos && !c.digitosSo && !c.maiusculas &&
      (c.maximo <= 0 || guardado.size() <= c.maximo) &&
      !(c.semBrancosFinais && guardado.endsWith(u' ')) && !TemControles(guardado) &&
      (d.isNull() || !guardado.contains(d)))
    return guardado;
  QString t = SemControles(guardado);
  if (!d.isNull()) t.replace(d, u' ');
  if (c.semAcentos) t = TiraAcentosAscii(t);
  if (c.tiraAcentos) t = TiraAcentos(t);
  if (c.digitosSo) t = SomenteNumeros(t);
  if (c.maiusculas) t = t.toUpper();
  if (c.maximo > 0) t.truncate(c.maximo);
  if (c.semBrancosFinais)
    while (t.endsWith(u' '))
      t.chop(1);
  return t;
}

QString RegistroLista::identificador(int i, const CampoLista& c, const QString& guardado) {
  // A value of the field an earlier record read: the same reading.
  if (c.repetido && !c.chave && i < lidos_.size()) {
    UltimoLido& u = ultimos_[i];
    if (u.guardado == guardado && u.lido.banco == banco_ && !u.lido.texto.isNull())
      return u.lido.texto;
    if (const auto j = lidos_[i].constFind(guardado); j != lidos_[i].cend() && j->banco == banco_) {
      u = {guardado, *j};
      return j->texto;
    }
  }
  const Leitura l = Le(c.natureza, guardado, Origem{Forma::Guardada, banco_}, c.nomeNasMensagens());
  if (l.vazio) {
    if (!c.podeFaltar) anota(Faltando(c.nomeNasMensagens(), guardado));
    return c.seFaltar;
  }
  if (!l.problema.isEmpty()) {
    anota(l.problema);
    // A file that publishes the register writes the value as it stands; a masked CPF that
    // is wrong shows nothing, since any part of it could find the person.
    if (leiaute_->seErrado() == Gravidade::Recusa || c.saida == Saida::Mascarado) return {};
    return c.saida == Saida::Digitos ? SomenteNumeros(guardado) : texto(c, guardado.trimmed());
  }
  if (c.chave)
    problemas_.chave({Rotulo(c.natureza), l.valor, guardado, dono_, pessoa_},
                     c.gravidadeDaChave(leiaute_->seErrado()));
  QString parte = c.parteInicio > 0 || c.parteTamanho > 0
                      ? l.valor.mid(c.parteInicio, c.parteTamanho > 0 ? c.parteTamanho : -1)
                      : l.valor;
  if (c.maximo > 0) {
    // A receiver's field of so many digits: zeros in front may go, a significant digit not.
    QString problema;
    parte = CabeEm(parte, c.maximo, c.nome, guardado, &problema);
    if (!problema.isEmpty()) {
      anota(problema);
      return leiaute_->seErrado() == Gravidade::Recusa ? QString() : SomenteNumeros(guardado);
    }
  }
  const QString d = c.zerosAte > 0 ? parte.rightJustified(c.zerosAte, u'0') : parte;
  QString r;
  switch (c.saida) {
    case Saida::Digitos:
      r = d;
      break;
    case Saida::Pontuado:
      r = Pontuado(c.natureza, d);
      break;
    case Saida::Mascarado:
      r = Mascarado(d);
      break;
    case Saida::Guardado:
      r = texto(c, guardado.trimmed());
      break;
  }
  // A person's document is not kept: each record names its person for the file's list.
  if (c.repetido && !c.chave) {
    if (lidos_.size() <= i) {
      lidos_.resize(leiaute_->campos().size());
      ultimos_.resize(leiaute_->campos().size());
    }
    lidos_[i].insert(guardado, Lido{banco_, r});
    ultimos_[i] = {guardado, Lido{banco_, r}};
  }
  return r;
}

RegistroLista& RegistroLista::valor(int i, const QString& guardado) {
  const CampoLista& c = leiaute_->campos().at(i);
  if (leiaute_->simples(i)) {
    // Most values of most records: the text as it stands, cleaned for the line.
    if (MesmoTexto(limpos_[i], guardado)) {
      // Already the field's text when the line before gave it too: not taken again.
      if (!MesmoTexto(textos_[i], guardado)) textos_[i] = guardado;
    } else {
      textos_[i] = texto(c, guardado);
      if (MesmoTexto(textos_[i], guardado)) limpos_[i] = guardado;
    }
    dado_[i] = true;
    return *this;
  }
  confereQuantia(*leiaute_, i, false);
  QString t;
  if (c.natureza == Natureza::Data) {
    // A date the writer has already written out in the file's form.
    t = texto(c, guardado);
    if (t.trimmed().isEmpty()) {
      if (!c.podeFaltar) anota(c.nomeNasMensagens() + QStringLiteral(" não informada"));
      t = c.seFaltar;
    }
  } else if (ehTexto(c.natureza)) {
    // A name as its kind reads it (trimmed, none without a letter), or as stored where the
    // field keeps it so.
    const bool nome = c.natureza == Natureza::Nome;
    const bool comoGuardado = nome && c.saida == Saida::Guardado;
    const Leitura l = nome ? Le(Natureza::Nome, guardado) : Leitura{};
    t = texto(c, nome && !comoGuardado ? l.valor : guardado);
    if (c.natureza != Natureza::Nenhuma && (nome ? l.vazio : t.trimmed().isEmpty())) {
      if (!c.podeFaltar)
        anota(nome ? Faltando(c.nomeNasMensagens(), guardado) : NaoInformado(c.nomeNasMensagens()));
      if (!comoGuardado) t = c.seFaltar;
    }
  } else {
    t = identificador(i, c, guardado);
  }
  if (leiaute_->formato() == Formato::Sql && !c.numerico) t = LiteralSql(t);
  textos_[i] = t;
  dado_[i] = true;
  return *this;
}

RegistroLista& RegistroLista::valor(const QString& campo, const QString& guardado) {
  return valor(leiaute_->indice(campo), guardado);
}

RegistroLista& RegistroLista::data(const QString& nome, const QDate& dia) {
  const int i = leiaute_->indice(nome);
  const CampoLista& c = leiaute_->campos().at(i);
  QString t;
  if (dia.isValid())
    t = DataNoFormato(
        dia, c.formatoData.isEmpty() ? QStringView(u"dd/MM/yyyy") : QStringView(c.formatoData));
  else if (!c.podeFaltar && c.natureza == Natureza::Data)
    anota(c.nomeNasMensagens() + QStringLiteral(" não informada"));
  else
    t = c.seFaltar;
  if (leiaute_->formato() == Formato::Sql && !c.numerico) t = LiteralSql(t);
  textos_[i] = t;
  dado_[i] = true;
  return *this;
}

RegistroLista& RegistroLista::banco(const QString& codigo) {
  banco_ = codigo;
  return *this;
}

RegistroLista& RegistroLista::valor(const QString& campo, Dinheiro quantia,
                                    const Referente& origem) {
  return valor(leiaute_->indice(campo), quantia, origem);
}

RegistroLista& RegistroLista::valor(int i, Dinheiro quantia, const Referente& origem) {
  confereQuantia(*leiaute_, i, true);
  const CampoLista& c = leiaute_->campos().at(i);
  const QString problema = ProblemaDoValor(*c.quantia, quantia, c.nomeNasMensagens(), origem);
  anota(problema);
  // A publication writes the amount as it is; a refused one is never written.
  textos_[i] = problema.isEmpty() || leiaute_->seErrado() != Gravidade::Recusa
                   ? Escrito(*c.quantia, quantia)
                   : QString();
  dado_[i] = true;
  return *this;
}

RegistroLista& RegistroLista::valor(const QString& campo, std::optional<Dinheiro> quantia,
                                    const Referente& origem) {
  const int i = leiaute_->indice(campo);
  if (quantia) return valor(i, *quantia, origem);
  confereQuantia(*leiaute_, i, true);
  const CampoLista& c = leiaute_->campos().at(i);
  if (!c.podeFaltar) anota(NaoInformado(c.nomeNasMensagens()));
  textos_[i] = c.seFaltar;
  dado_[i] = true;
  return *this;
}

RegistroLista& RegistroLista::parcela(const QString& campo, Dinheiro quantia,
                                      const Referente& origem) {
  const int i = leiaute_->indice(campo);
  confereQuantia(*leiaute_, i, true);
  const CampoLista& c = leiaute_->campos().at(i);
  anota(ProblemaDoValor(*c.quantia, quantia, c.nomeNasMensagens(), origem));
  return *this;
}

RegistroLista& RegistroLista::valores(const QStringList& guardados) {
  if (guardados.size() != leiaute_->campos().size())
    throw ErroArquivo(QStringLiteral("Layout %1: %2 valores para %3 campos")
                          .arg(leiaute_->nome())
                          .arg(guardados.size())
                          .arg(leiaute_->campos().size()));
  for (int i = 0; i < guardados.size(); ++i) {
    if (!leiaute_->campos()[i].quantia)
      valor(i, guardados[i]);
    else if (!guardados[i].isEmpty())
      confereQuantia(*leiaute_, i, false);
  }
  return *this;
}

void RegistroLista::confere() const {
  for (int i = 0; i < dado_.size(); ++i)
    if (!dado_[i])
      throw ErroArquivo(QStringLiteral("Layout %1: o campo %2 não foi preenchido")
                            .arg(leiaute_->nome(), leiaute_->campos()[i].nome));
  if (problemas_.temRecusa()) throw ErroArquivo(problemas_.recusa(QString()));
}

QStringList RegistroLista::textos() const {
  confere();
  return textos_;
}

namespace {

// The values joined by `separador`, and ended by it when `aoFim`, written into a text of its
// final size: a line of every record.
QString juntos(const QStringList& valores, QChar separador, bool aoFim) {
  qsizetype tamanho = valores.isEmpty() ? 0 : valores.size() - 1;
  if (aoFim) ++tamanho;
  for (const QString& v : valores)
    tamanho += v.size();
  QString linha(tamanho, Qt::Uninitialized);
  QChar* p = linha.data();
  for (qsizetype i = 0; i < valores.size(); ++i) {
    if (i > 0) *p++ = separador;
    p = std::copy(valores[i].cbegin(), valores[i].cend(), p);
  }
  if (aoFim) *p = separador;
  return linha;
}

// The delimiter of the layout's lines and whether it also ends them; throws ErroArquivo for a
// format without lines of its own.
std::pair<QChar, bool> juncao(const LeiauteLista& l) {
  switch (l.formato()) {
    case Formato::BarrasAoFim:
      return {u'|', true};
    case Formato::BarrasEntre:
      return {u'|', false};
    case Formato::PlanilhaAoFim:
    case Formato::ProgramaAoFim:
      return {u';', true};
    case Formato::PlanilhaEntre:
    case Formato::ProgramaEntre:
      return {u';', false};
    case Formato::Sql:
    case Formato::Xml:
      break;
  }
  throw ErroArquivo(QStringLiteral("Layout %1: registro sem linha própria").arg(l.nome()));
}

}  // namespace

QString LeiauteLista::cabecalho() const {
  const auto [separador, aoFim] = juncao(*this);
  QStringList nomes;
  for (const CampoLista& c : campos_)
    nomes << (emCelulas() ? CelulaCsv(c.nome, separador, leitor(), true) : c.nome);
  return juntos(nomes, separador, aoFim);
}

namespace {

// Whether a value of a record changes in its cell. The record's values hold no delimiter and no
// line end (texto() blanks them): past its start only a quote can change one, and that is
// searched for over the whole value at once.
bool mudaNaCelula(const QString& t, Leitor leitor, bool texto) {
  return !t.isEmpty() &&
         ((leitor == Leitor::Planilha && PedeApostrofo(t, texto)) || t.contains(u'"'));
}

}  // namespace

QStringList RegistroLista::naLinha() const {
  if (!leiaute_->emCelulas()) return textos_;
  const Leitor leitor = leiaute_->leitor();
  // Shared until a value changes: nearly every line changes none.
  QStringList r = textos_;
  for (int i = 0; i < textos_.size(); ++i)
    if (mudaNaCelula(textos_[i], leitor, leiaute_->celulaDeTexto(i)))
      r[i] = CelulaCsv(textos_[i], u';', leitor, leiaute_->celulaDeTexto(i));
  return r;
}

QString RegistroLista::linha() const {
  confere();
  const auto [separador, aoFim] = juncao(*leiaute_);
  return juntos(naLinha(), separador, aoFim);
}

void RegistroLista::escreveEm(LinhasWin1252& linhas) const {
  confere();
  const auto [separador, aoFim] = juncao(*leiaute_);
  const QStringView s(&separador, 1);
  linhas.escreve({}, naLinha(), s, aoFim ? s : QStringView());
}

bool MesmoTexto(const QString& a, const QString& b) {
  return a.isSharedWith(b) && a.constData() == b.constData() && a.size() == b.size();
}

QString Mascarado(const QString& d) {
  if (d.size() != 11) return {};
  return QStringLiteral("***.") + d.mid(3, 3) + u'.' + d.mid(6, 3) + QStringLiteral("-**");
}

QString LiteralSql(const QString& texto) {
  // Written in one pass into a text of its final size: every value of a script is a literal.
  const auto dobra = [](QChar c) { return c == u'\\' || c == u'\''; };
  QString t(texto.size() + std::count_if(texto.cbegin(), texto.cend(), dobra) + 2,
            Qt::Uninitialized);
  QChar* p = t.data();
  *p++ = u'\'';
  for (const QChar c : texto) {
    *p++ = c;
    if (dobra(c)) *p++ = c;
  }
  *p = u'\'';
  return t;
}

}  // namespace arquivos
