#include "registers/uFrm_Centros.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "registers/CadastroSimples.h"
#include "registers/GradeCampos.h"
#include "registers/uFrm_Cadastro.h"

namespace cad {

namespace {

const QString kPicker = QStringLiteral("Campo1");
const int kTamanhoCNPJ = 18;

// The unit list offered again: the empty item first, selected, writing nothing to the row.
void preencheUnidades(TFrm_Cadastro& f) {
  auto* unidades = qobject_cast<QComboBox*>(f.controle(kPicker));
  if (!unidades) return;
  unidades->clear();
  unidades->addItem(QString());
  unidades->addItems(Global.ListaOrgaos);
  unidades->setCurrentIndex(0);
}

// A unit text holds its code at characters 1-4 and its CNPJ at 13-30.
void escolheUnidade(TFrm_Cadastro& f, const QString& unidade) {
  Conjunto& c = f.dados();
  if (!c.editando()) return;
  c.definir(QStringLiteral("CODIGO_UA"), unidade.mid(0, 4));
  c.definir(QStringLiteral("CNPJ_UA"), unidade.mid(12, kTamanhoCNPJ));
}

}  // namespace

ImportacaoLegado ImportacaoCentros() {
  // Imported centres belong to the body itself, under the unit code of zeros.
  return ImportacaoDeCodigoENome(QStringLiteral("CENTROS"), kSqlLocaisLegados,
                                 QStringLiteral("IDCENTRO"), QStringLiteral("CENTRO"), [] {
                                   return bd::Parametros{
                                       {QStringLiteral("CODIGO_UA"), QStringLiteral("0000")},
                                       {QStringLiteral("CNPJ_UA"), Global.OrgaoCNPJ}};
                                 });
}

DescricaoCadastro DescricaoCentros() {
  // A code-and-name register with the unit of each centre and its FUNDEB share.
  DescricaoCadastro d = DescricaoCodigoNome(
      {QStringLiteral("TFrm_Centros"), QStringLiteral("Centros de Custos"),
       QStringLiteral("CENTROS"), QStringLiteral("IDCENTRO"), QStringLiteral("CENTRO"), 4, true,
       QStringLiteral("Centro de Custo"), QStringLiteral("Código"), QStringLiteral("Centro")});
  // Month records and work places that carry the centre keep it.
  d.vinculos = {{QStringLiteral("MENSAL"), QStringLiteral("IDCENTRO")},
                {QStringLiteral("LOCACOES"), QStringLiteral("IDCENTRO")},
                {QStringLiteral("LOCACOES"), QStringLiteral("IDCENTROCONTRATO")},
                {QStringLiteral("LOCACOES"), QStringLiteral("IDCENTROCOMISSAO")}};
  d.dados.sql = QStringLiteral(
      "SELECT A.IDCENTRO, A.CENTRO, A.CODIGO_UA, A.CNPJ_UA, A.SIOPE, A.DIGITADO, A.ULTIMO "
      "FROM CENTROS A WHERE A.IDCENTRO=:UM");
  // A new centre belongs to the body itself until another unit is picked.
  d.dados.aoInserir = [](Conjunto& c) {
    c.definirDireto(QStringLiteral("CNPJ_UA"), Global.OrgaoCNPJ);
    c.definirDireto(QStringLiteral("CODIGO_UA"), Global.OrgaoCodigoUA);
  };

  // The unit columns are shown only: the picker below is what changes them.
  CampoTela codigoUA(QStringLiteral("DBEdit3"), QStringLiteral("CODIGO_UA"),
                     QStringLiteral("Código UA"));
  codigoUA.somenteLeitura = true;
  CampoTela cnpjUA(QStringLiteral("DBEdit4"), QStringLiteral("CNPJ_UA"), QStringLiteral("CNPJ"));
  cnpjUA.somenteLeitura = true;
  d.campos << codigoUA << cnpjUA;
  d.montarCadastro = [campos = d.campos](TFrm_Cadastro& f, QWidget* corpo) {
    QGridLayout* grade = MontaGrade(corpo, campos, 2);
    const int linha = grade->rowCount();
    auto* unidades = new QComboBox(corpo);
    unidades->setObjectName(kPicker);
    auto* rotulo = new QLabel(QStringLiteral("Escolha - Unidade Autônoma"), corpo);
    rotulo->setBuddy(unidades);
    grade->addWidget(rotulo, linha, 0, 1, 2);
    grade->addWidget(unidades, linha + 1, 0, 1, 2);
    // The clerk's choice only: refilling the list writes nothing.
    QObject::connect(unidades, &QComboBox::activated, &f,
                     [&f, unidades](int i) { escolheUnidade(f, unidades->itemText(i)); });
  };
  d.aoMostrarCadastro = preencheUnidades;

  d.verificarAntesSalvar = [](TFrm_Cadastro& f) {
    if (f.dados().texto(QStringLiteral("CNPJ_UA")).size() >= kTamanhoCNPJ) return true;
    Atencao(QStringLiteral("Atenção, selecione Unidade Autônoma!"));
    f.foca(QStringLiteral("K1"));
    return false;
  };

  AdicionaPaginaImportacao(d, ImportacaoCentros());
  CampoTela siope(QStringLiteral("C2"), QStringLiteral("SIOPE"),
                  QStringLiteral("FUNDEB 40% ou 60%"), CampoTela::Tipo::Lista);
  siope.itens = {QString(), QStringLiteral("40"), QStringLiteral("60")};
  siope.pagina = QStringLiteral("TabSheet2");
  d.campos << siope;
  d.paginas << PaginaCadastro{siope.pagina, QStringLiteral("SIOPE"), {}, {}, {}};
  return d;
}

}  // namespace cad
