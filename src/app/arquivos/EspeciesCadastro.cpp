#include "app/arquivos/EspeciesCadastro.h"

#include <QHash>

namespace arquivos {

namespace {

struct Chave {
  const char* tabela;
  const char* coluna;
};

// The columns by table; the responsible's inscription is looked at apart, by its type.
const QHash<QString, Especie>& porColuna() {
  static const QHash<QString, Especie> t = [] {
    const std::pair<Chave, Especie> colunas[] = {
        {{"SERVIDORES", "CPF"}, Especie::Cpf},
        {{"SERVIDORES", "PISPASEP"}, Especie::Pis},
        {{"SERVIDORES", "CEP"}, Especie::Cep},
        {{"SERVIDORES", "TITULO"}, Especie::Titulo},
        {{"SERVIDORES", "BANCO_AGENCIA"}, Especie::Agencia},
        {{"SERVIDORES", "BANCO_AGENCIA_DIGITO"}, Especie::Digito},
        {{"SERVIDORES", "BANCO_CONTA"}, Especie::Conta},
        {{"SERVIDORES", "BANCO_CONTA_DIGITO"}, Especie::Digito},
        {{"SERVIDORES", "PENSAO_CPF"}, Especie::Cpf},
        {{"SERVIDORES", "PENSAO_PISPASEP"}, Especie::Pis},
        {{"DEPENDENTES", "CPF_DEP"}, Especie::Cpf},
        {{"ORGAO", "IDORGAO"}, Especie::Cnpj},
        {{"ORGAO", "CEP_EMPRESA"}, Especie::Cep},
        {{"ORGAO", "TELEFONE_EMPRESA"}, Especie::Telefone},
        {{"ORGAO", "CODIGO_CNAE"}, Especie::Cnae},
        {{"ORGAO", "CODIGO_IBGE"}, Especie::Ibge},
        {{"ORGAO", "CPF_GESTOR"}, Especie::Cpf},
        {{"ORGAO", "CPF_RESPONSAVEL"}, Especie::Cpf},
        {{"ORGAO", "DIRF_RESPONSAVEL_CPF"}, Especie::Cpf},
        {{"ORGAO", "CEP_RESPONSAVEL"}, Especie::Cep},
        {{"ORGAO", "TELEFONE_RESPONSAVEL"}, Especie::Telefone},
        {{"CARGOS", "CBO"}, Especie::Cbo},
        {{"CENTROS", "CNPJ_UA"}, Especie::Cnpj},
        {{"USUARIOS", "CPF"}, Especie::Cpf},
        {{"CONVENIOS", "EMPRESA_CNPJ"}, Especie::Cnpj},
        {{"CONVENIOS", "AGENCIA"}, Especie::Agencia},
        {{"CONVENIOS", "AGENCIA_DIGITO"}, Especie::Digito},
        {{"CONVENIOS", "CONTACORRENTE"}, Especie::Conta},
        {{"CONVENIOS", "CONTACORRENTE_DIGITO"}, Especie::Digito},
        {{"CONVENIOS", "EMPRESA_NUMEROCONVENIO"}, Especie::Convenio},
    };
    QHash<QString, Especie> h;
    for (const auto& [c, e] : colunas)
      h.insert(QString::fromLatin1(c.tabela) + u'.' + QString::fromLatin1(c.coluna), e);
    return h;
  }();
  return t;
}

bool semValor(const QString& v) {
  for (const QChar c : v)
    if (c.isLetterOrNumber()) return false;
  return true;
}

}  // namespace

std::optional<Especie> EspecieDaInscricao(const QString& tipo) {
  const QString t = tipo.toUpper();
  if (t.contains(QStringLiteral("CNPJ"))) return Especie::Cnpj;
  if (t.contains(QStringLiteral("CEI"))) return Especie::Cei;
  if (t.contains(QStringLiteral("CPF"))) return Especie::Cpf;
  return std::nullopt;
}

std::optional<Especie> EspecieDaColuna(const QString& tabela, const QString& coluna,
                                       const std::function<QString(const QString&)>& outraColuna) {
  const QString t = tabela.trimmed().toUpper(), c = coluna.trimmed().toUpper();
  if (t == u"ORGAO" && c == u"INSCRICAO_RESPONSAVEL" && outraColuna) {
    // The SEFIP's type first; the annual returns' when the SEFIP's is not chosen.
    if (auto e = EspecieDaInscricao(outraColuna(QStringLiteral("TIPO_INSC_RESPONSAVEL_SEFIP"))))
      return e;
    return EspecieDaInscricao(outraColuna(QStringLiteral("TIPO_INSC_RESPONSAVEL")));
  }
  const auto i = porColuna().constFind(t + u'.' + c);
  if (i == porColuna().cend()) return std::nullopt;
  return *i;
}

QString ProblemaNoCadastro(Especie especie, const QString& valor, bool zerosSaoVazio) {
  if (semValor(valor)) return {};
  const Leitura l = Le(especie, valor);
  if (l.vazio) return zerosSaoVazio ? QString() : Faltando(Rotulo(especie), valor);
  return l.problema;
}

}  // namespace arquivos
