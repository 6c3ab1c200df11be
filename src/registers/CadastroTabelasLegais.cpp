#include "registers/CadastroTabelasLegais.h"

#include <QGridLayout>
#include <QLabel>
#include <stdexcept>

#include "app/dados/Linha.h"
#include "app/naturezas/Colunas.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uFormatacao.h"
#include "registers/ControlesCadastro.h"
#include "registers/uFrm_Cadastro.h"

namespace cad {

namespace {

const QString kMsgSemData = QStringLiteral("Atenção, informe data do cadastro");
const QString kData = QStringLiteral("D_DATA");

CampoTela Numero(const QString& controle, const QString& coluna, const QString& rotulo = {}) {
  return CampoTela(controle, coluna, rotulo, CampoTela::Tipo::Valor);
}

CampoTela Data(const QString& controle) {
  return CampoTela(controle, kData, QStringLiteral("Data"), CampoTela::Tipo::Data);
}

// The ceiling: kept by the rows, never typed nor shown on this window.
CampoTela TetoOculto() {
  CampoTela c = Numero(QStringLiteral("Branco1"), QStringLiteral("N_INSS_TETO"),
                       QStringLiteral("Teto do INSS"));
  c.somenteLeitura = true;
  c.oculto = true;
  return c;
}

// Salvar asks before keeping a version whose last band closes where the law gives it no limit
// (the income tax's, the own regime's): a base above it would pay nothing. Asked only of a row
// the save will take: what it refuses (an empty field, bands out of order) is named first.
bool confirmaUltimaFaixa(TFrm_Cadastro& f, regras::Tabela t) {
  const cad::Conjunto& dados = f.dados();
  try {
    dados.conferirLinha();
  } catch (const cad::ErroPostagem&) {
    return true;
  }
  const QStringList nomes = regras::Colunas(t);
  QVector<bd::Valor> valores;
  for (const QString& c : nomes)
    valores << dados.valor(c);
  const bd::Linha versao(std::make_shared<const bd::Colunas>(nomes), valores);
  const QString aviso = regras::AvisoDaUltimaFaixa(t, versao);
  return aviso.isEmpty() || Confirma(aviso);
}

CampoTela Fator(const QString& controle, const QString& coluna, const QString& rotulo) {
  CampoTela c(controle, coluna, rotulo, CampoTela::Tipo::Decimal);
  c.formato = kMascaraQuatroCasas;
  return c;
}

// The Cadastro tab: the key, a grid of bands under their captions, the other fields in one
// row under their own captions.
void MontaFaixas(TFrm_Cadastro& f, QWidget* corpo, int colunasPorFaixa, int faixas) {
  const QVector<CampoTela>& campos = f.descricao().campos;
  auto* grid = new QGridLayout(corpo);
  auto rotulo = [corpo](const CampoTela& c, QWidget* controle) {
    auto* r = new QLabel(c.rotulo, corpo);
    r->setBuddy(controle);
    if (c.oculto) r->hide();
    return r;
  };
  QWidget* chave = CriaControle(campos[0], corpo);
  grid->addWidget(rotulo(campos[0], chave), 0, 0);
  grid->addWidget(chave, 1, 0);
  // Band captions come from the register row through the first band's labels.
  for (int j = 0; j < colunasPorFaixa; ++j)
    grid->addWidget(new QLabel(campos[1 + j].rotulo, corpo), 2, j);
  for (int k = 0; k < faixas; ++k)
    for (int j = 0; j < colunasPorFaixa; ++j)
      grid->addWidget(CriaControle(campos[1 + k * colunasPorFaixa + j], corpo), 3 + k, j);
  int col = 0;
  for (int i = 1 + faixas * colunasPorFaixa; i < campos.size(); ++i) {
    QWidget* w = CriaControle(campos[i], corpo);
    QLabel* r = rotulo(campos[i], w);
    // A hidden field (the INSS ceiling) takes no place in the row.
    if (campos[i].oculto) continue;
    grid->addWidget(r, 3 + faixas, col);
    grid->addWidget(w, 4 + faixas, col++);
  }
}

}  // namespace

const QVector<CadastroTabelaLegal>& CadastrosTabelasLegais() {
  static const QVector<int> kQuatroFaixas = {1, 4, 7, 10};
  static const QVector<CampoTela> kExtrasFamilia = {
      Numero(QStringLiteral("C14"), QStringLiteral("N_SALARIO_VIGENTE"),
             QStringLiteral("Salário Família Vigente")),
      Data(QStringLiteral("C17"))};
  static const QVector<CadastroTabelaLegal> cadastros = {
      {QStringLiteral("TFrm_IRRF"),
       QStringLiteral("I R R F - Imposto de Renda Retido na Fonte"),
       regras::Tabela::Irrf,
       // The fifth band came after the deduction and the date were numbered.
       {1, 5, 9, 13, 19},
       {Numero(QStringLiteral("C17"), QStringLiteral("N_DEDUCAODEPENDENTE"),
               QStringLiteral("Dedução por Dependente")),
        Data(QStringLiteral("C18"))}},
      {QStringLiteral("TFrm_INSS"),
       QStringLiteral("INSS - Instituto Nacional do Seguro Social"),
       regras::Tabela::Inss,
       kQuatroFaixas,
       {TetoOculto(),
        Numero(QStringLiteral("C14"), QStringLiteral("N_INSS_PATRONAL"),
               QStringLiteral("% Patronal")),
        Numero(QStringLiteral("C15"), QStringLiteral("N_INSS_RAT"), QStringLiteral("% RAT")),
        Fator(QStringLiteral("C16"), QStringLiteral("N_INSS_FAP"), QStringLiteral("% FAP")),
        Data(QStringLiteral("C17"))}},
      {QStringLiteral("TFrm_RPPS"),
       QStringLiteral("R P P S - Regime Próprio de Previdência Social"),
       regras::Tabela::Rpps,
       kQuatroFaixas,
       {Numero(QStringLiteral("C14"), QStringLiteral("N_RPPS_PATRONAL"),
               QStringLiteral("% Patronal")),
        Data(QStringLiteral("C17"))}},
      {QStringLiteral("TFrm_SFamilia_INSS"), QStringLiteral("Salário Família - INSS"),
       regras::Tabela::SalarioFamiliaInss, kQuatroFaixas, kExtrasFamilia},
      {QStringLiteral("TFrm_SFamilia_RPPS"), QStringLiteral("Salário Família - RPPS"),
       regras::Tabela::SalarioFamiliaRpps, kQuatroFaixas, kExtrasFamilia},
  };
  return cadastros;
}

DescricaoCadastro DescricaoTabelaLegal(const QString& classe) {
  for (const CadastroTabelaLegal& t : CadastrosTabelasLegais())
    if (t.classe == classe) return DescricaoTabelaLegal(t);
  throw std::invalid_argument("not a statutory-table register: " + classe.toStdString());
}

DescricaoCadastro DescricaoTabelaLegal(const CadastroTabelaLegal& t) {
  const QString tabela = regras::NomeTabela(t.tabela);
  const QString chave = regras::ColunaChave(t.tabela);
  DescricaoCadastro d;
  d.classe = t.classe;
  d.titulo = t.titulo;
  d.dados.tabela = tabela;
  d.dados.sql =
      QStringLiteral("SELECT A.") + regras::Colunas(t.tabela).join(QStringLiteral(", A.")) +
      QStringLiteral(", A.DIGITADO, A.ULTIMO FROM %1 A WHERE A.%2=:UM").arg(tabela, chave);
  d.dados.chave = QStringList{chave};
  // Typed keys are left-padded with "0" to the key's width.
  PreencheComZeros(d.dados, {chave});
  d.dados.valoresIniciais = regras::ValoresNovaVersao(t.tabela);
  if (t.tabela == regras::Tabela::Inss) {
    d.dados.aoMudar = [](Conjunto& c, const QString& coluna) {
      if (!regras::MudaTetoInss(coluna)) return;
      c.definirDireto(
          QStringLiteral("N_INSS_TETO"),
          regras::TetoInss(c.valor(QStringLiteral("N_FINAL4")).dinheiro(),
                           regras::Taxa::deValor(c.valor(QStringLiteral("N_ALIQUOTA4")))));
    };
  }
  d.primeiraChave = [] { return bd::Parametros{{QStringLiteral("UM"), QStringLiteral("0001")}}; };
  // Any key is saved, "0000" too; what a version must have is its date.
  d.colunaChave = chave;
  d.previoSalvar = [](TFrm_Cadastro& f) {
    if (!f.dados().valor(kData).nulo()) return true;
    Atencao(kMsgSemData);
    return false;
  };
  d.verificarAntesSalvar = [tabelaLegal = t.tabela](TFrm_Cadastro& f) {
    return confirmaUltimaFaixa(f, tabelaLegal);
  };

  d.campos = {CampoTela(QStringLiteral("K1"), chave, QStringLiteral("Sequência"))};
  // Each band's columns under their captions, as the table declares them.
  const QVector<colunas::FaixaDaTabela> declaradas = colunas::ProcuraTabela(tabela)->faixas();
  if (declaradas.size() != t.primeiroControle.size())
    throw std::logic_error("the register's bands are not the table's: " + tabela.toStdString());
  const int porFaixa = int(declaradas.front().colunas().size());
  for (int k = 0; k < t.primeiroControle.size(); ++k)
    for (int j = 0; j < porFaixa; ++j) {
      const colunas::Coluna* c = declaradas[k].colunas()[j];
      d.campos << Numero(QStringLiteral("C%1").arg(t.primeiroControle[k] + j), c->nomeMaiusculo(),
                         c->rotulo);
    }
  d.campos += t.extras;
  const int faixas = int(t.primeiroControle.size());
  d.montarCadastro = [porFaixa, faixas](TFrm_Cadastro& f, QWidget* corpo) {
    MontaFaixas(f, corpo, porFaixa, faixas);
  };

  d.sqlPesquisa =
      QStringLiteral("SELECT A.%1, A.D_DATA FROM %2 A ORDER BY A.%1").arg(chave, tabela);
  d.colunasPesquisa = {{chave, QStringLiteral("Sequência")}, {kData, QStringLiteral("Data")}};
  d.preencherNaPesquisa.insert(chave, d.dados.preencherComZeros.value(chave));
  d.sqlPesquisaComposta = QStringLiteral("SELECT %1, D_DATA FROM %2").arg(chave, tabela);
  d.colunasPesquisaComposta = d.colunasPesquisa;
  return d;
}

}  // namespace cad
