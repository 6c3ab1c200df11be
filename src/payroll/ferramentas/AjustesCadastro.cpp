#include "payroll/ferramentas/AjustesCadastro.h"

#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/ErroFolha.h"
#include "app/dados/Transacao.h"
#include "app/entrada/Gravador.h"
#include "rules/ReservaFolha.h"
#include "rules/TravaServidor.h"

namespace ferramentas {

QString CompletaComZeros(const QString& texto, int largura) {
  return texto.size() >= largura ? texto : QString(largura - texto.size(), u'0') + texto;
}

int AjustaContasCorrentes(bd::Conexao& con, const Progresso& progresso) {
  struct Campo {
    const char* coluna;
    int largura;
  };
  static constexpr Campo kCampos[] = {{"BANCO_AGENCIA", 5},
                                      {"BANCO_AGENCIA_DIGITO", 1},
                                      {"BANCO_CONTA", 12},
                                      {"BANCO_CONTA_DIGITO", 1}};
  bd::Transacao t(con);
  const bd::Linhas linhas = t.consultar(
      QStringLiteral("SELECT IDSERVIDOR, BANCO_AGENCIA, BANCO_AGENCIA_DIGITO, BANCO_CONTA, "
                     "BANCO_CONTA_DIGITO FROM SERVIDORES ORDER BY IDSERVIDOR"));
  bd::Comando atualiza(
      con, QStringLiteral("UPDATE SERVIDORES SET BANCO_AGENCIA = :BANCO_AGENCIA, "
                          "BANCO_AGENCIA_DIGITO = :BANCO_AGENCIA_DIGITO, BANCO_CONTA = "
                          ":BANCO_CONTA, BANCO_CONTA_DIGITO = :BANCO_CONTA_DIGITO WHERE "
                          "IDSERVIDOR = :S"));
  int alterados = 0, feitos = 0;
  for (const bd::Linha& l : linhas) {
    bool mudou = false;
    atualiza.limparParametros();
    atualiza.definir(QStringLiteral("S"), l[0].texto());
    for (int i = 0; i < 4; ++i) {
      const QString antes = l[i + 1].texto();
      const QString depois = CompletaComZeros(antes, kCampos[i].largura);
      mudou = mudou || l[i + 1].nulo() || depois != antes;
      atualiza.definir(QString::fromLatin1(kCampos[i].coluna), depois);
    }
    if (mudou) {
      regras::EscritaDoServidor(con, l[0].texto(), [&] { atualiza.executar(t); });
      ++alterados;
    }
    if (progresso) progresso(++feitos, int(linhas.size()));
  }
  t.confirmar();
  return alterados;
}

std::optional<QString> MesDoAjuste(const QString& texto) {
  const std::optional<int> mes = leitura::LeMes(texto, leitura::Meses::DoAno);
  if (!mes) return std::nullopt;
  return QStringLiteral("%1").arg(*mes, 2, 10, QLatin1Char('0'));
}

int AjustaPccsPeloCargo(bd::Conexao& con, const Periodo& periodo, const Progresso& progresso) {
  const regras::ReservaFolha reserva(con, periodo, Trabalho::AjustaPccs);
  bd::Transacao t(con);
  const bd::Linhas linhas = t.consultar(
      QStringLiteral("SELECT M.IDSERVIDOR, M.IDPCCS, C.IDPCCS, S.SERVIDOR, M.IDCARGO FROM MENSAL M "
                     "LEFT JOIN CARGOS C ON C.IDCARGO = M.IDCARGO "
                     "LEFT JOIN SERVIDORES S ON S.IDSERVIDOR = M.IDSERVIDOR "
                     "WHERE M.MES = :MES AND M.ANO = :ANO ORDER BY M.IDSERVIDOR"),
      periodo);
  // The plan through the checked writer, by its column's declaration: a position naming a plan
  // the register does not have gives none to a month record. Every record is checked before
  // any is written.
  entrada::Problemas problemas;
  entrada::Gravador gravador(con, colunas::Caminho::Cadastro, entrada::Politica::RecusaTudo,
                             problemas);
  QVector<std::pair<QString, entrada::LinhaConferida>> mudancas;
  int feitos = 0;
  for (const bd::Linha& l : linhas) {
    const QString doCargo = l[2].texto();
    if (!doCargo.trimmed().isEmpty() && doCargo != l[1].texto())
      mudancas.append(
          {l[0].texto(),
           gravador.confere(
               QStringLiteral("MENSAL"), {{QStringLiteral("IDPCCS"), doCargo}},
               QStringLiteral("%1 - %2 (cargo %3)")
                   .arg(l[0].texto().trimmed(), l[3].texto().trimmed(), l[4].texto().trimmed()))});
    if (progresso) progresso(++feitos, int(linhas.size()));
  }
  if (problemas.temRecusa())
    throw Recusa(problemas.textoRecusa(QStringLiteral("o ajuste"), {},
                                       QStringLiteral("Nenhum registro mensal foi ajustado.")));
  for (const auto& [servidor, linha] : mudancas)
    regras::EscritaDoServidor(con, servidor, [&] {
      gravador.atualiza(
          t, linha,
          bd::Parametros{{QStringLiteral("IDSERVIDOR"), servidor}}.periodo(periodo).itens());
    });
  t.confirmar();
  return int(mudancas.size());
}

}  // namespace ferramentas
