#pragma once

#include <QString>
#include <QVector>
#include <functional>

// The bank agreement (a row of CONVENIOS) as the bank files read it: the columns they write
// at a fixed width, checked when the agreement is saved and again before a file is written,
// so that no file is ever written with a short or long record.
namespace remessa {

struct ColunaConvenio {
  QString coluna;
  QString nome;     // as the messages name it
  int largura = 0;  // exact width the files write
  bool digitos = false;
};

const QVector<ColunaConvenio>& ColunasConvenio();

// The three banks an agreement may be with: code and name.
const QVector<QPair<QString, QString>>& BancosConvenio();
// The name of a bank code; empty for another code.
QString NomeBancoConvenio(const QString& codigo);

// The first column of the agreement (read through `valor`) that a file could not write as
// it stands, with a message naming it; an empty column name when every column fits.
struct ProblemaConvenio {
  QString coluna;
  QString mensagem;
};
ProblemaConvenio VerificaConvenio(const std::function<QString(const QString& coluna)>& valor);

// The refusal of an agreement a file cannot be written from (its company code or agreement
// number short).
QString MensagemConvenio();

}  // namespace remessa
