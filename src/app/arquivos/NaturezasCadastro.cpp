/*
 * Finds which kind of identifier a register column holds and what is wrong with a value typed into
 * it. NaturezaDaColuna answers from a fixed table of column names, except for the responsible's
 * inscription, whose kind is read from a type caption elsewhere in the same row.
 * ProblemaNoCadastro takes a kind and passes the value to Le, adding only the register's own view
 * of what counts as empty.
 */
#include "app/arquivos/NaturezasCadastro.h"

#include <QHash>

namespace arquivos {

namespace {

struct Chave {
  const char* tabela;
  const char* coluna;
};

// The columns by table; the responsible's inscription is looked at apart, by its type.
const QHash<QString, Natureza>& porColuna() {
  // Built on the first call and only read afterwards, so the iterators taken from it in
  // NaturezaDaColuna stay valid.
  static const QHash<QString, Natureza> t = [] {
    const std::pair<Chave, Natureza> colunas[] = {
        {{"SERVIDORES", "CPF"}, Natureza::Cpf},
        {{"SERVIDORES", "PISPASEP"}, Natureza::Pis},
        {{"SERVIDORES", "CEP"}, Natureza::Cep},
        {{"SERVIDORES", "TITULO"}, Natureza::Titulo},
        {{"SERVIDORES", "BANCO_AGENCIA"}, Natureza::Agencia},
        {{"SERVIDORES", "BANCO_AGENCIA_DIGITO"}, Natureza::Digito},
        {{"SERVIDORES", "BANCO_CONTA"}, Natureza::Conta},
        {{"SERVIDORES", "BANCO_CONTA_DIGITO"}, Natureza::Digito},
        {{"SERVIDORES", "PENSAO_CPF"}, Natureza::Cpf},
        {{"SERVIDORES", "PENSAO_PISPASEP"}, Natureza::Pis},
        {{"DEPENDENTES", "CPF_DEP"}, Natureza::Cpf},
        {{"ORGAO", "IDORGAO"}, Natureza::Cnpj},
        {{"ORGAO", "CEP_EMPRESA"}, Natureza::Cep},
        {{"ORGAO", "TELEFONE_EMPRESA"}, Natureza::Telefone},
        {{"ORGAO", "CODIGO_CNAE"}, Natureza::Cnae},
        {{"ORGAO", "CODIGO_IBGE"}, Natureza::Ibge},
        {{"ORGAO", "CPF_GESTOR"}, Natureza::Cpf},
        {{"ORGAO", "CPF_RESPONSAVEL"}, Natureza::Cpf},
        {{"ORGAO", "DIRF_RESPONSAVEL_CPF"}, Natureza::Cpf},
        {{"ORGAO", "CEP_RESPONSAVEL"}, Natureza::Cep},
        {{"ORGAO", "TELEFONE_RESPONSAVEL"}, Natureza::Telefone},
        {{"CARGOS", "CBO"}, Natureza::Cbo},
        {{"CENTROS", "CNPJ_UA"}, Natureza::Cnpj},
        {{"USUARIOS", "CPF"}, Natureza::Cpf},
        {{"CONVENIOS", "EMPRESA_CNPJ"}, Natureza::Cnpj},
        {{"CONVENIOS", "AGENCIA"}, Natureza::Agencia},
        {{"CONVENIOS", "AGENCIA_DIGITO"}, Natureza::Digito},
        {{"CONVENIOS", "CONTACORRENTE"}, Natureza::Conta},
        {{"CONVENIOS", "CONTACORRENTE_DIGITO"}, Natureza::Digito},
        {{"CONVENIOS", "EMPRESA_NUMEROCONVENIO"}, Natureza::Convenio},
    };
    QHash<QString, Natureza> h;
    // The key is "TABELA.COLUNA". Lookups are put in capitals first, so an entry written here in
    // lower case would never be found.
    for (const auto& [c, e] : colunas)
      h.insert(QString::fromLatin1(c.tabela) + u'.' + QString::fromLatin1(c.coluna), e);
    return h;
  }();
  return t;
}

// True when there is neither letter nor digit, so a mask left unfilled, such as "   .   .   -  ",
// counts as nothing typed.
bool semValor(const QString& v) {
  for (const QChar c : v)
    if (c.isLetterOrNumber()) return false;
  return true;
}

}  // namespace

// Goes by the word in the caption, not by its number: 3 is the CPF in one type list and the CEI in
// the other.
std::optional<Natureza> NaturezaDaInscricao(const QString& tipo) {
  const QString t = tipo.toUpper();
  if (t.contains(QStringLiteral("CNPJ"))) return Natureza::Cnpj;
  if (t.contains(QStringLiteral("CEI"))) return Natureza::Cei;
  if (t.contains(QStringLiteral("CPF"))) return Natureza::Cpf;
  return std::nullopt;
}

std::optional<Natureza> NaturezaDaColuna(
    const QString& tabela, const QString& coluna,
    const std::function<QString(const QString&)>& outraColuna) {
  const QString t = tabela.trimmed().toUpper(), c = coluna.trimmed().toUpper();
  // Without `outraColuna` the inscription falls through to the table, which has no entry for it,
  // and the answer is none.
  if (t == u"ORGAO" && c == u"INSCRICAO_RESPONSAVEL" && outraColuna) {
    // The SEFIP's type first; the annual returns' when the SEFIP's is not chosen.
    if (auto e = NaturezaDaInscricao(outraColuna(QStringLiteral("TIPO_INSC_RESPONSAVEL_SEFIP"))))
      return e;
    return NaturezaDaInscricao(outraColuna(QStringLiteral("TIPO_INSC_RESPONSAVEL")));
  }
  const auto i = porColuna().constFind(t + u'.' + c);
  if (i == porColuna().cend()) return std::nullopt;
  return *i;
}

QString ProblemaNoCadastro(Natureza natureza, const QString& valor, bool zerosSaoVazio) {
  if (semValor(valor)) return {};
  const Leitura l = Le(natureza, valor);
  // Only values with a letter or digit get here, so `vazio` means all zeros: "000.00000.00-0"
  // passes where the register zero-fills the column and is refused elsewhere.
  if (l.vazio) return zerosSaoVazio ? QString() : Faltando(Rotulo(natureza), valor);
  return l.problema;
}

}  // namespace arquivos
