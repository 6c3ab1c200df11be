#include "app/nucleo/uAtualizacaoSenhas.h"

#include "app/dados/Conexao.h"
#include "app/dados/ErroBanco.h"
#include "app/nucleo/LogNucleo.h"
#include "app/nucleo/uCodificaSenha.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uSenhas.h"

bool TrocaSenhaAntigaPorHash(bd::Conexao& con, const QString& codigo, const QString& antiga,
                             const QString& senha) {
  return con.executar(QStringLiteral("UPDATE USUARIOS SET SENHA = :SENHA, CONFIRMA = NULL "
                                     "WHERE IDUSUARIO = CAST(:UM AS VARCHAR(4)) AND SENHA = "
                                     ":ANTIGA"),
                      {{QStringLiteral("SENHA"), GeraHashSenha(senha)},
                       {QStringLiteral("UM"), codigo},
                       {QStringLiteral("ANTIGA"), antiga}}) == 1;
}

int ConverteSenhasAntigas(bd::Conexao& con) {
  int convertidas = 0;
  for (const bd::Linha& l : con.consultar(QStringLiteral(
           "SELECT IDUSUARIO, SENHA FROM USUARIOS WHERE SENHA IS NOT NULL AND SENHA <> ''"))) {
    const QString antiga = l[1].texto();
    if (SenhaEmHash(antiga)) continue;
    if (TrocaSenhaAntigaPorHash(con, l[0].texto(), antiga, DecodificaSenha(antiga, kChaveSenha)))
      ++convertidas;
  }
  if (convertidas > 0)
    qCInfo(lcNucleo).noquote() << QStringLiteral(
                                      "%1 senha(s) na forma antiga guardada(s) como "
                                      "hash.")
                                      .arg(convertidas);
  return convertidas;
}

QList<esquema::FalhaComando> AtualizaBancoDeDados(bd::Conexao& con, const Progresso& antes) {
  esquema::AtualizacaoBanco atualizacao(con);
  QList<esquema::FalhaComando> falhas = atualizacao.executarTodos(antes);
  const QString passo = QStringLiteral("Conversão das senhas na forma antiga");
  try {
    ConverteSenhasAntigas(con);
  } catch (const std::exception& e) {
    RegistraFalha(lcNucleo, passo, e);
    falhas.append({esquema::AtualizacaoBanco::quantidade() + 1, passo, TextoDoErro(e)});
  }
  return falhas;
}
