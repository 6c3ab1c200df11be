#pragma once

// Comments are no code: f(const QString& mes, const QString& ano) {"MES", mes}, {"ANO", ano}.
QString linha(const Periodo& periodo, const QString& mesmo);
bool igual(const QString& mesmo, const QString& anotacao);
struct Pedido {
  Periodo periodo;
  int mesesDeCarencia;
};
QString fimDoBimestre(const QString& bimestre, const QString& ano);
auto p = con.primeira(sql, bd::Parametros(periodo)(QStringLiteral("ID"), id));
