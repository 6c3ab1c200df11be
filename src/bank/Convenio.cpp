#include "bank/Convenio.h"

#include <algorithm>

namespace remessa {

const QVector<ColunaConvenio>& ColunasConvenio() {
  static const QVector<ColunaConvenio> colunas{
      {QStringLiteral("EMPRESA_BANCO_CODIGO"), QStringLiteral("Banco"), 3, true},
      {QStringLiteral("EMPRESA_NUMEROCONVENIO"), QStringLiteral("Nº Convênio"), 6, true},
      {QStringLiteral("AGENCIA"), QStringLiteral("Agência"), 5, true},
      {QStringLiteral("AGENCIA_DIGITO"), QStringLiteral("Dígito da agência"), 1, false},
      {QStringLiteral("CONTACORRENTE"), QStringLiteral("Conta Corrente"), 12, true},
      {QStringLiteral("CONTACORRENTE_DIGITO"), QStringLiteral("Dígito da conta corrente"), 1,
       false},
      {QStringLiteral("EMPRESA_CNPJ"), QStringLiteral("CNPJ"), 14, true},
      {QStringLiteral("EMPRESA_NUMERO"), QStringLiteral("Número"), 5, false},
      {QStringLiteral("EMPRESA_CEP1"), QStringLiteral("CEP"), 5, true},
      {QStringLiteral("EMPRESA_CEP2"), QStringLiteral("CEP (parte final)"), 3, true},
      {QStringLiteral("TIPO_COMPROMISSO"), QStringLiteral("Tipo de Compromisso"), 2, true},
      {QStringLiteral("CODIGO_COMPROMISSO"), QStringLiteral("Código do Compromisso"), 4, true},
  };
  return colunas;
}

const QVector<QPair<QString, QString>>& BancosConvenio() {
  static const QVector<QPair<QString, QString>> bancos{
      {QStringLiteral("001"), QStringLiteral("Banco do Brasil")},
      {QStringLiteral("104"), QStringLiteral("Caixa Econômica Federal")},
      {QStringLiteral("237"), QStringLiteral("Bradesco")},
  };
  return bancos;
}

QString NomeBancoConvenio(const QString& codigo) {
  for (const auto& [c, nome] : BancosConvenio())
    if (c == codigo) return nome;
  return {};
}

ProblemaConvenio VerificaConvenio(const std::function<QString(const QString& coluna)>& valor) {
  for (const ColunaConvenio& c : ColunasConvenio()) {
    const QString v = valor(c.coluna);
    if (c.digitos &&
        !std::all_of(v.cbegin(), v.cend(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; }))
      return {
          c.coluna,
          QStringLiteral("Atenção, o campo %1 do convênio aceita somente números!").arg(c.nome)};
    if (v.size() != c.largura)
      return {c.coluna, QStringLiteral("Atenção, o campo %1 do convênio deve ter %2 posições!")
                            .arg(c.nome)
                            .arg(c.largura)};
  }
  return {};
}

QString MensagemConvenio() {
  return QStringLiteral("Convênio inválido, Procedimento cancelado!");
}

}  // namespace remessa
