#include "returns/AjusteEscolaridade.h"

#include <QHash>

#include "app/dados/Conexao.h"
#include "app/dados/ErroFolha.h"
#include "app/dados/Transacao.h"
#include "app/nucleo/FimDaGravacao.h"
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
      r.maquina = FalhaDaMaquinaDe(e);
    }
    // The connection gone, or the machine at fault, every employee after would fail the same
    // way.
    if (con.perdida() || r.maquina) {
      r.conexaoPerdida = con.perdida();
      r.naoTentados = total - i - 1;
      break;
    }
    if (progresso) progresso(i + 1, total);
  }
  return r;
}

QString TextoDoAjuste(const Resultado& r) {
  const int nao = r.falhas + r.naoTentados;
  const auto servidores = [](int n) {
    return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? QStringLiteral("servidor")
                                                     : QStringLiteral("servidores"));
  };
  if (r.conexaoPerdida)
    return QStringLiteral(
               "Atenção, a conexão com o banco de dados foi perdida durante o ajuste, e ele "
               "parou: o grau de instrução de %1 foi ajustado; o de %2 não. Feche o sistema, "
               "entre de novo e ajuste outra vez.")
        .arg(servidores(r.ajustados), servidores(nao));
  if (r.maquina)
    return QStringLiteral(
               "Atenção, o ajuste parou: %1. O grau de instrução de %2 foi ajustado; o de %3 "
               "não.\n\n%4 Depois, ajuste outra vez.")
        .arg(bd::TextoDaFalha(*r.maquina), servidores(r.ajustados), servidores(nao),
             bd::OQueFazer(*r.maquina));
  if (nao > 0)
    return QStringLiteral(
               "Atenção, o grau de instrução de %1 foi ajustado; o de %2 não pôde ser gravado "
               "(o motivo está no registro do sistema, folha.retornos): %3.")
        .arg(servidores(r.ajustados), servidores(nao), r.naoAjustados.join(QStringLiteral(", ")));
  return QStringLiteral(
             "Procedimento concluído com sucesso!\n\nGrau de instrução da RAIS ajustado pela "
             "escolaridade no cadastro de %1.")
      .arg(servidores(r.ajustados));
}

}  // namespace escolaridade
