#include "registers/uFrm_Base_Fixa.h"

#include "app/nucleo/uFormatacao.h"
#include "registers/uFrm_Cadastro.h"

using cad::CampoTela;

cad::DescricaoCadastro DescricaoBaseFixa() {
  cad::DescricaoConjunto fixas;
  fixas.tabela = QStringLiteral("FIXAS");
  fixas.sql = QStringLiteral(
      "SELECT F.IDBASE_FIXA, F.IDFIXA, F.FIXA, F.D_DATA, F.N_VALOR FROM FIXAS F "
      "WHERE F.IDBASE_FIXA = :IDBASE_FIXA ORDER BY F.IDFIXA");
  fixas.chave = QStringList{QStringLiteral("IDBASE_FIXA"), QStringLiteral("IDFIXA")};
  fixas.ligacao = {{QStringLiteral("IDBASE_FIXA"), QStringLiteral("IDBASE_FIXA")}};
  fixas.chaveUnica = true;
  cad::PreencheComZeros(fixas, {QStringLiteral("IDFIXA")});
  fixas.valoresIniciais.insert(QStringLiteral("N_VALOR"), Dinheiro());

  cad::DescricaoCadastro d;
  d.classe = QStringLiteral("TFrm_Base_Fixa");
  d.titulo = QStringLiteral("Bases de Cálculos Fixas");
  d.dados.tabela = QStringLiteral("BASE_FIXA");
  d.dados.sql = QStringLiteral(
      "SELECT A.IDBASE_FIXA, A.BASE_FIXA, A.DIGITADO, A.ULTIMO FROM BASE_FIXA A "
      "WHERE A.IDBASE_FIXA=:UM");
  d.dados.chave = QStringList{QStringLiteral("IDBASE_FIXA")};
  cad::PreencheComZeros(d.dados, {QStringLiteral("IDBASE_FIXA")});
  d.dados.detalhes.append(fixas);
  d.primeiraChave = [] { return bd::Parametros{{QStringLiteral("UM"), QStringLiteral("0001")}}; };
  // A code of zeros is saved like any other.
  d.colunaChave = QStringLiteral("IDBASE_FIXA");
  d.campos = {
      CampoTela(QStringLiteral("K1"), QStringLiteral("IDBASE_FIXA"), QStringLiteral("Código")),
      CampoTela(QStringLiteral("C1"), QStringLiteral("BASE_FIXA"),
                QStringLiteral("Base de Cálculo Fixa"))};

  d.sqlPesquisa = QStringLiteral(
      "SELECT A.IDBASE_FIXA, UPPER(A.BASE_FIXA) AS BASE_FIXA FROM BASE_FIXA A "
      "ORDER BY A.IDBASE_FIXA");
  d.colunasPesquisa = {{QStringLiteral("IDBASE_FIXA"), QStringLiteral("Código")},
                       {QStringLiteral("BASE_FIXA"), QStringLiteral("Base de Cálculo Fixa")}};
  d.preencherNaPesquisa.insert(QStringLiteral("IDBASE_FIXA"),
                               d.dados.preencherComZeros.value(QStringLiteral("IDBASE_FIXA")));
  d.sqlPesquisaComposta = QStringLiteral("SELECT IDBASE_FIXA, BASE_FIXA FROM BASE_FIXA");
  d.colunasPesquisaComposta = d.colunasPesquisa;

  cad::AbaDetalhe valores;
  valores.objeto = QStringLiteral("TabSheet1");
  valores.titulo = QStringLiteral("Valores Fixos");
  valores.caminho = {0};
  valores.grade = QStringLiteral("DBGrid3");
  valores.campos = {
      CampoTela(QStringLiteral("A1"), QStringLiteral("IDFIXA"), QStringLiteral("Código")),
      CampoTela(QStringLiteral("B1"), QStringLiteral("FIXA"), QStringLiteral("Valor Fixo")),
      CampoTela(QStringLiteral("B2"), QStringLiteral("D_DATA"), QStringLiteral("Data"),
                CampoTela::Tipo::Data),
      CampoTela(QStringLiteral("B3"), QStringLiteral("N_VALOR"), QStringLiteral("Valor"),
                CampoTela::Tipo::Valor)};
  valores.colunasGrade = {{QStringLiteral("IDFIXA"), QStringLiteral("Código")},
                          {QStringLiteral("FIXA"), QStringLiteral("Valor Fixo")},
                          {QStringLiteral("D_DATA"), QStringLiteral("Data")},
                          {QStringLiteral("N_VALOR"), QStringLiteral("Valor"), kMascaraDinheiro,
                           Qt::AlignRight | Qt::AlignVCenter}};
  valores.colunaChavePai = QStringLiteral("IDBASE_FIXA");
  valores.mensagemSemPai = QStringLiteral(
      "Atenção, primeiro cadastre a Base de Cálculo Fixa para em seguida cadastrar os valores "
      "fixos");
  d.abas.append(valores);

  return d;
}
