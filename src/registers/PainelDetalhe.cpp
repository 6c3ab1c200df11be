#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "app/nucleo/Mensagens.h"
#include "registers/uFrm_Cadastro.h"
#include "registers/uFrm_CadastroInterno.h"

// The detail panels of the register window: a detail level's fields, grid and buttons.

using cad::CampoTela;
using cad::Conjunto;
using cad::Estado;
using namespace cad::interno;

QWidget* TFrm_Cadastro::montarPainelDetalhe(int k, QWidget* pai) {
  const cad::AbaDetalhe& a = d_.abas[k];
  auto* painel = new QWidget(pai);
  painel->setObjectName(a.objeto + QStringLiteral("_Painel"));
  paineisDetalhe_.append(painel);
  auto* v = new QVBoxLayout(painel);
  v->setContentsMargins(0, 0, 0, 0);
  const QVector<int> caminho = a.caminho;
  auto nivelDaAba = [this, caminho] { return nivel(caminho); };

  QWidget* corpo = CorpoDeCampos(
      a.objeto + QStringLiteral("_Campos"), painel,
      a.montar ? std::function<void(QWidget*)>([this, &a](QWidget* c) { a.montar(*this, c); })
               : nullptr);
  for (CampoTela c : a.campos) {
    c.caminho = caminho;
    ligacoes_->ligar(ControleNoCorpo(c, corpo), c, nivelDaAba,
                     cad::LigacaoCampos::Invalido::RecusaAoSalvar);
  }
  v->addWidget(corpo);

  auto* modelo = new cad::ModeloConjunto(nivelDaAba, a.colunasGrade, this);
  QTableView* g = Grade(a.grade, painel);
  g->setModel(modelo);
  v->addWidget(g, 1);
  modelosDetalhe_.append(modelo);
  gradesDetalhe_.append(g);
  connect(g, &QTableView::clicked, this, [this, nivelDaAba](const QModelIndex& i) {
    Conjunto* c = nivelDaAba();
    if (c && !c->editando()) c->irPara(i.row());
  });

  auto* botoes = new QHBoxLayout();
  const QString s = a.sufixo;
  auto cria = [&](bool existe, const char* nome, const char* texto, auto metodo) {
    if (!existe) return;
    QPushButton* b = Botao(QString::fromLatin1(nome) + s, QString::fromUtf8(texto), painel);
    botoes->addWidget(b);
    connect(b, &QPushButton::clicked, this,
            [this, k, metodo] { protegido([&] { (this->*metodo)(k); }); });
    if (qstrcmp(nome, "Botao_Novo") == 0) b->setToolTip(QStringLiteral("Inclui novo registro"));
  };
  cria(a.botaoNovo, "Botao_Novo", "&Novo", &TFrm_Cadastro::NovoDetalhe);
  cria(a.botaoSalvar, "Botao_Salvar", "&Salvar", &TFrm_Cadastro::SalvarDetalhe);
  cria(a.botaoAlterar, "Botao_Alterar", "&Alterar", &TFrm_Cadastro::AlterarDetalhe);
  cria(a.botaoCancelar, "Botao_Cancelar", "&Cancelar", &TFrm_Cadastro::CancelarDetalhe);
  cria(a.botaoExcluir, "Botao_Excluir", "&Excluir", &TFrm_Cadastro::ExcluirDetalhe);
  QPushButton* toggle = Botao(QStringLiteral("Botao_AtivaDesativa") + s,
                              QStringLiteral("Ativa/Desativa Campos"), painel);
  toggle->hide();
  connect(toggle, &QPushButton::clicked, this, [this, k] { AtivaDesativaDetalhe(k); });
  botoes->addStretch();
  v->addLayout(botoes);
  return painel;
}

void TFrm_Cadastro::AtivaDesativaDetalhe(int k) {
  const cad::AbaDetalhe& a = d_.abas[k];
  Conjunto* c = nivel(a.caminho);
  // Locked while the master row is only being browsed. A level with no parent row to hang
  // on (no class for a reference) still offers Novo, which says what is missing.
  const bool bloqueada = !dados_->editando();
  const Estado e = c ? c->estado() : Estado::Fechado;
  const bool navegando = e != Estado::Inserindo && e != Estado::Editando;
  auto hab = [&](const QString& nome, bool sim) {
    if (QWidget* w = paineisDetalhe_[k]->findChild<QWidget*>(nome + a.sufixo))
      w->setEnabled(!bloqueada && sim);
  };
  hab(QStringLiteral("Botao_Novo"), navegando);
  hab(QStringLiteral("Botao_Salvar"), !navegando);
  hab(QStringLiteral("Botao_Cancelar"), !navegando);
  hab(QStringLiteral("Botao_Alterar"), navegando && c && !c->vazio());
  hab(QStringLiteral("Botao_Excluir"), navegando && c && !c->vazio());
  // Only the controls bound to this level, by the panel's letters.
  for (const cad::LigacaoCampos::Ligacao& l : ligacoes_->ligacoes()) {
    if (l.campo.caminho != a.caminho || l.campo.somenteLeitura ||
        l.campo.tipo == CampoTela::Tipo::Imagem)
      continue;
    const QString n = l.controle->objectName();
    const QChar primeira = n.isEmpty() ? QChar() : n[0].toUpper();
    if (qobject_cast<QCheckBox*>(l.controle))
      cad::DefineEdicao(l.controle, !bloqueada && !navegando);
    else if (primeira == a.letraChave.toUpper())
      cad::DefineEdicao(l.controle, !bloqueada && e == Estado::Inserindo);
    else if (primeira == a.letraCampo.toUpper())
      cad::DefineEdicao(l.controle, !bloqueada && !navegando);
    else
      cad::DefineEscolhaDaLista(l.controle, !bloqueada && !navegando);
  }
}

void TFrm_Cadastro::NovoDetalhe(int k) {
  const cad::AbaDetalhe& a = d_.abas[k];
  const QVector<int> caminhoPai =
      a.caminhoChavePai ? *a.caminhoChavePai : a.caminho.mid(0, a.caminho.size() - 1);
  const Conjunto* pai = nivel(caminhoPai);
  ligacoes_->puxar(pai);
  if (!pai || pai->atual() < 0 || pai->valor(a.colunaChavePai).texto().isEmpty()) {
    Atencao(a.mensagemSemPai);
    return;
  }
  Conjunto* c = nivel(a.caminho);
  if (!c) {
    // The level above has no current row to hang the new one on.
    Atencao(a.mensagemSemLinhaPai.isEmpty() ? a.mensagemSemPai : a.mensagemSemLinhaPai);
    return;
  }
  if (a.escolherNovo) {
    NovoEscolhido(k, *c);
    return;
  }
  c->novo();
  AtivaDesativaDetalhe(k);
  foca(a.focoNovo);
}

void TFrm_Cadastro::NovoEscolhido(int k, Conjunto& c) {
  const cad::AbaDetalhe& a = d_.abas[k];
  const auto fim = qScopeGuard([this, k, &a] {
    AtivaDesativaDetalhe(k);
    foca(QStringLiteral("Botao_Novo") + a.sufixo);
  });
  const QString codigo = a.escolherNovo(*this);
  if (codigo.isEmpty() || (a.verificarEscolha && !a.verificarEscolha(*this, codigo))) return;
  c.novo();
  try {
    c.definir(a.colunaEscolhida, codigo);
    c.postar();
  } catch (const cad::ErroPostagem& erro) {
    c.cancelar();
    Atencao(erro.mensagem().isEmpty() ? kMsgJaExiste : erro.mensagem());
  } catch (...) {
    c.cancelar();
    throw;
  }
}

void TFrm_Cadastro::SalvarDetalhe(int k) {
  const cad::AbaDetalhe& a = d_.abas[k];
  Conjunto* c = nivel(a.caminho);
  if (!c || !c->editando()) return;
  ligacoes_->puxar(c);
  if (valorRecusado(*c)) return;
  if (a.verificarAntesSalvar && !a.verificarAntesSalvar(*this, *c)) return;
  try {
    c->postar();
  } catch (const cad::ErroPostagem& erro) {
    Atencao(erro.mensagem().isEmpty() ? kMsgJaExiste : erro.mensagem());
    return;
  }
  AtivaDesativaDetalhe(k);
  foca(QStringLiteral("Botao_Novo") + a.sufixo);
}

bool TFrm_Cadastro::valorRecusado(const Conjunto& nivel) {
  QWidget* w = ligacoes_->recusado(&nivel);
  if (!w) return false;
  // The row is not posted: a date that does not exist would be stored as no date at all.
  Atencao(kMsgJaExiste);
  mostraControle(w);
  return true;
}

void TFrm_Cadastro::AlterarDetalhe(int k) {
  Conjunto* c = nivel(d_.abas[k].caminho);
  if (!c || c->vazio()) return;
  c->alterar();
  AtivaDesativaDetalhe(k);
  foca(d_.abas[k].focoAlterar);
}

void TFrm_Cadastro::CancelarDetalhe(int k) {
  if (Conjunto* c = nivel(d_.abas[k].caminho)) c->cancelar();
  AtivaDesativaDetalhe(k);
  foca(QStringLiteral("Botao_Novo") + d_.abas[k].sufixo);
}

void TFrm_Cadastro::ExcluirDetalhe(int k) {
  const cad::AbaDetalhe& a = d_.abas[k];
  Conjunto* c = nivel(a.caminho);
  if (!c || c->vazio()) {
    Atencao(kMsgSelecione);
    return;
  }
  if (!a.confirmarExclusao || Confirma(kMsgConfirmaExclusao)) {
    try {
      c->excluir();
    } catch (const std::exception&) {
      Atencao(kMsgExclusaoCancelada);
    }
  }
  AtivaDesativaDetalhe(k);
  foca(QStringLiteral("Botao_Novo") + a.sufixo);
  if (a.depoisExcluir) a.depoisExcluir(*this);
}
