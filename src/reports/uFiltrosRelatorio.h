#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The standard filter block of the forms the report selector opens: nine parameters,
// each switched off by the value '0', all bound as parameters of the query.
struct FiltrosRelatorio {
  QString PSERVIDOR = QStringLiteral("0");
  QString PSITUACAO = QStringLiteral("0");
  QString PCARGO = QStringLiteral("0");
  QString PCENTRO = QStringLiteral("0");
  QString PLOCACAO = QStringLiteral("0");
  QString PPCCS = QStringLiteral("0");
  QString PVINCULO = QStringLiteral("0");
  QString PBANCO = QStringLiteral("0");
  QString PGRUPOSERVIDORES = QStringLiteral("0");

  // Name and value of each of the nine, in the order above.
  QList<QPair<QString, QString>> valores() const;
};

// The columns the nine clauses compare (qualified names written in the form's code).
struct ColunasFiltro {
  QString servidor;  // PSERVIDOR, and the employee of the group filter
  QString situacao;  // PSITUACAO
  QString cargo;     // PCARGO
  QString centro;    // PCENTRO
  QString locacao;   // PLOCACAO
  QString pccs;      // PPCCS
  QString vinculo;   // PVINCULO
  QString banco;     // PBANCO

  // The usual columns: the employee's IDSERVIDOR, IDVINCULO and IDBANCO from the alias
  // of SERVIDORES, the month record's SITUACAO, IDCARGO, IDCENTRO, IDLOCACAO and IDPCCS
  // from the alias of MENSAL.
  static ColunasFiltro Padrao(const QString& servidores, const QString& mensal);
};

// One clause: true when the parameter is '0' or when the column equals the parameter.
// The parameter is typed (VARCHAR(100), so a value longer than the column is no error) and
// the column is compared as it is, so the database can use the column's index.
QString ClausulaFiltro(const QString& parametro, const QString& coluna);

// The nine clauses joined with AND (no leading AND), each as ClausulaFiltro; the group
// filter asks instead that the employee belong to the group in GRUPOSSERVIDORES.
QString BlocoFiltroPadrao(const ColunasFiltro& colunas);
