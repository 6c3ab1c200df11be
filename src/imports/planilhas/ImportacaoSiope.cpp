#include "imports/planilhas/ImportacaoSiope.h"

#include <QHash>

#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "app/planilha/PlanilhaCsv.h"
#include "imports/planilhas/LogImportacoesPlanilhas.h"

namespace importacoes {

namespace {

const QString kColunaChave = QStringLiteral("A");
const QString kColunaTexto = QStringLiteral("B");

bd::Valor chave(const planilha::PlanilhaCsv& p, int linha, const TabelaSiope& tabela) {
  const QString celula = p.celula(linha, kColunaChave);
  const QString t = celula.trimmed();
  const QString invalido = QStringLiteral("código inválido");
  if (t.isEmpty()) RecusaCelula(linha, kColunaChave, invalido, celula);
  if (!tabela.chaveInteira) {
    if (t.size() > tabela.larguraChave) RecusaCelula(linha, kColunaChave, invalido, celula);
    return t;
  }
  bool ok = false;
  const int n = t.toInt(&ok);
  if (!ok) RecusaCelula(linha, kColunaChave, invalido, celula);
  return n;
}

// The width of the table's text column, as the database declares it.
int largura(bd::Transacao& t, const TabelaSiope& tabela) {
  return int(t.valor(QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF "
                                    "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                    "WHERE RF.RDB$RELATION_NAME = :T AND RF.RDB$FIELD_NAME = :C"),
                     {{QStringLiteral("T"), tabela.tabela}, {QStringLiteral("C"), tabela.texto}})
                 .inteiro());
}

}  // namespace

PlanilhaSiope LeCodigosSiope(const planilha::PlanilhaCsv& p, const TabelaSiope& tabela) {
  PlanilhaSiope lida;
  QHash<QString, qsizetype> vistos;  // code -> its place in lida.codigos
  planilha::ExigeLinhaDeDados(p, 1);
  for (int linha = 1; linha <= p.ultimaLinha(); ++linha) {
    if (p.celula(linha, kColunaChave).trimmed().isEmpty() &&
        p.celula(linha, kColunaTexto).trimmed().isEmpty())
      continue;
    CodigoSiope c{chave(p, linha, tabela), p.celula(linha, kColunaTexto), linha};
    const QString codigo = c.chave.texto();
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
  const int larguraTexto = largura(t, tabela);
  t.executar(QStringLiteral("DELETE FROM ") + tabela.tabela);
  bd::Comando insere(conexao, QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:CHAVE, :TEXTO)")
                                  .arg(tabela.tabela, tabela.chave, tabela.texto));
  GravacaoSiope r;
  for (const CodigoSiope& c : codigos) {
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
    insere.definir({{QStringLiteral("CHAVE"), c.chave},
                    {QStringLiteral("TEXTO"), c.texto.left(larguraTexto)}});
    insere.executar(t);
    ++r.gravados;
    if (progresso) progresso(r.gravados, int(codigos.size()));
  }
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
  if (!ressalvas(lida, gravada)) return m;
  m += QStringLiteral("\n\nAtenção, nem tudo da planilha foi gravado como estava:\n");
  return m + (lida.repetidos + gravada.cortados).join(u'\n');
}

}  // namespace importacoes
