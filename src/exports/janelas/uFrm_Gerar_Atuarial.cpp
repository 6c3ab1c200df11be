#include "exports/janelas/uFrm_Gerar_Atuarial.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QProgressBar>
#include <QPushButton>

#include "app/nucleo/LocalArquivos.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "exports/LogExportacoes.h"

using Orgao = atuarial::Orgao;
using Pop = atuarial::Populacao;

namespace {

QComboBox* ListaFixa(const char* nome, const QStringList& itens, QWidget* pai) {
  auto* c = new QComboBox(pai);
  c->setObjectName(QString::fromLatin1(nome));
  c->addItems(itens);
  c->setCurrentIndex(0);
  return c;
}

QString Codigo(const QComboBox* lista) {
  return lista ? lista->currentText().left(1) : "1";
}

}  // namespace

JanelaAtuarial::JanelaAtuarial(Pop populacao, Orgao orgao, QWidget* pai)
    : QDialog(pai), populacao_(populacao), orgao_(orgao) {
  setWindowTitle(QStringLiteral("Cálculo Atuarial"));
  auto* f = new QFormLayout(this);
  ComposicaoMassa = ListaFixa(
      "ComposicaoMassa",
      {QStringLiteral("1 - Fundo em Capitalização ou sem Segregação da Massa"),
       QStringLiteral("2 - Fundo em Repartição (Em caso de segregação da Massa)"),
       QStringLiteral("3 - Beneficiário sob responsabilidade direta do ente Federativo(Mantidos "
                      "pelo Tesouro)")},
      this);
  f->addRow(QStringLiteral("Composição da massa"), ComposicaoMassa);
  Poder = ListaFixa(
      "Poder",
      {QStringLiteral("1 - Executivo"), QStringLiteral("2 - Legislativo"),
       QStringLiteral("3 - Judiciário"), QStringLiteral("4 - Ministério Público"),
       QStringLiteral("5 - Tribunal de Contas"), QStringLiteral("6 - Defensoria Pública")},
      this);
  f->addRow(QStringLiteral("Poder"), Poder);
  if (populacao == Pop::Ativos) {
    ListaPopulacao = ListaFixa(
        "Populacao",
        {QStringLiteral("1 - Servidores Ativos"), QStringLiteral("2 - Servidores Ativos Iminentes"),
         QStringLiteral("3 - Outros - Ativos"), QStringLiteral("8 - Militares em atividade")},
        this);
    f->addRow(QStringLiteral("População Coberta"), ListaPopulacao);
  } else if (populacao == Pop::Aposentados) {
    ListaPopulacao = ListaFixa(
        "Populacao",
        {QStringLiteral("4 - Civis aposentados"), QStringLiteral("9 -  Militares inativos")}, this);
    f->addRow(QStringLiteral("População Coberta"), ListaPopulacao);
    TipoBeneficio = ListaFixa(
        "TipoBeneficio",
        {QStringLiteral("1 - Aposentadoria por Idade"),
         QStringLiteral("2 - Aposentadoria por Tempo de Contribuição"),
         QStringLiteral("3 - Aposentadoria Compulsória"),
         QStringLiteral("4 - Aposentadoria por Invalidez"),
         QStringLiteral("5 - Aposentadoria como Professor"),
         QStringLiteral("6 - Aposentadoria Especial - atividade de risco (Art. 40,  § 4º, inc. II, "
                        "CF)"),
         QStringLiteral("7 - Aposentadoria Especial -  atividade prejudiciais à saúde ou "
                        "integridade física (Art. 40,  § 4º, inc. III, CF)")},
        this);
    f->addRow(QStringLiteral("Tipo do Benefício"), TipoBeneficio);
  }
  Secretaria = ListaFixa("Secretaria", {QStringLiteral("TODAS")}, this);
  f->addRow(QStringLiteral("Secretaria"), Secretaria);
  Gauge1 = new QProgressBar(this);
  Gauge1->setObjectName(QStringLiteral("Gauge1"));
  Gauge1->setValue(0);
  f->addRow(Gauge1);
  const QString legenda = populacao == Pop::Ativos        ? QStringLiteral("&Ativos")
                          : populacao == Pop::Aposentados ? QStringLiteral("&Aposentados")
                                                          : QStringLiteral("&Pensionistas");
  Botao_CSV = new QPushButton(legenda, this);
  Botao_CSV->setObjectName(QStringLiteral("Botao_CSV"));
  Botao_CSV->setAutoDefault(false);
  Botao_Fechar = new QPushButton(QStringLiteral("&Fechar"), this);
  Botao_Fechar->setObjectName(QStringLiteral("Botao_Fechar"));
  Botao_Fechar->setAutoDefault(false);
  f->addRow(Botao_CSV, Botao_Fechar);
  connect(Botao_CSV, &QPushButton::clicked, this, &JanelaAtuarial::Gera);
  connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::reject);
}

void JanelaAtuarial::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  QStringList itens{QStringLiteral("TODAS")};
  ExecutaMostrandoFalha(lcExportacoes, QStringLiteral("leitura das secretarias"),
                        [&] { itens = atuarial::Secretarias(ConexaoPrincipal()); });
  Secretaria->clear();
  Secretaria->addItems(itens);
  Secretaria->setCurrentIndex(0);
}

atuarial::Escolhas JanelaAtuarial::EscolhasDosCampos() const {
  atuarial::Escolhas e;
  e.composicao = Codigo(ComposicaoMassa);
  e.poder = Codigo(Poder);
  e.populacao = Codigo(ListaPopulacao);
  e.tipoBeneficio = Codigo(TipoBeneficio);
  e.secretaria = Secretaria->currentText().left(4);
  return e;
}

void JanelaAtuarial::Gera() {
  const atuarial::Escolhas escolhas = EscolhasDosCampos();
  const atuarial::Sessao sessao{Global.MesFolha, Global.AnoFolha, Global.OrgaoCNPJ,
                                Global.OrgaoNome, Global.ListaOrgaos};
  Botao_CSV->setEnabled(false);
  Botao_Fechar->setEnabled(false);
  const QString pasta =
      QDir(Global.PastaSistema).filePath(QStringLiteral("Calculo_Atuarial_Arquivos"));
  const bool feito =
      ExecutaMostrandoFalha(lcExportacoes, QStringLiteral("arquivo do cálculo atuarial"), [&] {
        Gauge1->setRange(
            0, std::max(1, atuarial::Conta(ConexaoPrincipal(), populacao_, escolhas, sessao)));
        Gauge1->setValue(0);
        atuarial::Gera(ConexaoPrincipal(), pasta, populacao_, escolhas, sessao, orgao_,
                       [this] { Gauge1->setValue(Gauge1->value() + 1); });
      });
  Botao_CSV->setEnabled(true);
  Botao_Fechar->setEnabled(true);
  if (feito)
    Atencao(ComLocalDoArquivo(QStringLiteral("Procedimento concluído com sucesso!"),
                              QDir(pasta).filePath(atuarial::NomeArquivo(populacao_))));
}

TFrm_Gerar_Atuarial::TFrm_Gerar_Atuarial(QWidget* pai)
    : JanelaAtuarial(Pop::Ativos, Orgao::Corpo, pai) {
  setObjectName(QStringLiteral("Frm_Gerar_Atuarial"));
}
TFrm_Gerar_Aposentados::TFrm_Gerar_Aposentados(QWidget* pai)
    : JanelaAtuarial(Pop::Aposentados, Orgao::Corpo, pai) {
  setObjectName(QStringLiteral("Frm_Gerar_Aposentados"));
}
TFrm_Gerar_Pensionistas::TFrm_Gerar_Pensionistas(QWidget* pai)
    : JanelaAtuarial(Pop::Pensionistas, Orgao::Corpo, pai) {
  setObjectName(QStringLiteral("Frm_Gerar_Pensionistas"));
}
TFrm_Gerar_Atuarial_2::TFrm_Gerar_Atuarial_2(QWidget* pai)
    : JanelaAtuarial(Pop::Ativos, Orgao::UnidadeDoCentro, pai) {
  setObjectName(QStringLiteral("Frm_Gerar_Atuarial_2"));
}
TFrm_Gerar_Aposentados_2::TFrm_Gerar_Aposentados_2(QWidget* pai)
    : JanelaAtuarial(Pop::Aposentados, Orgao::UnidadeDoCentro, pai) {
  setObjectName(QStringLiteral("Frm_Gerar_Aposentados_2"));
}
TFrm_Gerar_Pensionistas_2::TFrm_Gerar_Pensionistas_2(QWidget* pai)
    : JanelaAtuarial(Pop::Pensionistas, Orgao::UnidadeDoCentro, pai) {
  setObjectName(QStringLiteral("Frm_Gerar_Pensionistas_2"));
}
