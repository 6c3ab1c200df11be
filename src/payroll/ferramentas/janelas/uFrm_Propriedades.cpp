#include "payroll/ferramentas/janelas/uFrm_Propriedades.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "app/janelas/uControles.h"
#include "app/janelas/uJanelaDeExecucao.h"
#include "app/janelas/uMedidor.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "employees/uFrm_Servidores.h"
#include "payroll/ferramentas/Propriedades.h"
#include "rules/ReservaFolha.h"

using namespace ferramentas;

namespace {

struct Propriedade {
  const char16_t* rotulo;
  const char* coluna;
  int caracteres;
};
// In the order of the window; the month-record ones are 9, 10, 11 and 13.
constexpr Propriedade kPropriedades[] = {
    {u"Categoria Servidor - SEFIP", "CATEGORIA_SEFIP", 2},
    {u"Escolaridade RAIS", "ESCOLARIDADERAIS", 2},
    {u"Raça RAIS", "RACA", 1},
    {u"RAIS", "RAIS", 1},
    {u"DIRF", "DIRF", 1},
    {u"SEFIP", "SEFIP", 1},
    {u"SICAP", "SICAP", 1},
    {u"Décimo", "DECIMO", 1},
    {u"Descontar INSS?", "DESCONTA_INSS", 1},
    {u"Descontar RPPS?", "DESCONTA_RPPS", 1},
    {u"Descontar IRRF?", "DESCONTA_IRRF", 1},
    {u"Holerite On-line", "HOLERITE", 1},
    {u"Lançar Triênio ?", "LANCA_TRIENIO", 1},
    {u"Transparência", "TRANSPARENCIA", 1},
};

// The captions of a coded list.
QStringList legendas(const QVector<QPair<QString, QString>>& opcoes) {
  QStringList l;
  for (const auto& o : opcoes)
    l << o.second;
  return l;
}

QStringList itensDa(int i) {
  switch (i) {
    case 0:
      return legendas(srv::CategoriasSefip());
    case 1:
      return legendas(srv::EscolaridadesRais()) << QString();
    case 2:
      return legendas(srv::RacasRais());
    case 4:
      return {QStringLiteral("S"), QStringLiteral("N ")};
    default:
      return {QStringLiteral("S"), QStringLiteral("N")};
  }
}

}  // namespace

TFrm_Propriedades::TFrm_Propriedades(QWidget* pai) : JanelaDeExecucao(pai) {
  setObjectName(QStringLiteral("Frm_Propriedades"));
  setWindowTitle(QStringLiteral("Propriedades do Servidor"));
  auto* grade = new QGridLayout;
  int linha = 0;
  for (int i = 0; i < 14; ++i, ++linha) {
    auto* marca = new QCheckBox(QString::fromUtf16(kPropriedades[i].rotulo), this);
    marca->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
    auto* lista = new QComboBox(this);
    lista->setObjectName(QStringLiteral("Campo%1").arg(i + 1));
    lista->addItems(itensDa(i));
    lista->setCurrentIndex(-1);
    marcas_ << marca;
    valores_ << lista;
    grade->addWidget(marca, linha, 0);
    grade->addWidget(lista, linha, 1, 1, 4);
  }
  filtros_ = cad::AdicionaFiltrosServidor(grade, linha, false, this);
  progresso_ = CriaMedidor(this);
  grade->addWidget(progresso_, linha++, 0, 1, 5);
  processar_ = NovoBotao("Botao_Processar", QStringLiteral("&Processar"), this);
  processar_->setToolTip(QStringLiteral("Visualizar"));
  fechar_ = NovoBotao("Botao_Fechar", QStringLiteral("&Fechar"), this);
  grade->addWidget(processar_, linha, 0);
  grade->addWidget(fechar_, linha, 4);
  connect(processar_, &QPushButton::clicked, this, &TFrm_Propriedades::Processa);
  connect(fechar_, &QPushButton::clicked, this, &QDialog::reject);
  setLayout(grade);
}

void TFrm_Propriedades::Processa() {
  if (emExecucao()) return;
  PedidoPropriedades p;
  p.periodo = Global.PeriodoFolha;
  for (int i = 0; i < 14; ++i) {
    if (!marcas_[i]->isChecked()) continue;
    // A checked property without a chosen value would blank the column of every employee.
    if (valores_[i]->currentIndex() < 0) {
      Atencao(QStringLiteral("Atenção, escolha o valor de ") +
              QString::fromUtf16(kPropriedades[i].rotulo));
      valores_[i]->setFocus();
      return;
    }
    p.valores.insert(QString::fromLatin1(kPropriedades[i].coluna),
                     valores_[i]->currentText().left(kPropriedades[i].caracteres).trimmed());
  }
  if (p.valores.isEmpty()) {
    Atencao(QStringLiteral("Atenção, marque procedimento(s) a realizar."));
    return;
  }
  p.filtros = cad::FiltrosDe<Filtros>(filtros_);
  if (regras::RecusaFolhaFechada(p.periodo)) return;
  const Execucao execucao(*this, {processar_, fechar_});
  ZeraMedidor(progresso_);
  ResultadoPropriedades r;
  FimDaGravacao fim;
  fim.trabalho = QStringLiteral("a gravação das propriedades na folha %1/%2")
                     .arg(p.periodo.mm(), p.periodo.aaaa());
  fim.naoGravado = QStringLiteral("Nenhuma propriedade foi gravada: a folha continua como estava.");
  fim.refazer = QStringLiteral("grave as propriedades de novo");
  if (ExecutaFerramenta(QStringLiteral("propriedades dos servidores"), fim, [&] {
        r = AplicaPropriedades(ConexaoPrincipal(), p, ProgressoNo(progresso_));
      }))
    MostraFimDaFerramenta(
        QStringLiteral("Propriedades gravadas na folha %1/%2: %3.")
            .arg(p.periodo.mm(), p.periodo.aaaa(), Quantos(r.servidores, "servidor", "servidores")),
        r.ignorados);
}
