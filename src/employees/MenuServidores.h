#pragma once

class TFrm_Cadastro;

// The employee register's context menus: the form's own (the clone of an old bond and the
// per-employee reports) and the one of the month record's assignment edits (the copy of the
// assignments of another period). The reports belong to a higher subsystem: they are
// reached by their form names through the window registry, as listings, and an item whose
// report is not registered stays disabled.
namespace srv {

// Adds both menus to the register window (an action per item, named as below).
void MontaMenusServidores(TFrm_Cadastro& f);

// "Clonar dados de Servidor Antigo" (action "ClonarDados").
void ClonaDadosServidorAntigo(TFrm_Cadastro& f);
// "Busca dados de determinada folha" (action "BuscaDadosFolha").
void BuscaDadosDeFolha(TFrm_Cadastro& f);

// The reports, each refused with "Conclua Digitação !" while the month record is being
// edited: "Holerite" (action "Holerite", TFrm_HoleriteServidor), "CTD - Certidão de Tempo de
// Serviço" ("CertidaoTempoServico", TFrm_CertidaoTempoServico), "Ficha Financeira - A"
// ("FichaFinanceiraA", TFrm_FichaFinanceiraPeriodos), "Ficha Financeira - B" ("FichaFinanceiraB",
// TFrm_FichaFinanceiraEventos) and "Resumo Geral" ("ResumoGeral", TFrm_ResumoGeralServidor).
void Holerite(TFrm_Cadastro& f);
void CertidaoTempoServico(TFrm_Cadastro& f);
void FichaFinanceiraA(TFrm_Cadastro& f);
void FichaFinanceiraB(TFrm_Cadastro& f);
void ResumoGeral(TFrm_Cadastro& f);

}  // namespace srv
