#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The CPF, PIS and CNPJ the exports carry: what their receiver would refuse (a CPF missing or
// failing its check digits, a PIS or CNPJ failing its own) is noted while the file is
// written. These files publish the register as it is, so they are still written; the end
// message names each employee or register to correct.
namespace exportacao {

// Where the clerk corrects a CNPJ the exports carry: the unit list and the body's CNPJ of the
// installation profile, and a cost centre's unit.
inline const QString kOndeUnidades = QStringLiteral("perfis.ini (ListaOrgaos)");
inline const QString kOndeOrgao = QStringLiteral("perfis.ini (OrgaoCNPJ)");
inline const QString kOndeCentros = QStringLiteral("Centros de Custos");

// "da unidade autônoma 0001".
QString DaUnidade(const QString& codigo);

// What the files of one run carry that the register must correct, in the order met.
class Pendencias {
 public:
  // The employee when his CPF is missing or fails its check digits (each employee once);
  // `qual` names another person's CPF the employee's line carries ("CPF do instituidor").
  void cpf(const QString& matricula, const QString& nome, const QString& cpf,
           const QString& qual = QStringLiteral("CPF"));
  // The employee when his PIS is given and fails its check digit: the layouts that carry it
  // accept an employee without one (empty, or zeros only).
  void pis(const QString& matricula, const QString& nome, const QString& pis,
           const QString& qual = QStringLiteral("PIS"));
  // A CNPJ missing or failing its check digits: `deQuem` "da unidade autônoma 0001", `onde`
  // where the clerk corrects it.
  void cnpj(const QString& cnpj, const QString& deQuem, const QString& onde);

  bool vazia() const { return chaves_.isEmpty() && outras_.isEmpty(); }
  // One line per employee ("0004 - JOSE: CPF "123" inválido") then per register.
  QStringList linhas() const;
  // The paragraph the end message adds; empty when there is nothing to correct.
  QString texto() const;

 private:
  void anota(const QString& matricula, const QString& nome, const QString& problema);

  QStringList chaves_;
  QHash<QString, QString> nomes_;
  QHash<QString, QStringList> problemas_;
  QStringList outras_;
};

}  // namespace exportacao
