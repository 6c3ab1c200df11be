#include "bank/Convenio.h"

#include "app/naturezas/Colunas.h"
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

// The files write a column as wide as it is declared (the columns were made for the files);
// the CEP in its two columns' digits together.
ColunaConvenio campo(const char16_t* coluna, const char16_t* nome, Natureza natureza) {
  const QString c = QString::fromUtf16(coluna);
  const QString tabela = QStringLiteral("CONVENIOS");
  const int largura =
      c == QStringView(kCep1)
          ? colunas::Largura(tabela, c) + colunas::Largura(tabela, QString::fromUtf16(kCep2))
          : colunas::Largura(tabela, c);
  return {c, QString::fromUtf16(nome), largura, natureza};
}

}  // namespace

const QVector<ColunaConvenio>& ColunasConvenio() {
  static const QVector<ColunaConvenio> colunas{
      campo(u"EMPRESA_NUMEROCONVENIO", u"Nº Convênio", doCadastro("EMPRESA_NUMEROCONVENIO")),
      campo(u"AGENCIA", u"Agência", doCadastro("AGENCIA")),
      campo(u"AGENCIA_DIGITO", u"Dígito da agência", doCadastro("AGENCIA_DIGITO")),
      campo(u"CONTACORRENTE", u"Conta Corrente", doCadastro("CONTACORRENTE")),
      campo(u"CONTACORRENTE_DIGITO", u"Dígito da conta corrente",
            doCadastro("CONTACORRENTE_DIGITO")),
      campo(u"EMPRESA", u"Empresa", Natureza::Nome),
      campo(u"EMPRESA_CNPJ", u"CNPJ", doCadastro("EMPRESA_CNPJ")),
      campo(u"EMPRESA_ENDERECO", u"Endereço", Natureza::Texto),
      campo(u"EMPRESA_NUMERO", u"Número", Natureza::Numero),
      campo(u"EMPRESA_BAIRRO", u"Bairro", Natureza::Texto),
      campo(u"EMPRESA_CIDADE", u"Cidade", Natureza::Texto),
      campo(kCep1, u"CEP", Natureza::Cep),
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
