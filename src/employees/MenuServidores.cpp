/*
 * Builds the context menus of the employee register and carries out their items: cloning an old
 * bond, fetching the assignments of another period and previewing five reports. Each action runs
 * its handler through protegido, so a handler may simply throw and the failure is shown. The
 * report handlers share one path: they stop while the month record is in edit, settle a period,
 * either typed or the session's, and hand data sets, parameters and labels to visualiza. The two
 * editing items write into the register's in-memory record, which must already be in edit.
 */
#include "employees/MenuServidores.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "app/dados/ErroFolha.h"
#include "app/janelas/uCaixaEntrada.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "employees/ClonaServidor.h"
#include "employees/LogServidores.h"
#include "employees/uFrm_ClonaDados.h"
#include "employees/udmServidores.h"
#include "registers/ProtocoloProcura.h"
#include "registers/uFrm_Cadastro.h"

namespace srv {

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// Runs a menu item, showing a failure as every handler of the register does.
void protegido(const QString& item, const std::function<void()>& f) {
  ExecutaMostrandoFalha(lcServidores, item, f);
}

// May be null, so callers test the result before using it.
cad::Conjunto* mensal(TFrm_Cadastro& f) {
  return f.nivel({kMensal});
}

// The reports are not printed while the month record is being typed.
bool digitacaoConcluida(TFrm_Cadastro& f) {
  const cad::Conjunto* m = mensal(f);
  // A register without the month level counts as finished, and its reports go ahead.
  if (m && m->editando()) {
    Atencao(QStringLiteral("Conclua Digitação !"));
    return false;
  }
  return true;
}

// Month and year typed in two input boxes, read as every period is; nothing when either box
// is cancelled or, after telling the clerk what was typed, when they make no period (a year
// "20" is no year).
std::optional<Periodo> pedePeriodo(TFrm_Cadastro& f, const QString& perguntaMes,
                                   const QString& mesProposto, const Periodo& sessao) {
  const auto mes = CaixaEntrada(kAtencao, perguntaMes, mesProposto, &f);
  // Only a cancelled box ends here without a message; a box accepted with empty text goes on to
  // LeCampos and is judged with the rest.
  if (!mes) return std::nullopt;
  const auto ano = CaixaEntrada(kAtencao, QStringLiteral("Informe Ano"), sessao.aaaa(), &f);
  if (!ano) return std::nullopt;
  QString problema;
  const Periodo periodo = Periodo::LeCampos(*mes, *ano, leitura::Meses::DaFolha, &problema);
  if (!periodo.valido()) {
    Atencao(QStringLiteral("Atenção, procedimento cancelado, %1.").arg(problema));
    return std::nullopt;
  }
  return periodo;
}

// Read from the register's record in memory, so the reports follow the employee it currently
// holds.
QString idServidor(TFrm_Cadastro& f) {
  return f.dados().texto(QStringLiteral("IDSERVIDOR"));
}

QString servidorNoTitulo(TFrm_Cadastro& f) {
  return idServidor(f) + QStringLiteral(" - ") + f.dados().texto(QStringLiteral("SERVIDOR"));
}

// One data set of a report: the name by which the report finds it, and the parameters it is opened
// with. visualiza opens them in the order of the list.
struct ConjuntoPedido {
  QString nome;
  bd::Parametros parametros;
};

// Opens a report listing for one preview: its data sets closed, given their parameters and
// opened, its labels set, previewed, and everything closed and freed afterwards.
void visualiza(TFrm_Cadastro& f, const QString& classe, const QVector<ConjuntoPedido>& conjuntos,
               const QVector<std::pair<QString, QString>>& rotulos) {
  std::unique_ptr<IFormularioListagem> relatorio = RegistroDeJanelas::criaListagem(classe);
  QVector<IConjuntoDados*> abertos;
  // Runs on both ways out, after the preview and after a failure, while the report that supplied
  // the data sets still exists.
  const auto fecha = [&] {
    for (IConjuntoDados* c : abertos)
      c->fechar();
  };
  try {
    for (const ConjuntoPedido& c : conjuntos) {
      IConjuntoDados* cds = relatorio->conjunto(c.nome);
      // Noted before it is opened, so that a set whose opening fails is closed along with the
      // earlier ones.
      abertos << cds;
      // Closed before its parameters change, so that the opening below runs with the new values.
      cds->fechar();
      for (const auto& [nome, valor] : c.parametros.itens())
        cds->definirParametro(nome, valor);
      cds->abrir();
    }
    for (const auto& [nome, texto] : rotulos)
      relatorio->defineRotulo(nome, texto);
    // The sets are closed as soon as this returns, so the preview has to last as long as the call;
    // a listing that returned at once would lose its data.
    relatorio->visualizar(&f);
  } catch (...) {
    // Closes what was opened and passes the same exception on, for protegido to show.
    fecha();
    throw;
  }
  fecha();
}

// Creates a menu action as a child of the form, which frees it. The form is also the context of
// the connection, so the handler cannot run on a form already destroyed. The caption doubles as
// the item's name when a failure is shown.
QAction* acao(TFrm_Cadastro& f, const char* objeto, const QString& legenda,
              void (*handler)(TFrm_Cadastro&), const char* relatorio = nullptr) {
  auto* a = new QAction(legenda, &f);
  a->setObjectName(QString::fromLatin1(objeto));
  // Checked once, while the menu is built: a listing registered later leaves its item disabled.
  // Actions given no listing stay enabled.
  if (relatorio) a->setEnabled(RegistroDeJanelas::temListagem(QString::fromLatin1(relatorio)));
  QObject::connect(a, &QAction::triggered, &f,
                   [&f, handler, legenda] { protegido(legenda, [&] { handler(f); }); });
  return a;
}

}  // namespace

void MontaMenusServidores(TFrm_Cadastro& f) {
  // With this policy Qt makes the right-click menu out of the widget's own actions, in the order
  // they are added below.
  f.setContextMenuPolicy(Qt::ActionsContextMenu);
  f.addAction(acao(f, "ClonarDados", QStringLiteral("Clonar dados de Servidor Antigo"),
                   &ClonaDadosServidorAntigo));
  f.addAction(acao(f, "Holerite", QStringLiteral("Holerite"), &Holerite, "TFrm_Relatorio25"));
  f.addAction(acao(f, "CertidaoTempoServico", QStringLiteral("CTD - Certidão de Tempo de Serviço"),
                   &CertidaoTempoServico, "TFrm_Relatorio34"));
  f.addAction(acao(f, "FichaFinanceiraA", QStringLiteral("Ficha Financeira - A"), &FichaFinanceiraA,
                   "TFrm_Relatorio62"));
  f.addAction(acao(f, "FichaFinanceiraB", QStringLiteral("Ficha Financeira - B"), &FichaFinanceiraB,
                   "TFrm_Relatorio65"));
  f.addAction(
      acao(f, "ResumoGeral", QStringLiteral("Resumo Geral"), &ResumoGeral, "TFrm_Relatorio68"));

  // The assignment edits of the month record: position, cost centre, commissioned post, work
  // place, career plan.
  QAction* busca = acao(f, "BuscaDadosFolha", QStringLiteral("Busca dados de determinada folha"),
                        &BuscaDadosDeFolha);
  // The five edits share one action, which is not added to the form's own menu. A control that is
  // absent or is no line edit is skipped. The policy set on each edit replaces its standard cut
  // and paste menu with this single item.
  for (const char* nome : {"C63J", "C64", "C65", "C66J", "C67"})
    if (auto* e = qobject_cast<QLineEdit*>(f.controle(QString::fromLatin1(nome)))) {
      e->setContextMenuPolicy(Qt::ActionsContextMenu);
      e->addAction(busca);
    }
}

void ClonaDadosServidorAntigo(TFrm_Cadastro& f) {
  cad::Conjunto& s = f.dados();
  // An existing bond under alteration is in edit too, so this test alone does not prove an
  // inclusion; the check for a blank name below stops a record that is already filled in.
  if (!s.editando()) {
    Atencao(QStringLiteral("Atenção, procedimento só é autorizado na inclusão"));
    return;
  }
  f.puxa(&s);
  if (!s.texto(QStringLiteral("SERVIDOR")).trimmed().isEmpty()) {
    Atencao(QStringLiteral("Atenção, informações já existentes"));
    return;
  }
  const cad::EscolhaProcura antigo =
      cad::EscolheNaProcura(QStringLiteral("TFrm_ProcuraServidor"), &f);
  // Returns before the save is reached, so giving up the search leaves the inclusion open as it
  // was.
  if (!antigo.feita()) {
    Atencao(QStringLiteral("Clonagem cancelada!"));
    return;
  }
  // The new bond goes through the register's save whether or not anything was copied, and
  // also when the dialog failed.
  const auto salva = [&f] {
    // Goes through the button so that whatever the register ties to it runs as if the clerk had
    // pressed it; Qt ignores the click while the button is disabled.
    if (auto* b = qobject_cast<QPushButton*>(f.controle(QStringLiteral("Botao_Salvar"))))
      b->click();
  };
  try {
    TFrm_ClonaDados dialogo(s, antigo.codigo, &f);
    dialogo.exec();
  } catch (...) {
    // The save comes first and the dialog's failure is passed on afterwards, so the clerk sees it
    // once the save has been tried.
    salva();
    throw;
  }
  salva();
}

void BuscaDadosDeFolha(TFrm_Cadastro& f) {
  cad::Conjunto* m = mensal(f);
  // CopiaLotacao writes straight into the month record, so it must already be in edit; the fetched
  // codes then belong to that edit and are saved or dropped with it.
  if (!m || !m->editando()) {
    Atencao(QStringLiteral("clique em alterar !"));
    return;
  }
  const Periodo sessao = Global.PeriodoFolha;
  const auto periodo = pedePeriodo(f, QStringLiteral("Informe Mês"), sessao.mm(), sessao);
  if (!periodo) return;
  // The codes are read in full before the first is written, so a failed query leaves the record
  // unchanged. A period in which the employee has no month record still replaces the current
  // assignments, with codes made of zeros.
  CopiaLotacao(LotacaoDaFolha(ConexaoPrincipal(), m->texto(QStringLiteral("IDSERVIDOR")), *periodo),
               *m);
}

// The typed period serves the payslip throughout: both data sets and the label take it, and the
// session's only fills in the boxes.
void Holerite(TFrm_Cadastro& f) {
  if (!digitacaoConcluida(f)) return;
  const Periodo sessao = Global.PeriodoFolha;
  const auto p = pedePeriodo(f, QStringLiteral("Informe Mês"), sessao.mm(), sessao);
  if (!p) return;
  visualiza(f, QStringLiteral("TFrm_Relatorio25"),
            {{QStringLiteral("cdsFuncionarios"),
              bd::Parametros(*p)(QStringLiteral("COD_FUNCIONARIO"), idServidor(f))},
             {QStringLiteral("cdsParametros"), *p}},
            {{QStringLiteral("Exercicio"), QStringLiteral("Folha : ") + p->texto()}});
}

void CertidaoTempoServico(TFrm_Cadastro& f) {
  if (!digitacaoConcluida(f)) return;
  // A thirteenth or complementary period ends the certificate at its SEFIP competence.
  const Periodo periodo = Global.PeriodoFolha;
  // Checked before the report is created, so a period without a SEFIP competence ends in a message
  // and no preview.
  if (!DataDoLancamento(ConexaoPrincipal(), periodo)) {
    Atencao(MensagemSemCompetenciaSefip(periodo));
    return;
  }
  visualiza(f, QStringLiteral("TFrm_Relatorio34"),
            {{QStringLiteral("cdsOrgao"), {}},
             {QStringLiteral("cdsServidores"),
              bd::Parametros(periodo)(QStringLiteral("UM"), idServidor(f))}},
            {});
}

void FichaFinanceiraA(TFrm_Cadastro& f) {
  if (!digitacaoConcluida(f)) return;
  // Proposes January rather than the session's month: with the session in 05/2024, accepting both
  // boxes gives 01/2024. The label shows only the year.
  const auto p = pedePeriodo(f, QStringLiteral("Informe Mês Inicial"), QStringLiteral("01"),
                             Global.PeriodoFolha);
  if (!p) return;
  visualiza(f, QStringLiteral("TFrm_Relatorio62"),
            {{QStringLiteral("cdsOrgao"), {}},
             {QStringLiteral("cdsDados"),
              bd::Parametros(*p)(QStringLiteral("IDSERVIDOR"), idServidor(f))}},
            {{QStringLiteral("Estado"), Global.NomeEstado},
             {QStringLiteral("EMPRESA"), Global.OrgaoNome},
             {QStringLiteral("Titulo"), QStringLiteral("F I C H A   F I N A N C E I R A")},
             {QStringLiteral("Servidor"), QStringLiteral("Servidor : ") + servidorNoTitulo(f)},
             {QStringLiteral("Exercicio"), QStringLiteral("Exercício : ") + p->aaaa()}});
}

void FichaFinanceiraB(TFrm_Cadastro& f) {
  if (!digitacaoConcluida(f)) return;
  const Periodo sessao = Global.PeriodoFolha;
  // The typed period is where the sheet starts, while the session's month goes along separately as
  // MESATUAL.
  const auto p =
      pedePeriodo(f, QStringLiteral("Informe Mês Inicial"), QStringLiteral("01"), sessao);
  if (!p) return;
  const QString id = idServidor(f);
  // The information sheet is of the session's month in the typed year.
  const Periodo informacoes = Periodo::De(sessao.mes(), p->ano());
  // cdsInformacoes takes its month under the name MESATUAL, not MES, so its period is bound with
  // explicit names. The dependants get the typed period, as cdsDados does.
  visualiza(
      f, QStringLiteral("TFrm_Relatorio65"),
      {{QStringLiteral("cdsOrgao"), {}},
       {QStringLiteral("cdsDados"), bd::Parametros(*p)(QStringLiteral("IDSERVIDOR"), id)(
                                        QStringLiteral("MESATUAL"), sessao.mm())},
       {QStringLiteral("cdsInformacoes"),
        bd::Parametros{{QStringLiteral("IDSERVIDOR"), id}}.periodo(
            informacoes, QStringLiteral("MESATUAL"), QStringLiteral("ANO"))},
       {QStringLiteral("cdsDependentes"), bd::Parametros(*p)(QStringLiteral("IDSERVIDOR"), id)}},
      {{QStringLiteral("Estado"), Global.NomeEstado},
       {QStringLiteral("EMPRESA"), Global.OrgaoNome},
       {QStringLiteral("Titulo"), QStringLiteral("F I C H A   F I N A N C E I R A")},
       {QStringLiteral("Servidor"), QStringLiteral("Servidor : ") + servidorNoTitulo(f)},
       {QStringLiteral("Exercicio"), QStringLiteral("Exercício : ") + p->aaaa()}});
}

// Asks for nothing: the summary is of the session's period, and the employee's set and the data
// set share the same parameters, with the employee's number under SERVI.
void ResumoGeral(TFrm_Cadastro& f) {
  if (!digitacaoConcluida(f)) return;
  const Periodo periodo = Global.PeriodoFolha;
  const bd::Parametros parametros = bd::Parametros(periodo)(QStringLiteral("SERVI"), idServidor(f));
  visualiza(f, QStringLiteral("TFrm_Relatorio68"),
            {{QStringLiteral("cdsServidores"), parametros},
             {QStringLiteral("cdsDados"), parametros},
             {QStringLiteral("cdsOrgao"), {}}},
            {{QStringLiteral("Estado"), Global.NomeEstado},
             {QStringLiteral("EMPRESA"), Global.OrgaoNome},
             {QStringLiteral("Exercicio"), QStringLiteral("Folha : ") + periodo.texto()},
             {QStringLiteral("Titulo"), QStringLiteral("Resumo Geral : ") + servidorNoTitulo(f)}});
}

}  // namespace srv
