#include "fora/Fora.h"

QString linha(const QString& mes, const QString& ano);
struct Lote {
  QString descricao;
  QString mes, ano;
};
int m = texto.mid(0, 2).toInt() + mesFolha.trimmed().toInt();
auto l = con.primeira(sql, {{QStringLiteral("MES"), mes}, {QStringLiteral("ANO"), ano}});
