#include "consignments/Credores.h"

#include <QSet>

#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "app/nucleo/uGlobal.h"

namespace consignados {

QList<Credor> Credores(const std::array<int, 6>& bases) {
  return {
      {QStringLiteral("Banco do Brasil"), QStringLiteral("001"), bases[0],
       QStringLiteral("CONSIGNADO - BANCO DO BRASIL")},
      {QStringLiteral("Caixa Econômica Federal"), QStringLiteral("104"), bases[1],
       QStringLiteral("CONSIGNADO - CAIXA ECONÔMICA FEDERAL")},
      {QStringLiteral("Bradesco"), QStringLiteral("237"), bases[2],
       QStringLiteral("CONSIGNADO - BRADESCO ")},
      {QStringLiteral("Bradesco Financiamento"), QStringLiteral("394"), bases[3],
       QStringLiteral("CONSIGNADO - BRADESCO FINANCIAMENTO")},
      {QStringLiteral("BMG"), QStringLiteral("318"), bases[4], QStringLiteral("CONSIGNADO - BMG")},
      {QStringLiteral("BV Financeira"), QStringLiteral("655"), bases[5],
       QStringLiteral("CONSIGNADO - BVFINANCEIRA")},
  };
}

QList<Credor> CredoresDaSessao() {
  return Credores({Global.EventoConsignadoBB, Global.EventoConsignadoCaixa,
                   Global.EventoConsignadoBradesco, Global.EventoConsignadoBradescoFinanciamento,
                   Global.EventoConsignadoBMG, Global.EventoConsignadoBV});
}

QString CodigoEvento(int codigo) {
  return QStringLiteral("%1").arg(codigo, 3, 10, QChar(u'0'));
}

QString NomeEvento(const Credor& credor, int n) {
  static const char* const romanos[] = {"I",  "II",  "III",  "IV", "V",
                                        "VI", "VII", "VIII", "IX", "X"};
  return credor.prefixo + u' ' + QString::fromLatin1(romanos[n - 1]);
}

QStringList ProblemasDasFaixas(const QList<Credor>& credores, const QStringList& eventosSistema) {
  QStringList problemas;
  for (int i = 0; i < credores.size(); ++i) {
    const Credor& c = credores[i];
    const int primeiro = c.evento(1), ultimo = c.evento(kEventosPorCredor);
    const QString faixa =
        QStringLiteral("%1 (%2 a %3)").arg(c.nome, CodigoEvento(primeiro), CodigoEvento(ultimo));
    if (primeiro < 1 || ultimo > 999) {
      problemas << QStringLiteral("%1: eventos fora de 001 a 999").arg(faixa);
      continue;
    }
    for (int j = 0; j < credores.size(); ++j) {
      const Credor& o = credores[j];
      if (j != i && primeiro <= o.evento(kEventosPorCredor) && o.evento(1) <= ultimo)
        problemas << QStringLiteral("%1: eventos em comum com %2").arg(faixa, o.nome);
    }
    QStringList proprios;
    for (const QString& s : eventosSistema) {
      bool ok = false;
      const int n = s.toInt(&ok);
      if (ok && n >= primeiro && n <= ultimo) proprios << s;
    }
    if (!proprios.isEmpty())
      problemas << QStringLiteral("%1: eventos do sistema %2").arg(faixa, proprios.join(u", "));
  }
  return problemas;
}

ResultadoCadastro CadastraEventos(bd::Conexao& conexao, const QList<Credor>& credores,
                                  const Progresso& progresso) {
  ResultadoCadastro r;
  bd::Transacao t(conexao);
  QSet<QString> existentes;
  for (const bd::Linha& l : t.consultar(QStringLiteral("SELECT IDEVENTO FROM EVENTOS")))
    existentes.insert(l[0].texto());
  const int total = int(credores.size()) * kEventosPorCredor;
  int feitos = 0;
  for (const Credor& c : credores) {
    for (int n = 1; n <= kEventosPorCredor; ++n) {
      const int numero = c.evento(n);
      const QString codigo = CodigoEvento(numero);
      if (numero < 0 || numero > 999) {
        ++r.foraDaFaixa;
      } else if (existentes.contains(codigo)) {
        ++r.existentes;
      } else {
        t.executar(
            QStringLiteral("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, CONSIGNADO, CONSIGNAVEL, "
                           "DEDUZCONSIG, AUTOMATICO, DIGITADO, ULTIMO, PRAZADO, PRIORIDADE, "
                           "VINCULACAO_DIRF, TIRASEFIP, TRANSPARENCIA, RESUMO, SIOPE, DEDUZSEFIP) "
                           "VALUES (:CODIGO, :NOME, 'D', 'S', 'N', 'S', 'N', '', '', 'N', 0, 'N', "
                           "'N', '', NULL, NULL, 'N')"),
            {{QStringLiteral("CODIGO"), codigo}, {QStringLiteral("NOME"), NomeEvento(c, n)}});
        existentes.insert(codigo);
        ++r.criados;
      }
      if (progresso) progresso(++feitos, total);
    }
  }
  t.confirmar();
  return r;
}

}  // namespace consignados
