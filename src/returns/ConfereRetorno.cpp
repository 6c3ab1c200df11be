#include "returns/ConfereRetorno.h"

namespace retornos {

QString DataBr(const QDate& data) {
  return data.toString(QStringLiteral("dd/MM/yyyy"));
}

QString SemFolhaNoAno(const QString& arquivo, qsizetype selecionados, int anoBase) {
  return QStringLiteral(
             "Atenção, arquivo %1 não gerado: o ano-base %2 não tem folha. Nenhum dos %3 "
             "servidores selecionados tem remuneração no ano; o arquivo só teria os nomes, sem "
             "valores.")
      .arg(arquivo)
      .arg(anoBase)
      .arg(selecionados);
}

}  // namespace retornos
