#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// What the yearly returns (DIRF, RAIS) check before they write: the identifiers they carry,
// the dates that decide who enters, one person per CPF. Every fault is gathered and the run is
// refused once, naming each register row to correct; the employees the year paid and the file
// leaves out on purpose are named in the end message instead.
namespace retornos {

// A name as two registers of one person may differ in it: no accents, capitals, single blanks.
QString NomeComparavel(const QString& nome);

// "dd/mm/aaaa".
QString DataBr(const QDate& data);

// An employee row as the checks name it.
struct ServidorNomeado {
  QString id;
  QString nome;
};
// "00000001 - ANA LIMA".
QString Nomeia(const ServidorNomeado& s);
// "00000001 - ANA LIMA: CPF não informado": the employee and what is wrong or why.
QString NomeiaCom(const ServidorNomeado& s, const QString& porque);

// The bonds that carry one identifier (CPF or PIS digits) under names that are not one
// person's (NomeComparavel): one line for each such identifier naming every bond,
// "CPF "111.222.333-96" em nomes diferentes: 00000001 - ANA LIMA; 00000002 - BIA SOUZA".
// `rotulo` says which identifier ("CPF", "PIS").
struct ComIdentificador {
  QString digitos;  // empty: not compared
  QString comoDigitado;
  ServidorNomeado servidor;
};
QStringList MesmoIdentificadorOutroNome(const QVector<ComIdentificador>& vinculos,
                                        const QString& rotulo);

// The faults that refuse a file, gathered in the order they are found.
class Pendencias {
 public:
  // A value of the body's register (or of the dialog): `oque` names it and where it is
  // corrected ("CNPJ do órgão (\"Órgão Público\")"), `problema` what is wrong; nothing when
  // `problema` is empty.
  void doOrgao(const QString& oque, const QString& problema);
  // A fault of an employee's register row; the faults of one employee share his line.
  void doServidor(const ServidorNomeado& s, const QString& problema);
  // A fault of several rows at once (one CPF under two names).
  void deVarios(const QString& linha);

  bool vazia() const { return orgao_.isEmpty() && servidores_.isEmpty() && varios_.isEmpty(); }
  // "Atenção, arquivo não gerado. Corrija e gere de novo:" and one line per fault.
  QString recusa(const QString& arquivo) const;

 private:
  QStringList orgao_;
  QVector<std::pair<QString, QStringList>> servidores_;  // by Nomeia, in order
  QStringList varios_;
};

// An employee the year paid that the file leaves out on purpose, and why.
struct Deixado {
  ServidorNomeado servidor;
  QString motivo;
};
// The part of the end message naming them under `titulo`; empty when there is none.
QString ListaDeixados(const QString& titulo, const QVector<Deixado>& deixados);

// The refusal of a file whose `selecionados` employees had no remuneration in `anoBase`: the
// file would hold their names and no amount.
QString SemFolhaNoAno(const QString& arquivo, qsizetype selecionados, int anoBase);

// Asks before a file is written over an earlier one: false keeps the earlier file and ends
// the run without a message. No question when it is not given.
using ConfirmaSubstituir = std::function<bool(const QString& caminho)>;

}  // namespace retornos
