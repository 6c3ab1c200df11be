#include <QLineEdit>
#include <QTest>

#include "app/naturezas/NaturezasCadastro.h"
#include "app/nucleo/uGlobal.h"
#include "employees/PaginasServidores.h"
#include "employees/uFrm_Servidores.h"
#include "support/ControlesTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"

using arquivos::Natureza;

namespace {

// A value no file can carry, of each kind the employee's register keeps, as a clerk types it.
QString ruim(Natureza e) {
  switch (e) {
    case Natureza::Cpf:
      return QStringLiteral("123.456.789-00");
    case Natureza::Pis:
      return QStringLiteral("000.00000.00-0");
    case Natureza::Cep:
      return QStringLiteral("5700012");
    case Natureza::Titulo:
      return QStringLiteral("1012345678901");
    case Natureza::Agencia:
    case Natureza::Conta:
      return QStringLiteral("12A4");
    case Natureza::Digito:
      return QStringLiteral("Y");
    default:
      break;
  }
  return {};
}

QString semDoisPontos(QString rotulo) {
  rotulo = rotulo.trimmed();
  while (rotulo.endsWith(u':'))
    rotulo = rotulo.chopped(1).trimmed();
  return rotulo;
}

// The employee's fields the files carry, from the register's own description.
QVector<cad::CampoTela> camposComNatureza() {
  QVector<cad::CampoTela> r;
  const cad::DescricaoCadastro d = srv::paginas::DescricaoPaginas(srv::SituacaoPeriodo::Aberta);
  for (const cad::CampoTela& c : d.campos)
    if (c.caminho.isEmpty() && !c.somenteLeitura && c.tipo == cad::CampoTela::Tipo::Edicao &&
        arquivos::NaturezaDaColuna(d.dados.tabela, c.coluna, {}))
      r << c;
  return r;
}

}  // namespace

// The employee register checks what is typed into the identifiers the files carry, by the
// kinds the files read them with: as the field is left where the register says so (CPF and
// PIS/PASEP, with their own messages, the field emptied), else when the bond is saved, naming
// the field (a PIS of zeros among them); an empty one is still saved.
class TstIdentificadoresServidor : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  bd::Conexao& con() { return modulo->conexao(); }

 private slots:
  // A stored bond of the period in a granted cost centre, with everything a save requires.
  void init() {
    modulo.emplace();
    Insere(con(), PeriodoTeste{});
    for (const char* s :
         {"INSERT INTO VINCULO (IDVINCULO, VINCULO) VALUES ('1', 'EFETIVO')",
          "INSERT INTO ESCOLARIDADE (IDESCOLARIDADE, ESCOLARIDADE) VALUES ('1', 'MEDIO')",
          "INSERT INTO CARGOS (IDCARGO, CARGO) VALUES ('0001', 'PROFESSOR')",
          "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES ('0001', 'ESCOLA')",
          "INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0012', 'EDUCACAO')",
          "INSERT INTO USUARIOS (IDUSUARIO, USUARIO) VALUES ('0001', 'USUARIO TESTE')",
          "INSERT INTO USUARIOS_CENTROS (IDUSUARIO, IDCENTRO) VALUES ('0001', '0012')"})
      con().executar(QString::fromLatin1(s));
    Insere(con(), ServidorTeste{.id = QStringLiteral("00000001"), .nome = QStringLiteral("ANA")});
    Insere(con(), MensalTeste{.servidor = QStringLiteral("00000001"),
                              .cargo = QStringLiteral("0001"),
                              .centro = QStringLiteral("0012"),
                              .locacao = QStringLiteral("0001")});
    con().executar(QStringLiteral(
        "UPDATE SERVIDORES SET CPF = '529.982.247-25', PISPASEP = '120.53856.40.0', "
        "D_NASCIMENTO = '1980-06-15', TITULO = '00000000000000001234', MAE = 'JOANA', "
        "IDESCOLARIDADE = '1' WHERE IDSERVIDOR = '00000001'"));
    con().executar(QStringLiteral(
        "UPDATE MENSAL SET SITUACAOFUNCIONAL = 'TRABALHANDO' WHERE IDSERVIDOR = '00000001'"));
  }
  void cleanup() { modulo.reset(); }

  void valorRuimRecusadoVazioAceito_data() {
    QTest::addColumn<QString>("controle");
    for (const cad::CampoTela& c : camposComNatureza()) {
      const auto e = arquivos::NaturezaDaColuna(QStringLiteral("SERVIDORES"), c.coluna, {});
      if (!e || ruim(*e).isEmpty()) continue;
      QTest::newRow(qPrintable(semDoisPontos(c.rotulo) + u' ' + c.coluna)) << c.controle;
    }
  }
  void valorRuimRecusadoVazioAceito() {
    QFETCH(QString, controle);
    cad::CampoTela campo;
    for (const cad::CampoTela& c : camposComNatureza())
      if (c.controle == controle) campo = c;
    const Natureza e = *arquivos::NaturezaDaColuna(QStringLiteral("SERVIDORES"), campo.coluna, {});

    TFrm_Servidores f;
    f.show();
    f.AbreRegistro({{QStringLiteral("UM"), QStringLiteral("00000001")}});
    f.AtivaDesativa();
    const QString antes = f.dados().texto(campo.coluna);
    GravadorMensagens msgs;
    Clica(&f, "Botao_Alterar");
    QLineEdit* edicao = EdicaoDe(&f, controle);
    QVERIFY(edicao);
    Cola(edicao, ruim(e));
    // A field the register checks as it is left (CPF, PIS/PASEP) is told and emptied there, by
    // the same reading as the save's.
    const auto aoSair = f.descricao().dados.conferirAoMudar.constFind(campo.coluna);
    if (aoSair != f.descricao().dados.conferirAoMudar.cend()) {
      QCOMPARE(msgs.textos(), QStringList{*aoSair});
      QVERIFY(f.dados().valor(campo.coluna).nulo());
      return;
    }
    Clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos().size(), 1);
    QVERIFY2(msgs.textos().first().startsWith(
                 QStringLiteral("Atenção, campo %1 inválido: ").arg(semDoisPontos(campo.rotulo))),
             qPrintable(msgs.textos().first()));
    QVERIFY(f.dados().editando());
    QCOMPARE(con()
                 .valor(QStringLiteral("SELECT %1 FROM SERVIDORES WHERE IDSERVIDOR = '00000001'")
                            .arg(campo.coluna))
                 .texto(),
             antes);

    // Emptied, the bond is saved, unless the register requires the field.
    if (campo.controle.endsWith(u'J')) return;
    msgs.limpar();
    Cola(edicao, QString());
    Clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList());
    QVERIFY(!f.dados().editando());
  }
};

QTEST_MAIN(TstIdentificadoresServidor)
#include "tst_identificadores_servidor.moc"
