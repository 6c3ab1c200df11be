/*
 * Holds the menu returned by ItensMenuPrincipal() to a written table, item by item and in order,
 * then checks the finer settings that the table leaves out. The text is cut into lines, each line
 * becomes one test row, and the row is compared with the menu entry at the same index. The
 * position of a line is therefore part of the expectation: an item added, removed or moved needs
 * the same change at the same place in the table. Shortcuts, filters, folders and codes are
 * instead looked up by caption and target form. The test class has no data members, so its slots
 * pass nothing to one another except the rows that a data slot prepares for its test.
 */
#include <QTest>

#include "app/nucleo/uMenuPrincipal.h"

// The main menu table against the menu as the clerks know it: every item, visible or
// hidden, in menu order, with its caption, right class, visibility, handler kind and form.
// One line per item: level | caption | class | visible (S/N) | kind | form.
static const char kMenuEsperado[] = R"(
1|Servidores|0|S||
2|Servidores|1|S|Cadastro|TFrm_Servidores
2|Relatórios|4|S||
3|Relatório dos Servidores - Ordem Alfabética|2|S|Listagem|TFrm_Relatorio2
3|Relatório dos Servidores Ativos - Folha Atual|2|S|ListagemPeriodo|TFrm_Relatorio35
3|Relatório dos Servidores Sustados - Folha Atual|2|S|ListagemPeriodo|TFrm_Relatorio35
3|Relatório dos Servidores Inativos - Folha Atual|2|S|ListagemPeriodo|TFrm_Relatorio35
3|Relatório dos Servidores - Ordem PCCS|2|S|ListagemPeriodo|TFrm_Relatorio36
3|Relatório dos Servidores Demitidos|2|S|ListagemPeriodo|TFrm_Relatorio400
3|-|0|S||
3|Servidores com Duplo Vínculo|2|S|ListagemPeriodo|TFrm_Relatorio55
3|-|0|S||
3|Servidores Ativos - Efetivos|2|S|ListagemPeriodo|TFrm_Relatorio56
3|Servidores Ativos - Comissionados|2|S|ListagemPeriodo|TFrm_Relatorio56
3|Servidores Ativos - Contratados|2|S|ListagemPeriodo|TFrm_Relatorio56
3|Servidores Ativos - Eletivos|2|S|ListagemPeriodo|TFrm_Relatorio56
3|Servidores Ativos - Aposentados|2|S|ListagemPeriodo|TFrm_Relatorio56
3|Servidores Ativos - Pensionistas|2|S|ListagemPeriodo|TFrm_Relatorio56
2|-|0|S||
2|Exportar dados - CSV(Excel)|3|S|PastaEDialogo|TFrm_GeraCSV_Geral
2|Exportar dados - CSV(Excel) - 2.020|3|S|PastaEDialogo|TFrm_Gerador_CSV_2020
1|Parâmetros|0|S||
2|Parâmetros|1|S|Cadastro|TFrm_Parametros
2|Relatórios|4|S||
3|Relatório dos Parâmetros|2|S|Listagem|TFrm_Relatorio17
2|-|0|S||
2|Tabela - INSS|1|S|Cadastro|TFrm_INSS
2|Relatórios|4|S||
3|Relatório das Tabelas do INSS|2|S|Listagem|TFrm_Relatorio14
2|-|0|S||
2|Tabela - RPPS|1|S|Cadastro|TFrm_RPPS
2|Relatórios|4|S||
3|Relatório das Tabelas do RPPS|2|S|Listagem|TFrm_Relatorio15
2|-|0|S||
2|Tabela - IRRF|1|S|Cadastro|TFrm_IRRF
2|Relatórios|4|S||
3|Relatório das Tabelas do IRRF|2|S|Listagem|TFrm_Relatorio16
2|-|0|S||
2|Salário Família - INSS|1|S|Cadastro|TFrm_SFamilia_INSS
2|Relatórios|4|S||
3|Relatório Salário Família - INSS|2|S|Listagem|TFrm_Relatorio13
2|-|0|S||
2|Salário Família - RPPS|1|S|Cadastro|TFrm_SFamilia_RPPS
2|Relatórios|4|S||
3|Relatório Salário Família - RPPS|2|S|Listagem|TFrm_Relatorio12
2|-|0|S||
2|Base de Cálculo Fixa|1|S|Cadastro|TFrm_Base_Fixa
2|Relatórios|4|S||
3|Relatório das Bases de Cálculos Fixas|2|S|Listagem|TFrm_Relatorio11
1|Gerar/Atualizar Folha de Pagamento|0|S||
2|Gerar Folha de Pagamento - Mensal|3|S|Folha|TFrm_AtualizarFolha
2|Gerar Folha de Pagamento - Décimo|3|S|Folha|TFrm_AtualizarFolha
2|Gerar Folha de Pagamento - Complementar|3|S|Folha|TFrm_AtualizarFolha
2|Atualizar Folha de Pagamento|3|S|Folha|TFrm_AtualizarFolha
1|Relatório Mensais|0|S||
2|Resumo Geral|2|S|DialogoRelatorioAgrupado|TFrm_Selecionar
2|Holerites|2|S|DialogoRelatorio|TFrm_Selecionar
2|BA - Boletim de Alterações|2|S|DialogoRelatorio|TFrm_Selecionar
2|Resumo Analítico|2|S|DialogoRelatorio|TFrm_Selecionar
2|-|0|S||
2|Guia de Recolhimento - INSS|2|S|DialogoRelatorio|TFrm_Selecionar
2|Guia de Recolhimento - RPPS|2|S|DialogoRelatorio|TFrm_Selecionar
2|-|0|S||
2|Folha de Pagamento|2|S|DialogoRelatorioAgrupado|TFrm_Selecionar
2|Autorização Bancária|2|S|DialogoRelatorio|TFrm_Selecionar
2|-|0|S||
2|Auditoria|4|S||
3|Resumo Geral - Auditoria|2|S|DialogoRelatorio|TFrm_Selecionar
3|Servidores - Auditoria|2|S|DialogoRelatorio|TFrm_Selecionar
3|-|0|S||
3|INSS - Detalhamento de Evento|2|S|DialogoRelatorioAgrupado|TFrm_Selecionar
3|INSS - Detalhamento de Evento por Servidor|2|S|DialogoRelatorio|TFrm_MesAno
3|-|0|S||
3|RPPS - Detalhamento de Evento|2|S|DialogoRelatorioAgrupado|TFrm_Selecionar
3|RPPS - Detalhamento de Evento por Servidor|2|S|DialogoRelatorio|TFrm_MesAno
1|Relatórios Eventuais|0|S||
2|Relatório dos Servidores|2|S|DialogoRelatorioAgrupado|TFrm_Selecionar
2|Relatório dos Servidores por data de Admissão|2|S|DialogoRelatorio|TFrm_Datas
2|Relatório dos Servidores por data de Demissão|2|S|DialogoRelatorio|TFrm_Datas
2|Relatório dos Servidores - Faixa Salarial|2|S|DialogoRelatorioAgrupado|TFrm_Selecionar
2|Relatório Transparência|2|S|DialogoRelatorioAgrupado|TFrm_Selecionar
2|Relatório dos Servidores utilizando determinado Evento|2|S|DialogoRelatorioAgrupado|TFrm_Selecionar
2|Relatório dos Servidores(sem Salário Automático) utilizando determinado Evento|2|S|DialogoRelatorio|TFrm_MesAno
2|Relatório dos Servidores sem Conta Corrente|2|S|DialogoRelatorio|TFrm_Selecionar
2|-|0|S||
2|Resumo por Locação|2|S|DialogoRelatorio|TFrm_Selecionar
2|Resumo por Centro de Custo|2|S|DialogoRelatorio|TFrm_Selecionar
2|Resumo por Banco|2|S|DialogoRelatorio|TFrm_Selecionar
2|Resumo por Banco e Agência|2|S|DialogoRelatorio|TFrm_Selecionar
1|Relatórios Mensais|0|N||
2|G E R A L|4|S||
3|Holerites|2|S|DialogoRelatorio|TFrm_MesAno
3|Resumo Geral|2|S|DialogoRelatorio|TFrm_MesAno
3|Resumo Geral - Completo|2|S|DialogoRelatorio|TFrm_MesAno
3|Guia de Recolhimento - RPPS|2|S|DialogoRelatorio|TFrm_MesAno
3|Guia de Recolhimento - INSS|2|S|DialogoRelatorio|TFrm_MesAno
3|-|0|S||
3|BA - Boletim de Alterações|2|S|DialogoRelatorio|TFrm_MesAno
3|Folha de Pagamento - Geral|2|S|DialogoRelatorio|TFrm_MesAno
3|Folha de Pagamento Conta Corrente - Geral|2|S|DialogoRelatorio|TFrm_MesAno
3|Folha de Pagamento sem Conta Corrente - Geral|2|S|DialogoRelatorio|TFrm_MesAno
3|Resumo Analítico|2|S|DialogoRelatorio|TFrm_MesAno
3|Resumo Analítico - Ordem Salário Base|2|S|DialogoRelatorio|TFrm_MesAno
2|Centro de Custo|4|S||
3|Holerites|2|S|DialogoRelatorio|TFrm_MesAnoCentro
3|Resumo Geral|2|S|DialogoRelatorio|TFrm_MesAnoCentro
3|Resumo Geral - Completo|2|S|DialogoRelatorio|TFrm_MesAnoCentro
3|Guia de Recolhimento - RPPS|2|S|DialogoRelatorio|TFrm_MesAnoCentro
3|Guia de Recolhimento - INSS|2|S|DialogoRelatorio|TFrm_MesAnoCentro
3|-|0|S||
3|Relatório dos Servidores utilizando determinado Evento|2|S|DialogoRelatorio|TFrm_MesAnoCentro
3|BA - Boletim de Alterações|2|S|DialogoRelatorio|TFrm_MesAnoCentro
3|Folha de Pagamento - Centro de Custo|2|S|DialogoRelatorio|TFrm_MesAnoCentro
3|Folha de Pagamento Conta Corrente - Centro de Custo|2|S|DialogoRelatorio|TFrm_MesAnoCentro
3|Folha de Pagamento sem Conta Corrente - Centro de Custo|2|S|DialogoRelatorio|TFrm_MesAnoCentro
3|Resumo Analítico|2|S|DialogoRelatorio|TFrm_MesAnoCentro
3|Resumo Analítico - Ordem Salário Base|2|S|DialogoRelatorio|TFrm_MesAnoCentro
2|Locação|4|S||
3|Holerites|2|S|DialogoRelatorio|TFrm_MesAnoLocacao
3|Resumo Geral|2|S|DialogoRelatorio|TFrm_MesAnoLocacao
3|Resumo Geral - Completo|2|S|DialogoRelatorio|TFrm_MesAnoLocacao
3|Guia de Recolhimento - RPPS|2|S|DialogoRelatorio|TFrm_MesAnoLocacao
3|Guia de Recolhimento - INSS|2|S|DialogoRelatorio|TFrm_MesAnoLocacao
3|-|0|S||
3|Relatório dos Servidores utilizando determinado Evento|2|S|DialogoRelatorio|TFrm_MesAnoLocacao
3|BA - Boletim de Alterações|2|S|DialogoRelatorio|TFrm_MesAnoLocacao
3|Folha de Pagamento - Locação|2|S|DialogoRelatorio|TFrm_MesAnoLocacao
3|Folha de Pagamento Conta Corrente - Locação|2|S|DialogoRelatorio|TFrm_MesAnoLocacao
3|Folha de Pagamento sem Conta Corrente - Locação|2|S|DialogoRelatorio|TFrm_MesAnoLocacao
3|Resumo Analítico|2|S|DialogoRelatorio|TFrm_MesAnoLocacao
3|Resumo Analítico - Ordem Salário Base|2|S|DialogoRelatorio|TFrm_MesAnoLocacao
2|Grupo de Centros de Custos|4|S||
3|Guia de Recolhimento - INSS|2|S|Nenhum|
2|Vínculo|4|S||
3|Relatório dos Servidores utilizando determinado Evento|2|S|DialogoRelatorio|TFrm_MesAnoVinculo
2|Secretaria|4|S||
3|Relatório dos Servidores|2|S|DialogoRelatorio|TFrm_MesAnoSecretaria
2|Servidor|4|N||
3|Resumo Geral|2|S|VisualizacaoDireta|TFrm_Relatorio68
2|-|0|S||
2|Resumo Geral|2|S|DialogoRelatorio|TFrm_Selecionar
1|Relatórios Eventuais|0|N||
2|Resumo por Vínculo|2|S|VisualizacaoDireta|TFrm_Relatorio70
1|Relatórios Anuais|0|N||
2|G E R A L|4|S||
3|Resumo Geral|2|S|DialogoRelatorio|TFrm_Ano
2|Centro de Custo|0|S||
3|Resumo Geral|0|S|Nenhum|
2|Locação|0|S||
3|Resumo Geral|0|S|Nenhum|
1|&Relacionais|0|S||
2|Locações|1|S|Cadastro|TFrm_Locacoes
2|Relatórios|4|S||
3|Relatório das Locações|2|S|Listagem|TFrm_Relatorio10
2|-|0|S||
2|Secretarias|1|S|Cadastro|TFrm_Secretarias
2|Relatórios|4|S||
3|Relatório das Secretarias|2|S|Listagem|TFrm_Relatorio60
2|-|0|S||
2|Vínculos|1|S|Cadastro|TFrm_Vinculos
2|Relatórios|4|S||
3|Relatório dos Vínculos|2|S|Listagem|TFrm_Relatorio18
2|-|0|S||
2|Escolaridades|1|S|Cadastro|TFrm_Escolaridades
2|Relatórios|4|S||
3|Relatório das Escolaridades|2|S|Listagem|TFrm_Relatorio19
1|PCCS - Plano de Cargos, Carreiras e Salários|0|S||
2|Cargos|1|S|Cadastro|TFrm_Cargos
2|Relatórios|4|S||
3|Relatório dos Cargos - Ordem Alfabética|2|S|Listagem|TFrm_Relatorio4
2|-|0|S||
2|PCCS - Plano de Cargos, Carreiras e Salários|1|S|Cadastro|TFrm_PCCS
2|Relatorios|4|S||
3|Relatório dos PCCS - Plano de Cargos, Carreiras e Salários|2|S|Listagem|TFrm_Relatorio5
2|Ajusta PCCS do Servidor conforme Cargo|3|S|Dialogo|TFrm_IncluiPCCS
2|-|0|S||
2|Lançar - Reajuste Salarial|3|S|Dialogo|TFrm_Reajuste
2|-|0|S||
2|Excluir - Reajuste Salarial|3|S|Dialogo|TFrm_ReajusteExclui
1|Comissionados|0|S||
2|Cargos em Comissão|1|S|Cadastro|TFrm_Funcoes
2|Relatórios|4|S||
3|Relatório dos Cargos em Comissão|2|S|Listagem|TFrm_Relatorio1
1|Financeiro|0|S||
2|Cadastro dos Bancos|1|S|Cadastro|TFrm_Bancos
2|Relatórios|4|S||
3|Relatório dos Bancos|2|S|Listagem|TFrm_Relatorio7
2|-|0|S||
2|Centros de Custos|1|S|Cadastro|TFrm_Centros
2|Relatórios|4|S||
3|Relatório dos Centros de Custos|2|S|Listagem|TFrm_Relatorio8
2|-|0|S||
2|Eventos|1|S|Cadastro|TFrm_Eventos
2|Relatórios|4|S||
3|Relatório dos Eventos|2|S|Listagem|TFrm_Relatorio9
2|Ajusta Prioridade|3|N|Dialogo|TFrm_PrioridadeEventos
2|-|0|S||
2|Grupo de Centros de Custos|1|S|Cadastro|TFrm_GrupoCentros
2|Relatórios|4|S||
3|Relatório dos Grupos de Centros de Custos|2|S|Listagem|TFrm_Relatorio58
2|-|0|S||
2|Grupo de Servidores|1|S|Cadastro|TFrm_GrupoS
2|Relatórios|4|S||
3|Relatório dos Grupos de Servidores|2|S|Listagem|TFrm_Relatorio69
1|Usuários|0|S||
2|Usuários|1|S|Usuarios|TFrm_Usuarios
2|Relatórios|4|S||
3|Relatório dos Usuários - Ordem Alfabética|2|S|Listagem|TFrm_Relatorio3
1|Órgão|0|S||
2|Órgão Público|1|S|Cadastro|TFrm_Orgaos
2|Relatórios|4|S||
3|Relatório do Órgão|2|S|Listagem|TFrm_Relatorio6
1|Transparência -  Lei Complementar 131/2009|0|S||
2|Salário dos Servidores - Geral|2|S|ListagemPeriodo|TFrm_Relatorio61
2|Salário dos Servidores por Secretaria|2|S|ProcuraEListagem|TFrm_ProcuraSecretarias
2|-|0|S||
2|Transparência Folha Tavor|2|S|PastaEDialogo|TFrm_TransparenciaFolha
2|Gerar Transparência csv(Excel)|3|S|PastaEDialogo|TFrm_GeraCSV_Transparencia
1|TCE/AL|0|S||
2|S I C A P - 2018|4|S||
3|S I C A P - 2018|3|S|PastaEDialogo|TFrm_Sicap
3|-|0|N||
3|S I C A P - Centro de Custo - 2017|3|N|PastaEDialogo|TFrm_SicapU
2|-|0|S||
2|S I C A P - 2020|4|S||
3|S I C A P - 2020|3|S|PastaEDialogo|TFrm_SICAP_2020
1|Remessas Bancos - 2019|0|S||
2|Banco do Brasil - CNAB 240|3|S|RemessaBB|TFrm_BancoDoBrasil
1|Remessas Bancos|0|S||
2|Caixa Econômica - SIACC 240|3|S|Dialogo|TFrm_GerarCNABSIAC240
2|Banco do Brasil - CNAB 240|3|S|RemessaBB|TFrm_GerarCNAB240
2|Bradesco|3|S|RemessaBradesco|TFrm_GerarCNAB240
2|-|0|S||
2|Caixa Econômica Federal - CNAB 240 Padrão NSGD|3|S|Dialogo|TFrm_GerarCNAB240_NSGD
2|Caixa Econômica Federal - SIACC 150 Padrão NSGD|3|S|Dialogo|TFrm_GerarSIACC150_NSGD
2|-|0|S||
2|Convênios|3|S|Convenios|TFrm_Convenios
2|Relatório dos Convênios|2|S|Listagem|TFrm_Relatorio20
1|Holerite ON-LINE - Bradesco|0|S||
2|Holerite ON-LINE - Bradesco|3|S|Dialogo|TFrm_HoleriteONLINE
2|-|0|S||
2|Tipos de Comprovante|1|S|Cadastro|TFrm_TipoComprovante
2|Relatórios|4|S||
3|Relatório dos Tipos de Comprovante|2|S|Listagem|TFrm_Relatorio71
2|-|0|S||
2|Lotes Holerites|1|S|Cadastro|TFrm_LotesHolerites
2|Relatórios|4|S||
3|Relatório dos Lotes Holerites|2|S|Listagem|TFrm_Relatorio72
1|Transmissões|0|S||
2|SEFIP - Versão 8.4|3|S|DialogoAutoFechante|TFrm_GerarSEFIP
2|SEFIP Décimo - Versão 8.4|3|S|DialogoAutoFechante|TFrm_GerarSEFIP_Novo
2|-|0|S||
2|RAIS 2020 - Ano Base 2019|3|S|Dialogo|TFrm_GerarRais_2014
2|-|0|S||
2|DIRF 2020 - Ano Base 2019|3|S|DialogoAutoFechante|TFrm_Gerar_DIRF2014
2|-|0|S||
2|Grupo Fasitec|3|S||
3|Exportação Geral|3|S|PastaEDialogo|TFrm_GrupoFasitecGeral
3|Exportação por Unidade Autônoma|3|S|PastaEDialogo|TFrm_GrupoFasitec
3|-|0|S||
3|Cadastras Eventos dos Consignados|3|S|Dialogo|TFrm_CadastraConsignados
3|-|0|S||
3|Importação|3|S|ImportacaoConsignados|TFrm_ConsignadosImportarGrupoFasitec
3|Importação - S I M P L E S|3|S|ImportacaoConsignados|TFrm_ConsignadosImportarGrupoFasitecSimples
2|-|0|N||
2|Holerites On-Line - Tavor Softwares|3|N|PastaEDialogo|TFrm_HoleriteTavorONLINE
1|Procedimentos|0|S||
2|Propriedades do Servidor|3|S|Dialogo|TFrm_Propriedades
2|-|0|S||
2|Contracheque ON LINE - Mensal, Geral por Unidade Autônoma.|3|S|PastaEDialogo|TFrm_ContraChequeONLINE
2|Contracheque ON LINE - Mensal por Unidade Autônoma e Centros de Custos.|3|S|PastaEDialogo|TFrm_ContraChequeONLINE_Centros
2|-|0|S||
2|Transparência Folha - Modelo I (Vardelim) - Locação|3|S|PastaEDialogo|TFrm_TransparenciaFolha_Centros
2|Transparência Folha - Modelo I (Vardelim) - Secretaria|3|S|PastaEDialogo|TFrm_TransparenciaFolha_Centros_02
2|Transparência Folha - Modelo II|3|S|PastaEDialogo|TFrm_TransparenciaFolha_Centros_B
2|-|0|S||
2|Manad|3|S|PastaEDialogo|TFrm_Manad
2|Manad - Versão 1.0.0.2|3|S|Dialogo|TFrm_Manad_Top
1|SIOPE|0|S||
2|Local Exercício da Função|1|S|Cadastro|TFrm_SIOPE_LocalExercicio
2|Relatórios|4|S||
3|Relatório - Local Exercício da Função|2|S|Listagem|TFrm_Relatorio73
2|-|0|S||
2|Tipo Categoria|1|S|Cadastro|TFrm_CategoriaTipo
2|Relatórios|4|S||
3|Relatório dos Tipos de Categorias|2|S|Listagem|TFrm_Relatorio76
2|-|0|S||
2|Categorias|1|S|Cadastro|TFrm_CategoriaCodigo
2|Relatórios|4|S||
3|Relatório das Categorias|2|S|Listagem|TFrm_Relatorio75
2|-|0|S||
2|Importa do SIOPE - Local do Exercício da Função|3|S|Dialogo|TFrm_Excel2
2|Importa Tipos de Categorias|3|S|Dialogo|TFrm_Excel3
2|Importa Categorias|3|S|Dialogo|TFrm_Excel4
2|-|0|S||
2|Exporta dados(CSV)  SIOPE|3|S|PastaEDialogo|TFrm_GeraCSV
1|Cálculo Atuarial|0|S||
2|Gerar - Cálculo Atuarial - Ativos|3|S|PastaEDialogo|TFrm_Gerar_Atuarial
2|Gerar - Cálculo Atuarial - Aposentados|3|S|PastaEDialogo|TFrm_Gerar_Aposentados
2|Gerar - Cálculo Atuarial - Pensionistas|3|S|PastaEDialogo|TFrm_Gerar_Pensionistas
2|-|0|S||
2|Gerar - Cálculo Atuarial - Ativos / Órgão do Centro de Custo|3|S|PastaEDialogo|TFrm_Gerar_Atuarial_2
2|Gerar - Cálculo Atuarial - Aposentados / Órgão do Centro de Custo|3|S|PastaEDialogo|TFrm_Gerar_Aposentados_2
2|Gerar - Cálculo Atuarial - Pensionistas / Órgão do Centro de Custo|3|S|PastaEDialogo|TFrm_Gerar_Pensionistas_2
1|Apoio|0|S||
2|Atualizar Banco de Dados|3|S|Dialogo|TFrm_AtualizaBancoDados
2|-|0|S||
2|Exclui Folha Atual|3|S|Dialogo|TFrm_ExcluiFolha
2|-|0|S||
2|Exclui Evento|3|S|Dialogo|TFrm_ExcluiRubrica
2|-|0|S||
2|Lançar Evento Complementar |3|S|Dialogo|TFrm_LancarEvento
2|Lançar Evento Complementar - Por Locação|3|S|Dialogo|TFrm_GeraRubricaComplementar
2|-|0|S||
2|Migrando Dados - 2017|3|S|Dialogo|TFrm_ImportaDados
2|Migrando de Outro Sistema|3|N|Dialogo|TFrm_Migrando_2
2|-|0|S||
2|Ajustar Grau de Instrução da RAIS, baseado no SICAP|3|S|Dialogo|TFrm_Escolaridade
2|-|0|S||
2|Empresa Nova - 2018 / Pode utilizar para zerar dados|3|S|DialogoProtegido|TFrm_ImportaOrcamentoSistemaNovo
2|Importar Inicial - Mensal do Contracheque|3|S|Dialogo|TFrm_SICAP_Importar_Mensal
2|Importar Servidores - Tamaril / 22/08/2019|3|S|Dialogo|TFrm_SICAP_Importar_Servidores
2|-|0|N||
2|Importar - Excel|3|N|Dialogo|TFrm_Excel5
2|Importa - Tamaril|3|N|DialogoReabrindo|TFrm_Pega
1|Apoio M.|0|S||
2|Ajusta Contas Correntes|3|S|Dialogo|TFrm_AjustaContaCorrente
2|Pendências|3|S|Mensagem|
1|&Sair|0|S|Sair|
)";

namespace {

// Turns a handler kind into the word used in the fifth column of the table. The spelling must
// match that column exactly, because item() compares the two as strings. A new kind needs a case
// here before a table line can name it.
QString nomeDoPadrao(Padrao p) {
  switch (p) {
    case Padrao::Nenhum:
      return QStringLiteral("Nenhum");
    case Padrao::Cadastro:
      return QStringLiteral("Cadastro");
    case Padrao::Dialogo:
      return QStringLiteral("Dialogo");
    case Padrao::PastaEDialogo:
      return QStringLiteral("PastaEDialogo");
    case Padrao::Listagem:
      return QStringLiteral("Listagem");
    case Padrao::ListagemPeriodo:
      return QStringLiteral("ListagemPeriodo");
    case Padrao::Usuarios:
      return QStringLiteral("Usuarios");
    case Padrao::Folha:
      return QStringLiteral("Folha");
    case Padrao::Convenios:
      return QStringLiteral("Convenios");
    case Padrao::RemessaBB:
      return QStringLiteral("RemessaBB");
    case Padrao::RemessaBradesco:
      return QStringLiteral("RemessaBradesco");
    case Padrao::ProcuraEListagem:
      return QStringLiteral("ProcuraEListagem");
    case Padrao::DialogoRelatorio:
      return QStringLiteral("DialogoRelatorio");
    case Padrao::DialogoRelatorioAgrupado:
      return QStringLiteral("DialogoRelatorioAgrupado");
    case Padrao::VisualizacaoDireta:
      return QStringLiteral("VisualizacaoDireta");
    case Padrao::DialogoAutoFechante:
      return QStringLiteral("DialogoAutoFechante");
    case Padrao::ImportacaoConsignados:
      return QStringLiteral("ImportacaoConsignados");
    case Padrao::DialogoProtegido:
      return QStringLiteral("DialogoProtegido");
    case Padrao::DialogoReabrindo:
      return QStringLiteral("DialogoReabrindo");
    case Padrao::Mensagem:
      return QStringLiteral("Mensagem");
    case Padrao::Sair:
      return QStringLiteral("Sair");
  }
  // Reached only by a value without a case above. The empty string can't match an expected kind,
  // since item_data() replaces an empty fifth column with "Nenhum", so such an item fails its row
  // instead of passing unnoticed.
  return {};
}

// The raw string begins and ends with a line break, which would give an empty first and last
// entry; skipping empty parts drops both, so entry 0 is the "Servidores" menu and list positions
// equal menu positions. The text is decoded as UTF-8 because the captions carry accents.
QStringList linhasEsperadas() {
  return QString::fromUtf8(kMenuEsperado).split(u'\n', Qt::SkipEmptyParts);
}

}  // namespace

// Qt Test runs the private slots as tests and pairs a slot with the one of the same name plus
// "_data", which supplies its rows. Renaming one of a pair without the other leaves the test
// without its rows. QFETCH finds columns by name, so the names and types in addColumn must match
// those in the test slot.
class TstMenuPrincipal : public QObject {
  Q_OBJECT

 private slots:
  // Needed beside item(), which walks the expected lines only: extra items at the end of the menu
  // would fail no row there. When this fails together with a long run of item() rows, look at the
  // first failing row, since one missing or added item shifts those after it. The cast brings the
  // menu's size to the type the string list uses.
  void mesmaQuantidadeDeItens() {
    QCOMPARE(qsizetype(ItensMenuPrincipal().size()), linhasEsperadas().size());
  }

  // Builds one row per table line, carrying the line's index so that item() can fetch the menu
  // entry at that position.
  void item_data() {
    QTest::addColumn<int>("indice");
    QTest::addColumn<int>("nivel");
    QTest::addColumn<QString>("legenda");
    QTest::addColumn<int>("classe");
    QTest::addColumn<bool>("visivel");
    QTest::addColumn<QString>("padrao");
    QTest::addColumn<QString>("alvo");
    const QStringList linhas = linhasEsperadas();
    // Holds the latest caption seen at each level, indexed by the level itself. Levels run from 1
    // to 3, so slot 0 stays unused and four slots are enough; a fourth menu level would need a
    // longer list.
    QStringList caminho(4);
    for (int i = 0; i < linhas.size(); ++i) {
      // Empty fields are kept here, unlike in linhasEsperadas(). A header such as
      // "2|Relatórios|4|S||" ends in two empty fields and still splits into six.
      const QStringList c = linhas[i].split(u'|');
      // Guards the indexing up to c[5] below. On a mismatch QCOMPARE returns from this slot, so
      // the lines after a malformed one get no rows. A caption can't contain the "|" separator, as
      // it would make a seventh field.
      QCOMPARE(c.size(), 6);
      const int nivel = c[0].toInt();
      // Deeper slots may still hold captions from an earlier submenu. That does no harm, because
      // the row name takes only the slots from 1 up to the current level.
      caminho[nivel] = c[1];
      // Index 3 gives "003 Servidores > Relatórios > Relatório dos Servidores - Ordem Alfabética".
      // The path shows where the item sits, and the number keeps names distinct where captions
      // repeat under the same parent, as the "-" separators and "Relatórios" headers do.
      const QString nome = QStringLiteral("%1 %2")
                               .arg(i, 3, 10, QLatin1Char('0'))
                               .arg(caminho.mid(1, nivel).join(QStringLiteral(" > ")));
      // Only an exact "S" counts as visible; other text in that column means hidden. An empty kind
      // and a written "Nenhum" mean the same, so headers can leave the column blank.
      QTest::newRow(nome.toUtf8().constData())
          << i << nivel << c[1] << c[2].toInt() << (c[3] == u"S")
          << (c[4].isEmpty() ? QStringLiteral("Nenhum") : c[4]) << c[5];
    }
  }

  // Compares one menu entry with its line. The checks stop at the first difference, so a row
  // reports one wrong column at a time, and an entry out of place usually shows up as a wrong
  // level or caption.
  void item() {
    QFETCH(int, indice);
    QFETCH(int, nivel);
    QFETCH(QString, legenda);
    QFETCH(int, classe);
    QFETCH(bool, visivel);
    QFETCH(QString, padrao);
    QFETCH(QString, alvo);
    const auto itens = ItensMenuPrincipal();
    // With a menu shorter than the table, the last rows would index past its end. This makes them
    // fail instead.
    QVERIFY(std::size_t(indice) < itens.size());
    const ItemMenu& i = itens[std::size_t(indice)];
    QCOMPARE(i.nivel, nivel);
    // The caption is compared with its "&" still in place: the table has "&Relacionais" and
    // "&Sair". Removing the mark is the job of TituloDoItem(), tested further down.
    QCOMPARE(LegendaDoItem(i), legenda);
    QCOMPARE(i.classe, classe);
    QCOMPARE(i.visivel, visivel);
    // Comparing names instead of enum values makes a failure print the two kinds as words.
    QCOMPARE(nomeDoPadrao(i.padrao), padrao);
    // Headers and separators have an empty last column. Qt treats a null string and an empty one
    // as equal, so a target that converts to either of them matches.
    QCOMPARE(QString::fromLatin1(i.alvo), alvo);
  }

  // The particulars each item hands to its form.
  void particulares_data() {
    QTest::addColumn<QString>("legenda");
    QTest::addColumn<QString>("alvo");
    QTest::addColumn<QString>("particular");
    QTest::addColumn<QString>("esperado");
    // Adds one row: row name, caption, target form, setting to read, expected value. Captions and
    // expected values are UTF-16 because they may hold accents; the other texts go through Latin-1
    // and are kept to plain ASCII. The setting must be spelled exactly as one of the names
    // compared in particulares(), since that text selects the field.
    auto linha = [](const char* nome, const char16_t* legenda, const char* alvo,
                    const char* particular, const char16_t* esperado) {
      QTest::newRow(nome) << QString::fromUtf16(legenda) << QString::fromLatin1(alvo)
                          << QString::fromLatin1(particular) << QString::fromUtf16(esperado);
    };
    linha("atalho F2", u"Servidores", "TFrm_Servidores", "atalho", u"F2");
    // Expected filters are written as NAME=VALUE, separated by one space and in the order the item
    // stores them. The three listings on TFrm_Relatorio35 differ in this value, so a mix-up
    // between them would open the right form on the wrong employees.
    linha("ativos", u"Relatório dos Servidores Ativos - Folha Atual", "TFrm_Relatorio35", "filtros",
          u"SITUACAO=ATIVO");
    linha("sustados", u"Relatório dos Servidores Sustados - Folha Atual", "TFrm_Relatorio35",
          "filtros", u"SITUACAO=SUSTADO");
    // The caption says "Inativos" but the filter value is DEMITIDO. The value can't be derived
    // from the caption, which is why it is spelled out.
    linha("inativos", u"Relatório dos Servidores Inativos - Folha Atual", "TFrm_Relatorio35",
          "filtros", u"SITUACAO=DEMITIDO");
    // The six listings on TFrm_Relatorio56 share the situation and differ in VINCULO. In menu
    // order the numbers run 1, 2, 3, 6, 4, 5, so they must not be renumbered to follow the menu.
    linha("efetivos", u"Servidores Ativos - Efetivos", "TFrm_Relatorio56", "filtros",
          u"SITUACAO=ATIVO VINCULO=1");
    linha("comissionados", u"Servidores Ativos - Comissionados", "TFrm_Relatorio56", "filtros",
          u"SITUACAO=ATIVO VINCULO=2");
    linha("contratados", u"Servidores Ativos - Contratados", "TFrm_Relatorio56", "filtros",
          u"SITUACAO=ATIVO VINCULO=3");
    linha("eletivos", u"Servidores Ativos - Eletivos", "TFrm_Relatorio56", "filtros",
          u"SITUACAO=ATIVO VINCULO=6");
    linha("aposentados", u"Servidores Ativos - Aposentados", "TFrm_Relatorio56", "filtros",
          u"SITUACAO=ATIVO VINCULO=4");
    linha("pensionistas", u"Servidores Ativos - Pensionistas", "TFrm_Relatorio56", "filtros",
          u"SITUACAO=ATIVO VINCULO=5");
    // Counterpart to the filtered rows: this listing has a form of its own and must carry no fixed
    // filter, so the joined text is empty.
    linha("sem filtros demitidos", u"Relatório dos Servidores Demitidos", "TFrm_Relatorio400",
          "filtros", u"");
    linha("pasta csv", u"Exportar dados - CSV(Excel)", "TFrm_GeraCSV_Geral", "pasta",
          u"Exportar_CSV");
    // The folder is compared as stored, with the {ANO} mark still in it. Caption alone would not
    // be enough to find this item, because the header above it has the same caption and no target.
    linha("pasta sicap 2020", u"S I C A P - 2020", "TFrm_SICAP_2020", "pasta", u"SICAP_{ANO}");
    linha("pasta siope", u"Exporta dados(CSV)  SIOPE", "TFrm_GeraCSV", "pasta", u"Exportar_SIOPE");
    linha("pasta atuarial", u"Gerar - Cálculo Atuarial - Pensionistas / Órgão do Centro de Custo",
          "TFrm_Gerar_Pensionistas_2", "pasta", u"Calculo_Atuarial_Arquivos");
    linha("pasta importacao", u"Importação - S I M P L E S",
          "TFrm_ConsignadosImportarGrupoFasitecSimples", "pasta", u"GrupoFasitec_Importar");
    // The table gives this item the kind Dialogo, while the plain "Manad" above it is
    // PastaEDialogo. It must therefore have no folder, which reads as an empty string here.
    linha("sem pasta manad top", u"Manad - Versão 1.0.0.2", "TFrm_Manad_Top", "pasta", u"");
    // Four menu items open TFrm_AtualizarFolha, so the form alone doesn't say which run was asked
    // for; the mode does. Two of the four are checked here.
    linha("modo decimo", u"Gerar Folha de Pagamento - Décimo", "TFrm_AtualizarFolha", "modo",
          u"TENTH");
    linha("modo atualizar", u"Atualizar Folha de Pagamento", "TFrm_AtualizarFolha", "modo",
          u"UPDATE");
    // The same caption appears under "Remessas Bancos - 2019" and "Remessas Bancos" with different
    // forms and different bank values, -1 and 0. The target column is what keeps this row and the
    // next from finding the same item.
    linha("bb 2019 mantem banco", u"Banco do Brasil - CNAB 240", "TFrm_BancoDoBrasil", "banco",
          u"-1");
    linha("bb zera banco", u"Banco do Brasil - CNAB 240", "TFrm_GerarCNAB240", "banco", u"0");
    // Shares TFrm_GerarCNAB240 with the Banco do Brasil item in the row above. The bank value, 237
    // against 0, is what tells the two apart.
    linha("bradesco 237", u"Bradesco", "TFrm_GerarCNAB240", "banco", u"237");
    // Admission and dismissal both open TFrm_Datas and differ by code. The codes run against the
    // menu order: admission comes first in the menu but has 2, dismissal has 1.
    linha("admissao codigo 2", u"Relatório dos Servidores por data de Admissão", "TFrm_Datas",
          "codigo", u"2");
    linha("demissao codigo 1", u"Relatório dos Servidores por data de Demissão", "TFrm_Datas",
          "codigo", u"1");
    // A code has meaning only together with its form. Here 17 belongs to the RPPS report by
    // employee on TFrm_MesAno, while two rows further on the same 17 belongs to the INSS detail on
    // TFrm_Selecionar.
    linha("inss por servidor 15", u"INSS - Detalhamento de Evento por Servidor", "TFrm_MesAno",
          "codigo", u"15");
    linha("rpps por servidor 17", u"RPPS - Detalhamento de Evento por Servidor", "TFrm_MesAno",
          "codigo", u"17");
    linha("inss detalhe 17", u"INSS - Detalhamento de Evento", "TFrm_Selecionar", "codigo", u"17");
    linha("rpps detalhe 18", u"RPPS - Detalhamento de Evento", "TFrm_Selecionar", "codigo", u"18");
    // This caption occurs four times in the table, each time with another form. Only the one under
    // "Relatório Mensais" uses TFrm_Selecionar, and that is the one this row reads.
    linha("guia rpps 20", u"Guia de Recolhimento - RPPS", "TFrm_Selecionar", "codigo", u"20");
    linha("faixa 30", u"Relatório dos Servidores - Faixa Salarial", "TFrm_Selecionar", "codigo",
          u"30");
    // This item names two forms: the search form as its target and, in alvo2, the listing checked
    // here.
    linha("secretaria relatorio 64", u"Salário dos Servidores por Secretaria",
          "TFrm_ProcuraSecretarias", "listagem", u"TFrm_Relatorio64");
    // The only row here with an empty target: the item shows a message and opens no form. The
    // caption must stay unique among items without a target for this row to find the right one.
    linha("pendencias", u"Pendências", "", "mensagem", u"Ficha do Servidor");
  }

  // Finds the item by caption and target, turns the requested setting into text and compares it
  // with the expected text. Going through strings lets one set of columns serve pointers, numbers
  // and filter lists alike.
  void particulares() {
    QFETCH(QString, legenda);
    QFETCH(QString, alvo);
    QFETCH(QString, particular);
    QFETCH(QString, esperado);
    const ItemMenu* achado = nullptr;
    // The scan doesn't stop at a match, so if two items shared caption and target the later one
    // would be used; choose pairs that are unique in the table. The pointer is used after the
    // loop, which relies on the entries outliving this call to ItensMenuPrincipal().
    for (const ItemMenu& i : ItensMenuPrincipal())
      if (LegendaDoItem(i) == legenda && QString::fromLatin1(i.alvo) == alvo) achado = &i;
    // A renamed caption or changed target ends the row here, before the pointer is dereferenced.
    // Such a failure means the item wasn't found, not that its setting is wrong.
    QVERIFY(achado);
    const ItemMenu& i = *achado;
    QString valor;
    // At most one of these conditions holds, as the row names a single setting. A new kind of
    // setting needs its own line here; without it valor stays empty.
    if (particular == u"atalho") valor = QString::fromLatin1(i.atalho);
    // The filters are joined back into one text, for example "SITUACAO=ATIVO VINCULO=1". Their
    // order therefore counts: the same two filters swapped would fail.
    if (particular == u"filtros") {
      QStringList filtros;
      for (const FiltroListagem& f : i.filtrosFixos())
        filtros << QString::fromLatin1(f.nome) + u'=' + QString::fromLatin1(f.valor);
      valor = filtros.join(u' ');
    }
    // The folder may be null for items that have none. The test keeps the null pointer away from
    // the conversion and gives an empty string, as the "sem pasta manad top" row expects.
    if (particular == u"pasta") valor = i.pasta ? QString::fromUtf16(i.pasta) : QString();
    if (particular == u"modo") valor = QString::fromLatin1(i.modoFolha);
    // Numbers are written in plain decimal, so the expected text for minus one is "-1".
    if (particular == u"banco") valor = QString::number(i.bancoRemessa);
    if (particular == u"codigo") valor = QString::number(i.codigo);
    if (particular == u"listagem") valor = QString::fromLatin1(i.alvo2);
    if (particular == u"mensagem") valor = QString::fromUtf16(i.mensagem);
    QCOMPARE(valor, esperado);
  }

  // Fixed filters are the employee listings' by situation and bond, and no other item's.
  void somenteListagensDeServidoresTemFiltros() {
    // Collects the target of each filtered item in menu order and keeps repeats, so the comparison
    // covers how many there are as well as which forms they use.
    QStringList comFiltros;
    for (const ItemMenu& i : ItensMenuPrincipal())
      if (!i.filtrosFixos().empty()) comFiltros << QString::fromLatin1(i.alvo);
    // Three listings by situation followed by six by bond, nine in all. A filter given to another
    // item, or lost by one of these, changes the list and fails the test.
    QCOMPARE(comFiltros, (QStringList{"TFrm_Relatorio35", "TFrm_Relatorio35", "TFrm_Relatorio35",
                                      "TFrm_Relatorio56", "TFrm_Relatorio56", "TFrm_Relatorio56",
                                      "TFrm_Relatorio56", "TFrm_Relatorio56", "TFrm_Relatorio56"}));
  }

  // Counts items whose shortcut pointer is set; an empty but non-null text would count too. That
  // the single one is Servidores with F2 is checked by the "atalho F2" row of particulares().
  void somenteServidoresTemAtalho() {
    int comAtalho = 0;
    for (const ItemMenu& i : ItensMenuPrincipal())
      if (i.atalho) ++comAtalho;
    QCOMPARE(comAtalho, 1);
  }

  // Captions made up for the purpose, separate from the real menu, to fix how the "&" mnemonic
  // mark is taken out of a title.
  void titulos_data() {
    QTest::addColumn<QString>("legenda");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("sem &") << QStringLiteral("Holerites") << QStringLiteral("Holerites");
    QTest::newRow("& no inicio") << QStringLiteral("&Servidores") << QStringLiteral("Servidores");
    QTest::newRow("& no meio") << QStringLiteral("Relat&orio") << QStringLiteral("Relatorio");
    // Only the first "&" goes and later ones stay as text: "A&B&C" becomes "AB&C", not "ABC".
    QTest::newRow("so o primeiro") << QStringLiteral("A&B&C") << QStringLiteral("AB&C");
  }
  void titulos() {
    QFETCH(QString, legenda);
    QFETCH(QString, titulo);
    QCOMPARE(TituloDoItem(legenda), titulo);
  }

  // What the users register lists: each class in menu order, hidden items too, repeated
  // captions once per item.
  void titulosPorClasse() {
    // The first class-1 title comes from the second table line. The top menu has the same caption
    // "Servidores" but class 0, so it isn't part of this list.
    const QStringList cadastros = TitulosDaClasse(1);
    QCOMPARE(cadastros.first(), QStringLiteral("Servidores"));
    QVERIFY(cadastros.contains(QStringLiteral("Usuários")));
    QVERIFY(cadastros.contains(QStringLiteral("Tipos de Comprovante")));
    QVERIFY(!cadastros.contains(QStringLiteral("Convênios")));  // class 3
    const QStringList relatorios = TitulosDaClasse(2);
    // The table holds nine items with this caption: one under "Relatório Mensais", five under the
    // hidden "Relatórios Mensais" and three under "Relatórios Anuais". Two of the yearly ones have
    // class 0, which leaves seven.
    QCOMPARE(relatorios.count(QStringLiteral("Resumo Geral")), 7);
    // Class and handler kind are independent. This item is class 2, although it opens through
    // PastaEDialogo like its class-3 neighbour "Gerar Transparência csv(Excel)".
    QVERIFY(relatorios.contains(QStringLiteral("Transparência Folha Tavor")));
    const QStringList outros = TitulosDaClasse(3);
    QVERIFY(outros.contains(QStringLiteral("Ajusta Prioridade")));  // hidden
    QVERIFY(outros.contains(QStringLiteral("Grupo Fasitec")));      // a class-3 header
    QVERIFY(outros.contains(QStringLiteral("Pendências")));
    // The trailing space is part of the caption in the table and must survive into the title.
    // Trimming it on one side only would break this check.
    QVERIFY(outros.contains(QStringLiteral("Lançar Evento Complementar ")));
    // The exit item has class 0 and so must stay out of the class-3 list.
    QVERIFY(!outros.contains(QStringLiteral("Sair")));
    // Counts the accented spelling only. The submenu after the PCCS register is written
    // "Relatorios" without the accent, so it isn't among the 26; correcting that caption in the
    // menu would make this 27 and also need a change in the table.
    QCOMPARE(TitulosDaClasse(4).count(QStringLiteral("Relatórios")), 26);
  }
};

// Starts the tests with a core application and no GUI, so the menu functions used here have to
// work without widgets. The moc include that follows is needed because the Q_OBJECT class is
// declared in a source file, and its slots are found through the generated code.
QTEST_GUILESS_MAIN(TstMenuPrincipal)
#include "tst_menu_principal.moc"
