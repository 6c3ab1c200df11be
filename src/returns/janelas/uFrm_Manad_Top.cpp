#include "returns/janelas/uFrm_Manad_Top.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/dados/ErroFolha.h"
#include "app/janelas/uControles.h"
#include "app/janelas/uCores.h"
#include "app/janelas/uFimDaGeracao.h"
#include "app/janelas/uMedidor.h"
#include "app/janelas/uSubstituiArquivo.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uPerfilCliente.h"
#include "app/nucleo/udmPrincipal.h"
#include "returns/LogRetornos.h"

namespace {

const QString kTitulo = QStringLiteral("MANAD - MAnual Normativo dos Arquivos Digitais");

// The body's fields are not typed here: each comes from a key of the installation profile,
// read when the program starts.
struct CampoDoPerfil {
  QString manad::Cabecalho::*campo;
  const char* chave;
};
constexpr CampoDoPerfil kCamposDoPerfil[] = {
    {&manad::Cabecalho::cnpj, "OrgaoCNPJ"},
    {&manad::Cabecalho::orgao, "OrgaoNome"},
    {&manad::Cabecalho::codigoIbge, "OrgaoCodigoIBGE"},
    {&manad::Cabecalho::responsavel, "OrgaoResponsavel"},
    {&manad::Cabecalho::responsavelCpf, "OrgaoResponsavelCPF"},
};

// Where a profile key is set: its section of perfis.ini, in the program folder.
QString ondeNoPerfil(const char* chave) {
  return QStringLiteral("chave %1 da seção [%2] do arquivo %3")
      .arg(QString::fromLatin1(chave), SecaoPerfil(Global.CodigoCliente),
           QDir::toNativeSeparators(
               QDir(Global.PastaSistema).filePath(QString::fromLatin1(kArquivoPerfis))));
}

// Where an analyst's field is set: its key of section [manad] of clientes.ini.
QString ondeNoClientes(const char* chave) {
  return QStringLiteral("chave %1 da seção [manad] do arquivo %2")
      .arg(QString::fromLatin1(chave),
           QDir::toNativeSeparators(
               QDir(Global.PastaSistema).filePath(QStringLiteral("clientes.ini"))));
}

// The refusal of the header, followed, when what it refuses is a field of the profile (the
// one whose filling changes the refusal), by where that field is set.
QString comOrigem(const manad::Cabecalho& c, const QString& recusa) {
  for (const CampoDoPerfil& f : kCamposDoPerfil) {
    manad::Cabecalho preenchido = c;
    preenchido.*(f.campo) = QStringLiteral("X");
    if (manad::ConfereCabecalho(preenchido) == recusa) continue;
    return recusa + QStringLiteral(
                        "\n\nEsse campo não se digita nesta janela: vem da %1. Preencha-a e "
                        "abra o programa de novo.")
                        .arg(ondeNoPerfil(f.chave));
  }
  return recusa;
}

// The gauge's colour tells the clerk which block of rows is being written.
QColor corDoBloco(manad::Bloco bloco) {
  static const char* const nomes[manad::kBlocos] = {"clBlue", "clPurple", "clOlive", "clAqua",
                                                    "clFuchsia"};
  return CorOuPadrao(QString::fromLatin1(nomes[int(bloco)]), Qt::blue);
}

}  // namespace

TFrm_Manad_Top::TFrm_Manad_Top(QWidget* pai)
    : JanelaDeExecucao(pai), periodo_(Global.PeriodoFolha) {
  setObjectName(QStringLiteral("TFrm_Manad_Top"));
  setWindowTitle(kTitulo);
  // The file dialog does not ask about an existing file: the run asks once, naming its date,
  // after the data passed its checks.
  escolheCaminho = [this](const QString& proposto) {
    return QFileDialog::getSaveFileName(this, kTitulo, proposto, QStringLiteral("*.*"), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
  };
  auto* v = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  Data_01 = edicaoData("Data_01");
  f->addRow(QStringLiteral("Data Inicial"), Data_01);
  Data_02 = edicaoData("Data_02");
  f->addRow(QStringLiteral("Data Final"), Data_02);
  Campo1 = new QComboBox(this);
  Campo1->setObjectName(QStringLiteral("Campo1"));
  Campo1->addItems({QStringLiteral("61 - Solicitação de Auditor-Fiscal da Secretaria da Receita "
                                   "Previdenciária através de MPF"),
                    QStringLiteral("62 - Entrega na Secretaria da Receita Previdenciária - "
                                   "Movimento Anual de Órgão Público, conforme intimação"),
                    QStringLiteral("90 - Dados Internos UF")});
  f->addRow(QStringLiteral("Escolha Código da Finalidade"), Campo1);
  LNomeArquivo = new QLineEdit(QStringLiteral("MANAD_") + periodo_.aaaa(), this);
  LNomeArquivo->setObjectName(QStringLiteral("LNomeArquivo"));
  f->addRow(QStringLiteral("Nome do Arquivo :"), LNomeArquivo);
  LCNPJ = somenteLeitura("LCNPJ", Global.OrgaoCNPJ, ondeNoPerfil("OrgaoCNPJ"));
  f->addRow(QStringLiteral("CNPJ :"), LCNPJ);
  LOrgao = somenteLeitura("LOrgao", Global.OrgaoNome, ondeNoPerfil("OrgaoNome"));
  f->addRow(QStringLiteral("Órgão"), LOrgao);
  LCodigoIBGE =
      somenteLeitura("LCodigoIBGE", Global.OrgaoCodigoIBGE, ondeNoPerfil("OrgaoCodigoIBGE"));
  f->addRow(QStringLiteral("Código Município no IBGE"), LCodigoIBGE);
  LResponsavel =
      somenteLeitura("LResponsavel", Global.OrgaoResponsavel, ondeNoPerfil("OrgaoResponsavel"));
  f->addRow(QStringLiteral("Responsável"), LResponsavel);
  LResponsavelCPFCNPJ = somenteLeitura("LResponsavelCPFCNPJ", Global.OrgaoResponsavelCPF,
                                       ondeNoPerfil("OrgaoResponsavelCPF"));
  f->addRow(QStringLiteral("C P F / C N P J"), LResponsavelCPFCNPJ);
  v->addLayout(f);

  const manad::Analista a = manad::AnalistaInstalado(Global.PastaSistema);
  auto* grupo = new QGroupBox(QStringLiteral("Analista de Sistemas Responsável pela Folha"), this);
  auto* g = new QFormLayout(grupo);
  LAnalista_Nome = somenteLeitura("LAnalista_Nome", a.nome, ondeNoClientes("nome"));
  g->addRow(QStringLiteral("Analista"), LAnalista_Nome);
  LAnalista_Cargo = somenteLeitura("LAnalista_Cargo", a.cargo, ondeNoClientes("cargo"));
  g->addRow(QStringLiteral("Cargo"), LAnalista_Cargo);
  LAnalista_CNPJ = somenteLeitura("LAnalista_CNPJ", a.cnpj, ondeNoClientes("cnpj"));
  g->addRow(QStringLiteral("CNPJ"), LAnalista_CNPJ);
  LAnalista_CPF = somenteLeitura("LAnalista_CPF", a.cpf, ondeNoClientes("cpf"));
  g->addRow(QStringLiteral("CPF"), LAnalista_CPF);
  LAnalista_Fone = somenteLeitura("LAnalista_Fone", a.telefone, ondeNoClientes("telefone"));
  g->addRow(QStringLiteral("Telefone"), LAnalista_Fone);
  LAnalista_Fax = somenteLeitura("LAnalista_Fax", a.fax, ondeNoClientes("fax"));
  g->addRow(QStringLiteral("Fax"), LAnalista_Fax);
  LAnalista_Email = somenteLeitura("LAnalista_Email", a.email, ondeNoClientes("email"));
  g->addRow(QStringLiteral("E-mail"), LAnalista_Email);
  v->addWidget(grupo);

  Gauge1 = CriaMedidor(this);
  v->addWidget(Gauge1);
  Botao_Pesquisar = NovoBotao("Botao_Pesquisar", QStringLiteral("&Gerar Arquivo Manad"), this);
  Botao_Fechar = NovoBotao("Botao_Fechar", QStringLiteral("&Fechar"), this);
  adicionaBotoes(v, Botao_Pesquisar, Botao_Fechar);
  connect(Botao_Pesquisar, &QPushButton::clicked, this, &TFrm_Manad_Top::Botao_PesquisarClick);
}

QLineEdit* TFrm_Manad_Top::edicaoData(const char* nome) {
  QLineEdit* e = EdicaoData(nome, this);
  connect(e, &QLineEdit::editingFinished, this, [e] { ConfereDataAoSair(e, false); });
  return e;
}

QLineEdit* TFrm_Manad_Top::somenteLeitura(const char* nome, const QString& texto,
                                          const QString& origem) {
  QLineEdit* e = EdicaoSomenteLeitura(nome, this);
  e->setText(texto);
  e->setToolTip(QStringLiteral("Vem da ") + origem + QStringLiteral("; não se digita aqui."));
  return e;
}

void TFrm_Manad_Top::showEvent(QShowEvent* e) {
  Data_01->setText(QStringLiteral("01/01/") + periodo_.aaaa());
  Data_02->setText(QDate::currentDate().toString(kFormatoDataEdicao));
  JanelaDeExecucao::showEvent(e);
  Data_01->setFocus();
}

void TFrm_Manad_Top::keyPressEvent(QKeyEvent* e) {
  if (!EnterPassaAoSeguinte(this, e)) JanelaDeExecucao::keyPressEvent(e);
}

manad::Cabecalho TFrm_Manad_Top::cabecalho() const {
  manad::Cabecalho c;
  c.nomeArquivo = LNomeArquivo->text().trimmed();
  c.orgao = LOrgao->text();
  c.cnpj = LCNPJ->text();
  c.codigoIbge = LCodigoIBGE->text();
  c.uf = Global.OrgaoUF;
  c.responsavel = LResponsavel->text();
  c.responsavelCpf = LResponsavelCPFCNPJ->text();
  c.inicio = DataDaEdicao(Data_01);
  c.fim = DataDaEdicao(Data_02);
  c.finalidade = Campo1->currentText().left(2);
  c.analista = {LAnalista_Nome->text(), LAnalista_Cargo->text(), LAnalista_CNPJ->text(),
                LAnalista_CPF->text(),  LAnalista_Fone->text(),  LAnalista_Fax->text(),
                LAnalista_Email->text()};
  return c;
}

// Each block starts the gauge empty, in its own colour, scaled to the block's rows.
void TFrm_Manad_Top::comecaBloco(manad::Bloco bloco, int total) {
  PintaMedidor(Gauge1, corDoBloco(bloco));
  Gauge1->setRange(0, std::max(total, 1));
}

void TFrm_Manad_Top::Botao_PesquisarClick() {
  if (emExecucao()) return;
  const Execucao execucao(*this, {Botao_Pesquisar, Botao_Fechar});
  const manad::Cabecalho c = cabecalho();
  if (const auto recusa = manad::ConfereCabecalho(c)) {
    Atencao(comOrigem(c, *recusa));
    return;
  }
  const QString caminho = escolheCaminho(c.nomeArquivo + QStringLiteral(".txt"));
  if (caminho.isEmpty()) {
    Atencao(QStringLiteral("Atenção, geração cancelada!"));
    return;
  }
  ExecutaMostrandoFalha(lcRetornos, QStringLiteral("arquivo MANAD"), [&] {
    Gauge1->reset();
    const manad::Resultado r = manad::Gera(
        ConexaoPrincipal(), c, caminho,
        [this](manad::Bloco bloco, int feitos, int total) {
          if (feitos == 0) comecaBloco(bloco, total);
          MostraProgresso(Gauge1, feitos, total);
        },
        [&] { return ConfirmaSubstituirArquivo(caminho); });
    if (r.desistiu) return;
    if (r.gravado)
      AvisaFimNoArquivo(
          r.folhas, r.mensagem,
          {DasFolhasDe(c.inicio, c.fim),
           QStringLiteral("ele não tem nenhum registro de folha (K250) nem de lançamento (K300)")},
          caminho, r.pendencias);
    else if (r.recusado)
      Atencao(r.mensagem);
    else
      Erro(r.mensagem);
  });
}
