#include "app/entrada/Conferencia.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/dados/Leituras.h"
#include "app/dados/Nomes.h"
#include "app/dados/Periodo.h"
#include "app/dados/uWin1252.h"
#include "app/naturezas/Natureza.h"

namespace entrada {

namespace {

constexpr qsizetype kTrecho = 60;

QString cortado(const QString& texto, const colunas::Coluna& c, const QString& gravado) {
  return QStringLiteral("tem %1 caracteres, e a coluna %2 guarda %3: gravado \"%4\"")
      .arg(texto.size())
      .arg(c.nomeMaiusculo())
      .arg(c.tamanho)
      .arg(gravado);
}

Conferido texto(const colunas::Coluna& c, const QString& original, Caminho caminho) {
  Conferido r;
  const QString t = Composto(original);
  if (const QString falta = CaractereQueFalta(t); !falta.isEmpty()) {
    r.recusa = falta;
    return r;
  }
  if (const QString controle = ControleQueSobra(t); !controle.isEmpty()) {
    r.recusa = controle;
    return r;
  }
  if (const QString formula = FormulaNoInicio(c, t); !formula.isEmpty()) {
    r.recusa = formula;
    return r;
  }
  r.valor = t;
  if (c.tamanho <= 0 || t.size() <= c.tamanho) return r;
  const colunas::Corte* regra = c.corte(caminho);
  if (!regra) {
    r.recusa = QStringLiteral("tem %1 caracteres, e a coluna %2 guarda %3")
                   .arg(t.size())
                   .arg(c.nomeMaiusculo())
                   .arg(c.tamanho);
    return r;
  }
  const QString gravado =
      regra->regra == colunas::Regra::Primeiro ? t.trimmed().left(1) : t.left(c.tamanho);
  r.valor = gravado;
  r.corte = regra->regra == colunas::Regra::Primeiro
                ? QStringLiteral(
                      "\"%1\" gravado \"%2\" (a coluna %3 guarda o primeiro "
                      "caractere)")
                      .arg(Trecho(t.trimmed()), gravado, c.nomeMaiusculo())
                : cortado(t, c, gravado);
  return r;
}

bool negativoRecusado(const colunas::Coluna& c, Caminho caminho) {
  return c.sinal == colunas::Sinal::NaoNegativo ||
         (c.sinal == colunas::Sinal::NaoNegativoNaEntrada && caminho != Caminho::Cadastro);
}

// Whether a number read as a whole number would lose its fraction (an older database's 1,5
// in a column of whole numbers): such a value is refused, never cut to 1.
bool temFracao(const bd::Valor& v) {
  if (v.tipo() == bd::Valor::Tipo::Real) return std::trunc(v.real()) != v.real();
  if (v.tipo() != bd::Valor::Tipo::Decimal) return false;
  const bd::Decimal d = v.decimal();
  qint64 m = d.mantissa;
  for (int e = d.escala; e < 0; ++e) {
    if (m % 10 != 0) return true;
    m /= 10;
  }
  return false;
}

Conferido inteiro(const colunas::Coluna& c, const bd::Valor& v, Caminho caminho) {
  Conferido r;
  qint64 n = 0;
  try {
    if (temFracao(v)) throw std::invalid_argument("fraction");
    n = v.inteiro();
  } catch (const std::exception&) {
    r.recusa = QStringLiteral("\"%1\" não é um número inteiro").arg(Trecho(v.texto()));
    return r;
  }
  if (n > c.maximo() || n < -c.maximo() - 1) {
    r.recusa = QStringLiteral("número %1 não cabe na coluna %2").arg(n).arg(c.nomeMaiusculo());
    return r;
  }
  if (n < 0 && negativoRecusado(c, caminho)) {
    r.recusa =
        QStringLiteral("número %1 negativo, e %2 não aceita negativo").arg(n).arg(c.comoNomeada());
    return r;
  }
  r.valor = n;
  return r;
}

// The magnitude in units of the column's scale; none when finer than it.
std::optional<qint64> naEscala(const bd::Decimal& d, int escala) {
  qint64 m = d.mantissa;
  int e = -d.escala;  // decimals of the value
  for (; e < escala; ++e) {
    if (m > std::numeric_limits<qint64>::max() / 10 || m < std::numeric_limits<qint64>::min() / 10)
      return std::nullopt;
    m *= 10;
  }
  for (; e > escala; --e) {
    if (m % 10 != 0) return std::nullopt;
    m /= 10;
  }
  return m;
}

qint64 dezA(int expoente) {
  qint64 r = 1;
  for (int i = 0; i < expoente; ++i)
    r *= 10;
  return r;
}

// As the clerk reads an amount: "12.345.678.901.234,00", "-50,00".
QString comoValor(const bd::Decimal& d) {
  const QString t = bd::Valor(d).texto();  // "-1234,56"
  const qsizetype virgula = t.indexOf(u',');
  QString inteira = virgula < 0 ? t : t.left(virgula);
  const QString resto = virgula < 0 ? QString() : t.mid(virgula);
  const bool negativo = inteira.startsWith(u'-');
  if (negativo) inteira.remove(0, 1);
  for (qsizetype i = inteira.size() - 3; i > 0; i -= 3)
    inteira.insert(i, u'.');
  return (negativo ? QStringLiteral("-") : QString()) + inteira + resto;
}

Conferido numerico(const colunas::Coluna& c, const bd::Valor& v, Caminho caminho) {
  Conferido r;
  bd::Decimal d;
  if (v.tipo() == bd::Valor::Tipo::Texto) {
    // A text is read as an amount is, wherever it comes from.
    const auto lido = Dinheiro::deTexto(v.texto());
    if (!lido) {
      r.recusa = QStringLiteral("\"%1\" não é um valor").arg(Trecho(v.texto()));
      return r;
    }
    d = bd::Valor(*lido).decimal();
  } else {
    d = v.decimal();
  }
  const auto m = naEscala(d, c.escala);
  if (!m || *m > c.maximo() || *m < -c.maximo()) {
    r.recusa = QStringLiteral("valor %1 não cabe na coluna %2 (%3)")
                   .arg(comoValor(d), c.nomeMaiusculo(), c.tipoSql());
    return r;
  }
  if (*m < 0 && negativoRecusado(c, caminho)) {
    r.recusa = QStringLiteral("valor %1 negativo, e %2 não aceita negativo")
                   .arg(comoValor(d), c.comoNomeada());
    return r;
  }
  if (c.percentual && *m > 100 * dezA(c.escala)) {
    r.recusa = QStringLiteral("valor %1 acima de 100, e %2 é um percentual (de 0 a 100)")
                   .arg(comoValor(d), c.comoNomeada());
    return r;
  }
  r.valor = bd::Decimal{*m, -c.escala};
  return r;
}

Conferido data(const bd::Valor& v) {
  Conferido r;
  QDate d;
  if (v.tipo() == bd::Valor::Tipo::Texto) {
    // A date written as none ("00/00/0000", "  /  /    ") is none, as every path reads it.
    if (arquivos::Le(arquivos::Natureza::Data, v.texto()).vazio) return r;
    d = leitura::Data(v.texto());
    if (!d.isValid()) {
      r.recusa = QStringLiteral("\"%1\" não é uma data (dd/mm/aaaa)").arg(Trecho(v.texto()));
      return r;
    }
  } else {
    d = v.data();
  }
  if (const QString problema = leitura::ProblemaDoAno(d); !problema.isEmpty()) {
    r.recusa = problema;
    return r;
  }
  r.valor = d;
  return r;
}

// A control character, as every file the system writes reads one.
bool controle(QChar c) {
  return arquivos::TemControles(QStringView(&c, 1));
}

// No register row is named by an empty value, or by zeros where the registers keep "none"
// so (a bank of "00000"); a column that may not be empty keeps no "none", and its zeros name a
// row like any other value.
bool semValor(const QString& t) {
  for (const QChar c : t)
    if (c != u'0' && !c.isSpace()) return false;
  return true;
}

}  // namespace

QString ControleQueSobra(QStringView texto) {
  qsizetype achado = -1;
  for (qsizetype i = 0; i < texto.size() && achado < 0; ++i)
    if (controle(texto[i])) achado = i;
  if (achado < 0) return {};
  // Shown as \x09, never as itself: a tab or a line end would vanish in the message, a NUL
  // would end it.
  const auto visivel = [](QStringView t) {
    QString r;
    for (const QChar c : t)
      r += controle(c) ? QStringLiteral("\\x") +
                             QString::number(c.unicode(), 16).rightJustified(2, u'0').toUpper()
                       : QString(c);
    return r;
  };
  const QString codigo = visivel(texto.sliced(achado, 1));
  return QStringLiteral("\"%1\" tem o caractere de controle %2 (posição %3)")
      .arg(Trecho(visivel(texto)), codigo, QString::number(achado + 1));
}

namespace {

// Whether a text that begins with "-" holds nothing but what a name is written with: letters,
// blanks, dashes, apostrophes and dots. So it is a "-" that stands for a name not known ("-",
// "- -"), or a name typed after one ("-JOÃO", "- MARIA D'ÁVILA"); a digit, a bracket, an
// operator or a "|" after it is what a spreadsheet computes ("-3 SILVA", "-A1", "-SOMA(A1)").
bool tracoDeNome(QStringView t) {
  return std::all_of(t.cbegin(), t.cend(), [](QChar c) {
    return c.isLetter() || c == u' ' || c == u'-' || c == u'.' || c == u'\'' || c == u'\u2019' ||
           c == u'\u00B4' || c == u'`';
  });
}

}  // namespace

QString FormulaNoInicio(const colunas::Coluna& coluna, QStringView texto) {
  if (coluna.inicio == colunas::Inicio::Qualquer) return {};
  // Blanks in front are not kept: the text is what follows them.
  const QStringView t = texto.trimmed();
  if (!arquivos::ComoFormula(t)) return {};
  const QChar primeiro = t.front();
  if (coluna.inicio == colunas::Inicio::Texto && (primeiro == u'-' || primeiro == u'+')) return {};
  if (coluna.inicio == colunas::Inicio::Nome && primeiro == u'-' && tracoDeNome(t)) return {};
  return QStringLiteral("\"%1\" começa com \"%2\", e uma planilha leria o texto como fórmula")
      .arg(Trecho(t.toString()), QString(primeiro));
}

QString NomeDoCadastro(const QString& tabela) {
  const colunas::Tabela* t = colunas::ProcuraTabela(tabela);
  return t && !t->cadastro.isEmpty() ? t->cadastro : tabela.toUpper();
}

namespace {

// How a value that names no row of `tabela` is refused, whether one column holds it or several
// ("12/2017").
QString naoCadastrado(const QString& valor, const QString& tabela) {
  return QStringLiteral("\"%1\" não está cadastrado em \"%2\"")
      .arg(Trecho(valor), NomeDoCadastro(tabela));
}

}  // namespace

bool NaoNomeia(const colunas::Coluna& c, const bd::Valor& valor) {
  // By its number, zero is no row's, whether or not the column may be empty.
  const bool zerosSaoNenhum = !c.naoNula || c.formaNomeada == colunas::Forma::Numero;
  return valor.nulo() || (zerosSaoNenhum && semValor(valor.texto().trimmed()));
}

QString ProblemaDaReferencia(const colunas::Coluna& c, const bd::Valor& valor,
                             const Existe& existe) {
  if (c.nomeiaTabela.isEmpty() || c.nomeiaComoVeio || NaoNomeia(c, valor)) return {};
  const QString nomeado = valor.texto().trimmed();
  const QString chave = colunas::ChaveNomeada(c, nomeado);
  if (!chave.isEmpty() && existe(c.nomeiaTabela, c.nomeiaColuna, chave)) return {};
  return naoCadastrado(nomeado, c.nomeiaTabela);
}

const QVector<ChaveDaPessoa>& RegistrosDePessoas() {
  const QString cpf = arquivos::Rotulo(arquivos::Natureza::Cpf);
  static const QVector<ChaveDaPessoa> r{
      {QStringLiteral("SERVIDORES"),
       QStringLiteral("IDSERVIDOR"),
       QStringLiteral("CPF"),
       QStringLiteral("SERVIDOR"),
       cpf,
       true,
       QStringLiteral("duas pessoas não têm o mesmo %1").arg(cpf),
       {{QStringLiteral("CPF"), QStringLiteral("o ") + cpf},
        {QStringLiteral("SERVIDOR"), QStringLiteral("o nome")},
        {QStringLiteral("PISPASEP"), QStringLiteral("o PIS/PASEP")},
        {QStringLiteral("D_NASCIMENTO"), QStringLiteral("a data de nascimento")}},
       QStringLiteral("uma matrícula nova")},
      {QStringLiteral("USUARIOS"),
       QStringLiteral("IDUSUARIO"),
       QStringLiteral("CPF"),
       QStringLiteral("USUARIO"),
       cpf,
       false,
       QStringLiteral("uma pessoa é um só usuário"),
       {{QStringLiteral("CPF"), QStringLiteral("o ") + cpf},
        {QStringLiteral("USUARIO"), QStringLiteral("o nome")}},
       QStringLiteral("um código novo")},
  };
  return r;
}

const ChaveDaPessoa* PessoaDe(const QString& tabela) {
  for (const ChaveDaPessoa& p : RegistrosDePessoas())
    if (p.tabela.compare(tabela.trimmed(), Qt::CaseInsensitive) == 0) return &p;
  return nullptr;
}

const ChaveDaPessoa& PessoaDoServidor() {
  return RegistrosDePessoas().front();
}

QString PadraoDosDigitos(const QString& digitos) {
  const QString outros = QStringLiteral("[^0-9]*");
  QString r = outros;
  for (const QChar c : digitos)
    if (c >= u'0' && c <= u'9') r += c + outros;
  return r;
}

QString DigitosDoDocumento(const QString& documento) {
  QString r;
  bool soZeros = true;
  for (const QChar c : documento)
    if (c >= u'0' && c <= u'9') {
      r += c;
      soZeros = soZeros && c == u'0';
    }
  // Zeros are where a register keeps no document: they are nobody's.
  return soZeros ? QString() : r;
}

QString ProblemaDaPessoa(const ChaveDaPessoa& p, const QString& documento, const Pessoa& esta,
                         const QVector<Pessoa>& outras) {
  const QString nome = arquivos::NomeComparavel(esta.nome);
  QStringList outrasPessoas;
  for (const Pessoa& o : outras) {
    if (o.chave.trimmed() == esta.chave.trimmed()) continue;
    // Where a person has several rows, one of the same name is his; a blank name is no other
    // person: it is missing, and named where it is required.
    const QString outroNome = arquivos::NomeComparavel(o.nome);
    if (p.variasLinhas && (nome.isEmpty() || outroNome.isEmpty() || outroNome == nome)) continue;
    outrasPessoas << QStringLiteral("%1 - %2").arg(o.chave.trimmed(), o.nome.trimmed());
  }
  if (outrasPessoas.isEmpty()) return {};
  return QStringLiteral("%1 \"%2\" já é de %3, e não de %4 (%5)")
      .arg(p.rotulo, documento.trimmed(), outrasPessoas.join(QStringLiteral("; ")),
           esta.nome.trimmed(), p.regra);
}

QString ProblemaDaOrdem(const colunas::Coluna& coluna, const QDate& data, const QDate& outra) {
  if (coluna.antesDe.isEmpty() || !data.isValid() || !outra.isValid() || data < outra) return {};
  return QStringLiteral("%1 em %2, que não é antes da %3 em %4")
      .arg(coluna.nomeDaData, data.toString(QStringLiteral("dd/MM/yyyy")), coluna.nomeDaOutra,
           outra.toString(QStringLiteral("dd/MM/yyyy")));
}

QString ProblemaDoPeriodo(const colunas::Coluna& mes, const bd::Valor& valorDoMes,
                          const bd::Valor& valorDoAno, bool* doAno) {
  if (doAno) *doAno = false;
  if (mes.anoDoPeriodo.isEmpty()) return {};
  const QString m = valorDoMes.nulo() ? QString() : valorDoMes.texto().trimmed();
  const QString a = valorDoAno.nulo() ? QString() : valorDoAno.texto().trimmed();
  // A period not given: nothing, or zeros where the registers keep none.
  if (!mes.naoNula && semValor(m) && semValor(a)) return {};
  const leitura::Meses meses = mes.soMesesDoAno ? leitura::Meses::DoAno : leitura::Meses::DaFolha;
  QString problema;
  if (Periodo::LeCampos(m, a, meses, &problema).valido()) return {};
  if (doAno) *doAno = leitura::LeMes(m, meses).has_value();
  return problema;
}

QVector<ProblemaDaLinha> ProblemasDaLinha(const colunas::Tabela& tabela, const ValorNaLinha& valor,
                                          FaixaVazia vazia) {
  QVector<ProblemaDaLinha> r;
  for (const colunas::Coluna& c : tabela.colunas) {
    const QString outra = !c.antesDe.isEmpty() ? c.antesDe : c.anoDoPeriodo;
    if (outra.isEmpty()) continue;
    const std::optional<bd::Valor> esta = valor(c.nomeMaiusculo()), daOutra = valor(outra);
    if (!esta || !daOutra) continue;
    const QStringList colunas{c.nomeMaiusculo(), outra.toUpper()};
    if (!c.antesDe.isEmpty()) {
      if (!esta->nulo() && !daOutra->nulo())
        if (const QString p = ProblemaDaOrdem(c, esta->data(), daOutra->data()); !p.isEmpty())
          r << ProblemaDaLinha{&c, colunas, p, true};
      continue;
    }
    bool doAno = false;
    if (const QString p = ProblemaDoPeriodo(c, *esta, *daOutra, &doAno); !p.isEmpty()) {
      const colunas::Coluna* ano = tabela.coluna(c.anoDoPeriodo);
      r << ProblemaDaLinha{doAno && ano ? ano : &c, colunas, p, false};
    }
  }
  r += ProblemasDasFaixas(tabela, valor, vazia);
  return r;
}

QVector<ProblemaDaLinha> ProblemasDaLinha(const colunas::Tabela& tabela, const ValorNaLinha& valor,
                                          const ExisteLinha& existe) {
  QVector<ProblemaDaLinha> r = ProblemasDaLinha(tabela, valor);
  QStringList recusadas;
  for (const ProblemaDaLinha& p : r)
    recusadas += p.colunas;
  return r + ProblemasDasReferencias(tabela, valor, existe, recusadas);
}

QVector<ProblemaDaLinha> ProblemasDasReferencias(const colunas::Tabela& tabela,
                                                 const ValorNaLinha& valor,
                                                 const ExisteLinha& existe,
                                                 const QStringList& recusadas) {
  QVector<ProblemaDaLinha> r;
  for (const colunas::Referencia* x : colunas::CompostasDe(tabela.nome)) {
    const colunas::Referencia& ref = *x;
    if (ref.comoVeio) continue;
    QStringList valores, chave;
    bool carrega = true, nomeia = false;
    for (int i = 0; i < ref.colunas.size() && carrega; ++i) {
      const colunas::Coluna* c = tabela.coluna(ref.colunas[i]);
      const std::optional<bd::Valor> v = valor(ref.colunas[i]);
      carrega = c && v && !recusadas.contains(ref.colunas[i], Qt::CaseInsensitive);
      if (!carrega) break;
      nomeia = nomeia || !NaoNomeia(*c, *v);
      valores << (v->nulo() ? QString() : v->texto().trimmed());
      chave << ref.chaveNomeada(i, valores.last());
    }
    if (!carrega || !nomeia) continue;
    // A row that names itself (a period its own source) names a row once it is written.
    if (ref.nomeada == tabela.nome) {
      bool propria = true;
      for (int i = 0; i < ref.chave.size() && propria; ++i) {
        const std::optional<bd::Valor> k = valor(ref.chave[i]);
        propria = k && !k->nulo() && k->texto().trimmed() == chave[i];
      }
      if (propria) continue;
    }
    if (!chave.contains(QString()) && existe(ref.nomeada, ref.chave, chave)) continue;
    ProblemaDaLinha p;
    p.coluna = tabela.coluna(ref.colunas.first());
    p.colunas = ref.colunas;
    p.texto = naoCadastrado(valores.join(u'/'), ref.nomeada);
    p.daReferencia = true;
    r << p;
  }
  return r;
}

namespace {

// A band's figures as the row holds them, in units of their scale.
struct FaixaLida {
  const colunas::FaixaDaTabela* faixa = nullptr;
  QVector<qint64> figuras;  // as faixa->colunas()
  qint64 inicio() const { return figuras[0]; }
  qint64 fim() const { return figuras[1]; }
  bool usada() const {
    return std::any_of(figuras.cbegin(), figuras.cend(), [](qint64 f) { return f != 0; });
  }
};

// The figure of a band column, 0 when the row does not carry it (a row written without it
// holds none); none when it is no number (its own column's check tells that).
std::optional<qint64> figura(const colunas::Coluna& c, const ValorNaLinha& valor) {
  const std::optional<bd::Valor> v = valor(c.nomeMaiusculo());
  if (!v || v->nulo()) return 0;
  const Conferido lido = numerico(c, *v, Caminho::Cadastro);
  if (lido.valor.nulo() || lido.valor.tipo() != bd::Valor::Tipo::Decimal) return std::nullopt;
  return lido.valor.decimal().mantissa;
}

QString comoFigura(const colunas::Coluna& c, qint64 f) {
  return comoValor(bd::Decimal{f, -c.escala});
}

}  // namespace

QVector<ProblemaDaLinha> ProblemasDasFaixas(const colunas::Tabela& tabela,
                                            const ValorNaLinha& valor, FaixaVazia comoVazia) {
  QVector<ProblemaDaLinha> r;
  const QVector<colunas::FaixaDaTabela> faixas = tabela.faixas();
  // A row that carries none of the bands (a tool's change of other columns) leaves them as
  // they are.
  const bool semFaixas = std::none_of(faixas.cbegin(), faixas.cend(), [&](const auto& f) {
    const QVector<const colunas::Coluna*> cs = f.colunas();
    return std::any_of(cs.cbegin(), cs.cend(),
                       [&](const colunas::Coluna* c) { return valor(c->nomeMaiusculo()); });
  });
  if (semFaixas) return r;
  QVector<FaixaLida> lidas;
  for (const colunas::FaixaDaTabela& f : faixas) {
    FaixaLida l{&f, {}};
    for (const colunas::Coluna* c : f.colunas()) {
      const std::optional<qint64> x = figura(*c, valor);
      if (!x) return r;
      l.figuras << *x;
    }
    lidas << l;
  }
  const auto problema = [&](const FaixaLida& l, const colunas::Coluna* c, const QString& texto) {
    QStringList nomes;
    for (const colunas::Coluna* x : l.faixa->colunas())
      nomes << x->nomeMaiusculo();
    r << ProblemaDaLinha{c, nomes, QStringLiteral("faixa %1: ").arg(l.faixa->numero) + texto, false,
                         true};
  };
  const FaixaLida* anterior = nullptr;  // the last used band whose limits are in order
  const FaixaLida* vazia = nullptr;     // an empty band after a used one
  bool usada = false;                   // a band before the one looked at is used
  for (const FaixaLida& l : lidas) {
    const colunas::Coluna& inicio = *l.faixa->inicio;
    const colunas::Coluna& fim = *l.faixa->fim;
    if (!l.usada()) {
      if (usada && !vazia && comoVazia == FaixaVazia::Recusada) vazia = &l;
      continue;
    }
    usada = true;
    // The gap an empty band leaves is told as that band.
    const bool depoisDeVazia = vazia != nullptr;
    if (vazia) {
      // The readers take an empty band as none, and the progressive INSS starts a band at
      // the upper limit of the one before: a band after an empty one would start again at 0,
      // over the used ones before it.
      problema(l, &inicio,
               QStringLiteral("preenchida depois da faixa %1, vazia (as faixas vão em ordem, "
                              "da primeira)")
                   .arg(vazia->faixa->numero));
      vazia = nullptr;
    }
    if (l.fim() == 0) {
      problema(l, &fim,
               QStringLiteral("%1 0,00 numa faixa preenchida (a última faixa, sem limite, vai "
                              "até 999.999.999,99)")
                   .arg(fim.rotulo));
      continue;
    }
    if (l.fim() < l.inicio()) {
      problema(l, &fim,
               QStringLiteral("%1 %2 abaixo do %3 %4")
                   .arg(fim.rotulo, comoFigura(fim, l.fim()), inicio.rotulo,
                        comoFigura(inicio, l.inicio())));
      continue;
    }
    if (anterior && l.figuras != anterior->figuras) {
      const colunas::Coluna& fimAnterior = *anterior->faixa->fim;
      // One cent in the band's figures.
      qint64 centavo = 1;
      for (int i = 2; i < inicio.escala; ++i)
        centavo *= 10;
      if (l.inicio() < anterior->fim()) {
        problema(l, &inicio,
                 QStringLiteral("%1 %2 abaixo do %3 %4 da faixa %5 (as faixas se sobrepõem)")
                     .arg(inicio.rotulo, comoFigura(inicio, l.inicio()), fimAnterior.rotulo,
                          comoFigura(fimAnterior, anterior->fim()))
                     .arg(anterior->faixa->numero));
      } else if (!depoisDeVazia && l.inicio() > anterior->fim() + centavo) {
        // The tables are published with each band starting one cent above the end of the one
        // before ("de 1.903,99 até 2.826,65"), or at that end ("acima de 4.664,68"); a base
        // between the two bands would be in none, and taxed nothing.
        problema(l, &inicio,
                 QStringLiteral("%1 %2 deixa sem faixa os valores de %3 a %4, depois do %5 %6 "
                                "da faixa %7 (uma faixa começa 0,01 acima do fim da anterior)")
                     .arg(inicio.rotulo, comoFigura(inicio, l.inicio()),
                          comoFigura(inicio, anterior->fim() + centavo),
                          comoFigura(inicio, l.inicio() - centavo), fimAnterior.rotulo,
                          comoFigura(fimAnterior, anterior->fim()))
                     .arg(anterior->faixa->numero));
      }
    }
    anterior = &l;
  }
  return r;
}

QString RecusaDoCampo(const QString& campo, const QString& texto, const QString& porque) {
  QString t = QStringLiteral("Atenção, campo %1 \"%2\" inválido: %3")
                  .arg(campo, Trecho(arquivos::Citado(texto)), porque);
  if (!t.endsWith(u'.')) t += u'.';
  return t;
}

QString RecusaDosDigitados(const QVector<Digitado>& digitados, const Existe& existe) {
  for (const Digitado& d : digitados) {
    const colunas::Coluna* c = colunas::Procura(d.tabela, d.coluna);
    if (!c)
      throw std::logic_error(
          QStringLiteral("Coluna não declarada: %1.%2").arg(d.tabela, d.coluna).toStdString());
    const bd::Valor valor = !d.lido.nulo()                ? d.lido
                            : d.texto.trimmed().isEmpty() ? bd::Valor()
                                                          : bd::Valor(d.texto.trimmed());
    const Conferido r = existe ? Confere(*c, valor, Caminho::Cadastro, existe)
                               : Confere(*c, valor, Caminho::Cadastro);
    if (r.recusado()) return RecusaDoCampo(d.campo, d.texto, r.recusa);
  }
  return {};
}

QString Composto(const QString& texto) {
  // Below U+0300 no character composes with another: most texts need nothing.
  for (const QChar c : texto)
    if (c.unicode() >= 0x300) return texto.normalized(QString::NormalizationForm_C);
  return texto;
}

QString CaractereQueFalta(QStringView texto) {
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const char16_t c = texto[i].unicode();
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) continue;
    if (win1252::byteDe(c) >= 0) continue;
    return QStringLiteral("o caractere %1 não existe na codificação Windows-1252")
        .arg(win1252::descreveCaractere(texto, i));
  }
  return {};
}

bool NadaDiz(const QString& tabela, const QString& coluna, const bd::Valor& valor) {
  if (valor.nulo()) return true;
  if (valor.tipo() != bd::Valor::Tipo::Texto) return false;
  if (valor.texto().trimmed().isEmpty()) return true;
  const colunas::Coluna* c = colunas::Procura(tabela, coluna);
  arquivos::Natureza n = c ? c->natureza : arquivos::Natureza::Nenhuma;
  if (c && c->inicio == colunas::Inicio::Nome) n = arquivos::Natureza::Nome;
  if (c && c->tipo == colunas::Tipo::Data) n = arquivos::Natureza::Data;
  return arquivos::Le(n, valor.texto(), arquivos::Origem(arquivos::Forma::ColunaAntiga)).vazio;
}

QString Trecho(const QString& texto) {
  return texto.size() <= kTrecho ? texto : texto.left(kTrecho) + QStringLiteral("…");
}

Conferido Confere(const colunas::Coluna& c, const bd::Valor& v, Caminho caminho) {
  if (v.nulo()) return Conferido{v, {}, {}};
  switch (c.tipo) {
    case colunas::Tipo::Texto:
      return texto(c, v.texto(), caminho);
    case colunas::Tipo::Inteiro:
      return inteiro(c, v, caminho);
    case colunas::Tipo::Numerico:
      return numerico(c, v, caminho);
    case colunas::Tipo::Data:
      return data(v);
    case colunas::Tipo::Blob:
    case colunas::Tipo::BlobBinario:
      break;
  }
  return Conferido{v, {}, {}};
}

Conferido Confere(const colunas::Coluna& c, const bd::Valor& v, Caminho caminho,
                  const Existe& existe) {
  Conferido r = Confere(c, v, caminho);
  if (!r.recusado()) r.recusa = ProblemaDaReferencia(c, r.valor, existe);
  return r;
}

Conferido Confere(const QString& tabela, const QString& coluna, const bd::Valor& valor,
                  Caminho caminho) {
  const colunas::Coluna* c = colunas::Procura(tabela, coluna);
  if (!c) return Conferido{valor, {}, {}};
  return Confere(*c, valor, caminho);
}

}  // namespace entrada
