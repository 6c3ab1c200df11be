#include "payroll/ferramentas/Reajuste.h"

#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "app/dados/uArredondamento.h"
#include "app/entrada/Gravador.h"
#include "app/nucleo/uFormatacao.h"

namespace ferramentas {

namespace {

const QString kFiltroPlano = QStringLiteral(
    "(CAST(:PPCCS AS VARCHAR(100)) = CAST('0' AS VARCHAR(100)) OR "
    "CAST(R.IDPCCS AS VARCHAR(100)) = CAST(:PPCCS AS VARCHAR(100)))");

QString planoOuTodos(const QString& pccs) {
  return pccs.trimmed().isEmpty() ? QStringLiteral("0") : pccs.trimmed();
}

}  // namespace

ResultadoReajuste AplicaReajuste(bd::Conexao& con, const QString& pccs, bd::Decimal percentual,
                                 const QDate& data) {
  ResultadoReajuste r;
  bd::Transacao t(con);
  // Every reference of the chosen classes, each class's latest-dated first.
  const bd::Linhas linhas = t.consultar(
      QStringLiteral("SELECT R.IDPCCS, R.IDCLASSE, R.IDREFERENCIA, R.N_VALOR, C.CLASSE, R.D_DATA "
                     "FROM REFERENCIAS R JOIN CLASSES C ON C.IDPCCS = R.IDPCCS AND "
                     "C.IDCLASSE = R.IDCLASSE WHERE ") +
          kFiltroPlano +
          QStringLiteral(" ORDER BY R.IDPCCS, R.IDCLASSE, R.D_DATA DESC, R.IDREFERENCIA DESC"),
      {{QStringLiteral("PPCCS"), planoOuTodos(pccs)}});
  // Each new reference through the checked writer: the typed date and the value the typed
  // percentage gives, by their columns' declarations; all checked before any is written.
  entrada::Problemas problemas;
  entrada::Gravador gravador(con, colunas::Caminho::Cadastro, entrada::Politica::RecusaTudo,
                             problemas);
  QVector<entrada::LinhaConferida> novas;
  int inicio = 0;
  const int n = int(linhas.size());
  while (inicio < n) {
    int fim = inicio;
    const auto chave = [&](int i) { return linhas[i][0].texto() + u'|' + linhas[i][1].texto(); };
    while (fim < n && chave(fim) == chave(inicio))
      ++fim;
    const bd::Linha& ultima = linhas[inicio];
    int maior = 0;
    bool numeros = true;
    for (int i = inicio; i < fim; ++i) {
      bool ok = false;
      maior = std::max(maior, int(linhas[i][2].texto().trimmed().toInt(&ok)));
      numeros = numeros && ok;
    }
    const QString classe = QStringLiteral("PCCS %1, classe %2 - %3")
                               .arg(ultima[0].texto().trimmed(), ultima[1].texto().trimmed(),
                                    ultima[4].texto().trimmed());
    if (!numeros || maior >= 9999) {
      r.ignorados.append({ultima[0].texto().trimmed() + u'/' + ultima[1].texto().trimmed(),
                          ultima[4].texto(),
                          QStringLiteral("numeração das referências não numérica ou esgotada")});
    } else {
      const Dinheiro antigo = ultima[3].dinheiro();
      // Other references of the latest date, of other values: the rows do not tell which one
      // is in force, and the adjustment raises this one.
      QStringList empatadas;
      for (int i = inicio; i < fim && linhas[i][5].data() == ultima[5].data(); ++i)
        empatadas << QStringLiteral("%1 (%2)").arg(
            linhas[i][2].texto().trimmed(),
            FormataNumero(kMascaraDinheiro, linhas[i][3].dinheiro()));
      bool diferentes = false;
      for (int i = inicio + 1; i < fim && linhas[i][5].data() == ultima[5].data(); ++i)
        diferentes = diferentes || linhas[i][3].dinheiro() != antigo;
      if (diferentes)
        r.semReferenciaUnica << QStringLiteral(
                                    "%1: %2 referências de %3 (%4); o reajuste elevou só a %5, "
                                    "a de maior código")
                                    .arg(classe)
                                    .arg(empatadas.size())
                                    .arg(ultima[5].data().toString(QStringLiteral("dd/MM/yyyy")),
                                         empatadas.join(QStringLiteral(", ")),
                                         ultima[2].texto().trimmed());
      try {
        const Dinheiro novo = antigo + bd::Percentual(antigo, percentual);
        novas << gravador.confere(QStringLiteral("REFERENCIAS"),
                                  {{QStringLiteral("IDPCCS"), ultima[0].texto()},
                                   {QStringLiteral("IDCLASSE"), ultima[1].texto()},
                                   {QStringLiteral("IDREFERENCIA"),
                                    QStringLiteral("%1").arg(maior + 1, 4, 10, QChar(u'0'))},
                                   {QStringLiteral("N_VALOR"), novo},
                                   {QStringLiteral("D_DATA"), data}},
                                  classe);
      } catch (const bd::ForaDoAlcance&) {
        problemas.recusa(
            classe, QStringLiteral("o percentual %1 leva %2 a um valor que não cabe "
                                   "no sistema")
                        .arg(TextoPercentual(percentual), FormataNumero(kMascaraDinheiro, antigo)));
      }
    }
    inicio = fim;
  }
  if (problemas.temRecusa())
    throw Recusa(problemas.textoRecusa(QStringLiteral("o reajuste"), {},
                                       QStringLiteral("Nenhuma referência foi gravada.")));
  for (const entrada::LinhaConferida& l : novas) {
    gravador.insere(t, l);
    ++r.referencias;
  }
  t.confirmar();
  return r;
}

QString AvisoSemReferenciaUnica(const QStringList& classes) {
  if (classes.isEmpty()) return {};
  return QStringLiteral(
             "Atenção, nestas classes a data mais recente tem referências de valores diferentes, "
             "e as linhas do PCCS não dizem qual está em vigor: o reajuste elevou uma só, e o "
             "cálculo paga a todos da classe o valor dela. Dê a cada salário um PCCS (ou uma "
             "classe) próprio:\n") +
         classes.join(u'\n');
}

ResultadoReajuste ExcluiReajuste(bd::Conexao& con, const QString& pccs, const QDate& data) {
  ResultadoReajuste r;
  bd::Transacao t(con);
  r.referencias = t.executar(
      QStringLiteral("DELETE FROM REFERENCIAS R WHERE R.D_DATA = :DATA AND ") + kFiltroPlano,
      {{QStringLiteral("DATA"), data}, {QStringLiteral("PPCCS"), planoOuTodos(pccs)}});
  t.confirmar();
  return r;
}

}  // namespace ferramentas
