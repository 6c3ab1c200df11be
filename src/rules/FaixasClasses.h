#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The years of service of a career plan's classes, as the calculation reads them and the
// plan's register checks them. A class takes whole years from its first to its last; adjacent
// classes share the boundary year (0 a 2, 2 a 4, ...), which the lower class takes only on the
// anniversary day itself. A plan whose classes have no years (all 0) has one salary for
// everyone.
namespace regras {

struct FaixaClasse {
  QString classe;  // how the clerk knows it: "0002 - CLASSE II"
  int anoInicial = 0, anoFinal = 0;
};

// How messages name a class: "0002 - CLASSE II", the code alone without a name.
QString NomeDaClasse(const QString& codigo, const QString& nome);

// Whether a class of years `anoInicial` to `anoFinal` takes an employee of `anos` whole years
// who is `dias` days from his anniversary (0: the anniversary day itself). Its final year only
// on that day: on it two adjacent classes both take him, and the first walked pays.
bool ClasseCobre(int anoInicial, int anoFinal, int anos, int dias);

// Whether the class has years (a class of 0 a 0 has none).
bool ClasseComFaixa(int anoInicial, int anoFinal);

// "0001 - CLASSE I: 0 a 2; 0002 - CLASSE II: 2 a 4", each class once, in the order given.
QString DescreveFaixas(const QVector<FaixaClasse>& faixas);

// What the plan's register names at Salvar: each class that ends before it begins, the years
// left without a class before the first or between two classes, and two classes that share
// more than the boundary year. Empty when the classes meet as they should or have no years.
QStringList ProblemasDasFaixas(QVector<FaixaClasse> faixas);

// How classes meet, for the clerk where the years are typed.
QString ComoAsFaixasSeEncontram();

}  // namespace regras
