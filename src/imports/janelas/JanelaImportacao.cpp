#include "imports/janelas/JanelaImportacao.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/dados/ErroFolha.h"
#include "app/janelas/uControles.h"
#include "app/janelas/uMedidor.h"
#include "app/nucleo/FimDaGravacao.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "imports/ComumImportacoes.h"
#include "imports/LogImportacoes.h"
#include "registers/ModeloLinhas.h"

namespace {

// A statement's columns titled by their names.
QVector<cad::ColunaPesquisa> colunas(const QStringList& nomes) {
  QVector<cad::ColunaPesquisa> r;
  for (const QString& n : nomes)
    r.append({n, n});
  return r;
}

}  // namespace

JanelaImportacao::JanelaImportacao(QWidget* dono, const QString& titulo, const QString& rotulo)
    : JanelaDeExecucao(dono) {
  setWindowTitle(titulo);
  corpo_ = new QVBoxLayout(this);
  Senha = adicionaSenha(corpo_, '*');
  LImporta = new QLabel(rotulo, this);
  LImporta->setObjectName(QStringLiteral("LImporta"));
  corpo_->addWidget(LImporta);
  Gauge1 = CriaMedidor(this);
  corpo_->addWidget(Gauge1);
}

void JanelaImportacao::terminaBotoes(const char* nomeExecuta, const QString& legendaExecuta,
                                     const char* nomeFecha, const QString& legendaFecha) {
  executa = NovoBotao(nomeExecuta, legendaExecuta, this);
  fecha = NovoBotao(nomeFecha, legendaFecha, this);
  adicionaBotoes(corpo_, executa, fecha);
}

bool JanelaImportacao::autorizado(const QStringList& apagadas) {
  if (!SenhaDeManutencaoConfere(Senha)) return false;
  return Confirma(imp::TextoConfirmacao(apagadas));
}

bool JanelaImportacao::roda(const QString& contexto, Trabalho trabalho,
                            const std::function<void()>& importa) {
  const Execucao execucao(*this, {executa, fecha});
  ZeraMedidor(Gauge1);
  FimDaGravacao fim;
  fim.trabalho = NomeDoTrabalho(trabalho);
  fim.naoGravado = FimDaImportacao().naoGravado;
  fim.refazer = QStringLiteral("importe de novo");
  return ExecutaGravacao(lcImportacoes, contexto, fim, importa);
}

FimDaGravacao FimDaImportacao() {
  FimDaGravacao fim;
  fim.trabalho = QStringLiteral("a importação");
  // Every import writes in one transaction.
  fim.naoGravado = QStringLiteral("Nenhum dado foi alterado: nada da importação foi gravado.");
  fim.refazer = QStringLiteral("importe de novo");
  return fim;
}

void JanelaImportacao::mostraRotulo(const QString& texto) {
  LImporta->setText(texto);
  LImporta->repaint();
}

void JanelaImportacao::adicionaGrades() {
  origem_ = new cad::ModeloLinhas({}, this);
  destino_ = new cad::ModeloLinhas({}, this);
  DBGrid1 = GradeSomenteLeitura(QStringLiteral("DBGrid1"), origem_, this);
  DBGrid2 = GradeSomenteLeitura(QStringLiteral("DBGrid2"), destino_, this);
  auto* linha = new QHBoxLayout;
  linha->addWidget(DBGrid1);
  linha->addWidget(DBGrid2);
  corpo_->addLayout(linha, 1);
}

imp::MostraLinhas JanelaImportacao::mostraLinhas() {
  return {[this](const imp::LinhasLidas& l) {
            origem_->definir(colunas(l.colunas), l.linhas);
            PintaMedidor(Gauge1, kCorMedidorCopiando);
          },
          [this](const imp::LinhasLidas& l) { destino_->definir(colunas(l.colunas), l.linhas); }};
}

void JanelaImportacao::limpaGrades() {
  origem_->definir({}, {});
  destino_->definir({}, {});
}
