#include "payroll/janelas/uFrm_AtualizarFolha.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include "app/dados/ErroFolha.h"
#include "app/janelas/uControles.h"
#include "app/janelas/uJanelaDeExecucao.h"
#include "app/janelas/uMedidor.h"
#include "app/nucleo/FimDaGravacao.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "payroll/ContextoBanco.h"
#include "payroll/janelas/LogProcessamento.h"
#include "rules/AjustesCalculo.h"
#include "rules/PeriodoFolha.h"
#include "rules/ReservaFolha.h"

namespace {

const QString kInicio = QStringLiteral("Inicio Processamento : ");
const QString kFim = QStringLiteral("Final Processamento : ");
const QString kResultado = QStringLiteral("Resultado : ");
const QString kFolhaFechada = QStringLiteral("F O L H A   F E C H A D A !");

struct Modo {
  const char16_t* modo;
  const char16_t* legenda;  // title and button
};
constexpr Modo kModos[] = {
    {u"UPDATE", u"Atualizar Folha"},
    {u"MONTHLY", u"Gerar Folha Mensal"},
    {u"TENTH", u"Gerar Décimo"},
    {u"COMPLEMENTARY", u"Gerar Folha Complementar"},
};

// The refusal of a mode that does not fit the period; empty when it fits.
QString recusaDoModo(const QString& modo, const Periodo& periodo) {
  if (modo == u"MONTHLY" && periodo.acimaDe12())
    return QStringLiteral("Atenção, procedimento cancelado, não se trata de Folha Mensal.");
  if (modo == u"TENTH" && !periodo.decimo())
    return QStringLiteral("Atenção, procedimento cancelado, não se trata de Décimo Terceiro.");
  if (modo == u"COMPLEMENTARY" && !periodo.complementar())
    return QStringLiteral("Atenção, procedimento cancelado, não se trata de Folha Complementar.");
  return {};
}

QLineEdit* edicaoPeriodo(QWidget* pai, const char* nome, int largura) {
  QLineEdit* e = EdicaoSomenteLeitura(nome, pai);
  e->setFixedWidth(largura);
  e->setAlignment(Qt::AlignCenter);
  return e;
}

QGroupBox* quadroPeriodo(QWidget* pai, const QString& titulo, QLineEdit* mes, QLineEdit* ano) {
  auto* q = new QGroupBox(titulo, pai);
  auto* g = new QGridLayout(q);
  g->addWidget(new QLabel(QStringLiteral("Mês"), q), 0, 0);
  g->addWidget(new QLabel(QStringLiteral("Ano"), q), 0, 1);
  g->addWidget(mes, 1, 0);
  g->addWidget(ano, 1, 1);
  return q;
}

}  // namespace

QString TextoDuracao(qint64 milissegundos) {
  const qint64 segundos = std::max<qint64>(0, milissegundos) / 1000;
  return QStringLiteral("%1:%2:%3")
      .arg(segundos / 3600, 2, 10, QLatin1Char('0'))
      .arg((segundos / 60) % 60, 2, 10, QLatin1Char('0'))
      .arg(segundos % 60, 2, 10, QLatin1Char('0'));
}

QString TextoFalhasCalculo(const calculo::ResumoExecucao& r) {
  QString t = QStringLiteral(
      "Atenção, os servidores abaixo não foram calculados e continuam como estavam:\n");
  // Every one: a long list scrolls in its message box.
  for (const calculo::FalhaServidor& f : r.falhas)
    t += QStringLiteral("\n") + f.servidor + QStringLiteral(" - ") + f.mensagem;
  return t;
}

QString TextoFimDoCalculo(const calculo::ResumoExecucao& r) {
  // A warning of several lines (an event with the employees it names) stands apart.
  QString t;
  bool emBloco = false;
  for (const QString& a : r.avisos) {
    const bool bloco = a.contains(u'\n');
    if (!t.isEmpty()) t += bloco || emBloco ? QStringLiteral("\n\n") : QStringLiteral("\n");
    t += a;
    emBloco = bloco;
  }
  if (!r.falhas.isEmpty()) {
    if (!t.isEmpty()) t += QStringLiteral("\n\n");
    t += TextoFalhasCalculo(r);
  }
  return t;
}

namespace {

// "1 servidor", "3 servidores".
QString quantos(int n, const char16_t* um, const char16_t* varios) {
  return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf16(n == 1 ? um : varios));
}

}  // namespace

QString TextoCalculoFeito(const Periodo& periodo, const calculo::ResumoExecucao& r) {
  return QStringLiteral("Folha %1/%2 calculada: %3.")
      .arg(periodo.mm(), periodo.aaaa(), quantos(r.calculados, u"servidor", u"servidores"));
}

QString TextoConexaoPerdidaNoCalculo(const Periodo& periodo, const calculo::ResumoExecucao& r) {
  return QStringLiteral(
             "Atenção, a conexão com o banco de dados foi perdida durante o cálculo da folha "
             "%1/%2, e o cálculo parou: %3 de %4 calculados e gravados; %5, que continuam como "
             "estavam. Feche o sistema, entre de novo e atualize a folha para calcular os que "
             "faltam.")
      .arg(periodo.mm(), periodo.aaaa())
      .arg(r.calculados)
      .arg(quantos(r.total, u"servidor", u"servidores"),
           quantos(r.naoGravados(), u"não gravado", u"não gravados"));
}

QString TextoMaquinaNoCalculo(const Periodo& periodo, const calculo::ResumoExecucao& r) {
  return QStringLiteral(
             "Atenção, o cálculo da folha %1/%2 parou: %3. %4 de %5 calculados e gravados; %6, "
             "que continuam como estavam.\n\n%7 Depois, abra \"Atualizar Folha\" (menu "
             "\"Gerar/Atualizar Folha de Pagamento\", item \"Atualizar Folha de Pagamento\") "
             "para calcular os que faltam.")
      .arg(periodo.mm(), periodo.aaaa(), bd::TextoDaFalha(*r.maquina))
      .arg(r.calculados)
      .arg(quantos(r.total, u"servidor", u"servidores"),
           quantos(r.naoGravados(), u"não gravado", u"não gravados"), bd::OQueFazer(*r.maquina));
}

QString TextoGeracaoFeita(const Periodo& periodo, const Periodo& origem,
                          const geracao::ResultadoGeracao& r) {
  return QStringLiteral("Folha %1/%2 gerada de %3/%4: %5, %6.")
      .arg(periodo.mm(), periodo.aaaa(), origem.mm(), origem.aaaa(),
           quantos(r.mensais, u"registro mensal", u"registros mensais"),
           quantos(r.lancamentos, u"lançamento", u"lançamentos"));
}

TFrm_AtualizarFolha::TFrm_AtualizarFolha(QWidget* dono) : JanelaDeExecucao(dono) {
  montar();
}

void TFrm_AtualizarFolha::montar() {
  setObjectName(QStringLiteral("Frm_AtualizarFolha"));
  setWindowTitle(QStringLiteral("Atualizar Folha"));
  auto* v = new QVBoxLayout(this);
  v->setSizeConstraint(QLayout::SetFixedSize);

  L_Inicio = new QLabel(kInicio, this);
  L_Inicio->setObjectName(QStringLiteral("L_Inicio"));
  L_Fim = new QLabel(kFim, this);
  L_Fim->setObjectName(QStringLiteral("L_Fim"));
  L_Resultado = new QLabel(kResultado, this);
  L_Resultado->setObjectName(QStringLiteral("L_Resultado"));
  for (QLabel* l : {L_Inicio, L_Fim, L_Resultado})
    v->addWidget(l);

  // The banner lies over the gauge.
  auto* sobreposto = new QGridLayout;
  Gauge1 = CriaMedidor(this);
  Gauge1->setMinimumSize(520, 40);
  L_FolhaFechada = new QLabel(kFolhaFechada, this);
  L_FolhaFechada->setObjectName(QStringLiteral("L_FolhaFechada"));
  L_FolhaFechada->setAlignment(Qt::AlignCenter);
  // One line: the spaced-out title would otherwise break between its letters; the window
  // widens for the longest refusal.
  L_FolhaFechada->setWordWrap(false);
  L_FolhaFechada->setStyleSheet(
      QStringLiteral("QLabel { color: red; background-color: black; font-weight: bold; }"));
  L_FolhaFechada->hide();
  sobreposto->addWidget(Gauge1, 0, 0);
  sobreposto->addWidget(L_FolhaFechada, 0, 0, Qt::AlignCenter);
  v->addLayout(sobreposto);

  MMes = edicaoPeriodo(this, "MMes", 40);
  AAno = edicaoPeriodo(this, "AAno", 60);
  IMes = edicaoPeriodo(this, "IMes", 40);
  IAno = edicaoPeriodo(this, "IAno", 60);
  SMes = edicaoPeriodo(this, "SMes", 40);
  SAno = edicaoPeriodo(this, "SAno", 60);
  auto* periodos = new QHBoxLayout;
  periodos->addWidget(quadroPeriodo(this, QStringLiteral("F O L H A   A T U A L"), MMes, AAno));
  periodos->addWidget(
      quadroPeriodo(this, QStringLiteral("F O L H A   I N F O R M A Ç Ã O"), IMes, IAno));
  periodos->addWidget(quadroPeriodo(this, QStringLiteral("F O L H A   S E F I P"), SMes, SAno));
  v->addLayout(periodos);

  Botao_Atualiza = NovoBotao("Botao_Atualiza", QStringLiteral("&Atualizar Folha     "), this);
  Botao_Fechar = NovoBotao("Botao_Fechar", QStringLiteral("&Fechar     "), this);
  adicionaBotoes(v, Botao_Atualiza, Botao_Fechar);
  connect(Botao_Atualiza, &QPushButton::clicked, this, &TFrm_AtualizarFolha::Botao_AtualizaClick);
}

void TFrm_AtualizarFolha::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) preparaAtivacao();
}

void TFrm_AtualizarFolha::recusa(const QString& texto) {
  Botao_Atualiza->setEnabled(false);
  L_FolhaFechada->setText(texto);
  L_FolhaFechada->show();
}

void TFrm_AtualizarFolha::limpaTempos() {
  L_Fim->setText(kFim);
  L_Resultado->setText(kResultado);
  L_Inicio->setText(kInicio);
}

// The mode is read here, not at creation: the opener sets it after creating the window.
void TFrm_AtualizarFolha::preparaAtivacao() {
  // The session's period, read once a showing: every step of the run works on this one.
  periodo_ = Global.PeriodoFolha;
  calculo::EstadoPeriodo p;
  ExecutaMostrandoFalha(lcProcessamento, QStringLiteral("Leitura da folha"),
                        [&] { p = calculo::LePeriodo(ConexaoPrincipal(), periodo_); });
  // The source period as its row names it; one that is no period has no month record.
  origem_ = Periodo::LeCampos(p.mesInformacao, p.anoInformacao);
  MMes->setText(p.existe ? periodo_.mm() : QString());
  AAno->setText(p.existe ? periodo_.aaaa() : QString());
  IMes->setText(p.mesInformacao);
  IAno->setText(p.anoInformacao);
  SMes->setText(p.mesSefip);
  SAno->setText(p.anoSefip);

  const QString& modo = Global.ModoFolha;
  if (!p.aberto()) {
    recusa(kFolhaFechada);
  } else {
    Botao_Atualiza->setEnabled(true);
    L_FolhaFechada->hide();
    if (const QString r = recusaDoModo(modo, periodo_); !r.isEmpty()) recusa(r);
  }
  for (const Modo& m : kModos)
    if (modo == m.modo) {
      setWindowTitle(QString::fromUtf16(m.legenda));
      Botao_Atualiza->setText(QString::fromUtf16(m.legenda));
    }
  const bool iniciaSozinha = modo == u"UPDATE" && Global.AtualizacaoAutomatica && !automaticaFeita_;
  automaticaFeita_ = automaticaFeita_ || iniciaSozinha;
  // An automatic opening keeps saying so if it is shown again.
  tituloDoModo_ = windowTitle();
  if (automaticaFeita_) tituloDoModo_ += QStringLiteral(" - Automático");
  setWindowTitle(tituloDoModo_);

  if (iniciaSozinha) {
    // Once the window is painted; a closed period is then refused by the calculation itself.
    QTimer::singleShot(0, this, [this] {
      Botao_AtualizaClick();
      limpaTempos();
    });
    return;
  }
  limpaTempos();
}

void TFrm_AtualizarFolha::Botao_AtualizaClick() {
  if (emExecucao()) return;
  {
    const Execucao execucao(*this, {Botao_Atualiza, Botao_Fechar});
    L_Fim->setText(kFim);
    L_Resultado->setText(kResultado);
    // A monotonic clock: a run across midnight, or a clock set meanwhile, still measures right.
    cronometro_.start();
    fimMarcado_ = false;
    L_Inicio->setText(kInicio + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    repaint();
    // A failure ends the run where it was: no end time, no beep.
    ExecutaMostrandoFalha(lcProcessamento, QStringLiteral("Processamento da folha"), [&] {
      const QString& modo = Global.ModoFolha;
      bool terminou = true;
      if (modo == u"UPDATE")
        terminou = calcula();
      else if (modo == u"MONTHLY")
        terminou = gera(geracao::TipoGeracao::Mensal);
      else if (modo == u"TENTH")
        terminou = gera(geracao::TipoGeracao::Decimo);
      else if (modo == u"COMPLEMENTARY")
        terminou = gera(geracao::TipoGeracao::Complementar);
      if (!terminou) return;
      marcaFim();
      QApplication::beep();
    });
  }
  ++execucoes_;
}

void TFrm_AtualizarFolha::marcaFim() {
  if (fimMarcado_) return;
  fimMarcado_ = true;
  L_Fim->setText(kFim + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
  L_Resultado->setText(kResultado + TextoDuracao(cronometro_.elapsed()));
  repaint();
}

bool TFrm_AtualizarFolha::calcula(const QString& feito) {
  const QString mes = periodo_.mm(), ano = periodo_.aaaa();
  // What a generation wrote before this calculation stays written, whatever ends it.
  const QString geracaoGravada =
      feito.isEmpty()
          ? QString()
          : feito + QStringLiteral(" A geração está gravada: não gere esta folha de novo.");
  try {
    ultimoCalculo_ = calculo::Motor(ConexaoPrincipal())
                         .calcula(periodo_, regras::AjustesDaSessao(), ProgressoNo(Gauge1));
  } catch (const std::exception& e) {
    RegistraFalha(lcProcessamento, QStringLiteral("Cálculo da folha %1/%2").arg(mes, ano), e);
    FimDaGravacao fim;
    fim.trabalho = QStringLiteral("o cálculo da folha %1/%2").arg(mes, ano);
    fim.gravado = geracaoGravada;
    fim.naoGravado = QStringLiteral("Nenhum servidor foi calculado.");
    fim.refazer = QStringLiteral("atualize a folha");
    MostraFimDaGravacao(fim, e);
    return false;
  }
  const calculo::ResumoExecucao& r = ultimoCalculo_;
  // The work ends here; the clerk's reading of what follows is not the run's time.
  if (!r.conexaoPerdida) marcaFim();
  Global.FolhaAberta = !r.folhaFechada;
  auto estado = [&](const char16_t* situacao) {
    // Always on the mode's title, so that runs do not pile their states up.
    setWindowTitle(Global.OrgaoNome + QStringLiteral(" | Folha : ") + mes + u'/' + ano +
                   QString::fromUtf16(situacao) + tituloDoModo_);
  };
  if (r.folhaFechada) {
    estado(u" Fechada | ");
    Atencao(regras::MensagemFolhaFechada());
    return true;
  }
  if (r.conexaoPerdida || r.maquina) {
    // One message: what was generated first (it stays), the cause with the counts and what to
    // do, then the employees whose store failed.
    QString t = r.conexaoPerdida ? TextoConexaoPerdidaNoCalculo(periodo_, r)
                                 : TextoMaquinaNoCalculo(periodo_, r);
    if (!geracaoGravada.isEmpty()) t = geracaoGravada + QStringLiteral("\n\n") + t;
    if (!r.falhas.isEmpty()) t += QStringLiteral("\n\n") + TextoFalhasCalculo(r);
    Atencao(t);
    return false;
  }
  if (r.calculados == 0 && r.falhas.isEmpty()) {
    Atencao(QStringLiteral("Atenção, procedimento cancelado, Folha sem registros!"));
    return true;
  }
  estado(u" Aberta | ");
  // What was done, then what the clerk must look at, when there is something: a warning.
  QString fim = TextoCalculoFeito(periodo_, r);
  if (!feito.isEmpty()) fim = feito + u'\n' + fim;
  if (const QString ressalvas = TextoFimDoCalculo(r); !ressalvas.isEmpty())
    Atencao(fim + QStringLiteral("\n\n") + ressalvas);
  else
    Informacao(fim);
  return true;
}

bool TFrm_AtualizarFolha::gera(geracao::TipoGeracao tipo) {
  using Situacao = geracao::ResultadoGeracao::Situacao;
  geracao::ResultadoGeracao r;
  try {
    r = geracao::GeraPeriodo(ConexaoPrincipal(), tipo, periodo_, origem_, ProgressoNo(Gauge1));
  } catch (const std::exception& e) {
    RegistraFalha(lcProcessamento, QStringLiteral("Geração da folha"), e);
    FimDaGravacao fim;
    fim.trabalho = QStringLiteral("a geração da folha %1/%2").arg(periodo_.mm(), periodo_.aaaa());
    fim.naoGravado = QStringLiteral("A folha não foi gerada: nada foi gravado nela.");
    fim.refazer = QStringLiteral("gere a folha outra vez");
    marcaFim();
    MostraFimDaGravacao(fim, e);
    return true;
  }
  if (r.situacao != Situacao::Gerada) marcaFim();
  switch (r.situacao) {
    case Situacao::SemOrigem:
      Atencao(regras::MensagemSemFolhaInformacao(periodo_,
                                                 Periodo::LeCampos(IMes->text(), IAno->text())));
      return true;
    case Situacao::DestinoExiste:
      Atencao(QStringLiteral("Atenção, procedimento cancelado! Folha Atual já existe!"));
      return true;
    case Situacao::SemPeriodo:
      // A period without its row is a closed one here (the window opens it so).
      Atencao(regras::MensagemFolhaFechada());
      return true;
    case Situacao::Gerada:
      break;
  }
  return calcula(TextoGeracaoFeita(periodo_, origem_, r));
}
