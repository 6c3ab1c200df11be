#include <QLineEdit>
#include <QTest>

#include "app/naturezas/NaturezasCadastro.h"
#include "app/nucleo/uGlobal.h"
#include "registers/ControlesCadastro.h"
#include "registers/uFrm_Cadastro.h"
#include "registers/uFrm_Cargos.h"
#include "registers/uFrm_Centros.h"
#include "registers/uFrm_Orgaos.h"
#include "registers/uFrm_Usuarios.h"
#include "support/ControlesTeste.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"

using arquivos::Natureza;

namespace {

// A value of each kind that no file can carry, typed as a clerk would.
QString ruim(Natureza e) {
  switch (e) {
    case Natureza::Cpf:
      return QStringLiteral("123.456.789-00");
    case Natureza::Pis:
      return QStringLiteral("120.56413.36-5");
    case Natureza::Cnpj:
      return QStringLiteral("11.222.333/0001-91");
    case Natureza::Cep:
      return QStringLiteral("5700012");
    case Natureza::Cbo:
      return QStringLiteral("23125");
    case Natureza::Telefone:
      return QStringLiteral("3221-1234");
    case Natureza::Cnae:
      return QStringLiteral("84116");
    case Natureza::Ibge:
      return QStringLiteral("270430");
    case Natureza::Titulo:
      return QStringLiteral("1012345678901");
    case Natureza::Agencia:
    case Natureza::Conta:
    case Natureza::Convenio:
      return QStringLiteral("12A4");
    case Natureza::Digito:
      return QStringLiteral("Y");
    default:
      break;
  }
  return {};
}

// A register, the row it is opened on (inserted first) and its key.
struct Cadastro {
  const char* nome;
  cad::DescricaoCadastro (*descricao)();
  const char* linha;  // INSERT of a sound row
  const char* chave;
};

const QVector<Cadastro>& cadastros() {
  static const QVector<Cadastro> c{
      {"Órgão Público", cad::DescricaoOrgaos,
       "INSERT INTO ORGAO (IDORGAO, ORGAO) VALUES ('11.222.333/0001-81', 'PREFEITURA')",
       "11.222.333/0001-81"},
      {"Cargos", cad::DescricaoCargos,
       "INSERT INTO CARGOS (IDCARGO, CARGO, CBO) VALUES ('0007', 'MOTORISTA', '7823-05')", "0007"},
      {"Centros de Custos", cad::DescricaoCentros,
       "INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0007', 'SAUDE')", "0007"},
      {"Usuários", cad::DescricaoUsuarios,
       "INSERT INTO USUARIOS (IDUSUARIO, USUARIO) VALUES ('0007', 'ANA')", "0007"},
  };
  return c;
}

QString semDoisPontos(QString rotulo) {
  rotulo = rotulo.trimmed();
  while (rotulo.endsWith(u':'))
    rotulo = rotulo.chopped(1).trimmed();
  return rotulo;
}

}  // namespace

// Every register that keeps an identifier the files carry checks what is typed into it when
// the row is saved, by the same kinds the files read it with: a value no file could carry is
// refused naming the field, and the row stays as it was; an empty value stays allowed. The
// fields come from the registers' own descriptions, so a new identifier field is covered.
class TstIdentificadoresNoCadastro : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  bd::Conexao& con() { return modulo->conexao(); }

 private slots:
  void init() { modulo.emplace(); }
  void cleanup() { modulo.reset(); }

  void valorRuimRecusadoVazioAceito_data() {
    QTest::addColumn<int>("cadastro");
    QTest::addColumn<QString>("controle");
    int linhas = 0;
    for (int i = 0; i < cadastros().size(); ++i) {
      const cad::DescricaoCadastro d = cadastros()[i].descricao();
      for (const cad::CampoTela& c : d.campos) {
        if (!c.caminho.isEmpty() || c.somenteLeitura || c.tipo != cad::CampoTela::Tipo::Edicao)
          continue;
        const auto e = arquivos::NaturezaDaColuna(d.dados.tabela, c.coluna, {});
        if (!e || ruim(*e).isEmpty()) continue;
        QTest::newRow(qPrintable(QStringLiteral("%1 / %2").arg(
            QString::fromUtf8(cadastros()[i].nome), semDoisPontos(c.rotulo))))
            << i << c.controle;
        ++linhas;
      }
    }
    QVERIFY(linhas >= 10);
  }
  void valorRuimRecusadoVazioAceito() {
    QFETCH(int, cadastro);
    QFETCH(QString, controle);
    const Cadastro& k = cadastros()[cadastro];
    con().executar(QString::fromUtf8(k.linha));
    Global.OrgaoCNPJ = QStringLiteral("11.222.333/0001-81");
    TFrm_Cadastro f(k.descricao());
    f.show();
    f.AbreRegistro({{QStringLiteral("UM"), QString::fromUtf8(k.chave)}});
    f.AtivaDesativa();
    f.mostraPagina(f.pagina(QStringLiteral("TabCadastro")));
    const cad::DescricaoCadastro& d = f.descricao();
    const cad::CampoTela* campo = nullptr;
    for (const cad::CampoTela& c : d.campos)
      if (c.controle == controle) campo = &c;
    QVERIFY(campo);
    const Natureza e = *arquivos::NaturezaDaColuna(d.dados.tabela, campo->coluna, {});
    const QString antes = f.dados().texto(campo->coluna);

    GravadorMensagens msgs;
    Clica(&f, "Botao_Alterar");
    QLineEdit* edicao = EdicaoDe(&f, controle);
    QVERIFY(edicao);
    Cola(edicao, ruim(e));
    // A field its register checks as it is left (the user's CPF) is told and emptied there, by
    // the same reading as the save's.
    const auto aoSair = d.dados.conferirAoMudar.constFind(campo->coluna);
    if (aoSair != d.dados.conferirAoMudar.cend()) {
      QCOMPARE(msgs.textos(), QStringList{*aoSair});
      QVERIFY(f.dados().texto(campo->coluna).isEmpty());
      return;
    }
    Clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos().size(), 1);
    const QString recusa = msgs.textos().first();
    // The field is named by a caption it has on the form (a column may show on two pages).
    bool nomeado = false;
    for (const cad::CampoTela& c : d.campos)
      nomeado =
          nomeado || (c.coluna == campo->coluna &&
                      recusa.startsWith(
                          QStringLiteral("Atenção, campo %1 inválido: ").arg(cad::NomeNaTela(c))));
    QVERIFY2(nomeado, qPrintable(recusa));
    QVERIFY2(recusa.contains(u'"' + edicao->text().trimmed() + u'"') ||
                 recusa.contains(u'"' + f.dados().texto(campo->coluna).trimmed() + u'"'),
             qPrintable(recusa));
    QVERIFY(f.dados().editando());
    // Nothing was written.
    QCOMPARE(
        con().valor(QStringLiteral("SELECT %1 FROM %2").arg(campo->coluna, d.dados.tabela)).texto(),
        antes);

    // Emptied, the row is saved: the register says whether a field may be empty, not its kind.
    const bd::InfoColuna* info = f.dados().info(campo->coluna);
    if (campo->controle.startsWith(u'K') || (info && !info->anulavel)) return;
    msgs.limpar();
    Cola(edicao, QString());
    Clica(&f, "Botao_Salvar");
    // Saved; or refused by the register's own rule that the field is required (a position's
    // CBO), never as a value of the wrong kind.
    if (msgs.textos().isEmpty()) {
      QVERIFY(!f.dados().editando());
    } else {
      QCOMPARE(msgs.textos().size(), 1);
      QVERIFY2(!msgs.textos().first().contains(QStringLiteral("inválido")),
               qPrintable(msgs.textos().first()));
    }
  }
};

QTEST_MAIN(TstIdentificadoresNoCadastro)
#include "tst_identificadores_no_cadastro.moc"
