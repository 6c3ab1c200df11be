#include "app/esquema/AtualizacaoBanco.h"

#include <QRegularExpression>

#include "app/dados/Conexao.h"
#include "app/dados/ErroBanco.h"
#include "app/dados/LogDados.h"

namespace esquema {

namespace {

using B = bd::ErroBanco;

// The ADD clauses of "ALTER TABLE t ADD a ..., ADD b ...", each as a statement of its own;
// empty for any other statement and for a single clause. Commas inside parentheses
// (NUMERIC(15,2), a key's columns) or quotes do not split.
QStringList clausulasDeAdicao(const QString& sql) {
  static const QRegularExpression re(
      QStringLiteral(R"(^\s*ALTER\s+TABLE\s+(\S+)\s+ADD\s+(.*)$)"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression add(QStringLiteral(R"(^\s*ADD\s+)"),
                                      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = re.match(sql);
  if (!m.hasMatch()) return {};
  const QString tabela = m.captured(1);
  const QString resto = m.captured(2);
  QStringList clausulas;
  int profundidade = 0;
  bool aspas = false;
  qsizetype inicio = 0;
  for (qsizetype i = 0; i < resto.size(); ++i) {
    const QChar c = resto[i];
    if (c == u'\'') aspas = !aspas;
    if (aspas) continue;
    if (c == u'(') ++profundidade;
    if (c == u')') --profundidade;
    if (c == u',' && profundidade == 0) {
      const QString seguinte = resto.mid(i + 1);
      const QRegularExpressionMatch a = add.match(seguinte);
      if (!a.hasMatch()) continue;
      clausulas.append(resto.mid(inicio, i - inicio).trimmed());
      inicio = i + 1 + a.capturedLength();
      i = inicio - 1;
    }
  }
  clausulas.append(resto.mid(inicio).trimmed());
  if (clausulas.size() < 2) return {};
  QStringList comandos;
  for (const QString& c : clausulas)
    comandos.append(QStringLiteral("ALTER TABLE %1 ADD %2").arg(tabela, c));
  return comandos;
}

QString umaLinha(QString texto) {
  texto.replace(QLatin1String("\r\n"), QLatin1String(" "));
  texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return texto.simplified();
}

}  // namespace

bool ErroDeComandoJaAplicado(const bd::ErroBanco& e) {
  if (!e.tem(B::kSemAtualizacaoMetadados)) return false;
  // A column that exists is refused as a duplicate row of the catalogue table
  // RDB$RELATION_FIELDS, inside the metadata error. The same violation on user data (a key
  // that existing rows violate) comes without kSemAtualizacaoMetadados, so it stays a
  // real failure.
  return e.temAlgum(B::kEstruturaEncontrada) || e.tem(B::kChaveUnicaViolada);
}

DesfechoComando AtualizacaoBanco::executarTexto(int numero, const QString& sql, QString* mensagem) {
  try {
    conexao_.executar(sql);
    return DesfechoComando::Executado;
  } catch (const std::exception& e) {
    const auto* banco = dynamic_cast<const bd::ErroBanco*>(&e);
    if (banco && ErroDeComandoJaAplicado(*banco)) return DesfechoComando::JaAplicado;
    RegistraFalha(lcDados, QStringLiteral("Atualização do banco de dados, comando %1").arg(numero),
                  e);
    if (banco && banco->causaDaMaquina()) maquina_ = std::make_shared<const bd::ErroBanco>(*banco);
    if (mensagem) *mensagem = TextoDoErro(e);
  }
  return DesfechoComando::Falhou;
}

DesfechoComando AtualizacaoBanco::executar(int numero, QString* mensagem) {
  const QString& sql = ComandosAtualizacao().at(numero - 1);
  const DesfechoComando d = executarTexto(numero, sql, mensagem);
  if (d != DesfechoComando::JaAplicado) return d;
  // A statement that adds several columns is refused whole when one of them is there: the
  // others may still be missing, so each is added on its own. Already applied only when
  // every one of them was.
  const QStringList clausulas = clausulasDeAdicao(sql);
  DesfechoComando r = DesfechoComando::JaAplicado;
  for (const QString& clausula : clausulas) {
    QString msg;
    const DesfechoComando dc = executarTexto(numero, clausula, &msg);
    if (dc == DesfechoComando::Falhou) {
      if (r != DesfechoComando::Falhou && mensagem) *mensagem = msg;
      r = DesfechoComando::Falhou;
    } else if (dc == DesfechoComando::Executado && r == DesfechoComando::JaAplicado) {
      r = DesfechoComando::Executado;
    }
  }
  return r;
}

QList<FalhaComando> AtualizacaoBanco::executarTodos(const Progresso& antes) {
  QList<FalhaComando> falhas;
  const int n = quantidade();
  for (int i = 1; i <= n; ++i) {
    if (antes) antes(i, n);
    QString mensagem;
    if (executar(i, &mensagem) == DesfechoComando::Falhou)
      falhas.append({i, ComandosAtualizacao().at(i - 1), mensagem});
    // The connection gone, or the machine at fault, every statement after would fail the
    // same way: the run stops, its last failure saying where.
    if (conexao_.perdida() || maquina_) {
      if (falhas.isEmpty() || falhas.last().numero != i)
        falhas.append({i, ComandosAtualizacao().at(i - 1), mensagem});
      falhas.last().conexaoPerdida = conexao_.perdida();
      falhas.last().maquina = maquina_;
      break;
    }
  }
  return falhas;
}

QString ComandosNaoExecutados(int numero) {
  const int n = AtualizacaoBanco::quantidade();
  const QString quais =
      numero >= n ? QStringLiteral("O comando %1 não foi executado").arg(n)
                  : QStringLiteral("Os comandos %1 a %2 não foram executados").arg(numero).arg(n);
  return quais + QStringLiteral(
                     ": as colunas, tabelas, chaves e procedimentos que eles acrescentam faltam "
                     "no banco de dados.");
}

bool AtualizacaoInterrompida(const QList<FalhaComando>& falhas) {
  return !falhas.isEmpty() && (falhas.last().conexaoPerdida || falhas.last().maquina);
}

QString DescreveFalhas(const QList<FalhaComando>& falhas, int limite) {
  // The statement the connection was lost in did not fail on its own: it is told apart.
  const bool interrompida = AtualizacaoInterrompida(falhas);
  const qsizetype proprias = falhas.size() - (interrompida ? 1 : 0);
  QStringList linhas;
  for (int i = 0; i < proprias && i < limite; ++i)
    linhas.append(
        QStringLiteral("Comando %1: %2").arg(falhas[i].numero).arg(umaLinha(falhas[i].mensagem)));
  if (proprias > limite)
    linhas.append(QStringLiteral("... e mais %1 comando(s).").arg(proprias - limite));
  if (interrompida) {
    if (!linhas.isEmpty()) linhas.append(QString());
    const FalhaComando& ultima = falhas.last();
    if (ultima.maquina) {
      const bd::FalhaDaMaquina f = *ultima.maquina->causaDaMaquina();
      linhas.append(QStringLiteral("O comando %1 parou: %2. %3 ")
                        .arg(ultima.numero)
                        .arg(bd::TextoDaFalha(f), bd::OQueFazer(f)) +
                    ComandosNaoExecutados(ultima.numero));
    } else {
      linhas.append(QStringLiteral("A conexão com o banco de dados foi perdida no comando %1. ")
                        .arg(ultima.numero) +
                    ComandosNaoExecutados(ultima.numero));
    }
  }
  return linhas.join(QLatin1Char('\n'));
}

}  // namespace esquema
