#include "app/entrada/MesmaPessoa.h"

#include "app/dados/Nomes.h"
#include "app/dados/Transacao.h"
#include "app/naturezas/Natureza.h"

namespace entrada {

namespace {

QString texto(const bd::Valor& v) {
  return v.nulo() ? QString() : v.texto().trimmed();
}

arquivos::Natureza naturezaDaColuna(const QString& tabela, const QString& coluna) {
  const colunas::Coluna* c = colunas::Procura(tabela, coluna);
  return c ? c->natureza : arquivos::Natureza::Nenhuma;
}

arquivos::Natureza naturezaDoDocumento(const ChaveDaPessoa& p) {
  return naturezaDaColuna(p.tabela, p.documento);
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

bool OutraPessoaNoLugar(const Identidade& era, const Identidade& vem) {
  // The document stays where its digits do, none staying none; the name, compared as the
  // files compare names, where the row had one.
  if (era.digitos == vem.digitos) return false;
  const QString nomeEra = arquivos::NomeComparavel(era.nome);
  return nomeEra.isEmpty() || nomeEra != arquivos::NomeComparavel(vem.nome);
}

Impedimentos HistoricoDaPessoa(bd::Transacao& t, const ChaveDaPessoa& p, const bd::Valor& codigo) {
  return TudoQueNomeia(t, LinhaAExcluir{p.tabela, {{p.chave, codigo}}});
}

QString TextoDaOutraPessoaNoLugar(const ChaveDaPessoa& p, const bd::Valor& codigo,
                                  const Identidade& era, const Identidade& vem,
                                  const Impedimentos& historico) {
  QString nomeada = LinhaNomeada(p.tabela, {{p.chave, codigo}});
  if (!nomeada.isEmpty()) nomeada[0] = nomeada[0].toUpper();
  // Without a document of its own the name is all that says who the row is: the document comes
  // first, under the name as it is.
  const QString mesma =
      era.digitos.isEmpty()
          ? QStringLiteral(
                "grave primeiro o %1 dela, com o nome como está, e depois corrija o "
                "nome")
                .arg(p.rotulo)
          : QStringLiteral(
                "mude o nome (um casamento) ou o %1 (um erro de digitação), um de "
                "cada vez")
                .arg(p.rotulo);
  return QStringLiteral(
             "Atenção, gravação cancelada! Nada foi gravado.\n%1 é %2 e passaria a ser %3, outra "
             "pessoa, que ficaria com o que é da primeira: %4.\nOnde é a mesma pessoa, %5; onde "
             "é outra pessoa, cancele e cadastre-a com %6 (\"Novo\").")
      .arg(nomeada, TextoDaIdentidade(p, era), TextoDaIdentidade(p, vem),
           PredicadosDosImpedimentos(historico), mesma, p.codigoNovo);
}

bool NadaDiz(const ChaveDaPessoa& p, const QString& coluna, const bd::Valor& valor) {
  // The register's name column is a name whatever its declaration says of its beginning.
  if (coluna.compare(p.nome, Qt::CaseInsensitive) == 0 && valor.tipo() == bd::Valor::Tipo::Texto)
    return arquivos::Le(arquivos::Natureza::Nome, valor.texto()).vazio;
  return NadaDiz(p.tabela, coluna, valor);
}

QString TextoDoIdentificador(const bd::Valor& valor) {
  if (valor.tipo() == bd::Valor::Tipo::Data)
    return valor.data().toString(QStringLiteral("dd/MM/yyyy"));
  return valor.nulo() ? QString() : valor.texto().trimmed();
}

}  // namespace entrada
