#include "returns/AjusteEscolaridade.h"

#include <QHash>

#include "app/dados/Conexao.h"
#include "app/dados/ErroFolha.h"
#include "app/dados/Transacao.h"
#include "returns/LogRetornos.h"

namespace escolaridade {

QString CodigoRais(const QString& idEscolaridade) {
  static const QHash<QString, QString> tabela = {
      {QStringLiteral("1"), QStringLiteral("05")}, {QStringLiteral("2"), QStringLiteral("04")},
      {QStringLiteral("3"), QStringLiteral("07")}, {QStringLiteral("4"), QStringLiteral("06")},
      {QStringLiteral("5"), QStringLiteral("09")}, {QStringLiteral("6"), QStringLiteral("08")},
      {QStringLiteral("7"), QStringLiteral("05")}};
  return tabela.value(idEscolaridade, QStringLiteral("05"));
}

Resultado Ajusta(bd::Conexao& con, const Progresso& progresso) {
  bd::Linhas servidores;
  {
    bd::Transacao t(con);
    servidores = t.consultar(
        QStringLiteral("SELECT IDSERVIDOR, IDESCOLARIDADE FROM SERVIDORES ORDER BY IDSERVIDOR"));
  }
  Resultado r;
  const int total = int(servidores.size());
  for (int i = 0; i < total; ++i) {
    const bd::Linha& l = servidores[i];
    try {
      bd::Transacao t(con);
      t.executar(
          QStringLiteral("UPDATE SERVIDORES SET ESCOLARIDADERAIS = :RAIS WHERE IDSERVIDOR = :ID"),
          {{QStringLiteral("RAIS"), CodigoRais(l[1].texto())},
           {QStringLiteral("ID"), l[0].texto()}});
      t.confirmar();
      ++r.ajustados;
    } catch (const std::exception& e) {
      RegistraFalha(lcRetornos,
                    QStringLiteral("grau de instrução do servidor %1").arg(l[0].texto()), e);
      ++r.falhas;
      r.naoAjustados << l[0].texto();
    }
    if (progresso) progresso(i + 1, total);
  }
  return r;
}

}  // namespace escolaridade
