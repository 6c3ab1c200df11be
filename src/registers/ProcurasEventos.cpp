#include "registers/ProcurasEventos.h"

#include "app/janelas/uRegistroDeJanelas.h"
#include "app/naturezas/Colunas.h"
#include "registers/uFrm_Base_Fixa.h"
#include "registers/uFrm_Cadastro.h"
#include "registers/uFrm_Eventos.h"
#include "registers/uFrm_Procura.h"

cad::DescricaoProcura DescricaoProcuraEventos() {
  cad::DescricaoProcura d;
  d.classe = QStringLiteral("TFrm_ProcuraEventos");
  d.titulo = QStringLiteral("E V E N T O S");
  d.sql = QStringLiteral(
      "SELECT A.IDEVENTO, UPPER(A.EVENTO) AS EVENTO, UPPER(A.TIPO) AS TIPO, "
      "UPPER(A.AUTOMATICO) AS AUTOMATICO FROM EVENTOS A ORDER BY A.IDEVENTO");
  d.colunas = {{QStringLiteral("IDEVENTO"), QStringLiteral("Código")},
               {QStringLiteral("EVENTO"), QStringLiteral("Evento")},
               {QStringLiteral("TIPO"), QStringLiteral("Tipo")},
               {QStringLiteral("AUTOMATICO"), QStringLiteral("Automático")}};
  d.colunaChave = QStringLiteral("IDEVENTO");
  d.tabela = QStringLiteral("EVENTOS");
  d.larguraChave = colunas::Largura(d.tabela, d.colunaChave);
  d.colunaNome = QStringLiteral("EVENTO");
  d.codigo = &TGlobais::CodEvento;
  d.nome = &TGlobais::NomeEvento;
  d.outrasVariaveis = {{2, &TGlobais::TipoEvento}, {3, &TGlobais::AutomaticoEvento}};
  return d;
}

cad::DescricaoProcura DescricaoProcuraBaseFixa() {
  cad::DescricaoProcura d;
  d.classe = QStringLiteral("TFrm_ProcuraBaseFixa");
  d.titulo = QStringLiteral("BASES DE CÁLCULOS FIXAS");
  d.sql = QStringLiteral(
      "SELECT A.IDBASE_FIXA, UPPER(A.BASE_FIXA) AS BASE_FIXA FROM BASE_FIXA A "
      "ORDER BY A.IDBASE_FIXA");
  d.colunas = {{QStringLiteral("IDBASE_FIXA"), QStringLiteral("Código")},
               {QStringLiteral("BASE_FIXA"), QStringLiteral("Base Fixa")}};
  d.colunaChave = QStringLiteral("IDBASE_FIXA");
  d.tabela = QStringLiteral("BASE_FIXA");
  d.larguraChave = colunas::Largura(d.tabela, d.colunaChave);
  d.colunaNome = QStringLiteral("BASE_FIXA");
  d.codigo = &TGlobais::CodBaseFixa;
  return d;
}

void RegistraJanelasEventos() {
  for (const cad::DescricaoProcura& p : {DescricaoProcuraEventos(), DescricaoProcuraBaseFixa()}) {
    cad::RegistraProcura(p);
    RegistroDeJanelas::registrar(p.classe,
                                 [p](QWidget* dono) { return new TFrm_Procura(p, dono); });
  }
  RegistroDeJanelas::registrar(QStringLiteral("TFrm_Eventos"), [](QWidget* dono) {
    return new TFrm_Cadastro(DescricaoEventos(), dono);
  });
  RegistroDeJanelas::registrar(QStringLiteral("TFrm_Base_Fixa"), [](QWidget* dono) {
    return new TFrm_Cadastro(DescricaoBaseFixa(), dono);
  });
}
