#include "registers/CadastroSimples.h"

#include "app/naturezas/Colunas.h"

namespace cad {

const QVector<TabelaCodigoNome>& TabelasCodigoNome() {
  static const QVector<TabelaCodigoNome> tabelas = {
      {QStringLiteral("TFrm_Bancos"), QStringLiteral("Bancos"), QStringLiteral("BANCOS"),
       QStringLiteral("IDBANCO"), QStringLiteral("BANCO"), true, QStringLiteral("Banco"),
       QStringLiteral("Código"), QStringLiteral("Banco")},
      {QStringLiteral("TFrm_Vinculos"), QStringLiteral("Vínculos"), QStringLiteral("VINCULO"),
       QStringLiteral("IDVINCULO"), QStringLiteral("VINCULO"), false, QStringLiteral("Vínculo"),
       QStringLiteral("Código"), QStringLiteral("Vínculo")},
      {QStringLiteral("TFrm_Escolaridades"), QStringLiteral("Escolaridades"),
       QStringLiteral("ESCOLARIDADE"), QStringLiteral("IDESCOLARIDADE"),
       QStringLiteral("ESCOLARIDADE"), false, QStringLiteral("Escolaridade"),
       QStringLiteral("Código"), QStringLiteral("Escolaridade")},
      {QStringLiteral("TFrm_Secretarias"), QStringLiteral("Secretarias"),
       QStringLiteral("SECRETARIAS"), QStringLiteral("IDSECRETARIA"), QStringLiteral("SECRETARIA"),
       true, QStringLiteral("Secretaria"), QStringLiteral("IDSECRETARIA"),
       QStringLiteral("SECRETARIA")},
  };
  return tabelas;
}

DescricaoCadastro DescricaoCodigoNome(const QString& classe) {
  for (const TabelaCodigoNome& t : TabelasCodigoNome())
    if (t.classe == classe) return DescricaoCodigoNome(t);
  throw std::invalid_argument("not a code-and-name register: " + classe.toStdString());
}

DescricaoCadastro DescricaoCodigoNome(const TabelaCodigoNome& t) {
  DescricaoCadastro d;
  d.classe = t.classe;
  d.titulo = t.titulo;
  d.dados.tabela = t.tabela;
  d.dados.sql = QStringLiteral("SELECT A.%1, A.%2, A.DIGITADO, A.ULTIMO FROM %3 A WHERE A.%1=:UM")
                    .arg(t.chave, t.nome, t.tabela);
  d.dados.chave = QStringList{t.chave};
  const int largura = colunas::Largura(t.tabela, t.chave);
  if (t.preencher) d.dados.preencherComZeros.insert(t.chave, largura);
  const QString primeiro = QString(largura - 1, u'0') + u'1';
  d.primeiraChave = [primeiro] { return bd::Parametros{{QStringLiteral("UM"), primeiro}}; };
  d.colunaChave = t.chave;
  d.codigoInvalido = QString(largura, u'0');
  CampoTela nome(QStringLiteral("C1"), t.nome, t.rotuloNome);
  nome.caracteresVisiveis = kCaracteresDeNome;
  d.campos = {CampoTela(QStringLiteral("K1"), t.chave, QStringLiteral("Código")), nome};
  d.sqlPesquisa = QStringLiteral("SELECT A.%1, UPPER(A.%2) AS %2 FROM %3 A ORDER BY A.%1")
                      .arg(t.chave, t.nome, t.tabela);
  d.colunasPesquisa = {{t.chave, t.tituloCodigo}, {t.nome, t.tituloNome}};
  if (t.preencher) d.preencherNaPesquisa.insert(t.chave, largura);
  d.sqlPesquisaComposta = QStringLiteral("SELECT %1, %2 FROM %3").arg(t.chave, t.nome, t.tabela);
  d.colunasPesquisaComposta = d.colunasPesquisa;
  return d;
}

}  // namespace cad
