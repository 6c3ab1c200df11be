#include "bank/janelas/uFrm_GerarCNAB240.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dados/Transacao.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uFormatacao.h"
#include "app/nucleo/uGlobal.h"

namespace {

const QString kTitulo = QStringLiteral("Banco do Brasil - CNAB 240");
const QString kGerar = QStringLiteral("Gerar Arquivo Banco do Brasil");

// Bradesco's credit file comes with its own writer; until then its buttons say so.
void RecusaBradesco() {
  Atencao(QStringLiteral("Atenção, arquivo Bradesco indisponível nesta versão!"));
}

}  // namespace

TFrm_GerarCNAB240::TFrm_GerarCNAB240(bd::Conexao& conexao, QWidget* pai)
    : TFrm_Remessa240(conexao,
                      {.titulo = kTitulo,
                       .legendaGerar = kGerar,
                       .familia = FamiliaAutorizacao::CNABSIACC240,
                       .grupo = true,
                       .gerarPorFiltro = true,
                       .compromisso = false,
                       .remessa = true},
                      pai),
      bradesco_(Global.BancoRemessa == 237) {
  setObjectName(QStringLiteral("TFrm_GerarCNAB240"));
  auto* linha = new QHBoxLayout;
  botoes_->addLayout(linha);
  const auto botao = [this, linha](const QString& nome, const QString& legenda) {
    auto* b = new QPushButton(legenda, this);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    linha->addWidget(b);
    return b;
  };
  Botao_Gerar_Locacoes =
      botao(QStringLiteral("Botao_Gerar_Locacoes"), QStringLiteral("Gerar Remessa - Locações"));
  Botao_Gerar_Centros = botao(QStringLiteral("Botao_Gerar_Centros"),
                              QStringLiteral("Gerar Remessa - Centro de Custo"));
  CBRemessaNome = new QCheckBox(QStringLiteral("Remessa com Nome"), this);
  CBRemessaNome->setObjectName(QStringLiteral("CBRemessaNome"));
  CBRemessaNome->setChecked(true);
  linha->addWidget(CBRemessaNome);
  BitBtn1 = botao(QStringLiteral("BitBtn1"), QStringLiteral("NSA - Válidado"));
  for (QPushButton* b : {Botao_Gerar_Locacoes, Botao_Gerar_Centros})
    connect(b, &QPushButton::clicked, this, [this] { protegido([this] { GerarPorGrupo(); }); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { protegido([this] { ValidaNSA(); }); });
  dataMudou();
}

void TFrm_GerarCNAB240::dataMudou() {
  TFrm_Remessa240::dataMudou();
  if (!Botao_Gerar_Locacoes) return;
  // In Banco do Brasil mode a file per group is not offered.
  const bool porGrupo = bradesco_ && dataCompleta();
  Botao_Gerar_Locacoes->setEnabled(porGrupo);
  Botao_Gerar_Centros->setEnabled(porGrupo);
}

void TFrm_GerarCNAB240::convenioEscolhido() {
  if (!Global.NSAAutomatico) return;
  const int ultima = convenio(QStringLiteral("REMESSA")).toInt();
  ED_NSA->setText(FormataInteiro(QStringLiteral("000000"), ultima + 1));
}

void TFrm_GerarCNAB240::Gerar() {
  if (bradesco_) {
    RecusaBradesco();
    return;
  }
  geraBancoDoBrasil();
}

void TFrm_GerarCNAB240::GerarPorGrupo() {
  RecusaBradesco();
}

void TFrm_GerarCNAB240::ValidaNSA() {
  bool ok = false;
  const qint64 nsa = ED_NSA->text().toLongLong(&ok);
  if (!ok || ED_NSA->text().isEmpty()) {
    Atencao(cnab240::MensagemNSA());
    return;
  }
  if (!temConvenio()) {
    Atencao(QStringLiteral("Atenção, procedimento cancelado!"));
    return;
  }
  bd::Transacao t(conexao_);
  t.executar(QStringLiteral("UPDATE CONVENIOS SET REMESSA = :REMESSA WHERE COD_CONVENIO = :CODIGO"),
             {{QStringLiteral("REMESSA"), nsa},
              {QStringLiteral("CODIGO"), convenio(QStringLiteral("COD_CONVENIO"))}});
  t.confirmar();
  Atencao(QStringLiteral("NSA Válidado!"));
}

TFrm_BancoDoBrasil::TFrm_BancoDoBrasil(bd::Conexao& conexao, QWidget* pai)
    : TFrm_Remessa240(conexao,
                      {.titulo = kTitulo,
                       .legendaGerar = kGerar,
                       .familia = FamiliaAutorizacao::CNABSIACC240,
                       .grupo = true,
                       .gerarPorFiltro = true,
                       .compromisso = false},
                      pai) {
  setObjectName(QStringLiteral("TFrm_BancoDoBrasil"));
}

void TFrm_BancoDoBrasil::Gerar() {
  geraBancoDoBrasil();
}
