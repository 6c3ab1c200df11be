#include "returns/ConfereRetorno.h"

namespace retornos {

QString DataBr(const QDate& data) {
  return data.toString(QStringLiteral("dd/MM/yyyy"));
}

bool VigenteNoAno(const QDate& admissao, const QDate& demissao, int anoBase) {
  return admissao.isValid() && admissao <= QDate(anoBase, 12, 31) &&
         (!demissao.isValid() || demissao >= QDate(anoBase, 1, 1));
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
