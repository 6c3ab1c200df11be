#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace bd {
class Conexao;
}

// A small body for the SICAP exports: unit 0001 (centre 0012, EDUCACAO) and unit 0002
// (centre 0013); employees active in March and April 2020 with entries from February to May.
//   00000001 "ANA & FILHOS <LTDA>", mother "ANA", voter card "123", no PIS, same data both
//            months; entries 101 of 1234,50 and 998 of -15,20 each month.
//   00000002 "JOÃO DA CONCEIÇÃO", no mother, gross pay 1000,00 in March and 2000,00 in April.
//   00000003 SICAP "N", active in unit 0001.
//   00000004 active in unit 0002.
// Every CPF and CNPJ is valid (123.456.781-43 .. 123.456.784-96, 12.345.678/0001-95,
// 98.765.432/0001-98).
namespace cenario_sicap {

inline const QString kCnpj = QStringLiteral("12.345.678/0001-95");
inline const QString kUnidade = QStringLiteral("0001");

void Insere(bd::Conexao& con);

// An element of a record: tag and text.
using Registro = QList<QPair<QString, QString>>;
// The records of a SICAP file, read by an XML parser (the test fails on a malformed file).
QList<Registro> Le(const QString& caminho);
QByteArray Bytes(const QString& caminho);
QString Valor(const Registro& r, const QString& tag);

}  // namespace cenario_sicap
