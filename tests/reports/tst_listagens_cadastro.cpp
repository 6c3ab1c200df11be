#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "app/dados/Conexao.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uMenuPrincipal.h"
#include "reports/RegistraRelatorios.h"
#include "reports/engine/Exportacao.h"
#include "reports/engine/JanelaPrevia.h"
#include "shell/uPadroesMenu.h"
#include "support/FixturasBanco.h"
#include "support/ModuloPrincipalTeste.h"

using rel::Documento;
using rel::Pagina;

namespace {

// The menu item that lists a form.
const ItemMenu* itemDaListagem(const QString& formulario) {
  for (const ItemMenu& i : ItensMenuPrincipal())
    if (i.padrao == Padrao::Listagem && QLatin1String(i.alvo) == formulario) return &i;
  return nullptr;
}

QString textosDe(const Pagina& p, const char* banda) {
  return p.textos(*p.banda(QLatin1String(banda))).join(u'|');
}

// What the report prints under its column header, band by band, in order:
// "Band: text|text|...".
QStringList corpo(const Documento& d) {
  QStringList r;
  for (const Pagina& p : d.paginas)
    for (const rel::BandaImpressa& b : p.bandas)
      if (b.tipo != rel::TipoBanda::CabecalhoPagina && b.tipo != rel::TipoBanda::CabecalhoColunas)
        r.append(b.nome + QStringLiteral(": ") + p.textos(b).join(u'|'));
  return r;
}

QStringList bandas(const Documento& d, const QString& nome, QStringList* cores = nullptr) {
  QStringList r;
  for (const Pagina& p : d.paginas)
    for (const rel::BandaImpressa& b : p.bandas)
      if (b.nome == nome) {
        r.append(p.textos(b).join(u'|'));
        if (cores) cores->append(b.cor.name());
      }
  return r;
}

// The captions of a period's second line.
const char16_t kTitulos17[] =
    u"Mês Informação|Ano Informação|Mês SEFIP|Ano SEFIP|Situação|Dt.Situação";

}  // namespace

class TstListagensCadastro : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo_;
  std::optional<Documento> visto_;

  bd::Conexao& con() { return modulo_->conexao(); }

  // The statements, in order; the database's text of the first that fails.
  QString executa(const QStringList& comandos) {
    try {
      for (const QString& c : comandos)
        con().executar(c);
    } catch (const std::exception& e) {
      return QString::fromUtf8(e.what());
    }
    return {};
  }

  // Clicks the listing's menu item and returns what its preview shows.
  Documento lista(const QString& formulario) {
    const ItemMenu* item = itemDaListagem(formulario);
    if (!item) throw std::logic_error("listagem fora do menu");
    visto_.reset();
    ExecutaItemMenu(*item, LegendaDoItem(*item), nullptr);
    if (!visto_) throw std::logic_error("nenhuma prévia");
    return *visto_;
  }

 private slots:
  void init() {
    modulo_.emplace();
    Global.NomeEstado = QStringLiteral("ESTADO DE ALAGOAS");
    Global.OrgaoNome = QStringLiteral("PREFEITURA MUNICIPAL DE TESTE");
    RegistroDeJanelas::esquecerTudo();
    RegistraJanelasRelatorios();
    rel::InstalaVisualizador([this](const Documento& d) { visto_ = d; });
  }

  void cleanup() {
    rel::InstalaVisualizador({});
    modulo_.reset();
  }

  // Every listing of the menu previews its register empty: the title of its menu item, the
  // register year, its column captions, one blank row and a count of 000; and it saves in
  // every format.
  void registroVazio_data() {
    QTest::addColumn<QString>("formulario");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QStringList>("colunas");
    const auto linha = [](const char* f, const char16_t* titulo, const QStringList& colunas) {
      QTest::newRow(f) << QString::fromLatin1(f) << QString::fromUtf16(titulo) << colunas;
    };
    linha("TFrm_Relatorio1", u"Relatório dos Cargos em Comissão", {"Código", "Cargo em Comissão"});
    linha("TFrm_Relatorio2", u"Relatório dos Servidores - Ordem Alfabética",
          {"Matrícula", "Servidor", "Nascimento", "Dt.Admissão", "C P F"});
    linha("TFrm_Relatorio3", u"Relatório dos Usuários - Ordem Alfabética",
          {"Código", "Usuário", "Nível"});
    linha("TFrm_Relatorio4", u"Relatório dos Cargos - Ordem Alfabética",
          {"Código", "Cargo", "C B O", "Carga Horaria Semanal"});
    linha("TFrm_Relatorio5", u"Relatório dos PCCS - Plano de Cargos, Carreiras e Salários",
          {"Código", "PCCS - Plano de Cargos, Carreiras e Salários", "Nível"});
    linha("TFrm_Relatorio6", u"Relatório do Órgão", {"C N P J", "Órgão"});
    linha("TFrm_Relatorio7", u"Relatório dos Bancos", {"Código", "Banco"});
    linha("TFrm_Relatorio8", u"Relatório dos Centros de Custos",
          {"Código", "Centro de Custo", "Código UA", "C N P J  Unidade Autônoma"});
    linha("TFrm_Relatorio9", u"Relatório dos Eventos",
          {"Código", "Evento", "Tipo", "Consignado?", "Prioridade"});
    linha("TFrm_Relatorio10", u"Relatório das Locações", {"Código", "Locação"});
    linha("TFrm_Relatorio11", u"Relatório das Bases de Cálculos Fixas",
          {"Código", "Base de Cálculo Fixa"});
    linha("TFrm_Relatorio12", u"Relatório Salário Família - RPPS",
          {"Código", "Salário Família RPPS"});
    linha("TFrm_Relatorio13", u"Relatório Salário Família - INSS",
          {"Código", "Salário Família INSS"});
    linha("TFrm_Relatorio14", u"Relatório das Tabelas do INSS", {"Código", "Tabela INSS"});
    linha("TFrm_Relatorio15", u"Relatório das Tabelas do RPPS", {"Código", "Tabela RPPS"});
    linha("TFrm_Relatorio16", u"Relatório das Tabelas do IRRF", {"Código", "Tabela IRRF"});
    linha("TFrm_Relatorio17", u"Relatório dos Parâmetros", {"Mês", "Ano"});
    linha("TFrm_Relatorio18", u"Relatório dos Vínculos", {"Código", "Vínculo"});
    linha("TFrm_Relatorio19", u"Relatório das Escolaridades", {"Código", "Escolaridade"});
    linha("TFrm_Relatorio20", u"Relatório dos Convênios",
          {"Código", "Convênio", "Agência", "Conta Corrente", "Empresa"});
    linha("TFrm_Relatorio58", u"Relatório dos Grupos de Centros de Custos",
          {"Código", "Grupos de Centros de Custos"});
    linha("TFrm_Relatorio60", u"Relatório das Secretarias", {"Código", "Secretaria"});
    linha("TFrm_Relatorio71", u"Relatório dos Tipos de Comprovante", {"Código", "Tipo"});
    linha("TFrm_Relatorio72", u"Relatório dos Lotes Holerites",
          {"Código", "Descrição", "Cód. Tipo", "Tipo de Comprovante"});
    linha("TFrm_Relatorio73", u"Relatório - Local Exercício da Função", {"Código", "Descrição"});
    linha("TFrm_Relatorio76", u"Relatório dos Tipos de Categorias", {"Código", "Tipo"});
    linha("TFrm_Relatorio75", u"Relatório das Categorias", {"Código", "Categoria"});
  }

  void registroVazio() {
    QFETCH(QString, formulario);
    QFETCH(QString, titulo);
    QFETCH(QStringList, colunas);
    QVERIFY(AlvoDisponivel(*itemDaListagem(formulario)));
    // A new database holds the system's events; every other register starts empty.
    con().executar(QStringLiteral("DELETE FROM EVENTOS"));
    Global.CorCabecalhoColunas = QStringLiteral("clMoneyGreen");

    const Documento d = lista(formulario);
    QCOMPARE(Global.TituloRelatorio, titulo);
    QCOMPARE(d.titulo, titulo);
    QCOMPARE(d.quantidadePaginas(), 1);
    const Pagina& p = d.paginas[0];
    QCOMPARE(textosDe(p, "PageHeaderBand1"),
             QStringList({"ESTADO DE ALAGOAS", "PREFEITURA MUNICIPAL DE TESTE", titulo,
                          "Exercício : 2020", "Pág.  1"})
                 .join(u'|'));
    QCOMPARE(p.banda(QStringLiteral("ColumnHeaderBand1"))->cor.name(), QStringLiteral("#c0dcc0"));
    QCOMPARE(textosDe(p, "ColumnHeaderBand1"), colunas.join(u'|'));
    // One blank row (its captions only, no value) and nothing under it.
    QCOMPARE(p.nomesBandas(),
             (QStringList{"PageHeaderBand1", "ColumnHeaderBand1", "DetailBand1", "SummaryBand1"}));
    QVERIFY2(!textosDe(p, "DetailBand1").contains(QRegularExpression(QStringLiteral("\\d"))),
             qPrintable(textosDe(p, "DetailBand1")));
    QCOMPARE(textosDe(p, "SummaryBand1"), QStringLiteral("Total de Registros : 000"));

    QVERIFY(rel::ComoTexto(d).contains(QStringLiteral("Total de Registros : 000")));
    QVERIFY(rel::ComoCsv(d).contains(titulo));
    QTemporaryDir pasta;
    for (rel::FormatoExportacao f : rel::FormatosExportacao()) {
      const QString arquivo =
          pasta.filePath(QStringLiteral("listagem.") + rel::ExtensaoDoFormato(f));
      rel::Exporta(d, arquivo, f);
      QVERIFY2(QFileInfo(arquivo).size() > 0, qPrintable(arquivo));
    }
    QPrinter impressora;
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(pasta.filePath(QStringLiteral("impressa.pdf")));
    rel::Imprime(d, impressora);
    QVERIFY(QFileInfo(impressora.outputFileName()).size() > 0);
  }

  // Each listing with rows: what prints under the column header, band by band.
  void comLinhas_data() {
    QTest::addColumn<QString>("formulario");
    QTest::addColumn<QStringList>("comandos");
    QTest::addColumn<QStringList>("esperado");

    // Values by date, oldest first; a post without values still prints the block's caption
    // and closing line; the count is of posts only.
    QTest::newRow("1 cargos em comissão")
        << "TFrm_Relatorio1"
        << QStringList{"INSERT INTO FUNCOES (IDFUNCAO, FUNCAO) VALUES ('0002', 'Assessor')",
                       "INSERT INTO FUNCOES (IDFUNCAO, FUNCAO) VALUES ('0001', 'Diretor Geral')",
                       "INSERT INTO COMISSOES (IDFUNCAO, IDCOMISSAO, COMISSAO, D_DATA, N_VALOR) "
                       "VALUES ('0001', '01', 'CC-1', '2020-03-01', 1500)",
                       "INSERT INTO COMISSOES (IDFUNCAO, IDCOMISSAO, COMISSAO, D_DATA, N_VALOR) "
                       "VALUES ('0001', '02', 'CC-1A', '2019-01-01', "
                       "1234.56)"}
        << QStringList{"DetailBand1: 0001|DIRETOR GERAL",
                       "GroupHeaderBand1: Código|Comissão|Data|Valor",
                       "QRSubDetail1: 02|CC-1A|01/01/2019|1.234,56",
                       "QRSubDetail1: 01|CC-1|01/03/2020|1.500,00",
                       "GroupFooterBand1: ",
                       "DetailBand1: 0002|ASSESSOR",
                       "GroupHeaderBand1: Código|Comissão|Data|Valor",
                       "GroupFooterBand1: ",
                       "SummaryBand1: Total de Registros : 002"};

    QTest::newRow("2 servidores por nome")
        << "TFrm_Relatorio2"
        << QStringList{"INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, D_ADMISSAO, CPF, D_NASCIMENTO) "
                       "VALUES ('00000002', 'maria da silva', '2010-02-01', '111.111.111-11', "
                       "'1980-12-31')",
                       "INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR) VALUES ('00000001', 'JOSÉ')",
                       "INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR) VALUES ('00000003', 'Ana')"}
        << QStringList{"DetailBand1: 00000003|ANA|||", "DetailBand1: 00000001|JOSÉ|||",
                       "DetailBand1: 00000002|MARIA DA SILVA|31/12/1980|01/02/2010|111.111.111-11",
                       "SummaryBand1: Total de Registros : 003"};
    QTest::newRow("3 usuários por nome")
        << "TFrm_Relatorio3"
        << QStringList{"INSERT INTO USUARIOS (IDUSUARIO, USUARIO, NIVEL) VALUES ('0001', 'Zeca', "
                       "'AVANÇADO')",
                       "INSERT INTO USUARIOS (IDUSUARIO, USUARIO, NIVEL) VALUES ('0002', 'Bia', "
                       "'BÁSICO')"}
        << QStringList{"DetailBand1: 0002|BIA|BÁSICO", "DetailBand1: 0001|ZECA|AVANÇADO",
                       "SummaryBand1: Total de Registros : 002"};
    QTest::newRow("4 cargos com o PCCS")
        << "TFrm_Relatorio4"
        << QStringList{"INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0001', 'Magistério')",
                       "INSERT INTO CARGOS (IDCARGO, CARGO, CBO, N_CARGA_HORARIA, IDPCCS) "
                       "VALUES ('0001', 'Professor', '231105', 30.5, '0001')",
                       "INSERT INTO CARGOS (IDCARGO, CARGO, CBO, N_CARGA_HORARIA) "
                       "VALUES ('0002', 'Motorista', '782305', 40)"}
        << QStringList{"DetailBand1: 0002|MOTORISTA|782305|40|PCCS :||",
                       "DetailBand1: 0001|PROFESSOR|231105|30,5|PCCS :|0001|Magistério",
                       "SummaryBand1: Total de Registros : 002"};
    QTest::newRow("5 planos, classes e referências")
        << "TFrm_Relatorio5"
        << QStringList{"INSERT INTO PCCS (IDPCCS, PCCS, NIVEL) VALUES ('0002', 'Saúde', 'Médio')",
                       "INSERT INTO PCCS (IDPCCS, PCCS, NIVEL) VALUES ('0001', 'Magistério', "
                       "'Superior')",
                       "INSERT INTO CLASSES (IDPCCS, IDCLASSE, CLASSE, I_ANO_INICIAL, I_ANO_FINAL) "
                       "VALUES ('0001', '0002', 'Classe B', 6, 10)",
                       "INSERT INTO CLASSES (IDPCCS, IDCLASSE, CLASSE, I_ANO_INICIAL, I_ANO_FINAL) "
                       "VALUES ('0001', '0001', 'Classe A', 0, 5)",
                       "INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, D_DATA, N_VALOR) "
                       "VALUES ('0001', '0001', '02', '2021-01-01', 2200)",
                       "INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, D_DATA, N_VALOR) "
                       "VALUES ('0001', '0001', '01', '2020-01-01', 2000)"}
        << QStringList{"DetailBand1: 0001|MAGISTÉRIO|SUPERIOR",
                       "GroupHeaderBand1: Código|Classe|Ano Inicial|Ano Final",
                       "QRSubDetail1: 0001|Classe A|0|5",
                       "GroupHeaderBand2: Código|Data|Valor",
                       "QRSubDetail2: 01|01/01/2020|2.000,00",
                       "QRSubDetail2: 02|01/01/2021|2.200,00",
                       "GroupFooterBand2: ",
                       "QRSubDetail1: 0002|Classe B|6|10",
                       "GroupHeaderBand2: Código|Data|Valor",
                       "GroupFooterBand2: ",
                       "GroupFooterBand1: ",
                       "DetailBand1: 0002|SAÚDE|MÉDIO",
                       "GroupHeaderBand1: Código|Classe|Ano Inicial|Ano Final",
                       "GroupFooterBand1: ",
                       "SummaryBand1: Total de Registros : 002"};
    QTest::newRow("6 órgão")
        << "TFrm_Relatorio6"
        << QStringList{"INSERT INTO ORGAO (IDORGAO, ORGAO) VALUES ('12.345.678/0001-90', "
                       "'Prefeitura de Teste')"}
        << QStringList{"DetailBand1: 12.345.678/0001-90|PREFEITURA DE TESTE",
                       "SummaryBand1: Total de Registros : 001"};
    QTest::newRow("7 bancos pela chave")
        << "TFrm_Relatorio7"
        << QStringList{"INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00237', 'Bradesco')",
                       "INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00001', 'Banco do Brasil')"}
        << QStringList{"DetailBand1: 00001|BANCO DO BRASIL", "DetailBand1: 00237|BRADESCO",
                       "SummaryBand1: Total de Registros : 002"};
    QTest::newRow("8 centros de custos")
        << "TFrm_Relatorio8"
        << QStringList{"INSERT INTO CENTROS (IDCENTRO, CENTRO, CODIGO_UA, CNPJ_UA) VALUES "
                       "('0001', 'Educação', '0101', '12.345.678/0002-71')"}
        << QStringList{"DetailBand1: 0001|EDUCAÇÃO|0101|12.345.678/0002-71",
                       "SummaryBand1: Total de Registros : 001"};
    // An event without bases, deductions or percentages.
    const QStringList semBlocos9{"GroupHeaderBand1: Código|Base de Cálculo ( + )",
                                 "GroupFooterBand1: ",
                                 "GroupHeaderBand2: Código|Base de Cálculo Fixa ( + )",
                                 "GroupFooterBand2: ",
                                 "GroupHeaderBand3: Código|Desconto ( - )",
                                 "GroupFooterBand3: ",
                                 "GroupHeaderBand4: Código|Percentual|Data",
                                 "GroupFooterBand4: "};
    QTest::newRow("9 eventos e seus quatro blocos")
        << "TFrm_Relatorio9"
        << QStringList{"DELETE FROM EVENTOS",
                       "INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, CONSIGNADO, PRIORIDADE) "
                       "VALUES ('001', 'Gratificação', 'C', 'N', 5)",
                       "INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, CONSIGNADO, PRIORIDADE) "
                       "VALUES ('100', 'Salário base', 'C', 'N', 1)",
                       "INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO) VALUES ('991', 'Faltas', 'D')",
                       "INSERT INTO BASE_FIXA (IDBASE_FIXA, BASE_FIXA) VALUES ('0001', 'Piso')",
                       "INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('001', '100')",
                       "INSERT INTO EVENTOS_BASEFIXA (IDEVENTO, IDBASE_FIXA) VALUES ('001', "
                       "'0001')",
                       "INSERT INTO EVENTOS_DESCONTO (IDEVENTO, IDEVENTO_DESCONTO) VALUES ('001', "
                       "'991')",
                       "INSERT INTO EVENTOS_PERCENTUAL (IDEVENTO, IDPERCENTUAL, D_DATA, "
                       "N_PERCENTUAL) VALUES ('001', '0002', '2021-01-01', 12.5)",
                       "INSERT INTO EVENTOS_PERCENTUAL (IDEVENTO, IDPERCENTUAL, D_DATA, "
                       "N_PERCENTUAL) VALUES ('001', '0001', '2020-01-01', "
                       "10.1234)"}
        << QStringList{"DetailBand1: 001|GRATIFICAÇÃO|C|N|5",
                       "GroupHeaderBand1: Código|Base de Cálculo ( + )",
                       "QRSubDetail1: 100|Salário base",
                       "GroupFooterBand1: ",
                       "GroupHeaderBand2: Código|Base de Cálculo Fixa ( + )",
                       "QRSubDetail2: 0001|Piso",
                       "GroupFooterBand2: ",
                       "GroupHeaderBand3: Código|Desconto ( - )",
                       "QRSubDetail3: 991|Faltas",
                       "GroupFooterBand3: ",
                       "GroupHeaderBand4: Código|Percentual|Data",
                       "QRSubDetail4: 0001|10,1234|01/01/2020",
                       "QRSubDetail4: 0002|12,5000|01/01/2021",
                       "GroupFooterBand4: ",
                       "DetailBand1: 100|SALÁRIO BASE|C|N|1"} +
               semBlocos9 + QStringList{"DetailBand1: 991|FALTAS|D||"} + semBlocos9 +
               QStringList{"SummaryBand1: Total de Registros : 003"};
    QTest::newRow("10 locações e seus três centros")
        << "TFrm_Relatorio10"
        << QStringList{"INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0001', 'Educação')",
                       "INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0002', 'Contratados')",
                       "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO, IDCENTRO, IDCENTROCONTRATO) "
                       "VALUES ('0002', 'Escola Azul', '0001', '0002')",
                       "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES ('0001', 'Sede')"}
        << QStringList{
               "DetailBand1: 0002|ESCOLA AZUL|Centro Efetivo :|0001|Educação|"
               "Centro Contrato :|0002|Contratados|Centro Comissão :||",
               "DetailBand1: 0001|SEDE|Centro Efetivo :|||Centro Contrato :|||"
               "Centro Comissão :||",
               "SummaryBand1: Total de Registros : 002"};
    QTest::newRow("11 bases fixas e seus valores")
        << "TFrm_Relatorio11"
        << QStringList{"INSERT INTO BASE_FIXA (IDBASE_FIXA, BASE_FIXA) VALUES ('0001', 'Piso salarial')",
                       "INSERT INTO FIXAS (IDBASE_FIXA, IDFIXA, FIXA, D_DATA, N_VALOR) VALUES ('0001', '0001', 'Piso 2020', '2020-01-01', "
                       "1045)"}
        << QStringList{"DetailBand1: 0001|PISO SALARIAL",
                       "GroupHeaderBand1: Código|Base Fixa|Data|Valor",
                       "QRSubDetail1: 0001|Piso 2020|01/01/2020|1.045,00",
                       "GroupFooterBand1: ",
                       "SummaryBand1: Total de Registros : 001"};
    QTest::newRow("12 salário família RPPS")
        << "TFrm_Relatorio12"
        << QStringList{"INSERT INTO SFAMILIA_RPPS (IDSFRPPS, N_INICIAL1, N_FINAL1, N_SF1, "
                       "N_INICIAL2, N_FINAL2, N_SF2, N_SALARIO_VIGENTE, D_DATA) VALUES ('0001', "
                       "0, 1425.56, 48.62, 1425.57, 9999.99, 0, 1045, '2020-01-01')"}
        << QStringList{"DetailBand1: 0001|01/01/2020|Valor Inicial|Valor Final|Salário Família|"
                       "0,00|A|1.425,56|--|48,62|1.425,57|A|9.999,99|--|0,00|"
                       "|A||--||"
                       "|A||--||"
                       "Salário Mínimo Vigente :|1.045,00",
                       "SummaryBand1: Total de Registros : 001"};
    QTest::newRow("13 salário família INSS")
        << "TFrm_Relatorio13"
        << QStringList{"INSERT INTO SFAMILIA_INSS (IDSFINSS, N_INICIAL1, N_FINAL1, N_SF1, "
                       "D_DATA) VALUES ('0001', 0, 1425.56, 48.62, '2020-01-01')"}
        << QStringList{"DetailBand1: 0001|01/01/2020|Valor Inicial|Valor Final|Salário Família|"
                       "0,00|A|1.425,56|--|48,62|"
                       "|A||--||"
                       "|A||--||"
                       "|A||--||"
                       "Salário Mínimo Vigente :|",
                       "SummaryBand1: Total de Registros : 001"};
    QTest::newRow("14 tabela do INSS")
        << "TFrm_Relatorio14"
        << QStringList{"INSERT INTO INSS (IDINSS, N_INICIAL1, N_FINAL1, N_ALIQUOTA1, N_INICIAL4, "
                       "N_FINAL4, N_ALIQUOTA4, N_INSS_TETO, N_INSS_PATRONAL, N_INSS_RAT, "
                       "N_INSS_FAP, D_DATA) VALUES ('0001', 0, 1045, 7.5, 3134.41, 6101.06, 14, "
                       "713.10, 20, 2, 1.05, '2020-03-01')"}
        << QStringList{"DetailBand1: 0001|01/03/2020|Valor Inicial|Valor Final|Aliquota|"
                       "0,00|A|1.045,00|--|7,50|"
                       "|A||--||"
                       "|A||--||"
                       "3.134,41|A|6.101,06|--|14,00|Teto :|713,10|"
                       "% Patronal|%RAT|%FAP|20,00|2,00|1,0500",
                       "SummaryBand1: Total de Registros : 001"};
    QTest::newRow("15 tabela do RPPS")
        << "TFrm_Relatorio15"
        << QStringList{"INSERT INTO RPPS (IDRPPS, N_INICIAL1, N_FINAL1, N_ALIQUOTA1, "
                       "N_RPPS_PATRONAL, D_DATA) VALUES ('0001', 0, 99999, 14, 28, '2020-03-01')"}
        << QStringList{"DetailBand1: 0001|01/03/2020|Valor Inicial|Valor Final|Aliquota|"
                       "0,00|A|99.999,00|--|14,00|"
                       "|A||--||"
                       "|A||--||"
                       "|A||--||"
                       "% Patronal|28,00",
                       "SummaryBand1: Total de Registros : 001"};
    QTest::newRow("16 tabela do IRRF")
        << "TFrm_Relatorio16"
        << QStringList{"INSERT INTO IRRF (IDIRRF, N_INICIAL1, N_FINAL1, N_ALIQUOTA1, N_ADEDUZIR1, "
                       "N_INICIAL5, N_FINAL5, N_ALIQUOTA5, N_ADEDUZIR5, N_DEDUCAODEPENDENTE, "
                       "D_DATA) VALUES ('0001', 0, 1903.98, 0, 0, 4664.69, 999999, 27.5, 869.36, "
                       "189.59, '2020-01-01')"}
        << QStringList{"DetailBand1: 0001|01/01/2020|Valor Inicial|Valor Final|Aliquota|"
                       "Parcela a Deduzir|"
                       "0,00|A|1.903,98|--|0,00|0,00|"
                       "|A||--|||"
                       "|A||--|||"
                       "|A||--|||Dedução por Dependente|"
                       "4.664,69|A|999.999,00|--|27,50|869,36|189,59",
                       "SummaryBand1: Total de Registros : 001"};
    QTest::newRow("18 vínculos")
        << "TFrm_Relatorio18"
        << QStringList{"INSERT INTO VINCULO (IDVINCULO, VINCULO) VALUES ('2', 'Comissionado')",
                       "INSERT INTO VINCULO (IDVINCULO, VINCULO) VALUES ('1', 'Efetivo')"}
        << QStringList{"DetailBand1: 1|EFETIVO", "DetailBand1: 2|COMISSIONADO",
                       "SummaryBand1: Total de Registros : 002"};
    QTest::newRow("19 escolaridades")
        << "TFrm_Relatorio19" << QStringList{"INSERT INTO ESCOLARIDADE (IDESCOLARIDADE, ESCOLARIDADE) VALUES ('1', 'Médio')"}
        << QStringList{"DetailBand1: 1|MÉDIO", "SummaryBand1: Total de Registros : 001"};
    // Agency and account with their digits; "-" alone where neither is given.
    QTest::newRow("20 convênios")
        << "TFrm_Relatorio20"
        << QStringList{"INSERT INTO CONVENIOS (COD_CONVENIO, CONVENIO, AGENCIA, AGENCIA_DIGITO, "
                       "CONTACORRENTE, CONTACORRENTE_DIGITO, EMPRESA) VALUES ('001', 'Folha BB', "
                       "'1234', '5', '98765', 'X', 'Prefeitura')",
                       "INSERT INTO CONVENIOS (COD_CONVENIO, CONVENIO, AGENCIA, CONTACORRENTE) "
                       "VALUES ('002', 'Folha Caixa', '0099', '123')",
                       "INSERT INTO CONVENIOS (COD_CONVENIO, CONVENIO) VALUES ('003', 'Novo')"}
        << QStringList{"DetailBand1: 001|Folha BB|1234-5|98765-X|Prefeitura",
                       "DetailBand1: 002|Folha Caixa|0099-|123-|", "DetailBand1: 003|Novo|-|-|",
                       "SummaryBand1: Total de Registros : 003"};
    // An empty group prints nothing under its row.
    QTest::newRow("58 grupos de centros de custos")
        << "TFrm_Relatorio58"
        << QStringList{"INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0002', 'Saúde')",
                       "INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0001', 'Educação')",
                       "INSERT INTO GRUPOCENTROS (IDGRUPO, GRUPO) VALUES ('0001', 'Fundos')",
                       "INSERT INTO GRUPOCENTROS (IDGRUPO, GRUPO) VALUES ('0002', 'Vazio')",
                       "INSERT INTO GCENTROS (IDGRUPO, IDCENTRO) VALUES ('0001', '0002')",
                       "INSERT INTO GCENTROS (IDGRUPO, IDCENTRO) VALUES ('0001', '0001')"}
        << QStringList{"DetailBand1: 0001|Fundos", "QRSubDetail1: 0001|Educação",
                       "QRSubDetail1: 0002|Saúde", "DetailBand1: 0002|Vazio",
                       "SummaryBand1: Total de Registros : 002"};
    QTest::newRow("60 secretarias")
        << "TFrm_Relatorio60"
        << QStringList{"INSERT INTO SECRETARIAS (IDSECRETARIA, SECRETARIA) VALUES ('0001', "
                       "'Educação')"}
        << QStringList{"DetailBand1: 0001|EDUCAÇÃO", "SummaryBand1: Total de Registros : 001"};
    // Names as typed; a batch whose type code matches no type prints an empty type.
    QTest::newRow("71 tipos de comprovante")
        << "TFrm_Relatorio71"
        << QStringList{"INSERT INTO TIPOCOMPROVANTE (IDTIPO, TIPO) VALUES ('002', 'Férias')",
                       "INSERT INTO TIPOCOMPROVANTE (IDTIPO, TIPO) VALUES ('001', 'MENSAL')"}
        << QStringList{"DetailBand1: 001|MENSAL", "DetailBand1: 002|Férias",
                       "SummaryBand1: Total de Registros : 002"};
    QTest::newRow("72 lotes holerites")
        << "TFrm_Relatorio72"
        << QStringList{"INSERT INTO TIPOCOMPROVANTE (IDTIPO, TIPO) VALUES ('001', 'MENSAL')",
                       "INSERT INTO LOTESHOLERITES (IDLOTE, DESCRICAO, IDTIPO) VALUES "
                       "('000000002', 'ABRIL', '009')",
                       "INSERT INTO LOTESHOLERITES (IDLOTE, DESCRICAO, IDTIPO) VALUES "
                       "('000000001', 'MARÇO', '001')"}
        << QStringList{"DetailBand1: 000000001|MARÇO|001|MENSAL",
                       "DetailBand1: 000000002|ABRIL|009|",
                       "SummaryBand1: Total de Registros : 002"};
    // The SIOPE lists in code order: the places as stored, the others in capitals.
    QTest::newRow("73 locais de exercício")
        << "TFrm_Relatorio73"
        << QStringList{"INSERT INTO SIOPE_LOCALEXERCICIO (CODIGO, DESCRICAO) VALUES ('20', "
                       "'Escola Rural')",
                       "INSERT INTO SIOPE_LOCALEXERCICIO (CODIGO, DESCRICAO) VALUES ('101', "
                       "'Creche')"}
        << QStringList{"DetailBand1: 101|Creche", "DetailBand1: 20|Escola Rural",
                       "SummaryBand1: Total de Registros : 002"};
    QTest::newRow("76 tipos de categorias")
        << "TFrm_Relatorio76"
        << QStringList{"INSERT INTO CATEGORIATIPO (I_TIPO, TIPO) VALUES (10, 'Apoio')",
                       "INSERT INTO CATEGORIATIPO (I_TIPO, TIPO) VALUES (2, 'Docência')"}
        << QStringList{"DetailBand1: 2|DOCÊNCIA", "DetailBand1: 10|APOIO",
                       "SummaryBand1: Total de Registros : 002"};
    QTest::newRow("75 categorias")
        << "TFrm_Relatorio75"
        << QStringList{"INSERT INTO CATEGORIACODIGO (I_CODIGO, CATEGORIA) VALUES (3, "
                       "'Professor')"}
        << QStringList{"DetailBand1: 3|PROFESSOR", "SummaryBand1: Total de Registros : 001"};
  }

  void comLinhas() {
    QFETCH(QString, formulario);
    QFETCH(QStringList, comandos);
    QFETCH(QStringList, esperado);
    const QString falha = executa(comandos);
    QVERIFY2(falha.isEmpty(), qPrintable(falha));
    const Documento dd = lista(formulario);
    const QStringList obtido = corpo(dd);
    if (obtido != esperado) qWarning().noquote() << obtido.join(u'\n');
    QCOMPARE(obtido, esperado);
  }

  // The periods: the oldest year first; within a year, the highest period first. A period
  // with only its month and year prints its other fields empty.
  void listagemDosPeriodos() {
    Insere(con(), PeriodoTeste{.mes = "01",
                               .ano = "2021",
                               .mesInformacao = "13",
                               .anoInformacao = "2020",
                               .mesSefip = "01",
                               .anoSefip = "2021",
                               .mensagem = "Bom trabalho",
                               .mensagemAniversario = "Parabéns",
                               .dataSituacao = QDate(2021, 2, 1)});
    for (const char* mes : {"12", "30", "13"})
      Insere(con(), PeriodoTeste{.mes = mes, .situacao = {}});
    const QString vazio =
        QString::fromUtf16(kTitulos17) + "|/|/|||Mensagem :||Mensagem Aniversário :|";
    QCOMPARE(corpo(lista(QStringLiteral("TFrm_Relatorio17"))),
             (QStringList{"DetailBand1: 30|2020|" + vazio, "DetailBand1: 13|2020|" + vazio,
                          "DetailBand1: 12|2020|" + vazio,
                          "DetailBand1: 01|2021|" + QString::fromUtf16(kTitulos17) +
                              "|13/2020|01/2021|ABERTA|01/02/2021|Mensagem :|Bom trabalho|"
                              "Mensagem Aniversário :|Parabéns",
                          "SummaryBand1: Total de Registros : 004"}));
  }

  // The class rows of the career plans alternate their own colours, starting again under
  // each run; the plans alternate theirs.
  void coresDasClasses() {
    Global.CorSubFaixa1 = QStringLiteral("clSkyBlue");
    Global.CorSubFaixa2 = QStringLiteral("clWhite");
    QCOMPARE(executa({"INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0001', 'A')",
                      "INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0002', 'B')",
                      "INSERT INTO CLASSES (IDPCCS, IDCLASSE) VALUES ('0001', '0001')",
                      "INSERT INTO CLASSES (IDPCCS, IDCLASSE) VALUES ('0001', '0002')",
                      "INSERT INTO CLASSES (IDPCCS, IDCLASSE) VALUES ('0002', '0001')"}),
             QString());
    for (int vez = 0; vez < 2; ++vez) {
      const Documento d = lista(QStringLiteral("TFrm_Relatorio5"));
      QStringList cores, coresPlanos;
      QCOMPARE(bandas(d, QStringLiteral("QRSubDetail1"), &cores).size(), 3);
      QCOMPARE(cores, (QStringList{"#a6caf0", "#ffffff", "#a6caf0"}));
      bandas(d, QStringLiteral("DetailBand1"), &coresPlanos);
      QCOMPARE(coresPlanos, (QStringList{"#c0c0c0", "#ffffff"}));
    }
  }
};

QTEST_MAIN(TstListagensCadastro)
#include "tst_listagens_cadastro.moc"
