#include "reports/uHolerite.h"

#include <QStringBuilder>
#include <array>
#include <functional>
#include <utility>

#include "reports/uRelatoriosServidor.h"

#include "app/janelas/uCores.h"
#include "app/nucleo/uExtenso.h"
#include "app/nucleo/uGlobal.h"
#include "reports/engine/MascaraExibicao.h"
#include "reports/uRelatoriosServidor.h"

namespace {

using rel::Alinhamento;
using rel::Arial;

constexpr double kAlturaLinha = 4.5;
constexpr double kAlturaCabecalho = 50;

// The employee's items in the header: the left column, the second column, the admission date
// and the cost centre; the labels' width ("Centro de Custo :" needs more).
constexpr double kXSegundaColuna = 62, kXAdmissao = 130, kXCentro = 100;
constexpr double kLarguraRotulo = 22, kLarguraRotuloCentro = 28;

// Columns of the entry list: code, description, automatic, reference, credits, debits.
constexpr double kXCodigo = 0, kXDescricao = 14, kXAutomatica = 104, kXReferencia = 114;
constexpr double kXProventos = 140, kXDescontos = 166, kLarguraValor = 24;

const QString& mascaraDinheiro() {
  static const QString m = kMascaraDinheiro;
  return m;
}

QString texto(const bd::Linha& l, QStringView coluna) {
  const bd::Valor* v = l.procura(coluna);
  return v ? rel::FormataValor(*v, {}) : QString();
}

// The columns of a line of the slip: an entry, or a blank line completing the slip (type
// "J"), by position.
enum ColunaLinha {
  kCodRubrica,
  kRubrica,
  kTipoAutomatico,
  kNivel,
  kVlr,
  kPrazo,
  kPrazoTotal,
  kTipoRubrica,
  kColunasLinha
};

// Their names, shared by every line of every slip.
const std::shared_ptr<const bd::Colunas>& colunasLinha() {
  static const auto c = std::make_shared<const bd::Colunas>(QStringList{
      QStringLiteral("COD_RUBRICA"), QStringLiteral("RUBRICA"), QStringLiteral("TIPO_AUTOMATICO"),
      QStringLiteral("NIVEL"), QStringLiteral("VLR"), QStringLiteral("PRAZO"),
      QStringLiteral("PRAZO_TOTAL"), QStringLiteral("TIPO_RUBRICA")});
  return c;
}

}  // namespace

// The columns a line of the slip is read by, looked up once for the rows of one result: an
// entry is the entries query's own row, and a blank line completing a slip a row over the
// same columns, all null but the type "J".
class TFrm_Holerite::ColunasLancamento {
 public:
  // Throws the data layer's error for a missing column.
  const ColunasLancamento& para(const bd::Linha& e) {
    if (e.colunas() == colunas_ && colunas_) return *this;
    colunas_ = e.colunas();
    const auto indice = [&e](const QString& nome) {
      const int i = e.colunas() ? e.colunas()->indice(nome) : -1;
      if (i < 0) (void)e.valor(nome);
      return i;
    };
    for (int c = 0; c < kColunasLinha; ++c)
      linha[size_t(c)] = indice(colunasLinha()->nomes()[c]);
    const bool lancamento = e.quantidade() > kColunasLinha;
    consignavel = lancamento ? indice(QStringLiteral("CONSIGNAVEL")) : -1;
    dedutivel = lancamento ? indice(QStringLiteral("DEDUTIVEL")) : -1;
    consignado = lancamento ? indice(QStringLiteral("CONSIGNADO")) : -1;
    QVector<bd::Valor> v(e.quantidade());
    v[linha[kTipoRubrica]] = QStringLiteral("J");
    emBranco = bd::Linha(colunas_, std::move(v));
    return *this;
  }

  // The value of one of the line's columns; null for no line.
  const bd::Valor* valor(const bd::Linha& l, int coluna) {
    if (l.quantidade() == 0) return nullptr;
    return &l[para(l).linha[size_t(coluna)]];
  }

  std::array<int, kColunasLinha> linha{};
  int consignavel = -1, dedutivel = -1, consignado = -1;
  // The blank line over these columns, shared by every slip.
  bd::Linha emBranco;

 private:
  std::shared_ptr<const bd::Colunas> colunas_;
};

namespace {

// The columns of the entries query, from FINANCEIRO F and EVENTOS E.
const char kColunasLancamentos[] =
    "SELECT F.IDSERVIDOR, F.MES, F.ANO, F.IDEVENTO AS COD_RUBRICA, F.AUTOMATICA AS "
    "TIPO_AUTOMATICO, F.REFERENCIA AS NIVEL, F.N_VALOR AS VLR, F.I_PRAZO AS PRAZO, "
    "F.I_PRAZOT AS PRAZO_TOTAL, F.TIPO AS TIPO_RUBRICA, E.EVENTO AS RUBRICA, "
    "E.CONSIGNAVEL, E.DEDUZCONSIG AS DEDUTIVEL, E.CONSIGNADO FROM FINANCEIRO F "
    "LEFT JOIN EVENTOS E ON E.IDEVENTO = F.IDEVENTO "
    "WHERE F.MES = :MES AND F.ANO = :ANO AND F.N_VALOR > 0 ";

}  // namespace

QString TFrm_Holerite::SqlFuncionarios(const QString& condicao) {
  return QStringLiteral(
             "SELECT S.IDSERVIDOR, S.D_ADMISSAO AS DT_ADMISSAO, S.D_NASCIMENTO AS "
             "DT_NASCIMENTO, S.SERVIDOR AS NOME, S.CPF, S.RG, S.PISPASEP AS PIS_PASEP, "
             "B.BANCO, S.BANCO_AGENCIA, S.BANCO_AGENCIA_DIGITO, S.BANCO_CONTA, "
             "S.BANCO_CONTA_DIGITO, S.BANCO_OPERACAO, INFORMACOES.SITUACAO, "
             "INFORMACOES.IDLOCACAO AS COD_LOCACAO, INFORMACOES.IDCARGO AS COD_CARGO, "
             "INFORMACOES.IDFUNCAO AS COD_FUNCAO, INFORMACOES.IDCENTRO AS COD_CENTROCUSTO, "
             "INFORMACOES.I_DIASMATERNIDADE, INFORMACOES.N_VLRMATERNIDADE, "
             "INFORMACOES.N_LIQUIDO, L.LOCACAO, C.CARGO, F.FUNCAO, T.CENTRO, "
             "CAST(:MES AS VARCHAR(2)) AS MES, CAST(:ANO AS VARCHAR(4)) AS ANO "
             "FROM SERVIDORES S "
             "LEFT JOIN MENSAL INFORMACOES ON INFORMACOES.IDSERVIDOR = S.IDSERVIDOR AND "
             "INFORMACOES.MES = :MES AND INFORMACOES.ANO = :ANO "
             "LEFT JOIN BANCOS B ON B.IDBANCO = S.IDBANCO "
             "LEFT JOIN LOCACOES L ON L.IDLOCACAO = INFORMACOES.IDLOCACAO "
             "LEFT JOIN CARGOS C ON C.IDCARGO = INFORMACOES.IDCARGO "
             "LEFT JOIN FUNCOES F ON F.IDFUNCAO = INFORMACOES.IDFUNCAO "
             "LEFT JOIN CENTROS T ON T.IDCENTRO = INFORMACOES.IDCENTRO WHERE ") +
         condicao + QStringLiteral(" ORDER BY 15, 4");
}

TFrm_Holerite::TFrm_Holerite(bd::Conexao& conexao, const QString& sqlFuncionarios,
                             const Opcoes& opcoes)
    : TFrm_Relatorio(conexao, OpcoesRetrato()),
      cdsFuncionarios(conexao, sqlFuncionarios),
      cdsParametros(conexao, QStringLiteral("SELECT MENSAGEM, MENSAGEM_ANIVERSARIO FROM PARAMETROS "
                                            "WHERE MES = :MES AND ANO = :ANO")),
      cdsFolha_Rubricas(conexao, QString::fromLatin1(kColunasLancamentos) +
                                     QStringLiteral("AND F.IDSERVIDOR = :IDSERVIDOR "
                                                    "ORDER BY F.TIPO, F.IDEVENTO")),
      cdsFolha_RubricasPeriodo(conexao, QString::fromLatin1(kColunasLancamentos) +
                                            QStringLiteral("ORDER BY F.IDSERVIDOR, F.TIPO, "
                                                           "F.IDEVENTO")),
      opcoesHolerite_(opcoes),
      linhas_([this](const bd::Linha* holerite) {
        const int i = holerite ? posicaoDoHolerite(*holerite) : -1;
        // A layout reads each slip's lines once (they are built again for the next): they
        // are handed over, so that the entries of the slips laid out are let go meanwhile.
        return i < 0 ? bd::Linhas() : std::exchange(linhasDoHolerite_[size_t(i)], {});
      }),
      colunasLancamento_(std::make_unique<ColunasLancamento>()) {
  NomeiaConjunto(QStringLiteral("cdsFuncionarios"), cdsFuncionarios);
  NomeiaConjunto(QStringLiteral("cdsParametros"), cdsParametros);
  QR_Relatorio.defineDados(&holerites_);
  // The slip carries its own header.
  PageHeaderBand1->habilitada = false;
  ColumnHeaderBand1->habilitada = false;
  SummaryBand1->habilitada = false;
  const double w = LarguraUtil();

  // The slip's header: the body, the period and the employee.
  rel::Banda& d = *DetailBand1;
  d.altura = kAlturaCabecalho;
  d.forcaNovaPagina = opcoes.holeritePorPagina;
  d.rotulo(QStringLiteral("Empresa"), QString(), QRectF(0, 1, w - 42, 5), Arial(10, true)).calculo =
      [] { return Global.OrgaoNome; };
  d.rotulo(QStringLiteral("Endereco"), QString(), QRectF(0, 7, w, 4), Arial(7)).calculo = [this] {
    return orgao_.endereco;
  };
  d.rotulo(QStringLiteral("CNPJ"), QString(), QRectF(0, 12, 80, 4), Arial(7)).calculo = [this] {
    return orgao_.cnpj;
  };
  d.rotulo(QStringLiteral("Folha"), QString(), QRectF(w - 40, 1, 40, 5), Arial(9, true),
           Alinhamento::Direita)
      .calculo = [this] {
    const bd::Linha& h = holerites_.atual();
    return QString(QStringLiteral("Folha : ") % texto(h, u"MES") % u'/' % texto(h, u"ANO"));
  };
  d.linhaHorizontal(QStringLiteral("LinhaEmpresa"), 22, 0, w);
  // Each value sits right of its label, in the width left to it up to the next item of
  // the line; a label is as wide as its bold caption needs, so that the value never starts
  // inside it.
  struct Item {
    const char* nome;
    const char16_t* rotulo;
    double x, y, largura;
    std::function<QString(const bd::Linha&)> valor;
    double larguraRotulo = kLarguraRotulo;
  };
  const Item itens[] = {
      {"Matricula", u"Matricula : ", 0, 24, kXSegundaColuna - 2,
       [](const bd::Linha& l) { return texto(l, u"IDSERVIDOR"); }},
      {"Servidor", u"Servidor  :", kXSegundaColuna, 24, w - kXSegundaColuna,
       [](const bd::Linha& l) { return texto(l, u"NOME"); }},
      {"CPF", u"CPF : ", 0, 29, kXSegundaColuna - 2,
       [](const bd::Linha& l) { return texto(l, u"CPF"); }},
      {"Cargo", u"Cargo :", kXSegundaColuna, 29, w - kXSegundaColuna,
       [](const bd::Linha& l) {
         return QString(texto(l, u"COD_CARGO") % u' ' % texto(l, u"CARGO") % QStringLiteral(" / ") %
                        texto(l, u"FUNCAO"));
       }},
      {"RG", u"RG :", 0, 34, kXSegundaColuna - 2,
       [](const bd::Linha& l) { return texto(l, u"RG"); }},
      {"PISPASEP", u"PIS/PASEP :", kXSegundaColuna, 34, kXAdmissao - kXSegundaColuna,
       [](const bd::Linha& l) { return texto(l, u"PIS_PASEP"); }},
      {"Admissao", u"Admissão :", kXAdmissao, 34, w - kXAdmissao,
       [](const bd::Linha& l) { return texto(l, u"DT_ADMISSAO"); }},
      {"Locacao", u"Locação  : ", 0, 39, kXCentro,
       [](const bd::Linha& l) {
         return QString(texto(l, u"COD_LOCACAO") % u' ' % texto(l, u"LOCACAO"));
       }},
      {"Centro", u"Centro de Custo :", kXCentro, 39, w - kXCentro,
       [](const bd::Linha& l) {
         return QString(texto(l, u"COD_CENTROCUSTO") % u' ' % texto(l, u"CENTRO"));
       },
       kLarguraRotuloCentro},
  };
  for (const Item& i : itens) {
    const QString nome = QString::fromLatin1(i.nome);
    d.rotulo(QStringLiteral("Rot") + nome, QString::fromUtf16(i.rotulo),
             QRectF(i.x, i.y, i.larguraRotulo, 4), Arial(7, true));
    d.rotulo(nome, QString(), QRectF(i.x + i.larguraRotulo, i.y, i.largura - i.larguraRotulo, 4),
             Arial(7))
        .calculo = [this, valor = i.valor] { return valor(holerites_.atual()); };
  }
  d.rotulo(QStringLiteral("Banco"), QString(), QRectF(0, 44, w, 4), Arial(7)).calculo = [this] {
    const bd::Linha& l = holerites_.atual();
    return QString(
        QStringLiteral("Banco : ") % texto(l, u"BANCO") % QStringLiteral("   Agência : ") %
        texto(l, u"BANCO_AGENCIA") % QStringLiteral(" - ") % texto(l, u"BANCO_AGENCIA_DIGITO") %
        QStringLiteral("   Conta : ") % texto(l, u"BANCO_OPERACAO") % u' ' %
        texto(l, u"BANCO_CONTA") % QStringLiteral(" - ") % texto(l, u"BANCO_CONTA_DIGITO"));
  };

  // The entry list.
  QRSubDetail1 =
      &QR_Relatorio.adicionaSubDetalhe(QStringLiteral("QRSubDetail1"), kAlturaLinha, linhas_);
  Cabecalho = &QR_Relatorio.adicionaCabecalho(*QRSubDetail1, QStringLiteral("Cabecalho"), 6);
  Cabecalho->cor = kClSilver;
  Cabecalho->titulosDeColuna({{u"Rubrica", kXCodigo, 13, Alinhamento::Centro},
                              {u"Descrição", kXDescricao, 89, Alinhamento::Esquerda},
                              {u"Aut.", kXAutomatica, 9, Alinhamento::Centro},
                              {u"Referência", kXReferencia, 25, Alinhamento::Esquerda},
                              {u"Proventos", kXProventos, kLarguraValor, Alinhamento::Direita},
                              {u"Descontos", kXDescontos, kLarguraValor, Alinhamento::Direita}},
                             Arial(7, true));

  rel::Banda& l = *QRSubDetail1;
  const auto eLinha = [this] { return !tipoDaLinhaAtual_.isNull() && tipoDaLinhaAtual_ != u"J"; };
  l.campo(QStringLiteral("COD_RUBRICA"), QStringLiteral("COD_RUBRICA"),
          QRectF(kXCodigo, 0.5, 13, 3.5), Arial(7), Alinhamento::Centro);
  l.campo(QStringLiteral("RUBRICA"), QStringLiteral("RUBRICA"), QRectF(kXDescricao, 0.5, 89, 3.5),
          Arial(7));
  l.campo(QStringLiteral("TIPO_AUTOMATICO"), QStringLiteral("TIPO_AUTOMATICO"),
          QRectF(kXAutomatica, 0.5, 9, 3.5), Arial(7), Alinhamento::Centro);
  l.rotulo(QStringLiteral("Referencia"), QString(), QRectF(kXReferencia, 0.5, 25, 3.5), Arial(7))
      .calculo = [this, eLinha] {
    if (!eLinha()) return QString();
    const bd::Linha& r = linhas_.atual();
    const QString nivel = rel::FormataValor(*colunasLancamento_->valor(r, kNivel), {});
    // A permanent entry shows its reference alone, an instalment its number of the total.
    const bd::Valor& prazo = *colunasLancamento_->valor(r, kPrazo);
    if (prazo.nulo() || prazo.inteiro() == 999) return nivel;
    return QString(nivel % u' ' % rel::FormataMascara(QStringLiteral("00"), prazo.inteiro()) %
                   u'/' %
                   rel::FormataMascara(QStringLiteral("00"),
                                       colunasLancamento_->valor(r, kPrazoTotal)->inteiro()));
  };
  const auto valor = [this](const char* tipo) {
    return [this, tipo] {
      if (tipoDaLinhaAtual_ != QLatin1String(tipo)) return QString();
      return rel::FormataMascara(mascaraDinheiro(),
                                 colunasLancamento_->valor(linhas_.atual(), kVlr)->dinheiro());
    };
  };
  l.rotulo(QStringLiteral("Proventos"), QString(), QRectF(kXProventos, 0.5, kLarguraValor, 3.5),
           Arial(7), Alinhamento::Direita)
      .comoNumero()
      .calculo = valor("C");
  l.rotulo(QStringLiteral("Descontos"), QString(), QRectF(kXDescontos, 0.5, kLarguraValor, 3.5),
           Arial(7), Alinhamento::Direita)
      .comoNumero()
      .calculo = valor("D");
  l.antesImprimir = [this](rel::Banda& b, bool& i) { linhaAntes(b, i); };

  // After the last line of the employee's last slip.
  Rodape = &QR_Relatorio.adicionaRodape(*QRSubDetail1, QStringLiteral("Rodape"), 58);
  rel::Banda& r = *Rodape;
  r.linhaHorizontal(QStringLiteral("LinhaRodape"), 0.3, 0, w);
  r.rotulo(QStringLiteral("RotTotais"), QStringLiteral("Total Proventos/Descontos :"),
           QRectF(90, 1.5, 48, 4), Arial(7, true), Alinhamento::Direita);
  const auto total = [&r](const char* nome, double x, double y) {
    return &r.rotulo(QString::fromLatin1(nome), QStringLiteral("0,00"),
                     QRectF(x, y, kLarguraValor, 4), Arial(7, true), Alinhamento::Direita)
                .comoNumero();
  };
  rodape_.totalProventos = total("TotalProventos", kXProventos, 1.5);
  rodape_.totalDescontos = total("TotalDescontos", kXDescontos, 1.5);
  r.rotulo(QStringLiteral("RotLiquido"), QStringLiteral("Total Líquido :"), QRectF(90, 6.5, 74, 4),
           Arial(7, true), Alinhamento::Direita);
  rodape_.totalLiquido = total("TotalLiquido", kXDescontos, 6.5);
  r.rotulo(QStringLiteral("RotDeclaro"), QStringLiteral("Declaro ter recebido a importância R$"),
           QRectF(0, 12, 55, 4), Arial(7));
  rodape_.liquido = total("Liquido", 56, 12);
  rodape_.extenso =
      &r.memo(QStringLiteral("Extenso"), QString(), QRectF(82, 12, w - 82, 8), Arial(7));
  r.rotulo(QStringLiteral("RotPeloLiquido"),
           QStringLiteral("Pelo líquido dos vencimentos acima relacionados."), QRectF(0, 17, 80, 4),
           Arial(7));
  r.rotulo(QStringLiteral("LocalData"), QString(), QRectF(0, 26, 90, 4), Arial(7)).calculo =
      [this] { return orgao_.localData; };
  r.linhaHorizontal(QStringLiteral("LinhaAssinatura"), 29, 100, 90);
  r.rotulo(QStringLiteral("Assinatura"), QStringLiteral("A S S I N A T U R A"),
           QRectF(100, 30, 90, 4), Arial(7), Alinhamento::Centro);
  rodape_.mensagem = &r.memo(QStringLiteral("Mensagem"), QString(), QRectF(0, 37, w, 12), Arial(7));
  rodape_.margem =
      &r.rotulo(QStringLiteral("Margem"), QString(), QRectF(0, 51, 100, 4), Arial(7, true));
  r.antesImprimir = [this](rel::Banda& b, bool& i) { rodapeAntes(b, i); };
  // A slip is never cut across two sheets: from its header to its footer's turn (the footer
  // prints on the last slip only), it moves to a new page when the rest of one cannot hold
  // it.
  d.juntoAte = Rodape;
}

void TFrm_Holerite::QR_RelatorioBeforePrint() {
  TFrm_Relatorio::QR_RelatorioBeforePrint();
  QR_Relatorio.titulo = QStringLiteral("Holerite");
  // The body's texts are the same on every slip of a run: one text each, shared by them.
  orgao_.endereco = Global.OrgaoEndereco % QStringLiteral(" Bairro: ") % Global.OrgaoBairro %
                    QStringLiteral(" CEP: ") % Global.OrgaoCEP % u' ' % Global.OrgaoCidade % u'-' %
                    Global.OrgaoUF % QStringLiteral("  Fone: ") % Global.OrgaoTelefone;
  orgao_.cnpj = QStringLiteral("CNPJ : ") % Global.OrgaoCNPJ;
  orgao_.localData = Global.OrgaoCidade % QStringLiteral(" :              /              /");
  montaHolerites();
}

void TFrm_Holerite::AbreHolerites(const Periodo& periodo, const bd::Parametros& outros) {
  periodo_ = periodo;
  cdsFuncionarios.fechar();
  cdsFuncionarios.defineParametros(outros);
  cdsFuncionarios.defineParametros(periodo);
  cdsFuncionarios.abrir();
  cdsParametros.fechar();
  cdsParametros.defineParametros(periodo);
  cdsParametros.abrir();
}

TFrm_Holerite::~TFrm_Holerite() = default;

TFrm_Holerite::Lancamentos TFrm_Holerite::lancamentosPorServidor() {
  Lancamentos r;
  const bd::Linhas& servidores = cdsFuncionarios.linhas();
  if (servidores.isEmpty()) return r;
  const bd::Linha& primeiro = servidores.front();
  const Periodo periodo = Periodo::LeCampos(primeiro[QStringLiteral("MES")].texto(),
                                            primeiro[QStringLiteral("ANO")].texto());
  // One employee reads only his entries; a selection reads the period's once.
  rel::ConjuntoConsulta& c = servidores.size() == 1 ? cdsFolha_Rubricas : cdsFolha_RubricasPeriodo;
  c.fechar();
  c.defineParametros(periodo);
  if (servidores.size() == 1)
    c.defineParametro(QStringLiteral("IDSERVIDOR"), primeiro[QStringLiteral("IDSERVIDOR")]);
  c.abrir();
  r.linhas = c.linhas();
  c.fechar();
  // The entries come by employee: each run of one employee's is kept as its range.
  const qsizetype n = r.linhas.size();
  const int id = n ? r.linhas.front().colunas()->indice(QStringLiteral("IDSERVIDOR")) : -1;
  for (qsizetype i = 0; i < n;) {
    // One column of one result: equal values are the same employee, without a text each.
    const bd::Valor& servidor = r.linhas[i][id];
    qsizetype fim = i + 1;
    while (fim < n && r.linhas[fim][id] == servidor)
      ++fim;
    r.porServidor.emplace(servidor.texto(), std::pair{i, fim});
    i = fim;
  }
  return r;
}

void TFrm_Holerite::montaHolerites() {
  linhasDoHolerite_.clear();
  fechamentos_.clear();
  ultimos_.clear();
  const Lancamentos lancamentos = lancamentosPorServidor();
  ColunasLancamento& c = *colunasLancamento_;
  // The blank line over the entries' columns (over the line's own without entries).
  const bd::Linha emBranco =
      c.para(lancamentos.linhas.isEmpty()
                 ? bd::Linha(colunasLinha(), QVector<bd::Valor>(kColunasLinha))
                 : lancamentos.linhas.front())
          .emBranco;
  bd::Linhas holerites;
  for (const bd::Linha& servidor : cdsFuncionarios.linhas()) {
    const QString id = servidor[QStringLiteral("IDSERVIDOR")].texto();
    Fechamento f;
    bd::Linhas linhas;
    if (const auto doServidor = lancamentos.porServidor.find(id);
        doServidor != lancamentos.porServidor.end()) {
      const auto [inicio, fim] = doServidor->second;
      linhas.reserve(fim - inicio + kLinhasEmBranco);
      for (qsizetype i = inicio; i < fim; ++i) {
        const bd::Linha& e = lancamentos.linhas[i];
        c.para(e);
        const Dinheiro vlr = e[c.linha[kVlr]].dinheiro();
        const QString tipo = e[c.linha[kTipoRubrica]].texto();
        if (tipo == u"C") f.creditos += vlr;
        if (tipo == u"D") f.debitos += vlr;
        f.margem.soma({e[c.consignavel].texto(), e[c.dedutivel].texto(), e[c.consignado].texto()},
                      vlr);
        linhas << e;
      }
    }
    // Eleven blank lines follow the entries, as far as the last slip has room.
    const int quantos =
        std::max<int>(1, (int(linhas.size()) + kLinhasPorHolerite - 1) / kLinhasPorHolerite);
    const int noUltimo = int(linhas.size()) - (quantos - 1) * kLinhasPorHolerite;
    const int brancas = std::min(kLinhasEmBranco, kLinhasPorHolerite - noUltimo);
    for (int i = 0; i < brancas; ++i)
      linhas << emBranco;
    for (int h = 0; h < quantos; ++h) {
      linhasDoHolerite_.push_back(
          quantos == 1 ? linhas : linhas.mid(h * kLinhasPorHolerite, kLinhasPorHolerite));
      fechamentos_.push_back(f);
      ultimos_.push_back(h == quantos - 1);
      holerites << servidor;
    }
  }
  if (holerites.isEmpty() && opcoesHolerite_.holeriteEmBrancoSeVazio) {
    // One blank slip: empty fields, one blank line, totals of 0,00.
    QStringList colunas = cdsFuncionarios.atual().nomes();
    if (colunas.isEmpty())
      colunas = {QStringLiteral("IDSERVIDOR"), QStringLiteral("MES"), QStringLiteral("ANO")};
    QVector<bd::Valor> v(colunas.size());
    v[colunas.indexOf(QStringLiteral("IDSERVIDOR"))] = QString();
    v[colunas.indexOf(QStringLiteral("MES"))] = periodo_.mm();
    v[colunas.indexOf(QStringLiteral("ANO"))] = periodo_.aaaa();
    holerites << bd::Linha(std::make_shared<const bd::Colunas>(colunas), std::move(v));
    linhasDoHolerite_.push_back({emBranco});
    fechamentos_.push_back(Fechamento());
    ultimos_.push_back(true);
  }
  holerites_.fechar();
  holerites_.defineLinhas(std::move(holerites));
}

QString TFrm_Holerite::tipoDaLinha(const bd::Linha& linha) const {
  const bd::Valor* tipo = colunasLancamento_->valor(linha, kTipoRubrica);
  return tipo ? tipo->texto() : QString();
}

int TFrm_Holerite::posicaoDoHolerite(const bd::Linha& holerite) const {
  // The slips' rows are the ones built above: a row is known by its place among them.
  const bd::Linhas& todos = holerites_.linhas();
  const std::less<const bd::Linha*> antes;
  if (todos.isEmpty() || antes(&holerite, todos.constData()) ||
      !antes(&holerite, todos.constData() + todos.size()))
    return -1;
  const auto i = std::size_t(&holerite - todos.constData());
  return i < linhasDoHolerite_.size() ? int(i) : -1;
}

void TFrm_Holerite::DetailBand1BeforePrint(rel::Banda&, bool& imprimir) {
  // Without a slip (an employee not active in the period, on the employee register's
  // payslip) the page stays empty.
  imprimir = posicaoDoHolerite(holerites_.atual()) >= 0;
  // The slip's lines are already read: the last of them takes the second colour.
  FaixaCor = linhas_.quantidade() % 2 == 0;
}

void TFrm_Holerite::linhaAntes(rel::Banda& banda, bool&) {
  tipoDaLinhaAtual_ = tipoDaLinha(linhas_.atual());
  banda.cor = CorOuPadrao(FaixaCor ? Global.CorFaixa1 : Global.CorFaixa2, Qt::white);
  FaixaCor = !FaixaCor;
}

QString TFrm_Holerite::mensagem(const bd::Linha& h) const {
  // The blank slip of an empty selection has no month record: the period's message.
  if (!h.tem(QStringLiteral("I_DIASMATERNIDADE"))) return texto(cdsParametros.atual(), u"MENSAGEM");
  const std::int64_t dias = h[QStringLiteral("I_DIASMATERNIDADE")].inteiro();
  if (dias > 0)
    return QStringLiteral("Licença Maternidade\nDias  : ") +
           rel::FormataMascara(QStringLiteral("00"), dias) + QStringLiteral("     /     ") +
           QStringLiteral("Valor : ") +
           rel::FormataMascara(mascaraDinheiro(), h[QStringLiteral("N_VLRMATERNIDADE")].dinheiro());
  // In the employee's birth month the period's birthday message, when it has one.
  const bd::Linha& p = cdsParametros.atual();
  const QDate nascimento = h[QStringLiteral("DT_NASCIMENTO")].data();
  const QString aniversario = texto(p, u"MENSAGEM_ANIVERSARIO");
  // Only a calendar month has birthdays; the thirteenth and the complementary payrolls do not.
  const auto mes = leitura::LeMes(h[QStringLiteral("MES")].texto(), leitura::Meses::DoAno);
  if (nascimento.isValid() && !aniversario.trimmed().isEmpty() && mes && nascimento.month() == *mes)
    return aniversario;
  return texto(p, u"MENSAGEM");
}

void TFrm_Holerite::rodapeAntes(rel::Banda&, bool& imprimir) {
  const bd::Linha& h = holerites_.atual();
  const int i = posicaoDoHolerite(h);
  imprimir = i >= 0 && ultimos_[size_t(i)];
  if (!imprimir) return;
  const Fechamento& f = fechamentos_[size_t(i)];
  const Dinheiro liquido = f.creditos - f.debitos;
  rodape_.totalProventos->texto = rel::FormataMascara(mascaraDinheiro(), f.creditos);
  rodape_.totalDescontos->texto = rel::FormataMascara(mascaraDinheiro(), f.debitos);
  // The net prints twice: one text for both.
  rodape_.totalLiquido->texto = rel::FormataMascara(mascaraDinheiro(), liquido);
  rodape_.liquido->texto = rodape_.totalLiquido->texto;
  rodape_.extenso->texto = QStringLiteral("( ") % ValorPorExtenso(liquido) % QStringLiteral(" )");
  rodape_.mensagem->texto = mensagem(h);
  rodape_.margem->texto =
      QStringLiteral("Margem consignável : ") +
      (f.margem.temBase() ? rel::FormataMascara(mascaraDinheiro(), f.margem.impressa())
                          : regras::kMargemSemEventoConsignavel);
}
