#include "consignments/janelas/uFrm_GrupoFasitec.h"
#include "app/janelas/uFiltrosTecla.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/janelas/uControles.h"
#include "app/janelas/uFimDaGeracao.h"
#include "app/janelas/uMedidor.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "consignments/ExportacaoGrupoFasitec.h"
#include "consignments/LogConsignados.h"

namespace {

const QString kSelecione = QStringLiteral("Selecione os Arquivos para Geração");

QLineEdit* edicao(QWidget* pai, const char* nome, bool somenteLeitura) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  if (somenteLeitura)
    TornaSomenteLeitura(e);
  else
    SelecionaTudoAoFocar(e);  // the month and the year
  return e;
}

}  // namespace

TFrm_GrupoFasitecBase::TFrm_GrupoFasitecBase(bool porUnidade, QWidget* pai)
    : JanelaDeExecucao(pai), porUnidade_(porUnidade) {
  setWindowTitle(QStringLiteral("Grupo Fasitec - Exportar"));
  auto* v = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  if (porUnidade) {
    Campo1 = new QComboBox(this);
    Campo1->setObjectName(QStringLiteral("Campo1"));
    Campo1->addItem(QString());
    Campo1->addItems(arquivos::LinhasDasUnidades(Global.ListaOrgaos));
    f->addRow(QStringLiteral("Escolha Unidade Autônoma para Transmissão"), Campo1);
  }
  L_1 = edicao(this, "L_1", true);
  L_2 = edicao(this, "L_2", true);
  L_3 = edicao(this, "L_3", false);
  L_3->setMaxLength(2);
  L_4 = edicao(this, "L_4", false);
  L_4->setMaxLength(4);
  L_0 = edicao(this, "L_0", true);
  L_00 = edicao(this, "L_00", true);
  f->addRow(QStringLiteral("Código Unidade Autônoma"), L_1);
  f->addRow(QStringLiteral("CNPJ"), L_2);
  f->addRow(QStringLiteral("Mês"), L_3);
  f->addRow(QStringLiteral("Exercício"), L_4);
  f->addRow(porUnidade ? QStringLiteral("Unidade Autônoma") : QStringLiteral("Base de Dados"), L_0);
  f->addRow(QString(), L_00);
  v->addLayout(f);
  const Periodo periodo = Global.PeriodoFolha;
  L_3->setText(periodo.mm());
  L_4->setText(periodo.aaaa());
  L_Gerando = new QLabel(kSelecione, this);
  L_Gerando->setObjectName(QStringLiteral("L_Gerando"));
  v->addWidget(L_Gerando);
  Gauge1 = CriaMedidor(this);
  v->addWidget(Gauge1);
  Botao_Pesquisar = NovoBotao("Botao_Pesquisar", QStringLiteral("&Gerar "), this);
  Botao_Fechar = NovoBotao("Botao_Fechar", QStringLiteral("&Fechar"), this);
  adicionaBotoes(v, Botao_Pesquisar, Botao_Fechar);
  connect(Botao_Pesquisar, &QPushButton::clicked, this, &TFrm_GrupoFasitecBase::Gera);
  connect(L_3, &QLineEdit::editingFinished, this, [this] {
    if (!confereMes()) L_3->setFocus();
  });
  if (Campo1) {
    // The unit's parts, as its line was read once.
    connect(Campo1, &QComboBox::currentIndexChanged, this, [this](int i) {
      const arquivos::UnidadeAutonoma u = Global.ListaOrgaos.value(i - 1);
      L_1->setText(u.codigo);
      L_2->setText(u.cnpj);
      L_0->setText(u.nome);
      L_00->setText(u.id.isEmpty() ? QString() : QStringLiteral("00") + u.id);
    });
  }
}

bool TFrm_GrupoFasitecBase::confereMes() {
  const std::optional<QString> mes = consignados::MesDaExportacao(L_3->text());
  if (!mes) {
    Atencao(QStringLiteral("Mês inválido!"));
    return false;
  }
  L_3->setText(*mes);
  return true;
}

void TFrm_GrupoFasitecBase::Gera() {
  if (emExecucao() || !confereMes()) return;
  if (const int i = Campo1 ? Campo1->currentIndex() : 0;
      i > 0 && !Global.ListaOrgaos.at(i - 1).identificada()) {
    Atencao(Global.ListaOrgaos.at(i - 1).recusaDaEscolha());
    return;
  }
  if (L_0->text().isEmpty()) {
    Atencao(QStringLiteral("Atenção, procedimento cancelado!\n\nEscolha Unidade Autônoma."));
    return;
  }
  // The two boxes read as one period: "00" or a year "20" is none, and exports nothing.
  QString problema;
  const Periodo periodo =
      Periodo::LeCampos(L_3->text(), L_4->text(), leitura::Meses::DoAno, &problema);
  if (!periodo.valido()) {
    Atencao(QStringLiteral("Atenção, procedimento cancelado!\n\n") + problema);
    return;
  }
  const Execucao execucao(*this, {Botao_Pesquisar, Botao_Fechar});
  ZeraMedidor(Gauge1);
  L_Gerando->setStyleSheet(QStringLiteral("color: blue"));
  // Each file named as it is written, shown at once (the run keeps the window busy).
  const auto mostraArquivo = [this](const QString& arquivo) {
    L_Gerando->setText(QStringLiteral("Gerando ") + arquivo);
    L_Gerando->repaint();
  };
  const consignados::ParametrosExportacao p{L_00->text(), L_0->text(), L_1->text(),
                                            L_2->text(),  periodo,     porUnidade_};
  const QString pasta = QDir(Global.PastaSistema).filePath(consignados::kPastaExportacao);
  consignados::ArquivosExportados arquivos;
  const bool ok =
      ExecutaMostrandoFalha(lcConsignados, QStringLiteral("exportação Grupo Fasitec"), [&] {
        arquivos = consignados::ExportaGrupoFasitec(ConexaoPrincipal(), p, pasta,
                                                    ProgressoNo(Gauge1), mostraArquivo);
      });
  L_Gerando->setText(kSelecione);
  L_Gerando->setStyleSheet(QString());
  if (ok)
    AvisaFimNaPasta(
        arquivos.servidoresExportados, QStringLiteral("Arquivo(s) gerado(s) com sucesso!"),
        {DaFolha(periodo), QStringLiteral("os arquivos dos servidores e da folha não têm linhas")},
        pasta, arquivos.problemas.pendencias());
}

TFrm_GrupoFasitec::TFrm_GrupoFasitec(QWidget* pai) : TFrm_GrupoFasitecBase(true, pai) {
  setObjectName(QStringLiteral("Frm_GrupoFasitec"));
}

TFrm_GrupoFasitecGeral::TFrm_GrupoFasitecGeral(QWidget* pai) : TFrm_GrupoFasitecBase(false, pai) {
  setObjectName(QStringLiteral("Frm_GrupoFasitecGeral"));
  L_00->setText(Global.OrgaoIdEmpresa.rightJustified(4, QChar(u'0')));
  L_0->setText(Global.OrgaoNome);
  L_1->setText(Global.OrgaoCodigoUA);
  L_2->setText(Global.OrgaoCNPJ);
}
