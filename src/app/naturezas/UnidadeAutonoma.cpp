#include "app/naturezas/UnidadeAutonoma.h"

#include "app/naturezas/Natureza.h"
#include "app/naturezas/NaturezasCadastro.h"

namespace arquivos {

namespace {

const QString kSeparador = QStringLiteral(" - ");
constexpr int kLarguraCodigo = 4;
constexpr int kLarguraId = 2;

bool soDigitos(const QString& t) {
  for (const QChar c : t)
    if (c < u'0' || c > u'9') return false;
  return true;
}

}  // namespace

UnidadeAutonoma UnidadeAutonoma::Le(const QString& linha, int numero) {
  UnidadeAutonoma u;
  u.linha = linha;
  u.chave = QStringLiteral("ListaOrgaos%1").arg(numero);
  // Windows drops the blanks that end a value: a line whose last part is empty ends in " -".
  const QString inteira = linha.endsWith(QStringLiteral(" -")) ? linha + u' ' : linha;
  const QStringList partes = inteira.split(kSeparador);
  if (partes.size() < 4) {
    u.problema =
        QStringLiteral("\"%1\" não está no formato código - id - CNPJ - nome").arg(Citado(linha));
    u.problemaNaPartida = u.problema;
    return u;
  }
  u.codigo = partes[0].trimmed();
  u.id = partes[1].trimmed();
  u.nome = partes.mid(3).join(kSeparador).trimmed();
  const QString cnpj = partes[2].trimmed();
  const ParaGuardar lido = ParaOCadastro(QStringLiteral("CENTROS"), QStringLiteral("CNPJ_UA"), cnpj,
                                         Origem{Forma::Perfil});
  u.cnpj = lido.problema.isEmpty() && !lido.vazio ? lido.valor : cnpj;
  QStringList problemas;
  if (u.codigo.isEmpty() || u.codigo.size() > kLarguraCodigo)
    problemas << QStringLiteral("código da unidade \"%1\" deve ter até %2 caracteres")
                     .arg(u.codigo)
                     .arg(kLarguraCodigo);
  if (u.id.size() > kLarguraId || !soDigitos(u.id))
    problemas
        << QStringLiteral("id da unidade \"%1\" deve ter até %2 dígitos").arg(u.id).arg(kLarguraId);
  else
    u.id = u.id.rightJustified(kLarguraId, u'0');
  if (!lido.vazio && !lido.problema.isEmpty()) problemas << lido.problema;
  u.problemaNaPartida = problemas.join(QStringLiteral("; "));
  if (lido.vazio) problemas << NaoInformado(QStringLiteral("CNPJ"));
  if (u.nome.isEmpty()) problemas << NaoInformado(QStringLiteral("nome da unidade"));
  u.problema = problemas.join(QStringLiteral("; "));
  return u;
}

QString UnidadeAutonoma::Linha(const QString& codigo, const QString& id, const QString& cnpj,
                               const QString& nome) {
  return QStringList{codigo, id, cnpj, nome}.join(kSeparador);
}

QString UnidadeAutonoma::recusaDaEscolha() const {
  return QStringLiteral(
             "Atenção, procedimento cancelado! A unidade autônoma escolhida não pode "
             "ser lida de perfis.ini: %1. Corrija a linha no arquivo.")
      .arg(problema);
}

bool UnidadeAutonoma::eh(const QString& codigoUA, const QString& cnpjUA) const {
  if (codigoUA.trimmed() != codigo) return false;
  const Leitura a = arquivos::Le(Natureza::Cnpj, cnpj), b = arquivos::Le(Natureza::Cnpj, cnpjUA);
  if (a.problema.isEmpty() && b.problema.isEmpty() && !a.vazio) return a.valor == b.valor;
  return cnpj == cnpjUA.trimmed();
}

Unidades LeUnidades(const QStringList& linhas) {
  Unidades u;
  for (int i = 0; i < linhas.size(); ++i)
    u << UnidadeAutonoma::Le(linhas[i], i + 1);
  return u;
}

QStringList LinhasDasUnidades(const Unidades& unidades) {
  QStringList l;
  for (const UnidadeAutonoma& u : unidades)
    l << u.linha;
  return l;
}

}  // namespace arquivos
