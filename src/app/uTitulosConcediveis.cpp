#include "uTitulosConcediveis.h"

#include <QStringList>

namespace {

struct Item {
  const char16_t* titulo;
  int classe;
};

// Menu by menu, as the menu bar shows them; sub-menu headers (class 4) and separators are
// not grantable and are left out.
constexpr Item kItens[] = {
    // Servidores
    {u"Servidores", 1},
    {u"Relatório dos Servidores - Ordem Alfabética", 2},
    {u"Relatório dos Servidores Ativos - Folha Atual", 2},
    {u"Relatório dos Servidores Sustados - Folha Atual", 2},
    {u"Relatório dos Servidores Inativos - Folha Atual", 2},
    {u"Relatório dos Servidores - Ordem PCCS", 2},
    {u"Relatório dos Servidores Demitidos", 2},
    {u"Servidores com Duplo Vínculo", 2},
    {u"Servidores Ativos - Efetivos", 2},
    {u"Servidores Ativos - Comissionados", 2},
    {u"Servidores Ativos - Contratados", 2},
    {u"Servidores Ativos - Eletivos", 2},
    {u"Servidores Ativos - Aposentados", 2},
    {u"Servidores Ativos - Pensionistas", 2},
    {u"Exportar dados - CSV(Excel)", 3},
    {u"Exportar dados - CSV(Excel) - 2.020", 3},
    // Parâmetros
    {u"Parâmetros", 1},
    {u"Relatório dos Parâmetros", 2},
    {u"Tabela - INSS", 1},
    {u"Relatório das Tabelas do INSS", 2},
    {u"Tabela - RPPS", 1},
    {u"Relatório das Tabelas do RPPS", 2},
    {u"Tabela - IRRF", 1},
    {u"Relatório das Tabelas do IRRF", 2},
    {u"Salário Família - INSS", 1},
    {u"Relatório Salário Família - INSS", 2},
    {u"Salário Família - RPPS", 1},
    {u"Relatório Salário Família - RPPS", 2},
    {u"Base de Cálculo Fixa", 1},
    {u"Relatório das Bases de Cálculos Fixas", 2},
    // Gerar/Atualizar Folha de Pagamento
    {u"Gerar Folha de Pagamento - Mensal", 3},
    {u"Gerar Folha de Pagamento - Décimo", 3},
    {u"Gerar Folha de Pagamento - Complementar", 3},
    {u"Atualizar Folha de Pagamento", 3},
    // Relatório Mensais
    {u"Resumo Geral", 2},
    {u"Holerites", 2},
    {u"BA - Boletim de Alterações", 2},
    {u"Resumo Analítico", 2},
    {u"Guia de Recolhimento - INSS", 2},
    {u"Guia de Recolhimento - RPPS", 2},
    {u"Folha de Pagamento", 2},
    {u"Autorização Bancária", 2},
    {u"Resumo Geral - Auditoria", 2},
    {u"Servidores - Auditoria", 2},
    {u"INSS - Detalhamento de Evento", 2},
    {u"INSS - Detalhamento de Evento por Servidor", 2},
    {u"RPPS - Detalhamento de Evento", 2},
    {u"RPPS - Detalhamento de Evento por Servidor", 2},
    // Relatórios Eventuais
    {u"Relatório dos Servidores", 2},
    {u"Relatório dos Servidores por data de Admissão", 2},
    {u"Relatório dos Servidores por data de Demissão", 2},
    {u"Relatório dos Servidores - Faixa Salarial", 2},
    {u"Relatório Transparência", 2},
    {u"Relatório dos Servidores utilizando determinado Evento", 2},
    {u"Relatório dos Servidores(sem Salário Automático) utilizando determinado Evento", 2},
    {u"Relatório dos Servidores sem Conta Corrente", 2},
    {u"Resumo por Locação", 2},
    {u"Resumo por Centro de Custo", 2},
    {u"Resumo por Banco", 2},
    {u"Resumo por Banco e Agência", 2},
    // Relatórios Mensais (hidden): G E R A L
    {u"Holerites", 2},
    {u"Resumo Geral", 2},
    {u"Resumo Geral - Completo", 2},
    {u"Guia de Recolhimento - RPPS", 2},
    {u"Guia de Recolhimento - INSS", 2},
    {u"BA - Boletim de Alterações", 2},
    {u"Folha de Pagamento - Geral", 2},
    {u"Folha de Pagamento Conta Corrente - Geral", 2},
    {u"Folha de Pagamento sem Conta Corrente - Geral", 2},
    {u"Resumo Analítico", 2},
    {u"Resumo Analítico - Ordem Salário Base", 2},
    // Relatórios Mensais (hidden): Centro de Custo
    {u"Holerites", 2},
    {u"Resumo Geral", 2},
    {u"Resumo Geral - Completo", 2},
    {u"Guia de Recolhimento - RPPS", 2},
    {u"Guia de Recolhimento - INSS", 2},
    {u"Relatório dos Servidores utilizando determinado Evento", 2},
    {u"BA - Boletim de Alterações", 2},
    {u"Folha de Pagamento - Centro de Custo", 2},
    {u"Folha de Pagamento Conta Corrente - Centro de Custo", 2},
    {u"Folha de Pagamento sem Conta Corrente - Centro de Custo", 2},
    {u"Resumo Analítico", 2},
    {u"Resumo Analítico - Ordem Salário Base", 2},
    // Relatórios Mensais (hidden): Locação
    {u"Holerites", 2},
    {u"Resumo Geral", 2},
    {u"Resumo Geral - Completo", 2},
    {u"Guia de Recolhimento - RPPS", 2},
    {u"Guia de Recolhimento - INSS", 2},
    {u"Relatório dos Servidores utilizando determinado Evento", 2},
    {u"BA - Boletim de Alterações", 2},
    {u"Folha de Pagamento - Locação", 2},
    {u"Folha de Pagamento Conta Corrente - Locação", 2},
    {u"Folha de Pagamento sem Conta Corrente - Locação", 2},
    {u"Resumo Analítico", 2},
    {u"Resumo Analítico - Ordem Salário Base", 2},
    // Relatórios Mensais (hidden): the other sub-menus, then its own item
    {u"Guia de Recolhimento - INSS", 2},
    {u"Relatório dos Servidores utilizando determinado Evento", 2},
    {u"Relatório dos Servidores", 2},
    {u"Resumo Geral", 2},
    {u"Resumo Geral", 2},
    // Relatórios Eventuais (hidden)
    {u"Resumo por Vínculo", 2},
    // Relatórios Anuais (hidden): only G E R A L's item is classed
    {u"Resumo Geral", 2},
    // &Relacionais
    {u"Locações", 1},
    {u"Relatório das Locações", 2},
    {u"Secretarias", 1},
    {u"Relatório das Secretarias", 2},
    {u"Vínculos", 1},
    {u"Relatório dos Vínculos", 2},
    {u"Escolaridades", 1},
    {u"Relatório das Escolaridades", 2},
    // PCCS - Plano de Cargos, Carreiras e Salários
    {u"Cargos", 1},
    {u"Relatório dos Cargos - Ordem Alfabética", 2},
    {u"PCCS - Plano de Cargos, Carreiras e Salários", 1},
    {u"Relatório dos PCCS - Plano de Cargos, Carreiras e Salários", 2},
    {u"Ajusta PCCS do Servidor conforme Cargo", 3},
    {u"Lançar - Reajuste Salarial", 3},
    {u"Excluir - Reajuste Salarial", 3},
    // Comissionados
    {u"Cargos em Comissão", 1},
    {u"Relatório dos Cargos em Comissão", 2},
    // Financeiro
    {u"Cadastro dos Bancos", 1},
    {u"Relatório dos Bancos", 2},
    {u"Centros de Custos", 1},
    {u"Relatório dos Centros de Custos", 2},
    {u"Eventos", 1},
    {u"Relatório dos Eventos", 2},
    {u"Ajusta Prioridade", 3},
    {u"Grupo de Centros de Custos", 1},
    {u"Relatório dos Grupos de Centros de Custos", 2},
    {u"Grupo de Servidores", 1},
    {u"Relatório dos Grupos de Servidores", 2},
    // Usuários
    {u"Usuários", 1},
    {u"Relatório dos Usuários - Ordem Alfabética", 2},
    // Órgão
    {u"Órgão Público", 1},
    {u"Relatório do Órgão", 2},
    // Transparência -  Lei Complementar 131/2009
    {u"Salário dos Servidores - Geral", 2},
    {u"Salário dos Servidores por Secretaria", 2},
    {u"Transparência Folha Tavor", 2},
    {u"Gerar Transparência csv(Excel)", 3},
    // TCE/AL
    {u"S I C A P - 2018", 3},
    {u"S I C A P - Centro de Custo - 2017", 3},
    {u"S I C A P - 2020", 3},
    // Remessas Bancos - 2019
    {u"Banco do Brasil - CNAB 240", 3},
    // Remessas Bancos
    {u"Caixa Econômica - SIACC 240", 3},
    {u"Banco do Brasil - CNAB 240", 3},
    {u"Bradesco", 3},
    {u"Caixa Econômica Federal - CNAB 240 Padrão NSGD", 3},
    {u"Caixa Econômica Federal - SIACC 150 Padrão NSGD", 3},
    {u"Convênios", 3},
    {u"Relatório dos Convênios", 2},
    // Holerite ON-LINE - Bradesco
    {u"Holerite ON-LINE - Bradesco", 3},
    {u"Tipos de Comprovante", 1},
    {u"Relatório dos Tipos de Comprovante", 2},
    {u"Lotes Holerites", 1},
    {u"Relatório dos Lotes Holerites", 2},
    // Transmissões (the sub-menu header "Grupo Fasitec" is itself a procedure)
    {u"SEFIP - Versão 8.4", 3},
    {u"SEFIP Décimo - Versão 8.4", 3},
    {u"RAIS 2020 - Ano Base 2019", 3},
    {u"DIRF 2020 - Ano Base 2019", 3},
    {u"Grupo Fasitec", 3},
    {u"Exportação Geral", 3},
    {u"Exportação por Unidade Autônoma", 3},
    {u"Cadastras Eventos dos Consignados", 3},
    {u"Importação", 3},
    {u"Importação - S I M P L E S", 3},
    {u"Holerites On-Line - Tavor Softwares", 3},
    // Procedimentos
    {u"Propriedades do Servidor", 3},
    {u"Contracheque ON LINE - Mensal, Geral por Unidade Autônoma.", 3},
    {u"Contracheque ON LINE - Mensal por Unidade Autônoma e Centros de Custos.", 3},
    {u"Transparência Folha - Modelo I (Vardelim) - Locação", 3},
    {u"Transparência Folha - Modelo I (Vardelim) - Secretaria", 3},
    {u"Transparência Folha - Modelo II", 3},
    {u"Manad", 3},
    {u"Manad - Versão 1.0.0.2", 3},
    // SIOPE
    {u"Local Exercício da Função", 1},
    {u"Relatório - Local Exercício da Função", 2},
    {u"Tipo Categoria", 1},
    {u"Relatório dos Tipos de Categorias", 2},
    {u"Categorias", 1},
    {u"Relatório das Categorias", 2},
    {u"Importa do SIOPE - Local do Exercício da Função", 3},
    {u"Importa Tipos de Categorias", 3},
    {u"Importa Categorias", 3},
    {u"Exporta dados(CSV)  SIOPE", 3},
    // Cálculo Atuarial
    {u"Gerar - Cálculo Atuarial - Ativos", 3},
    {u"Gerar - Cálculo Atuarial - Aposentados", 3},
    {u"Gerar - Cálculo Atuarial - Pensionistas", 3},
    {u"Gerar - Cálculo Atuarial - Ativos / Órgão do Centro de Custo", 3},
    {u"Gerar - Cálculo Atuarial - Aposentados / Órgão do Centro de Custo", 3},
    {u"Gerar - Cálculo Atuarial - Pensionistas / Órgão do Centro de Custo", 3},
    // Apoio
    {u"Atualizar Banco de Dados", 3},
    {u"Exclui Folha Atual", 3},
    {u"Exclui Evento", 3},
    {u"Lançar Evento Complementar ", 3},
    {u"Lançar Evento Complementar - Por Locação", 3},
    {u"Migrando Dados - 2017", 3},
    {u"Migrando de Outro Sistema", 3},
    {u"Ajustar Grau de Instrução da RAIS, baseado no SICAP", 3},
    {u"Empresa Nova - 2018 / Pode utilizar para zerar dados", 3},
    {u"Importar Inicial - Mensal do Contracheque", 3},
    {u"Importar Servidores - Tamaril / 22/08/2019", 3},
    {u"Importar - Excel", 3},
    {u"Importa - Tamaril", 3},
    // Apoio M.
    {u"Ajusta Contas Correntes", 3},
    {u"Pendências", 3},
};

}  // namespace

const QVector<TTituloConcedivel>& TitulosConcediveis() {
  static const QVector<TTituloConcedivel> titulos = [] {
    QVector<TTituloConcedivel> r;
    for (const Item& i : kItens)
      r.append({QString::fromUtf16(i.titulo), i.classe});
    return r;
  }();
  return titulos;
}

QStringList TitulosConcediveisEmOrdemDeGravacao() {
  QStringList r;
  for (int classe = 1; classe <= 3; ++classe)
    for (const TTituloConcedivel& t : TitulosConcediveis())
      if (t.Classe == classe && !r.contains(t.Titulo)) r.append(t.Titulo);
  return r;
}
