#include "imports/ComumImportacoes.h"

#include <QDir>
#include <QScopeGuard>
#include <optional>

#include "app/dados/CausaDoMotor.h"
#include "app/dados/Conexao.h"
#include "app/dados/ErroBanco.h"
#include "app/dados/ErroFolha.h"
#include "app/dados/Transacao.h"
#include "app/naturezas/Colunas.h"
#include "app/naturezas/NaturezasCadastro.h"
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
  using B = bd::ErroBanco;
  // A fault of the machine (a permission, a folder in the file's place) and a database of
  // another engine version are told by the one judge, by their cause.
  if (e.causaDaMaquina() || e.tem(B::kVersaoDiferente)) return false;
  return e.tem(B::kFormatoInvalido) || (e.tem(B::kFalhaDeES) && !e.tem(B::kFalhaAoAbrir));
}

[[noreturn]] void recusa(const QString& arquivo, const QString& sistema, const QString& motivo,
                         const QString& falta = {}) {
  qCWarning(lcImportacoes).noquote() << "Banco antigo recusado:" << arquivo << "-" << motivo;
  throw ErroFolha(TextoNaoEBancoDoSistema(arquivo, sistema, falta));
}

// What a statement met missing in the older database, as the engine names it: "a tabela
// ACUMULOS", "a coluna IDEVENTO"; none for any other failure.
std::optional<QString> faltaNoBanco(const bd::ErroBanco& e) {
  const std::optional<bd::QueFalta> f = bd::QueFaltaNoBanco(e);
  if (!f) return std::nullopt;
  if (f->parametros)
    return QStringLiteral("o procedimento %1 com os parâmetros esperados").arg(f->nome);
  return f->oQue + u' ' + f->nome;
}

void leConferindo(const QString& arquivo, const QString& sistema,
                  const std::function<void()>& ler) {
  try {
    ler();
  } catch (const bd::ErroBanco& e) {
    const auto falta = faltaNoBanco(e);
    if (!falta) throw;
    recusa(arquivo, sistema, e.texto() + QLatin1Char(' ') + e.detalhes(), *falta);
  }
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
  recusa(arquivo, sistema, QStringLiteral("faltam ") + faltam.join(QStringLiteral(", ")),
         faltam.join(QStringLiteral(", ")));
}

}  // namespace

QString ArquivoNaPasta(const QString& nome) {
  return QDir(Global.PastaSistema).filePath(nome);
}

QString TextoNaoEBancoDoSistema(const QString& arquivo, const QString& sistema,
                                const QString& falta) {
  const QString texto = QStringLiteral("O arquivo %1 não é um banco de dados %2")
                            .arg(QDir::toNativeSeparators(arquivo), sistema);
  return falta.isEmpty() ? texto + u'.' : texto + QStringLiteral(": não tem ") + falta + u'.';
}

void LeDoBancoAntigo(const BancoAntigo& banco, const std::function<void()>& ler) {
  leConferindo(ArquivoNaPasta(banco.arquivo), banco.sistema, ler);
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
  leConferindo(Global.BancoTamaril, kSistemaTamaril, [&] { ler(legado); });
}

QString Zeros(const QString& texto, int tamanho) {
  return texto.size() >= tamanho ? texto : QString(tamanho - texto.size(), u'0') + texto;
}

QString ZerosDaColuna(const QString& tabela, const QString& coluna, const QString& texto) {
  return Zeros(texto, colunas::Largura(tabela, coluna));
}

QString MatriculaDoBancoAntigo(const QString& codigo) {
  const arquivos::ParaGuardar p =
      arquivos::ParaOCadastro(QStringLiteral("SERVIDORES"), QStringLiteral("IDSERVIDOR"), codigo,
                              arquivos::Origem{arquivos::Forma::ColunaAntiga});
  return p.problema.isEmpty() && !p.vazio ? p.valor : codigo.trimmed();
}

QString AvisoDocumento(const QString& quem, const QString& rotulo, const QString& antigo,
                       const QString& gravado) {
  return QStringLiteral("%1: %2 \"%3\" no banco antigo, gravado %4; corrija-o no cadastro.")
      .arg(quem, rotulo, antigo, gravado);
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

QStringList Ressalvas(const entrada::Problemas& problemas) {
  QStringList r;
  for (const entrada::Problema& p : problemas.itens())
    r << p.linha();
  return r;
}

QStringList TabelasQueNomeiamServidores() {
  QStringList r;
  for (const colunas::Coluna* c :
       colunas::QuemNomeia(QStringLiteral("SERVIDORES"), QStringLiteral("IDSERVIDOR")))
    if (c->tabela != u"SERVIDORES" && !r.contains(c->tabela)) r << c->tabela;
  return r;
}

QString TextoDeLinhas(const QString& tabela, int n) {
  return QStringLiteral("%1: %2 %3")
      .arg(tabela)
      .arg(n)
      .arg(n == 1 ? QStringLiteral("linha") : QStringLiteral("linhas"));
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

QString TextoMantidos(const QStringList& mantidos) {
  if (mantidos.isEmpty()) return {};
  return QStringLiteral(
             "Estes registros ficaram como estavam, porque outros registros ainda os nomeiam:\n") +
         mantidos.join(u'\n');
}

}  // namespace imp
