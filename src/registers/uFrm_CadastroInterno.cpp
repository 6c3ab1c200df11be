#include "registers/uFrm_CadastroInterno.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <stdexcept>

#include "app/janelas/uControles.h"
#include "app/nucleo/Mensagens.h"
#include "registers/ControlesCadastro.h"
#include "registers/LogCadastros.h"

namespace cad::interno {

QPushButton* Botao(const QString& nome, const QString& texto, QWidget* pai) {
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(nome);
  b->setAutoDefault(false);
  return b;
}

QString MensagemObrigatorio(const QString& nome) {
  return QStringLiteral("Campo %1 com preenchimento obrigatório!").arg(nome);
}

namespace {

// The caption the form shows above the column's control: its label without the colon,
// else the name the required-field check gives it.
QString NomeNaTela(const ErroPostagem& erro, const LigacaoCampos& ligacoes) {
  for (const LigacaoCampos::Ligacao& l : ligacoes.ligacoes()) {
    if (l.campo.somenteLeitura || l.campo.coluna.compare(erro.coluna(), Qt::CaseInsensitive) != 0)
      continue;
    if (erro.nivel() && l.nivel && l.nivel() != erro.nivel()) continue;
    if (const QString nome = cad::NomeNaTela(l.campo); !nome.isEmpty()) return nome;
  }
  return {};
}

}  // namespace

QString MensagemDaRecusa(const ErroPostagem& erro, const LigacaoCampos* ligacoes) {
  if (erro.motivo() == ErroPostagem::Motivo::ValorInvalido) {
    const QString nome = ligacoes ? NomeNaTela(erro, *ligacoes) : QString();
    // Only an identifier is refused for the files: a rate above 100 or a band out of order is
    // refused for what the table means by it.
    return QStringLiteral("Atenção, campo %1 inválido: %2. %3")
        .arg(nome.isEmpty() ? erro.coluna() : nome, erro.mensagem(),
             erro.deIdentificador() ? QStringLiteral("Nenhum arquivo o aceitaria; corrija-o.")
                                    : QStringLiteral("Corrija-o para salvar."));
  }
  if (erro.motivo() == ErroPostagem::Motivo::ChaveRepetida) {
    const QString m = erro.mensagem().isEmpty() ? kMsgJaExiste : erro.mensagem();
    return erro.repetida().isEmpty() ? m
                                     : m + QStringLiteral("\nJá cadastrado: ") + erro.repetida();
  }
  if (!erro.mensagem().isEmpty()) return erro.mensagem();
  const QString nome = ligacoes ? NomeNaTela(erro, *ligacoes) : QString();
  if (!nome.isEmpty()) return MensagemObrigatorio(nome);
  // A required column no control shows: the clerk cannot fill it, the log says which.
  qCWarning(lcCadastros).noquote()
      << "Coluna obrigatória vazia sem campo na janela:" << erro.coluna();
  return kMsgObrigatorio;
}

Gravacao PostaEAplica(Conjunto& dados, const std::function<void()>& postarAntes,
                      bool chaveRepetidaJaExiste, const LigacaoCampos* ligacoes) {
  try {
    if (postarAntes) postarAntes();
    dados.postar();
  } catch (const ErroPostagem& erro) {
    Atencao(MensagemDaRecusa(erro, ligacoes));
    return Gravacao::PostagemRecusada;
  }
  // Not stored: a new row is still a new row, a changed one is still being changed.
  std::optional<bd::ErroBanco> erro;
  try {
    erro = dados.aplicar();
  } catch (const RecusaAplicacao& recusa) {
    dados.retomar();
    Atencao(recusa.texto());
    return Gravacao::AplicacaoFalhou;
  }
  if (erro) {
    dados.retomar();
    MostraFalhaDaAplicacao(
        dados, *erro, chaveRepetidaJaExiste && erro->chaveRepetida() ? kMsgJaExiste : kMsgConfusas);
    return Gravacao::AplicacaoFalhou;
  }
  return Gravacao::Gravada;
}

QTableView* Grade(const QString& nome, QWidget* pai) {
  auto* g = GradeSomenteLeitura(nome, nullptr, pai);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->verticalHeader()->hide();
  g->horizontalHeader()->setStretchLastSection(true);
  return g;
}

QWidget* CorpoDeCampos(const QString& nome, QWidget* pai,
                       const std::function<void(QWidget*)>& montar) {
  auto* corpo = new QWidget(pai);
  corpo->setObjectName(nome);
  if (montar)
    montar(corpo);
  else
    new QGridLayout(corpo);
  return corpo;
}

QWidget* ControleNoCorpo(const CampoTela& c, QWidget* corpo) {
  if (QWidget* w = corpo->findChild<QWidget*>(c.controle)) {
    TornaControleDeDados(w, c);
    return w;
  }
  auto* grid = qobject_cast<QGridLayout*>(corpo->layout());
  // A page laid out by its own hook must make every control of its fields.
  if (!grid)
    throw std::logic_error("control not laid out by its page: " + c.controle.toStdString());
  QWidget* w = CriaControle(c, corpo);
  PoeNoCorpo(corpo, w, c.tipo != CampoTela::Tipo::Marcacao ? c.rotulo : QString(), c.aoLadoDe,
             c.colunaAoLado, c.oculto);
  return w;
}

void PoeNoCorpo(QWidget* corpo, QWidget* w, const QString& rotulo, const QString& aoLadoDe,
                int coluna, bool rotuloOculto) {
  auto* grid = qobject_cast<QGridLayout*>(corpo->layout());
  if (!grid)
    throw std::logic_error("control not laid out by its page: " + w->objectName().toStdString());
  int linha = grid->rowCount(), col = 0;
  bool comRotulo = !rotulo.isEmpty();
  const int i = aoLadoDe.isEmpty() ? -1 : grid->indexOf(corpo->findChild<QWidget*>(aoLadoDe));
  if (i >= 0) {
    int l = 0, c = 0, ls = 0, cs = 0;
    grid->getItemPosition(i, &l, &c, &ls, &cs);
    linha = l;
    col = c + coluna;
    // Beside a control, the label goes in the row of that control's label, when it has one.
    comRotulo = comRotulo && linha > 0;
    if (comRotulo) --linha;
  }
  if (comRotulo) {
    auto* r = new QLabel(rotulo, corpo);
    r->setBuddy(w);
    if (rotuloOculto) r->hide();
    grid->addWidget(r, linha++, col);
  }
  grid->addWidget(w, linha, col);
}

}  // namespace cad::interno
