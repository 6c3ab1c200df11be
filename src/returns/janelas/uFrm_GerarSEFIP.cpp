#include "returns/janelas/uFrm_GerarSEFIP.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/dados/ErroFolha.h"
#include "app/dados/Transacao.h"
#include "app/janelas/uCaixaEntrada.h"
#include "app/janelas/uControles.h"
#include "app/janelas/uFiltrosTecla.h"
#include "app/janelas/uFimDaGeracao.h"
#include "app/janelas/uSubstituiArquivo.h"
#include "app/nucleo/LocalArquivos.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "registers/ProtocoloProcura.h"
#include "returns/LogRetornos.h"

namespace {

// The columns of the selection the grid shows, each under the caption the clerk reads.
struct ColunaGrade {
  const char* coluna;
  const char16_t* titulo;
};
constexpr ColunaGrade kColunas[] = {{"IDSERVIDOR", u"Matrícula"},
                                    {"MES", u"Mês"},
                                    {"ANO", u"Ano"},
                                    {"SEFIP", u"SEFIP"},
                                    {"SERVIDOR", u"Servidor"},
                                    {"PISPASEP", u"PIS/PASEP"},
                                    {"D_ADMISSAO", u"Admissão"},
                                    {"CATEGORIA_SEFIP", u"Categoria"},
                                    {"CARTEIRA_PROFISSIONAL", u"Carteira Profissional"},
                                    {"CARTEIRA_SERIE", u"Série"},
                                    {"D_NASCIMENTO", u"Nascimento"},
                                    {"OCORRENCIA", u"Ocorrência"},
                                    {"CBO", u"CBO"}};

QComboBox* lista(QWidget* pai, const char* nome, const QStringList& itens) {
  auto* c = new QComboBox(pai);
  c->setObjectName(QString::fromLatin1(nome));
  c->addItems(itens);
  return c;
}

QChar primeiro(const QComboBox* c) {
  const QString t = c->currentText();
  return t.isEmpty() ? QChar(u' ') : t.front();
}

}  // namespace

TFrm_GerarSEFIPBase::TFrm_GerarSEFIPBase(bool decimo, QWidget* pai)
    : JanelaDeExecucao(pai), decimo_(decimo), periodo_(Global.PeriodoFolha) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(sefip::kTituloJanela);
  auto* v = new QVBoxLayout(this);
  DBGrid1 = new QTableWidget(0, int(std::size(kColunas)), this);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  QStringList cabecalhos;
  for (const ColunaGrade& c : kColunas)
    cabecalhos << QString::fromUtf16(c.titulo);
  DBGrid1->setHorizontalHeaderLabels(cabecalhos);
  DBGrid1->horizontalHeader()->setResizeContentsPrecision(200);
  DBGrid1->resizeColumnsToContents();
  v->addWidget(DBGrid1);

  auto* f = new QFormLayout;
  MES_ANO = EdicaoSomenteLeitura("MES_ANO", this);
  f->addRow(QStringLiteral("Mês/Ano"), MES_ANO);
  Campo1 = lista(this, "Campo1",
                 {QStringLiteral("1 - GRF no prazo"), QStringLiteral("2 - GRF em atraso"),
                  QStringLiteral("3 - GRF em atraso - Ação Fiscal")});
  f->addRow(QStringLiteral("Indicador de Recolhimento FGTS"), Campo1);
  Data_FGTS = edicaoData("Data_FGTS");
  L_DataFGTS = new QLabel(QStringLiteral("Data para recolhimento do FGTS"), this);
  L_DataFGTS->setObjectName(QStringLiteral("L_DataFGTS"));
  f->addRow(L_DataFGTS, Data_FGTS);
  Campo2 = lista(this, "Campo2",
                 {QStringLiteral("1 - No prazo"), QStringLiteral("2 - Em atraso"),
                  QStringLiteral("3 - Não gera GPS")});
  f->addRow(QStringLiteral("Indicador de Recolhimento Previdência Social"), Campo2);
  Data_Previdencia = edicaoData("Data_Previdencia");
  L_DataPrevidencia =
      new QLabel(QStringLiteral("Data para recolhimento do Previdência Social"), this);
  L_DataPrevidencia->setObjectName(QStringLiteral("L_DataPrevidencia"));
  f->addRow(L_DataPrevidencia, Data_Previdencia);
  Campo3 =
      lista(this, "Campo3",
            {QStringLiteral("   - Branco - Recolhimento ao FGTS e Declaração à Previdência"),
             QStringLiteral("1 - Declaração ao FGTS e à Previdência"),
             QStringLiteral("9 - Confirmação Informações anteriores - Rec/Decl ao FGTS e Decl à "
                            "Previdência ")});
  f->addRow(QStringLiteral("Modalidade do Arquivo"), Campo3);
  v->addLayout(f);

  auto* grupo = new QGroupBox(QStringLiteral(" Selecione Vínculo "), this);
  auto* g = new QHBoxLayout(grupo);
  const QStringList legendas{QStringLiteral("Geral"),
                             QStringLiteral("1 - Efetivo"),
                             QStringLiteral("2 - Comissionado"),
                             QStringLiteral("3 - Contratado"),
                             QStringLiteral("4 - Aposentado"),
                             QStringLiteral("5 - Pensionista"),
                             QStringLiteral("6 - Eletivo")};
  for (int i = 0; i < legendas.size(); ++i) {
    auto* r = new QRadioButton(legendas[i], grupo);
    r->setObjectName(QStringLiteral("R%1").arg(i));
    g->addWidget(r);
    vinculos_ << r;
  }
  vinculos_[0]->setChecked(true);
  v->addWidget(grupo);

  auto* faixa = new QFormLayout;
  const auto linhaProcura = [&](const QString& rotulo, QLineEdit* codigo, const char* botao,
                                const char* legenda, QLineEdit* nome, const char* classe) {
    auto* h = new QHBoxLayout;
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(botao));
    b->setText(QString::fromLatin1(legenda));
    b->setToolTip(QStringLiteral("Pesquisa"));
    h->addWidget(codigo);
    h->addWidget(b);
    h->addWidget(nome, 1);
    faixa->addRow(rotulo, h);
    connect(b, &QToolButton::clicked, this,
            [this, classe, codigo, nome] { procura(classe, codigo, nome); });
  };
  const auto nomeLido = [this](const char* nome) { return EdicaoSomenteLeitura(nome, this); };
  Inicio = edicaoCodigo("Inicio");
  Fim = edicaoCodigo("Fim");
  GCentro = edicaoCodigo("GCentro");
  Locacao1 = nomeLido("Locacao1");
  Locacao2 = nomeLido("Locacao2");
  GCentro2 = nomeLido("GCentro2");
  linhaProcura(QStringLiteral("Locação - Inicial"), Inicio, "SpeedButton1", "&1", Locacao1,
               "TFrm_ProcuraLocacoes");
  linhaProcura(QStringLiteral("Locação - Final"), Fim, "SpeedButton2", "&2", Locacao2,
               "TFrm_ProcuraLocacoes");
  ComboUnidadeA = new QComboBox(this);
  ComboUnidadeA->setObjectName(QStringLiteral("ComboUnidadeA"));
  faixa->addRow(QStringLiteral("Escolha Unidade Autônoma para Transmissão"), ComboUnidadeA);
  linhaProcura(QStringLiteral("Grupo de Centros de Custos"), GCentro, "SpeedButton3", "&3",
               GCentro2, "TFrm_ProcuraGCentros");
  v->addLayout(faixa);

  Botao_Gerar = NovoBotao("Botao_Gerar", QStringLiteral("Gerar Arquivo SEFIP"), this);
  Botao_Fechar = NovoBotao("Botao_Fechar", QStringLiteral("&Fechar"), this);
  adicionaBotoes(v, Botao_Gerar, Botao_Fechar);
  connect(Botao_Gerar, &QPushButton::clicked, this, &TFrm_GerarSEFIPBase::Botao_GerarClick);

  // The date fields show only for a late collection.
  const auto mostraDatas = [this] {
    const bool fgts = primeiro(Campo1) != u'1';
    L_DataFGTS->setVisible(fgts);
    Data_FGTS->setVisible(fgts);
    const bool prev = primeiro(Campo2) != u'1';
    L_DataPrevidencia->setVisible(prev);
    Data_Previdencia->setVisible(prev);
  };
  connect(Campo1, &QComboBox::currentIndexChanged, this, mostraDatas);
  connect(Campo2, &QComboBox::currentIndexChanged, this, mostraDatas);
  mostraDatas();

  // An empty end of the range takes its start, shown in the edit.
  connect(Inicio, &QLineEdit::editingFinished, this, [this] {
    codigoSaida(Inicio, Locacao1, "SELECT LOCACAO FROM LOCACOES WHERE IDLOCACAO = :ID");
  });
  connect(Fim, &QLineEdit::editingFinished, this, [this] {
    codigoSaida(Fim, Locacao2, "SELECT LOCACAO FROM LOCACOES WHERE IDLOCACAO = :ID");
  });
  connect(GCentro, &QLineEdit::editingFinished, this, [this] {
    codigoSaida(GCentro, GCentro2, "SELECT GRUPO FROM GRUPOCENTROS WHERE IDGRUPO = :ID");
  });

  auto* percentual = new QAction(QStringLiteral("Percentual SEFIP para PROJEÇÃO"), this);
  percentual->setObjectName(QStringLiteral("PercentualSEFIP1"));
  connect(percentual, &QAction::triggered, this, &TFrm_GerarSEFIPBase::PercentualSEFIP1Click);
  addAction(percentual);
  setContextMenuPolicy(Qt::ActionsContextMenu);
}

QLineEdit* TFrm_GerarSEFIPBase::edicaoCodigo(const char* nome) {
  auto* e = new QLineEdit(this);
  e->setObjectName(QString::fromLatin1(nome));
  e->setMaxLength(4);
  InstalaTeclaValor(e);
  return e;
}

QLineEdit* TFrm_GerarSEFIPBase::edicaoData(const char* nome) {
  QLineEdit* e = EdicaoData(nome, this);
  // An empty date is the clerk's to fill later; a wrong one is refused at once.
  connect(e, &QLineEdit::editingFinished, this, [e] { ConfereDataAoSair(e, true); });
  return e;
}

void TFrm_GerarSEFIPBase::codigoSaida(QLineEdit* campo, QLineEdit* nome, const char* sql) {
  if (campo == Fim && Fim->text().trimmed().isEmpty() && !Inicio->text().trimmed().isEmpty())
    Fim->setText(Inicio->text());
  const QString codigo = sefip::Codigo4(campo->text());
  campo->setText(codigo);
  try {
    bd::Transacao t(ConexaoPrincipal());
    const auto l = t.primeira(QString::fromLatin1(sql), {{QStringLiteral("ID"), codigo}});
    nome->setText(l ? (*l)[0].texto() : QString());
  } catch (const ErroFolha& e) {
    RegistraFalha(lcRetornos, QStringLiteral("nome do código %1").arg(codigo), e);
    nome->clear();
  }
}

void TFrm_GerarSEFIPBase::procura(const char* classe, QLineEdit* campo, QLineEdit* nome) {
  const cad::EscolhaProcura e = cad::EscolheNaProcura(QString::fromLatin1(classe), this);
  if (!e.feita()) return;
  campo->setText(e.codigo);
  nome->setText(e.nome);
}

void TFrm_GerarSEFIPBase::showEvent(QShowEvent* e) {
  MES_ANO->setText(periodo_.texto());
  Global.PercentualSEFIP = 100;
  ComboUnidadeA->clear();
  ComboUnidadeA->addItem(QString());
  ComboUnidadeA->addItems(arquivos::LinhasDasUnidades(Global.ListaOrgaos));
  ComboUnidadeA->setCurrentIndex(0);
  JanelaDeExecucao::showEvent(e);
}

void TFrm_GerarSEFIPBase::keyPressEvent(QKeyEvent* e) {
  if (!EnterPassaAoSeguinte(this, e)) JanelaDeExecucao::keyPressEvent(e);
}

void TFrm_GerarSEFIPBase::PercentualSEFIP1Click() {
  const std::optional<QString> t =
      CaixaEntrada(QStringLiteral("Atenção"), QStringLiteral("Informe Percentual SEFIP"),
                   QString::number(Global.PercentualSEFIP), this);
  // Whichever button closed the box, its text is read.
  const QString texto = t.value_or(QString::number(Global.PercentualSEFIP)).trimmed();
  bool ok = false;
  const int p = texto.toInt(&ok);
  if (!ok) {
    Atencao(QStringLiteral("Atenção, percentual informado inválido!"));
    Global.PercentualSEFIP = 100;
    return;
  }
  Global.PercentualSEFIP = p;
}

sefip::Pedido TFrm_GerarSEFIPBase::pedido() const {
  sefip::Pedido p;
  p.periodo = periodo_;
  p.percentual = Global.PercentualSEFIP;
  p.cabecalho.fgts = primeiro(Campo1);
  p.cabecalho.previdencia = primeiro(Campo2);
  p.cabecalho.modalidade = primeiro(Campo3);
  p.cabecalho.dataFgts = DataDaEdicao(Data_FGTS);
  p.cabecalho.dataPrevidencia = DataDaEdicao(Data_Previdencia);
  for (int i = 1; i < vinculos_.size(); ++i)
    if (vinculos_[i]->isChecked()) p.filtros.vinculo = vinculos_[i]->text().left(1);
  p.filtros.locacaoInicial = Inicio->text().trimmed();
  p.filtros.locacaoFinal = Fim->text().trimmed();
  if (const int i = ComboUnidadeA->currentIndex(); i > 0) {
    const arquivos::UnidadeAutonoma& u = Global.ListaOrgaos.at(i - 1);
    p.filtros.unidade = u.codigo;
    p.filtros.cnpjUnidade = u.cnpj;
  }
  p.filtros.grupoCentros = GCentro->text().trimmed();
  return p;
}

void TFrm_GerarSEFIPBase::mostraSelecao(const QVector<sefip::Selecionado>& selecao) {
  DBGrid1->setRowCount(int(selecao.size()));
  for (int r = 0; r < selecao.size(); ++r)
    for (int c = 0; c < int(std::size(kColunas)); ++c)
      DBGrid1->setItem(r, c, new QTableWidgetItem(selecao[r].dados[kColunas[c].coluna].texto()));
  DBGrid1->resizeColumnsToContents();
}

void TFrm_GerarSEFIPBase::Botao_GerarClick() {
  if (emExecucao()) return;
  const Execucao execucao(*this, {Botao_Gerar, Botao_Fechar});
  // An empty end of the range takes its start.
  if (!Inicio->text().trimmed().isEmpty() && Fim->text().trimmed().isEmpty())
    codigoSaida(Fim, Locacao2, "SELECT LOCACAO FROM LOCACOES WHERE IDLOCACAO = :ID");
  if (const int i = ComboUnidadeA->currentIndex();
      i > 0 && !Global.ListaOrgaos.at(i - 1).identificada()) {
    Atencao(Global.ListaOrgaos.at(i - 1).recusaDaEscolha());
    return;
  }
  const sefip::Pedido p = pedido();
  if (const auto recusa = sefip::ConfereDatas(p)) {
    Atencao(recusa->mensagem);
    (recusa->previdencia ? Data_Previdencia : Data_FGTS)->setFocus();
    return;
  }
  ExecutaMostrandoFalha(lcRetornos, QStringLiteral("arquivo SEFIP"), [&] {
    const sefip::Selecao selecao = sefip::CarregaSelecao(ConexaoPrincipal(), p, decimo_);
    mostraSelecao(selecao.trabalhadores);
    const sefip::Forma forma =
        decimo_ ? sefip::Forma::Decimo : sefip::FormaMensal(selecao.trabalhadores);
    // The month's and the thirteenth's files have one name: replacing one is asked, once
    // nothing in the data refuses the run.
    const QString caminho = QDir(Global.PastaSistema).filePath(sefip::kNomeArquivo);
    const sefip::Resultado r = sefip::Gera(ConexaoPrincipal(), p, forma, selecao, caminho,
                                           [&] { return ConfirmaSubstituirArquivo(caminho); });
    if (r.desistiu) return;
    if (!r.gravado) {
      Atencao(r.mensagem);
      return;
    }
    avisaFim(p, r, caminho);
  });
}

// The end message, told where the file is, followed by every paid employee the file left
// out and why, every own-scheme employee it took, and what it declares that the register
// contradicts: an information when there is none of these, a warning otherwise.
void TFrm_GerarSEFIPBase::avisaFim(const sefip::Pedido& p, const sefip::Resultado& r,
                                   const QString& caminho) {
  const QString fim =
      r.trabalhadores > 0
          ? r.mensagem
          : NinguemNoArquivo(DaFolha(p.periodo),
                             QStringLiteral("ele não tem nenhum registro de trabalhador"));
  MostraFimDaGeracao(ComLocalDoArquivo(fim, caminho) + sefip::AvisoDeixados(r.deixados, p.periodo) +
                         sefip::AvisoRegimeProprio(r.regimeProprio) +
                         sefip::AvisoRessalvas(r.ressalvas),
                     r.trabalhadores == 0 || !r.deixados.isEmpty() || !r.regimeProprio.isEmpty() ||
                         !r.ressalvas.isEmpty());
}

TFrm_GerarSEFIP::TFrm_GerarSEFIP(QWidget* pai) : TFrm_GerarSEFIPBase(false, pai) {
  setObjectName(QStringLiteral("Frm_GerarSEFIP"));
}

TFrm_GerarSEFIP_Novo::TFrm_GerarSEFIP_Novo(QWidget* pai) : TFrm_GerarSEFIPBase(true, pai) {
  setObjectName(QStringLiteral("Frm_GerarSEFIP_Novo"));
}
