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
  // Blanks equal '' to the database: they are picked here too.
  for (const bd::Linha& l :
       con.consultar(QStringLiteral("SELECT IDUSUARIO, SENHA FROM USUARIOS WHERE SENHA IS NOT "
                                    "NULL"))) {
    const QString antiga = l[1].texto();
    if (antiga.isEmpty() || SenhaEmHash(antiga)) continue;
    const QString senha = DecodificaSenha(antiga, kChaveSenha);
    if (SenhaEmBranco(antiga) || SenhaEmBranco(senha)) {
      con.executar(QStringLiteral("UPDATE USUARIOS SET SENHA = NULL, CONFIRMA = NULL WHERE "
                                  "IDUSUARIO = CAST(:UM AS VARCHAR(4)) AND SENHA = :ANTIGA"),
                   {{QStringLiteral("UM"), l[0].texto()}, {QStringLiteral("ANTIGA"), antiga}});
      qCWarning(lcNucleo).noquote()
          << QStringLiteral(
                 "O usuário %1 tinha senha em branco na forma antiga e ficou sem "
                 "senha: defina uma com tavor-folha-admin senha.")
                 .arg(l[0].texto());
      continue;
    }
    if (TrocaSenhaAntigaPorHash(con, l[0].texto(), antiga, senha)) ++convertidas;
  }
  // The confirmation was only ever the password again, in the same reversible form; the
  // users register keeps nothing there.
  con.executar(QStringLiteral("UPDATE USUARIOS SET CONFIRMA = NULL WHERE CONFIRMA IS NOT NULL"));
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
  // Cut short (the connection lost, the machine at fault): its failure, the last one, says so.
  if (esquema::AtualizacaoInterrompida(falhas)) return falhas;
  const QString passo = QStringLiteral("Conversão das senhas na forma antiga");
  try {
    ConverteSenhasAntigas(con);
  } catch (const std::exception& e) {
    RegistraFalha(lcNucleo, passo, e);
    falhas.append({esquema::AtualizacaoBanco::quantidade() + 1, passo, TextoDoErro(e)});
  }
  return falhas;
}
