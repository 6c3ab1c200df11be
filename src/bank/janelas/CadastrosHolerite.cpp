#include "bank/janelas/CadastrosHolerite.h"

#include <QComboBox>
#include <algorithm>

#include "app/dados/Conexao.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "app/naturezas/Colunas.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "registers/AbreCadastro.h"
#include "registers/CadastroModeloNovo.h"
#include "registers/CatalogoProcuras.h"
#include "registers/ProtocoloProcura.h"
#include "registers/uFrm_Cadastro.h"

namespace holerite {

namespace {

const QString kTipos = QStringLiteral("TFrm_TipoComprovante");
const QString kLotes = QStringLiteral("TFrm_LotesHolerites");
const QString kProcuraTipos = QStringLiteral("TFrm_ProcuraTipoComprovante");
const QString kProcuraLotes = QStringLiteral("TFrm_ProcuraLotesHolerites");
const QString kIdTipo = QStringLiteral("IDTIPO");
const QString kIdLote = QStringLiteral("IDLOTE");
const QString kComboTipo = QStringLiteral("C91J");

const cad::TabelaModeloNovo& TabelaTipos() {
  static const cad::TabelaModeloNovo t{kTipos,
                                       QStringLiteral("Tipos de Comprovante"),
                                       QStringLiteral("TIPOCOMPROVANTE"),
                                       kIdTipo,
                                       QStringLiteral("TIPO"),
                                       QStringLiteral("Tipo")};
  return t;
}

// Fills the type list from the rows, keeping the batch's code shown.
void PreencheTipos(QComboBox* combo, const QVector<QPair<QString, QString>>& tipos,
                   const QString& atual) {
  const QSignalBlocker bloqueio(combo);
  combo->clear();
  for (const auto& [codigo, nome] : tipos)
    combo->addItem(nome, codigo);
  combo->setCurrentIndex(combo->findData(atual));
}

// "&2": the type register beside the code; the type it was left on may go into the batch.
void AbreTipos(TFrm_Cadastro& f) {
  QString escolhido;
  cad::AbreCadastro(kTipos, &f, [&escolhido](QDialog& janela) {
    if (auto* tipos = qobject_cast<TFrm_Cadastro*>(&janela))
      if (!tipos->dados().vazio() && tipos->dados().atual() >= 0)
        escolhido = tipos->dados().texto(kIdTipo);
  });
  cad::Conjunto& lote = f.dados();
  if (lote.editando() &&
      Confirma(QStringLiteral("Deseja usar registro incluido ou selecionado ?"), true)) {
    if (!escolhido.isEmpty()) lote.definir(kIdTipo, escolhido);
  }
  if (auto* combo = qobject_cast<QComboBox*>(f.controle(kComboTipo)))
    PreencheTipos(combo, TiposComprovante(ConexaoPrincipal()), lote.texto(kIdTipo));
}

cad::DescricaoProcura ProcuraTipos() {
  cad::DescricaoProcura d;
  d.classe = kProcuraTipos;
  d.titulo = QStringLiteral("Tipo Comprovante");
  d.tabela = QStringLiteral("TIPOCOMPROVANTE");
  d.colunaChave = kIdTipo;
  d.colunaNome = QStringLiteral("TIPO");
  d.larguraChave = cad::LarguraDoCodigo(TabelaTipos());
  d.sql = QStringLiteral(
      "SELECT A.IDTIPO, UPPER(A.TIPO) AS TIPO FROM TIPOCOMPROVANTE A ORDER BY A.IDTIPO");
  d.colunas = {{kIdTipo, QStringLiteral("Código")},
               {QStringLiteral("TIPO"), QStringLiteral("Tipo Comprovante")}};
  d.codigo = &TGlobais::CodTipoComprovante;
  d.nome = &TGlobais::NomeTipoComprovante;
  return d;
}

cad::DescricaoProcura ProcuraLotes() {
  cad::DescricaoProcura d;
  d.classe = kProcuraLotes;
  d.titulo = QStringLiteral("LOTES HOLERITES");
  d.colunaChave = kIdLote;
  d.larguraChave = colunas::Largura(QStringLiteral("LOTESHOLERITES"), kIdLote);
  d.sql = QStringLiteral(
      "SELECT A.IDLOTE, A.DESCRICAO, A.IDTIPO, B.TIPO, A.MES, A.ANO, A.D_TRANSMISSAO "
      "FROM LOTESHOLERITES A LEFT JOIN TIPOCOMPROVANTE B ON A.IDTIPO = B.IDTIPO "
      "ORDER BY A.IDLOTE");
  d.colunas = {{kIdLote, QStringLiteral("Lote")},
               {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
               {kIdTipo, QStringLiteral("Cód.Tipo")},
               {QStringLiteral("TIPO"), QStringLiteral("Tipo Comprovante")},
               {QStringLiteral("MES"), QStringLiteral("Mês")},
               {QStringLiteral("ANO"), QStringLiteral("Ano")},
               {QStringLiteral("D_TRANSMISSAO"), QStringLiteral("Dt.Transmissao")}};
  d.limparEscolha = [] { Global.LoteSelecionado = {}; };
  d.aoEscolher = [](const QStringList& v) {
    Global.LoteSelecionado = {v.value(0), v.value(1), v.value(2), v.value(3),
                              v.value(4), v.value(5), v.value(6)};
  };
  return d;
}

}  // namespace

cad::DescricaoCadastro DescricaoTipoComprovante() {
  return cad::DescricaoModeloNovo(TabelaTipos());
}

QVector<QPair<QString, QString>> TiposComprovante(bd::Conexao& conexao) {
  QVector<QPair<QString, QString>> r;
  for (const bd::Linha& l :
       conexao.consultar(QStringLiteral("SELECT IDTIPO, TIPO FROM TIPOCOMPROVANTE")))
    r.append({l[0].texto(), l[1].texto()});
  std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) {
    return QString::localeAwareCompare(a.second, b.second) < 0;
  });
  return r;
}

cad::DescricaoCadastro DescricaoLotesHolerites(bd::Conexao& conexao) {
  using cad::CampoTela;
  // The template's computed code and description; the rest is the batch's own.
  cad::TabelaModeloNovo t{
      kLotes,  QStringLiteral("Lotes Holerites"), QStringLiteral("LOTESHOLERITES"),
      kIdLote, QStringLiteral("DESCRICAO"),       QStringLiteral("Descrição")};
  cad::DescricaoCadastro d = cad::DescricaoModeloNovo(t);
  d.dados.sql = QStringLiteral(
      "SELECT A.IDLOTE, A.DESCRICAO, A.IDTIPO, A.MES, A.ANO, A.DIGITADO, A.ALTERADO, "
      "A.D_TRANSMISSAO FROM LOTESHOLERITES A WHERE A.IDLOTE=:UM");
  for (const QString& c : {kIdTipo, QStringLiteral("MES"), QStringLiteral("ANO")})
    d.dados.preencherComZeros.insert(c, colunas::Largura(t.tabela, c));
  // The type code goes into the payslip-service file as typed: one the receipt-type list does
  // not name is kept, and the batch lists it without a name.
  d.dados.codigoSemLinha = QStringList{kIdTipo};
  d.dados.aoInserir = [](cad::Conjunto& c) {
    c.definirDireto(kIdTipo, QStringLiteral("001"));
    c.definirDireto(QStringLiteral("MES"), Global.PeriodoFolha.mm());
    c.definirDireto(QStringLiteral("ANO"), Global.PeriodoFolha.aaaa());
  };

  // The required check visits the description, the type code, the type list, the month and
  // the year, in this order.
  CampoTela codigoTipo(QStringLiteral("C11J"), kIdTipo, QStringLiteral("Código"));
  CampoTela lista(kComboTipo, kIdTipo, QStringLiteral("Tipo de Comprovante"),
                  CampoTela::Tipo::ListaCodificada);
  lista.opcoes = TiposComprovante(conexao);
  CampoTela mes(QStringLiteral("C100J"), QStringLiteral("MES"), QStringLiteral("Mês"));
  CampoTela ano(QStringLiteral("C101J"), QStringLiteral("ANO"), QStringLiteral("Ano"));
  CampoTela transmissao(QStringLiteral("Campo1"), QStringLiteral("D_TRANSMISSAO"),
                        QStringLiteral("Data transmissão"), CampoTela::Tipo::Data);
  d.campos << codigoTipo << lista << mes << ano << transmissao;

  cad::BotaoPesquisa pesquisa;
  pesquisa.objeto = QStringLiteral("SpeedButton5");
  pesquisa.legenda = QStringLiteral("&1");
  pesquisa.coluna = kIdTipo;
  pesquisa.aoLadoDe = kComboTipo;
  pesquisa.escolher = [](TFrm_Cadastro& f) {
    return cad::EscolheNaProcura(kProcuraTipos, &f).codigo;
  };
  d.botoesPesquisa << pesquisa;

  cad::BotaoAcao cadastra;
  cadastra.objeto = QStringLiteral("SpeedButton6");
  cadastra.legenda = QStringLiteral("&2");
  cadastra.dica = QStringLiteral("Cadastra");
  cadastra.aoLadoDe = kComboTipo;
  cadastra.colunaAoLado = 2;
  cadastra.aoClicar = AbreTipos;
  d.botoes << cadastra;

  d.sqlPesquisa =
      QStringLiteral("SELECT A.IDLOTE, A.DESCRICAO FROM LOTESHOLERITES A ORDER BY A.IDLOTE");
  d.colunasPesquisa = {{kIdLote, QStringLiteral("Código")},
                       {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")}};
  return d;
}

void RegistraCadastrosHolerite() {
  cad::RegistraProcura(ProcuraTipos());
  cad::RegistraProcura(ProcuraLotes());
  RegistroDeJanelas::registrar(
      kTipos, [](QWidget* dono) { return new TFrm_Cadastro(DescricaoTipoComprovante(), dono); });
  RegistroDeJanelas::registrar(kLotes, [](QWidget* dono) {
    auto* f = new TFrm_Cadastro(DescricaoLotesHolerites(ConexaoPrincipal()), dono);
    // The list's pick goes into the batch while it is typed.
    if (auto* combo = qobject_cast<QComboBox*>(f->controle(kComboTipo)))
      QObject::connect(combo, &QComboBox::activated, f, [f, combo](int i) {
        if (i >= 0 && f->dados().editando())
          f->dados().definir(kIdTipo, combo->itemData(i).toString());
      });
    return f;
  });
}

}  // namespace holerite
