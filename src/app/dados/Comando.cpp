#include "app/dados/Comando.h"

#include <QRegularExpression>
#include <cstring>

#include "app/dados/Conexao.h"
#include "app/dados/ErroBanco.h"
#include "app/dados/FbInterno.h"
#include "app/dados/Transacao.h"
#include "app/dados/uWin1252.h"

using namespace Firebird;

namespace bd {

using interno::Campo;
using interno::Desejo;
using interno::Estado;
using interno::Mensagem;
using interno::NoMotor;

namespace {

bool inicioIdentificador(QChar c) {
  return c.isLetter() || c == u'_';
}
bool parteIdentificador(QChar c) {
  return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Statements whose text holds a PSQL body: their ":name" are the body's own variables.
bool temCorpoPsql(const QString& sql) {
  static const QRegularExpression re(
      QStringLiteral(R"(^\s*(?:(?:/\*.*?\*/|--[^\n]*\n)\s*)*)"
                     R"((?:(?:CREATE\s+OR\s+ALTER|CREATE|ALTER|RECREATE)\s+)"
                     R"((?:PROCEDURE|TRIGGER|FUNCTION|PACKAGE)\b|EXECUTE\s+BLOCK\b))"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  return re.match(sql).hasMatch();
}

// Rewrites ":NOME" to "?" outside quotes and comments; records the name of each marker
// ("" for a plain "?").
QString reescrever(const QString& sql, std::vector<QString>& nomes) {
  QString r;
  r.reserve(sql.size());
  const qsizetype n = sql.size();
  qsizetype i = 0;
  while (i < n) {
    const QChar c = sql[i];
    if (c == u'\'' || c == u'"') {
      const qsizetype ini = i++;
      while (i < n) {
        if (sql[i] == c) {
          if (i + 1 < n && sql[i + 1] == c) {
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        ++i;
      }
      r += QStringView(sql).mid(ini, i - ini);
    } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
      const qsizetype fim = sql.indexOf(u'\n', i);
      const qsizetype ate = fim < 0 ? n : fim;
      r += QStringView(sql).mid(i, ate - i);
      i = ate;
    } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
      const qsizetype fim = sql.indexOf(QStringLiteral("*/"), i + 2);
      const qsizetype ate = fim < 0 ? n : fim + 2;
      r += QStringView(sql).mid(i, ate - i);
      i = ate;
    } else if (c == u':' && i + 1 < n && inicioIdentificador(sql[i + 1])) {
      qsizetype j = i + 1;
      while (j < n && parteIdentificador(sql[j]))
        ++j;
      nomes.push_back(sql.mid(i + 1, j - i - 1).toUpper());
      r += u'?';
      i = j;
    } else if (c == u'?') {
      nomes.push_back(QString());
      r += u'?';
      ++i;
    } else {
      r += c;
      ++i;
    }
  }
  return r;
}

template <typename T>
void por(unsigned char* p, const T& v) {
  std::memcpy(p, &v, sizeof v);
}

// Size of the fixed-size types in a message; the builder does not derive it from the type.
unsigned tamanhoFixo(unsigned tipo) {
  switch (tipo) {
    case SQL_INT64:
      return sizeof(std::int64_t);
    case SQL_DOUBLE:
      return sizeof(double);
    case SQL_TYPE_DATE:
      return sizeof(ISC_DATE);
    case SQL_TYPE_TIME:
      return sizeof(ISC_TIME);
    case SQL_TIMESTAMP:
      return sizeof(ISC_TIMESTAMP);
    case SQL_BOOLEAN:
      return sizeof(FB_BOOLEAN);
    case SQL_BLOB:
      return sizeof(ISC_QUAD);
    default:
      return 0;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------

Comando::Comando(Conexao& conexao, const QString& sql) : conexao_(conexao), sql_(sql) {
  // A character the database cannot hold is refused as the data layer's own error, at its
  // place in the text as written, whether the statement has a body or not.
  auto codifica = [](const QString& texto) {
    QByteArray b;
    const qsizetype erro = win1252::codificar(texto, b);
    if (erro >= 0) throw ErroBanco(win1252::mensagemNaoRepresentavel(texto, erro));
    return b;
  };
  sqlEnviado_ = codifica(sql);
  psql_ = temCorpoPsql(sql);
  // A body is sent as written; any other text with its ":NOME" turned into markers.
  if (!psql_) sqlEnviado_ = codifica(reescrever(sql, nomePorPosicao_));
  for (int i = 0; i < int(nomePorPosicao_.size()); ++i)
    if (!nomePorPosicao_[i].isEmpty()) posicoes_[nomePorPosicao_[i]].append(i);
  valores_.resize(nomePorPosicao_.size());
  conexao_.comandos_.append(this);
}

Comando::~Comando() {
  liberar();
  conexao_.comandos_.removeOne(this);
}

QStringList Comando::nomesParametros() const {
  QStringList r;
  for (const QString& n : nomePorPosicao_)
    if (!n.isEmpty() && !r.contains(n)) r.append(n);
  return r;
}

Comando& Comando::definir(const QString& nome, const Valor& valor) {
  // Names are usually written in capitals already; only otherwise pay for the copy.
  auto it = posicoes_.constFind(nome);
  if (it == posicoes_.constEnd()) it = posicoes_.constFind(nome.toUpper());
  if (it == posicoes_.constEnd())
    throw ErroBanco(QStringLiteral("O comando não tem o parâmetro '%1'.").arg(nome));
  for (int p : *it)
    valores_[p] = valor;
  return *this;
}

Comando& Comando::definir(const Parametros& parametros) {
  for (const auto& [nome, valor] : parametros.itens())
    definir(nome, valor);
  return *this;
}

Comando& Comando::definirPosicao(int posicao, const Valor& valor) {
  if (posicao < 0 || posicao >= int(valores_.size()))
    throw ErroBanco(QStringLiteral("O comando não tem o parâmetro %1.").arg(posicao + 1));
  valores_[posicao] = valor;
  return *this;
}

void Comando::limparParametros() {
  for (Valor& v : valores_)
    v = Valor();
}

void Comando::liberar() noexcept {
  fecharCursor();
  entrada_.reset();
  entradaDescrita_.reset();
  saida_.reset();
  colunas_.reset();
  // A lost connection's statement is dropped without a call (see Conexao::perdida).
  if (stmt_ && !conexao_.perdida()) {
    // Judged all the same: a lost connection learnt here must not be called again.
    if (!interno::SemExcecao("A liberação de um comando", [&] {
          NoMotor(&conexao_, Pedido::Encerramento, [&](Estado& st) { stmt_->free(&st); });
        }))
      interno::SemExcecao("A liberação de um comando", [&] { stmt_->release(); });
  }
  stmt_ = nullptr;
}

void Comando::fecharCursor() noexcept {
  if (!cursor_) return;
  IResultSet* rs = cursor_;
  cursor_ = nullptr;
  // The transaction's list is never shared: the removal takes no memory.
  if (transacaoCursor_) transacaoCursor_->comCursor_.removeOne(this);
  transacaoCursor_ = nullptr;
  if (conexao_.perdida()) return;
  // Judged all the same: a lost connection learnt here must not be called again.
  if (!interno::SemExcecao("O fechamento de uma consulta", [&] {
        NoMotor(&conexao_, Pedido::Encerramento, [&](Estado& st) { rs->close(&st); });
      }))
    interno::SemExcecao("A liberação de uma consulta", [&] { rs->release(); });
}

void Comando::preparar(Transacao& t) {
  if (stmt_) return;
  IAttachment* att = conexao_.anexo();
  QStringList nomes;
  try {
    NoMotor(&conexao_, Pedido::Preparacao, [&](Estado& st) {
      stmt_ = att->prepare(&st, t.handle(), unsigned(sqlEnviado_.size()), sqlEnviado_.constData(),
                           unsigned(conexao_.parametros().dialeto),
                           IStatement::PREPARE_PREFETCH_METADATA);
      tipoInstrucao_ = stmt_->getType(&st);
      entradaDescrita_ = std::make_unique<Mensagem>(stmt_->getInputMetadata(&st), st);
      saida_ = std::make_unique<Mensagem>(stmt_->getOutputMetadata(&st), st);
      for (unsigned i = 0; i < saida_->campos.size(); ++i)
        nomes.append(win1252::decodificar(QByteArray(saida_->meta->getAlias(&st, i))));
    });
  } catch (const ErroBanco&) {
    liberar();
    throw;
  }
  if (psql_) {
    nomePorPosicao_.resize(entradaDescrita_->campos.size());
    valores_.resize(entradaDescrita_->campos.size());
  }
  if (entradaDescrita_->campos.size() != valores_.size()) {
    const auto n = entradaDescrita_->campos.size();
    liberar();
    throw ErroBanco(QStringLiteral("O comando tem %1 marcadores de parâmetro, o banco de dados "
                                   "descreveu %2.")
                        .arg(valores_.size())
                        .arg(n));
  }
  colunas_ = std::make_shared<const Colunas>(nomes);
}

// Lays out the input message for the values now bound. Values travel in their own types
// and the engine converts; the layout is rebuilt only when a value no longer fits it.
void Comando::montarEntrada(Transacao& t) {
  const auto& descr = entradaDescrita_->campos;
  const int n = int(descr.size());
  // Kept between executions: a statement run many times does not allocate per run.
  std::vector<Desejo>& desejos = desejos_;
  std::vector<QByteArray>& textos = textos_;
  desejos.assign(n, Desejo{});
  textos.resize(n);
  // Laying the message out is the client's own work; a text for a blob column is written to the
  // database.
  bool comBlob = false;
  for (int i = 0; i < n; ++i) {
    const Valor& v = valores_[i];
    Desejo& d = desejos[i];
    const Campo& c = descr[i];
    if (v.nulo()) continue;
    d.livre = false;
    const bool blob = c.tipo == SQL_BLOB;
    switch (v.tipo()) {
      case Valor::Tipo::Texto:
      case Valor::Tipo::Bytes: {
        const bool bruto = v.tipo() == Valor::Tipo::Bytes;
        if (bruto) {
          textos[i] = v.bytes();
        } else {
          const QString s = v.texto();
          const qsizetype erro = win1252::codificar(s, textos[i]);
          if (erro >= 0) {
            const QString nome = nomePorPosicao_[i].isEmpty()
                                     ? QString::number(i + 1)
                                     : QStringLiteral(":") + nomePorPosicao_[i];
            throw ErroBanco(win1252::mensagemNaoRepresentavel(s, erro) +
                            QStringLiteral(" (parâmetro %1)").arg(nome));
          }
        }
        if (blob) {
          comBlob = true;
          d.tipo = SQL_BLOB;
          d.subtipo = c.subtipo;
          d.charset = c.charset;
        } else {
          d.tipo = SQL_VARYING;
          d.charset = bruto ? interno::kCharsetOctets
                            : (c.charset == interno::kCharsetOctets ||
                                       (c.tipo != SQL_TEXT && c.tipo != SQL_VARYING)
                                   ? unsigned(interno::kCharsetWin1252)
                                   : c.charset);
          d.tamanhoMinimo = unsigned(std::max<qsizetype>(1, textos[i].size()));
        }
        break;
      }
      case Valor::Tipo::Inteiro:
        d.tipo = SQL_INT64;
        break;
      case Valor::Tipo::Decimal:
        d.tipo = SQL_INT64;
        d.escala = v.decimal().escala;
        break;
      case Valor::Tipo::Real:
        d.tipo = SQL_DOUBLE;
        break;
      case Valor::Tipo::Data:
        d.tipo = SQL_TYPE_DATE;
        break;
      case Valor::Tipo::Hora:
        d.tipo = SQL_TYPE_TIME;
        break;
      case Valor::Tipo::DataHora:
        d.tipo = SQL_TIMESTAMP;
        break;
      case Valor::Tipo::Logico:
        d.tipo = SQL_BOOLEAN;
        break;
      case Valor::Tipo::Nulo:
        break;
    }
  }

  bool serve = entrada_ != nullptr;
  for (int i = 0; serve && i < n; ++i) {
    const Desejo& d = desejos[i];
    const Campo& c = entrada_->campos[i];
    if (d.livre) continue;
    serve = c.tipo == d.tipo && c.escala == d.escala && c.charset == d.charset &&
            c.subtipo == d.subtipo && c.tamanho >= d.tamanhoMinimo;
  }

  NoMotor(&conexao_, comBlob ? Pedido::Gravacao : Pedido::SemEspera, [&](Estado& st) {
    if (!serve) {
      IMetadataBuilder* b = entradaDescrita_->meta->getBuilder(&st);
      for (int i = 0; i < n; ++i) {
        const Desejo& d = desejos[i];
        const Campo* antes = entrada_ ? &entrada_->campos[i] : nullptr;
        if (d.livre) {
          // Keep what the field was, so that alternating null and non-null values do not
          // rebuild the layout each time.
          if (antes) {
            b->setType(&st, i, antes->tipo | 1);
            b->setSubType(&st, i, antes->subtipo);
            b->setLength(&st, i, antes->tamanho);
            b->setScale(&st, i, antes->escala);
            b->setCharSet(&st, i, antes->charset);
          } else {
            b->setType(&st, i, descr[i].tipo | 1);
          }
          continue;
        }
        b->setType(&st, i, d.tipo | 1);
        b->setSubType(&st, i, d.subtipo);
        b->setScale(&st, i, d.escala);
        b->setCharSet(&st, i, d.charset);
        if (d.tipo == SQL_VARYING) {
          unsigned tam = d.tamanhoMinimo;
          if (descr[i].tipo == SQL_TEXT || descr[i].tipo == SQL_VARYING)
            tam = std::max(tam, descr[i].tamanho);
          if (antes && antes->tipo == SQL_VARYING) tam = std::max(tam, antes->tamanho);
          b->setLength(&st, i, tam);
        } else {
          b->setLength(&st, i, tamanhoFixo(d.tipo));
        }
      }
      IMessageMetadata* m = b->getMetadata(&st);
      b->release();
      entrada_ = std::make_unique<Mensagem>(m, st);
    }

    // Fill the buffer.
    unsigned char* buf = entrada_->buffer.data();
    for (int i = 0; i < n; ++i) {
      const Campo& c = entrada_->campos[i];
      const Valor& v = valores_[i];
      por<short>(buf + c.deslocamentoNulo, v.nulo() ? short(-1) : short(0));
      if (v.nulo()) continue;
      unsigned char* p = buf + c.deslocamento;
      switch (c.tipo) {
        case SQL_VARYING: {
          const QByteArray& b = textos[i];
          por<unsigned short>(p, static_cast<unsigned short>(b.size()));
          std::memcpy(p + 2, b.constData(), std::size_t(b.size()));
          break;
        }
        case SQL_BLOB: {
          const QByteArray& b = textos[i];
          ISC_QUAD id{};
          IBlob* blob = conexao_.anexo()->createBlob(&st, t.handle(), &id, 0, nullptr);
          try {
            for (qsizetype ini = 0; ini < b.size(); ini += 32768) {
              const qsizetype len = std::min<qsizetype>(32768, b.size() - ini);
              blob->putSegment(&st, unsigned(len), b.constData() + ini);
            }
            blob->close(&st);
          } catch (...) {
            blob->release();
            throw;
          }
          por(p, id);
          break;
        }
        case SQL_INT64:
          por<std::int64_t>(p,
                            v.tipo() == Valor::Tipo::Inteiro ? v.inteiro() : v.decimal().mantissa);
          break;
        case SQL_DOUBLE:
          por<double>(p, double(v.real()));
          break;
        case SQL_TYPE_DATE:
          por<ISC_DATE>(p, interno::iscDeData(v.data()));
          break;
        case SQL_TYPE_TIME:
          por<ISC_TIME>(p, interno::iscDeHora(v.hora()));
          break;
        case SQL_TIMESTAMP: {
          const QDateTime dt = v.dataHora();
          ISC_TIMESTAMP ts{interno::iscDeData(dt.date()), interno::iscDeHora(dt.time())};
          por(p, ts);
          break;
        }
        case SQL_BOOLEAN:
          por<FB_BOOLEAN>(p, v.logico() ? FB_TRUE : FB_FALSE);
          break;
        default:
          break;
      }
    }
  });
}

LinhasAlteradas::operator int() && {
  if (!executada_) return contadas_;
  if (conexao_->perdida()) throw ErroBanco::ConexaoPerdida();
  return NoMotor(conexao_, Pedido::Leitura,
                 [&](Estado& st) { return int(executada_->getAffectedRecords(&st)); });
}

LinhasAlteradas Comando::executar(Transacao& t) {
  preparar(t);
  montarEntrada(t);
  retorno_.reset();
  if (tipoInstrucao_ == isc_info_sql_stmt_select ||
      tipoInstrucao_ == isc_info_sql_stmt_select_for_upd) {
    // A query run for its effect (a selectable procedure): read it to the end.
    Cursor c = abrir(t);
    int n = 0;
    while (c.proximo())
      ++n;
    return LinhasAlteradas(n);
  }
  const bool comSaida = !saida_->campos.empty();
  NoMotor(&conexao_, Pedido::Gravacao, [&](Estado& st) {
    interno::ConfereInjecao(st, sql_);
    stmt_->execute(&st, t.handle(), entrada_->meta, entrada_->buffer.data(),
                   comSaida ? saida_->meta : nullptr, comSaida ? saida_->buffer.data() : nullptr);
  });
  if (comSaida) retorno_ = linhaAtual(t);
  return LinhasAlteradas(stmt_, conexao_);
}

Cursor Comando::abrir(Transacao& t) {
  preparar(t);
  fecharCursor();
  montarEntrada(t);
  cursor_ = NoMotor(&conexao_, Pedido::Leitura, [&](Estado& st) {
    return stmt_->openCursor(&st, t.handle(), entrada_->meta, entrada_->buffer.data(), saida_->meta,
                             0);
  });
  transacaoCursor_ = &t;
  t.comCursor_.append(this);
  return Cursor(this, &t, ++geracao_);
}

Linhas Comando::consultar(Transacao& t) {
  Linhas r;
  Cursor c = abrir(t);
  while (c.proximo())
    r.append(c.linha());
  return r;
}

QVector<InfoColuna> Comando::descreverColunas(Transacao& t) {
  preparar(t);
  QVector<InfoColuna> r;
  NoMotor(&conexao_, Pedido::SemEspera, [&](Estado& st) {
    IMessageMetadata* m = saida_->meta;
    for (unsigned i = 0; i < saida_->campos.size(); ++i) {
      const Campo& c = saida_->campos[i];
      InfoColuna info;
      info.nome = colunas_->nomes()[int(i)];
      info.campo = win1252::decodificar(QByteArray(m->getField(&st, i)));
      info.tabela = win1252::decodificar(QByteArray(m->getRelation(&st, i)));
      info.anulavel = m->isNullable(&st, i);
      info.tamanho = int(c.tamanho);
      info.escala = c.escala;
      switch (c.tipo) {
        case SQL_TEXT:
        case SQL_VARYING:
          info.tipo = InfoColuna::Tipo::Texto;
          break;
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
          info.tipo = c.escala == 0 ? InfoColuna::Tipo::Inteiro : InfoColuna::Tipo::Decimal;
          break;
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
          info.tipo = InfoColuna::Tipo::Real;
          break;
        case SQL_TYPE_DATE:
          info.tipo = InfoColuna::Tipo::Data;
          break;
        case SQL_TYPE_TIME:
          info.tipo = InfoColuna::Tipo::Hora;
          break;
        case SQL_TIMESTAMP:
          info.tipo = InfoColuna::Tipo::DataHora;
          break;
        case SQL_BOOLEAN:
          info.tipo = InfoColuna::Tipo::Logico;
          break;
        case SQL_BLOB:
          info.tipo = InfoColuna::Tipo::Blob;
          info.textoBlob = c.subtipo == 1;
          break;
        default:
          info.tipo = InfoColuna::Tipo::Outro;
          break;
      }
      r.append(info);
    }
  });
  return r;
}

Linha Comando::linhaAtual(Transacao& t) const {
  QVector<Valor> v;
  const int n = int(saida_->campos.size());
  v.reserve(n);
  IAttachment* att = conexao_.anexo();
  ITransaction* tr = t.handle();
  for (int i = 0; i < n; ++i)
    v.append(interno::ler(saida_->campos[i], saida_->buffer.data(), att, tr, &conexao_));
  return Linha(colunas_, std::move(v));
}

// ---------------------------------------------------------------------------------------

Cursor::~Cursor() {
  if (cmd_) fechar();
}

void Cursor::fechar() {
  if (vivo()) cmd_->fecharCursor();
}

bool Cursor::proximo() {
  if (!vivo()) return false;
  if (cmd_->conexao_.perdida()) throw ErroBanco::ConexaoPerdida();
  if (NoMotor(&cmd_->conexao_, Pedido::Leitura, [&](Estado& st) {
        return cmd_->cursor_->fetchNext(&st, cmd_->saida_->buffer.data()) == IStatus::RESULT_OK;
      }))
    return true;
  cmd_->fecharCursor();
  return false;
}

int Cursor::quantidadeColunas() const {
  return cmd_->colunas_->quantidade();
}
const QStringList& Cursor::nomesColunas() const {
  return cmd_->colunas_->nomes();
}

int Cursor::coluna(const QString& nome) const {
  const int i = cmd_->colunas_->indice(nome);
  if (i < 0) throw ErroBanco(QStringLiteral("Campo '%1' não encontrado.").arg(nome));
  return i;
}

const Campo& Cursor::campo(int i) const {
  if (i < 0 || i >= int(cmd_->saida_->campos.size()))
    throw ErroBanco(QStringLiteral("A consulta não tem a coluna %1.").arg(i + 1));
  return cmd_->saida_->campos[i];
}

const unsigned char* Cursor::buffer() const {
  return cmd_->saida_->buffer.data();
}

bool Cursor::nulo(int i) const {
  campo(i);
  return cmd_->saida_->nulo(i);
}

Valor Cursor::valor(int i) const {
  return interno::ler(campo(i), buffer(), cmd_->conexao_.anexo(), tr_->handle(), &cmd_->conexao_);
}

QString Cursor::texto(int i) const {
  const Campo& c = campo(i);
  if (cmd_->saida_->nulo(i)) return QString();
  return interno::lerTexto(c, buffer(), cmd_->conexao_.anexo(), tr_->handle(), &cmd_->conexao_);
}

std::int64_t Cursor::inteiro(int i) const {
  const Campo& c = campo(i);
  if (c.escala == 0 && !cmd_->saida_->nulo(i)) {
    const unsigned char* p = buffer() + c.deslocamento;
    switch (c.tipo) {
      case SQL_SHORT: {
        std::int16_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
      }
      case SQL_LONG: {
        std::int32_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
      }
      case SQL_INT64: {
        std::int64_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
      }
      default:
        break;
    }
  }
  return valor(i).inteiro();
}

Dinheiro Cursor::dinheiro(int i) const {
  const Campo& c = campo(i);
  if (cmd_->saida_->nulo(i)) return Dinheiro();
  if (c.tipo == SQL_INT64 && c.escala == -2) {
    std::int64_t v;
    std::memcpy(&v, buffer() + c.deslocamento, sizeof v);
    return Dinheiro::deCentavos(v);
  }
  return valor(i).dinheiro();
}

QDate Cursor::data(int i) const {
  const Campo& c = campo(i);
  if (c.tipo == SQL_TYPE_DATE) {
    if (cmd_->saida_->nulo(i)) return QDate();
    ISC_DATE d;
    std::memcpy(&d, buffer() + c.deslocamento, sizeof d);
    return interno::dataDeIsc(d);
  }
  return valor(i).data();
}

Linha Cursor::linha() const {
  return cmd_->linhaAtual(*tr_);
}

}  // namespace bd
