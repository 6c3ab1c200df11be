#include "employees/uFrm_Servidores.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/ExclusaoRecusada.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "employees/CalculoServidor.h"
#include "employees/MenuServidores.h"
#include "employees/PaginasServidores.h"
#include "employees/RegrasServidor.h"
#include "employees/uFrm_Lancamento.h"
#include "registers/ControlesCadastro.h"
#include "registers/ProtocoloProcura.h"

using namespace srv::paginas;

namespace {

const QString kMsgCredenciais = QStringLiteral(
    "Atenção, procedimento cancelado! \n\nEste Centro de Custos não faz parte de suas "
    "credenciais.");
const QString kMsgFolhaFechada = QStringLiteral("F O L H A  F E C H A D A !");
const QString kMsgFolhaNaoGerada =
    QStringLiteral("F O L H A  A I N D A  N Ã O  F O I  G E R A D A !");

// The month switches a thirteenth or complementary payroll does not use.
const char* const kTravadosAcimaDe12[] = {"C79", "C80", "C84", "C75", "C76", "C77", "C78", "C81"};

bool periodoAcimaDe12() {
  return Global.PeriodoFolha.acimaDe12();
}

// The period of the record on screen, as its MES and ANO hold it; null, with `problema`
// naming the employee and quoting the value, when they hold no period.
Periodo periodoDoRegistro(const cad::Conjunto& registro, QString* problema) {
  QString porque;
  const Periodo periodo =
      Periodo::LeCampos(registro.texto(QStringLiteral("MES")),
                        registro.texto(QStringLiteral("ANO")), leitura::Meses::DaFolha, &porque);
  if (!periodo.valido())
    *problema = QStringLiteral("Atenção, procedimento cancelado! O servidor %1 tem %2.")
                    .arg(registro.texto(QStringLiteral("IDSERVIDOR")).trimmed(), porque);
  return periodo;
}

TFrm_Servidores& servidores(TFrm_Cadastro& f) {
  return static_cast<TFrm_Servidores&>(f);
}

cad::Conjunto* mensal(TFrm_Cadastro& f) {
  return f.nivel({srv::kMensal});
}

QString centroDoMes(TFrm_Cadastro& f) {
  const cad::Conjunto* m = mensal(f);
  return m && m->atual() >= 0 ? m->texto(QStringLiteral("IDCENTRO")).trimmed() : QString();
}

bool confereCredenciais(TFrm_Cadastro& f) {
  if (srv::CentroNasCredenciais(ConexaoPrincipal(), Global.IdUsuario, centroDoMes(f))) return true;
  Atencao(kMsgCredenciais);
  return false;
}

// Salvar's own checks, in their order, after the required fields: the NSGD account, the
// functional situation, the single-employee calculation, then PIS/PASEP and admission date.
bool verificaAntesSalvar(TFrm_Cadastro& f) {
  const auto recusa = [&f](const srv::Recusa& r) {
    Atencao(r.mensagem);
    if (r.controle.isEmpty()) return false;
    f.mostraPagina(f.pagina(kCadastro));
    f.foca(r.controle);
    return false;
  };
  if (const auto r = srv::RecusaAntesDoCalculo(srv::DadosParaSalvar::De(f.dados(), mensal(f))))
    return recusa(*r);
  servidores(f).ObtemResultado();
  const srv::DadosParaSalvar dados = srv::DadosParaSalvar::De(f.dados(), mensal(f));
  if (const auto r = srv::RecusaDepoisDoCalculo(dados)) return recusa(*r);
  // Marked for the SEFIP by default: an own-scheme bond is told, and saved as the clerk chose.
  if (const auto aviso = srv::AvisoRegimeProprioNaSefip(dados)) Atencao(*aviso);
  return true;
}

// A bond with payroll in other periods stays: the past returns read it. Said why first, then
// what names it, as the declaration's references give it.
bool podeExcluir(TFrm_Cadastro& f) {
  const std::optional<QString> recusa = srv::RecusaDaExclusao(srv::PeriodosComHistorico(
      ConexaoPrincipal(), f.dados().texto(QStringLiteral("IDSERVIDOR")), Global.PeriodoFolha));
  if (!recusa) return true;
  Atencao((QStringList{*recusa} + TextosDosImpedimentos(cad::QuemImpedeExclusao(f.dados())))
              .join(u'\r'));
  return false;
}

// The period's state on the buttons, the banner and the composite search; the month switches
// a thirteenth or complementary payroll does not use stay locked.
void depoisAtivaDesativa(TFrm_Cadastro& f) {
  auto& s = servidores(f);
  const bool aberta = s.situacaoPeriodo() == srv::SituacaoPeriodo::Aberta;
  auto* faixa = f.findChild<QLabel*>(QStringLiteral("Label_Folha"));
  if (faixa) faixa->setVisible(!aberta);
  QTabWidget* abas = f.paginas();
  const int composta = abas->indexOf(f.findChild<QWidget*>(QStringLiteral("TabPesquisaC")));
  if (!aberta) {
    // Read only for as long as the window is open: only searching, viewing and closing.
    for (const char* b :
         {"Botao_Novo", "Botao_Salvar", "Botao_Alterar", "Botao_Cancelar", "Botao_Excluir"})
      f.controle(QString::fromLatin1(b))->setEnabled(false);
    f.controle(QStringLiteral("Botao_Fechar"))->setEnabled(true);
    abas->setTabVisible(composta, true);
  } else if (f.dados().estado() == cad::Estado::Navegando) {
    abas->setTabVisible(composta, false);
  }
  if (periodoAcimaDe12())
    for (const char* nome : kTravadosAcimaDe12)
      if (QWidget* w = f.controle(QString::fromLatin1(nome))) cad::DefineEdicao(w, false);
}

// --- Buttons of the record ---
void ganchosDoRegistro(cad::DescricaoCadastro& d) {
  d.chaveProposta = [] { return bd::Valor(srv::ProximaMatricula(ConexaoPrincipal())); };
  // Two workstations may take the same new number; the second save says so.
  d.chaveRepetidaJaExiste = true;
  d.antesAlterar = [](TFrm_Cadastro& f) {
    // A bond without a cost centre yet is checked when it is saved.
    return centroDoMes(f).isEmpty() || confereCredenciais(f);
  };
  d.previoSalvar = confereCredenciais;
  d.obrigatoriosPorUltimo = true;
  d.verificarObrigatorios = true;
  d.verificarAntesSalvar = verificaAntesSalvar;
  // Cancelar leaves an empty record on the screen.
  d.depoisCancelar = [](TFrm_Cadastro& f) {
    f.AbreRegistro({{QStringLiteral("UM"), QStringLiteral("00000000")}});
    f.AtivaDesativa();
  };
  // Credentials, then the payroll of other periods, told in its own words before the rows the
  // declaration says still name the bond.
  d.previoExcluir = [](TFrm_Cadastro& f) {
    return f.dados().vazio() || (confereCredenciais(f) && podeExcluir(f));
  };
  d.depoisAtivaDesativa = depoisAtivaDesativa;
  d.aoMostrar = [](TFrm_Cadastro& f) {
    QTabWidget* abas = f.paginas();
    abas->setTabVisible(abas->indexOf(f.pagina(kImportacao)), false);
  };
}

cad::DescricaoCadastro DescricaoServidores(srv::SituacaoPeriodo situacao) {
  cad::DescricaoCadastro d = srv::paginas::DescricaoPaginas(situacao);
  ganchosDoRegistro(d);
  return d;
}

}  // namespace

TFrm_Servidores::TFrm_Servidores(QWidget* pai)
    : TFrm_Servidores(srv::SituacaoDoPeriodo(ConexaoPrincipal(), Global.PeriodoFolha), pai) {}

TFrm_Servidores::TFrm_Servidores(srv::SituacaoPeriodo situacao, QWidget* pai)
    : TFrm_Cadastro(DescricaoServidores(situacao), pai), situacao_(situacao) {
  Global.FolhaAberta = situacao_ == srv::SituacaoPeriodo::Aberta;
  // The period's banner above the buttons of the Cadastro tab.
  faixa_ = new QLabel(
      situacao_ == srv::SituacaoPeriodo::NaoGerada ? kMsgFolhaNaoGerada : kMsgFolhaFechada,
      pagina(kCadastro));
  faixa_->setObjectName(QStringLiteral("Label_Folha"));
  faixa_->setAlignment(Qt::AlignCenter);
  faixa_->setStyleSheet(QStringLiteral("color: red; font-weight: bold; font-size: 16pt;"));
  faixa_->setVisible(false);
  if (auto* v = qobject_cast<QVBoxLayout*>(pagina(kCadastro)->layout()))
    v->insertWidget(v->count() - 1, faixa_);
  // A register opened beside a code is offered only once its window exists.
  for (auto it = CadastrosAoLado().cbegin(); it != CadastrosAoLado().cend(); ++it)
    if (QWidget* w = controle(it.key())) w->setEnabled(RegistroDeJanelas::temJanela(it.value()));
  srv::MontaMenusServidores(*this);
  // The long caption over the schooling description wraps instead of widening its column,
  // which the codes share.
  for (QLabel* l : pagina(kInstitucional)->findChildren<QLabel*>())
    if (l->buddy() == controle(QStringLiteral("C200"))) l->setWordWrap(true);
}

// --- The entries of the period ---------------------------------------------------------------

void TFrm_Servidores::LancaCredito() {
  lanca(TipoLancamento::Credito, 0);
}

void TFrm_Servidores::LancaDebito() {
  lanca(TipoLancamento::Debito, 0);
}

void TFrm_Servidores::LancaHoraExtra(int percentual) {
  lanca(TipoLancamento::HoraExtra, percentual);
}

void TFrm_Servidores::lanca(TipoLancamento tipo, int percentual) {
  cad::Conjunto* financeiro = nivel({srv::kFinanceiro});
  if (!dados().editando() || !financeiro) {
    Atencao(QStringLiteral("Atenção, clique em alterar"));
    return;
  }
  bd::Conexao& con = ConexaoPrincipal();
  QString problema;
  const Periodo periodo = periodoDoRegistro(dados(), &problema);
  if (!periodo.valido()) {
    Atencao(problema);
    return;
  }
  if (!srv::DataDoLancamento(con, periodo)) {
    Atencao(srv::MensagemSemCompetenciaSefip(periodo));
    return;
  }
  // The overtime base is what the record held when it was read.
  const Dinheiro base = srv::BaseHoraExtra(*financeiro);
  const srv::ValoresHoraExtra horas = srv::CalculaHoraExtra(base, percentual);

  const QString classe = tipo == TipoLancamento::Debito ? QStringLiteral("TFrm_ProcuraEventosD")
                                                        : QStringLiteral("TFrm_ProcuraEventosC");
  QString evento = cad::EscolheNaProcura(classe, this).codigo.trimmed();
  if (evento.isEmpty()) return;
  while (evento.size() < 3)
    evento.prepend(u'0');
  // A second line of the event is refused before anything is typed for it.
  for (int i = 0; i < financeiro->quantidade(); ++i)
    if (financeiro->valor(i, QStringLiteral("IDEVENTO")).texto() == evento) {
      Atencao(QStringLiteral("Atenção, evento já faz parte do Financeiro"));
      return;
    }

  // Each entry starts afresh: no reference unless a quantity is confirmed, and a line that
  // needs no dialog is permanent (999 of 999), overtime a single instalment.
  ValoresLancamento valores;
  valores.prazo = valores.prazoTotal = tipo == TipoLancamento::HoraExtra ? 1 : 999;
  const srv::SwitchesEvento sw = srv::LeSwitchesEvento(con, evento);
  if (!sw.automatico || sw.prazado) {
    TFrm_Lancamento dialogo(this);
    if (tipo == TipoLancamento::Credito)
      dialogo.MostraHoraExtra(false);
    else if (tipo == TipoLancamento::HoraExtra)
      dialogo.PreencheHoraExtra(percentual, base, horas.simples, horas.extra);
    dialogo.exec();
    // Closed without "Lançar": the dialog's values from its creation.
    valores = dialogo.confirmado().value_or(ValoresLancamento{});
  }

  financeiro->novo();
  try {
    financeiro->definir(QStringLiteral("IDEVENTO"), evento);
    financeiro->definirDireto(QStringLiteral("AUTOMATICA"), sw.automaticoTexto);
    financeiro->definirDireto(QStringLiteral("REFERENCIA"),
                              srv::TextoReferencia(valores.quantidade));
    financeiro->definirDireto(QStringLiteral("TIPO"), tipo == TipoLancamento::Debito
                                                          ? QStringLiteral("D")
                                                          : QStringLiteral("C"));
    financeiro->definirDireto(QStringLiteral("N_VALOR"), valores.valor);
    financeiro->definirDireto(QStringLiteral("I_PRAZO"), valores.prazo);
    financeiro->definirDireto(QStringLiteral("I_PRAZOT"), valores.prazoTotal);
    financeiro->postar();
  } catch (const cad::ErroPostagem& e) {
    financeiro->cancelar();
    Atencao(e.mensagem().isEmpty() ? QStringLiteral("Atenção, evento já faz parte do Financeiro")
                                   : e.mensagem());
  } catch (...) {
    financeiro->cancelar();
    throw;
  }
}

void TFrm_Servidores::ExcluiEvento() {
  cad::Conjunto* financeiro = nivel({srv::kFinanceiro});
  if (!dados().editando()) {
    Atencao(QStringLiteral("Primeiro clique em Alterar !"));
    return;
  }
  if (!financeiro || financeiro->vazio()) {
    Atencao(QStringLiteral("Registros já excluidos !"));
    return;
  }
  if (Confirma(QStringLiteral("Confirma a exclusão ?"))) financeiro->excluir();
}

void TFrm_Servidores::ObtemResultado() {
  cad::Conjunto* m = nivel({srv::kMensal});
  if (!m || !m->editando()) return;
  QString problema;
  const Periodo periodo = periodoDoRegistro(dados(), &problema);
  if (!periodo.valido()) {
    Atencao(problema);
    return;
  }
  const bool calculou = srv::CalculaServidor(dados(), {periodo, regras::AjustesDaSessao()});
  // The calculation sets the month's totals in place, which tells the window nothing: show
  // them with the entries now, not only after Salvar.
  if (calculou && dados().aoAlterarDados) dados().aoAlterarDados();
}
