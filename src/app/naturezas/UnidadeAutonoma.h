#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// An autonomous unit of the installation, as the profile's unit list (`ListaOrgaos`) gives it
// in one line: "<code> - <id> - <CNPJ> - <name>". The line is read here once, by its
// separators and the CNPJ's kind, never by character positions: a CNPJ written without its
// punctuation, or a code or name of another length, still gives each part whole.
namespace arquivos {

struct UnidadeAutonoma {
  QString linha;   // as the profile writes it: what the unit lists show
  QString codigo;  // the unit's code ("0001")
  QString id;      // the unit id, two digits ("01")
  QString cnpj;    // the CNPJ as the registers keep it ("11.222.333/0001-81"); as written
                   // when its kind refuses it, for the files to name it
  QString nome;
  QString chave;  // the profile's key of the line: "ListaOrgaos2"
  // What is wrong in the line ("CNPJ "..." inválido"); empty when sound. A unit with a
  // problem is still listed: the files that take the wrong part refuse it naming the unit.
  QString problema;
  // The part of it the program tells at start-up: what the line has wrong, not what it leaves
  // to fill in (a CNPJ or a name not given, as the installation tool writes a unit without
  // them), which the files that need it name when they are made.
  QString problemaNaPartida;

  // Reads the `numero`-th line (from 1) of the list.
  static UnidadeAutonoma Le(const QString& linha, int numero = 1);
  // The line of a unit, as the installation tool writes it.
  static QString Linha(const QString& codigo, const QString& id, const QString& cnpj,
                       const QString& nome);
  // Whether the line gives the unit's code and CNPJ (whatever their problems, which the files
  // that take them name): a unit chosen that is not is refused, never taken for every unit.
  bool identificada() const { return !codigo.isEmpty() && !cnpj.isEmpty(); }
  // "Atenção, procedimento cancelado! A unidade autônoma escolhida não está no formato ...".
  QString recusaDaEscolha() const;
  // Whether the unit is the one a cost centre names by its code and CNPJ (the CNPJ compared
  // by its digits, whatever its punctuation).
  bool eh(const QString& codigoUA, const QString& cnpjUA) const;
};

using Unidades = QVector<UnidadeAutonoma>;

// The lines of a profile's list, read.
Unidades LeUnidades(const QStringList& linhas);
// The lines as the unit lists show them.
QStringList LinhasDasUnidades(const Unidades& unidades);

}  // namespace arquivos
