#include "registers/uFrm_GrupoS.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSortFilterProxyModel>
#include <QTableView>

#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/FimDaGravacao.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "registers/CadastroModeloNovo.h"
#include "registers/ControlesCadastro.h"
#include "registers/LogCadastros.h"
#include "registers/ModeloConjunto.h"
#include "registers/ProtocoloProcura.h"
#include "registers/uFrm_Cadastro.h"
#include "registers/uFrm_CadastroInterno.h"

namespace cad {

namespace {

const QString kGrupoS = QStringLiteral("TFrm_GrupoS");
const QString kMembros = QStringLiteral("TFrm_GrupoSServidores");

// Puts the fields named by each row of `linhas` on the body, label over control, a row of
// the grid per line; the controls are made here, so that the window's own widgets can sit
// between them.
QGridLayout* poeCampos(TFrm_Cadastro& f, QWidget* corpo, const QVector<QStringList>& linhas) {
  auto* g = new QGridLayout(corpo);
  for (int l = 0; l < linhas.size(); ++l)
    for (int c = 0; c < linhas[l].size(); ++c)
      for (const CampoTela& campo : f.descricao().campos) {
        if (campo.controle != linhas[l][c]) continue;
        QWidget* w = CriaControle(campo, corpo);
        auto* rotulo = new QLabel(campo.rotulo, corpo);
        rotulo->setBuddy(w);
        g->addWidget(rotulo, 2 * l, c);
        g->addWidget(w, 2 * l + 1, c);
      }
  return g;
}

// The grid of the member list: every member of the group, sortable by a title click; a
// click makes the row the current one.
void montaGradeMembros(TFrm_Cadastro& f, QGridLayout* g, int linha) {
  auto* grade = interno::Grade(QStringLiteral("DBGrid1"), g->parentWidget());
  auto* modelo =
      new ModeloConjunto([&f] { return &f.dados(); },
                         {{QStringLiteral("IDSERVIDOR"), QStringLiteral("Cód. Servidor")},
                          {QStringLiteral("SERVIDOR"), QStringLiteral("Servidor")}},
                         grade);
  auto* ordem = new QSortFilterProxyModel(grade);
  ordem->setSourceModel(modelo);
  grade->setModel(ordem);
  grade->setSortingEnabled(false);
  QObject::connect(grade->horizontalHeader(), &QHeaderView::sectionClicked, grade,
                   [ordem](int c) { ordem->sort(c, Qt::AscendingOrder); });
  QObject::connect(grade, &QTableView::clicked, grade, [&f, ordem](const QModelIndex& i) {
    if (!f.dados().editando() && i.isValid()) f.dados().irPara(ordem->mapToSource(i).row());
  });
  g->addWidget(grade, linha, 0, 1, g->columnCount());
}

QTableView* gradeMembros(TFrm_Cadastro& f) {
  return f.findChild<QTableView*>(QStringLiteral("DBGrid1"));
}

// The grid shows the rows as they are now and selects the current one.
void mostraMembros(TFrm_Cadastro& f) {
  QTableView* grade = gradeMembros(f);
  if (!grade) return;
  auto* ordem = static_cast<QSortFilterProxyModel*>(grade->model());
  static_cast<ModeloConjunto*>(ordem->sourceModel())->atualizar();
  const int atual = f.dados().atual();
  if (atual >= 0)
    grade->selectRow(ordem->mapFromSource(ordem->sourceModel()->index(atual, 0)).row());
}

// After a save, a cancel or a delete the list is read again from the database.
void releMembros(TFrm_Cadastro& f) {
  f.dados().recarregar();
  f.AtivaDesativa();
}

}  // namespace

DescricaoCadastro DescricaoGrupoS() {
  DescricaoCadastro d = DescricaoModeloNovo({kGrupoS, QStringLiteral("Grupo de Servidores"),
                                             QStringLiteral("GRUPOS"), QStringLiteral("IDGRUPO"),
                                             QStringLiteral("GRUPO"), QStringLiteral("Grupo")});
  d.codigoInvalido = QStringLiteral("000");
  d.confirmarExclusao = false;
  d.montarCadastro = [](TFrm_Cadastro& f, QWidget* corpo) {
    QGridLayout* g = poeCampos(f, corpo, {{QStringLiteral("ddd")}, {QStringLiteral("C1J")}});
    auto* servidores =
        interno::Botao(QStringLiteral("BitBtn5"), QStringLiteral("&Servidores"), corpo);
    g->addWidget(servidores, 4, 0, Qt::AlignLeft);
    QObject::connect(servidores, &QPushButton::clicked, &f, [&f] {
      ExecutaMostrandoFalha(lcCadastros, f.descricao().titulo, [&f] { AbreMembrosDoGrupo(f); });
    });
  };
  return d;
}

void AbreMembrosDoGrupo(TFrm_Cadastro& grupos) {
  if (grupos.dados().editando()) {
    Atencao(QStringLiteral("Atenção, primeiro conclua digitação!"));
    return;
  }
  const QString grupo = grupos.dados().texto(QStringLiteral("IDGRUPO"));
  if (grupo.isEmpty()) {
    Atencao(QStringLiteral("Atenção, primeiro selecione ou cadastre algum Registro!"));
    return;
  }
  Global.IdGrupoMembros = grupo;
  {
    // The member list lives while it is shown; its instance is emptied however it ends.
    QPointer<QDialog>& instancia = RegistroDeJanelas::instancia(kMembros);
    if (!instancia) instancia = RegistroDeJanelas::criaJanela(kMembros, &grupos);
    const auto libera = qScopeGuard([] {
      QPointer<QDialog>& i = RegistroDeJanelas::instancia(kMembros);
      delete i.data();
      i.clear();
    });
    if (auto* membros = qobject_cast<TFrm_Cadastro*>(instancia.data())) membros->AtivaDesativa();
    instancia->exec();
  }
  try {
    grupos.AbreRegistro({{QStringLiteral("UM"), grupo}});
  } catch (const std::exception& e) {
    RegistraFalha(lcCadastros, grupos.descricao().titulo, e);
    // A lost connection is told as lost, not as a failure of the group.
    if (CausaDe(e) == CausaDaFalha::ConexaoPerdida)
      MostraFalha(e);
    else
      Atencao(QStringLiteral("Não conseguiu"));
  }
}

DescricaoCadastro DescricaoGrupoSServidores() {
  DescricaoCadastro d;
  d.classe = kMembros;
  d.titulo = QStringLiteral("Servidores");
  d.modelo = Modelo::Novo;
  d.tituloCadastro = QStringLiteral("Servidores");
  d.comPesquisa = false;
  DescricaoConjunto& m = d.dados;
  m.tabela = QStringLiteral("GRUPOSSERVIDORES");
  m.sql = QStringLiteral(
      "SELECT A.IDGRUPO, A.IDSERVIDOR, A.DIGITADO, A.ALTERADO, B.GRUPO, C.SERVIDOR FROM "
      "GRUPOSSERVIDORES A LEFT JOIN GRUPOS B ON B.IDGRUPO = A.IDGRUPO LEFT JOIN SERVIDORES C ON "
      "C.IDSERVIDOR = A.IDSERVIDOR WHERE A.IDGRUPO=:UM ORDER BY A.IDSERVIDOR");
  m.chave = QStringList{QStringLiteral("IDGRUPO"), QStringLiteral("IDSERVIDOR")};
  // A member code nobody has is kept as typed, with an empty name.
  m.codigoSemLinha = QStringList{QStringLiteral("IDSERVIDOR")};
  // An employee already listed in the group is refused when the row is posted.
  m.chaveUnica = true;
  m.colunaUltimo = QStringLiteral("ALTERADO");
  PreencheComZeros(m, {QStringLiteral("IDGRUPO"), QStringLiteral("IDSERVIDOR")});
  m.buscasNome = {
      {QStringLiteral("IDGRUPO"),
       QStringLiteral("SELECT X.GRUPO FROM GRUPOS X WHERE X.IDGRUPO = :CODIGO"),
       QStringLiteral("GRUPO")},
      {QStringLiteral("IDSERVIDOR"),
       QStringLiteral("SELECT X.SERVIDOR FROM SERVIDORES X WHERE X.IDSERVIDOR = :CODIGO"),
       QStringLiteral("SERVIDOR")}};
  m.aoInserir = [](Conjunto& c) { c.definir(QStringLiteral("IDGRUPO"), Global.IdGrupoMembros); };
  d.primeiraChave = [] { return bd::Parametros{{QStringLiteral("UM"), Global.IdGrupoMembros}}; };
  d.focoNovo = d.focoAlterar = QStringLiteral("K3");

  auto somenteLeitura = [](const char* controle, const char* coluna, const QString& rotulo) {
    CampoTela c(QString::fromLatin1(controle), QString::fromLatin1(coluna), rotulo);
    c.somenteLeitura = true;
    return c;
  };
  d.campos = {somenteLeitura("DDDDD", "IDGRUPO", QStringLiteral("Cód. Grupo")),
              somenteLeitura("DBEdit8", "GRUPO", QStringLiteral("Grupo")),
              CampoTela(QStringLiteral("K3"), QStringLiteral("IDSERVIDOR"),
                        QStringLiteral("Cód. Servidor")),
              somenteLeitura("DBEdit3", "SERVIDOR", QStringLiteral("Servidor"))};
  BotaoPesquisa servidor;
  servidor.objeto = QStringLiteral("SpeedButton17");
  servidor.legenda = QStringLiteral("...");
  servidor.coluna = QStringLiteral("IDSERVIDOR");
  servidor.escolher = [](TFrm_Cadastro& f) {
    return EscolheNaProcura(QStringLiteral("TFrm_ProcuraServidor"), &f).codigo;
  };
  servidor.mensagemNavegando = QStringLiteral("Atenção, primeiro clique em alterar.");
  // Closing the lookup without a choice leaves the member without an employee.
  servidor.limparSemEscolha = true;
  d.botoesPesquisa = {servidor};
  d.verificarObrigatorios = true;
  d.mensagemObrigatorioFixa = true;
  d.confirmarExclusao = false;
  d.rotuloUltimo = QStringLiteral("Última alteração realizada por :");

  d.montarCadastro = [](TFrm_Cadastro& f, QWidget* corpo) {
    QGridLayout* g = poeCampos(f, corpo,
                               {{QStringLiteral("DDDDD"), QStringLiteral("DBEdit8")},
                                {QStringLiteral("K3"), QString(), QStringLiteral("DBEdit3")}});
    g->addWidget(interno::Botao(QStringLiteral("SpeedButton17"), QStringLiteral("..."), corpo), 3,
                 1);
    montaGradeMembros(f, g, 4);
  };
  d.aoMudarDados = mostraMembros;
  // The current row cannot change while a member is typed.
  d.depoisAtivaDesativa = [](TFrm_Cadastro& f) {
    if (QTableView* grade = gradeMembros(f)) grade->setEnabled(!f.dados().editando());
  };
  d.depoisSalvar = d.depoisCancelar = d.depoisExcluir = releMembros;
  return d;
}

void RegistraCadastrosGrupoS() {
  RegistroDeJanelas::registrar(
      kGrupoS, [](QWidget* dono) { return new TFrm_Cadastro(DescricaoGrupoS(), dono); });
  RegistroDeJanelas::registrar(
      kMembros, [](QWidget* dono) { return new TFrm_Cadastro(DescricaoGrupoSServidores(), dono); });
}

}  // namespace cad
