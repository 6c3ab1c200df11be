#include "app/dados/ErroFolha.h"

#include <QFile>
#include <filesystem>
#include <system_error>

#include "app/dados/CausaDaMaquina.h"
#include "app/dados/FimSemMemoria.h"

ErroFolha::ErroFolha(const QString& texto)
    : std::runtime_error(texto.toStdString()), texto_(texto) {}

void ErroFolha::defineTexto(const QString& texto) {
  static_cast<std::runtime_error&>(*this) = std::runtime_error(texto.toStdString());
  texto_ = texto;
}

QString TextoDoErro(const std::exception& erro) {
  if (const auto* e = dynamic_cast<const ErroFolha*>(&erro)) return e->texto();
  // Never the runtime's "std::bad_alloc": the cause, as the clerk reads it.
  if (memoria::FaltaDeMemoria(erro)) return bd::TextoDaFalha({bd::CausaDaMaquina::SemMemoria, {}});
  // The system's number, never its English words.
  if (const auto* s = dynamic_cast<const std::system_error*>(&erro);
      s && (s->code().category() == std::generic_category() ||
            s->code().category() == std::system_category())) {
    const int numero = s->code().value();
    if (const auto* a = dynamic_cast<const std::filesystem::filesystem_error*>(&erro);
        a && !a->path1().empty())
      if (const std::optional<bd::FalhaDaMaquina> f = bd::FalhaDoArquivo(
              numero, QFile::decodeName(QByteArray::fromStdString(a->path1().string())), true))
        return bd::TextoDaFalha(*f);
    return bd::TextoSemCausa(numero);
  }
  // A fault of the program (a check of its own that failed): said so, the runtime's words
  // quoted for whoever mends it.
  if (dynamic_cast<const std::logic_error*>(&erro) ||
      !dynamic_cast<const std::runtime_error*>(&erro))
    return QStringLiteral("o sistema encontrou uma falha interna (\"%1\")")
        .arg(QString::fromUtf8(erro.what()));
  return QString::fromUtf8(erro.what());
}

bool EhRecusa(const std::exception& erro) {
  const auto* e = dynamic_cast<const ErroFolha*>(&erro);
  return e && e->recusa();
}

void RegistraFalha(const QLoggingCategory& (*categoria)(), const QString& contexto,
                   const std::exception& erro) {
  QString detalhes;
  const QString texto = TextoDoErro(erro);
  if (const auto* e = dynamic_cast<const ErroFolha*>(&erro))
    detalhes = e->detalhes();
  else if (const QString proprio = QString::fromUtf8(erro.what()); !texto.contains(proprio))
    // The runtime's own words, which the clerk's text leaves out.
    detalhes = u'(' + proprio + u')';
  if (detalhes.isEmpty())
    qCWarning(categoria).noquote() << contexto << "-" << texto;
  else
    qCWarning(categoria).noquote() << contexto << "-" << texto << detalhes;
}
