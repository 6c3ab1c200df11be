#include "registers/PainelDetalhe.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QVBoxLayout>

#include "app/nucleo/Mensagens.h"
#include "registers/EstadoLinhas.h"
#include "registers/ModeloConjunto.h"
#include "registers/uFrm_Cadastro.h"
#include "registers/uFrm_CadastroInterno.h"

namespace cad {

using namespace interno;

PainelDetalhe::PainelDetalhe(TFrm_Cadastro& janela, int k, QWidget* pai)
    : QWidget(pai), janela_(janela), k_(k) {
  const AbaDetalhe& a = aba();
  setObjectName(a.objeto + QStringLiteral("_Painel"));
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  auto nivelDaAba = [this] { return linhas(); };
  if (a.legenda) {
    legenda_ = new QLabel(this);
    legenda_->setObjectName(a.objeto + QStringLiteral("_Legenda"));
    legenda_->setWordWrap(true);
    v->addWidget(legenda_);
  }

  QWidget* corpo = CorpoDeCampos(
      a.objeto + QStringLiteral("_Campos"), this,
      a.montar ? std::function<void(QWidget*)>([this, &a](QWidget* c) { a.montar(janela_, c); })
               : nullptr);
  for (CampoTela c : a.campos) {
    c.caminho = a.caminho;
    janela_.ligacoes_->ligar(ControleNoCorpo(c, corpo), c, nivelDaAba,
                             LigacaoCampos::Invalido::RecusaAoSalvar);
  }
  v->addWidget(corpo);

  modelo_ = new ModeloConjunto(nivelDaAba, a.colunasGrade, this);
  grade_ = Grade(a.grade, this);
  grade_->setModel(modelo_);
  // Each column as wide as what it shows (a one-letter flag narrow, a description whole), the
  // last taking what is left: every column in sight where the window has room.
  const auto ajustaColunas = [this] { grade_->resizeColumnsToContents(); };
  connect(modelo_, &QAbstractItemModel::modelReset, grade_, ajustaColunas);
  connect(modelo_, &QAbstractItemModel::rowsInserted, grade_, ajustaColunas);
  connect(modelo_, &QAbstractItemModel::dataChanged, grade_, ajustaColunas);
  ajustaColunas();
  v->addWidget(grade_, 1);
  connect(grade_, &QTableView::clicked, this, [this](const QModelIndex& i) {
    Conjunto* c = linhas();
    if (c && !c->editando()) c->irPara(i.row());
  });

  auto* botoes = new QHBoxLayout();
  const QString s = a.sufixo;
  auto cria = [&](bool existe, const char* nome, const char* texto,
                  void (PainelDetalhe::*metodo)()) {
    if (!existe) return;
    QPushButton* b = Botao(QString::fromLatin1(nome) + s, QString::fromUtf8(texto), this);
    botoes->addWidget(b);
    connect(b, &QPushButton::clicked, this,
            [this, metodo] { janela_.protegido([&] { (this->*metodo)(); }); });
    if (qstrcmp(nome, "Botao_Novo") == 0) b->setToolTip(QStringLiteral("Inclui novo registro"));
    // The register's own Salvar, on its first tab, is the one that stores.
    if (qstrcmp(nome, "Botao_Salvar") == 0)
      b->setToolTip(QStringLiteral("Guarda a linha desta lista no cadastro; o cadastro é salvo "
                                   "pelo Salvar da aba \"%1\"")
                        .arg(janela_.descricao().tituloCadastro));
  };
  cria(a.botaoNovo, "Botao_Novo", "&Novo", &PainelDetalhe::Novo);
  cria(a.botaoSalvar, "Botao_Salvar", "&Salvar", &PainelDetalhe::Salvar);
  cria(a.botaoAlterar, "Botao_Alterar", "&Alterar", &PainelDetalhe::Alterar);
  cria(a.botaoCancelar, "Botao_Cancelar", "&Cancelar", &PainelDetalhe::Cancelar);
  cria(a.botaoExcluir, "Botao_Excluir", "&Excluir", &PainelDetalhe::Excluir);
  QPushButton* toggle = Botao(QStringLiteral("Botao_AtivaDesativa") + s,
                              QStringLiteral("Ativa/Desativa Campos"), this);
  toggle->hide();
  connect(toggle, &QPushButton::clicked, this, [this] { AtivaDesativa(); });
  botoes->addStretch();
  v->addLayout(botoes);
}

const AbaDetalhe& PainelDetalhe::aba() const {
  return janela_.descricao().abas[k_];
}

Conjunto* PainelDetalhe::linhas() const {
  return janela_.nivel(aba().caminho);
}

void PainelDetalhe::mostraLinhas() {
  modelo_->atualizar();
  if (legenda_) legenda_->setText(aba().legenda(janela_));
  const Conjunto* c = linhas();
  if (c && c->atual() >= 0) grade_->selectRow(c->atual());
}

void PainelDetalhe::AtivaDesativa() {
  const AbaDetalhe& a = aba();
  Conjunto* c = linhas();
  // Locked while the master row is only being browsed. A level with no parent row to hang
  // on (no class for a reference) still offers Novo, which says what is missing.
  const EstadoLinhas estado(c ? c->estado() : Estado::Fechado, c && !c->vazio(),
                            !janela_.dados().editando());
  auto hab = [&](const QString& nome, Acao acao) {
    if (QWidget* w = findChild<QWidget*>(nome + a.sufixo)) w->setEnabled(estado.permite(acao));
  };
  hab(QStringLiteral("Botao_Novo"), Acao::Novo);
  hab(QStringLiteral("Botao_Salvar"), Acao::Salvar);
  hab(QStringLiteral("Botao_Cancelar"), Acao::Cancelar);
  hab(QStringLiteral("Botao_Alterar"), Acao::Alterar);
  hab(QStringLiteral("Botao_Excluir"), Acao::Excluir);
  // Only the controls bound to this level, by the panel's letters.
  for (const LigacaoCampos::Ligacao& l : janela_.ligacoes_->ligacoes()) {
    if (l.campo.caminho != a.caminho || l.campo.somenteLeitura ||
        l.campo.tipo == CampoTela::Tipo::Imagem)
      continue;
    const TipoControle tipo = TipoDoControle(qobject_cast<QCheckBox*>(l.controle) != nullptr,
                                             l.controle->objectName(), a.letraChave, a.letraCampo);
    if (tipo == TipoControle::Lista)
      DefineEscolhaDaLista(l.controle, estado.editavel(tipo));
    else
      DefineEdicao(l.controle, estado.editavel(tipo));
  }
}

void PainelDetalhe::Novo() {
  const AbaDetalhe& a = aba();
  const QVector<int> caminhoPai =
      a.caminhoChavePai ? *a.caminhoChavePai : a.caminho.mid(0, a.caminho.size() - 1);
  const Conjunto* pai = janela_.nivel(caminhoPai);
  janela_.puxa(pai);
  if (!pai || pai->atual() < 0 || pai->valor(a.colunaChavePai).texto().isEmpty()) {
    Atencao(a.mensagemSemPai);
    return;
  }
  Conjunto* c = linhas();
  if (!c) {
    // The level above has no current row to hang the new one on.
    Atencao(a.mensagemSemLinhaPai.isEmpty() ? a.mensagemSemPai : a.mensagemSemLinhaPai);
    return;
  }
  if (a.escolherNovo) {
    novoEscolhido(*c);
    return;
  }
  c->novo();
  AtivaDesativa();
  janela_.foca(a.focoNovo);
}

void PainelDetalhe::novoEscolhido(Conjunto& c) {
  const AbaDetalhe& a = aba();
  const auto fim = qScopeGuard([this, &a] {
    AtivaDesativa();
    janela_.foca(QStringLiteral("Botao_Novo") + a.sufixo);
  });
  const QString codigo = a.escolherNovo(janela_);
  if (codigo.isEmpty() || (a.verificarEscolha && !a.verificarEscolha(janela_, codigo))) return;
  c.novo();
  try {
    c.definir(a.colunaEscolhida, codigo);
    c.postar();
  } catch (const ErroPostagem& erro) {
    c.cancelar();
    Atencao(MensagemDaRecusa(erro, janela_.ligacoes_));
  } catch (...) {
    c.cancelar();
    throw;
  }
}

void PainelDetalhe::Salvar() {
  const AbaDetalhe& a = aba();
  Conjunto* c = linhas();
  if (!c || !c->editando()) return;
  janela_.puxa(c);
  if (janela_.valorRecusado(*c)) return;
  if (a.verificarAntesSalvar && !a.verificarAntesSalvar(janela_, *c)) return;
  try {
    c->postar();
  } catch (const ErroPostagem& erro) {
    Atencao(MensagemDaRecusa(erro, janela_.ligacoes_));
    return;
  }
  AtivaDesativa();
  janela_.foca(QStringLiteral("Botao_Novo") + a.sufixo);
}

void PainelDetalhe::Alterar() {
  Conjunto* c = linhas();
  if (!c || c->vazio()) return;
  c->alterar();
  AtivaDesativa();
  janela_.foca(aba().focoAlterar);
}

void PainelDetalhe::Cancelar() {
  if (Conjunto* c = linhas()) c->cancelar();
  AtivaDesativa();
  janela_.foca(QStringLiteral("Botao_Novo") + aba().sufixo);
}

void PainelDetalhe::Excluir() {
  const AbaDetalhe& a = aba();
  Conjunto* c = linhas();
  if (!c || c->vazio()) {
    Atencao(kMsgSelecione);
    return;
  }
  // A stored row that others name stays, as the master's does.
  if (ExclusaoImpedida(*c, kMsgExclusaoCancelada)) return;
  if (!a.confirmarExclusao || Confirma(kMsgConfirmaExclusao)) {
    try {
      c->excluir();
    } catch (const std::exception&) {
      Atencao(kMsgExclusaoCancelada);
    }
  }
  AtivaDesativa();
  janela_.foca(QStringLiteral("Botao_Novo") + a.sufixo);
  if (a.depoisExcluir) a.depoisExcluir(janela_);
}

}  // namespace cad
