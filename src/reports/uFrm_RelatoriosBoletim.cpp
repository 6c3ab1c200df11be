#include "reports/uFrm_RelatoriosBoletim.h"

#include "app/janelas/uCores.h"
#include "app/nucleo/uGlobal.h"
#include "reports/engine/MascaraExibicao.h"

namespace {

using rel::Alinhamento;
using rel::Arial;
using Escopo = TFrm_BoletimAlteracoes::Escopo;

constexpr double kAlturaBloco = 26;
constexpr double kAlturaLinha = 4.5;
// Columns of the entries: code, description, automatic, level, instalment, total, credit,
// debit.
constexpr double kXCodigo = 0, kXDescricao = 14, kXAutomatica = 92, kXNivel = 102;
constexpr double kXPrazo = 122, kXPrazoTotal = 134, kXProventos = 146, kXDescontos = 168;
constexpr double kLarguraValor = 22;

const char kMensagemAniversario[] = "Mensagem : F E L I Z  A N I V E R S Á R I O !";

QString dinheiro(Dinheiro v) {
  return rel::FormataMascara(kMascaraDinheiro, v);
}

QString condicao(Escopo e) {
  switch (e) {
    case Escopo::CentroCusto:
      return QStringLiteral("B.SITUACAO = 'ATIVO' AND B.IDCENTRO >= :UM AND B.IDCENTRO <= :DOIS");
    case Escopo::Locacao:
      // The work place as found in LOCACOES.
      return QStringLiteral("B.SITUACAO = 'ATIVO' AND C.IDLOCACAO >= :UM AND C.IDLOCACAO <= :DOIS");
    case Escopo::Filtros:
      break;
  }
  return BlocoFiltroPadrao(ColunasFiltro::Padrao(QStringLiteral("A"), QStringLiteral("B")));
}

QString sqlFuncionarios(Escopo e) {
  return QStringLiteral(
             "SELECT A.IDSERVIDOR AS COD_FUNCIONARIO, A.IDSERVIDOR, A.D_ADMISSAO AS "
             "DT_ADMISSAO, A.D_NASCIMENTO AS DT_NASCIMENTO, A.SERVIDOR AS NOME, A.CPF, A.RG, "
             "A.PISPASEP AS PIS_PASEP, B.SITUACAO, B.D_SITUACAO AS DT_SITUACAO, B.IDLOCACAO AS "
             "COD_LOCACAO, B.IDCARGO AS COD_CARGO, B.IDFUNCAO AS COD_FUNCAO, B.IDCENTRO, "
             "C.LOCACAO, D.CARGO, E.FUNCAO, F.VINCULO AS REGIME, CAST(:MES AS VARCHAR(2)) AS "
             "MES, CAST(:ANO AS VARCHAR(4)) AS ANO FROM SERVIDORES A "
             "LEFT JOIN MENSAL B ON B.IDSERVIDOR = A.IDSERVIDOR AND B.MES = :MES AND "
             "B.ANO = :ANO "
             "LEFT JOIN LOCACOES C ON C.IDLOCACAO = B.IDLOCACAO "
             "LEFT JOIN CARGOS D ON D.IDCARGO = B.IDCARGO "
             "LEFT JOIN FUNCOES E ON E.IDFUNCAO = B.IDFUNCAO "
             "LEFT JOIN VINCULO F ON F.IDVINCULO = A.IDVINCULO WHERE ") +
         condicao(e) + QStringLiteral(" ORDER BY A.SERVIDOR");
}

OpcoesFormulario opcoesBoletim(Escopo e) {
  OpcoesFormulario o = OpcoesFormulario::Periodo();
  o.orientacao = e == Escopo::Filtros ? rel::Orientacao::Paisagem : rel::Orientacao::Retrato;
  // The list the report selector prints ends its page (a composite goes on on the next).
  o.resumoEncerraPagina = e == Escopo::Filtros;
  return o;
}

}  // namespace

TFrm_BoletimAlteracoes::TFrm_BoletimAlteracoes(bd::Conexao& conexao, Escopo escopo)
    : TFrm_Relatorio(conexao, opcoesBoletim(escopo)),
      cdsFuncionarios(cdsDados),
      // The period's entries, read once and served to each employee by number.
      cdsFolha_Rubricas(
          conexao,
          QStringLiteral(
              "SELECT A.IDSERVIDOR AS COD_FUNCIONARIO, A.MES, A.ANO, A.IDEVENTO AS COD_RUBRICA, "
              "A.AUTOMATICA AS TIPO_AUTOMATICO, A.REFERENCIA AS NIVEL, A.N_VALOR AS VLR, "
              "A.I_PRAZO AS PRAZO, A.I_PRAZOT AS PRAZO_TOTAL, A.TIPO AS TIPO_RUBRICA, "
              "B.EVENTO AS RUBRICA FROM FINANCEIRO A LEFT JOIN EVENTOS B ON B.IDEVENTO = "
              "A.IDEVENTO WHERE A.N_VALOR > 0 AND A.MES = :MES AND A.ANO = :ANO "
              "ORDER BY A.TIPO, A.IDEVENTO")),
      escopo_(escopo),
      sessao_(Global.PeriodoFolha) {
  cdsFuncionarios.defineSql(sqlFuncionarios(escopo));
  NomeiaConjunto(QStringLiteral("cdsFuncionarios"), cdsFuncionarios);
  NomeiaConjunto(QStringLiteral("cdsFolha_Rubricas"), cdsFolha_Rubricas);
  cdsFolha_Rubricas.ligaPorChave({QStringLiteral("COD_FUNCIONARIO")});
  PageHeaderBand1->habilitada = false;
  ColumnHeaderBand1->habilitada = false;
  const double w = LarguraUtil();
  montaBloco(w);
  montaLinhas(w);
  montaResumo(w);
  PageFooterBand1 = &QR_Relatorio.adicionaBanda(rel::TipoBanda::RodapePagina,
                                                QStringLiteral("PageFooterBand1"), 6);
  PageFooterBand1->numeroPagina(QStringLiteral("NumeroPagina"), QStringLiteral("Pág.  "),
                                QRectF(w - 40, 1, 40, 4), Arial(8));
  if (escopo != Escopo::Filtros) {
    QRGroup1 = &QR_Relatorio.adicionaGrupo(QStringLiteral("QRGroup1"), 0,
                                           escopo == Escopo::CentroCusto
                                               ? QStringLiteral("cdsFuncionarios.IDCENTRO")
                                               : QStringLiteral("cdsFuncionarios.COD_LOCACAO"));
    QRGroup1->imprimeAntesDoPrimeiro = false;
    // A new cost centre or work place starts a page.
    QRGroup1->antesImprimir = [this](rel::Banda&, bool&) { DetailBand1->forcaNovaPagina = true; };
  }
}

void TFrm_BoletimAlteracoes::montaBloco(double w) {
  rel::Banda& d = *DetailBand1;
  d.altura = kAlturaBloco;
  for (int i = 0; i < 3; ++i)
    d.linhaHorizontal(QStringLiteral("LinhaBloco%1").arg(i + 1), 0.3 + i * 0.8, 0, w);
  struct Item {
    const char* nome;
    const char16_t* rotulo;
    double x, y, larguraRotulo, largura;
    const char* campo;
  };
  const double y1 = 3.5, y2 = 8.5, y3 = 13.5, y4 = 18.5;
  std::vector<Item> itens = {
      {"Matricula", u"Matricula : ", 0, y1, 19, 17, "COD_FUNCIONARIO"},
      {"CPF", u"CPF : ", 37, y1, 10, 24, "CPF"},
      {"RG", u"RG :", 72, y1, 7, 24, "RG"},
      {"PIS", u"PIS/PASEP :", 104, y1, 20, 24, "PIS_PASEP"},
      {"Servidor", u"Servidor  :", 0, y2, 20, 70, "NOME"},
      {"Cargo", u"Cargo :", 92, y2, 12, 40, "CARGO"},
      {"Funcao", u"- ", 146, y2, 4, 40, "FUNCAO"},
      {"Locacao", u"Locação  : ", 0, y3, 20, 10, "COD_LOCACAO"},
      {"NomeLocacao", u"", 30, y3, 0, 60, "LOCACAO"},
      {"Admissao", u"Admissão :", 92, y3, 18, 20, "DT_ADMISSAO"},
      {"Regime", u"Regime :", 132, y3, 16, 40, "REGIME"},
      {"Situacao", u"Situação :", 0, y4, 20, 40, "SITUACAO"},
      {"DtSituacao", u"Dt.Situação :", 62, y4, 22, 20, "DT_SITUACAO"},
  };
  if (escopo_ == Escopo::CentroCusto)
    itens.push_back({"Centro", u"Centro de Custo :", 112, y4, 28, 10, "IDCENTRO"});
  for (const Item& i : itens) {
    const QString nome = QString::fromLatin1(i.nome);
    if (i.larguraRotulo > 0)
      d.rotulo(QStringLiteral("Rot") + nome, QString::fromUtf16(i.rotulo),
               QRectF(i.x, i.y, i.larguraRotulo, 4), Arial(8, true));
    d.campo(nome, QString::fromLatin1(i.campo),
            QRectF(i.x + i.larguraRotulo, i.y, std::min(i.largura, w - i.x - i.larguraRotulo), 4),
            Arial(8));
  }
  Folha = &d.rotulo(QStringLiteral("Folha"), QStringLiteral("Folha"), QRectF(w - 40, y1, 40, 4),
                    Arial(8, true), Alinhamento::Direita);
  Folha->fundo = kClSilver;
  for (int i = 0; i < 2; ++i)
    d.linhaHorizontal(QStringLiteral("LinhaBlocoFim%1").arg(i + 1), 23.5 + i * 0.8, 0, w);
}

void TFrm_BoletimAlteracoes::montaLinhas(double w) {
  QRSubDetail1 = &QR_Relatorio.adicionaSubDetalhe(QStringLiteral("QRSubDetail1"), kAlturaLinha,
                                                  cdsFolha_Rubricas);
  // An employee without entries still gets the titles, one blank line and the footer.
  QRSubDetail1->imprimeSeVazio = true;
  QRSubDetail1->linhaEmBrancoSeVazio = true;
  GroupHeaderBand1 =
      &QR_Relatorio.adicionaCabecalho(*QRSubDetail1, QStringLiteral("GroupHeaderBand1"), 7);
  GroupHeaderBand1->titulosDeColuna(
      {{u"Rubrica", kXCodigo, 13, Alinhamento::Centro},
       {u"Descrição", kXDescricao, 76, Alinhamento::Esquerda},
       {u"Aut.", kXAutomatica, 9, Alinhamento::Centro},
       {u"Nível", kXNivel, 18, Alinhamento::Centro},
       {u"Prazo/Total", kXPrazo, 22, Alinhamento::Centro},
       {u"Proventos", kXProventos, kLarguraValor, Alinhamento::Direita},
       {u"Descontos", kXDescontos, kLarguraValor, Alinhamento::Direita}},
      Arial(8, true));
  GroupHeaderBand1->linhaHorizontal(QStringLiteral("LinhaTitulos1"), 5.6, 0, w);
  GroupHeaderBand1->linhaHorizontal(QStringLiteral("LinhaTitulos2"), 6.4, 0, w);

  rel::Banda& l = *QRSubDetail1;
  const auto campo = [&l](const char* nome, double x, double largura, Alinhamento a) {
    l.campo(QString::fromLatin1(nome), QString::fromLatin1(nome), QRectF(x, 0.5, largura, 3.5),
            Arial(8), a);
  };
  campo("COD_RUBRICA", kXCodigo, 13, Alinhamento::Centro);
  campo("RUBRICA", kXDescricao, 76, Alinhamento::Esquerda);
  campo("TIPO_AUTOMATICO", kXAutomatica, 9, Alinhamento::Centro);
  campo("NIVEL", kXNivel, 18, Alinhamento::Centro);
  campo("PRAZO", kXPrazo, 11, Alinhamento::Centro);
  campo("PRAZO_TOTAL", kXPrazoTotal, 11, Alinhamento::Centro);
  l.rotulo(QStringLiteral("VCredito"), QStringLiteral("0,00"),
           QRectF(kXProventos, 0.5, kLarguraValor, 3.5), Arial(8, true), Alinhamento::Direita)
      .comoNumero();
  l.rotulo(QStringLiteral("VDebito"), QStringLiteral("0,00"),
           QRectF(kXDescontos, 0.5, kLarguraValor, 3.5), Arial(8, true), Alinhamento::Direita)
      .comoNumero();
  l.antesImprimir = [this](rel::Banda& b, bool&) { linhaAntes(b); };

  GroupFooterBand1 =
      &QR_Relatorio.adicionaRodape(*QRSubDetail1, QStringLiteral("GroupFooterBand1"), 15);
  rel::Banda& r = *GroupFooterBand1;
  r.linhaHorizontal(QStringLiteral("LinhaRodape1"), 0.3, 0, w);
  r.linhaHorizontal(QStringLiteral("LinhaRodape2"), 1.1, 0, w);
  r.rotulo(QStringLiteral("Mensagem"), QStringLiteral("Mensagem :"), QRectF(0, 3, 90, 4),
           Arial(8, true));
  r.rotulo(QStringLiteral("RotTotais"), QStringLiteral("Total Proventos/Descontos :"),
           QRectF(kXProventos - 50, 3, 48, 4), Arial(8, true), Alinhamento::Direita);
  const auto total = [&r](const char* nome, double x, double y) {
    r.rotulo(QString::fromLatin1(nome), QStringLiteral("0,00"), QRectF(x, y, kLarguraValor, 4),
             Arial(8, true), Alinhamento::Direita)
        .comoNumero();
  };
  total("TTT1", kXProventos, 3);
  total("TTT2", kXDescontos, 3);
  r.rotulo(QStringLiteral("RotLiquido"), QStringLiteral("Total Líquido :"),
           QRectF(kXProventos - 50, 8, 70, 4), Arial(8, true), Alinhamento::Direita);
  total("TTT3", kXDescontos, 8);
  r.linhaHorizontal(QStringLiteral("LinhaRodape3"), 13.3, 0, w);
  r.linhaHorizontal(QStringLiteral("LinhaRodape4"), 14.1, 0, w);
  // The employee's totals start again after the footer.
  r.depoisImprimir = [this](rel::Banda&, bool) { creditos_ = debitos_ = Dinheiro(); };
}

void TFrm_BoletimAlteracoes::montaResumo(double w) {
  rel::Banda& s = *SummaryBand1;
  s.altura = 24;
  s.habilitada = true;
  // The frame's counter is this report's employee counter.
  Servidores = Registros;
  Servidores->nome = QStringLiteral("Servidores");
  Servidores->area = QRectF(0, 9, 60, 4);
  rel::Controle& titulo =
      s.rotulo(QStringLiteral("TotalGeral"), QStringLiteral("T O T A L   G E R A L"),
               QRectF(0, 2.5, w, 5), Arial(9, true), Alinhamento::Centro);
  titulo.fundo = kClSilver;
  s.rotulo(QStringLiteral("RotTotaisG"), QStringLiteral("Total Proventos/Descontos :"),
           QRectF(kXProventos - 50, 9, 48, 4), Arial(8, true), Alinhamento::Direita);
  const auto total = [&s](const char* nome, double x, double y) {
    s.rotulo(QString::fromLatin1(nome), QStringLiteral("0,00"), QRectF(x, y, kLarguraValor, 4),
             Arial(8, true), Alinhamento::Direita)
        .comoNumero();
  };
  total("TTT1G", kXProventos, 9);
  total("TTT2G", kXDescontos, 9);
  s.rotulo(QStringLiteral("RotLiquidoG"), QStringLiteral("Total Líquido :"),
           QRectF(kXProventos - 50, 14, 70, 4), Arial(8, true), Alinhamento::Direita);
  total("TTT3G", kXDescontos, 14);
  rel::Controle& pontos = s.rotulo(QStringLiteral("Pontos"), QString(80, u'.'),
                                   QRectF(0, 19.5, w, 4), Arial(8), Alinhamento::Centro);
  pontos.fundo = kClSilver;
}

void TFrm_BoletimAlteracoes::AbreBoletim(const Periodo& periodo, const bd::Parametros& outros) {
  cdsFuncionarios.fechar();
  cdsFuncionarios.defineParametros(outros);
  cdsFuncionarios.defineParametros(periodo);
  cdsFuncionarios.abrir();
  switch (escopo_) {
    case Escopo::Filtros:
      cdsFuncionarios.ordena({QStringLiteral("NOME")});
      break;
    case Escopo::CentroCusto:
      cdsFuncionarios.ordena({QStringLiteral("IDCENTRO"), QStringLiteral("COD_FUNCIONARIO")});
      break;
    case Escopo::Locacao:
      cdsFuncionarios.ordena({QStringLiteral("COD_LOCACAO"), QStringLiteral("COD_FUNCIONARIO")});
      break;
  }
  Folha->texto = QStringLiteral("Folha : ") + periodo.texto();
}

void TFrm_BoletimAlteracoes::QR_RelatorioBeforePrint() {
  TFrm_Relatorio::QR_RelatorioBeforePrint();
  QR_Relatorio.titulo = QStringLiteral("BA - Boletim de Alterações");
  quantidade_ = 0;
  creditos_ = debitos_ = creditosGeral_ = debitosGeral_ = Dinheiro();
  DetailBand1->forcaNovaPagina = false;
  Servidores->texto = QStringLiteral("Servidores : 00000");
  for (const char* c : {"TTT1G", "TTT2G", "TTT3G"})
    SummaryBand1->controle(QString::fromLatin1(c)).texto = dinheiro(Dinheiro());
}

void TFrm_BoletimAlteracoes::DetailBand1BeforePrint(rel::Banda&, bool&) {
  // The blank block of an empty selection is no employee.
  if (!cdsFuncionarios.vazio()) ++quantidade_;
  Servidores->texto =
      QStringLiteral("Servidores : ") + rel::FormataMascara(QStringLiteral("00000"), quantidade_);
}

void TFrm_BoletimAlteracoes::DetailBand1AfterPrint(rel::Banda& banda, bool impressa) {
  TFrm_Relatorio::DetailBand1AfterPrint(banda, impressa);
  banda.forcaNovaPagina = false;
}

void TFrm_BoletimAlteracoes::linhaAntes(rel::Banda& banda) {
  const bd::Linha& servidor = cdsFuncionarios.atual();
  const QDate nascimento = servidor.tem(QStringLiteral("DT_NASCIMENTO"))
                               ? servidor[QStringLiteral("DT_NASCIMENTO")].data()
                               : QDate();
  GroupFooterBand1->controle(QStringLiteral("Mensagem")).texto =
      nascimento.isValid() && sessao_.mensal() && nascimento.month() == sessao_.mes()
          ? QString::fromUtf8(kMensagemAniversario)
          : QStringLiteral("Mensagem :");
  rel::Controle& credito = banda.controle(QStringLiteral("VCredito"));
  rel::Controle& debito = banda.controle(QStringLiteral("VDebito"));
  credito.texto = debito.texto = dinheiro(Dinheiro());
  const bd::Linha& l = cdsFolha_Rubricas.atual();
  const QString tipo =
      l.tem(QStringLiteral("TIPO_RUBRICA")) ? l[QStringLiteral("TIPO_RUBRICA")].texto() : QString();
  if (tipo == u"C" || tipo == u"D") {
    const Dinheiro vlr = l[QStringLiteral("VLR")].dinheiro();
    if (tipo == u"C") {
      creditos_ += vlr;
      creditosGeral_ += vlr;
      credito.texto = dinheiro(vlr);
    } else {
      debitos_ += vlr;
      debitosGeral_ += vlr;
      debito.texto = dinheiro(vlr);
    }
  }
  GroupFooterBand1->controle(QStringLiteral("TTT1")).texto = dinheiro(creditos_);
  GroupFooterBand1->controle(QStringLiteral("TTT2")).texto = dinheiro(debitos_);
  GroupFooterBand1->controle(QStringLiteral("TTT3")).texto = dinheiro(creditos_ - debitos_);
  SummaryBand1->controle(QStringLiteral("TTT1G")).texto = dinheiro(creditosGeral_);
  SummaryBand1->controle(QStringLiteral("TTT2G")).texto = dinheiro(debitosGeral_);
  SummaryBand1->controle(QStringLiteral("TTT3G")).texto = dinheiro(creditosGeral_ - debitosGeral_);
}

TFrm_BoletimFiltros::TFrm_BoletimFiltros(bd::Conexao& conexao)
    : TFrm_BoletimAlteracoes(conexao, Escopo::Filtros) {}

void TFrm_BoletimFiltros::Abre(const Periodo& periodo, const FiltrosRelatorio& filtros) {
  bd::Parametros p;
  for (const auto& [nome, valor] : filtros.valores())
    p(nome, valor);
  AbreBoletim(periodo, p);
}

void TFrm_BoletimFaixa::Abre(const Periodo& periodo, const QString& um, const QString& dois) {
  AbreBoletim(periodo, {{QStringLiteral("UM"), um}, {QStringLiteral("DOIS"), dois}});
}

TFrm_BoletimCentros::TFrm_BoletimCentros(bd::Conexao& conexao)
    : TFrm_BoletimFaixa(conexao, Escopo::CentroCusto) {}

TFrm_BoletimLocacoes::TFrm_BoletimLocacoes(bd::Conexao& conexao)
    : TFrm_BoletimFaixa(conexao, Escopo::Locacao) {}
