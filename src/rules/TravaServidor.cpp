#include "rules/TravaServidor.h"

#include "app/dados/Conexao.h"
#include "app/dados/ErroBanco.h"
#include "app/dados/ErroFolha.h"
#include "app/nucleo/Concorrencia.h"
#include "rules/LogRegras.h"

namespace regras {

namespace {

QString quem(const QString& servidor, const QString& nome) {
  return nome.isEmpty() ? servidor : servidor + QStringLiteral(" - ") + nome;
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

QString OServidor(const QString& servidor, const QString& nome) {
  return QStringLiteral("o servidor ") + quem(servidor, nome);
}

QString MensagemServidorEmGravacaoNoCalculo(const QString& servidor, const QString& nome,
                                            const QString& quemSegura) {
  return QStringLiteral(
             "Atenção, o servidor %1 estava sendo gravado %2 quando o cálculo o gravava: não "
             "foi calculado e continua como está. Atualize a folha de novo para calculá-lo.")
      .arg(quem(servidor, nome), quemSegura);
}

void EscritaDoServidor(bd::Conexao& con, const QString& servidor,
                       const std::function<void()>& escrita, const QString& nome) {
  try {
    escrita();
  } catch (const bd::ErroBanco& e) {
    // A writer inserts only keys it found free: one taken now was written meanwhile by
    // another workstation.
    if (!e.conflito() && !e.chaveRepetida()) throw;
    RegistraFalha(lcRegras, QStringLiteral("Gravação do servidor ") + servidor, e);
    throw ServidorEmUso(MensagemDeConflito(
        e, OServidor(servidor, nome.isEmpty() ? NomeDoServidor(con, servidor) : nome.trimmed())));
  }
}

}  // namespace regras
