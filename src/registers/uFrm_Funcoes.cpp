#include "registers/uFrm_Funcoes.h"

#include "app/nucleo/uFormatacao.h"
#include "registers/CadastroSimples.h"

namespace cad {

namespace {

const QString kIdFuncao = QStringLiteral("IDFUNCAO");

DescricaoConjunto comissoes() {
  // A code typed twice in one post is refused when the value is saved on its tab, not later
  // by the database.
  DescricaoConjunto c = DetalheCodificado(
      QStringLiteral("COMISSOES"),
      QStringLiteral("SELECT A.IDFUNCAO, A.IDCOMISSAO, A.COMISSAO, A.D_DATA, A.N_VALOR "
                     "FROM COMISSOES A WHERE A.IDFUNCAO = :IDFUNCAO"),
      {kIdFuncao}, QStringLiteral("IDCOMISSAO"));
  c.valoresIniciais[QStringLiteral("N_VALOR")] = Dinheiro();
  return c;
}

AbaDetalhe abaComissoes() {
  return AbaDeDetalhe(
      QStringLiteral("TabSheet1"), QStringLiteral("Comissões"), {0},
      {CampoTela(QStringLiteral("A1"), QStringLiteral("IDCOMISSAO"), QStringLiteral("Código")),
       CampoTela(QStringLiteral("B1"), QStringLiteral("COMISSAO"), QStringLiteral("Comissão")),
       CampoTela(QStringLiteral("B2"), QStringLiteral("D_DATA"), QStringLiteral("Data"),
                 CampoTela::Tipo::Data),
       CampoTela(QStringLiteral("B3"), QStringLiteral("N_VALOR"), QStringLiteral("Valor"),
                 CampoTela::Tipo::Valor)},
      {{QStringLiteral("IDCOMISSAO"), QStringLiteral("Código")},
       {QStringLiteral("COMISSAO"), QStringLiteral("Comissão")},
       {QStringLiteral("D_DATA"), QStringLiteral("Data")},
       {QStringLiteral("N_VALOR"), QStringLiteral("Valor"), kMascaraDinheiro,
        Qt::AlignRight | Qt::AlignVCenter}},
      kIdFuncao,
      QStringLiteral("Atenção, primeiro cadastre a função para em seguida cadastrar as comissões"));
}

}  // namespace

DescricaoCadastro DescricaoFuncoes() {
  DescricaoCadastro d =
      DescricaoCodigoNome({QStringLiteral("TFrm_Funcoes"), QStringLiteral("Cargos em Comissão"),
                           QStringLiteral("FUNCOES"), kIdFuncao, QStringLiteral("FUNCAO"), true,
                           QStringLiteral("Cargo em Comissão"), QStringLiteral("Código"),
                           QStringLiteral("Cargo em Comissão")});
  d.dados.detalhes.append(comissoes());
  d.abas.append(abaComissoes());
  return d;
}

}  // namespace cad
