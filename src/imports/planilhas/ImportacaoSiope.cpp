#include "imports/planilhas/ImportacaoSiope.h"

#include <QSet>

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

QList<CodigoSiope> LeCodigosSiope(const planilha::PlanilhaCsv& p, const TabelaSiope& tabela) {
  QList<CodigoSiope> codigos;
  QSet<QString> vistos;
  planilha::ExigeLinhaDeDados(p, 1);
  for (int linha = 1; linha <= p.ultimaLinha(); ++linha) {
    if (p.celula(linha, kColunaChave).trimmed().isEmpty() &&
        p.celula(linha, kColunaTexto).trimmed().isEmpty())
      continue;
    CodigoSiope c{chave(p, linha, tabela), p.celula(linha, kColunaTexto)};
    if (vistos.contains(c.chave.texto())) continue;
    vistos.insert(c.chave.texto());
    codigos << c;
  }
  return codigos;
}

int GravaCodigosSiope(bd::Conexao& conexao, const TabelaSiope& tabela,
                      const QList<CodigoSiope>& codigos, const Progresso& progresso) {
  bd::Transacao t(conexao);
  const int larguraTexto = largura(t, tabela);
  t.executar(QStringLiteral("DELETE FROM ") + tabela.tabela);
  bd::Comando insere(conexao, QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:CHAVE, :TEXTO)")
                                  .arg(tabela.tabela, tabela.chave, tabela.texto));
  int feitos = 0;
  for (const CodigoSiope& c : codigos) {
    insere.definir({{QStringLiteral("CHAVE"), c.chave},
                    {QStringLiteral("TEXTO"), c.texto.left(larguraTexto)}});
    insere.executar(t);
    if (progresso) progresso(++feitos, int(codigos.size()));
  }
  t.confirmar();
  qCInfo(lcImportacoesPlanilhas).noquote()
      << QStringLiteral("%1 importada: %2 códigos.").arg(tabela.tabela).arg(codigos.size());
  return int(codigos.size());
}

}  // namespace importacoes
