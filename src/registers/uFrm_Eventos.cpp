#include "registers/uFrm_Eventos.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/esquema/EventosSistema.h"
#include "app/janelas/uMedidor.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uFormatacao.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "registers/ImportacaoLegado.h"
#include "registers/LogCadastros.h"
#include "registers/ProtocoloProcura.h"
#include "registers/uFrm_Cadastro.h"
#include "rules/ImportacaoEventos.h"
#include "rules/RegrasEventos.h"

using cad::CampoTela;
using namespace eventos;

namespace {

const QString kIdEvento = QStringLiteral("IDEVENTO");
const QString kPaginaImportacao = QStringLiteral("TabSheet5");

// One of the lists of events or fixed bases whose rows are picked in a lookup: the listed
// code with its name joined from its own table (shown, never written), padded to its width,
// each code once per event.
cad::DescricaoConjunto listaEscolhida(const QString& tabela, const QString& coluna,
                                      const QString& tabelaNome, const QString& chaveNome,
                                      const QString& colunaNome, const QString& mensagemDuplicada) {
  cad::DescricaoConjunto l;
  l.tabela = tabela;
  l.sql = QStringLiteral(
              "SELECT L.IDEVENTO, L.%2, N.%5 FROM %1 L LEFT JOIN %3 N ON N.%4 = L.%2 "
              "WHERE L.IDEVENTO = :IDEVENTO ORDER BY L.%2")
              .arg(tabela, coluna, tabelaNome, chaveNome, colunaNome);
  l.chave = QStringList{kIdEvento, coluna};
  l.ligacao = {{kIdEvento, kIdEvento}};
  l.chaveUnica = true;
  l.mensagemDuplicada = mensagemDuplicada;
  cad::PreencheComZeros(l, {coluna});
  l.buscasNome.append({coluna,
                       QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :CODIGO")
                           .arg(colunaNome, tabelaNome, chaveNome),
                       colunaNome});
  return l;
}

// Its tab: a grid and the buttons Novo (the lookup) and Excluir.
cad::AbaDetalhe abaEscolhida(const QString& pagina, int nivel, const QString& sufixo,
                             const QString& coluna, const QVector<cad::ColunaPesquisa>& grade,
                             const QString& procura, const QString& mensagemSemEvento,
                             const QString& mensagemProprio) {
  cad::AbaDetalhe a;
  a.objeto = pagina;
  a.pagina = pagina;
  a.caminho = {nivel};
  a.sufixo = sufixo;
  a.grade = QStringLiteral("DBGrid") + sufixo;
  a.colunasGrade = grade;
  a.botaoSalvar = a.botaoAlterar = a.botaoCancelar = false;
  a.colunaChavePai = kIdEvento;
  a.mensagemSemPai = mensagemSemEvento;
  a.colunaEscolhida = coluna;
  a.escolherNovo = [procura](TFrm_Cadastro& f) {
    return cad::EscolheNaProcura(procura, &f).codigo;
  };
  if (!mensagemProprio.isEmpty())
    a.verificarEscolha = [mensagemProprio](TFrm_Cadastro& f, const QString& codigo) {
      if (codigo != f.dados().texto(kIdEvento)) return true;
      Atencao(mensagemProprio);
      return false;
    };
  return a;
}

CampoTela lista(const char* controle, const char* coluna, const QString& rotulo, QStringList itens,
                const char* aoLadoDe = nullptr) {
  CampoTela c(QString::fromLatin1(controle), QString::fromLatin1(coluna), rotulo,
              CampoTela::Tipo::Lista);
  c.itens = std::move(itens);
  if (aoLadoDe) c.aoLadoDe = QString::fromLatin1(aoLadoDe);
  return c;
}

CampoTela simNao(const char* controle, const char* coluna, const QString& rotulo,
                 const char* aoLadoDe = nullptr) {
  return lista(controle, coluna, rotulo, {QStringLiteral("S"), QStringLiteral("N")}, aoLadoDe);
}

CampoTela pensao(const char* controle, const char* coluna, const QString& rotulo,
                 const char* aoLadoDe = nullptr) {
  CampoTela c(QString::fromLatin1(controle), QString::fromLatin1(coluna), rotulo,
              CampoTela::Tipo::ListaCodificada);
  c.opcoes = {{QStringLiteral("01"), QStringLiteral("01 - Retenção da Pensão")},
              {QStringLiteral("02"), QStringLiteral("02 - Pagamento da Pensão")},
              {QString(), QString()}};
  if (aoLadoDe) c.aoLadoDe = QString::fromLatin1(aoLadoDe);
  return c;
}

QVector<CampoTela> camposDoEvento() {
  const QStringList dirf = {QString(),
                            QStringLiteral("RTRT"),
                            QStringLiteral("RTPO"),
                            QStringLiteral("RTPP"),
                            QStringLiteral("RTDP"),
                            QStringLiteral("RTPA"),
                            QStringLiteral("RTIRF"),
                            QStringLiteral("CJAC"),
                            QStringLiteral("CJAA"),
                            QStringLiteral("ESRT"),
                            QStringLiteral("ESPO"),
                            QStringLiteral("ESPP"),
                            QStringLiteral("ESDP"),
                            QStringLiteral("ESPA"),
                            QStringLiteral("ESIR"),
                            QStringLiteral("ESDJ"),
                            QStringLiteral("RIP65"),
                            QStringLiteral("RIDAC"),
                            QStringLiteral("RIIRP"),
                            QStringLiteral("RIAP"),
                            QStringLiteral("RIMOG")};
  const QStringList transparencia = {QString(),
                                     QStringLiteral("01 - SALÁRIO BASE"),
                                     QStringLiteral("02 - BENEFÍCIOS"),
                                     QStringLiteral("03 - HORAS EXTRAS"),
                                     QStringLiteral("04 - EVENTUAIS"),
                                     QStringLiteral("05 - COMISSÃO"),
                                     QStringLiteral("06 - TETO REDUTOR"),
                                     QStringLiteral("07 - PREVIDÊNCIA"),
                                     QStringLiteral("08 - IRRF")};
  const QStringList resumo = {
      QString(), QStringLiteral("01 - SALÁRIO BASE"), QStringLiteral("02 - GRATIFICAÇÃO"),
      QStringLiteral("03 - QUINQUÊNIO"), QStringLiteral("04 - SALÁRIO FAMÍLIA")};
  CampoTela nome(QStringLiteral("C1"), QStringLiteral("EVENTO"), QStringLiteral("Evento"));
  nome.aoLadoDe = QStringLiteral("K1");
  CampoTela prioridade(QStringLiteral("C100"), QStringLiteral("PRIORIDADE"),
                       QStringLiteral("Prioridade"), CampoTela::Tipo::Inteiro);
  prioridade.formato.clear();
  return {
      CampoTela(QStringLiteral("K1"), kIdEvento, QStringLiteral("Código")),
      nome,
      lista("C2", "TIPO", QStringLiteral("Tipo ( C - Crédito D - Débito )"),
            {QStringLiteral("C"), QStringLiteral("D")}),
      simNao("C3", "CONSIGNADO", QStringLiteral("Consignado?"), "C2"),
      simNao("C4", "CONSIGNAVEL", QStringLiteral("Consignavel?"), "C3"),
      simNao("C5", "DEDUZCONSIG", QStringLiteral("Deduz do Consignavel?"), "C4"),
      simNao("C6", "AUTOMATICO", QStringLiteral("Evento Automático")),
      simNao("DBComboBox1", "PRAZADO", QStringLiteral("Informar Prazo, mesmo automático"), "C6"),
      prioridade,
      lista("DBComboBox2", "VINCULACAO_DIRF", QStringLiteral("Vínculação DIRF"), dirf, "C100"),
      simNao("DBComboBox3", "TIRASEFIP", QStringLiteral("Tira da SEFIP")),
      simNao("DBComboBox6", "DEDUZSEFIP", QStringLiteral("Deduz da SEFIP"), "DBComboBox3"),
      lista("JvDBComboBox5", "TRANSPARENCIA", QStringLiteral("Transparência"), transparencia),
      lista("JvDBComboBox4", "RESUMO", QStringLiteral("Resumo"), resumo, "JvDBComboBox5"),
      simNao("DBComboBox7", "BASEHORAEXTRA", QStringLiteral("Base de Cálculo Horas Extras?"),
             "JvDBComboBox4"),
      pensao("C105", "PENSAO_TIPO", QStringLiteral("Pensão Alimentícia - 01")),
      pensao("JvDBComboBox1", "PENSAO_TIPO_02", QStringLiteral("Pensão Alimentícia - 02"), "C105"),
      pensao("JvDBComboBox2", "PENSAO_TIPO_03", QStringLiteral("Pensão Alimentícia - 03"),
             "JvDBComboBox1"),
      lista("JvDBComboBox3", "MANAD", QStringLiteral("MANAD - Opções"),
            {evento::kManadFaltas, evento::kManadIndenizatorias, QString()}),
  };
}

// "I M P O R T A R": the catalogue replaced by the legacy payroll's rubrics, then the first
// event shown again.
void Importa(TFrm_Cadastro& f) {
  auto* senha = f.findChild<QLineEdit*>(QStringLiteral("SSenha"));
  auto* gauge = f.findChild<QProgressBar*>(QStringLiteral("Gauge1"));
  if (senha->text() != Global.SenhaImportacao) {
    Atencao(QStringLiteral("Atenção, senha errada!"));
    return;
  }
  gauge->setValue(0);
  regras::ResultadoImportacao r;
  try {
    // The source is read whole before anything changes.
    QVector<regras::RubricaLegada> rubricas;
    cad::LeDoLegado(
        [&rubricas](bd::Conexao& legado) { rubricas = regras::LeRubricasLegadas(legado); });
    r = regras::ImportaEventos(ConexaoPrincipal(), rubricas, ProgressoNo(gauge));
  } catch (const std::exception& e) {
    RegistraFalha(lcCadastros, QStringLiteral("Importação dos eventos"), e);
    MostraFalha(e,
                QStringLiteral("Atenção, importação cancelada, nenhum evento foi alterado!\n\n"));
    return;
  }
  f.AbreRegistro({{QStringLiteral("UM"), QStringLiteral("001")}});
  f.AtivaDesativa();
  const QString feito =
      QStringLiteral(
          "Importação concluída: o cadastro de eventos foi substituído pelas rubricas "
          "do banco %1 (%2 eventos excluídos, %3 importados, %4 do sistema criados de "
          "novo).")
          .arg(QDir::toNativeSeparators(Global.BancoTamaril))
          .arg(r.excluidos)
          .arg(r.importados)
          .arg(r.recriados.size());
  QString ressalvas;
  if (!r.ignorados.isEmpty())
    ressalvas += QStringLiteral(
                     "\n\nAtenção, estes códigos não são números inteiros, ou se repetem, e "
                     "ficaram de fora: ") +
                 r.ignorados.join(QStringLiteral(", "));
  if (!r.mantidos.isEmpty()) {
    ressalvas += QStringLiteral(
        "\n\nAtenção, estes eventos foram mantidos como estavam, porque lançamentos ou listas "
        "ainda os nomeiam");
    if (!r.naoSubstituidos.isEmpty())
      ressalvas += QStringLiteral("; as rubricas de mesmo código (%1) não foram importadas")
                       .arg(r.naoSubstituidos.join(QStringLiteral(", ")));
    ressalvas += QStringLiteral(":\n") + r.mantidos.join(u'\n');
  }
  // A section of the end message: its heading and one line for each event, when there is one.
  const auto secao = [&ressalvas](const QString& titulo, const QStringList& linhas) {
    if (!linhas.isEmpty())
      ressalvas += QStringLiteral("\n\n") + titulo + u'\n' + linhas.join(u'\n');
  };
  secao(
      QStringLiteral("Estes eventos voltaram com o seu código e nome: a rubrica gravou o nome e o "
                     "tipo, e as incidências e demais dados ficaram como o cadastro tinha:"),
      r.voltaram);
  secao(QStringLiteral("Atenção, estes códigos voltaram com outro nome e o evento foi substituído "
                       "pela rubrica, sem as incidências e demais dados do que havia; confira-os:"),
        r.outros);
  secao(QStringLiteral("Atenção, estes nomes não puderam ser gravados:"), r.ressalvas);
  if (ressalvas.isEmpty())
    Informacao(feito);
  else
    Atencao(feito + ressalvas);
}

void montaImportacao(TFrm_Cadastro& f, QWidget* corpo) {
  auto* v = new QVBoxLayout(corpo);
  v->addWidget(CriaMedidor(corpo));
  auto* rotulo = new QLabel(QStringLiteral("Senha"), corpo);
  auto* senha = new QLineEdit(corpo);
  senha->setObjectName(QStringLiteral("SSenha"));
  senha->setEchoMode(QLineEdit::Password);
  senha->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // "*"
  senha->setMaxLength(3);
  rotulo->setBuddy(senha);
  v->addWidget(rotulo);
  v->addWidget(senha);
  auto* importar = new QPushButton(QStringLiteral("I M P O R T A R"), corpo);
  importar->setObjectName(QStringLiteral("Botao_Importar"));
  importar->setAutoDefault(false);
  v->addWidget(importar);
  QObject::connect(importar, &QPushButton::clicked, &f, [&f] { Importa(f); });
}

}  // namespace

cad::DescricaoCadastro DescricaoEventos() {
  cad::DescricaoConjunto percentual;
  percentual.tabela = QStringLiteral("EVENTOS_PERCENTUAL");
  percentual.sql = QStringLiteral(
      "SELECT P.IDEVENTO, P.IDPERCENTUAL, P.D_DATA, P.N_PERCENTUAL FROM EVENTOS_PERCENTUAL P "
      "WHERE P.IDEVENTO = :IDEVENTO ORDER BY P.IDPERCENTUAL");
  percentual.chave = QStringList{kIdEvento, QStringLiteral("IDPERCENTUAL")};
  percentual.ligacao = {{kIdEvento, kIdEvento}};
  percentual.chaveUnica = true;
  cad::PreencheComZeros(percentual, {QStringLiteral("IDPERCENTUAL")});
  percentual.valoresIniciais.insert(QStringLiteral("N_PERCENTUAL"),
                                    bd::Decimal{0, regras::kEscalaPercentual});

  cad::DescricaoCadastro d;
  d.classe = QStringLiteral("TFrm_Eventos");
  d.titulo = QStringLiteral("Eventos");
  d.dados.tabela = QStringLiteral("EVENTOS");
  d.dados.sql = QStringLiteral(
      "SELECT A.IDEVENTO, A.EVENTO, A.TIPO, A.CONSIGNADO, A.CONSIGNAVEL, A.DEDUZCONSIG, "
      "A.AUTOMATICO, A.DIGITADO, A.ULTIMO, A.PRAZADO, A.PRIORIDADE, A.VINCULACAO_DIRF, "
      "A.TIRASEFIP, A.TRANSPARENCIA, A.RESUMO, A.SIOPE, A.DEDUZSEFIP, A.BASEHORAEXTRA, "
      "A.PENSAO_TIPO, A.PENSAO_TIPO_02, A.PENSAO_TIPO_03, A.MANAD FROM EVENTOS A "
      "WHERE A.IDEVENTO=:UM");
  d.dados.chave = QStringList{kIdEvento};
  cad::PreencheComZeros(d.dados, {kIdEvento});
  d.dados.valoresIniciais.insert(QStringLiteral("TIPO"), QStringLiteral("D"));
  for (const char* flag : {"CONSIGNADO", "CONSIGNAVEL", "DEDUZCONSIG", "AUTOMATICO", "PRAZADO",
                           "TIRASEFIP", "SIOPE", "DEDUZSEFIP", "BASEHORAEXTRA"})
    d.dados.valoresIniciais.insert(QString::fromLatin1(flag), QStringLiteral("N"));
  d.dados.valoresIniciais.insert(QStringLiteral("PRIORIDADE"), 0);
  // Levels in the order of eventos::kNivel...
  d.dados.detalhes = {
      listaEscolhida(QStringLiteral("EVENTOS_BASE"), QStringLiteral("IDEVENTO_BASE"),
                     QStringLiteral("EVENTOS"), kIdEvento, QStringLiteral("EVENTO"),
                     QStringLiteral("Atenção, evento já faz parte da base de cálculo")),
      listaEscolhida(QStringLiteral("EVENTOS_BASEFIXA"), QStringLiteral("IDBASE_FIXA"),
                     QStringLiteral("BASE_FIXA"), QStringLiteral("IDBASE_FIXA"),
                     QStringLiteral("BASE_FIXA"),
                     QStringLiteral("Atenção, Base Fixa já faz parte da Base de Cálculo Fixa")),
      listaEscolhida(QStringLiteral("EVENTOS_DESCONTO"), QStringLiteral("IDEVENTO_DESCONTO"),
                     QStringLiteral("EVENTOS"), kIdEvento, QStringLiteral("EVENTO"),
                     QStringLiteral("Atenção, evento já faz parte dos Descontos")),
      percentual,
  };

  d.primeiraChave = [] { return bd::Parametros{{QStringLiteral("UM"), QStringLiteral("001")}}; };
  d.colunaChave = kIdEvento;
  d.codigoInvalido = QStringLiteral("000");
  d.campos = camposDoEvento();
  CampoTela siope = simNao("C70", "SIOPE", QStringLiteral("Este evento é salário base do SIOPE"));
  siope.pagina = QStringLiteral("TabSheet6");
  d.campos << siope;

  d.sqlPesquisa = QStringLiteral(
      "SELECT A.IDEVENTO, UPPER(A.EVENTO) AS EVENTO FROM EVENTOS A ORDER BY A.IDEVENTO");
  d.colunasPesquisa = {{kIdEvento, QStringLiteral("Código")},
                       {QStringLiteral("EVENTO"), QStringLiteral("Evento")}};
  d.preencherNaPesquisa.insert(kIdEvento, d.dados.preencherComZeros.value(kIdEvento));
  d.sqlPesquisaComposta = QStringLiteral("SELECT IDEVENTO, EVENTO FROM EVENTOS");
  d.colunasPesquisaComposta = d.colunasPesquisa;

  // The tabs in their order; the lists sit on the first four.
  auto pagina = [&d](const char* objeto, const QString& titulo) {
    cad::PaginaCadastro p;
    p.objeto = QString::fromLatin1(objeto);
    p.titulo = titulo;
    d.paginas << p;
  };
  pagina("TabSheet1", QStringLiteral("Base de Cálculo ( + )"));
  pagina("TabSheet2", QStringLiteral("Base de Cálculo Fixa ( + )"));
  pagina("TabSheet3", QStringLiteral("Descontos ( - )"));
  pagina("TabSheet4", QStringLiteral("Percentual ( = )"));
  pagina("TabSheet5", QStringLiteral("Importação"));
  d.paginas.last().montar = montaImportacao;
  pagina("TabSheet6", QStringLiteral("SIOPE"));

  const QString codigo = QStringLiteral("Código");
  d.abas << abaEscolhida(
      QStringLiteral("TabSheet1"), kNivelBase, QStringLiteral("2"), QStringLiteral("IDEVENTO_BASE"),
      {{QStringLiteral("IDEVENTO_BASE"), codigo},
       {QStringLiteral("EVENTO"), QStringLiteral("Evento - Base de Cálculo ( + )")}},
      QStringLiteral("TFrm_ProcuraEventos"),
      QStringLiteral("Atenção, primeiro cadastre o evento para em seguida cadastrar os eventos da "
                     "Base de Cálculo"),
      QStringLiteral("Atenção, não é permitido informar o próprio evento como base de cálculo"));
  d.abas << abaEscolhida(
      QStringLiteral("TabSheet2"), kNivelBaseFixa, QStringLiteral("4"),
      QStringLiteral("IDBASE_FIXA"),
      {{QStringLiteral("IDBASE_FIXA"), codigo},
       {QStringLiteral("BASE_FIXA"), QStringLiteral("Base de Cálculo Fixa ( + )")}},
      QStringLiteral("TFrm_ProcuraBaseFixa"),
      QStringLiteral("Atenção, primeiro cadastre o evento para em seguida cadastrar as Bases de "
                     "Cálculos Fixas"),
      QString());
  d.abas << abaEscolhida(
      QStringLiteral("TabSheet3"), kNivelDesconto, QStringLiteral("3"),
      QStringLiteral("IDEVENTO_DESCONTO"),
      {{QStringLiteral("IDEVENTO_DESCONTO"), codigo},
       {QStringLiteral("EVENTO"), QStringLiteral("Evento - Desconto ( - ) ")}},
      QStringLiteral("TFrm_ProcuraEventos"),
      QStringLiteral("Atenção, primeiro cadastre o evento para em seguida cadastrar os eventos dos "
                     "Descontos"),
      QStringLiteral("Atenção, não é permitido informar o próprio evento como desconto"));

  cad::AbaDetalhe percentuais;
  percentuais.objeto = QStringLiteral("TabSheet4");
  percentuais.pagina = QStringLiteral("TabSheet4");
  percentuais.caminho = {kNivelPercentual};
  percentuais.sufixo = QStringLiteral("5");
  percentuais.grade = QStringLiteral("DBGrid5");
  CampoTela valor(QStringLiteral("B2"), QStringLiteral("N_PERCENTUAL"), QStringLiteral("Valor"),
                  CampoTela::Tipo::Decimal);
  valor.formato = kMascaraQuatroCasas;
  percentuais.campos = {CampoTela(QStringLiteral("A1"), QStringLiteral("IDPERCENTUAL"), codigo),
                        CampoTela(QStringLiteral("B1"), QStringLiteral("D_DATA"),
                                  QStringLiteral("Data"), CampoTela::Tipo::Data),
                        valor};
  percentuais.colunasGrade = {{QStringLiteral("IDPERCENTUAL"), codigo},
                              {QStringLiteral("D_DATA"), QStringLiteral("Data")},
                              {QStringLiteral("N_PERCENTUAL"), QStringLiteral("Percentual"),
                               kMascaraQuatroCasas, Qt::AlignRight | Qt::AlignVCenter}};
  percentuais.colunaChavePai = kIdEvento;
  percentuais.mensagemSemPai = QStringLiteral(
      "Atenção, primeiro cadastre o Evento para em seguida cadastrar os Percentuais");
  d.abas << percentuais;

  // Saving: the code of zeros is the template's; then these.
  d.verificarAntesSalvar = [](TFrm_Cadastro& f) {
    cad::Conjunto& e = f.dados();
    const bd::Valor prioridade = e.valor(QStringLiteral("PRIORIDADE"));
    if (!prioridade.nulo() && prioridade.inteiro() < 0) {
      Atencao(QStringLiteral("Atenção, prioridade não pode conter um valor negativo."));
      return false;
    }
    if (regras::AutomaticoObrigatorio(e.texto(kIdEvento)))
      e.definir(QStringLiteral("AUTOMATICO"), QStringLiteral("S"));
    return true;
  };
  // Only one fixed base counts; the clerk is told which when an event lists more.
  d.depoisSalvar = [](TFrm_Cadastro& f) {
    const cad::Conjunto* fixas = f.nivel({kNivelBaseFixa});
    if (!fixas || fixas->quantidade() < 2) return;
    QStringList codigos;
    for (int i = 0; i < fixas->quantidade(); ++i)
      codigos << fixas->valor(i, QStringLiteral("IDBASE_FIXA")).texto();
    codigos.sort();
    Atencao(QStringLiteral("Atenção, este evento tem %1 Bases de Cálculo Fixas; o cálculo usa "
                           "somente a de menor código, %2.")
                .arg(codigos.size())
                .arg(codigos.first()));
  };
  // The built-in events are never deleted, whatever else would allow it.
  d.previoExcluir = [](TFrm_Cadastro& f) {
    if (!regras::EventoDoSistema(f.dados().texto(kIdEvento))) return true;
    Atencao(QStringLiteral("Atenção, evento parametrizado pelo sistema, exclusão cancelada!"));
    return false;
  };
  // Wide enough for the captions of the event's lists, side by side.
  d.aoMostrar = [](TFrm_Cadastro& f) { f.resize(std::max(f.width(), 760), f.height()); };
  // The import replaces the whole catalogue: not while an event is being changed.
  d.depoisAtivaDesativa = [](TFrm_Cadastro& f) {
    if (QWidget* b = f.controle(QStringLiteral("Botao_Importar")))
      b->setEnabled(!f.dados().editando());
  };
  return d;
}
