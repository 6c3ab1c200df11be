#include "rules/TravaServidor.h"

#include "app/dados/Conexao.h"
#include "app/dados/ErroFolha.h"
#include "rules/LogRegras.h"

namespace regras {

namespace {

QString quem(const QString& servidor, const QString& nome) {
  return nome.isEmpty() ? servidor : servidor + QStringLiteral(" - ") + nome;
}

// Who stored the employee at the other workstation, as the clerk knows it.
QString outraEstacao(bool emCalculo, const QString& mes, const QString& ano) {
  return emCalculo ? QStringLiteral("pelo cálculo da folha %1/%2 em outra estação de trabalho")
                         .arg(mes, ano)
                   : QStringLiteral("em outra estação de trabalho");
}

}  // namespace

QString SqlTravaMensal(const QString& colunas) {
  return QStringLiteral(
             "SELECT %1 FROM MENSAL WHERE IDSERVIDOR = :S AND MES = :MES AND ANO = :ANO WITH LOCK")
      .arg(colunas);
}

QString NomeDoServidor(bd::Conexao& con, const QString& servidor) {
  try {
    return con
        .valor(QStringLiteral("SELECT SERVIDOR FROM SERVIDORES WHERE IDSERVIDOR = :S"),
               {{QStringLiteral("S"), servidor}})
        .texto()
        .trimmed();
  } catch (const std::exception& e) {
    RegistraFalha(lcRegras, QStringLiteral("Nome do servidor ") + servidor, e);
    return {};
  }
}

QString MensagemServidorEmGravacaoNoCalculo(const QString& servidor, const QString& nome) {
  return QStringLiteral(
             "Atenção, o servidor %1 estava sendo gravado em outra estação de trabalho enquanto "
             "o cálculo o gravava: não foi calculado e continua como foi gravado lá. Atualize a "
             "folha de novo para calculá-lo.")
      .arg(quem(servidor, nome));
}

QString MensagemServidorEmGravacao(const QString& servidor, const QString& nome, bool emCalculo,
                                   const QString& mes, const QString& ano) {
  return QStringLiteral(
             "Atenção, o servidor %1 está sendo gravado %2; nada foi gravado. Tente novamente "
             "em instantes.")
      .arg(quem(servidor, nome), outraEstacao(emCalculo, mes, ano));
}

QString MensagemServidorAlterado(const QString& servidor, const QString& nome, bool emCalculo,
                                 const QString& mes, const QString& ano) {
  return QStringLiteral(
             "Atenção, o servidor %1 foi gravado %2 depois que foi aberto aqui; nada foi "
             "gravado. Cancele, abra-o de novo e refaça a alteração.")
      .arg(quem(servidor, nome), outraEstacao(emCalculo, mes, ano));
}

}  // namespace regras
