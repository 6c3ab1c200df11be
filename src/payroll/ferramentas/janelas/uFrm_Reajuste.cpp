#include "payroll/ferramentas/janelas/uFrm_Reajuste.h"
#include "app/janelas/uFiltrosTecla.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "app/entrada/Conferencia.h"
#include "app/janelas/uControles.h"
#include "app/janelas/uJanelaDeExecucao.h"
#include "app/janelas/uMedidor.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "payroll/ferramentas/Reajuste.h"
#include "payroll/ferramentas/janelas/JanelasFerramentas.h"
#include "registers/FiltrosServidor.h"
#include "registers/ProtocoloProcura.h"
#include "rules/ReservaFolha.h"

using namespace ferramentas;

namespace {

QString hoje() {
  return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

TFrm_ReajusteBase::TFrm_ReajusteBase(bool exclui, QWidget* pai)
    : JanelaDeExecucao(pai), exclui_(exclui) {
  setWindowTitle(exclui ? QStringLiteral("Excluir - Reajuste Salarial")
                        : QStringLiteral("Lançar - Reajuste Salarial"));
  auto* grade = new QGridLayout;
  int linha = 0;
  grade->addWidget(new QLabel(QStringLiteral("PCCS - Plano de Cargos, Carreira e Salários"), this),
                   linha++, 0, 1, 4);
  pccs_ = EdicaoSomenteLeitura("CPCCS", this);
  nomePccs_ = EdicaoSomenteLeitura("DPCCS", this);
  auto* escolhe = NovoBotao("SpeedButton6", QStringLiteral("&b"), this);
  escolhe->setToolTip(QStringLiteral("Pesquisa"));
  auto* limpa = NovoBotao("SpeedButton13", QStringLiteral("&c"), this);
  limpa->setToolTip(QStringLiteral("Pesquisa"));
  grade->addWidget(pccs_, linha, 0);
  grade->addWidget(escolhe, linha, 1);
  grade->addWidget(limpa, linha, 2);
  grade->addWidget(nomePccs_, linha++, 3);
  connect(escolhe, &QPushButton::clicked, this, [this] {
    const cad::EscolhaProcura e = cad::EscolheNaProcura(QStringLiteral("TFrm_ProcuraPCCS"), this);
    if (!e.feita()) return;
    pccs_->setText(e.codigo);
    nomePccs_->setText(e.nome);
  });
  connect(limpa, &QPushButton::clicked, this, [this] {
    pccs_->clear();
    nomePccs_->clear();
  });
  if (!exclui) {
    percentual_ = new QLineEdit(QStringLiteral("0"), this);
    percentual_->setObjectName(QStringLiteral("L_Percentual"));
    SelecionaTudoAoFocar(percentual_);
    grade->addWidget(new QLabel(QStringLiteral("Percentual"), this), linha, 0);
    grade->addWidget(percentual_, linha++, 1, 1, 3);
  }
  data_ = new QLineEdit(hoje(), this);
  data_->setObjectName(QStringLiteral("L_Data"));
  grade->addWidget(new QLabel(QStringLiteral("Data"), this), linha, 0);
  grade->addWidget(data_, linha++, 1, 1, 3);
  connect(data_, &QLineEdit::editingFinished, this, [this] {
    data_->setText(PoeBarrasNaData(data_->text()));
    if (!LeData(data_->text())) {
      Atencao(QStringLiteral("Data inválida!"));
      data_->setText(hoje());
    }
  });
  progresso_ = CriaMedidor(this);
  grade->addWidget(progresso_, linha++, 0, 1, 4);
  processar_ = NovoBotao("Botao_Imprimir", QStringLiteral("Processar Arquivo"), this);
  fechar_ = NovoBotao("Botao_Fechar", QStringLiteral("&Fechar"), this);
  fechar_->setToolTip(QStringLiteral("Fechar Tela"));
  grade->addWidget(processar_, linha, 0);
  grade->addWidget(fechar_, linha, 3);
  connect(processar_, &QPushButton::clicked, this, &TFrm_ReajusteBase::Processa);
  connect(fechar_, &QPushButton::clicked, this, &QDialog::reject);
  setLayout(grade);
}

void TFrm_ReajusteBase::Processa() {
  if (emExecucao()) return;
  // Only the plans' references are written: a closed period is no reason to refuse.
  const Periodo periodo = Global.PeriodoFolha;
  if (regras::RecusaFolhaOcupada(periodo)) return;
  // Withdrawing deletes: No is the answer a stray Enter gives.
  if (!(exclui_ ? Confirma(QStringLiteral("Deseja excluir reajuste ?"), false)
                : Confirma(QStringLiteral("Deseja aplicar reajuste ?"), true)))
    return;
  std::optional<bd::Decimal> percentual;
  if (!exclui_) {
    percentual = LeDecimal(percentual_->text());
    if (!percentual) {
      Atencao(QStringLiteral("Percentual inválido!"));
      return;
    }
    if (!Positivo(percentual)) {
      Atencao(QStringLiteral("Percentual inválido, informe maior que 0!"));
      return;
    }
  }
  const auto data = LeData(data_->text());
  if (!data) {
    Atencao(QStringLiteral("Data inválida!"));
    return;
  }
  // The typed date by the declaration of the column it is stored in (a year the system does
  // not serve, "0020", is refused), before anything is read or written.
  if (const QString recusa =
          entrada::RecusaDosDigitados({{QStringLiteral("Data"), QStringLiteral("REFERENCIAS"),
                                        QStringLiteral("D_DATA"), data_->text(), *data}});
      !recusa.isEmpty()) {
    Atencao(recusa);
    return;
  }
  const Execucao execucao(*this, {processar_, fechar_});
  ZeraMedidor(progresso_);
  ResultadoReajuste r;
  FimDaGravacao fim;
  fim.trabalho = exclui_ ? QStringLiteral("a exclusão do reajuste salarial")
                         : QStringLiteral("o reajuste salarial");
  fim.naoGravado = exclui_ ? QStringLiteral("Nenhuma referência foi excluída.")
                           : QStringLiteral("Nenhuma referência foi gravada.");
  fim.refazer = exclui_ ? QStringLiteral("exclua o reajuste de novo")
                        : QStringLiteral("faça o reajuste de novo");
  if (!ExecutaFerramenta(QStringLiteral("reajuste salarial"), fim, [&] {
        // The references change while no run of the session period reads them.
        const regras::ReservaFolha reserva(ConexaoPrincipal(), periodo, Trabalho::Reajuste,
                                           regras::ReservaFolha::SeFechada::Aceita);
        r = exclui_ ? ExcluiReajuste(ConexaoPrincipal(), pccs_->text(), *data)
                    : AplicaReajuste(ConexaoPrincipal(), pccs_->text(), *percentual, *data);
      }))
    return;
  MostraProgresso(progresso_, 1, 1);
  const QString plano = pccs_->text().trimmed().toInt() == 0
                            ? QStringLiteral("de todos os PCCS")
                            : QStringLiteral("do PCCS ") + pccs_->text().trimmed();
  const QString dia = data->toString(QStringLiteral("dd/MM/yyyy"));
  const QString feito =
      exclui_ ? QStringLiteral("Reajuste Excluido com sucesso!\n\n%1 %2 de %3.")
                    .arg(Quantos(r.referencias, "referência salarial excluída",
                                 "referências salariais excluídas"),
                         plano, dia)
              : QStringLiteral("Reajuste realizado com sucesso!\n\n%1 %2, com data de %3.")
                    .arg(Quantos(r.referencias, "referência salarial incluída",
                                 "referências salariais incluídas"),
                         plano, dia);
  if (r.semReferenciaUnica.isEmpty())
    MostraFimDaFerramenta(feito, r.ignorados);
  else
    Atencao(feito + QStringLiteral("\n\n") + AvisoSemReferenciaUnica(r.semReferenciaUnica) +
            (r.ignorados.isEmpty() ? QString()
                                   : QStringLiteral("\n\n") + ResumoIgnorados(r.ignorados)));
}

TFrm_Reajuste::TFrm_Reajuste(QWidget* pai) : TFrm_ReajusteBase(false, pai) {
  setObjectName(QStringLiteral("Frm_Reajuste"));
}

TFrm_ReajusteExclui::TFrm_ReajusteExclui(QWidget* pai) : TFrm_ReajusteBase(true, pai) {
  setObjectName(QStringLiteral("Frm_ReajusteExclui"));
}
