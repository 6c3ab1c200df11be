#include "app/nucleo/uMenuPrincipal.h"

namespace {

using enum Padrao;

constexpr ItemMenu menu(const char16_t* legenda) {
  ItemMenu i;
  i.nivel = 1;
  i.legenda = legenda;
  return i;
}

constexpr ItemMenu sep(int nivel) {
  ItemMenu i;
  i.nivel = nivel;
  i.legenda = u"-";
  return i;
}

// A sub-menu header; class 4 unless told otherwise.
constexpr ItemMenu cab(int nivel, const char16_t* legenda, int classe = 4) {
  ItemMenu i;
  i.nivel = nivel;
  i.legenda = legenda;
  i.classe = classe;
  return i;
}

constexpr ItemMenu item(int nivel, const char16_t* legenda, int classe, Padrao padrao,
                        const char* alvo = nullptr) {
  ItemMenu i;
  i.nivel = nivel;
  i.legenda = legenda;
  i.classe = classe;
  i.padrao = padrao;
  i.alvo = alvo;
  return i;
}

// A register with its "Relatórios" sub-menu holding the register's listing.
#define CADASTRO_E_LISTAGEM(legenda, alvo, cabecalho, listagem, relatorio) \
  item(2, legenda, 1, Cadastro, alvo), cab(2, cabecalho), item(3, listagem, 2, Listagem, relatorio)

// The report dialogs of the monthly reports by scope (hidden menu).
#define MENSAL_POR_ESCOPO(dialogo, sufixo, comEvento)                                              \
  item(3, u"Holerites", 2, DialogoRelatorio, dialogo).comCodigo(1),                                \
      item(3, u"Resumo Geral", 2, DialogoRelatorio, dialogo).comCodigo(2),                         \
      item(3, u"Resumo Geral - Completo", 2, DialogoRelatorio, dialogo).comCodigo(12),             \
      item(3, u"Guia de Recolhimento - RPPS", 2, DialogoRelatorio, dialogo).comCodigo(3),          \
      item(3, u"Guia de Recolhimento - INSS", 2, DialogoRelatorio, dialogo).comCodigo(4), sep(3),  \
      comEvento item(3, u"BA - Boletim de Alterações", 2, DialogoRelatorio, dialogo).comCodigo(6), \
      item(3, u"Folha de Pagamento - " sufixo, 2, DialogoRelatorio, dialogo).comCodigo(7),         \
      item(3, u"Folha de Pagamento Conta Corrente - " sufixo, 2, DialogoRelatorio, dialogo)        \
          .comCodigo(10),                                                                          \
      item(3, u"Folha de Pagamento sem Conta Corrente - " sufixo, 2, DialogoRelatorio, dialogo)    \
          .comCodigo(11),                                                                          \
      item(3, u"Resumo Analítico", 2, DialogoRelatorio, dialogo).comCodigo(8),                     \
      item(3, u"Resumo Analítico - Ordem Salário Base", 2, DialogoRelatorio, dialogo).comCodigo(9)

#define COM_EVENTO(dialogo)                                                                        \
  item(3, u"Relatório dos Servidores utilizando determinado Evento", 2, DialogoRelatorio, dialogo) \
      .comCodigo(5),

constexpr const char* kSelecionar = "TFrm_Selecionar";

// clang-format off
constexpr ItemMenu kItens[] = {
  // ---------------------------------------------------------------- registers and rules
  menu(u"Servidores"),
  item(2, u"Servidores", 1, Cadastro, "TFrm_Servidores").comAtalho("F2"),
  cab(2, u"Relatórios"),
  item(3, u"Relatório dos Servidores - Ordem Alfabética", 2, Listagem, "TFrm_Relatorio2"),
  item(3, u"Relatório dos Servidores Ativos - Folha Atual", 2, ListagemPeriodo, "TFrm_Relatorio35")
      .comFiltro("SITUACAO", "ATIVO"),
  item(3, u"Relatório dos Servidores Sustados - Folha Atual", 2, ListagemPeriodo, "TFrm_Relatorio35")
      .comFiltro("SITUACAO", "SUSTADO"),
  item(3, u"Relatório dos Servidores Inativos - Folha Atual", 2, ListagemPeriodo, "TFrm_Relatorio35")
      .comFiltro("SITUACAO", "DEMITIDO"),
  item(3, u"Relatório dos Servidores - Ordem PCCS", 2, ListagemPeriodo, "TFrm_Relatorio36"),
  item(3, u"Relatório dos Servidores Demitidos", 2, ListagemPeriodo, "TFrm_Relatorio400"),
  sep(3),
  item(3, u"Servidores com Duplo Vínculo", 2, ListagemPeriodo, "TFrm_Relatorio55"),
  sep(3),
  item(3, u"Servidores Ativos - Efetivos", 2, ListagemPeriodo, "TFrm_Relatorio56")
      .comFiltro("SITUACAO", "ATIVO").comFiltro("VINCULO", "1"),
  item(3, u"Servidores Ativos - Comissionados", 2, ListagemPeriodo, "TFrm_Relatorio56")
      .comFiltro("SITUACAO", "ATIVO").comFiltro("VINCULO", "2"),
  item(3, u"Servidores Ativos - Contratados", 2, ListagemPeriodo, "TFrm_Relatorio56")
      .comFiltro("SITUACAO", "ATIVO").comFiltro("VINCULO", "3"),
  item(3, u"Servidores Ativos - Eletivos", 2, ListagemPeriodo, "TFrm_Relatorio56")
      .comFiltro("SITUACAO", "ATIVO").comFiltro("VINCULO", "6"),
  item(3, u"Servidores Ativos - Aposentados", 2, ListagemPeriodo, "TFrm_Relatorio56")
      .comFiltro("SITUACAO", "ATIVO").comFiltro("VINCULO", "4"),
  item(3, u"Servidores Ativos - Pensionistas", 2, ListagemPeriodo, "TFrm_Relatorio56")
      .comFiltro("SITUACAO", "ATIVO").comFiltro("VINCULO", "5"),
  sep(2),
  item(2, u"Exportar dados - CSV(Excel)", 3, PastaEDialogo, "TFrm_GeraCSV_Geral")
      .comPasta(u"Exportar_CSV"),
  item(2, u"Exportar dados - CSV(Excel) - 2.020", 3, PastaEDialogo, "TFrm_Gerador_CSV_2020")
      .comPasta(u"Exportar_CSV_2020"),

  menu(u"Parâmetros"),
  CADASTRO_E_LISTAGEM(u"Parâmetros", "TFrm_Parametros",
                      u"Relatórios", u"Relatório dos Parâmetros", "TFrm_Relatorio17"),
  sep(2),
  CADASTRO_E_LISTAGEM(u"Tabela - INSS", "TFrm_INSS",
                      u"Relatórios", u"Relatório das Tabelas do INSS", "TFrm_Relatorio14"),
  sep(2),
  CADASTRO_E_LISTAGEM(u"Tabela - RPPS", "TFrm_RPPS",
                      u"Relatórios", u"Relatório das Tabelas do RPPS", "TFrm_Relatorio15"),
  sep(2),
  CADASTRO_E_LISTAGEM(u"Tabela - IRRF", "TFrm_IRRF",
                      u"Relatórios", u"Relatório das Tabelas do IRRF", "TFrm_Relatorio16"),
  sep(2),
  CADASTRO_E_LISTAGEM(u"Salário Família - INSS", "TFrm_SFamilia_INSS",
                      u"Relatórios", u"Relatório Salário Família - INSS", "TFrm_Relatorio13"),
  sep(2),
  CADASTRO_E_LISTAGEM(u"Salário Família - RPPS", "TFrm_SFamilia_RPPS",
                      u"Relatórios", u"Relatório Salário Família - RPPS", "TFrm_Relatorio12"),
  sep(2),
  CADASTRO_E_LISTAGEM(u"Base de Cálculo Fixa", "TFrm_Base_Fixa",
                      u"Relatórios", u"Relatório das Bases de Cálculos Fixas", "TFrm_Relatorio11"),

  // ------------------------------------------------------------------------- payroll
  menu(u"Gerar/Atualizar Folha de Pagamento"),
  item(2, u"Gerar Folha de Pagamento - Mensal", 3, Folha, "TFrm_AtualizarFolha").comModo("MONTHLY"),
  item(2, u"Gerar Folha de Pagamento - Décimo", 3, Folha, "TFrm_AtualizarFolha").comModo("TENTH"),
  item(2, u"Gerar Folha de Pagamento - Complementar", 3, Folha, "TFrm_AtualizarFolha")
      .comModo("COMPLEMENTARY"),
  item(2, u"Atualizar Folha de Pagamento", 3, Folha, "TFrm_AtualizarFolha").comModo("UPDATE"),

  // ------------------------------------------------------------------------- reports
  menu(u"Relatório Mensais"),
  item(2, u"Resumo Geral", 2, DialogoRelatorioAgrupado, kSelecionar).comCodigo(2),
  item(2, u"Holerites", 2, DialogoRelatorio, kSelecionar).comCodigo(3),
  item(2, u"BA - Boletim de Alterações", 2, DialogoRelatorio, kSelecionar).comCodigo(4),
  item(2, u"Resumo Analítico", 2, DialogoRelatorio, kSelecionar).comCodigo(5),
  sep(2),
  item(2, u"Guia de Recolhimento - INSS", 2, DialogoRelatorio, kSelecionar).comCodigo(6),
  item(2, u"Guia de Recolhimento - RPPS", 2, DialogoRelatorio, kSelecionar).comCodigo(20),
  sep(2),
  item(2, u"Folha de Pagamento", 2, DialogoRelatorioAgrupado, kSelecionar).comCodigo(13),
  item(2, u"Autorização Bancária", 2, DialogoRelatorio, kSelecionar).comCodigo(12),
  sep(2),
  cab(2, u"Auditoria"),
  item(3, u"Resumo Geral - Auditoria", 2, DialogoRelatorio, kSelecionar).comCodigo(14),
  item(3, u"Servidores - Auditoria", 2, DialogoRelatorio, kSelecionar).comCodigo(15),
  sep(3),
  item(3, u"INSS - Detalhamento de Evento", 2, DialogoRelatorioAgrupado, kSelecionar).comCodigo(17),
  item(3, u"INSS - Detalhamento de Evento por Servidor", 2, DialogoRelatorio, "TFrm_MesAno")
      .comCodigo(15),
  sep(3),
  item(3, u"RPPS - Detalhamento de Evento", 2, DialogoRelatorioAgrupado, kSelecionar).comCodigo(18),
  item(3, u"RPPS - Detalhamento de Evento por Servidor", 2, DialogoRelatorio, "TFrm_MesAno")
      .comCodigo(17),

  menu(u"Relatórios Eventuais"),
  item(2, u"Relatório dos Servidores", 2, DialogoRelatorioAgrupado, kSelecionar).comCodigo(1),
  item(2, u"Relatório dos Servidores por data de Admissão", 2, DialogoRelatorio, "TFrm_Datas")
      .comCodigo(2),
  item(2, u"Relatório dos Servidores por data de Demissão", 2, DialogoRelatorio, "TFrm_Datas")
      .comCodigo(1),
  item(2, u"Relatório dos Servidores - Faixa Salarial", 2, DialogoRelatorioAgrupado, kSelecionar)
      .comCodigo(30),
  item(2, u"Relatório Transparência", 2, DialogoRelatorioAgrupado, kSelecionar).comCodigo(16),
  item(2, u"Relatório dos Servidores utilizando determinado Evento", 2, DialogoRelatorioAgrupado,
       kSelecionar).comCodigo(19),
  item(2, u"Relatório dos Servidores(sem Salário Automático) utilizando determinado Evento", 2,
       DialogoRelatorio, "TFrm_MesAno").comCodigo(13),
  item(2, u"Relatório dos Servidores sem Conta Corrente", 2, DialogoRelatorio, kSelecionar)
      .comCodigo(7),
  sep(2),
  item(2, u"Resumo por Locação", 2, DialogoRelatorio, kSelecionar).comCodigo(8),
  item(2, u"Resumo por Centro de Custo", 2, DialogoRelatorio, kSelecionar).comCodigo(9),
  item(2, u"Resumo por Banco", 2, DialogoRelatorio, kSelecionar).comCodigo(10),
  item(2, u"Resumo por Banco e Agência", 2, DialogoRelatorio, kSelecionar).comCodigo(11),

  // Hidden report menus: built, never shown.
  menu(u"Relatórios Mensais").oculto(),
  cab(2, u"G E R A L"),
  MENSAL_POR_ESCOPO("TFrm_MesAno", u"Geral", ),
  cab(2, u"Centro de Custo"),
  MENSAL_POR_ESCOPO("TFrm_MesAnoCentro", u"Centro de Custo", COM_EVENTO("TFrm_MesAnoCentro")),
  cab(2, u"Locação"),
  MENSAL_POR_ESCOPO("TFrm_MesAnoLocacao", u"Locação", COM_EVENTO("TFrm_MesAnoLocacao")),
  cab(2, u"Grupo de Centros de Custos"),
  item(3, u"Guia de Recolhimento - INSS", 2, Nenhum),
  cab(2, u"Vínculo"),
  item(3, u"Relatório dos Servidores utilizando determinado Evento", 2, DialogoRelatorio,
       "TFrm_MesAnoVinculo").comCodigo(5),
  cab(2, u"Secretaria"),
  item(3, u"Relatório dos Servidores", 2, DialogoRelatorio, "TFrm_MesAnoSecretaria").comCodigo(1),
  cab(2, u"Servidor").oculto(),
  item(3, u"Resumo Geral", 2, VisualizacaoDireta, "TFrm_Relatorio68"),
  sep(2),
  item(2, u"Resumo Geral", 2, DialogoRelatorio, kSelecionar).comCodigo(1),

  menu(u"Relatórios Eventuais").oculto(),
  item(2, u"Resumo por Vínculo", 2, VisualizacaoDireta, "TFrm_Relatorio70"),

  menu(u"Relatórios Anuais").oculto(),
  cab(2, u"G E R A L"),
  item(3, u"Resumo Geral", 2, DialogoRelatorio, "TFrm_Ano").comCodigo(2),
  cab(2, u"Centro de Custo", 0),
  item(3, u"Resumo Geral", 0, Nenhum),
  cab(2, u"Locação", 0),
  item(3, u"Resumo Geral", 0, Nenhum),

  // ------------------------------------------------------------ registers, continued
  menu(u"&Relacionais"),
  CADASTRO_E_LISTAGEM(u"Locações", "TFrm_Locacoes",
                      u"Relatórios", u"Relatório das Locações", "TFrm_Relatorio10"),
  sep(2),
  CADASTRO_E_LISTAGEM(u"Secretarias", "TFrm_Secretarias",
                      u"Relatórios", u"Relatório das Secretarias", "TFrm_Relatorio60"),
  sep(2),
  CADASTRO_E_LISTAGEM(u"Vínculos", "TFrm_Vinculos",
                      u"Relatórios", u"Relatório dos Vínculos", "TFrm_Relatorio18"),
  sep(2),
  CADASTRO_E_LISTAGEM(u"Escolaridades", "TFrm_Escolaridades",
                      u"Relatórios", u"Relatório das Escolaridades", "TFrm_Relatorio19"),

  menu(u"PCCS - Plano de Cargos, Carreiras e Salários"),
  CADASTRO_E_LISTAGEM(u"Cargos", "TFrm_Cargos",
                      u"Relatórios", u"Relatório dos Cargos - Ordem Alfabética", "TFrm_Relatorio4"),
  sep(2),
  CADASTRO_E_LISTAGEM(u"PCCS - Plano de Cargos, Carreiras e Salários", "TFrm_PCCS",
                      u"Relatorios", u"Relatório dos PCCS - Plano de Cargos, Carreiras e Salários",
                      "TFrm_Relatorio5"),
  item(2, u"Ajusta PCCS do Servidor conforme Cargo", 3, Dialogo, "TFrm_IncluiPCCS"),
  sep(2),
  item(2, u"Lançar - Reajuste Salarial", 3, Dialogo, "TFrm_Reajuste"),
  sep(2),
  item(2, u"Excluir - Reajuste Salarial", 3, Dialogo, "TFrm_ReajusteExclui"),

  menu(u"Comissionados"),
  CADASTRO_E_LISTAGEM(u"Cargos em Comissão", "TFrm_Funcoes",
                      u"Relatórios", u"Relatório dos Cargos em Comissão", "TFrm_Relatorio1"),

  menu(u"Financeiro"),
  CADASTRO_E_LISTAGEM(u"Cadastro dos Bancos", "TFrm_Bancos",
                      u"Relatórios", u"Relatório dos Bancos", "TFrm_Relatorio7"),
  sep(2),
  CADASTRO_E_LISTAGEM(u"Centros de Custos", "TFrm_Centros",
                      u"Relatórios", u"Relatório dos Centros de Custos", "TFrm_Relatorio8"),
  sep(2),
  CADASTRO_E_LISTAGEM(u"Eventos", "TFrm_Eventos",
                      u"Relatórios", u"Relatório dos Eventos", "TFrm_Relatorio9"),
  item(2, u"Ajusta Prioridade", 3, Dialogo, "TFrm_PrioridadeEventos").oculto(),
  sep(2),
  item(2, u"Grupo de Centros de Custos", 1, Cadastro, "TFrm_GrupoCentros"),
  cab(2, u"Relatórios"),
  item(3, u"Relatório dos Grupos de Centros de Custos", 2, Listagem, "TFrm_Relatorio58"),
  sep(2),
  item(2, u"Grupo de Servidores", 1, Cadastro, "TFrm_GrupoS"),
  cab(2, u"Relatórios"),
  item(3, u"Relatório dos Grupos de Servidores", 2, Listagem, "TFrm_Relatorio69"),

  menu(u"Usuários"),
  item(2, u"Usuários", 1, Usuarios, "TFrm_Usuarios"),
  cab(2, u"Relatórios"),
  item(3, u"Relatório dos Usuários - Ordem Alfabética", 2, Listagem, "TFrm_Relatorio3"),

  menu(u"Órgão"),
  CADASTRO_E_LISTAGEM(u"Órgão Público", "TFrm_Orgaos",
                      u"Relatórios", u"Relatório do Órgão", "TFrm_Relatorio6"),

  // ------------------------------------------------- publication, banks and procedures
  menu(u"Transparência -  Lei Complementar 131/2009"),
  item(2, u"Salário dos Servidores - Geral", 2, ListagemPeriodo, "TFrm_Relatorio61"),
  item(2, u"Salário dos Servidores por Secretaria", 2, ProcuraEListagem, "TFrm_ProcuraSecretarias")
      .comListagem("TFrm_Relatorio64"),
  sep(2),
  item(2, u"Transparência Folha Tavor", 2, PastaEDialogo, "TFrm_TransparenciaFolha")
      .comPasta(u"Exportar_Transparencia"),
  item(2, u"Gerar Transparência csv(Excel)", 3, PastaEDialogo, "TFrm_GeraCSV_Transparencia")
      .comPasta(u"Exportar_TRANSPARENCIA"),

  menu(u"TCE/AL"),
  cab(2, u"S I C A P - 2018"),
  item(3, u"S I C A P - 2018", 3, PastaEDialogo, "TFrm_Sicap").comPasta(u"SICAP"),
  sep(3).oculto(),
  item(3, u"S I C A P - Centro de Custo - 2017", 3, PastaEDialogo, "TFrm_SicapU")
      .comPasta(u"SICAP").oculto(),
  sep(2),
  cab(2, u"S I C A P - 2020"),
  item(3, u"S I C A P - 2020", 3, PastaEDialogo, "TFrm_SICAP_2020").comPasta(u"SICAP_{ANO}"),

  menu(u"Remessas Bancos - 2019"),
  item(2, u"Banco do Brasil - CNAB 240", 3, RemessaBB, "TFrm_BancoDoBrasil"),

  menu(u"Remessas Bancos"),
  item(2, u"Caixa Econômica - SIACC 240", 3, Dialogo, "TFrm_GerarCNABSIAC240"),
  item(2, u"Banco do Brasil - CNAB 240", 3, RemessaBB, "TFrm_GerarCNAB240").comBancoRemessa(0),
  item(2, u"Bradesco", 3, RemessaBradesco, "TFrm_GerarCNAB240").comBancoRemessa(237),
  sep(2),
  item(2, u"Caixa Econômica Federal - CNAB 240 Padrão NSGD", 3, Dialogo, "TFrm_GerarCNAB240_NSGD"),
  item(2, u"Caixa Econômica Federal - SIACC 150 Padrão NSGD", 3, Dialogo,
       "TFrm_GerarSIACC150_NSGD"),
  sep(2),
  item(2, u"Convênios", 3, Convenios, "TFrm_Convenios"),
  item(2, u"Relatório dos Convênios", 2, Listagem, "TFrm_Relatorio20"),

  menu(u"Holerite ON-LINE - Bradesco"),
  item(2, u"Holerite ON-LINE - Bradesco", 3, Dialogo, "TFrm_HoleriteONLINE"),
  sep(2),
  item(2, u"Tipos de Comprovante", 1, Cadastro, "TFrm_TipoComprovante"),
  cab(2, u"Relatórios"),
  item(3, u"Relatório dos Tipos de Comprovante", 2, Listagem, "TFrm_Relatorio71"),
  sep(2),
  item(2, u"Lotes Holerites", 1, Cadastro, "TFrm_LotesHolerites"),
  cab(2, u"Relatórios"),
  item(3, u"Relatório dos Lotes Holerites", 2, Listagem, "TFrm_Relatorio72"),

  // ------------------------------------------------------------------------- returns
  menu(u"Transmissões"),
  item(2, u"SEFIP - Versão 8.4", 3, DialogoAutoFechante, "TFrm_GerarSEFIP")
      .comChecagem(ChecagemMes::AteDoze),
  item(2, u"SEFIP Décimo - Versão 8.4", 3, DialogoAutoFechante, "TFrm_GerarSEFIP_Novo")
      .comChecagem(ChecagemMes::Treze),
  sep(2),
  item(2, u"RAIS 2020 - Ano Base 2019", 3, Dialogo, "TFrm_GerarRais_2014"),
  sep(2),
  item(2, u"DIRF 2020 - Ano Base 2019", 3, DialogoAutoFechante, "TFrm_Gerar_DIRF2014"),
  sep(2),
  cab(2, u"Grupo Fasitec", 3),
  item(3, u"Exportação Geral", 3, PastaEDialogo, "TFrm_GrupoFasitecGeral")
      .comPasta(u"GrupoFasitec_Exportar"),
  item(3, u"Exportação por Unidade Autônoma", 3, PastaEDialogo, "TFrm_GrupoFasitec")
      .comPasta(u"GrupoFasitec_Exportar"),
  sep(3),
  item(3, u"Cadastras Eventos dos Consignados", 3, Dialogo, "TFrm_CadastraConsignados"),
  sep(3),
  item(3, u"Importação", 3, ImportacaoConsignados, "TFrm_ConsignadosImportarGrupoFasitec")
      .comPasta(u"GrupoFasitec_Importar"),
  item(3, u"Importação - S I M P L E S", 3, ImportacaoConsignados,
       "TFrm_ConsignadosImportarGrupoFasitecSimples")
      .comPasta(u"GrupoFasitec_Importar").comTextoNoPrimeiro(),
  sep(2).oculto(),
  item(2, u"Holerites On-Line - Tavor Softwares", 3, PastaEDialogo, "TFrm_HoleriteTavorONLINE")
      .comPasta(u"HoleritesTavorOnLine").oculto(),

  menu(u"Procedimentos"),
  item(2, u"Propriedades do Servidor", 3, Dialogo, "TFrm_Propriedades"),
  sep(2),
  item(2, u"Contracheque ON LINE - Mensal, Geral por Unidade Autônoma.", 3, PastaEDialogo,
       "TFrm_ContraChequeONLINE").comPasta(u"ContrachequeOnLine"),
  item(2, u"Contracheque ON LINE - Mensal por Unidade Autônoma e Centros de Custos.", 3,
       PastaEDialogo, "TFrm_ContraChequeONLINE_Centros").comPasta(u"ContrachequeOnLine"),
  sep(2),
  item(2, u"Transparência Folha - Modelo I (Vardelim) - Locação", 3, PastaEDialogo,
       "TFrm_TransparenciaFolha_Centros").comPasta(u"TransparenciaFolha"),
  item(2, u"Transparência Folha - Modelo I (Vardelim) - Secretaria", 3, PastaEDialogo,
       "TFrm_TransparenciaFolha_Centros_02").comPasta(u"TransparenciaFolha"),
  item(2, u"Transparência Folha - Modelo II", 3, PastaEDialogo,
       "TFrm_TransparenciaFolha_Centros_B").comPasta(u"TransparenciaFolha"),
  sep(2),
  item(2, u"Manad", 3, PastaEDialogo, "TFrm_Manad").comPasta(u"Exportar_MANAD"),
  item(2, u"Manad - Versão 1.0.0.2", 3, Dialogo, "TFrm_Manad_Top"),

  menu(u"SIOPE"),
  CADASTRO_E_LISTAGEM(u"Local Exercício da Função", "TFrm_SIOPE_LocalExercicio",
                      u"Relatórios", u"Relatório - Local Exercício da Função", "TFrm_Relatorio73"),
  sep(2),
  CADASTRO_E_LISTAGEM(u"Tipo Categoria", "TFrm_CategoriaTipo",
                      u"Relatórios", u"Relatório dos Tipos de Categorias", "TFrm_Relatorio76"),
  sep(2),
  CADASTRO_E_LISTAGEM(u"Categorias", "TFrm_CategoriaCodigo",
                      u"Relatórios", u"Relatório das Categorias", "TFrm_Relatorio75"),
  sep(2),
  item(2, u"Importa do SIOPE - Local do Exercício da Função", 3, Dialogo, "TFrm_Excel2"),
  item(2, u"Importa Tipos de Categorias", 3, Dialogo, "TFrm_Excel3"),
  item(2, u"Importa Categorias", 3, Dialogo, "TFrm_Excel4"),
  sep(2),
  item(2, u"Exporta dados(CSV)  SIOPE", 3, PastaEDialogo, "TFrm_GeraCSV").comPasta(u"Exportar_SIOPE"),

  // ------------------------------------------------------------- census and support
  menu(u"Cálculo Atuarial"),
  item(2, u"Gerar - Cálculo Atuarial - Ativos", 3, PastaEDialogo, "TFrm_Gerar_Atuarial")
      .comPasta(u"Calculo_Atuarial_Arquivos"),
  item(2, u"Gerar - Cálculo Atuarial - Aposentados", 3, PastaEDialogo, "TFrm_Gerar_Aposentados")
      .comPasta(u"Calculo_Atuarial_Arquivos"),
  item(2, u"Gerar - Cálculo Atuarial - Pensionistas", 3, PastaEDialogo, "TFrm_Gerar_Pensionistas")
      .comPasta(u"Calculo_Atuarial_Arquivos"),
  sep(2),
  item(2, u"Gerar - Cálculo Atuarial - Ativos / Órgão do Centro de Custo", 3, PastaEDialogo,
       "TFrm_Gerar_Atuarial_2").comPasta(u"Calculo_Atuarial_Arquivos"),
  item(2, u"Gerar - Cálculo Atuarial - Aposentados / Órgão do Centro de Custo", 3, PastaEDialogo,
       "TFrm_Gerar_Aposentados_2").comPasta(u"Calculo_Atuarial_Arquivos"),
  item(2, u"Gerar - Cálculo Atuarial - Pensionistas / Órgão do Centro de Custo", 3, PastaEDialogo,
       "TFrm_Gerar_Pensionistas_2").comPasta(u"Calculo_Atuarial_Arquivos"),

  menu(u"Apoio"),
  item(2, u"Atualizar Banco de Dados", 3, Dialogo, "TFrm_AtualizaBancoDados"),
  sep(2),
  item(2, u"Exclui Folha Atual", 3, Dialogo, "TFrm_ExcluiFolha"),
  sep(2),
  item(2, u"Exclui Evento", 3, Dialogo, "TFrm_ExcluiRubrica"),
  sep(2),
  item(2, u"Lançar Evento Complementar ", 3, Dialogo, "TFrm_LancarEvento"),
  item(2, u"Lançar Evento Complementar - Por Locação", 3, Dialogo, "TFrm_GeraRubricaComplementar"),
  sep(2),
  item(2, u"Migrando Dados - 2017", 3, Dialogo, "TFrm_ImportaDados"),
  item(2, u"Migrando de Outro Sistema", 3, Dialogo, "TFrm_Migrando_2").oculto(),
  sep(2),
  item(2, u"Ajustar Grau de Instrução da RAIS, baseado no SICAP", 3, Dialogo, "TFrm_Escolaridade"),
  sep(2),
  item(2, u"Empresa Nova - 2018 / Pode utilizar para zerar dados", 3, DialogoProtegido,
       "TFrm_ImportaOrcamentoSistemaNovo"),
  item(2, u"Importar Inicial - Mensal do Contracheque", 3, Dialogo, "TFrm_SICAP_Importar_Mensal"),
  item(2, u"Importar Servidores - Tamaril / 22/08/2019", 3, Dialogo,
       "TFrm_SICAP_Importar_Servidores"),
  sep(2).oculto(),
  item(2, u"Importar - Excel", 3, Dialogo, "TFrm_Excel5").oculto(),
  item(2, u"Importa - Tamaril", 3, DialogoReabrindo, "TFrm_Pega").oculto(),

  menu(u"Apoio M."),
  item(2, u"Ajusta Contas Correntes", 3, Dialogo, "TFrm_AjustaContaCorrente"),
  item(2, u"Pendências", 3, Mensagem).comMensagem(u"Ficha do Servidor"),

  item(1, u"&Sair", 0, Sair),
};
// clang-format on

#undef CADASTRO_E_LISTAGEM
#undef MENSAL_POR_ESCOPO
#undef COM_EVENTO

}  // namespace

std::span<const ItemMenu> ItensMenuPrincipal() {
  return kItens;
}

bool EhCabecalho(std::span<const ItemMenu> itens, std::size_t indice) {
  return indice + 1 < itens.size() && itens[indice + 1].nivel > itens[indice].nivel;
}

QString LegendaDoItem(const ItemMenu& item) {
  return QString::fromUtf16(item.legenda);
}

QString TituloDoItem(const QString& legenda) {
  QString t = legenda;
  const qsizetype i = t.indexOf(u'&');
  if (i >= 0) t.remove(i, 1);
  return t;
}

QStringList TitulosDaClasse(int classe) {
  QStringList r;
  for (const ItemMenu& i : ItensMenuPrincipal())
    if (i.nivel >= 2 && i.classe == classe) r.append(TituloDoItem(LegendaDoItem(i)));
  return r;
}
