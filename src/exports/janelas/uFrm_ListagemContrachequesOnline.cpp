/*
 * Produces the report listing the employees of an online-payslip request. The form class sets the
 * query and the columns. ListagemContrachequesOnline then picks the form, opens its data, fills
 * the headings and returns the finished document, which AbreListagemContrachequesOnline previews.
 */
#include "exports/janelas/uFrm_ListagemContrachequesOnline.h"

#include <memory>

#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "exports/LogExportacoes.h"
#include "reports/engine/JanelaPrevia.h"

using rel::Alinhamento;

// Only the SQL is set here. Its values arrive later through AbreDados, so the model given here
// must be the one in the request that supplies them.
TFrm_ListagemContrachequesOnline::TFrm_ListagemContrachequesOnline(bd::Conexao& conexao,
                                                                   contracheque::Modelo modelo)
    : TFrm_Relatorio(conexao) {
  cdsDados.defineSql(contracheque::SqlFuncionarios(modelo));
  NomeiaConjunto(QStringLiteral("cdsFuncionarios"), cdsDados);
  const double w = LarguraUtil();
  AdicionaColuna(QStringLiteral("Matrícula"), QStringLiteral("IDSERVIDOR"), 0, 18);
  AdicionaColuna(QStringLiteral("Servidor"), QStringLiteral("SERVIDOR"), 20, 80);
  AdicionaColuna(QStringLiteral("CPF"), QStringLiteral("CPF"), 102, 26);
  AdicionaColuna(QStringLiteral("Dt.Admissão"), QStringLiteral("D_ADMISSAO"), 130, 20,
                 Alinhamento::Centro);
  AdicionaColuna(QStringLiteral("Vínculo"), QStringLiteral("VINCULO"), 152, 35);
  // Cargo takes the width left between the fixed columns. It ends at w - 24, two short of Mês:
  // with w = 277 it is 64 wide and runs from 189 to 253. The width must stay above 213 or nothing
  // is left for it.
  AdicionaColuna(QStringLiteral("Cargo"), QStringLiteral("CARGO"), 189, w - 189 - 24);
  AdicionaColuna(QStringLiteral("Mês"), QStringLiteral("MES"), w - 22, 8, Alinhamento::Centro);
  AdicionaColuna(QStringLiteral("Ano"), QStringLiteral("ANO"), w - 12, 12, Alinhamento::Centro);
}

TFrm_ListagemContrachequesOnlineCentros::TFrm_ListagemContrachequesOnlineCentros(
    bd::Conexao& conexao)
    : TFrm_ListagemContrachequesOnline(conexao, contracheque::Modelo::Centros) {}

rel::Documento ListagemContrachequesOnline(bd::Conexao& conexao, const contracheque::Pedido& pedido,
                                           const QString& periodo) {
  std::unique_ptr<TFrm_ListagemContrachequesOnline> f =
      pedido.modelo == contracheque::Modelo::Centros
          ? std::make_unique<TFrm_ListagemContrachequesOnlineCentros>(conexao)
          : std::make_unique<TFrm_ListagemContrachequesOnline>(conexao, pedido.modelo);
  f->AbreOrgao();
  f->AbreDados(contracheque::ValoresDosParametros(pedido));
  f->Estado->texto = Global.NomeEstado;
  f->EMPRESA->texto = Global.OrgaoNome;
  f->Titulo->texto = Global.TituloRelatorio;
  f->Exercicio->texto = QStringLiteral("Exercício : ") + periodo;
  // Prepara needs the rows, so it runs between AbreDados and FechaDados, and after the headings
  // have their texts.
  rel::Documento documento = f->Prepara();
  f->FechaDados();
  return documento;
}

// Both the layout and the preview run inside the guarded call, so a failure in either is caught
// the same way.
void AbreListagemContrachequesOnline(const contracheque::Pedido& pedido, const QString& periodo) {
  ExecutaMostrandoFalha(lcExportacoes, QStringLiteral("relatório dos contracheques on-line"), [&] {
    rel::Visualiza(ListagemContrachequesOnline(ConexaoPrincipal(), pedido, periodo));
  });
}
