#pragma once

#include <QString>
#include <QStringList>

#include "app/dados/Conexao.h"
#include "app/nucleo/uGlobal.h"
#include "reports/engine/Documento.h"
#include "support/FixturasBanco.h"

// A payroll period as the calculation leaves it, for the tests of the period reports:
// employees, their month records with gross, deductions and net, and their entries; and
// readings of the laid-out pages.
namespace folha_teste {

inline void Cabecalho() {
  Global.NomeEstado = QStringLiteral("ESTADO DE ALAGOAS");
  Global.OrgaoNome = QStringLiteral("PREFEITURA MUNICIPAL");
  Global.TituloRelatorio = QStringLiteral("Resumo");
  Global.CorFaixa1 = QStringLiteral("clSilver");
  Global.CorFaixa2 = QStringLiteral("clWhite");
}

// The month record's totals.
inline void Totais(bd::Conexao& con, const MensalTeste& m, Dinheiro bruto, Dinheiro descontos) {
  con.executar(QStringLiteral("UPDATE MENSAL SET N_BRUTO = :B, N_DESCONTOS = :D, N_LIQUIDO = :L "
                              "WHERE IDSERVIDOR = :ID AND MES = :M AND ANO = :A"),
               {{QStringLiteral("B"), bruto},
                {QStringLiteral("D"), descontos},
                {QStringLiteral("L"), bruto - descontos},
                {QStringLiteral("ID"), m.servidor},
                {QStringLiteral("M"), m.mes},
                {QStringLiteral("A"), m.ano}});
}

// An employee with a month record in the period.
inline void Servidor(bd::Conexao& con, const ServidorTeste& s, MensalTeste m) {
  Insere(con, s);
  m.servidor = s.id;
  Insere(con, m);
}

inline QString Matricula(int n) {
  return QString::number(n).rightJustified(8, u'0');
}

// The texts of every printed band named `banda`, in order, each band's joined by "|".
inline QStringList Bandas(const rel::Documento& d, const QString& banda) {
  QStringList r;
  for (const rel::Pagina& p : d.paginas)
    for (const rel::BandaImpressa& b : p.bandas)
      if (b.nome == banda) r << p.textos(b).join(u'|');
  return r;
}

}  // namespace folha_teste
