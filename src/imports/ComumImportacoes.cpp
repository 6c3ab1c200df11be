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

}  // namespace

QString ArquivoNaPasta(const QString& nome) {
  return QDir(Global.PastaSistema).filePath(nome);
}

bd::Conexao& AbreAntigo(const QString& nome) {
  TdmPrincipal& dm = modulo();
  dm.ConectaAntigo.fechar();
  const QString arquivo = ArquivoNaPasta(nome);
  // The engine would report a missing file in its own words; the clerk gets the file's name.
  if (!QFileInfo::exists(arquivo))
    throw bd::ErroBanco(QStringLiteral("Arquivo não encontrado: ") + arquivo);
  dm.AbreBancoAntigo(arquivo);
  return dm.ConectaAntigo;
}

void LeTamaril(const std::function<void(bd::Conexao&)>& ler) {
  TdmPrincipal& dm = modulo();
  bd::Conexao& legado = dm.ConectaTamaril;
  const bool abriu = !legado.aberta();
  if (abriu) dm.AbreBancoTamaril();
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
