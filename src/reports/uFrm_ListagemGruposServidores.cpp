#include "reports/uFrm_ListagemGruposServidores.h"

namespace {

constexpr double kColunaCodigo = 0, kLarguraCodigo = 20;
constexpr double kColunaNome = 25;
constexpr double kLarguraMatricula = 20;
constexpr double kAlturaMembro = 4;

}  // namespace

TFrm_ListagemGruposServidores::TFrm_ListagemGruposServidores(bd::Conexao& conexao)
    : TFrm_Relatorio(conexao),
      cdsServidores(conexao,
                    QStringLiteral("SELECT A.IDGRUPO, A.IDSERVIDOR, B.SERVIDOR FROM "
                                   "GRUPOSSERVIDORES A LEFT JOIN SERVIDORES B ON A.IDSERVIDOR = "
                                   "B.IDSERVIDOR ORDER BY A.IDGRUPO, A.IDSERVIDOR")) {
  cdsDados.defineSql(QStringLiteral("SELECT A.IDGRUPO, A.GRUPO FROM GRUPOS A ORDER BY A.IDGRUPO"));
  NomeiaConjunto(QStringLiteral("cdsUsuarios"), cdsDados);
  const double w = LarguraUtil();
  AdicionaColuna(QStringLiteral("Código"), QStringLiteral("IDGRUPO"), kColunaCodigo, kLarguraCodigo,
                 rel::Alinhamento::Centro);
  AdicionaColuna(QStringLiteral("Grupos de Servidores"), QStringLiteral("GRUPO"), kColunaNome,
                 w - kColunaNome);
  DetailBand1->linhaHorizontal(QStringLiteral("LinhaGrupo"), DetailBand1->altura - 0.2, 0, w);

  // Members of a group, after its row; a group without members prints its own row only.
  cdsServidores.ligaPorChave({QStringLiteral("IDGRUPO")});
  QRSubDetail1 = &QR_Relatorio.adicionaSubDetalhe(QStringLiteral("QRSubDetail1"), kAlturaMembro,
                                                  cdsServidores);
  QRSubDetail1->campo(QStringLiteral("IDSERVIDOR"), QStringLiteral("IDSERVIDOR"),
                      QRectF(kColunaNome, 0.3, kLarguraMatricula, 3.5), rel::Arial(7),
                      rel::Alinhamento::Centro);
  QRSubDetail1->campo(QStringLiteral("SERVIDOR"), QStringLiteral("SERVIDOR"),
                      QRectF(kColunaNome + kLarguraMatricula + 5, 0.3,
                             w - kColunaNome - kLarguraMatricula - 5, 3.5),
                      rel::Arial(7));
}

void TFrm_ListagemGruposServidores::DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) {
  // Every group row takes the first row colour.
  FaixaCor = true;
  TFrm_Relatorio::DetailBand1BeforePrint(banda, imprimir);
}
