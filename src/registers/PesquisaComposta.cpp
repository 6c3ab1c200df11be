#include "registers/PesquisaComposta.h"

#include "app/dados/Transacao.h"
#include "app/dados/uArredondamento.h"
#include "app/nucleo/uFormatacao.h"

namespace cad {

TipoValor TipoValorDaColuna(const QString& coluna) {
  const QString p = coluna.left(2).toUpper();
  if (p == u"N_") return TipoValor::Dinheiro;
  if (p == u"I_") return TipoValor::Inteiro;
  if (p == u"D_") return TipoValor::Data;
  return TipoValor::Texto;
}

bool TeclaAceitaNaPesquisa(TipoValor tipo, QChar c) {
  const ushort k = c.unicode();
  if (k < 32 || k > 126 || tipo == TipoValor::Texto) return true;
  if (k >= '0' && k <= '9') return true;
  if (k == '?' || k == '\\') return true;
  return tipo == TipoValor::Dinheiro && k == ',';
}

namespace {

// A number as the workstation types it: digits with an optional decimal comma.
std::optional<bd::Decimal> numeroDigitado(const QString& texto) {
  QString t = texto.trimmed();
  if (t.isEmpty()) return std::nullopt;
  if (t.count(u',') > 1) return std::nullopt;
  for (QChar c : t)
    if (!(c.isDigit() && c.unicode() <= '9') && c != u',') return std::nullopt;
  return bd::DecimalDeTexto(t);
}

}  // namespace

ValorPesquisa InterpretaValorPesquisa(TipoValor tipo, const QString& d) {
  ValorPesquisa r;
  if (d.isEmpty()) return r;
  switch (tipo) {
    case TipoValor::Texto:
      r.exibido = r.comparado = d;
      break;
    case TipoValor::Data:
      if (d.size() > 8) {
        r.invalido = true;
        break;
      }
      r.exibido = d.mid(0, 2) + u'/' + d.mid(2, 2) + u'/' + d.mid(4, 4);
      r.comparado = d.mid(2, 2) + u'/' + d.mid(0, 2) + u'/' + d.mid(4, 4);
      break;
    case TipoValor::Inteiro:
    case TipoValor::Dinheiro: {
      const std::optional<bd::Decimal> numero = numeroDigitado(d);
      if (!numero) {
        r.invalido = true;
        break;
      }
      const bd::Decimal v = *numero;
      if (tipo == TipoValor::Inteiro) {
        r.exibido = FormataNumero(QStringLiteral("###,###,##0"), v);
        r.comparado = FormataNumero(QStringLiteral("########0"), v);
      } else {
        r.exibido = FormataNumero(kMascaraDinheiro, v);
        r.comparado = FormataNumero(QStringLiteral("########0.00"), v);
      }
      break;
    }
  }
  return r;
}

const QStringList& PesquisaComposta::Operacoes() {
  static const QStringList l = {
      QStringLiteral("Igual a"),          QStringLiteral("Maior ou igual a"),
      QStringLiteral("Menor ou igual a"), QStringLiteral("Maior que"),
      QStringLiteral("Menor que"),        QStringLiteral("Iniciando com"),
      QStringLiteral("Terminando com"),   QStringLiteral("Contendo")};
  return l;
}

QString PesquisaComposta::incluir(const QString& logica, const ColunaPesquisa& campo, int operacao,
                                  const QString& digitado) {
  static const char* const kPalavras[] = {
      " igual ",     " maior que ou igual ", " menor que ou igual ", " maior que ",
      " menor que ", " iniciando com ",      " terminando com ",     " contendo "};
  static const char* const kOperadoresTexto[] = {" = ", " >= ",   " <= ",   " > ",
                                                 " < ", " LIKE ", " LIKE ", " LIKE "};
  static const char* const kOperadoresOutros[] = {" = ", " >= ", " <= ", " > ",
                                                  " < ", ">=",   "<=",   "="};
  operacao = qBound(0, operacao, 7);
  const TipoValor tipo = TipoValorDaColuna(campo.coluna);
  const ValorPesquisa v = InterpretaValorPesquisa(tipo, digitado);

  Condicao c;
  if (condicoes_.isEmpty()) {
    c.legivel = QStringLiteral(" ONDE ");
    c.trecho = QStringLiteral(" WHERE ");
  } else {
    c.legivel = QStringLiteral(" ") + logica + QStringLiteral(" ");
    c.trecho = logica == kLogicaE ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
  }
  c.legivel += QStringLiteral(" ") + campo.titulo + QStringLiteral(" ");
  c.trecho += tipo == TipoValor::Texto
                  ? QStringLiteral(" UPPER(") + campo.coluna + QStringLiteral(") ")
                  : QStringLiteral(" ") + campo.coluna + QStringLiteral(" ");
  c.legivel += QStringLiteral(" ") + QLatin1String(kPalavras[operacao]) + QStringLiteral(" ");
  c.trecho += QStringLiteral(" ") +
              QLatin1String(tipo == TipoValor::Texto ? kOperadoresTexto[operacao]
                                                     : kOperadoresOutros[operacao]) +
              QStringLiteral(" ");
  c.legivel += QStringLiteral(" ") + v.exibido + QStringLiteral(" ");

  c.marcador = QStringLiteral("P%1").arg(proximo_++);
  // The parameter carries its own type, so the database never cuts or refuses a value for
  // the width of the column it is compared with.
  static const char* const kTipos[] = {"VARCHAR(8191)", "NUMERIC(18,2)", "BIGINT", "DATE"};
  c.trecho += QStringLiteral(" CAST(:%1 AS %2) ")
                  .arg(c.marcador, QLatin1String(kTipos[static_cast<int>(tipo)]));
  switch (tipo) {
    case TipoValor::Texto: {
      const QString s = v.comparado.toUpper();
      c.valor = operacao == 5   ? s + u'%'
                : operacao == 6 ? u'%' + s
                : operacao == 7 ? u'%' + s + u'%'
                                : s;
      break;
    }
    case TipoValor::Data:
      // Sent as the MM/DD/AAAA text and converted by the database, as a literal would be:
      // an impossible date is refused there.
      c.valor = v.comparado;
      break;
    case TipoValor::Inteiro: {
      bool ok = false;
      const qlonglong n = v.comparado.toLongLong(&ok);
      c.valor = ok ? bd::Valor(n) : bd::Valor(v.comparado);
      break;
    }
    case TipoValor::Dinheiro: {
      const auto d = Dinheiro::deTexto(v.comparado);
      c.valor = d ? bd::Valor(*d) : bd::Valor(v.comparado);
      break;
    }
  }
  condicoes_.append(c);
  return c.legivel;
}

void PesquisaComposta::excluir(int i) {
  if (i >= 0 && i < condicoes_.size()) condicoes_.removeAt(i);
}

void PesquisaComposta::excluirTodas() {
  condicoes_.clear();
}

QStringList PesquisaComposta::linhas() const {
  QStringList r;
  for (const Condicao& c : condicoes_)
    r << c.legivel;
  return r;
}

QString PesquisaComposta::sql() const {
  QString s = base_;
  if (!s.endsWith(u'\n')) s += u'\n';
  for (const Condicao& c : condicoes_)
    s += c.trecho;
  return s;
}

bd::Parametros PesquisaComposta::parametros() const {
  bd::Parametros p;
  for (const Condicao& c : condicoes_)
    p(c.marcador, c.valor);
  return p;
}

bd::Linhas PesquisaComposta::executar(bd::Conexao& conexao) const {
  return conexao.consultar(sql(), parametros());
}

}  // namespace cad
