/*
 * Lets the clerk pick a payslip batch, list the employees it covers and write Bradesco's file for
 * them. The lookup leaves its choice in Global.LoteSelecionado; EscolheLote copies it into
 * read-only edits and idTipo_, and lote() reads the batch back from there, so those edits are the
 * window's state and not mere display. Listing and generating share the same load of employees,
 * and generating repeats it, so the list need not be activated first. The payment parts are padded
 * on leaving, but the full date is checked when the file is generated.
 */
#include "bank/janelas/uFrm_HoleriteONLINE.h"
#include "app/janelas/uFiltrosTecla.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/janelas/uControles.h"
#include "app/janelas/uFimDaGeracao.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "bank/LogBanco.h"
#include "registers/FiltrosServidor.h"
#include "registers/ModeloLinhas.h"
#include "registers/ProtocoloProcura.h"

namespace {

const QString kTitulo = QStringLiteral("Holerite ON-LINE - Bradesco");
const QString kSelecioneLote =
    QStringLiteral("Atenção, Selecione Lote de Holerites para transmissão.");

// This window greys what the clerk cannot type in.
// Each control a column of the grid: its label on the first row, the control under it.
void EmColunas(QGridLayout* grade, QWidget* dono,
               std::initializer_list<std::pair<QString, QWidget*>> colunas) {
  int c = 0;
  for (const auto& [rotulo, w] : colunas) {
    grade->addWidget(new QLabel(rotulo, dono), 0, c);
    // The column moves on after the control is placed, so that label and control share it.
    grade->addWidget(w, 1, c++);
  }
}

QLineEdit* SomenteLeitura(const char* nome, QWidget* pai) {
  return EdicaoSomenteLeitura(nome, pai);
}

}  // namespace

TFrm_HoleriteONLINE::TFrm_HoleriteONLINE(bd::Conexao& conexao, QWidget* pai)
    : QDialog(pai), conexao_(conexao) {
  setObjectName(QStringLiteral("TFrm_HoleriteONLINE"));
  setWindowTitle(kTitulo);
  // GerarHolerite asks for the path through this function instead of opening the box itself. An
  // empty answer counts as a cancel.
  escolheCaminho = [this](const QString& proposto) {
    return QFileDialog::getSaveFileName(this, kTitulo, proposto, QStringLiteral("*.*"));
  };
  montar();
  // Today's date comes after montar, which creates the edits, and in the padded form they end up
  // with: 5 March 2024 gives 05, 03 and 2024.
  const QDate hoje = QDate::currentDate();
  dia_->setText(hoje.toString(QStringLiteral("dd")));
  mes_->setText(hoje.toString(QStringLiteral("MM")));
  ano_->setText(hoje.toString(QStringLiteral("yyyy")));
}

void TFrm_HoleriteONLINE::montar() {
  auto* v = new QVBoxLayout(this);

  auto* remessa = new QGridLayout;
  v->addLayout(remessa);
  // These edits have a length limit but no validator, so letters can be typed; validaData and
  // validaAno answer for them on leaving.
  const auto edicao = [this](const char* nome, int largura) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(largura);
    SelecionaTudoAoFocar(e);
    return e;
  };
  dia_ = edicao("Dia", 2);
  mes_ = edicao("Mes", 2);
  ano_ = edicao("Ano", 4);
  tipoRemessa_ = new QComboBox(this);
  tipoRemessa_->setObjectName(QStringLiteral("TipoRemessa"));
  // GerarHolerite sends the first character of the chosen text as the code. Each caption here and
  // in the operation list must therefore start with its code letter.
  tipoRemessa_->addItems({QStringLiteral("I - Inclusão"), QStringLiteral("A - Acerto"),
                          QStringLiteral("S - Substituição")});
  operacao_ = new QComboBox(this);
  operacao_->setObjectName(QStringLiteral("OperacaoComprovante"));
  operacao_->addItems({QStringLiteral("I - Inclusão"), QStringLiteral("E - Exclusão")});
  EmColunas(remessa, this,
            {{QStringLiteral("Dia"), dia_},
             {QStringLiteral("Mes"), mes_},
             {QStringLiteral("Ano"), ano_},
             {QStringLiteral("Tipo de Remessa do Lote"), tipoRemessa_},
             {QStringLiteral("Operação do Comprovante do Servidor"), operacao_}});
  connect(dia_, &QLineEdit::editingFinished, this,
          [this] { protegido([&] { validaData(dia_, 31, QStringLiteral("Dia Inválido !!!")); }); });
  connect(mes_, &QLineEdit::editingFinished, this,
          [this] { protegido([&] { validaData(mes_, 12, QStringLiteral("Mês Inválido !!!")); }); });
  connect(ano_, &QLineEdit::editingFinished, this, [this] { protegido([&] { validaAno(); }); });

  auto* lote = new QGroupBox(this);
  auto* gl = new QGridLayout(lote);
  numeroLote_ = SomenteLeitura("NumeroLote", this);
  descricaoLote_ = SomenteLeitura("DescricaoLote", this);
  loteMes_ = SomenteLeitura("LoteMes", this);
  loteAno_ = SomenteLeitura("LoteAno", this);
  comprovanteLote_ = SomenteLeitura("ComprovanteLote", this);
  transmissaoLote_ = SomenteLeitura("TransmissaoLote", this);
  auto* pesquisa = NovoBotao("SpeedButton5", QString(), this);
  pesquisa->setToolTip(QStringLiteral("Pesquisa"));
  pesquisa->setText(QStringLiteral("..."));
  connect(pesquisa, &QPushButton::clicked, this, [this] { protegido([&] { EscolheLote(); }); });
  EmColunas(gl, this,
            {{QStringLiteral("Número do Lote"), numeroLote_},
             {QString(), pesquisa},
             {QStringLiteral("Descrição Lote"), descricaoLote_},
             {QStringLiteral("Mês"), loteMes_},
             {QStringLiteral("Ano"), loteAno_},
             {QStringLiteral("Tipo Comprovante"), comprovanteLote_},
             {QStringLiteral("Dt.Transmissão"), transmissaoLote_}});
  v->addWidget(lote);
  v->addWidget(montarFiltros());

  modelo_ = new cad::ModeloLinhas({{QStringLiteral("IDSERVIDOR"), QStringLiteral("Matricula")},
                                   {QStringLiteral("SERVIDOR"), QStringLiteral("Servidor")}},
                                  this);
  grade_ = GradeSomenteLeitura(QStringLiteral("DBGrid1"), modelo_, this);
  grade_->horizontalHeader()->setStretchLastSection(true);
  v->addWidget(grade_, 1);

  auto* acoes = new QHBoxLayout;
  v->addLayout(acoes);
  auto* ativar = NovoBotao("Botao_Ativar", QStringLiteral("Ativa Dados"), this);
  auto* gerar = NovoBotao("Botao_Gerar", QStringLiteral("Gerar Holerite Bradesco - 250"), this);
  auto* fechar = NovoBotao("Botao_Fechar", QStringLiteral("Fechar"), this);
  acoes->addWidget(ativar);
  acoes->addWidget(gerar);
  acoes->addStretch();
  acoes->addWidget(fechar);
  connect(ativar, &QPushButton::clicked, this, [this] { protegido([&] { AtivaDados(); }); });
  connect(gerar, &QPushButton::clicked, this, [this] { protegido([&] { GerarHolerite(); }); });
  connect(fechar, &QPushButton::clicked, this, &QDialog::close);
}

QWidget* TFrm_HoleriteONLINE::montarFiltros() {
  auto* caixa = new QGroupBox(this);
  int linha = 0;
  // The filters receive protegido as well, so that their own actions report failures in the same
  // way as the buttons of this window.
  filtros_ = cad::AdicionaFiltrosServidor(new QGridLayout(caixa), linha, true, this,
                                          [this](const std::function<void()>& f) { protegido(f); });
  return caixa;
}

void TFrm_HoleriteONLINE::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  cad::SituacaoAtiva(filtros_);
}

holerite::FiltrosHolerite TFrm_HoleriteONLINE::filtros() const {
  return cad::FiltrosDe<holerite::FiltrosHolerite>(filtros_);
}

// May be called with no batch chosen: the fields are then empty and the period is not valid.
// temLote is the check for that.
holerite::LoteHolerite TFrm_HoleriteONLINE::lote() const {
  return {numeroLote_->text(), idTipo_, Periodo::LeCampos(loteMes_->text(), loteAno_->text()),
          transmissaoLote_->text()};
}

void TFrm_HoleriteONLINE::EscolheLote() {
  // The returned choice is not used; the lookup's result is taken from Global. With an empty code
  // there, the fields below take over whatever else it holds and the receipt type is blanked.
  cad::EscolheNaProcura(QStringLiteral("TFrm_ProcuraLotesHolerites"), this);
  const TLoteSelecionado& l = Global.LoteSelecionado;
  const bool escolhido = !l.Codigo.isEmpty();
  numeroLote_->setText(l.Codigo);
  descricaoLote_->setText(l.Descricao);
  idTipo_ = l.CodigoTipoComprovante;
  // Without the condition an empty choice would leave the bare separator in the field, and temLote
  // would take it for a filled one.
  comprovanteLote_->setText(
      escolhido ? l.CodigoTipoComprovante + QStringLiteral(" - ") + l.TipoComprovante : QString());
  loteMes_->setText(l.Mes);
  loteAno_->setText(l.Ano);
  transmissaoLote_->setText(l.DataTransmissao);
}

bool TFrm_HoleriteONLINE::temLote() {
  if (numeroLote_->text().isEmpty() || descricaoLote_->text().isEmpty() ||
      comprovanteLote_->text().isEmpty()) {
    Atencao(kSelecioneLote);
    return false;
  }
  // The batch's month and year as its register keeps them: a batch of no period pays nobody.
  QString problema;
  // Unlike lote(), this reading asks for the reason too, so that the message can say what is wrong
  // with the period.
  if (!Periodo::LeCampos(loteMes_->text(), loteAno_->text(), leitura::Meses::DaFolha, &problema)
           .valido()) {
    Atencao(QStringLiteral("Atenção, o lote %1 não tem um período válido: %2")
                .arg(numeroLote_->text(), problema));
    return false;
  }
  return true;
}

void TFrm_HoleriteONLINE::selecao() {
  // Replaces the whole list. GerarHolerite relies on the model's row count afterwards to know
  // whether there is anybody to pay.
  modelo_->definirLinhas(holerite::CarregaServidores(conexao_, lote().periodo, filtros()));
}

void TFrm_HoleriteONLINE::AtivaDados() {
  // Has to come first, since the load takes its period from the batch fields.
  if (!temLote()) return;
  selecao();
}

void TFrm_HoleriteONLINE::botoes(bool ativos) {
  // The buttons are found by object name, so these names must match the ones given in montar. The
  // close button is included, which keeps it from ending the window while a file is being made.
  for (const char* b : {"Botao_Ativar", "Botao_Gerar", "Botao_Fechar"})
    findChild<QPushButton*>(QString::fromLatin1(b))->setEnabled(ativos);
}

// Collects the request in a, checks it step by step, then asks for a path and writes. Each refusal
// returns before anything is written.
void TFrm_HoleriteONLINE::GerarHolerite() {
  holerite::ArquivoHolerite a;
  a.lote = lote();
  a.tipoRemessa = tipoRemessa_->currentText().at(0);
  // Asked before temLote, so it may see an empty batch, and its message wins when both checks
  // would object.
  if (const QString r = holerite::RecusaTipoRemessa(a.lote, a.tipoRemessa); !r.isEmpty()) {
    Atencao(r);
    return;
  }
  if (!temLote()) return;
  // An empty or unreadable part converts to 0, which gives an invalid date and is caught by the
  // next check.
  a.dataRemessa = QDate(ano_->text().toInt(), mes_->text().toInt(), dia_->text().toInt());
  // The file writes the date as a date: one the calendar does not have cannot be written.
  if (!a.dataRemessa.isValid()) {
    Atencao(QStringLiteral("Atenção, data da remessa inválida!"));
    return;
  }
  a.operacao = operacao_->currentText().at(0);
  a.filtros = filtros();
  a.codigoEmpresa = Global.CodigoEmpresaHolerite;
  a.cnpj = Global.OrgaoCNPJ;
  a.mensagem = Global.MensagemHolerite;
  botoes(false);
  // Its destructor enables the buttons again on every return below, and also when an exception
  // passes through on its way to protegido.
  struct Reativa {
    TFrm_HoleriteONLINE* f;
    ~Reativa() { f->botoes(true); }
  } reativa{this};
  // Loaded again so that the list matches the batch and filters as they are now, not as they were
  // when the data was last activated.
  selecao();
  // A payslip file of nobody is not sent to the bank.
  if (modelo_->rowCount() == 0) {
    Atencao(NinguemParaOArquivo(DaFolha(a.lote.periodo)));
    return;
  }
  // Whatever would refuse the file is said before a path is asked for.
  if (const QString r = holerite::RecusaHolerite(conexao_, a); !r.isEmpty()) {
    Erro(r);
    return;
  }
  const QString caminho =
      escolheCaminho(QDir(Global.PastaSistema).filePath(holerite::NomeArquivoHolerite()));
  if (caminho.isEmpty()) {
    Atencao(QStringLiteral("Atenção, geração cancelada!"));
    return;
  }
  // Receives the same a that RecusaHolerite has just judged, so changes to the fields in between
  // do not reach the file.
  const arquivos::ResultadoArquivo r = holerite::GeraHoleriteBradesco(conexao_, a, caminho);
  if (!r.gravado) {
    Erro(r.erro);
    return;
  }
  // What the file carries as the register keeps it though wrong is named after the success.
  AvisaFimNoArquivo(modelo_->rowCount(), QStringLiteral("Arquivo gerado com sucesso!"),
                    {DaFolha(a.lote.periodo), kArquivoVazio}, caminho, r.problemas.pendencias());
}

// With a limit of 31, 7 becomes 07 and passes, 0 becomes 00 and is announced, and 32 is announced
// and gets the focus back. An empty edit is left alone, and text that is no number stays as typed.
void TFrm_HoleriteONLINE::validaData(QLineEdit* e, int limite, const QString& mensagem) {
  QString t = e->text();
  if (t.isEmpty()) return;
  bool ok = false;
  const int n = t.toInt(&ok);
  if (!ok) {
    Erro(QStringLiteral("'%1' is not a valid integer value").arg(t));
    return;
  }
  e->setText(t.rightJustified(2, u'0'));
  if (n == 0) {
    Atencao(mensagem);
  } else if (n > limite) {
    Atencao(mensagem);
    e->setFocus();
  }
}

void TFrm_HoleriteONLINE::validaAno() {
  const QString t = ano_->text();
  if (t.isEmpty()) return;
  bool ok = false;
  const int n = t.toInt(&ok);
  if (!ok) {
    Erro(QStringLiteral("'%1' is not a valid integer value").arg(t));
    return;
  }
  // Indexed by the length typed: 4 gives 2004, 24 gives 2024 and 124 gives 2124. The size test
  // keeps the index within the table, and empty text has already returned.
  static const char* const prefixos[] = {"", "200", "20", "2"};
  if (t.size() < 4) ano_->setText(QString::fromLatin1(prefixos[t.size()]) + t);
  if (n == 0) Atencao(QStringLiteral("Ano Inválido !!!"));
}

// The lambdas passed here capture by reference, so f must run before this returns.
void TFrm_HoleriteONLINE::protegido(const std::function<void()>& f) {
  ExecutaMostrandoFalha(lcBanco, kTitulo, f);
}
