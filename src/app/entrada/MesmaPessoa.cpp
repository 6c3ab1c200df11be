#include "app/entrada/MesmaPessoa.h"

#include "app/dados/Nomes.h"
#include "app/naturezas/Natureza.h"

namespace entrada {

namespace {

QString texto(const bd::Valor& v) {
  return v.nulo() ? QString() : v.texto().trimmed();
}

arquivos::Natureza naturezaDoDocumento(const ChaveDaPessoa& p) {
  const colunas::Coluna* c = colunas::Procura(p.tabela, p.documento);
  return c ? c->natureza : arquivos::Natureza::Nenhuma;
}

}  // namespace

Identidade IdentidadeDe(const ChaveDaPessoa& p, const bd::Valor& documento, const bd::Valor& nome) {
  Identidade i{texto(documento), texto(nome), {}};
  // Read as an older column is: a stored CPF that lost its zeros in front is still its owner's.
  const arquivos::Leitura l = arquivos::Le(naturezaDoDocumento(p), i.documento,
                                           arquivos::Origem(arquivos::Forma::ColunaAntiga));
  if (l.problema.isEmpty() && !l.vazio) i.digitos = DigitosDoDocumento(l.valor);
  return i;
}

bool MesmaPessoa(const Identidade& a, const Identidade& b) {
  if (!a.digitos.isEmpty() && !b.digitos.isEmpty()) return a.digitos == b.digitos;
  const QString nomeA = arquivos::NomeComparavel(a.nome), nomeB = arquivos::NomeComparavel(b.nome);
  if (!nomeA.isEmpty() && !nomeB.isEmpty()) return nomeA == nomeB;
  // A missing name or document is missing, not another person's: nothing contradicts.
  return true;
}

QString TextoDaIdentidade(const ChaveDaPessoa& p, const Identidade& i) {
  QString documento;
  if (!i.digitos.isEmpty())
    documento = p.rotulo + u' ' + i.documento;
  else if (DigitosDoDocumento(i.documento).isEmpty())
    documento = QStringLiteral("sem ") + p.rotulo;
  else
    documento = QStringLiteral("%1 \"%2\", que não confere").arg(p.rotulo, i.documento);
  return QStringLiteral("%1 (%2)").arg(i.nome.isEmpty() ? QStringLiteral("sem nome") : i.nome,
                                       documento);
}

}  // namespace entrada
