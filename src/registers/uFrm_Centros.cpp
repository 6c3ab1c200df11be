#include "registers/uFrm_Centros.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "app/naturezas/Natureza.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "registers/CadastroSimples.h"
#include "registers/GradeCampos.h"
#include "registers/uFrm_Cadastro.h"

namespace cad {

namespace {

const QString kPicker = QStringLiteral("Campo1");

// The unit list offered again: the empty item first, selected, writing nothing to the row.
void preencheUnidades(TFrm_Cadastro& f) {
  auto* unidades = qobject_cast<QComboBox*>(f.controle(kPicker));
  if (!unidades) return;
  unidades->clear();
  unidades->addItem(QString());
  unidades->addItems(arquivos::LinhasDasUnidades(Global.ListaOrgaos));
  unidades->setCurrentIndex(0);
}

// The `i`-th item of the list: the empty one first, then the profile's units, each read once.
void escolheUnidade(TFrm_Cadastro& f, int i) {
  Conjunto& c = f.dados();
  if (!c.editando()) return;
  const arquivos::UnidadeAutonoma u = Global.ListaOrgaos.value(i - 1);
  if (!u.problema.isEmpty())
    Atencao(QStringLiteral("Atenção, perfis.ini, %1: %2").arg(u.chave, u.problema));
  c.definir(QStringLiteral("CODIGO_UA"), u.codigo);
  c.definir(QStringLiteral("CNPJ_UA"), u.cnpj);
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
       QStringLiteral("CENTROS"), QStringLiteral("IDCENTRO"), QStringLiteral("CENTRO"), true,
       QStringLiteral("Centro de Custo"), QStringLiteral("Código"), QStringLiteral("Centro")});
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
    QObject::connect(unidades, &QComboBox::activated, &f, [&f](int i) { escolheUnidade(f, i); });
  };
  d.aoMostrarCadastro = preencheUnidades;

  d.verificarAntesSalvar = [](TFrm_Cadastro& f) {
    // A unit's CNPJ the kind refuses is named by the save's own check.
    if (!arquivos::Le(arquivos::Natureza::Cnpj, f.dados().texto(QStringLiteral("CNPJ_UA"))).vazio)
      return true;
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
