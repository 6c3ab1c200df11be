#include "support/JanelaPrincipalTeste.h"

#include <QDialog>
#include <QDir>
#include <QTest>

#include "app/dados/Conexao.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/uGlobal.h"
#include "registers/uFrm_Cadastro.h"
#include "shell/uRegistraJanelas.h"
#include "support/BancoTeste.h"
#include "support/SessaoTeste.h"

JanelaPrincipalTeste::JanelaPrincipalTeste(const QString& pasta) : anterior_(dmPrincipal) {
  RegistroDeJanelas::esquecerTudo();
  RegistraJanelas();
  dm_ = std::make_unique<TdmPrincipal>();
  dmPrincipal = dm_.get();
  // The window connects to the database of the folder it starts in.
  const QString antes = QDir::currentPath();
  QDir::setCurrent(pasta);
  janela_ = std::make_unique<TFrm_Principal>();
  QDir::setCurrent(antes);
  janela_->defineLogin([](TFrm_Principal*) { return true; });
}

JanelaPrincipalTeste::~JanelaPrincipalTeste() {
  janela_.reset();
  dmPrincipal = anterior_;
}

std::unique_ptr<JanelaPrincipalTeste> JanelaPrincipalTeste::DoUsuarioTeste(BancoTeste& banco) {
  banco.conexao().executar(
      QStringLiteral("INSERT INTO USUARIOS (IDUSUARIO, USUARIO, CPF, NIVEL) "
                     "VALUES ('0001', 'USUARIO TESTE', '529.982.247-25', 'AVANÇADO')"));
  EscreveArquivoWin1252(QDir(banco.pasta()).filePath(QStringLiteral("clientes.ini")),
                        QStringLiteral("[dados_cliente]\ncodigo=0\n"));
  IniciaGlobaisEm(banco.pasta());
  EntraNaSessaoTeste();
  auto principal = std::make_unique<JanelaPrincipalTeste>(banco.pasta());
  Global.MenuLiberado = true;
  return principal;
}

int LinhaDeCadaCadastro() {
  QTest::addColumn<QString>("nome");
  int cadastros = 0;
  for (const QString& nome : RegistroDeJanelas::janelas()) {
    std::unique_ptr<QDialog> janela(RegistroDeJanelas::criaJanela(nome, nullptr));
    if (!dynamic_cast<TFrm_Cadastro*>(janela.get())) continue;
    QTest::newRow(qPrintable(nome)) << nome;
    ++cadastros;
  }
  return cadastros;
}
