#include "app/dados/FbInterno.h"

#include <QStringDecoder>
#include <algorithm>
#include <clocale>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "app/dados/Conexao.h"
#include "app/dados/ErroBanco.h"
#include "app/dados/FimSemMemoria.h"
#include "app/dados/InjecaoNaPorta.h"
#include "app/dados/LogDados.h"
#include "app/dados/uWin1252.h"

using namespace Firebird;

namespace bd::interno {

IMaster* mestre() {
  static IMaster* m = fb_get_master_interface();
  return m;
}

IUtil* util() {
  static IUtil* u = mestre()->getUtilInterface();
  return u;
}

IStatus* Status::compartilhado() {
  struct DaThread {
    IStatus* s = mestre()->getStatus();
    ~DaThread() { s->dispose(); }
  };
  thread_local DaThread d;
  return d.s;
}

namespace {

// The engine writes a statement's error in the session's character set (Windows-1252) but an
// error about a file (its path) in the system's, UTF-8. Text that reads as UTF-8 with more
// than ASCII in it is taken as UTF-8: Windows-1252 text almost never does.
QString textoDoStatus(const char* dados, qsizetype tamanho) {
  const QByteArrayView bytes(dados, tamanho);
  bool soAscii = true;
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) soAscii = false;
  if (!soAscii) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString t = utf8.decode(bytes);
    if (!utf8.hasError()) return t;
  }
  return win1252::decodificar(dados, tamanho);
}

// Whether `codigo` is the engine's failure of an operation on a file, whose system error
// follows it.
bool falhaDeArquivo(qint64 codigo) {
  for (qint64 c : {ErroBanco::kFalhaAoAbrir, ErroBanco::kFalhaAoLer, ErroBanco::kFalhaAoGravar,
                   ErroBanco::kFalhaAoCriar, ErroBanco::kFalhaAoFechar, ErroBanco::kFalhaDeAcesso})
    if (codigo == c) return true;
  return false;
}

// A server sends the system's error of a file as the system's words ("Is a directory"), not
// its number: read back into the number where they are the words of one on this system (a
// Linux server's, in the C locale its service runs in). A Windows server's words stay words.
std::optional<int> numeroDasPalavras(const QByteArray& palavras) {
  static const locale_t c = ::newlocale(LC_ALL_MASK, "C", locale_t(0));
  if (!c || palavras.isEmpty()) return std::nullopt;
  for (int n = 1; n < 200; ++n) {
    const char* t = ::strerror_l(n, c);
    if (t && palavras == t && !palavras.startsWith("Unknown error")) return n;
  }
  return std::nullopt;
}

}  // namespace

ErroBanco erroDoMotor(const FbException& e) {
  char buf[2048];
  util()->formatStatus(buf, sizeof buf, e.getStatus());
  const QString texto = textoDoStatus(buf, qsizetype(std::strlen(buf))).trimmed();
  QVector<qint64> codigos;
  QStringList argumentos;
  std::optional<qint64> concorrente;
  std::optional<int> sistema;
  std::optional<int> pelasPalavras;
  bool windows = false;
  bool logoAposFalhaDeArquivo = false;
  const intptr_t* v = e.getStatus()->getErrors();
  while (v && *v != isc_arg_end) {
    const intptr_t tipo = *v++;
    const intptr_t arg = *v++;
    const bool aposFalhaDeArquivo = logoAposFalhaDeArquivo;
    logoAposFalhaDeArquivo = tipo == isc_arg_gds && falhaDeArquivo(arg);
    // The transaction a conflict names: a number, or (numbers wider than the vector's) text.
    const bool daConcorrente =
        !codigos.isEmpty() && codigos.back() == ErroBanco::kTransacaoConcorrente;
    QByteArray bytes;
    bool temTexto = false;
    if (tipo == isc_arg_gds) {
      codigos.append(arg);
    } else if (tipo == isc_arg_cstring) {
      const auto* p = reinterpret_cast<const char*>(*v++);  // length, then pointer
      if (p) bytes = QByteArray(p, qsizetype(arg));
      temTexto = true;
    } else if ((tipo == isc_arg_string || tipo == isc_arg_interpreted) && arg) {
      bytes = QByteArray(reinterpret_cast<const char*>(arg));
      temTexto = true;
    } else if (tipo == isc_arg_unix || tipo == isc_arg_win32) {
      sistema = int(arg);
      windows = tipo == isc_arg_win32;
    } else if (tipo == isc_arg_number) {
      argumentos.append(QString::number(qint64(arg)));
      if (daConcorrente) concorrente = qint64(arg);
    }
    if (temTexto) {
      // Right after the failure of a file's operation: the system's error, from a server.
      if (aposFalhaDeArquivo && !pelasPalavras) pelasPalavras = numeroDasPalavras(bytes);
      argumentos.append(textoDoStatus(bytes.constData(), bytes.size()));
      bool ok = false;
      const qint64 n = bytes.toLongLong(&ok);
      if (daConcorrente && ok) concorrente = n;
    }
  }
  ErroBanco erro = ErroBanco::DoMotor(texto, codigos);
  erro.defineArgumentos(std::move(argumentos));
  if (concorrente) erro.defineTransacaoConcorrente(*concorrente);
  if (!sistema) sistema = pelasPalavras;
  if (sistema) erro.defineErroDoSistema(*sistema, windows);
  // Told by its cause, in the clerk's words; the engine's text is the log's.
  erro.dizACausa();
  return erro;
}

namespace {

bd::InjecaoNaPorta& injecao() {
  static bd::InjecaoNaPorta i;
  return i;
}

}  // namespace

void ConfereInjecao(Estado& st, const QString& sql) {
  if (!injecao()) return;
  const std::optional<StatusDoMotor> s = injecao()(sql);
  if (!s || s->codigos.isEmpty()) return;
  std::vector<QByteArray> textos;
  for (const QString& t : s->textos)
    textos.push_back(t.toUtf8());
  std::vector<intptr_t> v;
  for (qsizetype i = 0; i < s->codigos.size(); ++i) {
    v.insert(v.end(), {isc_arg_gds, intptr_t(s->codigos[i])});
    if (i == 0)
      for (const QByteArray& t : textos)
        v.insert(v.end(), {isc_arg_string, reinterpret_cast<intptr_t>(t.constData())});
  }
  if (s->erroDoSistema) v.insert(v.end(), {isc_arg_unix, intptr_t(s->erroDoSistema)});
  v.push_back(isc_arg_end);
  // Copied with its texts; thrown as the engine throws its own.
  st.setErrors(v.data());
  Estado::checkException(&st);
}

// The judge of the engine's errors of a connection, and what the watch sees of it.
struct Juiz {
  static void julgar(Conexao& conexao, ErroBanco& erro) { conexao.julgar(erro); }
  static Vigiada* vigiada(Conexao& conexao) { return conexao.vigiada_.get(); }
};

int SegundosDeBloqueio(const ParametrosConexao& p) {
  return std::clamp(p.esperaBloqueio, ParametrosConexao::kEsperaBloqueioMinima,
                    ParametrosConexao::kEsperaBloqueioMaxima);
}

Vigiada* VigiadaDe(Conexao* conexao) {
  return conexao ? Juiz::vigiada(*conexao) : nullptr;
}

void EncerraChamada(Vigiada& v) noexcept {
  // Held while the engine is told: the connection does not let the attachment go meanwhile.
  const std::lock_guard<std::mutex> trava(v.m);
  v.perdida.store(true);
  if (!v.anexo) return;
  // Asked from the watch's thread while the program's is inside the engine: the client lets
  // the call be ended from another thread, at once.
  SemExcecao("O fim da chamada ao banco de dados", [&] {
    NoMotor(nullptr, Pedido::SemEspera,
            [&](Estado& st) { v.anexo->cancelOperation(&st, fb_cancel_abort); });
  });
}

void RegistraFalhaAoEncerrar(const char* oQue) noexcept {
  try {
    try {
      throw;
    } catch (const ErroBanco& e) {
      const std::optional<FalhaDaMaquina> maquina = e.causaDaMaquina();
      if (maquina && maquina->causa == CausaDaMaquina::SemMemoria) memoria::MemoriaAcabou();
      qCWarning(lcDados).noquote() << oQue << "falhou:" << e.texto() << e.detalhes();
    } catch (const std::bad_alloc&) {
      memoria::MemoriaAcabou();
      qCWarning(lcDados).noquote() << oQue << "falhou: a memória do computador acabou.";
    } catch (const std::exception& e) {
      qCWarning(lcDados).noquote() << oQue << "falhou:" << TextoDoErro(e) << e.what();
    } catch (...) {
      // The client's own exception, which only a call that found no room of the system
      // throws out.
      qCWarning(lcDados).noquote() << oQue << "falhou: exceção do cliente do banco de dados.";
    }
  } catch (...) {
    // No room even for the log.
  }
}

void Julga(Conexao* conexao, const FbException& e) {
  ErroBanco erro = erroDoMotor(e);
  if (conexao) {
    Juiz::julgar(*conexao, erro);
    // Who held the row is known now.
    erro.dizACausa();
  }
  throw erro;
}

Mensagem::Mensagem(IMessageMetadata* m, Estado& st) : meta(m) {
  const unsigned n = m->getCount(&st);
  campos.resize(n);
  for (unsigned i = 0; i < n; ++i) {
    Campo& c = campos[i];
    c.tipo = m->getType(&st, i) & ~1u;
    c.tamanho = m->getLength(&st, i);
    c.escala = m->getScale(&st, i);
    c.charset = m->getCharSet(&st, i);
    c.subtipo = m->getSubType(&st, i);
    c.deslocamento = m->getOffset(&st, i);
    c.deslocamentoNulo = m->getNullOffset(&st, i);
  }
  buffer.assign(m->getMessageLength(&st), 0);
}

Mensagem::~Mensagem() {
  if (meta) meta->release();
}

bool Mensagem::nulo(int i) const {
  short n;
  std::memcpy(&n, buffer.data() + campos[i].deslocamentoNulo, sizeof n);
  return n != 0;
}

QDate dataDeIsc(ISC_DATE d) {
  return QDate::fromJulianDay(qint64(d) + 2400001);
}
ISC_DATE iscDeData(const QDate& d) {
  return ISC_DATE(d.toJulianDay() - 2400001);
}
QTime horaDeIsc(ISC_TIME t) {
  return QTime::fromMSecsSinceStartOfDay(int(t / 10));
}
ISC_TIME iscDeHora(const QTime& t) {
  return ISC_TIME(t.msecsSinceStartOfDay()) * 10;
}

namespace {

template <typename T>
T pegar(const unsigned char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

QByteArray lerBlob(const unsigned char* p, IAttachment* att, ITransaction* tr, Conexao* conexao) {
  ISC_QUAD id = pegar<ISC_QUAD>(p);
  QByteArray r;
  NoMotor(conexao, Pedido::Leitura, [&](Estado& st) {
    IBlob* blob = att->openBlob(&st, tr, &id, 0, nullptr);
    try {
      char pedaco[32768];
      for (;;) {
        unsigned lidos = 0;
        const int res = blob->getSegment(&st, sizeof pedaco, pedaco, &lidos);
        if (res == IStatus::RESULT_NO_DATA) break;
        r.append(pedaco, qsizetype(lidos));
      }
      blob->close(&st);
    } catch (...) {
      // Its error goes on to the door; the handle the client still holds goes now.
      blob->release();
      throw;
    }
  });
  return r;
}

}  // namespace

QString lerTexto(const Campo& c, const unsigned char* buf, IAttachment* att, ITransaction* tr,
                 Conexao* conexao) {
  const unsigned char* p = buf + c.deslocamento;
  switch (c.tipo) {
    case SQL_TEXT:
      return win1252::decodificar(reinterpret_cast<const char*>(p), c.tamanho);
    case SQL_VARYING: {
      const auto n = pegar<unsigned short>(p);
      return win1252::decodificar(reinterpret_cast<const char*>(p + 2), n);
    }
    case SQL_BLOB:
      return win1252::decodificar(lerBlob(p, att, tr, conexao));
    default:
      return ler(c, buf, att, tr, conexao).texto();
  }
}

Valor ler(const Campo& c, const unsigned char* buf, IAttachment* att, ITransaction* tr,
          Conexao* conexao) {
  if (pegar<short>(buf + c.deslocamentoNulo) != 0) return Valor();
  const unsigned char* p = buf + c.deslocamento;
  auto numero = [&](std::int64_t m) -> Valor {
    if (c.escala == 0) return Valor(m);
    return Valor(Decimal{m, c.escala});
  };
  switch (c.tipo) {
    case SQL_TEXT:
    case SQL_VARYING:
      if (c.charset == kCharsetOctets) {
        if (c.tipo == SQL_TEXT)
          return Valor::bytes(QByteArray(reinterpret_cast<const char*>(p), c.tamanho));
        return Valor::bytes(
            QByteArray(reinterpret_cast<const char*>(p + 2), pegar<unsigned short>(p)));
      }
      return Valor(lerTexto(c, buf, att, tr, conexao));
    case SQL_SHORT:
      return numero(pegar<std::int16_t>(p));
    case SQL_LONG:
      return numero(pegar<std::int32_t>(p));
    case SQL_INT64:
      return numero(pegar<std::int64_t>(p));
    case SQL_FLOAT:
      return Valor(double(pegar<float>(p)));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
      return Valor(pegar<double>(p));
    case SQL_TYPE_DATE:
      return Valor(dataDeIsc(pegar<ISC_DATE>(p)));
    case SQL_TYPE_TIME:
      return Valor(horaDeIsc(pegar<ISC_TIME>(p)));
    case SQL_TIMESTAMP: {
      const auto ts = pegar<ISC_TIMESTAMP>(p);
      return Valor(QDateTime(dataDeIsc(ts.timestamp_date), horaDeIsc(ts.timestamp_time)));
    }
    case SQL_BOOLEAN:
      return Valor(pegar<FB_BOOLEAN>(p) != 0);
    case SQL_BLOB: {
      QByteArray b = lerBlob(p, att, tr, conexao);
      if (c.subtipo == 1) return Valor(win1252::decodificar(b));
      return Valor::bytes(b);
    }
    case SQL_NULL:
      return Valor();
    default:
      throw ErroBanco(QStringLiteral("Tipo de coluna não suportado (%1).").arg(c.tipo));
  }
}

}  // namespace bd::interno

namespace bd {

InjecaoNaPorta InjetaNaPorta(InjecaoNaPorta nova) {
  return std::exchange(interno::injecao(), std::move(nova));
}

}  // namespace bd
