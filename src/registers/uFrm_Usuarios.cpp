#include "registers/uFrm_Usuarios.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <iterator>
#include <tuple>

#include "app/janelas/uCampoSenha.h"
#include "app/janelas/uFiltrosTecla.h"
#include "app/naturezas/Colunas.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uGlobalRotinas.h"
#include "app/nucleo/uMenuPrincipal.h"
#include "app/nucleo/uSenhas.h"
#include "registers/ControlesCadastro.h"
#include "registers/ProtocoloProcura.h"
#include "registers/uFrm_Cadastro.h"

namespace cad {

namespace {

// The levels of the rows: the user, its grants, its cost centres.
const QVector<int> kAcessos = {0};
const QVector<int> kCentros = {1};

// A password is at most as long as the column held it before the upgrade widened it for
// the stored digest.
int larguraSenha() {
  return colunas::Procura(QStringLiteral("USUARIOS"), QStringLiteral("SENHA"))->tamanhoOriginal;
}

// The three check lists of grantable titles, by right class, with their pop-up menus.
struct ListaTitulos {
  const char* objeto;
  const char16_t* rotulo;
  int classe;
  const char* liberar;   // "Liberar todos"
  const char* bloquear;  // "Bloquear todos"
};
constexpr ListaTitulos kListas[] = {
    {"clbCadastros", u"Cadastros", 1, "LiberartodososCadastros1", "BloqueartodososCadastros1"},
    {"clbRelatorios", u"Relatórios", 2, "MenuItem1", "MenuItem2"},
    {"clbOutros", u"Outros", 3, "MenuItem3", "MenuItem4"},
};

QString latin1(const char* s) {
  return QString::fromLatin1(s);
}

QListWidget* lista(const TFrm_Cadastro& f, const ListaTitulos& l) {
  return f.findChild<QListWidget*>(latin1(l.objeto));
}

QLineEdit* campoSenha(const TFrm_Cadastro& f, const char* nome) {
  return f.findChild<QLineEdit*>(latin1(nome));
}

void marcaTodos(QListWidget* l, bool marcado) {
  for (int i = 0; i < l->count(); ++i)
    l->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

// Botao_Liberacao: each list gets the titles of its class from the menu table, unchecked,
// in menu order (hidden items too; a caption several items share once per item). The lists
// are not emptied first.
void preencheListas(TFrm_Cadastro& f) {
  for (const ListaTitulos& l : kListas) {
    QListWidget* w = lista(f, l);
    for (const QString& titulo : TitulosDaClasse(l.classe)) {
      auto* item = new QListWidgetItem(titulo, w);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Unchecked);
    }
  }
}

// Botao_Liberacao_Limpar.
void limpaListas(TFrm_Cadastro& f) {
  for (const ListaTitulos& l : kListas)
    lista(f, l)->clear();
}

// Botao_Liberacao_BD: every line whose text is a granted title, exactly, is checked.
void carregaConcessoes(TFrm_Cadastro& f) {
  const Conjunto* acessos = f.nivel(kAcessos);
  if (!acessos) return;
  QSet<QString> titulos;
  for (int i = 0; i < acessos->quantidade(); ++i)
    titulos.insert(acessos->valor(i, QStringLiteral("TITULO")).texto());
  for (const ListaTitulos& l : kListas) {
    QListWidget* w = lista(f, l);
    for (int i = 0; i < w->count(); ++i)
      if (titulos.contains(w->item(i)->text())) w->item(i)->setCheckState(Qt::Checked);
  }
}

// The lists take clicks and their pop-up menus only while a user is inserted or edited;
// browsing, they only show.
void defineEdicaoListas(TFrm_Cadastro& f, bool editavel) {
  for (const ListaTitulos& l : kListas) {
    QListWidget* w = lista(f, l);
    for (int i = 0; i < w->count(); ++i)
      w->item(i)->setFlags(editavel ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable
                                    : Qt::ItemIsEnabled);
    for (QAction* a : w->actions())
      a->setEnabled(editavel);
    DefineEdicao(w, editavel);
  }
}

// The lists afresh, with the current user's grants checked (empty without a user).
void mostraConcessoes(TFrm_Cadastro& f) {
  limpaListas(f);
  if (f.dados().vazio()) return;
  preencheListas(f);
  carregaConcessoes(f);
}

// Browsing, the lists show the grants of the user shown, read only: the clerk sees what a
// user may open as soon as he is picked, not only on Alterar.
void mostraNavegando(TFrm_Cadastro& f) {
  if (f.dados().estado() != Estado::Navegando) return;
  mostraConcessoes(f);
  defineEdicaoListas(f, false);
}

// Botao_Liberacao_GD: the user's grants become the checked lines, registers first, then
// reports, then procedures, numbered from 1; they are written with the user row.
void gravaConcessoes(TFrm_Cadastro& f) {
  Conjunto* acessos = f.nivel(kAcessos);
  if (!acessos) return;
  while (!acessos->vazio()) {
    acessos->irPara(0);
    acessos->excluir();
  }
  int contador = 0;
  for (const ListaTitulos& l : kListas) {
    const QListWidget* w = lista(f, l);
    for (int i = 0; i < w->count(); ++i) {
      if (w->item(i)->checkState() != Qt::Checked) continue;
      acessos->novo();
      acessos->definir(QStringLiteral("ACESSO"), QString::number(++contador));
      acessos->definir(QStringLiteral("TITULO"), w->item(i)->text());
      acessos->postar();
    }
  }
}

bool recusa(const QString& motivo) {
  Atencao(QStringLiteral("Atenção, procedimento cancelado! ") + motivo);
  return false;
}

// Salvar, after the all-zero code: the required values, the password pair, then the grants
// and the password's hash go into the row that the template posts and applies.
bool verificaAntesSalvar(TFrm_Cadastro& f) {
  Conjunto& d = f.dados();
  if (d.texto(QStringLiteral("IDUSUARIO")).isEmpty())
    return recusa(QStringLiteral("Informe Código do Usuário"));
  if (d.texto(QStringLiteral("USUARIO")).isEmpty())
    return recusa(QStringLiteral("Informe Nome do Usuário"));
  if (d.texto(QStringLiteral("CPF")).isEmpty()) return recusa(QStringLiteral("Informe CPF"));
  const QString senha = campoSenha(f, "C3")->text();
  const QString confirma = campoSenha(f, "C4")->text();
  // Editing a user, an empty pair keeps the stored password; blanks are no password.
  const bool mantem = d.estado() == Estado::Editando && senha.isEmpty() && confirma.isEmpty();
  QString hash;
  if (!mantem) {
    if (SenhaEmBranco(senha)) return recusa(QStringLiteral("Informe Senha"));
    if (SenhaEmBranco(confirma)) return recusa(QStringLiteral("Informe Confirma Senha"));
    if (senha != confirma) return recusa(QStringLiteral("Confirmção não bate com Senha"));
    hash = GeraHashSenha(senha);
    // A database whose schema was not brought up to date still has the old, narrow column,
    // and a cut hash would lock the user out.
    const bd::InfoColuna* info = d.info(QStringLiteral("SENHA"));
    if (info && info->tamanho > 0 && info->tamanho < hash.size())
      return recusa(QStringLiteral("Atualize o banco de dados antes de gravar senhas."));
  }
  gravaConcessoes(f);
  if (!mantem) d.definir(QStringLiteral("SENHA"), hash);
  d.definir(QStringLiteral("CONFIRMA"), bd::Valor());
  return true;
}

// The password edits are no field of the row: they are editable while a user is inserted
// or edited, and emptied whenever the row is only browsed, so that what was typed never
// outlives its save or cancel.
void ativaSenhas(TFrm_Cadastro& f) {
  const bool editando = f.dados().editando();
  for (const char* nome : {"C3", "C4"}) {
    QLineEdit* e = campoSenha(f, nome);
    if (!editando) e->clear();
    DefineEdicao(e, editando);
  }
}

// The CPF is a key, typed when a user is inserted. A user stored without one (as the
// installation's first user may be) gets it typed once, on Alterar: Salvar asks for it.
void ativaCpf(TFrm_Cadastro& f) {
  const Conjunto& d = f.dados();
  if (d.estado() == Estado::Editando &&
      SomenteNumeros(d.valorGuardado(QStringLiteral("CPF")).texto()).isEmpty())
    DefineEdicao(f.controle(QStringLiteral("K2")), true);
}

// After every toggle: the password pair and the CPF with the row, the lists showing the
// browsed user's grants or, while a user is inserted or edited, taking clicks.
void aoAtivarDesativar(TFrm_Cadastro& f) {
  ativaSenhas(f);
  ativaCpf(f);
  if (f.dados().editando())
    defineEdicaoListas(f, true);
  else
    mostraNavegando(f);
}

QLineEdit* novoCampoSenha(QWidget* pai, const char* nome) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(latin1(nome));
  e->setMaxLength(larguraSenha());
  MostraSenhaComArroba(e);
  e->setValidator(new ValidadorMaiusculas(e));
  DefineEdicao(e, false);
  return e;
}

QListWidget* novaLista(QWidget* pai, const ListaTitulos& l) {
  auto* w = new QListWidget(pai);
  w->setObjectName(latin1(l.objeto));
  w->setContextMenuPolicy(Qt::ActionsContextMenu);
  // Long lists: room for a good part of them in sight.
  w->setMinimumHeight(320);
  for (const auto& [nome, legenda, marcado] :
       {std::tuple{l.liberar, QStringLiteral("Liberar todos"), true},
        std::tuple{l.bloquear, QStringLiteral("Bloquear todos"), false}}) {
    auto* a = new QAction(legenda, w);
    a->setObjectName(latin1(nome));
    QObject::connect(a, &QAction::triggered, w, [w, marcado] { marcaTodos(w, marcado); });
    w->addAction(a);
  }
  return w;
}

// The Cadastro tab: the user's fields in three columns, the password pair, and the three
// check lists under them.
void montaCadastro(TFrm_Cadastro& f, QWidget* corpo, const QVector<CampoTela>& campos) {
  auto* grade = new QGridLayout(corpo);
  auto poe = [&](QWidget* w, const QString& rotulo, int linha, int coluna) {
    auto* r = new QLabel(rotulo, corpo);
    r->setBuddy(w);
    grade->addWidget(r, linha, coluna);
    grade->addWidget(w, linha + 1, coluna);
  };
  auto doCampo = [&](const char* controle, int linha, int coluna) {
    for (const CampoTela& c : campos)
      if (c.controle == latin1(controle)) poe(CriaControle(c, corpo), c.rotulo, linha, coluna);
  };
  doCampo("K1", 0, 0);
  doCampo("C1", 0, 1);
  doCampo("K2", 0, 2);
  poe(novoCampoSenha(corpo, "C3"), QStringLiteral("Senha"), 2, 0);
  poe(novoCampoSenha(corpo, "C4"), QStringLiteral("Confirma Senha"), 2, 1);
  doCampo("C5", 2, 2);
  int coluna = 0;
  for (const ListaTitulos& l : kListas)
    poe(novaLista(corpo, l), QString::fromUtf16(l.rotulo), 4, coluna++);
  grade->setColumnStretch(1, 1);

  const std::tuple<const char*, const char16_t*, void (*)(TFrm_Cadastro&)> ocultos[] = {
      {"Botao_Liberacao", u"Liberação  ", preencheListas},
      {"Botao_Liberacao_Limpar", u"Liberação Limpar ", limpaListas},
      {"Botao_Liberacao_BD", u"Liberação  Busca Dados", carregaConcessoes},
      {"Botao_Liberacao_GD", u"Liberação Grava Dados", gravaConcessoes},
  };
  for (const auto& [nome, legenda, acao] : ocultos) {
    auto* b = new QPushButton(QString::fromUtf16(legenda), corpo);
    b->setObjectName(latin1(nome));
    b->hide();
    QObject::connect(b, &QPushButton::clicked, &f, [&f, acao] { acao(f); });
  }
}

// Cost centres tab, Novo: the centre picked in its lookup joins the user's, refused when
// the user has it already.
// Rows of a user kept in a table of their own: the user's code and `chave` make the key.
DescricaoConjunto detalheDoUsuario(const QString& tabela, const QString& chave,
                                   const QString& outra = {}) {
  DescricaoConjunto d;
  d.tabela = tabela;
  d.sql = QStringLiteral(
              "SELECT D.IDUSUARIO, D.%2%3 FROM %1 D WHERE D.IDUSUARIO = :IDUSUARIO "
              "ORDER BY D.%2")
              .arg(tabela, chave, outra.isEmpty() ? QString() : QStringLiteral(", D.") + outra);
  d.chave = QStringList{QStringLiteral("IDUSUARIO"), chave};
  d.ligacao = {{QStringLiteral("IDUSUARIO"), QStringLiteral("IDUSUARIO")}};
  return d;
}

}  // namespace

DescricaoCadastro DescricaoUsuarios() {
  DescricaoConjunto acessos = detalheDoUsuario(QStringLiteral("USUARIOS_ACESSOS"),
                                               QStringLiteral("ACESSO"), QStringLiteral("TITULO"));
  DescricaoConjunto centros =
      detalheDoUsuario(QStringLiteral("USUARIOS_CENTROS"), QStringLiteral("IDCENTRO"));
  centros.chaveUnica = true;
  centros.mensagemDuplicada = QStringLiteral("Atenção, centro de custos já faz parte da base");

  DescricaoCadastro d;
  d.classe = QStringLiteral("TFrm_Usuarios");
  d.titulo = QStringLiteral("Usuários");
  d.dados.tabela = QStringLiteral("USUARIOS");
  // SENHA holds the password's hash, written when a new password is typed; no control
  // shows it.
  d.dados.sql = QStringLiteral(
      "SELECT A.IDUSUARIO, A.USUARIO, A.CPF, A.SENHA, A.CONFIRMA, A.NIVEL, A.DIGITADO, "
      "A.ULTIMO FROM USUARIOS A WHERE A.IDUSUARIO=:UM");
  d.dados.chave = QStringList{QStringLiteral("IDUSUARIO")};
  PreencheComZeros(d.dados, {QStringLiteral("IDUSUARIO")});
  // The first level as the list offers it, in capitals.
  d.dados.valoresIniciais.insert(QStringLiteral("NIVEL"), QStringLiteral("INICIANTE"));
  // A CPF whose check digits are wrong is refused as it is typed, and emptied.
  d.dados.conferirAoMudar = {{QStringLiteral("CPF"), QStringLiteral("CPF incorreto!")}};
  d.dados.detalhes = {acessos, centros};
  d.primeiraChave = [] { return bd::Parametros{{QStringLiteral("UM"), QStringLiteral("0001")}}; };
  d.colunaChave = QStringLiteral("IDUSUARIO");
  d.codigoInvalido = QStringLiteral("0000");

  CampoTela cpf(QStringLiteral("K2"), QStringLiteral("CPF"), QStringLiteral("C P F"));
  cpf.mascara = MascaraDaColuna(QStringLiteral("USUARIOS"), QStringLiteral("CPF"));
  CampoTela nivel(QStringLiteral("C5"), QStringLiteral("NIVEL"), QStringLiteral("Nível"),
                  CampoTela::Tipo::Lista);
  nivel.itens = {QStringLiteral("INICIANTE"), QStringLiteral("MÉDIO"), QStringLiteral("EXPERIENTE"),
                 QStringLiteral("AVANÇADO")};
  d.campos = {
      CampoTela(QStringLiteral("K1"), QStringLiteral("IDUSUARIO"), QStringLiteral("Código")),
      CampoTela(QStringLiteral("C1"), QStringLiteral("USUARIO"), QStringLiteral("Usuário")), cpf,
      nivel};
  d.montarCadastro = [campos = d.campos](TFrm_Cadastro& f, QWidget* corpo) {
    montaCadastro(f, corpo, campos);
  };

  d.sqlPesquisa = QStringLiteral(
      "SELECT A.IDUSUARIO, UPPER(A.USUARIO) AS USUARIO, UPPER(A.CPF) AS CPF, "
      "UPPER(A.NIVEL) AS NIVEL FROM USUARIOS A ORDER BY A.IDUSUARIO");
  d.colunasPesquisa = {{QStringLiteral("IDUSUARIO"), QStringLiteral("Código")},
                       {QStringLiteral("USUARIO"), QStringLiteral("Usuário")},
                       {QStringLiteral("CPF"), QStringLiteral("C P F ")},
                       {QStringLiteral("NIVEL"), QStringLiteral("Nível")}};
  d.preencherNaPesquisa.insert(QStringLiteral("IDUSUARIO"),
                               d.dados.preencherComZeros.value(QStringLiteral("IDUSUARIO")));
  d.sqlPesquisaComposta = QStringLiteral("SELECT IDUSUARIO, USUARIO, CPF, NIVEL FROM USUARIOS");
  d.colunasPesquisaComposta = d.colunasPesquisa;

  AbaDetalhe aba;
  aba.objeto = QStringLiteral("Centros");
  aba.titulo = QStringLiteral("Centros de Custos");
  aba.caminho = kCentros;
  aba.colunasGrade = {{QStringLiteral("IDUSUARIO"), QStringLiteral("Usuário")},
                      {QStringLiteral("IDCENTRO"), QStringLiteral("Centro de Custos")}};
  aba.botaoSalvar = aba.botaoAlterar = aba.botaoCancelar = false;
  aba.colunaChavePai = QStringLiteral("IDUSUARIO");
  aba.mensagemSemPai = QStringLiteral(
      "Atenção, primeiro cadastre o usuário para em seguida cadastrar os centros de custos");
  // The centre is picked in the lookup; a centre already listed is refused by the level.
  aba.escolherNovo = [](TFrm_Cadastro& f) {
    return EscolheNaProcura(QStringLiteral("TFrm_ProcuraCentros"), &f).codigo;
  };
  aba.colunaEscolhida = QStringLiteral("IDCENTRO");
  aba.montar = [](TFrm_Cadastro&, QWidget* painel) {
    auto* grade = new QGridLayout(painel);
    grade->addWidget(new QLabel(QStringLiteral("Centros de Custos do Usuário ( + )"), painel), 0,
                     0);
  };
  d.abas = {aba};

  d.verificarAntesSalvar = verificaAntesSalvar;
  // A new user starts with every title unchecked; an edited one with its grants.
  d.depoisNovo = [](TFrm_Cadastro& f) {
    limpaListas(f);
    preencheListas(f);
  };
  d.depoisAlterar = mostraConcessoes;
  d.depoisSalvar = [](TFrm_Cadastro&) { Global.AcessosAlterados = true; };
  d.depoisAtivaDesativa = aoAtivarDesativar;
  d.aoMudarDados = mostraNavegando;
  // Enter from the CPF goes through the password pair to the level, then to Salvar.
  d.aoMostrar = [](TFrm_Cadastro& f) {
    const char* ordem[] = {"K2", "C3", "C4", "C5", "Botao_Salvar"};
    for (std::size_t i = 0; i + 1 < std::size(ordem); ++i)
      QWidget::setTabOrder(f.controle(latin1(ordem[i])), f.controle(latin1(ordem[i + 1])));
  };
  return d;
}

}  // namespace cad
