#include "returns/janelas/uFrm_GerarRais_2014.h"
#include "app/janelas/uFiltrosTecla.h"

#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/dados/ErroFolha.h"
#include "app/dados/Leituras.h"
#include "app/dados/Parametros.h"
#include "app/janelas/uControles.h"
#include "app/janelas/uFimDaGeracao.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "app/janelas/uSubstituiArquivo.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "registers/ModeloLinhas.h"
#include "returns/LogRetornos.h"

namespace {
const QString kCriticas = QStringLiteral("TFrm_Relatorio111");
// The button's caption, and the title of the listing it opens.
const QString kTituloCriticas = QStringLiteral("Críticas dos dados para geração da RAIS");

// The caption the clerk reads over a column of the list: what the file's field is.
QString tituloDaColuna(const QString& coluna) {
  static const QHash<QString, QString> titulos{
      {QStringLiteral("IDSERVIDOR"), QStringLiteral("Código")},
      {QStringLiteral("COD_FUNCIONARIO"), QStringLiteral("Matrícula")},
      {QStringLiteral("NOME"), QStringLiteral("Nome")},
      {QStringLiteral("CPF"), QStringLiteral("CPF")},
      {QStringLiteral("PIS_PASEP"), QStringLiteral("PIS/PASEP")},
      {QStringLiteral("DATA_NASCIMENTO"), QStringLiteral("Nascimento")},
      {QStringLiteral("CODIGO_INSTRUCAO"), QStringLiteral("Grau de Instrução")},
      {QStringLiteral("CARTEIRA_PROFISSIONAL"), QStringLiteral("Carteira Profissional")},
      {QStringLiteral("SERIE_CARTEIRAPROF"), QStringLiteral("Série")},
      {QStringLiteral("DATA_ADMISSAO"), QStringLiteral("Admissão")},
      {QStringLiteral("RACA"), QStringLiteral("Raça/Cor")},
      {QStringLiteral("CODIGO_SEXO"), QStringLiteral("Sexo")},
      {QStringLiteral("IDCARGO"), QStringLiteral("Cód. Cargo")},
      {QStringLiteral("CARGO"), QStringLiteral("Cargo")},
      {QStringLiteral("CBO"), QStringLiteral("CBO")},
  };
  return titulos.value(coluna, coluna);
}

// The grid shows every column of the list, each under its caption.
QVector<cad::ColunaPesquisa> colunasDaGrade() {
  QVector<cad::ColunaPesquisa> c;
  for (const QString& nome : rais::ColunasVinculos())
    c.append({nome, tituloDaColuna(nome)});
  return c;
}
}  // namespace

TFrm_GerarRais_2014::TFrm_GerarRais_2014(QWidget* pai) : JanelaDeExecucao(pai) {
  setObjectName(QStringLiteral("Frm_GerarRais_2014"));
  // The question before an existing file is replaced is asked once the file's checks have
  // passed, naming its date (ConfirmaSubstituirArquivo), not by the save dialog.
  escolhe_ = [](QWidget* dono, const QString& proposto) {
    return QFileDialog::getSaveFileName(dono, QString(), proposto, QString(), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
  };
  auto* v = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  AnoBase = edicao("AnoBase", 4);
  AnoBase->setText(QString::number(rais::kAnoBasePadrao));
  form->addRow(QStringLiteral("Ano Base"), AnoBase);
  Dia = edicao("Dia", 2);
  Mes = edicao("Mes", 2);
  Ano = edicao("Ano", 4);
  auto* data = new QHBoxLayout;
  data->addWidget(Dia);
  data->addWidget(Mes);
  data->addWidget(Ano);
  form->addRow(QStringLiteral("Data de geração"), data);
  CNPJ_Mensal = edicao("CNPJ_Mensal", 14);
  form->addRow(QStringLiteral("CNPJ Contribuição Sindical - Mensal"), CNPJ_Mensal);
  CNPJ_ANUAL = edicao("CNPJ_ANUAL", 14);
  form->addRow(QStringLiteral("CNPJ Contribuição Associativa - Anual"), CNPJ_ANUAL);
  v->addLayout(form);
  Total = new QLabel(this);
  Total->setObjectName(QStringLiteral("Total"));
  v->addWidget(Total);
  servidores_ = new cad::ModeloLinhas(colunasDaGrade(), this);
  DBGrid1 = GradeSomenteLeitura(QStringLiteral("DBGrid1"), servidores_, this);
  // Columns as wide as their captions and the first rows' values.
  DBGrid1->horizontalHeader()->setResizeContentsPrecision(200);
  v->addWidget(DBGrid1, 1);
  Button1 = new QPushButton(kTituloCriticas, this);
  Button1->setObjectName(QStringLiteral("Button1"));
  v->addWidget(Button1);
  Button1->setEnabled(RegistroDeJanelas::temListagem(kCriticas));
  Botao_Gerar = new QPushButton(this);
  Botao_Gerar->setObjectName(QStringLiteral("Botao_Gerar"));
  Botao_Gerar->setEnabled(false);
  Botao_Fechar = new QPushButton(QStringLiteral("&Fechar"), this);
  Botao_Fechar->setObjectName(QStringLiteral("Botao_Fechar"));
  adicionaBotoes(v, Botao_Gerar, Botao_Fechar);
  connect(Botao_Gerar, &QPushButton::clicked, this, &TFrm_GerarRais_2014::Botao_GerarClick);
  connect(Button1, &QPushButton::clicked, this, &TFrm_GerarRais_2014::Button1Click);
  connect(AnoBase, &QLineEdit::editingFinished, this, &TFrm_GerarRais_2014::leServidores);
  mostraAno();
}

QLineEdit* TFrm_GerarRais_2014::edicao(const char* nome, int tamanho) {
  auto* e = new QLineEdit(this);
  e->setObjectName(QString::fromLatin1(nome));
  e->setMaxLength(tamanho);
  SelecionaTudoAoFocar(e);  // every edit of the dialog holds a number
  // A full edit passes the focus on.
  connect(e, &QLineEdit::textEdited, this, [this, e, tamanho] {
    if (e->text().size() == tamanho) focusNextChild();
  });
  connect(e, &QLineEdit::textChanged, this, &TFrm_GerarRais_2014::confere);
  return e;
}

int TFrm_GerarRais_2014::anoBase() const {
  // A year the system serves, four digits; 0 (the button stays off) for anything else.
  return leitura::LeAno(AnoBase->text()).value_or(0);
}

// The captions name the one base year the file's layout takes, whatever year is typed: a
// button that offered another year would only refuse it.
void TFrm_GerarRais_2014::mostraAno() {
  const int ano = rais::kAnoBasePadrao;
  setWindowTitle(rais::TituloJanela(ano));
  Botao_Gerar->setText(QStringLiteral("Gerar Arquivo GDRAIS %1").arg(ano + 1));
}

// Enabled exactly when every edit has its full length.
void TFrm_GerarRais_2014::confere() {
  if (!Botao_Gerar) return;
  mostraAno();
  const bool completo = anoBase() != 0 && Dia->text().size() == 2 && Mes->text().size() == 2 &&
                        Ano->text().size() == 4 && CNPJ_Mensal->text().size() == 14 &&
                        CNPJ_ANUAL->text().size() == 14;
  Botao_Gerar->setEnabled(completo && !emExecucao());
}

rais::Pedido TFrm_GerarRais_2014::pedido() const {
  rais::Pedido p;
  p.anoBase = anoBase();
  p.dia = Dia->text();
  p.mes = Mes->text();
  p.ano = Ano->text();
  p.cnpjMensal = CNPJ_Mensal->text();
  p.cnpjAnual = CNPJ_ANUAL->text();
  return p;
}

void TFrm_GerarRais_2014::leServidores() {
  if (anoBase() == 0) return;
  try {
    servidores_->definirLinhas(rais::ListaVinculos(ConexaoPrincipal(), anoBase()));
    DBGrid1->resizeColumnsToContents();
  } catch (const std::exception& e) {
    servidores_->limpar();
    RegistraFalha(lcRetornos, QStringLiteral("RAIS"), e);
    MostraFalha(e);
  }
  Total->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(servidores_->rowCount()) +
                 QStringLiteral(" Funcionários."));
}

void TFrm_GerarRais_2014::showEvent(QShowEvent* e) {
  JanelaDeExecucao::showEvent(e);
  leServidores();
}

void TFrm_GerarRais_2014::keyPressEvent(QKeyEvent* e) {
  if (!EnterPassaAoSeguinte(this, e)) JanelaDeExecucao::keyPressEvent(e);
}

void TFrm_GerarRais_2014::Botao_GerarClick() {
  if (emExecucao() || !Botao_Gerar->isEnabled()) return;
  const Execucao execucao(*this, {Botao_Gerar, Botao_Fechar});
  const rais::Pedido p = pedido();
  ExecutaMostrandoFalha(lcRetornos, QStringLiteral("arquivo RAIS"), [&] {
    if (const QString recusa = rais::RecusaAnoBase(p.anoBase); !recusa.isEmpty()) {
      Atencao(recusa);
      return;
    }
    if (rais::ContaVinculos(ConexaoPrincipal(), p.anoBase) == 0) {
      Atencao(QStringLiteral(
          "Atenção, procedimento cancelado!\nNenhum servidor selecionado para geração da RAIS"));
      return;
    }
    const QString caminho =
        escolhe_(this, QDir(Global.PastaSistema).filePath(rais::NomeArquivo(p.anoBase)));
    if (caminho.isEmpty()) return;  // cancelled: nothing is written
    const rais::Resultado r = rais::Gera(ConexaoPrincipal(), p, caminho, ConfirmaSubstituirArquivo);
    if (r.gravado)
      MostraFimDaGeracao(r.mensagem, NomeiaAposOSucesso(r.mensagem));
    else if (!r.mensagem.isEmpty())
      Atencao(r.mensagem);
  });
}

void TFrm_GerarRais_2014::Button1Click() {
  if (!RegistroDeJanelas::temListagem(kCriticas)) return;
  // The position data of the check are those of December of the base year the dialog shows,
  // and the header names that year, whatever period the session is in.
  const int ano = anoBase() != 0 ? anoBase() : rais::kAnoBasePadrao;
  const Periodo dezembro = Periodo::De(Periodo::kUltimoMesDoAno, ano);
  std::unique_ptr<IFormularioListagem> listagem;
  IConjuntoDados* orgao = nullptr;
  IConjuntoDados* dados = nullptr;
  const auto fecha = [&] {
    for (IConjuntoDados* c : {dados, orgao})
      if (c) c->fechar();
  };
  try {
    listagem = RegistroDeJanelas::criaListagem(kCriticas);
    orgao = listagem->conjunto(QStringLiteral("cdsOrgao"));
    orgao->fechar();
    orgao->abrir();
    dados = listagem->conjunto(QStringLiteral("cdsDados"));
    dados->fechar();
    const bd::Parametros parametros(dezembro);
    for (const auto& [nome, valor] : parametros.itens())
      dados->definirParametro(nome, valor);
    dados->abrir();
    listagem->defineRotulo(QStringLiteral("Estado"), Global.NomeEstado);
    listagem->defineRotulo(QStringLiteral("EMPRESA"), Global.OrgaoNome);
    listagem->defineRotulo(QStringLiteral("Exercicio"),
                           QStringLiteral("Ano-base : ") + QString::number(ano));
    listagem->defineRotulo(QStringLiteral("Titulo"), kTituloCriticas);
    listagem->visualizar(this);
  } catch (const std::exception& e) {
    fecha();
    RegistraFalha(lcRetornos, QStringLiteral("críticas da RAIS"), e);
    MostraFalha(e);
    return;
  }
  fecha();
}
