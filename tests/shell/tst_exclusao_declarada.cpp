#include <QDate>
#include <QDialog>
#include <QSet>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "app/entrada/Conferencia.h"
#include "app/entrada/Exclusao.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "app/naturezas/Colunas.h"
#include "app/nucleo/uGlobal.h"
#include "registers/uFrm_Cadastro.h"
#include "registers/uFrm_GrupoCentros.h"
#include "shell/uRegistraJanelas.h"
#include "support/ControlesTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"

// Every reference the declaration gives, one row each, read from the declaration itself: a
// row naming another is stored, and the named row is deleted through the register that keeps
// it (its window's Excluir, or its level of the register's rows for a detail). The delete is
// either refused, naming the row that names it in the declared words, or the naming row goes
// with it, as the reference says; and no row of any reference is left naming a row that is
// gone. A reference declared tomorrow is a row more here.
namespace {

using colunas::AoExcluir;
using colunas::Referencia;

// Where a register deletes the rows of a table: its window and the level holding them.
struct Caminho {
  QString janela;
  QVector<int> nivel;
};

// The n-th sample of a column: a key the tests tell apart, of the column's type and width,
// none a built-in event's code or the session's period but where it must be.
bd::Valor amostra(const colunas::Coluna& c, int n) {
  switch (c.tipo) {
    case colunas::Tipo::Inteiro:
      return bd::Valor(6 + n);
    case colunas::Tipo::Numerico:
      return bd::Valor(bd::Decimal{0, -c.escala});
    case colunas::Tipo::Data:
      return bd::Valor(QDate(2020, 1, n));
    case colunas::Tipo::Blob:
    case colunas::Tipo::BlobBinario:
      return bd::Valor();
    case colunas::Tipo::Texto:
      break;
  }
  const QString nome = c.nomeMaiusculo();
  if (nome == u"MES") return QString::number(n).rightJustified(2, u'0');
  if (nome == u"ANO") return QStringLiteral("2020");
  return QString::number(6 + n).rightJustified(std::min(c.tamanho, 8), u'0');
}

QString emPalavras(const bd::Valor& v) {
  return v.nulo() ? QString() : v.texto().trimmed();
}

// The key column `i` of the row that `valor` of the naming column `i` names, as the declaration
// compares them (its number, for a reference by number); null when it names none.
bd::Valor chaveNomeada(const Referencia& r, int i, const bd::Valor& valor) {
  if (r.forma == colunas::Forma::Igual || valor.nulo()) return valor;
  const QString chave = r.chaveNomeada(i, valor.texto());
  return chave.isEmpty() ? bd::Valor() : bd::Valor(chave);
}
// The value of naming column `i` that names the row whose key column `i` holds `chave`.
bd::Valor valorQueNomeia(const Referencia& r, int i, const bd::Valor& chave) {
  if (r.forma == colunas::Forma::Igual) return chave;
  return bd::Valor(r.valorQueNomeia(i, chave.texto()));
}

}  // namespace

class TstExclusaoDeclarada : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  bd::Conexao& con() { return modulo->conexao(); }
  QHash<QString, Caminho> caminhos;
  // The tables each register holds at a detail level, loaded with the row it shows.
  QHash<QString, QSet<QString>> detalhes;

  // The levels of a register's rows, with their paths.
  void niveis(const cad::DescricaoConjunto& d, const QVector<int>& caminho, const QString& janela) {
    const QString tabela = d.tabela.toUpper();
    if (!caminhos.contains(tabela) || caminho.size() < caminhos[tabela].nivel.size())
      caminhos.insert(tabela, {janela, caminho});
    if (!caminho.isEmpty()) detalhes[janela].insert(tabela);
    for (int i = 0; i < d.detalhes.size(); ++i)
      niveis(d.detalhes[i], caminho + QVector<int>{i}, janela);
  }

  bool existe(const QString& tabela, const bd::Parametros& valores) {
    QStringList onde;
    bd::Parametros p;
    int i = 0;
    for (const auto& [coluna, valor] : valores.itens()) {
      const QString nome = QStringLiteral("P%1").arg(++i);
      onde << QStringLiteral("%1 = :%2").arg(coluna, nome);
      p(nome, valor);
    }
    return con()
               .valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                          .arg(tabela, onde.join(QStringLiteral(" AND "))),
                      p)
               .inteiro() > 0;
  }

  // A row of `tabela` with `dados` and the n-th sample in every other column its table
  // requires; the rows it names stored first, so that it belongs to someone and names no one
  // that is missing.
  bd::Parametros insere(const QString& tabela, const bd::Parametros& dados, int n) {
    const colunas::Tabela* t = colunas::ProcuraTabela(tabela);
    if (!t) qFatal("no table %s", qPrintable(tabela));
    bd::Parametros linha = dados;
    const auto tem = [&linha](const QString& coluna) {
      for (const auto& [nome, valor] : linha.itens())
        if (nome.compare(coluna, Qt::CaseInsensitive) == 0) return true;
      return false;
    };
    for (const colunas::Coluna& c : t->colunas)
      if ((c.naoNula || t->chave.contains(c.nomeMaiusculo())) && !tem(c.nomeMaiusculo()))
        linha(c.nomeMaiusculo(), amostra(c, n));
    for (const Referencia& x : colunas::Referencias()) {
      if (x.tabela != t->nome || (x.nomeada == t->nome && x.chave == t->chave)) continue;
      bd::Parametros nomeada;
      bool todas = true;
      for (int i = 0; i < x.colunas.size(); ++i) {
        bool achou = false;
        for (const auto& [nome, valor] : linha.itens())
          if (nome.compare(x.colunas[i], Qt::CaseInsensitive) == 0) {
            const bd::Valor chave = chaveNomeada(x, i, valor);
            nomeada(x.chave[i], chave);
            achou = !chave.nulo();
          }
        todas = todas && achou;
      }
      if (todas && !existe(x.nomeada, nomeada)) insere(x.nomeada, nomeada, n + 1);
    }
    QStringList colunas, marcas;
    bd::Parametros p;
    int i = 0;
    for (const auto& [nome, valor] : linha.itens()) {
      colunas << nome;
      marcas << QStringLiteral(":V%1").arg(++i);
      p(QStringLiteral("V%1").arg(i), valor);
    }
    con().executar(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(t->nome, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
        p);
    return linha;
  }

  // Every row of every reference that names a row that is not there.
  QStringList orfas() {
    QStringList r;
    for (const Referencia& x : colunas::Referencias()) {
      QStringList cols;
      for (int i = 0; i < x.colunas.size(); ++i)
        cols << QStringLiteral("X.") + x.colunas[i];
      for (const bd::Linha& l : con().consultar(
               QStringLiteral("SELECT %1 FROM %2 X WHERE NOT EXISTS (SELECT 1 FROM %3 N WHERE %4)")
                   .arg(cols.join(QStringLiteral(", ")), x.tabela, x.nomeada,
                        x.liga(QStringLiteral("N"), QStringLiteral("X"))))) {
        bool nomeia = true;
        QStringList valores;
        for (int i = 0; i < x.colunas.size(); ++i) {
          const colunas::Coluna* c = colunas::Procura(x.tabela, x.colunas[i]);
          nomeia = nomeia && !(c ? entrada::NaoNomeia(*c, l[i]) : l[i].nulo());
          valores << emPalavras(l[i]);
        }
        if (nomeia) r << x.nome() + u' ' + valores.join(u'/');
      }
    }
    return r;
  }

  // Deletes the row `chave` of `tabela` as its register does, once `depoisDeAbrir` has run with
  // the row on the screen (a row another workstation adds meanwhile).
  void excluiPeloCadastro(const QString& tabela, const bd::Parametros& chave,
                          const std::function<void()>& depoisDeAbrir) {
    QVERIFY2(caminhos.contains(tabela), qPrintable(tabela + QStringLiteral(": sem cadastro")));
    const Caminho& c = caminhos[tabela];
    std::unique_ptr<QDialog> janela(RegistroDeJanelas::criaJanela(c.janela, nullptr));
    if (auto* grupos = qobject_cast<TFrm_GrupoCentros*>(janela.get())) {
      grupos->dados().abrir({{QStringLiteral("UM"), chave.itens().value(0).second}});
      grupos->show();
      grupos->AtivaDesativa();
      depoisDeAbrir();
      grupos->Excluir();
      return;
    }
    auto* f = dynamic_cast<TFrm_Cadastro*>(janela.get());
    QVERIFY(f);
    const cad::DescricaoCadastro& d = f->descricao();
    if (c.nivel.isEmpty()) {
      bd::Parametros p;
      for (int i = 0; i < chave.itens().size(); ++i)
        p(d.parametrosEscolha.value(i, QStringLiteral("UM")), chave.itens()[i].second);
      f->AbreRegistro(p);
      MostraNavegando(f);
      QVERIFY2(!f->dados().vazio(), qPrintable(c.janela));
      depoisDeAbrir();
      Clica(f, "Botao_Excluir");
      return;
    }
    // A detail: its master loaded by the values the detail takes from it, then the row
    // removed from its level and the master applied, as the register's Salvar writes it.
    const cad::DescricaoConjunto* nivel = &d.dados;
    for (int i : c.nivel)
      nivel = &nivel->detalhes[i];
    QVERIFY(c.nivel.size() == 1);
    const auto valorDe = [&chave](const QString& coluna) {
      for (const auto& [nome, valor] : chave.itens())
        if (nome.compare(coluna, Qt::CaseInsensitive) == 0) return valor;
      return bd::Valor();
    };
    bd::Parametros mestre;
    for (int i = 0; i < d.dados.chave.size(); ++i)
      for (const auto& [deste, doMestre] : nivel->ligacao)
        if (doMestre == d.dados.chave[i])
          mestre(d.parametrosEscolha.value(i, QStringLiteral("UM")), valorDe(deste));
    f->AbreRegistro(mestre);
    MostraNavegando(f);
    cad::Conjunto* linhas = f->nivel(c.nivel);
    QVERIFY(linhas && !linhas->vazio());
    for (int i = 0; i < linhas->quantidade(); ++i) {
      bool essa = true;
      for (const auto& [coluna, valor] : chave.itens())
        essa = essa && cad::MesmoValorGuardado(linhas->valor(i, coluna), valor);
      if (essa) linhas->irPara(i);
    }
    depoisDeAbrir();
    if (cad::ExclusaoImpedida(*linhas, QStringLiteral("Atenção, exclusão cancelada!"))) return;
    linhas->excluir();
    if (!cad::AplicaOuDiz(f->dados(), QStringLiteral("Atenção, exclusão cancelada!"), true))
      f->dados().desfazerPendencias();
  }

 private slots:
  void initTestCase() {
    RegistraJanelas();
    modulo.emplace();
    GravadorMensagens msgs;
    for (const QString& nome : RegistroDeJanelas::janelas()) {
      std::unique_ptr<QDialog> janela(RegistroDeJanelas::criaJanela(nome, nullptr));
      if (auto* f = dynamic_cast<TFrm_Cadastro*>(janela.get()))
        niveis(f->descricao().dados, {}, nome);
      else if (auto* g = qobject_cast<TFrm_GrupoCentros*>(janela.get()))
        niveis(g->dados().descricao(), {}, nome);
    }
    modulo.reset();
  }
  void init() {
    modulo.emplace();
    Insere(con(), PeriodoTeste{});
  }
  void cleanup() { modulo.reset(); }

  void cadaReferencia_data() {
    QTest::addColumn<int>("indice");
    const QVector<Referencia>& todas = colunas::Referencias();
    for (int i = 0; i < todas.size(); ++i)
      QTest::newRow(qPrintable(todas[i].nome() + QStringLiteral(" -> ") + todas[i].nomeada)) << i;
    QVERIFY(todas.size() >= 40);
  }
  void cadaReferencia() {
    QFETCH(int, indice);
    const Referencia& r = colunas::Referencias()[indice];
    const colunas::Tabela* nomeada = colunas::ProcuraTabela(r.nomeada);
    QVERIFY(nomeada);
    // The words a refusal needs, declared.
    QVERIFY2(!r.onde.isEmpty() && !nomeada->umaLinha.isEmpty(), qPrintable(r.nome()));

    // The named row, and one row naming it.
    bd::Parametros chave;
    for (const QString& k : r.chave)
      chave(k, amostra(*colunas::Procura(r.nomeada, k), 1));
    if (!existe(r.nomeada, chave)) insere(r.nomeada, chave, 1);
    bd::Parametros quem;
    for (int i = 0; i < r.colunas.size(); ++i)
      quem(r.colunas[i], valorQueNomeia(r, i, chave.itens()[i].second));
    // The employee register deletes only a bond of a cost centre its user may keep.
    if (r.nomeada == u"SERVIDORES") {
      const QString centro = QStringLiteral("0099");
      con().executar(QStringLiteral("INSERT INTO CENTROS (IDCENTRO) VALUES (:C)"),
                     {{QStringLiteral("C"), centro}});
      if (!existe(QStringLiteral("USUARIOS"),
                  {{QStringLiteral("IDUSUARIO"), QStringLiteral("0001")}}))
        con().executar(QStringLiteral("INSERT INTO USUARIOS (IDUSUARIO) VALUES ('0001')"));
      con().executar(
          QStringLiteral("INSERT INTO USUARIOS_CENTROS (IDUSUARIO, IDCENTRO) VALUES ('0001', :C)"),
          {{QStringLiteral("C"), centro}});
      if (!existe(QStringLiteral("MENSAL"),
                  bd::Parametros(Global.PeriodoFolha)(QStringLiteral("IDSERVIDOR"),
                                                      chave.itens()[0].second)))
        Insere(con(), MensalTeste{.servidor = chave.itens()[0].second.texto(), .centro = centro});
    }
    QCOMPARE(orfas(), QStringList());

    // The naming row is stored once the register shows the named one, as another workstation
    // would: only the declaration knows of it. A detail the register holds with the row (its
    // lists, its dependants) is there before, as the window loads it.
    GravadorMensagens msgs;
    msgs.responder({true, true, true});
    bd::Parametros linha;
    const bool detalhe = detalhes.value(caminhos.value(r.nomeada).janela).contains(r.tabela);
    if (detalhe) linha = insere(r.tabela, quem, 2);
    excluiPeloCadastro(r.nomeada, chave, [&] {
      if (!detalhe) linha = insere(r.tabela, quem, 2);
    });
    const auto valores = [&](const QString& coluna) {
      for (const auto& [nome, valor] : linha.itens())
        if (nome.compare(coluna, Qt::CaseInsensitive) == 0) return emPalavras(valor);
      return QString();
    };
    const QString ditas = msgs.textos().join(u'\n');
    if (r.aoExcluir == AoExcluir::Recusa) {
      QVERIFY2(existe(r.nomeada, chave), qPrintable(ditas));
      QVERIFY2(existe(r.tabela, linha), qPrintable(ditas));
      const QString palavras =
          entrada::LinhaNomeada(r.nomeada, chave) + u' ' + colunas::Preenche(r.onde, valores);
      QVERIFY2(ditas.contains(palavras, Qt::CaseInsensitive),
               qPrintable(palavras + QStringLiteral(" | ") + ditas));
    } else {
      QVERIFY2(!existe(r.nomeada, chave), qPrintable(ditas));
      QVERIFY2(!existe(r.tabela, linha), qPrintable(ditas));
    }
    QCOMPARE(orfas(), QStringList());
  }

  // A row that only tells of the one it names (a consignment line an import did not book, of
  // an employee, an event, a period) holds no delete back: not where a register deletes (above),
  // nor where a tool or an import deletes only the rows nothing names (an event import, the rows
  // an import does not bring again). It goes with the named row.
  void soContaNaoSegura_data() {
    QTest::addColumn<int>("indice");
    const QVector<Referencia>& todas = colunas::Referencias();
    int n = 0;
    for (int i = 0; i < todas.size(); ++i)
      if (todas[i].aoExcluir == AoExcluir::Acompanha) {
        QTest::newRow(qPrintable(todas[i].nome() + QStringLiteral(" -> ") + todas[i].nomeada)) << i;
        ++n;
      }
    // The consignment lines not booked name an employee, an event and a period.
    QVERIFY(n >= 3);
  }
  void soContaNaoSegura() {
    QFETCH(int, indice);
    const Referencia& r = colunas::Referencias()[indice];
    bd::Parametros chave;
    for (const QString& k : r.chave)
      chave(k, amostra(*colunas::Procura(r.nomeada, k), 1));
    if (!existe(r.nomeada, chave)) insere(r.nomeada, chave, 1);
    bd::Parametros quem;
    for (int i = 0; i < r.colunas.size(); ++i)
      quem(r.colunas[i], valorQueNomeia(r, i, chave.itens()[i].second));
    const bd::Parametros linha = insere(r.tabela, quem, 2);
    const entrada::LinhaAExcluir nomeada{r.nomeada, chave};
    bd::Transacao t(con());
    QCOMPARE(entrada::QuemImpede(t, nomeada).size(), 0);
    QCOMPARE(entrada::TudoQueNomeia(t, nomeada).size(), 0);
    QCOMPARE(entrada::Exclui(t, nomeada), 1);
    t.confirmar();
    QVERIFY(!existe(r.nomeada, chave));
    QVERIFY(!existe(r.tabela, linha));
    QCOMPARE(orfas(), QStringList());
  }
};

QTEST_MAIN(TstExclusaoDeclarada)
#include "tst_exclusao_declarada.moc"
