/*
 * Reads a two-column sheet into a list of codes and texts, then replaces the rows of one database
 * table with that list. LeCodigosSiope takes no connection: it stops at the first cell it refuses
 * and sets repeated codes aside, so ConfirmacaoSiope can put its result to the clerk before
 * anything is written. GravaCodigosSiope checks those codes again through the writer, empties the
 * table and inserts them, all in one transaction. MensagemFimSiope then joins what the reading and
 * the writing left out, cut or kept. The same TabelaSiope must go to all four, as it alone says
 * which table and columns are meant.
 */
#include "imports/planilhas/ImportacaoSiope.h"

#include <QHash>
#include <QSet>

#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "app/entrada/Conferencia.h"
#include "app/entrada/Gravador.h"
#include "app/entrada/Substituicao.h"
#include "app/naturezas/Colunas.h"
#include "app/nucleo/ExclusaoRecusada.h"
#include "app/planilha/Leiautes.h"
#include "app/planilha/PlanilhaCsv.h"
#include "imports/planilhas/LogImportacoesPlanilhas.h"

namespace importacoes {

namespace {

const QString kColunaChave = QStringLiteral("A");
const QString kColunaTexto = QStringLiteral("B");

// The name must be one the table declares: the pointer Procura gives is dereferenced directly.
const colunas::Coluna& coluna(const TabelaSiope& tabela, const QString& nome) {
  return *colunas::Procura(tabela.tabela, nome);
}

// The code as its column keeps it (the text as written, "101" staying "101", or the integer).
bd::Valor chave(const planilha::PlanilhaCsv& p, int linha, const TabelaSiope& tabela) {
  const QString celula = p.celula(linha, kColunaChave);
  const QString t = celula.trimmed();
  const QString invalido = QStringLiteral("código inválido");
  if (t.isEmpty()) RecusaCelula(linha, kColunaChave, invalido, celula);
  const colunas::Coluna& c = coluna(tabela, tabela.chave);
  bd::Valor v = t;
  // An integer key loses its written form: "007" and "7" both become 7, while a text key keeps
  // them as two codes.
  if (!c.texto()) {
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok) RecusaCelula(linha, kColunaChave, invalido, celula);
    v = n;
  }
  const entrada::Conferido r = entrada::Confere(c, v, colunas::Caminho::PlanilhaSiope);
  if (r.recusado())
    RecusaCelula(linha, kColunaChave, invalido + QStringLiteral(": ") + r.recusa, celula);
  return r.valor;
}

// The code's text, composed; a character the database's code page lacks, or a control
// character, refuses it.
QString texto(const planilha::PlanilhaCsv& p, int linha, const TabelaSiope& tabela) {
  const QString celula = p.celula(linha, kColunaTexto);
  const colunas::Coluna& c = coluna(tabela, tabela.texto);
  // Composed before it is cut, because the column's width is compared with the length of this
  // form, here and in GravaCodigosSiope.
  const QString t = entrada::Composto(celula);
  // A text too long is stored cut (GravaCodigosSiope names it): what is checked here is the
  // part that is stored.
  const entrada::Conferido r =
      entrada::Confere(c, c.tamanho > 0 ? t.left(c.tamanho) : t, colunas::Caminho::PlanilhaSiope);
  if (r.recusado()) RecusaCelula(linha, kColunaTexto, r.recusa, celula);
  // The whole text goes back, not the checked part, so that the writing step can still quote what
  // it cuts off.
  return t;
}

}  // namespace

PlanilhaSiope LeCodigosSiope(const planilha::PlanilhaCsv& p, const TabelaSiope& tabela) {
  PlanilhaSiope lida;
  QHash<QString, qsizetype> vistos;  // code -> its place in lida.codigos
  planilha::ExigeLeiaute(p, planilha::kLeiauteSiope);
  // No heading row is skipped: row 1 is read as a code like the others.
  for (int linha = 1; linha <= p.ultimaLinha(); ++linha) {
    // Only a row with both cells blank is passed over; one with a text alone goes on to chave(),
    // which refuses it.
    if (p.celula(linha, kColunaChave).trimmed().isEmpty() &&
        p.celula(linha, kColunaTexto).trimmed().isEmpty())
      continue;
    // Braces evaluate left to right, so when both cells of a row are bad it is the code's that is
    // reported.
    CodigoSiope c{chave(p, linha, tabela), texto(p, linha, tabela), linha};
    const QString codigo = c.chave.texto();
    // With "101" in rows 3 and 8, row 3 stays in codigos and row 8 becomes a line in repetidos
    // that quotes both texts.
    if (const auto i = vistos.constFind(codigo); i != vistos.constEnd()) {
      const CodigoSiope& primeiro = lida.codigos[*i];
      lida.repetidos << QStringLiteral(
                            "Linha %1: código %2 repetido, não importado; fica o da linha %3 "
                            "(\"%4\"), não este (\"%5\").")
                            .arg(linha)
                            .arg(codigo)
                            .arg(primeiro.linha)
                            .arg(primeiro.texto, c.texto);
      continue;
    }
    // The size before the append is the index the new code will have (0 for the first), so this
    // line must stay ahead of the append.
    vistos.insert(codigo, lida.codigos.size());
    lida.codigos << c;
  }
  return lida;
}

QString ConfirmacaoSiope(const TabelaSiope& tabela, const PlanilhaSiope& lida) {
  QString t = ConfirmacaoSubstituicao({tabela.tabela}, int(lida.codigos.size()));
  if (const auto n = lida.repetidos.size(); n == 1)
    t += QStringLiteral(
        " 1 linha repete o código de uma linha anterior e fica de fora (a lista "
        "vem no fim).");
  else if (n > 1)
    t += QStringLiteral(
             " %1 linhas repetem o código de uma linha anterior e ficam de fora (a "
             "lista vem no fim).")
             .arg(n);
  return t;
}

GravacaoSiope GravaCodigosSiope(bd::Conexao& conexao, const TabelaSiope& tabela,
                                const QList<CodigoSiope>& codigos, const Progresso& progresso) {
  bd::Transacao t(conexao);
  GravacaoSiope r;
  const int larguraTexto = coluna(tabela, tabela.texto).tamanho;
  // Through the checked writer, as every inbound row, each checked before anything is deleted:
  // what it refuses and the sheet's check let pass refuses the whole sheet.
  entrada::Problemas problemas;
  entrada::Gravador gravador(conexao, colunas::Caminho::PlanilhaSiope,
                             entrada::Politica::RecusaTudo, problemas);
  QVector<entrada::LinhaConferida> linhas;
  for (const CodigoSiope& c : codigos) {
    // With a column of 50 and a text of 53 characters, the first 50 are stored and the last 3 are
    // quoted in cortados.
    if (c.texto.size() > larguraTexto)
      r.cortados << QStringLiteral(
                        "Linha %1: o texto do código %2 tem %3 caracteres e a coluna %4, %5; "
                        "ficou sem \"%6\".")
                        .arg(c.linha)
                        .arg(c.chave.texto())
                        .arg(c.texto.size())
                        .arg(tabela.texto)
                        .arg(larguraTexto)
                        .arg(c.texto.mid(larguraTexto));
    linhas << gravador.confere(
        tabela.tabela, {{tabela.chave, c.chave}, {tabela.texto, c.texto.left(larguraTexto)}},
        QStringLiteral("linha %1").arg(c.linha));
    // Stops at the first refused row, while the table still has all its rows.
    if (linhas.back().recusada) throw ErroImportacao(problemas.textoRecusa());
  }
  // The rows of codes other registers still name and the sheet no longer has stay, as the
  // declaration's references say.
  QHash<QString, QString> textos;
  // Gives the kept codes their text in the messages below, since they are looked up there by code
  // alone; both sides are trimmed, so m.codigo has to match the trimmed form.
  for (const bd::Linha& l : t.consultar(
           QStringLiteral("SELECT %1, %2 FROM %3").arg(tabela.chave, tabela.texto, tabela.tabela)))
    textos.insert(l[0].texto().trimmed(), l[1].texto().trimmed());
  // With 1, 2 and 3 in the table, 1 and 4 in the sheet and an employee still naming 2, code 2
  // stays, 3 goes, and 1 and 4 are inserted below. A kept code is one the sheet lacks, so the
  // inserts cannot collide with it.
  const entrada::Substituicao substituicao =
      entrada::EsvaziaParaSubstituir(t, gravador, {tabela.tabela, tabela.chave, linhas});
  r.doCadastro = substituicao.doCadastro;
  for (const entrada::Mantida& m : substituicao.mantidas)
    r.mantidos << QStringLiteral("Código %1 (\"%2\") mantido: a planilha não o traz, e %3.")
                      .arg(m.codigo, textos.value(m.codigo),
                           entrada::PredicadosDosImpedimentos(m.quem));
  for (const entrada::LinhaConferida& linha : linhas) {
    gravador.insere(t, linha);
    ++r.gravados;
    // The callback is optional; it gets the rows inserted so far and the total, after each insert.
    if (progresso) progresso(r.gravados, int(codigos.size()));
  }
  // Confirmed only after the last insert, and logged after that, so the log line speaks of rows
  // that are really stored.
  t.confirmar();
  qCInfo(lcImportacoesPlanilhas).noquote()
      << QStringLiteral("%1 importada: %2 códigos.").arg(tabela.tabela).arg(r.gravados);
  return r;
}

QString MensagemFimSiope(const TabelaSiope& tabela, const PlanilhaSiope& lida,
                         const GravacaoSiope& gravada) {
  QString m = gravada.gravados == 1
                  ? QStringLiteral("Tabela %1 importada: 1 código gravado.").arg(tabela.tabela)
                  : QStringLiteral("Tabela %1 importada: %2 códigos gravados.")
                        .arg(tabela.tabela)
                        .arg(gravada.gravados);
  // ressalvas() tests the same four lists as the sections below; a list added to one must be added
  // to the other, or its lines would be dropped here.
  if (!ressalvas(lida, gravada)) return m;
  if (!lida.repetidos.isEmpty() || !gravada.cortados.isEmpty())
    m += QStringLiteral("\n\nAtenção, nem tudo da planilha foi gravado como estava:\n") +
         (lida.repetidos + gravada.cortados).join(u'\n');
  if (!gravada.mantidos.isEmpty())
    m += QStringLiteral(
             "\n\nAtenção, códigos que a planilha não traz e que os cadastros ainda "
             "usam ficaram na tabela; troque-os nos cadastros:\n") +
         gravada.mantidos.join(u'\n');
  if (!gravada.doCadastro.isEmpty())
    m += QStringLiteral("\n\n") + entrada::TextoDoCadastro(gravada.doCadastro);
  return m;
}

}  // namespace importacoes
