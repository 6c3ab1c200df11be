#pragma once

#include <QDate>
#include <QStringList>
#include <QVector>

#include "app/dados/Periodo.h"

// The dates of an employment bond as every return that carries them checks them: a bond whose
// dates cannot be true (no admission, born on or after the admission, dismissed before it) would
// be refused by the receiver's validator or declare a plausible wrong history, so each file
// names it the same way.
namespace arquivos {

struct DatasVinculo {
  QDate nascimento, admissao, demissao;  // an invalid date is one not stored
};

// The date of the bond a problem is told on: the one missing, or the one that contradicts the
// admission.
enum class DataDoVinculo { Nascimento, Admissao, Demissao };
struct ProblemaDaData {
  DataDoVinculo data;
  QString texto;
};

// What makes the bond's dates impossible, each as the refusal names it ("data de admissão não
// informada", "data de nascimento 05/03/2001 não é anterior à admissão 01/02/2000", "data de
// demissão 01/01/2019 anterior à admissão 01/02/2019"); empty when they are sound. A missing
// birth date is named only when the file requires one. A date of a year the system does not
// serve is named on itself ("data de admissão: data 02/01/0020 fora dos anos ...") and not
// compared with the others.
QVector<ProblemaDaData> ProblemasDasDatas(const DatasVinculo& datas, bool exigeNascimento);
// The same, as the texts alone.
QStringList ProblemasDatas(const DatasVinculo& datas, bool exigeNascimento);

// A bond a file of the period up to `fim` carries though he was admitted after it ("admitido
// em 01/03/2020, depois do período do arquivo, até 29/02/2020"); empty when he was not, or
// when either date is missing.
QString AdmitidoDepois(const QDate& admissao, const QDate& fim);
// The last day of a file's period; no date for a period above "12" or a null one.
QDate FimDoMes(const Periodo& periodo);

}  // namespace arquivos
