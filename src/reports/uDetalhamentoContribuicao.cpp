#include "reports/uDetalhamentoContribuicao.h"

#include "app/dados/Conexao.h"
#include "app/esquema/EventosSistema.h"
#include "app/janelas/uCores.h"
#include "app/nucleo/uGlobal.h"
#include "reports/engine/MascaraExibicao.h"
#include "reports/uAbreRelatorio.h"
#include "rules/PeriodoFolha.h"

namespace {

using rel::Alinhamento;
using rel::Arial;
using V = TFrm_DetalhamentoContribuicao::Variante;

const QColor kCinza(0x80, 0x80, 0x80);

// Columns of the contribution rows and of the base events (left edge, width).
constexpr double kXCodigo = 0, kLCodigo = 15, kXEvento = 18, kLEvento = 100;
constexpr double kXTipo = 120, kLTipo = 12, kXQuant = 135, kLQuant = 22;
constexpr double kXCredito = 160, kXDebito = 198, kXLiquido = 236, kLValor = 36;
constexpr double kXBase = 160, kXReal = 220, kLBase = 55;
constexpr double kAlturaLinha = 4.2, kGap = 2;

rel::Fonte courier() {
  rel::Fonte f;
  f.familia = QStringLiteral("Courier New");
  f.pontos = 8;
  f.negrito = true;
  return f;
}

// The regime's columns of the month record.
QString coluna(bool inss, const char* inssColuna, const char* rppsColuna) {
  return QString::fromLatin1(inss ? inssColuna : rppsColuna);
}

// The contribution events of the variant, on the alias `a`.
QString condicaoEvento(const V& v, const QString& a) {
  if (v.eventosDoRegime)
    return QStringLiteral("(%1.IDEVENTO = :PRINCIPAL OR %1.IDEVENTO = :PRINCIPAL2)").arg(a);
  return QStringLiteral("%1.IDEVENTO = :IDEVENTO").arg(a);
}

// The employees in scope, on FINANCEIRO A, MENSAL B and SERVIDORES D.
QString escopo(const V& v) {
  if (v.porServidor) return QStringLiteral("A.IDSERVIDOR = :IDSERVIDOR AND B.SITUACAO = 'ATIVO'");
  return BlocoFiltroPadrao(ColunasFiltro::Padrao(QStringLiteral("D"), QStringLiteral("B")));
}

QString juncoes() {
  return QStringLiteral(
      " FROM FINANCEIRO A LEFT JOIN MENSAL B ON A.IDSERVIDOR = B.IDSERVIDOR AND A.MES = B.MES "
      "AND A.ANO = B.ANO LEFT JOIN EVENTOS C ON A.IDEVENTO = C.IDEVENTO LEFT JOIN SERVIDORES D "
      "ON A.IDSERVIDOR = D.IDSERVIDOR ");
}

QString condicoesLinhas(const V& v) {
  return QStringLiteral("WHERE A.N_VALOR > 0 AND A.MES = :MES AND A.ANO = :ANO AND B.%1 = 'S' AND ")
      .arg(coluna(v.inss, "DESCONTA_INSS", "DESCONTA_RPPS"));
}

QString consultaDados(const V& v) {
  const QString porServidor = v.porServidor
                                  ? QStringLiteral("A.IDSERVIDOR, B.") +
                                        coluna(v.inss, "N_INSS_ALIQUOTA", "N_RPPS_ALIQUOTA") +
                                        QStringLiteral(", ")
                                  : QString();
  return QStringLiteral("SELECT ") + porServidor +
         QStringLiteral(
             "A.MES, A.ANO, A.IDEVENTO, COUNT(A.IDEVENTO) AS QUANTIDADE, "
             "SUM(A.N_VALOR) AS VALOR, A.TIPO, C.EVENTO") +
         juncoes() + condicoesLinhas(v) + condicaoEvento(v, QStringLiteral("A")) +
         QStringLiteral(" AND ") + escopo(v) + QStringLiteral(" GROUP BY ") + porServidor +
         QStringLiteral("A.MES, A.ANO, A.IDEVENTO, A.TIPO, C.EVENTO ORDER BY A.IDEVENTO");
}

// The base events of the contribution: the base as calculated and, exactly, the part of each
// line under the ceiling (the line less the employee's percentage above it; none when the
// month record has no percentage). With both events of the regime the bases of both are read
// at once, each under its event (CONTRIBUICAO), and each block takes its own event's.
QString consultaDetalhamento(const V& v) {
  const bool ambos = v.eventosDoRegime;
  const QString base = ambos ? QStringLiteral(
                                   "JOIN EVENTOS_BASE EB ON EB.IDEVENTO_BASE = A.IDEVENTO AND "
                                   "(EB.IDEVENTO = :PRINCIPAL OR EB.IDEVENTO = :PRINCIPAL2) ")
                             : QString();
  const QString filtroBase =
      ambos ? QString()
            : QStringLiteral(
                  "A.IDEVENTO IN (SELECT EB.IDEVENTO_BASE FROM EVENTOS_BASE EB WHERE "
                  "EB.IDEVENTO = :IDEVENTO) AND ");
  const QString grupo = ambos ? QStringLiteral("EB.IDEVENTO, ") : QString();
  return QStringLiteral("SELECT ") +
         (ambos ? QStringLiteral("EB.IDEVENTO AS CONTRIBUICAO, ") : QString()) +
         QStringLiteral(
             "A.IDEVENTO, C.EVENTO, COUNT(A.IDEVENTO) AS QUANTIDADE, "
             "SUM(A.N_VALOR) AS VALOR_NORMAL, SUM(A.N_VALOR * (100 - COALESCE(B.%1, 0)) * 0.01) "
             "AS VALOR_REAL")
             .arg(coluna(v.inss, "N_INSS_ACIMA", "N_RPPS_ACIMA")) +
         juncoes() + base + condicoesLinhas(v) + filtroBase + escopo(v) +
         QStringLiteral(" GROUP BY ") + grupo + QStringLiteral("A.IDEVENTO, C.EVENTO ORDER BY ") +
         grupo + QStringLiteral("A.IDEVENTO, C.EVENTO");
}

// Month records of the scope (MENSAL A, SERVIDORES D).
QString escopoMensal(const V& v) {
  if (v.porServidor) return QStringLiteral("A.IDSERVIDOR = :IDSERVIDOR AND A.SITUACAO = 'ATIVO'");
  ColunasFiltro c = ColunasFiltro::Padrao(QStringLiteral("D"), QStringLiteral("A"));
  c.servidor = QStringLiteral("A.IDSERVIDOR");
  return BlocoFiltroPadrao(c);
}

QString consultaServidores(const V& v) {
  return QStringLiteral(
             "SELECT COUNT(A.IDSERVIDOR) AS QUANTIDADE FROM MENSAL A LEFT JOIN SERVIDORES D ON "
             "A.IDSERVIDOR = D.IDSERVIDOR WHERE A.MES = :MES AND A.ANO = :ANO AND A.%1 = 'S' "
             "AND EXISTS (SELECT 1 FROM FINANCEIRO F WHERE F.IDSERVIDOR = A.IDSERVIDOR AND "
             "F.MES = A.MES AND F.ANO = A.ANO AND ")
             .arg(coluna(v.inss, "DESCONTA_INSS", "DESCONTA_RPPS")) +
         condicaoEvento(v, QStringLiteral("F")) + QStringLiteral(") AND ") + escopoMensal(v);
}

QString consultaSalarioFamilia(const V& v) {
  return QStringLiteral("SELECT SUM(A.N_VALOR) AS VALOR") + juncoes() + condicoesLinhas(v) +
         QStringLiteral("A.IDEVENTO = :FAMILIA AND ") + escopo(v);
}

QString consultaSalarioMaternidade(const V& v) {
  return QStringLiteral(
             "SELECT COUNT(A.N_VLRMATERNIDADE) AS QUANTIDADE, SUM(A.N_VLRMATERNIDADE) AS "
             "N_VLRMATERNIDADE FROM MENSAL A LEFT JOIN SERVIDORES D ON A.IDSERVIDOR = "
             "D.IDSERVIDOR WHERE A.N_VLRMATERNIDADE > 0 AND A.MES = :MES AND A.ANO = :ANO AND "
             "A.DESCONTA_INSS = 'S' AND ") +
         escopoMensal(v);
}

// One item of a line of closing figures: a caption (a text) or a value (filled by the
// handlers), laid left to right.
struct Item {
  const char* nome;
  QString texto;
  double largura;
  bool valor = true;
};

QString seisDigitos(std::int64_t n) {
  return rel::FormataMascara(QStringLiteral("000000"), n);
}

}  // namespace

TFrm_DetalhamentoContribuicao::TFrm_DetalhamentoContribuicao(bd::Conexao& conexao,
                                                             const Variante& variante)
    : TFrm_Relatorio(conexao, OpcoesFormulario::Selecao()),
      cdsDetalhamento(conexao, consultaDetalhamento(variante)),
      cdsServidores(conexao, consultaServidores(variante)),
      cdsSalarioFamilia(conexao),
      cdsSalarioMaternidade(conexao),
      conexao_(conexao),
      variante_(variante) {
  cdsDados.defineSql(consultaDados(variante));
  if (variante.eventosDoRegime)
    cdsDetalhamento.ligaPorChave({QStringLiteral("CONTRIBUICAO")}, {QStringLiteral("IDEVENTO")});
  NomeiaConjunto(QStringLiteral("cdsDetalhamento"), cdsDetalhamento);
  NomeiaConjunto(QStringLiteral("cdsServidores"), cdsServidores);
  if (variante.eventosDoRegime) {
    cdsSalarioFamilia.defineSql(consultaSalarioFamilia(variante));
    cdsSalarioMaternidade.defineSql(consultaSalarioMaternidade(variante));
    NomeiaConjunto(QStringLiteral("cdsSalarioFamilia"), cdsSalarioFamilia);
    NomeiaConjunto(QStringLiteral("cdsSalarioMaternidade"), cdsSalarioMaternidade);
  }
  QR_Relatorio.imprimeSeVazio = false;
  // Neither date, time nor page number in the page header: the number is in the footer.
  NumeroPagina->habilitado = false;
  montaColunas();
  montaDetalhamento();
  montaFechamento();
  const double w = LarguraUtil();
  PageFooterBand1 = &QR_Relatorio.adicionaBanda(rel::TipoBanda::RodapePagina,
                                                QStringLiteral("PageFooterBand1"), 6);
  PageFooterBand1->numeroPagina(QStringLiteral("PaginaRodape"), QStringLiteral("Pág.  "),
                                QRectF(w - 35, 1, 35, 4), Arial(8));
}

void TFrm_DetalhamentoContribuicao::montaColunas() {
  AdicionaColuna(QStringLiteral("Código"), QStringLiteral("IDEVENTO"), kXCodigo, kLCodigo,
                 Alinhamento::Centro);
  AdicionaColuna(QStringLiteral("Evento"), QStringLiteral("EVENTO"), kXEvento, kLEvento);
  AdicionaColuna(QStringLiteral("Tipo"), QStringLiteral("TIPO"), kXTipo, kLTipo,
                 Alinhamento::Centro);
  const auto celula = [this](const QString& nome, const QString& titulo, double x, double largura,
                             Alinhamento a) {
    ColumnHeaderBand1->rotulo(QStringLiteral("Cab_") + nome, titulo, QRectF(x, 1.5, largura, 4),
                              Arial(7, true), a);
    return &DetailBand1->rotulo(nome, QString(), QRectF(x, 0.5, largura, 3.5), Arial(7), a)
                .comoNumero();
  };
  tr_ =
      celula(QStringLiteral("TR"), QStringLiteral("Quant."), kXQuant, kLQuant, Alinhamento::Centro);
  t1_ = celula(QStringLiteral("T1"), QStringLiteral("Crédito"), kXCredito, kLValor,
               Alinhamento::Direita);
  t2_ = celula(QStringLiteral("T2"), QStringLiteral("Débito"), kXDebito, kLValor,
               Alinhamento::Direita);
  t3_ = celula(QStringLiteral("T3"), QStringLiteral("Líquido"), kXLiquido, kLValor,
               Alinhamento::Direita);
  // The net of a row is neither shown nor captioned.
  t3_->habilitado = false;
  ColumnHeaderBand1->controle(QStringLiteral("Cab_T3")).habilitado = false;
}

void TFrm_DetalhamentoContribuicao::montaDetalhamento() {
  const double w = LarguraUtil();
  QRSubDetail1 = &QR_Relatorio.adicionaSubDetalhe(QStringLiteral("QRSubDetail1"), kAlturaLinha,
                                                  cdsDetalhamento);
  QRSubDetail1->imprimeSeVazio = true;
  QRSubDetail1->linhaEmBrancoSeVazio = true;
  QRSubDetail1->cor = kClSilver;
  QRSubDetail1->antesImprimir = [this](rel::Banda& b, bool& i) { QRSubDetail1BeforePrint(b, i); };
  const rel::Fonte f = courier();
  rel::Banda& s = *QRSubDetail1;
  s.campo(QStringLiteral("DIDEVENTO"), QStringLiteral("IDEVENTO"),
          QRectF(kXCodigo, 0.3, kLCodigo, 3.6), f, Alinhamento::Centro);
  s.campo(QStringLiteral("DEVENTO"), QStringLiteral("EVENTO"), QRectF(kXEvento, 0.3, kLEvento, 3.6),
          f);
  s.campo(QStringLiteral("DQUANTIDADE"), QStringLiteral("QUANTIDADE"),
          QRectF(kXQuant, 0.3, kLQuant, 3.6), f, Alinhamento::Centro);
  d1_ = &s.rotulo(QStringLiteral("D1"), QString(), QRectF(kXBase, 0.3, kLBase, 3.6), f,
                  Alinhamento::Direita)
             .comoNumero();
  if (variante_.comReal)
    d2_ = &s.rotulo(QStringLiteral("D2"), QString(), QRectF(kXReal, 0.3, kLBase, 3.6), f,
                    Alinhamento::Direita)
               .comoNumero();

  GroupHeaderBand1 =
      &QR_Relatorio.adicionaCabecalho(*QRSubDetail1, QStringLiteral("GroupHeaderBand1"), 19);
  rel::Banda& h = *GroupHeaderBand1;
  h.linhaHorizontal(QStringLiteral("LinhaDetalhamento1"), 1, 0, w);
  h.rotulo(QStringLiteral("TituloDetalhamento"), QStringLiteral("DETALHAMENTO DA BASE DE CÁLCULO"),
           QRectF(0, 2, w, 7), Arial(15, true), Alinhamento::Centro);
  h.linhaHorizontal(QStringLiteral("LinhaDetalhamento2"), 10, 0, w);
  const auto titulo = [&h](const char* nome, const QString& texto, double x, double largura,
                           Alinhamento a) {
    h.rotulo(QString::fromLatin1(nome), texto, QRectF(x, 12, largura, 4), Arial(7, true), a);
  };
  titulo("CabDCodigo", QStringLiteral("Código"), kXCodigo, kLCodigo, Alinhamento::Centro);
  titulo("CabDEvento", QStringLiteral("Evento"), kXEvento, kLEvento, Alinhamento::Esquerda);
  titulo("CabDQuantidade", QStringLiteral("Quant.Utilizada"), kXQuant - 3, kLQuant + 6,
         Alinhamento::Centro);
  titulo("CabDBase", QString::fromUtf16(variante_.legendaBase), kXBase, kLBase,
         Alinhamento::Direita);
  if (variante_.comReal)
    titulo("CabDReal", QStringLiteral("Base de Cálculo para Retenção"), kXReal, kLBase,
           Alinhamento::Direita);
  h.linhaHorizontal(QStringLiteral("LinhaDetalhamento3"), 17, 0, w);
}

rel::Banda& TFrm_DetalhamentoContribuicao::bandaFechamento() const {
  return variante_.fechamentoPorBloco ? *GroupFooterBand1 : *SummaryBand1;
}

rel::Controle& TFrm_DetalhamentoContribuicao::Figura(const QString& nome) const {
  return bandaFechamento().controle(nome);
}

void TFrm_DetalhamentoContribuicao::montaFechamento() {
  const bool porBloco = variante_.fechamentoPorBloco;
  if (porBloco) {
    GroupFooterBand1 =
        &QR_Relatorio.adicionaRodape(*QRSubDetail1, QStringLiteral("GroupFooterBand1"), 10);
    // The summary prints empty: the closing figures close each event's block. The frame's
    // counter gives up its name to the block's.
    for (const auto& c : SummaryBand1->controles())
      c->habilitado = false;
    Registros->nome = QStringLiteral("Registros_Resumo");
  } else {
    Registros->habilitado = false;
    Registros->nome = QStringLiteral("Registros_Resumo");
  }
  rel::Banda& b = bandaFechamento();
  const rel::Fonte f = courier();
  double y = porBloco ? 1.5 : 2;

  // The first line: the counters, then the totals under their columns.
  Registros = &b.rotulo(QStringLiteral("Registros"), QString(), QRectF(0, y, 60, 4), f);
  if (!porBloco) b.rotulo(QStringLiteral("Servidores"), QString(), QRectF(62, y, 60, 4), f);
  b.rotulo(QStringLiteral("DD0"), QString(), QRectF(kXQuant, y, kLQuant, 4), f, Alinhamento::Centro)
      .comoNumero();
  b.rotulo(QStringLiteral("DD1"), QString(), QRectF(kXBase, y, kLBase, 4), f, Alinhamento::Direita)
      .comoNumero();
  if (variante_.comReal)
    b.rotulo(QStringLiteral("DD2"), QString(), QRectF(kXReal, y, kLBase, 4), f,
             Alinhamento::Direita)
        .comoNumero();
  if (porBloco) {
    b.rotulo(QStringLiteral("LTexto"), QStringLiteral("Base de Cálculo"), QRectF(kXBase, y, 27, 4),
             f);
    b.rotulo(QStringLiteral("LRetencaoTexto"), QStringLiteral("Base de Cálculo"),
             QRectF(kXReal, y, 27, 4), f);
  }

  const auto linha = [&](const QList<Item>& itens, bool cinza = false) {
    y += kAlturaLinha;
    double x = 0;
    for (const Item& i : itens) {
      rel::Controle& c = b.rotulo(QString::fromLatin1(i.nome), i.texto, QRectF(x, y, i.largura, 4),
                                  f, i.valor ? Alinhamento::Direita : Alinhamento::Esquerda);
      if (cinza && !i.valor) c.cor = kCinza;
      c.numero = i.valor;
      // A value stands clear of the caption that follows it.
      x += i.largura + (i.valor ? 3 * kGap : kGap);
    }
  };
  const auto legenda = [](const char* nome, const char* texto, double largura) {
    return Item{nome, QString::fromUtf8(texto), largura, false};
  };
  const auto valor = [](const char* nome, double largura) {
    return Item{nome, QString(), largura, true};
  };
  const QString faixa =
      variante_.inss ? QStringLiteral("%Aliquota INSS") : QStringLiteral("%Aliquota RPPS");
  switch (variante_.fechamento) {
    case Fechamento::InssGeral:
      linha({Item{"Servidores", {}, 60, false}, legenda("LegPatronal", "%Patronal       :", 30),
             valor("LPatronal", 16), valor("LPatronal2", 28),
             legenda("LINSSFaixaTexto", "%Aliquotas INSS", 27), Item{"LINSSFaixa", {}, 46, false}});
      linha({legenda("LegRat", "%RAT :", 11), valor("LRat", 16), legenda("LegFap", "%FAP :", 11),
             valor("LFap", 16), legenda("LegRatFap", "%RAT * %FAP     :", 30), valor("LRatFap", 16),
             valor("LRatFap2", 28), legenda("LValorINSSRetidoTexto", "Retido Segurado", 27),
             valor("LValorINSSRetido", 28)});
      linha({legenda("LegPatronalRAT", "%Patronal + RAT :", 30), valor("LPatronalRAT", 16),
             valor("LPatronalRAT2", 28)});
      linha({legenda("LegSegurado", "[ + ] Segurado", 44), valor("LValorINSSRetido2", 28)}, true);
      linha({legenda("LegPatronal3", "[ + ] Patronal", 44), valor("LPatronal3", 28)}, true);
      linha({legenda("LegRatFap3", "[ + ] RAT", 44), valor("LRatFap3", 28)}, true);
      linha(
          {legenda("LegSalarioFamilia", "[ - ] Salário Família", 44), valor("LSalarioFamilia", 28)},
          true);
      linha({legenda("LegSalarioMaternidade", "[ - ] Salário Maternidade", 44),
             valor("LSalarioMaternidade", 28)},
            true);
      linha({legenda("LegAuxilioDoenca", "[ - ] Auxílio Doença", 44), valor("LAuxilioDoenca", 28)},
            true);
      linha({legenda("LegValorLiquido", "[ = ] Valor Líquido", 44), valor("LValorLiquido", 28)},
            true);
      break;
    case Fechamento::InssServidor:
      linha({legenda("LegPatronal", "%Patronal       :", 30), valor("LPatronal", 16),
             Item{"LINSSFaixaTexto", faixa, 27, false}, valor("LINSSFaixa", 16)});
      linha({legenda("LegRat", "%RAT :", 11), valor("LRat", 16), legenda("LegFap", "%FAP :", 11),
             valor("LFap", 16), legenda("LegRatFap", "%RAT * %FAP     :", 30), valor("LRatFap", 16),
             legenda("LValorINSSRetidoTexto", "Retido do Servidor", 32),
             valor("LValorINSSRetido", 28)});
      linha({legenda("LegPatronalTotal", "%Patronal Total :", 30), valor("LPatronalTotal", 16),
             valor("LPatronalTotal2", 16)});
      linha({legenda("LegValorPatronal", "Valor Patronal :", 30), valor("LValorPatronal", 28)});
      break;
    case Fechamento::Rpps:
      linha({legenda("LegPatronal", "%Patronal       :", 30), valor("LPatronal", 16),
             valor("LPatronal2", 16)});
      linha({legenda("LegValorPatronal", "Valor Patronal :", 30), valor("LValorPatronal", 28)});
      break;
    case Fechamento::RppsServidor:
      linha({legenda("LegPatronal", "%Patronal       :", 30), valor("LPatronal", 16),
             valor("LPatronal2", 16), Item{"LINSSFaixaTexto", faixa, 27, false},
             valor("LINSSFaixa", 16)});
      linha({legenda("LegValorPatronal", "Valor Patronal :", 30), valor("LValorPatronal", 28),
             legenda("LValorINSSRetidoTexto", "Retido do Servidor", 32),
             valor("LValorINSSRetido", 28)});
      break;
  }
  y += kAlturaLinha + 1.5;
  if (porBloco) {
    b.altura = y;
  } else {
    b.altura = y + 1;
    b.controle(QStringLiteral("LinhaResumo2")).area.moveTop(y);
  }
}

QString TFrm_DetalhamentoContribuicao::tituloServidor(const Pedido& p) const {
  const bd::Linhas ev = conexao_.consultar(
      QStringLiteral("SELECT EVENTO FROM EVENTOS WHERE IDEVENTO = :ID"), {{"ID", p.evento}});
  const bd::Linhas sv =
      conexao_.consultar(QStringLiteral("SELECT SERVIDOR FROM SERVIDORES WHERE IDSERVIDOR = :ID"),
                         {{"ID", p.servidor}});
  const QString sep = QStringLiteral(" - ");
  return Global.TituloRelatorio + sep + p.evento + sep +
         (ev.isEmpty() ? QString() : ev.front()[QStringLiteral("EVENTO")].texto()) + sep +
         p.servidor + sep +
         (sv.isEmpty() ? QString() : sv.front()[QStringLiteral("SERVIDOR")].texto());
}

void TFrm_DetalhamentoContribuicao::Abre(const Pedido& p) {
  bd::Parametros valores(p.periodo);
  if (variante_.porServidor) {
    valores(QStringLiteral("IDSERVIDOR"), p.servidor);
  } else {
    for (const auto& [nome, valor] : p.filtros.valores())
      valores(nome, valor);
  }
  if (variante_.eventosDoRegime) {
    valores(QStringLiteral("PRINCIPAL"), evento::kInss)(
        QStringLiteral("PRINCIPAL2"), evento::kInssDecimo)(QStringLiteral("FAMILIA"),
                                                           evento::kFamiliaInss);
  } else {
    valores(QStringLiteral("IDEVENTO"), p.evento);
  }
  const auto abre = [&valores](rel::ConjuntoConsulta& c) {
    c.fechar();
    c.defineParametros(valores);
    c.abrir();
  };
  abre(cdsServidores);
  AbreDadosCom(valores);
  if (variante_.eventosDoRegime) {
    abre(cdsSalarioFamilia);
    abre(cdsSalarioMaternidade);
  }
  AbreOrgao();
  // The table in force at the end of the chosen month; a thirteenth-salary or complementary
  // payroll, which is no calendar month, takes the end of its SEFIP competence instead.
  const QDate data = regras::DataDoLancamento(conexao_, p.periodo).value_or(QDate());
  aliquotas = AliquotasTabela::EmVigor(conexao_, variante_.inss, data);

  PreencheCabecalhoDialogo(*this, p.periodo, variante_.porServidor ? QString() : p.selecionado);
  if (variante_.porServidor) Titulo->texto = tituloServidor(p);
}

void TFrm_DetalhamentoContribuicao::QR_RelatorioBeforePrint() {
  TFrm_Relatorio::QR_RelatorioBeforePrint();
  Global.AlternaCorFaixa = true;
  credito_ = debito_ = totalCredito_ = totalDebito_ = retido_ = Dinheiro();
  quantidade_ = 0;
  linhasBloco_ = 0;
  totalQuantidade_ = 0;
  totalNormal_ = Dinheiro();
  totalReal_ = ValorExato();
  aliquotaServidor_ = regras::Taxa();
  // The allowances advanced on the regime's behalf are deducted once, in the monthly
  // contribution's block; a period without it deducts them in its thirteenth's.
  blocoDeducoes_.clear();
  for (const bd::Linha& l : cdsDados.linhas()) {
    const QString ev = TextoDe(l, QStringLiteral("IDEVENTO"));
    if (blocoDeducoes_.isEmpty() || ev == evento::kInss) blocoDeducoes_ = ev;
  }
}

void TFrm_DetalhamentoContribuicao::DetailBand1BeforePrint(rel::Banda& banda, bool&) {
  banda.cor = CorOuPadrao(Global.AlternaCorFaixa ? Global.CorFaixa1 : Global.CorFaixa2, Qt::white);
  Global.AlternaCorFaixa = !Global.AlternaCorFaixa;

  // Each contribution row closes with the figures of its own block: a period with both the
  // monthly and the thirteenth contribution does not add the first block into the second.
  totalCredito_ = totalDebito_ = Dinheiro();
  linhasBloco_ = 0;
  totalQuantidade_ = 0;
  totalNormal_ = Dinheiro();
  totalReal_ = ValorExato();

  const bd::Linha& l = cdsDados.atual();
  const QString tipo = TextoDe(l, QStringLiteral("TIPO"));
  credito_ = debito_ = Dinheiro();
  if (tipo == u"C")
    credito_ = DinheiroDe(l, QStringLiteral("VALOR"));
  else if (tipo == u"D")
    debito_ = DinheiroDe(l, QStringLiteral("VALOR"));
  quantidade_ = l.tem(QStringLiteral("QUANTIDADE")) ? l[QStringLiteral("QUANTIDADE")].inteiro() : 0;
  totalCredito_ += credito_;
  totalDebito_ += debito_;
  const QString taxaServidor = coluna(variante_.inss, "N_INSS_ALIQUOTA", "N_RPPS_ALIQUOTA");
  aliquotaServidor_ = l.tem(taxaServidor) ? regras::Taxa::deValor(l[taxaServidor]) : regras::Taxa();

  const bd::Linha& s = cdsServidores.atual();
  const std::int64_t servidores =
      s.tem(QStringLiteral("QUANTIDADE")) ? s[QStringLiteral("QUANTIDADE")].inteiro() : 0;
  Figura(QStringLiteral("Servidores")).texto =
      QString::fromUtf16(variante_.legendaServidores) + seisDigitos(servidores);

  const auto dinheiroOuVazio = [](Dinheiro d) {
    return d > Dinheiro() ? FormataValor(d) : QString();
  };
  tr_->texto = rel::FormataMascara(QStringLiteral("###,###,##0"), quantidade_);
  t1_->texto = dinheiroOuVazio(credito_);
  t2_->texto = dinheiroOuVazio(debito_);
  t3_->texto = FormataValor(totalCredito_ - totalDebito_);
  if (variante_.fechamento == Fechamento::InssGeral) {
    retido_ = totalDebito_;
    Figura(QStringLiteral("LValorINSSRetido")).texto = FormataValor(retido_);
    Figura(QStringLiteral("LValorINSSRetido2")).texto = FormataValor(retido_);
  }
}

void TFrm_DetalhamentoContribuicao::QRSubDetail1BeforePrint(rel::Banda&, bool&) {
  const bd::Linha& l = cdsDetalhamento.atual();
  const Dinheiro normal = DinheiroDe(l, QStringLiteral("VALOR_NORMAL"));
  const ValorExato real = l.tem(QStringLiteral("VALOR_REAL"))
                              ? ValorExato(l[QStringLiteral("VALOR_REAL")].decimal())
                              : ValorExato();
  ++linhasBloco_;
  totalQuantidade_ +=
      l.tem(QStringLiteral("QUANTIDADE")) ? l[QStringLiteral("QUANTIDADE")].inteiro() : 0;
  totalNormal_ += normal;
  totalReal_ += real;

  Registros->texto = QString::fromUtf16(variante_.legendaRegistros) + seisDigitos(linhasBloco_);
  d1_->texto = FormataValor(normal);
  if (d2_) d2_->texto = FormataValor(real);
  Figura(QStringLiteral("DD0")).texto =
      rel::FormataMascara(QStringLiteral("###,###,##0"), totalQuantidade_);
  Figura(QStringLiteral("DD1")).texto = FormataValor(totalNormal_);
  if (variante_.comReal) Figura(QStringLiteral("DD2")).texto = FormataValor(totalReal_);

  switch (variante_.fechamento) {
    case Fechamento::InssGeral:
      fechamentoInssGeral();
      break;
    case Fechamento::InssServidor:
      fechamentoInssServidor();
      break;
    case Fechamento::Rpps:
      fechamentoRpps();
      break;
    case Fechamento::RppsServidor:
      fechamentoRppsServidor();
      break;
  }
}

void TFrm_DetalhamentoContribuicao::fechamentoInssGeral() {
  const ValorExato base(totalNormal_);
  const ValorExato patronal(aliquotas.patronal);
  const ValorExato ratFap = aliquotas.ratFap();
  const ValorExato valorPatronal = (patronal * base).centesimo();
  const ValorExato valorRat = (ratFap * base).centesimo();
  const bool deduz = TextoDe(cdsDados.atual(), QStringLiteral("IDEVENTO")) == blocoDeducoes_;
  const Dinheiro familia =
      deduz ? DinheiroDe(cdsSalarioFamilia.atual(), QStringLiteral("VALOR")) : Dinheiro();
  const Dinheiro maternidade =
      deduz ? DinheiroDe(cdsSalarioMaternidade.atual(), QStringLiteral("N_VLRMATERNIDADE"))
            : Dinheiro();
  const auto texto = [this](const char* nome, const QString& t) {
    Figura(QString::fromLatin1(nome)).texto = t;
  };
  texto("LPatronal", FormataTaxa(patronal));
  texto("LPatronal2", FormataValor(valorPatronal));
  texto("LINSSFaixa", TextoAliquotasDetalhe(aliquotas));
  texto("LRat", FormataTaxa(aliquotas.rat));
  texto("LFap", FormataTaxa(aliquotas.fap));
  texto("LRatFap", FormataTaxa(ratFap));
  texto("LRatFap2", FormataValor(valorRat));
  texto("LPatronalRAT", FormataTaxa(patronal + ratFap));
  texto("LPatronalRAT2", FormataValor(((patronal + ratFap) * base).centesimo()));
  texto("LPatronal3", FormataValor(valorPatronal));
  texto("LRatFap3", FormataValor(valorRat));
  texto("LSalarioFamilia", FormataValor(familia));
  texto("LSalarioMaternidade", FormataValor(maternidade));
  texto("LAuxilioDoenca", FormataValor(Dinheiro()));
  texto("LValorLiquido",
        FormataValor(ValorExato(retido_ - (familia + maternidade)) + valorPatronal + valorRat));
}

void TFrm_DetalhamentoContribuicao::fechamentoInssServidor() {
  const ValorExato patronal(aliquotas.patronal);
  const ValorExato ratFap = aliquotas.ratFap();
  const ValorExato total = patronal + ratFap;
  const auto texto = [this](const char* nome, const QString& t) {
    Figura(QString::fromLatin1(nome)).texto = t;
  };
  texto("LPatronal", FormataTaxa(patronal));
  texto("LINSSFaixa", FormataTaxa(aliquotaServidor_));
  texto("LRat", FormataTaxa(aliquotas.rat));
  texto("LFap", FormataTaxa(aliquotas.fap));
  texto("LRatFap", FormataTaxa(ratFap));
  texto("LValorINSSRetido", FormataValor((ValorExato(aliquotaServidor_) * totalReal_).centesimo()));
  texto("LPatronalTotal", FormataTaxa(total));
  texto("LPatronalTotal2", FormataTaxa(total));
  texto("LValorPatronal", FormataValor((total * ValorExato(totalNormal_)).centesimo()));
}

void TFrm_DetalhamentoContribuicao::fechamentoRpps() {
  const ValorExato patronal(aliquotas.patronal);
  Figura(QStringLiteral("LPatronal")).texto = FormataTaxa(patronal);
  Figura(QStringLiteral("LPatronal2")).texto = FormataTaxa(patronal);
  Figura(QStringLiteral("LValorPatronal")).texto =
      FormataValor((patronal * ValorExato(totalNormal_)).centesimo());
}

void TFrm_DetalhamentoContribuicao::fechamentoRppsServidor() {
  fechamentoRpps();
  Figura(QStringLiteral("LINSSFaixa")).texto = FormataTaxa(aliquotaServidor_);
  Figura(QStringLiteral("LValorINSSRetido")).texto =
      FormataValor((ValorExato(aliquotaServidor_) * totalReal_).centesimo());
}

namespace {

using F = TFrm_DetalhamentoContribuicao::Fechamento;

const V kInss{.inss = true,
              .porServidor = false,
              .comReal = true,
              .eventosDoRegime = true,
              .fechamentoPorBloco = true,
              .fechamento = F::InssGeral,
              .legendaBase = u"Base de Cálculo Patronal",
              .legendaServidores = u"Total de Servidores  : ",
              .legendaRegistros = u"Total de Registros   : "};
const V kInssServidor{.inss = true,
                      .porServidor = true,
                      .comReal = true,
                      .eventosDoRegime = false,
                      .fechamentoPorBloco = false,
                      .fechamento = F::InssServidor,
                      .legendaBase = u"Base de Cálculo",
                      .legendaServidores = u"Total de Servidores : ",
                      .legendaRegistros = u"Total de Registros  : "};
const V kRpps{.inss = false,
              .porServidor = false,
              .comReal = false,
              .eventosDoRegime = false,
              .fechamentoPorBloco = false,
              .fechamento = F::Rpps,
              .legendaBase = u"Base de Cálculo",
              .legendaServidores = u"Total de Servidores : ",
              .legendaRegistros = u"Total de Registros  : "};
const V kRppsServidor{.inss = false,
                      .porServidor = true,
                      .comReal = true,
                      .eventosDoRegime = false,
                      .fechamentoPorBloco = false,
                      .fechamento = F::RppsServidor,
                      .legendaBase = u"Base de Cálculo",
                      .legendaServidores = u"Total de Servidores : ",
                      .legendaRegistros = u"Total de Registros  : "};

}  // namespace

TFrm_DetalhamentoInss::TFrm_DetalhamentoInss(bd::Conexao& c)
    : TFrm_DetalhamentoContribuicao(c, kInss) {}
TFrm_DetalhamentoInssServidor::TFrm_DetalhamentoInssServidor(bd::Conexao& c)
    : TFrm_DetalhamentoContribuicao(c, kInssServidor) {}
TFrm_DetalhamentoRpps::TFrm_DetalhamentoRpps(bd::Conexao& c)
    : TFrm_DetalhamentoContribuicao(c, kRpps) {}
TFrm_DetalhamentoRppsServidor::TFrm_DetalhamentoRppsServidor(bd::Conexao& c)
    : TFrm_DetalhamentoContribuicao(c, kRppsServidor) {}

std::unique_ptr<TFrm_DetalhamentoContribuicao> NovoDetalhamentoContribuicao(int numero,
                                                                            bd::Conexao& c) {
  switch (numero) {
    case 77:
      return std::make_unique<TFrm_DetalhamentoInss>(c);
    case 78:
      return std::make_unique<TFrm_DetalhamentoInssServidor>(c);
    case 79:
      return std::make_unique<TFrm_DetalhamentoRpps>(c);
    case 80:
      return std::make_unique<TFrm_DetalhamentoRppsServidor>(c);
    default:
      return nullptr;
  }
}
