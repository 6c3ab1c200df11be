#include "app/esquema/AtualizacaoBanco.h"

#include "app/dados/Conexao.h"
#include "app/dados/ErroBanco.h"

namespace esquema {

namespace {

// Firebird's status codes. The engine's headers name only some of them; the others are
// its DYN messages, numbered in the comments.
constexpr qint64 kSemAtualizacaoMetadados = 335544351;  // isc_no_meta_update
constexpr qint64 kTabelaJaExiste = 336068740;           // isc_dyn_dup_table
constexpr qint64 kIndiceJaExiste = 336068859;           // isc_dyn_dup_index (keys too)
constexpr qint64 kProcedimentoJaExiste = 336068743;     // DYN 135 "Procedure @1 already exists"
constexpr qint64 kProcedimentoInexistente = 336068748;  // isc_dyn_proc_not_found
constexpr qint64 kChavePrimariaJaExiste = 335544548;    // isc_primary_key_exists
constexpr qint64 kColunasJaSaoChave = 336068734;        // DYN 126 "Same set of columns ..."
// A column that exists is refused as a duplicate row of the catalogue table
// RDB$RELATION_FIELDS, inside the metadata error. The same violation on user data (a key
// that existing rows violate) comes without kSemAtualizacaoMetadados, so it stays a
// real failure.
constexpr qint64 kChaveUnicaViolada = 335544665;  // isc_unique_key_violation

QString umaLinha(QString texto) {
  texto.replace(QLatin1String("\r\n"), QLatin1String(" "));
  texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return texto.simplified();
}

}  // namespace

bool ErroDeComandoJaAplicado(const bd::ErroBanco& e) {
  if (!e.tem(kSemAtualizacaoMetadados)) return false;
  for (qint64 c :
       {kTabelaJaExiste, kIndiceJaExiste, kProcedimentoJaExiste, kProcedimentoInexistente,
        kChavePrimariaJaExiste, kColunasJaSaoChave, kChaveUnicaViolada})
    if (e.tem(c)) return true;
  return false;
}

DesfechoComando AtualizacaoBanco::executar(int numero, QString* mensagem) {
  const QString& sql = ComandosAtualizacao().at(numero - 1);
  try {
    conexao_.executar(sql);
    return DesfechoComando::Executado;
  } catch (const bd::ErroBanco& e) {
    if (ErroDeComandoJaAplicado(e)) return DesfechoComando::JaAplicado;
    if (mensagem) *mensagem = e.texto();
  } catch (const std::exception& e) {
    if (mensagem) *mensagem = QString::fromLocal8Bit(e.what());
  }
  return DesfechoComando::Falhou;
}

QList<FalhaComando> AtualizacaoBanco::executarTodos(const Progresso& antes) {
  QList<FalhaComando> falhas;
  const int n = quantidade();
  for (int i = 1; i <= n; ++i) {
    if (antes) antes(i);
    QString mensagem;
    if (executar(i, &mensagem) == DesfechoComando::Falhou)
      falhas.append({i, ComandosAtualizacao().at(i - 1), mensagem});
  }
  return falhas;
}

QString DescreveFalhas(const QList<FalhaComando>& falhas, int limite) {
  QStringList linhas;
  for (int i = 0; i < falhas.size() && i < limite; ++i)
    linhas.append(
        QStringLiteral("Comando %1: %2").arg(falhas[i].numero).arg(umaLinha(falhas[i].mensagem)));
  if (falhas.size() > limite)
    linhas.append(QStringLiteral("... e mais %1 comando(s).").arg(falhas.size() - limite));
  return linhas.join(QLatin1Char('\n'));
}

}  // namespace esquema
