#include "senhas/Senhas.h"

void Troca(bd::Conexao& con, const QString& codigo, const QString& senha) {
  con.executar(QStringLiteral("UPDATE USUARIOS SET SENHA = :SENHA WHERE ID = :ID"),
               {{QStringLiteral("SENHA"), GeraHashSenha(senha)}, {QStringLiteral("ID"), codigo}});
}

void TrocaMal(bd::Conexao& con, const QString& codigo) {
  const QString id = codigo.trimmed();
  con.executar(QStringLiteral("UPDATE USUARIOS SET SENHA = :SENHA WHERE ID = :ID"),
               {{QStringLiteral("SENHA"), id}, {QStringLiteral("ID"), codigo}});
}
