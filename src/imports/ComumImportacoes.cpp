#include "imports/ComumImportacoes.h"

#include <QDir>
#include <QScopeGuard>

#include "app/dados/Conexao.h"
#include "app/dados/ErroBanco.h"
#include "app/dados/ErroFolha.h"
#include "app/dados/Transacao.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "imports/LogImportacoes.h"

namespace imp {

namespace {

TdmPrincipal& modulo() {
  if (!dmPrincipal) throw bd::ErroBanco(QStringLiteral("Não há conexão com o banco de dados."));
  return *dmPrincipal;
}

// The engine's answers for a file that is no database: not one (isc_bad_db_format), or one it
// opened but could not read a header from (isc_io_error without isc_io_open_err: a file it
// may not open is a matter of rights, told in the engine's words).
bool naoEBanco(const bd::ErroBanco& e) {
  constexpr qint64 kFormatoInvalido = 335544323;
  constexpr qint64 kErroEntradaSaida = 335544344;
  constexpr qint64 kErroAbertura = 335544734;
  return e.tem(kFormatoInvalido) || (e.tem(kErroEntradaSaida) && !e.tem(kErroAbertura));
}

[[noreturn]] void recusa(const QString& arquivo, const QString& sistema, const QString& motivo) {
  qCWarning(lcImportacoes).noquote() << "Banco antigo recusado:" << arquivo << "-" << motivo;
  throw ErroFolha(TextoNaoEBancoDoSistema(arquivo, sistema));
}

// Opens `conexao` with `abre` and checks that it holds a database of the system: a file that is
// no database, or a database without the system's tables, is refused in the clerk's words.
void abreConferindo(bd::Conexao& conexao, const QString& arquivo, const QString& sistema,
                    const QStringList& objetos, const std::function<void()>& abre) {
  try {
    abre();
  } catch (const bd::ErroBanco& e) {
    if (!naoEBanco(e)) throw;
    recusa(arquivo, sistema, e.texto() + QLatin1Char(' ') + e.detalhes());
  }
  QStringList existentes;
  for (const bd::Linha& l :
       conexao.consultar(QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS UNION ALL "
                                        "SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES")))
    existentes << l[0].texto().trimmed();
  QStringList faltam;
  for (const QString& o : objetos)
    if (!existentes.contains(o)) faltam << o;
  if (faltam.isEmpty()) return;
  conexao.fechar();
  recusa(arquivo, sistema, QStringLiteral("faltam ") + faltam.join(QStringLiteral(", ")));
}

}  // namespace

QString ArquivoNaPasta(const QString& nome) {
  return QDir(Global.PastaSistema).filePath(nome);
}

QString TextoNaoEBancoDoSistema(const QString& arquivo, const QString& sistema) {
  return QStringLiteral("O arquivo %1 não é um banco de dados %2.")
      .arg(QDir::toNativeSeparators(arquivo), sistema);
}

bd::Conexao& AbreAntigo(const BancoAntigo& banco) {
  TdmPrincipal& dm = modulo();
  dm.ConectaAntigo.fechar();
  const QString arquivo = ArquivoNaPasta(banco.arquivo);
  // The engine would report a missing file in its own words; the clerk gets the file's name.
  if (!QFileInfo::exists(arquivo))
    throw bd::ErroBanco(QStringLiteral("Arquivo não encontrado: ") + arquivo);
  abreConferindo(dm.ConectaAntigo, arquivo, banco.sistema, banco.objetos,
                 [&] { dm.AbreBancoAntigo(arquivo); });
  return dm.ConectaAntigo;
}

void LeTamaril(const std::function<void(bd::Conexao&)>& ler) {
  TdmPrincipal& dm = modulo();
  bd::Conexao& legado = dm.ConectaTamaril;
  const bool abriu = !legado.aberta();
  if (abriu)
    abreConferindo(legado, Global.BancoTamaril, kSistemaTamaril, kObjetosTamaril,
                   [&] { dm.AbreBancoTamaril(); });
  const auto fecha = qScopeGuard([&] {
    if (abriu) legado.fechar();
  });
  ler(legado);
}

QString Zeros(const QString& texto, int tamanho) {
  return texto.size() >= tamanho ? texto : QString(tamanho - texto.size(), u'0') + texto;
}

QString ComMascara(const QString& valor, const QString& mascara) {
  QString r;
  qsizetype i = 0;
  for (const QChar c : mascara) {
    if (c == u'#' || c == u'0')
      r += i < valor.size() ? valor.at(i++) : QChar(u'0');
    else
      r += c;
  }
  return r + valor.mid(i);
}

QStringList ColunasDaTabela(bd::Transacao& t, const QString& tabela) {
  QStringList r;
  for (const bd::Linha& l :
       t.consultar(QStringLiteral("SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS "
                                  "WHERE RDB$RELATION_NAME = :T ORDER BY RDB$FIELD_POSITION"),
                   {{QStringLiteral("T"), tabela}}))
    r << l[0].texto().trimmed();
  return r;
}

QString Identificador(const QString& nome) {
  QString n = nome.trimmed();
  return u'"' + n.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

bool InsereLinha(bd::Transacao& t, const QString& tabela, const bd::Parametros& colunas,
                 const QString& contexto) {
  QStringList nomes, marcas;
  for (const auto& [nome, valor] : colunas.itens()) {
    nomes << nome;
    marcas << QStringLiteral(":") + nome;
  }
  const QString sql =
      QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
          .arg(tabela, nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
  try {
    t.executar(sql, colunas);
    return true;
  } catch (const bd::ErroBanco& e) {
    // The engine undoes the refused statement alone; the rest of the transaction stands.
    RegistraFalha(lcImportacoes, contexto + QStringLiteral(": linha de ") + tabela + " recusada",
                  e);
    return false;
  }
}

QString TextoConfirmacao(const QStringList& tabelas) {
  return QStringLiteral("Atenção, os dados de %1 serão apagados. Confirma?")
      .arg(tabelas.join(QStringLiteral(", ")));
}

QString TextoDeixados(const QStringList& deixados) {
  if (deixados.isEmpty()) return {};
  return QStringLiteral(
             "Estes registros foram recusados pelo banco de dados e ficaram de fora:\n") +
         deixados.join(u'\n');
}

}  // namespace imp
