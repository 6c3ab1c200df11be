#include "imports/CopiaBancoAntigo.h"

#include <QSet>
#include <functional>

#include "app/dados/Conexao.h"
#include "app/dados/ErroBanco.h"
#include "app/dados/ErroFolha.h"
#include "app/dados/Transacao.h"
#include "app/entrada/Gravador.h"
#include "app/naturezas/Colunas.h"
#include "imports/LogImportacoes.h"
#include "rules/RegrasEventos.h"
#include "rules/ReservaFolha.h"

namespace imp {

namespace {

struct TabelaCopiada {
  QString tabela;
  QString rotulo;
  QStringList colunas;  // empty: every column both databases share
  // Whether an older row comes when only the built-in events are copied.
  std::function<bool(const bd::Linha&)> doSistema;
};

bool sistema(const bd::Linha& l, const char* coluna) {
  return regras::EventoDoSistema(l[coluna].texto().trimmed());
}

const QVector<TabelaCopiada>& copiadas() {
  static const QVector<TabelaCopiada> t = {
      {QStringLiteral("EVENTOS"),
       QStringLiteral("E V E N T O S"),
       {QStringLiteral("IDEVENTO"), QStringLiteral("EVENTO"), QStringLiteral("TIPO"),
        QStringLiteral("CONSIGNADO"), QStringLiteral("CONSIGNAVEL"), QStringLiteral("DEDUZCONSIG"),
        QStringLiteral("AUTOMATICO"), QStringLiteral("DIGITADO"), QStringLiteral("ULTIMO"),
        QStringLiteral("PRAZADO"), QStringLiteral("PRIORIDADE"), QStringLiteral("VINCULACAO_DIRF"),
        QStringLiteral("TIRASEFIP"), QStringLiteral("TRANSPARENCIA")},
       [](const bd::Linha& l) { return sistema(l, "IDEVENTO"); }},
      {QStringLiteral("EVENTOS_BASE"),
       QStringLiteral("E V E N T O S  B A S E"),
       {QStringLiteral("IDEVENTO"), QStringLiteral("IDEVENTO_BASE")},
       [](const bd::Linha& l) { return sistema(l, "IDEVENTO") && sistema(l, "IDEVENTO_BASE"); }},
      {QStringLiteral("EVENTOS_BASEFIXA"),
       QStringLiteral("E V E N T O S  B A S E F I X A"),
       {QStringLiteral("IDEVENTO"), QStringLiteral("IDBASE_FIXA")},
       // The second column is a fixed-base code, never an event's: the link belongs to its event.
       [](const bd::Linha& l) { return sistema(l, "IDEVENTO"); }},
      {QStringLiteral("EVENTOS_DESCONTO"),
       QStringLiteral("E V E N T O S  D E S C O N T O"),
       {QStringLiteral("IDEVENTO"), QStringLiteral("IDEVENTO_DESCONTO")},
       [](const bd::Linha& l) {
         return sistema(l, "IDEVENTO") && sistema(l, "IDEVENTO_DESCONTO");
       }},
      {QStringLiteral("EVENTOS_PERCENTUAL"),
       QStringLiteral("E V E N T O S  P E R C E N T U A L"),
       {QStringLiteral("IDEVENTO"), QStringLiteral("IDPERCENTUAL"), QStringLiteral("D_DATA"),
        QStringLiteral("N_PERCENTUAL")},
       [](const bd::Linha& l) { return sistema(l, "IDEVENTO"); }},
      {QStringLiteral("BANCOS"), QStringLiteral("B A N C O S"), {}, {}},
  };
  return t;
}

QStringList tabelasDoUsuario(bd::Transacao& t) {
  QStringList r;
  for (const bd::Linha& l :
       t.consultar(QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS "
                                  "WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL")))
    r << l[0].texto();
  return r;
}

// How a problem names an older row: its key, as the table declares it ("050-0001" for an
// event's percentage); its first column where the key is not among those read.
QString chaveDaLinha(const QString& tabela, const QStringList& lidas, const bd::Linha& l) {
  QStringList r;
  if (const colunas::Tabela* t = colunas::ProcuraTabela(tabela))
    for (const QString& k : t->chave) {
      const qsizetype i = lidas.indexOf(k);
      if (i < 0) return l[0].texto().trimmed();
      r << l[int(i)].texto().trimmed();
    }
  return r.isEmpty() ? l[0].texto().trimmed() : r.join(u'-');
}

QStringList esvaziadas(const QStringList& tabelas) {
  QStringList r;
  for (const QString& nome : tabelas)
    if (!TabelasMantidas().contains(nome.trimmed())) r << nome.trimmed();
  return r;
}

}  // namespace

const QStringList& TabelasMantidas() {
  static const QStringList t = {QStringLiteral("USUARIOS"),
                                QStringLiteral("USUARIOS_ACESSOS"),
                                QStringLiteral("EVENTOS"),
                                QStringLiteral("EVENTOS_BASE"),
                                QStringLiteral("EVENTOS_BASEFIXA"),
                                QStringLiteral("EVENTOS_DESCONTO"),
                                QStringLiteral("EVENTOS_PERCENTUAL"),
                                QStringLiteral("BANCOS"),
                                QStringLiteral("INSS"),
                                QStringLiteral("IRRF"),
                                QStringLiteral("RPPS"),
                                QStringLiteral("SFAMILIA_INSS"),
                                QStringLiteral("SFAMILIA_RPPS"),
                                QStringLiteral("BASE_FIXA"),
                                QStringLiteral("FIXAS"),
                                QStringLiteral("ORGAO")};
  return t;
}

const QStringList& TabelasCopiadas() {
  static const QStringList t = [] {
    QStringList r;
    for (const TabelaCopiada& c : copiadas())
      r << c.tabela;
    return r;
  }();
  return t;
}

QStringList TabelasEsvaziadas(bd::Conexao& atual) {
  bd::Transacao t(atual);
  return esvaziadas(tabelasDoUsuario(t));
}

ResultadoCopia CopiaBancoAntigo(bd::Conexao& antigo, bd::Conexao& atual, bool soSistema,
                                const Progresso& progresso,
                                const std::function<void(const QString&)>& rotulo,
                                const MostraLinhas& grades) {
  const QString contexto = QStringLiteral("Cópia do banco antigo");
  ResultadoCopia r;
  entrada::Problemas problemas;
  entrada::Gravador g(atual, colunas::Caminho::BancoAntigo, entrada::Politica::DeixaDeFora,
                      problemas);
  bd::Transacao t(atual);
  // It empties every period: held in this transaction, which deletes the rows the holds lock.
  regras::ReservaTodasAsFolhas(t, atual, Trabalho::CopiaBancoAntigo);
  bd::Transacao ta(antigo);
  const QStringList tabelas = tabelasDoUsuario(t);
  int feitos = 0, total = 0;
  const auto avanca = [&] {
    ++feitos;
    if (progresso) progresso(feitos, total);
  };
  for (const TabelaCopiada& c : copiadas()) {
    if (rotulo) rotulo(c.rotulo);
    QStringList colunas = c.colunas;
    if (colunas.isEmpty()) {
      // Matched by name: the two databases may hold the columns in different orders.
      const QStringList antigas = ColunasDaTabela(ta, c.tabela);
      for (const QString& col : ColunasDaTabela(t, c.tabela))
        if (antigas.contains(col)) colunas << col;
    }
    // The same statement reads the older rows and, for the grid, the current ones.
    const QString comando =
        QStringLiteral("SELECT %1 FROM %2 A").arg(colunas.join(QStringLiteral(", ")), c.tabela);
    bd::Linhas origem;
    LeDoBancoAntigo(kBancoAntigo, [&] { origem = ta.consultar(comando); });
    if (grades.origem) grades.origem({colunas, origem});
    feitos = 0;
    total = int(origem.size()) + 1;
    t.executar(QStringLiteral("DELETE FROM ") + c.tabela);
    g.esvazia(c.tabela);
    avanca();
    for (const bd::Linha& l : origem) {
      if (!soSistema || !c.doSistema || c.doSistema(l)) {
        // Each row checked by its columns as this database declares them: a list naming an
        // event that did not come, a text this database cannot keep.
        entrada::Campos campos;
        for (int i = 0; i < colunas.size(); ++i)
          campos << entrada::Campo{colunas[i], l[i]};
        const QString quem = c.tabela + QStringLiteral(": ") + chaveDaLinha(c.tabela, colunas, l);
        const entrada::LinhaConferida linha = g.confere(c.tabela, campos, quem);
        if (linha.recusada) {
          // Named in the list of what was not stored.
        } else if (g.insereSeNovo(t, linha)) {
          ++r.copiados;
        } else {
          r.deixados << quem;
        }
      }
      avanca();
    }
    if (grades.destino) grades.destino({colunas, t.consultar(comando)});
  }
  const QStringList aEsvaziar = esvaziadas(tabelas);
  feitos = 0;
  total = int(aEsvaziar.size());
  for (const QString& nome : aEsvaziar) {
    try {
      t.executar(QStringLiteral("DELETE FROM ") + Identificador(nome));
    } catch (const bd::ErroBanco& e) {
      if (e.conexaoPerdida()) throw;  // nothing more can be written: the copy ends here
      RegistraFalha(lcImportacoes, contexto + QStringLiteral(": exclusão de ") + nome, e);
      r.naoEsvaziadas << nome;
    }
    avanca();
  }
  r.ressalvas = Ressalvas(problemas);
  // An older database that gave no row (a wrong or empty file) must not empty this one.
  if (r.copiados > 0) t.confirmar();
  return r;
}

}  // namespace imp
