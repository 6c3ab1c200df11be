#include "bank/Convenio.h"

#include "app/naturezas/NaturezasCadastro.h"

namespace remessa {

using arquivos::Natureza;

namespace {

// Literals, not objects: the field names of the files' layouts are read from this table while
// other translation units are still being initialised.
constexpr char16_t kCep1[] = u"EMPRESA_CEP1";
constexpr char16_t kCep2[] = u"EMPRESA_CEP2";

// The kind the register checks an identifier column by whenever a row is saved; the same
// reading here, so that the agreement's window and the files never differ from it.
Natureza doCadastro(const char* coluna) {
  const auto e =
      arquivos::NaturezaDaColuna(QStringLiteral("CONVENIOS"), QString::fromLatin1(coluna), {});
  if (!e) qFatal("CONVENIOS.%s has no kind in the registers", coluna);
  return *e;
}

}  // namespace

const QVector<ColunaConvenio>& ColunasConvenio() {
  static const QVector<ColunaConvenio> colunas{
      {QStringLiteral("EMPRESA_NUMEROCONVENIO"), QStringLiteral("Nº Convênio"), 6,
       doCadastro("EMPRESA_NUMEROCONVENIO")},
      {QStringLiteral("AGENCIA"), QStringLiteral("Agência"), 5, doCadastro("AGENCIA")},
      {QStringLiteral("AGENCIA_DIGITO"), QStringLiteral("Dígito da agência"), 1,
       doCadastro("AGENCIA_DIGITO")},
      {QStringLiteral("CONTACORRENTE"), QStringLiteral("Conta Corrente"), 12,
       doCadastro("CONTACORRENTE")},
      {QStringLiteral("CONTACORRENTE_DIGITO"), QStringLiteral("Dígito da conta corrente"), 1,
       doCadastro("CONTACORRENTE_DIGITO")},
      {QStringLiteral("EMPRESA"), QStringLiteral("Empresa"), 30, Natureza::Nome},
      {QStringLiteral("EMPRESA_CNPJ"), QStringLiteral("CNPJ"), 14, doCadastro("EMPRESA_CNPJ")},
      {QStringLiteral("EMPRESA_ENDERECO"), QStringLiteral("Endereço"), 30, Natureza::Texto},
      {QStringLiteral("EMPRESA_NUMERO"), QStringLiteral("Número"), 5, Natureza::Numero},
      {QStringLiteral("EMPRESA_BAIRRO"), QStringLiteral("Bairro"), 15, Natureza::Texto},
      {QStringLiteral("EMPRESA_CIDADE"), QStringLiteral("Cidade"), 20, Natureza::Texto},
      {QString::fromUtf16(kCep1), QStringLiteral("CEP"), 8, Natureza::Cep},
  };
  return colunas;
}

const ColunaConvenio& ColunaDoConvenio(const QString& coluna) {
  for (const ColunaConvenio& c : ColunasConvenio())
    if (c.coluna == coluna) return c;
  qFatal("CONVENIOS.%s is not a column the bank files write", qPrintable(coluna));
}

QString ValorConvenio(const ColunaConvenio& c, const std::function<QString(const QString&)>& v) {
  if (c.coluna == QStringView(kCep1)) {
    const QString cep1 = v(QString::fromUtf16(kCep1)).trimmed();
    const QString cep2 = v(QString::fromUtf16(kCep2)).trimmed();
    return cep1.isEmpty() && cep2.isEmpty() ? QString() : cep1 + u'-' + cep2;
  }
  return v(c.coluna);
}

QString ProblemaConvenio(const ColunaConvenio& c, const std::function<QString(const QString&)>& v) {
  const QString guardado = ValorConvenio(c, v);
  // A check digit by the agreement's bank: Bradesco's "P", Banco do Brasil's "X".
  const arquivos::Leitura l = arquivos::Le(
      c.natureza, guardado,
      arquivos::Origem{arquivos::Forma::Guardada, v(QStringLiteral("EMPRESA_BANCO_CODIGO"))},
      c.nome);
  // What a file may leave blank (a text of the address) the register requires anyway.
  if (l.vazio) return arquivos::Faltando(c.nome, guardado);
  if (!l.problema.isEmpty()) return l.problema;
  QString problema;
  if (arquivos::DeDigitos(c.natureza))
    arquivos::CabeEm(l.valor, c.largura, c.nome, guardado, &problema);
  else if (c.natureza == Natureza::Digito && l.valor.size() > c.largura)
    problema = QStringLiteral("%1 \"%2\" não cabe nas %3 posições do arquivo")
                   .arg(c.nome, l.valor)
                   .arg(c.largura);
  return problema;
}

arquivos::Dono DonoConvenio(const QString& codigo) {
  const QString c = codigo.trimmed();
  return arquivos::Dono::Cadastro(c.isEmpty() ? QStringLiteral("Convênios")
                                              : QStringLiteral("Convênios, convênio %1").arg(c));
}

arquivos::Dono DonoSecaoBancos() {
  return arquivos::Dono::Cadastro(QStringLiteral("clientes.ini, seção [bancos]"));
}

const QVector<QPair<QString, QString>>& BancosConvenio() {
  static const QVector<QPair<QString, QString>> bancos = [] {
    QVector<QPair<QString, QString>> b;
    for (const arquivos::BancoConhecido& k : arquivos::BancosConhecidos())
      b.append({k.codigo, k.nome});
    return b;
  }();
  return bancos;
}

QString NomeBancoConvenio(const QString& codigo) {
  for (const auto& [c, nome] : BancosConvenio())
    if (c == codigo) return nome;
  return {};
}

}  // namespace remessa
