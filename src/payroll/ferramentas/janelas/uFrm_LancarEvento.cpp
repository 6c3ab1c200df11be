#include "payroll/ferramentas/janelas/uFrm_LancarEvento.h"
#include "app/janelas/uFiltrosTecla.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/entrada/Conferencia.h"
#include "app/janelas/uControles.h"
#include "app/janelas/uJanelaDeExecucao.h"
#include "app/janelas/uMedidor.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uGlobalRotinas.h"
#include "app/nucleo/udmPrincipal.h"
#include "payroll/janelas/RegistraFolha.h"
#include "registers/AbreCadastro.h"
#include "registers/ProcurasEventos.h"
#include "registers/ProtocoloProcura.h"
#include "rules/ReservaFolha.h"

using namespace ferramentas;

namespace {

// An event code edit that may be typed into as well as filled by the lookup: a typed code is
// taken as the events lookup would give it, and `mostra` shows the choice; an emptied edit
// (or "0") chooses no event.
QLineEdit* CodigoDeEvento(const QString& nome, QWidget* pai, std::function<void()> mostra) {
  auto* e = new QLineEdit(QStringLiteral("0"), pai);
  e->setObjectName(nome);
  SelecionaTudoAoFocar(e);
  QObject::connect(e, &QLineEdit::editingFinished, pai, [e, mostra = std::move(mostra)] {
    const QString digitado = e->text().trimmed();
    bool numero = false;
    const int n = digitado.toInt(&numero);
    if (digitado.isEmpty() || (numero && n == 0)) {
      e->setText(QStringLiteral("0"));
      Global.CodEvento.clear();
      Global.NomeEvento.clear();
      Global.TipoEvento.clear();
      Global.AutomaticoEvento.clear();
      mostra();
      return;
    }
    QString codigo;
    if (!ExecutaFerramenta(QStringLiteral("leitura do evento %1").arg(digitado),
                           [&] { codigo = EscolhaDigitada(DescricaoProcuraEventos(), digitado); }))
      return;
    e->setText(codigo);
    mostra();
  });
  return e;
}

// Leaving a number edit with a text that is no number puts "0" back.
void SoNumero(QLineEdit* e, bool dinheiro) {
  SelecionaTudoAoFocar(e);
  QObject::connect(e, &QLineEdit::editingFinished, e, [e, dinheiro] {
    const bool ok =
        dinheiro ? Dinheiro::deTexto(e->text()).has_value() : LeDecimal(e->text()).has_value();
    if (!ok) e->setText(QStringLiteral("0"));
  });
}

}  // namespace

TFrm_LancamentoEmMassa::TFrm_LancamentoEmMassa(bool porLocacao, QWidget* pai)
    : JanelaDeExecucao(pai), porLocacao_(porLocacao), sessao_(Global.PeriodoFolha) {
  setWindowTitle(porLocacao ? QStringLiteral("Gera Evento Complementar")
                            : QStringLiteral("Lançar Evento"));
  auto* grade = new QGridLayout;
  int linha = 0;

  // The event and its five base events.
  evento_ = CodigoDeEvento(QStringLiteral("Campo1"), this, [this] {
    nomeEvento_->setText(Global.NomeEvento);
    tipo_->setText(Global.TipoEvento);
    automatica_->setText(Global.AutomaticoEvento);
  });
  nomeEvento_ = EdicaoSomenteLeitura("Campo2", this);
  tipo_ = EdicaoSomenteLeitura("L_Tipo", this);
  automatica_ = EdicaoSomenteLeitura("L_Automatica", this);
  auto* pegaEvento = NovoBotao("SpeedButton2", QStringLiteral("..."), this);
  pegaEvento->setToolTip(QStringLiteral("Busca Rubricas"));
  grade->addWidget(new QLabel(QStringLiteral("Evento Complementar"), this), linha, 0);
  grade->addWidget(evento_, linha, 1);
  grade->addWidget(pegaEvento, linha, 2);
  grade->addWidget(nomeEvento_, linha, 4);
  grade->addWidget(new QLabel(QStringLiteral("Tipo"), this), linha, 5);
  grade->addWidget(tipo_, linha, 6);
  grade->addWidget(new QLabel(QStringLiteral("Aut."), this), linha, 7);
  grade->addWidget(automatica_, linha, 8);
  connect(pegaEvento, &QPushButton::clicked, this, [this] {
    const cad::EscolhaProcura e =
        cad::EscolheNaProcura(QStringLiteral("TFrm_ProcuraEventos"), this);
    if (!e.feita()) return;
    evento_->setText(e.codigo);
    nomeEvento_->setText(e.nome);
    tipo_->setText(Global.TipoEvento);
    automatica_->setText(Global.AutomaticoEvento);
  });
  const char* pegas[] = {"SpeedButton1", "SpeedButton5", "SpeedButton7", "SpeedButton9",
                         "SpeedButton11"};
  const char* registros[] = {"SpeedButton4", "SpeedButton6", "SpeedButton8", "SpeedButton10",
                             "SpeedButton12"};
  const char* limpas[] = {"SpeedButton31", "SpeedButton32", "SpeedButton33", "SpeedButton34",
                          "SpeedButton35"};
  ++linha;
  grade->addWidget(new QLabel(QStringLiteral("Base de Calculo"), this), linha++, 0);
  for (int i = 0; i < 5; ++i, ++linha) {
    QLineEdit* nome =
        EdicaoSomenteLeitura(qPrintable(QStringLiteral("Campo%1").arg(4 + 2 * i)), this);
    QLineEdit* codigo = CodigoDeEvento(QStringLiteral("Campo%1").arg(3 + 2 * i), this,
                                       [nome] { nome->setText(Global.NomeEvento); });
    bases_ << codigo;
    nomesBases_ << nome;
    auto* pega = NovoBotao(pegas[i], QStringLiteral("..."), this);
    pega->setToolTip(QStringLiteral("Busca Rubricas"));
    auto* registro = NovoBotao(registros[i], QStringLiteral("Eventos"), this);
    grade->addWidget(codigo, linha, 1);
    grade->addWidget(pega, linha, 2);
    grade->addWidget(registro, linha, 3);
    grade->addWidget(nome, linha, 4);
    connect(pega, &QPushButton::clicked, this, [this, codigo, nome] {
      const cad::EscolhaProcura e =
          cad::EscolheNaProcura(QStringLiteral("TFrm_ProcuraEventos"), this);
      if (!e.feita()) return;
      codigo->setText(e.codigo);
      nome->setText(e.nome);
    });
    // The event register, to look at or register events, as the user's grants open it;
    // nothing comes back.
    connect(registro, &QPushButton::clicked, this,
            [this] { cad::AbreCadastro(QStringLiteral("TFrm_Eventos"), this); });
    if (!porLocacao) {
      auto* limpa = NovoBotao(limpas[i], QStringLiteral("X"), this);
      grade->addWidget(limpa, linha, 5);
      connect(limpa, &QPushButton::clicked, this, [codigo, nome] {
        codigo->setText(QStringLiteral("0"));
        nome->clear();
      });
    }
  }
  if (!porLocacao) {
    auto* limpa = NovoBotao("SpeedButton36", QStringLiteral("X"), this);
    grade->addWidget(limpa, 0, 3);
    connect(limpa, &QPushButton::clicked, this, [this] {
      evento_->setText(QStringLiteral("0"));
      nomeEvento_->clear();
      tipo_->clear();
      automatica_->clear();
    });
  }

  percentual_ = new QLineEdit(QStringLiteral("0"), this);
  percentual_->setObjectName(QStringLiteral("Campo13"));
  valor_ = new QLineEdit(QStringLiteral("0"), this);
  valor_->setObjectName(QStringLiteral("Campo14"));
  SoNumero(percentual_, false);
  SoNumero(valor_, true);
  grade->addWidget(new QLabel(QStringLiteral("Percentual"), this), linha, 0);
  grade->addWidget(percentual_, linha++, 1);
  grade->addWidget(new QLabel(QStringLiteral("Valor Informado"), this), linha, 0);
  grade->addWidget(valor_, linha++, 1);

  grade->addWidget(
      new QLabel(QStringLiteral("Informe Mês/Ano para Cálculo da Base de Cálculo"), this), linha++,
      0, 1, 5);
  mesBase_ = new QComboBox(this);
  mesBase_->setObjectName(QStringLiteral("L_Mes"));
  for (int m = 1; m <= 12; ++m)
    mesBase_->addItem(QStringLiteral("%1").arg(m, 2, 10, QChar(u'0')));
  mesBase_->addItems({QStringLiteral("13"), QStringLiteral("25")});
  mesBase_->setCurrentIndex(-1);
  anoBase_ = new QComboBox(this);
  anoBase_->setObjectName(QStringLiteral("L_Ano"));
  anoBase_->addItems(Global.ListaAnos);
  anoBase_->setCurrentIndex(-1);
  grade->addWidget(new QLabel(QStringLiteral("Mês :"), this), linha, 0);
  grade->addWidget(mesBase_, linha++, 1);
  grade->addWidget(new QLabel(QStringLiteral("Ano :"), this), linha, 0);
  grade->addWidget(anoBase_, linha++, 1);

  if (porLocacao) {
    locacaoInicial_ = cad::AdicionaFiltro(
        grade, linha++, QStringLiteral("Locação Inicial"), "Campo15", "Campo16",
        QStringLiteral("..."), QStringLiteral("X"), QStringLiteral("TFrm_ProcuraLocacoes"), this);
    locacaoFinal_ = cad::AdicionaFiltro(grade, linha++, QStringLiteral("Locação Final"), "Campo17",
                                        "Campo18", QStringLiteral("..."), QStringLiteral("X"),
                                        QStringLiteral("TFrm_ProcuraLocacoes"), this);
    // "Limpa tudo" empties the choices; type, base month and year and the code stay.
    auto* limpaTudo = new QAction(QStringLiteral("Limpa tudo"), this);
    limpaTudo->setObjectName(QStringLiteral("LimpaTudo"));
    addAction(limpaTudo);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(limpaTudo, &QAction::triggered, this, [this] {
      evento_->setText(QStringLiteral("0"));
      nomeEvento_->clear();
      for (int i = 0; i < 5; ++i) {
        bases_[i]->setText(QStringLiteral("0"));
        nomesBases_[i]->clear();
      }
      percentual_->setText(QStringLiteral("0"));
      valor_->setText(QStringLiteral("0"));
      for (QLineEdit* e :
           {locacaoInicial_.codigo, locacaoInicial_.nome, locacaoFinal_.codigo, locacaoFinal_.nome})
        e->clear();
    });
  } else {
    mes_ = new QLineEdit(sessao_.mm(), this);
    mes_->setObjectName(QStringLiteral("EMes"));
    mes_->setMaxLength(2);
    SelecionaTudoAoFocar(mes_);
    ano_ = EdicaoSomenteLeitura("EAno", this);
    ano_->setMaxLength(4);
    ano_->setText(sessao_.aaaa());
    grade->addWidget(new QLabel(QStringLiteral("Mês/Ano"), this), linha, 0);
    grade->addWidget(mes_, linha, 1);
    grade->addWidget(ano_, linha++, 2);
    auto* legenda = new QListWidget(this);
    legenda->setObjectName(QStringLiteral("ListBox1"));
    for (int m = 1; m <= kPeriodosFolha; ++m) {
      legenda->addItem(ItemDoPeriodo(m));
      if (legenda->item(m - 1)->text().left(2) == sessao_.mm()) legenda->setCurrentRow(m - 1);
    }
    grade->addWidget(legenda, 0, 9, 12, 1);
    prazo_ = new QLineEdit(QStringLiteral("1"), this);
    prazo_->setObjectName(QStringLiteral("PrazoI"));
    prazo_->setMaxLength(2);
    prazoTotal_ = new QLineEdit(QStringLiteral("1"), this);
    prazoTotal_->setObjectName(QStringLiteral("PrazoF"));
    prazoTotal_->setMaxLength(2);
    SelecionaTudoAoFocar(prazo_);
    SelecionaTudoAoFocar(prazoTotal_);
    grade->addWidget(new QLabel(QStringLiteral("Prazo Inicial"), this), linha, 0);
    grade->addWidget(prazo_, linha++, 1);
    grade->addWidget(new QLabel(QStringLiteral("Prazo Final"), this), linha, 0);
    grade->addWidget(prazoTotal_, linha++, 1);
    filtros_ = cad::AdicionaFiltrosServidor(grade, linha, true, this);
  }

  senha_ = new QLineEdit(this);
  senha_->setObjectName(QStringLiteral("Senha"));
  senha_->setEchoMode(QLineEdit::Password);
  grade->addWidget(new QLabel(QStringLiteral("Senha"), this), linha, 0);
  grade->addWidget(senha_, linha++, 1);
  progresso_ = CriaMedidor(this);
  grade->addWidget(progresso_, linha++, 0, 1, 9);
  lancar_ = NovoBotao(
      "Botao_Imprimir",
      porLocacao ? QStringLiteral("Gerar Rubrica Complementar") : QStringLiteral("Lançar Evento"),
      this);
  fechar_ = NovoBotao("Botao_Fechar", QStringLiteral("&Fechar"), this);
  fechar_->setToolTip(QStringLiteral("Fechar Tela"));
  // The buttons in a row of their own, which stays in sight when the rest must scroll.
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(lancar_);
  botoes->addStretch();
  botoes->addWidget(fechar_);
  connect(lancar_, &QPushButton::clicked, this, &TFrm_LancamentoEmMassa::Lanca);
  connect(fechar_, &QPushButton::clicked, this, &QDialog::reject);
  auto* v = new QVBoxLayout(this);
  v->addLayout(grade, 1);
  v->addLayout(botoes);
}

bool TFrm_LancamentoEmMassa::valida() {
  const auto recusa = [](const QString& texto, QWidget* foco) {
    Atencao(texto);
    foco->setFocus();
    return false;
  };
  if (!porLocacao_) {
    // A month typed that is no payroll period would launch nothing and call it done.
    QString problema;
    if (!periodo(&problema).valido())
      return recusa(QStringLiteral("Atenção, %1!").arg(problema), mes_);
    bool ok1 = false, ok2 = false;
    prazo_->text().trimmed().toInt(&ok1);
    prazoTotal_->text().trimmed().toInt(&ok2);
    if (!ok1 || !ok2)
      return recusa(QStringLiteral("Procedimento cancelado, prazo inválido!"), prazo_);
  }
  // Every typed value by its column's declaration, as a register's Salvar checks it, before
  // anything is read or written: an instalment below 0, a value beyond the amount column.
  const QString kFinanceiro = QStringLiteral("FINANCEIRO");
  QVector<std::pair<entrada::Digitado, QLineEdit*>> digitados{
      {{QStringLiteral("Valor Informado"), kFinanceiro, QStringLiteral("N_VALOR"), valor_->text()},
       valor_}};
  if (!porLocacao_) {
    digitados.append(
        {{QStringLiteral("Prazo Inicial"), kFinanceiro, QStringLiteral("I_PRAZO"), prazo_->text()},
         prazo_});
    digitados.append({{QStringLiteral("Prazo Final"), kFinanceiro, QStringLiteral("I_PRAZOT"),
                       prazoTotal_->text()},
                      prazoTotal_});
  }
  for (const auto& [d, campo] : digitados)
    if (const QString r = entrada::RecusaDosDigitados({d}); !r.isEmpty()) return recusa(r, campo);
  // A value or a percentage below 0 would launch nothing and call it done.
  for (const auto& [rotulo, campo] : {std::pair{QStringLiteral("Percentual"), percentual_},
                                      std::pair{QStringLiteral("Valor Informado"), valor_}})
    if (const auto d = LeDecimal(campo->text()); d && d->mantissa < 0)
      return recusa(entrada::RecusaDoCampo(rotulo, campo->text(),
                                           QStringLiteral("informe um número maior que 0")),
                    campo);
  if (evento_->text().trimmed().toInt() == 0)
    return recusa(QStringLiteral("Atenção, informe evento complementar."), evento_);
  if (tipo_->text() != u"C" && tipo_->text() != u"D")
    return recusa(QStringLiteral("Atenção, informe tipo da Evento Complementar : C -> Crédito ou "
                                 "D->Débito"),
                  tipo_);
  const bool percentual = Positivo(LeDecimal(percentual_->text()));
  const auto valor = Dinheiro::deTexto(valor_->text());
  if (percentual && valor && *valor > Dinheiro())
    return recusa(QStringLiteral("Atenção,\ninforme PERCENTUAL OU VALOR INFORMADO, o sistema não "
                                 "fará as duas coisas ao mesmo tempo."),
                  percentual_);
  if (percentual) {
    bool algumaBase = false;
    for (QLineEdit* b : bases_)
      algumaBase = algumaBase || b->text().trimmed() != u"0";
    if (!algumaBase)
      return recusa(QStringLiteral("Atenção, informe Evento para base de calculo"), bases_[0]);
    if (mesBase_->currentText().isEmpty() || anoBase_->currentText().isEmpty())
      return recusa(QStringLiteral("Atenção, informe Mês/Ano para base de calculo"), mesBase_);
    // The reference column holds ten characters: "99999,99%" at most.
    if (TextoPercentual(*LeDecimal(percentual_->text())).size() > 10)
      return recusa(QStringLiteral("Atenção, percentual inválido!"), percentual_);
  }
  if (percentual_->text() == u"0" && valor_->text() == u"0")
    return recusa(QStringLiteral("Atenção, informe percentual ou Valor Informado"), percentual_);
  if (porLocacao_ &&
      (locacaoInicial_.nome->text().isEmpty() || locacaoFinal_.nome->text().isEmpty()))
    return recusa(QStringLiteral("Atenção, informe Locações Inicial e Final"),
                  locacaoInicial_.codigo);
  return true;
}

Periodo TFrm_LancamentoEmMassa::periodo(QString* problema) const {
  if (porLocacao_) return sessao_;
  return Periodo::LeCampos(mes_->text(), ano_->text(), leitura::Meses::DaFolha, problema);
}

PedidoLancamento TFrm_LancamentoEmMassa::pedido() const {
  PedidoLancamento p;
  p.porLocacao = porLocacao_;
  p.periodo = periodo();
  p.evento = evento_->text().trimmed();
  p.tipo = tipo_->text();
  p.automatica = automatica_->text();
  p.valor = Dinheiro::deTexto(valor_->text()).value_or(Dinheiro());
  p.percentual = LeDecimal(percentual_->text()).value_or(bd::Decimal{});
  for (QLineEdit* b : bases_)
    p.bases << b->text();
  // Picked from the lists of months and years; empty, and not read, in value mode.
  p.base = Periodo::LeCampos(mesBase_->currentText(), anoBase_->currentText());
  if (porLocacao_) {
    p.locacaoInicial = locacaoInicial_.codigo->text();
    p.locacaoFinal = locacaoFinal_.codigo->text();
  } else {
    p.prazo = prazo_->text().trimmed().toInt();
    p.prazoTotal = prazoTotal_->text().trimmed().toInt();
    p.filtros = cad::FiltrosDe<Filtros>(filtros_);
  }
  return p;
}

void TFrm_LancamentoEmMassa::Lanca() {
  if (emExecucao() || !valida()) return;
  const Execucao execucao(*this, {lancar_, fechar_});
  if (senha_->text() != Global.SenhaOperador) {
    Atencao(QStringLiteral("Atenção, senha inválida!"));
    return;
  }
  // Neither the period the entries go to nor the session's, recalculated afterwards, may be
  // a closed payroll.
  const PedidoLancamento p = pedido();
  if (regras::RecusaFolhaFechada(sessao_)) return;
  if (p.periodo != sessao_ && regras::RecusaFolhaFechada(p.periodo)) return;
  ZeraMedidor(progresso_);
  ResultadoLancamento r;
  FimDaGravacao fim;
  fim.trabalho = QStringLiteral("o lançamento do evento %1 na folha %2/%3")
                     .arg(evento_->text(), p.periodo.mm(), p.periodo.aaaa());
  // One transaction: a failure books nothing.
  fim.naoGravado = QStringLiteral("Nenhum lançamento foi gravado: a folha continua como estava.");
  fim.refazer = QStringLiteral("lance o evento de novo");
  if (!ExecutaFerramenta(QStringLiteral("lançamento do evento %1").arg(evento_->text()), fim,
                         [&] { r = LancaEvento(ConexaoPrincipal(), p, ProgressoNo(progresso_)); }))
    return;
  if (Confirma(QStringLiteral("Deseja atualizar a folha agora?"), true))
    ::AbreAtualizacaoAutomatica(this);
  MostraFimDaFerramenta(QStringLiteral("Procedimento concluido com sucesso.\n\nEvento "
                                       "%1 lançado na folha %2/%3: %4.")
                            .arg(evento_->text(), p.periodo.mm(), p.periodo.aaaa(),
                                 Quantos(r.lancados, "servidor", "servidores")),
                        r.ignorados);
}

TFrm_GeraRubricaComplementar::TFrm_GeraRubricaComplementar(QWidget* pai)
    : TFrm_LancamentoEmMassa(true, pai) {
  setObjectName(QStringLiteral("Frm_GeraRubricaComplementar"));
}

TFrm_LancarEvento::TFrm_LancarEvento(QWidget* pai) : TFrm_LancamentoEmMassa(false, pai) {
  setObjectName(QStringLiteral("Frm_LancarEvento"));
}
