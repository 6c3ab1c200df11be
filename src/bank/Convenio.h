#pragma once

#include <QString>
#include <QVector>
#include <functional>

#include "app/arquivos/Problemas.h"
#include "app/naturezas/Natureza.h"

// The bank agreement (a row of CONVENIOS) as the bank files read it. Each column the files
// take from it has a kind, which reads and checks it the same way when the agreement is saved
// in "Convênios" and when a file's record carries it, and the width the files write it in.
namespace remessa {

struct ColunaConvenio {
  QString coluna;   // the column; the CEP is kept in two (EMPRESA_CEP1 and EMPRESA_CEP2)
  QString nome;     // as the register's caption and the files' messages name it
  int largura = 0;  // the width the files write it in: its column's
  arquivos::Natureza natureza = arquivos::Natureza::Nenhuma;
};

// The columns the bank files write, each with its kind.
const QVector<ColunaConvenio>& ColunasConvenio();
// One of them by its column; the CEP by "EMPRESA_CEP1".
const ColunaConvenio& ColunaDoConvenio(const QString& coluna);

// A column's value as its kind reads it, from the agreement's columns read through `valor`:
// the CEP is its two columns joined.
QString ValorConvenio(const ColunaConvenio& coluna,
                      const std::function<QString(const QString& coluna)>& valor);

// What is wrong with the agreement's value of `coluna` (read through `valor`): what its kind
// finds, or that it does not fit the width the files write it in. Empty when it is sound.
QString ProblemaConvenio(const ColunaConvenio& coluna,
                         const std::function<QString(const QString& coluna)>& valor);

// The register where the clerk corrects agreement `codigo`: "Convênios, convênio 001".
arquivos::Dono DonoConvenio(const QString& codigo);
// The section of clientes.ini with what the installation gives the bank files beside the
// agreement (the SIACC 240 address, Bradesco's ledger codes).
arquivos::Dono DonoSecaoBancos();

// The three banks an agreement may be with: code and name.
const QVector<QPair<QString, QString>>& BancosConvenio();
// The name of a bank code; empty for another code.
QString NomeBancoConvenio(const QString& codigo);

}  // namespace remessa
