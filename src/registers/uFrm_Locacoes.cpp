#include "registers/uFrm_Locacoes.h"

#include "registers/CadastroSimples.h"
#include "registers/CampoPesquisa.h"
#include "registers/uFrm_Centros.h"

namespace cad {

ImportacaoLegado ImportacaoLocacoes() {
  // Every imported work place belongs to the first secretariat where it exists; where it does
  // not, the writer stores the work place without one and names it, for the clerk to pick.
  return ImportacaoDeCodigoENome(
      QStringLiteral("LOCACOES"), kSqlLocaisLegados, QStringLiteral("IDLOCACAO"),
      QStringLiteral("LOCACAO"), [] {
        return bd::Parametros{{QStringLiteral("IDSECRETARIA"), QStringLiteral("0001")}};
      });
}

DescricaoCadastro DescricaoLocacoes() {
  // A code-and-name register with the secretariat of each work place.
  DescricaoCadastro d = DescricaoCodigoNome(
      {QStringLiteral("TFrm_Locacoes"), QStringLiteral("Locações"), QStringLiteral("LOCACOES"),
       QStringLiteral("IDLOCACAO"), QStringLiteral("LOCACAO"), true, QStringLiteral("Locação"),
       QStringLiteral("Código"), QStringLiteral("Locação")});
  // The three cost centres of a work place are kept by other windows: this one neither
  // reads nor writes them.
  d.dados.sql = QStringLiteral(
      "SELECT A.IDLOCACAO, A.LOCACAO, A.IDSECRETARIA, S.SECRETARIA, A.DIGITADO, A.ULTIMO "
      "FROM LOCACOES A LEFT JOIN SECRETARIAS S ON S.IDSECRETARIA = A.IDSECRETARIA "
      "WHERE A.IDLOCACAO=:UM");
  AdicionaCampoPesquisa(
      d,
      {QStringLiteral("TFrm_ProcuraSecretarias"),
       {QStringLiteral("C67J"), QStringLiteral("IDSECRETARIA"), QStringLiteral("Cód.Secretaria")},
       {QStringLiteral("DBEdit3"), QStringLiteral("SECRETARIA"), QStringLiteral("Secretaria")},
       QStringLiteral("SpeedButton4"),
       QStringLiteral("&1")});
  // The secretariat is required; its field has no display name, so the message names the
  // column.
  d.verificarObrigatorios = true;

  AdicionaPaginaImportacao(d, ImportacaoLocacoes());
  return d;
}

}  // namespace cad
