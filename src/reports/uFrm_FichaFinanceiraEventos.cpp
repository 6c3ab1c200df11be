#include "reports/uFrm_FichaFinanceiraEventos.h"

#include "app/dados/Periodo.h"
#include "app/janelas/uCores.h"
#include "app/nucleo/uGlobal.h"
#include "reports/engine/MascaraExibicao.h"

namespace {

using rel::Alinhamento;
using rel::Arial;

const char* const kMeses[] = {"JANEIRO",  "FEVEREIRO", "MARCO",  "ABRIL",    "MAIO",
                              "JUNHO",    "JULHO",     "AGOSTO", "SETEMBRO", "OUTUBRO",
                              "NOVEMBRO", "DEZEMBRO",  "DECIMO"};
const char16_t* const kTitulos[] = {u"JAN", u"FEV", u"MAR", u"ABR", u"MAI", u"JUN",   u"JUL",
                                    u"AGO", u"SET", u"OUT", u"NOV", u"DEZ", u"Décimo"};

constexpr double kLarguraValor = 16.5;
constexpr double kAlturaLinha = 4;
constexpr double kAlturaIdentificacao = 3.6;
constexpr int kLinhasIdentificacao = 9;

// The month columns end at the frame's right edge (the usable width `w`); the event's name
// takes what is left.
double larguraEvento(double w) {
  return w - 1 - TFrm_FichaFinanceiraEventos::kColunas * kLarguraValor;
}
double colunaX(double w, int i) {
  return larguraEvento(w) + 1 + i * kLarguraValor;
}

const QString& mascaraDinheiro() {
  static const QString m = kMascaraDinheiro;
  return m;
}

// The month columns: the period's entries counted while the employee was active in a
// period that exists; the thirteenth-salary payroll has its own column and the
// complementary payrolls none.
QString colunasDosMeses() {
  QStringList r;
  for (int i = 0; i < TFrm_FichaFinanceiraEventos::kColunas; ++i)
    r << QStringLiteral(
             "SUM(CASE WHEN F.MES = '%1' AND M.SITUACAO = 'ATIVO' AND P.MES IS NOT NULL THEN "
             "F.N_VALOR ELSE 0 END) AS %2")
             .arg(i + 1, 2, 10, QLatin1Char('0'))
             .arg(QString::fromLatin1(kMeses[i]));
  return r.join(QStringLiteral(", "));
}

// The text of columns of a row joined by blanks (dates as dd/mm/yyyy); empty without a row.
QString campos(const rel::ConjuntoDados& dados, std::initializer_list<const char*> colunas,
               const QString& separador = QStringLiteral(" ")) {
  const bd::Linha& l = dados.atual();
  QStringList r;
  for (const char* c : colunas) {
    const QString nome = QString::fromLatin1(c);
    if (l.tem(nome)) r << rel::FormataValor(l[nome], {});
  }
  return r.join(separador);
}

}  // namespace

TFrm_FichaFinanceiraEventos::TFrm_FichaFinanceiraEventos(bd::Conexao& conexao)
    : TFrm_Relatorio(conexao),
      cdsInformacoes(
          conexao,
          QStringLiteral(
              "SELECT M.SITUACAO, M.IDCARGO, M.IDLOCACAO, M.IDCENTRO, S.IDSERVIDOR, S.SERVIDOR, "
              "S.ENDERECO, S.BAIRRO, S.NUMERO, S.D_ADMISSAO, S.D_NASCIMENTO, S.RG, S.RGORGAO, "
              "S.D_RG, S.RGUF, S.CPF, S.PISPASEP, S.D_PISPASEP, S.SEXO, S.NATURALIDADE, "
              "S.IDVINCULO, C.CARGO, V.VINCULO, L.LOCACAO, L.IDSECRETARIA, X.SECRETARIA, "
              "T.CENTRO FROM MENSAL M JOIN SERVIDORES S ON S.IDSERVIDOR = M.IDSERVIDOR "
              "LEFT JOIN CARGOS C ON C.IDCARGO = M.IDCARGO "
              "LEFT JOIN VINCULO V ON V.IDVINCULO = S.IDVINCULO "
              "LEFT JOIN LOCACOES L ON L.IDLOCACAO = M.IDLOCACAO "
              "LEFT JOIN SECRETARIAS X ON X.IDSECRETARIA = L.IDSECRETARIA "
              "LEFT JOIN CENTROS T ON T.IDCENTRO = M.IDCENTRO "
              "WHERE M.IDSERVIDOR = :IDSERVIDOR AND M.MES = :MESATUAL AND M.ANO = :ANO")),
      cdsDependentes(conexao,
                     QStringLiteral("SELECT D.IDDEPENDENTE, D.PERMANENTE, D.D_INSS, D.D_IRRF, "
                                    "CAST(:MES AS VARCHAR(2)) AS MESINICIAL, "
                                    "CAST(:ANO AS VARCHAR(4)) AS ANO FROM DEPENDENTES D "
                                    "WHERE D.IDSERVIDOR = :IDSERVIDOR ORDER BY D.IDDEPENDENTE")) {
  cdsDados.defineSql(
      QStringLiteral("SELECT F.IDSERVIDOR, F.IDEVENTO, F.TIPO, F.ANO, E.EVENTO, "
                     "CAST(:MESATUAL AS VARCHAR(2)) AS MESATUAL, ") +
      colunasDosMeses() +
      QStringLiteral(" FROM FINANCEIRO F LEFT JOIN EVENTOS E ON E.IDEVENTO = F.IDEVENTO "
                     "LEFT JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES AND "
                     "M.ANO = F.ANO "
                     "LEFT JOIN PARAMETROS P ON P.MES = F.MES AND P.ANO = F.ANO "
                     "WHERE F.IDSERVIDOR = :IDSERVIDOR AND F.ANO = :ANO AND F.MES >= :MES AND "
                     "F.N_VALOR > 0 GROUP BY F.IDSERVIDOR, F.IDEVENTO, F.TIPO, F.ANO, E.EVENTO "
                     "ORDER BY F.TIPO, F.IDEVENTO"));
  NomeiaConjunto(QStringLiteral("cdsInformacoes"), cdsInformacoes);
  NomeiaConjunto(QStringLiteral("cdsDependentes"), cdsDependentes);
  const double w = LarguraUtil();

  Servidor =
      &PageHeaderBand1->rotulo(QStringLiteral("Servidor"), QString(),
                               QRectF(Titulo->area.left(), 27, Titulo->area.width(), 4), Arial(8));

  // The identification block, two columns of captions and values, on every page.
  rel::Banda& cab = *ColumnHeaderBand1;
  struct Item {
    const char16_t* rotulo;
    std::function<QString()> valor;
  };
  const Item esquerda[kLinhasIdentificacao] = {
      {u"Servidor ..........:",
       [this] {
         return campos(cdsInformacoes, {"IDSERVIDOR", "SERVIDOR"});
       }},
      {u"Situação .........:", [this] { return campos(cdsInformacoes, {"SITUACAO"}); }},
      {u"Cargo .............:",
       [this] {
         return campos(cdsInformacoes, {"IDCARGO", "CARGO"});
       }},
      {u"Endereço ........:",
       [this] {
         return campos(cdsInformacoes, {"ENDERECO", "NUMERO"});
       }},
      {u"Bairro .............:", [this] { return campos(cdsInformacoes, {"BAIRRO"}); }},
      {u"Sexo ..............:", [this] { return campos(cdsInformacoes, {"SEXO"}); }},
      {u"Lotação ..........:",
       [this] {
         return campos(cdsInformacoes, {"IDLOCACAO", "LOCACAO"});
       }},
      {u"Secretaria .......:",
       [this] {
         return campos(cdsInformacoes, {"IDSECRETARIA", "SECRETARIA"});
       }},
      {u"Admissão ........:", [this] { return campos(cdsInformacoes, {"D_ADMISSAO"}); }},
  };
  const Item direita[kLinhasIdentificacao] = {
      {u"Naturalidade ....:", [this] { return campos(cdsInformacoes, {"NATURALIDADE"}); }},
      {u"Nascimento .....:", [this] { return campos(cdsInformacoes, {"D_NASCIMENTO"}); }},
      {u"CPF ...............:", [this] { return campos(cdsInformacoes, {"CPF"}); }},
      {u"RG ................:",
       [this] {
         return campos(cdsInformacoes, {"RG", "RGORGAO", "D_RG", "RGUF"});
       }},
      {u"PIS/PASEP ......:",
       [this] {
         return campos(cdsInformacoes, {"PISPASEP", "D_PISPASEP"});
       }},
      {u"Vínculo ...........:",
       [this] {
         return campos(cdsInformacoes, {"IDVINCULO", "VINCULO"});
       }},
      {u"C.Custo .........:",
       [this] {
         return campos(cdsInformacoes, {"IDCENTRO", "CENTRO"});
       }},
      {u"Depend. S.F ....:",
       [this] { return rel::FormataMascara(QStringLiteral("00"), dependentes("D_INSS")); }},
      {u"Depend. IRRF ..:",
       [this] { return rel::FormataMascara(QStringLiteral("00"), dependentes("D_IRRF")); }},
  };
  const auto bloco = [&cab](const Item(&itens)[kLinhasIdentificacao], double x,
                            const QString& prefixo) {
    for (int k = 0; k < kLinhasIdentificacao; ++k) {
      const double y = 1 + k * kAlturaIdentificacao;
      cab.rotulo(QStringLiteral("%1Rotulo%2").arg(prefixo).arg(k + 1),
                 QString::fromUtf16(itens[k].rotulo), QRectF(x, y, 24, 3.4), Arial(7, true));
      cab.rotulo(QStringLiteral("%1Valor%2").arg(prefixo).arg(k + 1), QString(),
                 QRectF(x + 25, y, 110, 3.4), Arial(7))
          .calculo = itens[k].valor;
    }
  };
  bloco(esquerda, 0, QStringLiteral("Esq"));
  bloco(direita, w / 2, QStringLiteral("Dir"));
  const double yTitulos = 1 + kLinhasIdentificacao * kAlturaIdentificacao + 1;
  const auto titulos = [this, w](rel::Banda& b, const QString& parte, const QString& prefixo,
                                 double y) {
    b.rotulo(prefixo + QStringLiteral("Parte"), parte, QRectF(0, y, LarguraUtil(), 4),
             Arial(8, true), Alinhamento::Centro);
    b.rotulo(prefixo + QStringLiteral("Evento"), QStringLiteral("Evento"),
             QRectF(0, y + 4.5, larguraEvento(w), 3.5), Arial(7, true));
    for (int k = 0; k < kColunas; ++k)
      b.rotulo(prefixo + QStringLiteral("Titulo%1").arg(k + 1), QString::fromUtf16(kTitulos[k]),
               QRectF(colunaX(w, k), y + 4.5, kLarguraValor, 3.5), Arial(7, true),
               Alinhamento::Direita);
  };
  titulos(cab, QStringLiteral("P  R  O  V  E  N  T  O  S"), QStringLiteral("Cab"), yTitulos);
  cab.altura = yTitulos + 9;
  cab.controle(QStringLiteral("LinhaCabecalho2")).area.moveTop(cab.altura - 0.45);

  // One line per event.
  DetailBand1->altura = kAlturaLinha;
  DetailBand1
      ->rotulo(QStringLiteral("Evento"), QString(), QRectF(0, 0.3, larguraEvento(w), 3.4), Arial(6))
      .calculo = [this] {
    return campos(cdsDados, {"IDEVENTO", "EVENTO"}, QStringLiteral(" - "));
  };
  for (int k = 0; k < kColunas; ++k) {
    const QString campo = QString::fromLatin1(kMeses[k]);
    DetailBand1->campo(campo, campo, QRectF(colunaX(w, k), 0.3, kLarguraValor, 3.4), Arial(6),
                       Alinhamento::Direita, mascaraDinheiro());
  }

  // Before the first debit line, once: the credit subtotal, then the discount titles.
  const auto ehDebito = [](const bd::Linha& l) {
    return l.tem(QStringLiteral("TIPO")) && l[QStringLiteral("TIPO")].texto() == u"D"
               ? QStringLiteral("D")
               : QStringLiteral("C");
  };
  ChildBand1 = &QR_Relatorio.adicionaGrupo(QStringLiteral("ChildBand1"), kAlturaLinha + 1, {});
  ChildBand1->chave = ehDebito;
  linhaDeTotais(*ChildBand1, QStringLiteral("Credito"), 0.5, true);
  ChildBand1->antesImprimir = [this, ehDebito](rel::Banda& b, bool& imprimir) {
    imprimir = ehDebito(cdsDados.atual()) == u"D";
    if (!imprimir) return;
    b.controle(QStringLiteral("CreditoRotulo")).texto =
        rel::FormataMascara(QStringLiteral("Eventos dos Proventos : ###,###,000"), creditos_);
    mostraTotais(b, QStringLiteral("Credito"), credito_);
  };
  ChildBand2 = &QR_Relatorio.adicionaGrupo(QStringLiteral("ChildBand2"), 9, {});
  ChildBand2->chave = ehDebito;
  ChildBand2->cor = kClSilver;
  titulos(*ChildBand2, QStringLiteral("D E S C O N T O S"), QStringLiteral("Desc"), 0.5);
  ChildBand2->antesImprimir = [this, ehDebito](rel::Banda& b, bool& imprimir) {
    imprimir = ehDebito(cdsDados.atual()) == u"D";
    if (!imprimir) return;
    b.cor = CorOuPadrao(Global.CorCabecalhoColunas, kClSilver);
    // The debit lines start again with the first colour.
    FaixaCor = true;
  };

  // Summary: debits, everything, net.
  Registros->habilitado = false;
  SummaryBand1->altura = 3 * kAlturaLinha + 3;
  SummaryBand1->controle(QStringLiteral("LinhaResumo2")).area.moveTop(SummaryBand1->altura - 0.65);
  linhaDeTotais(*SummaryBand1, QStringLiteral("Debito"), 1.5, true);
  linhaDeTotais(*SummaryBand1, QStringLiteral("Geral"), 1.5 + kAlturaLinha, true);
  linhaDeTotais(*SummaryBand1, QStringLiteral("Liquido"), 1.5 + 2 * kAlturaLinha, true);
}

void TFrm_FichaFinanceiraEventos::linhaDeTotais(rel::Banda& banda, const QString& prefixo, double y,
                                                bool negrito) {
  banda.rotulo(prefixo + QStringLiteral("Rotulo"), QString(),
               QRectF(0, y, larguraEvento(LarguraUtil()), 3.4), Arial(6, negrito));
  for (int k = 0; k < kColunas; ++k)
    banda
        .rotulo(prefixo + QStringLiteral("%1").arg(k + 1), QStringLiteral("0,00"),
                QRectF(colunaX(LarguraUtil(), k), y, kLarguraValor, 3.4), Arial(6, negrito),
                Alinhamento::Direita)
        .comoNumero();
}

void TFrm_FichaFinanceiraEventos::mostraTotais(rel::Banda& banda, const QString& prefixo,
                                               const Totais13& totais) {
  for (int k = 0; k < kColunas; ++k)
    banda.controle(prefixo + QStringLiteral("%1").arg(k + 1)).texto =
        rel::FormataMascara(mascaraDinheiro(), totais[size_t(k)]);
}

int TFrm_FichaFinanceiraEventos::dependentes(const QString& coluna) const {
  // From the first day of the initial month on; a permanent dependant always counts.
  int n = 0;
  for (const bd::Linha& d : cdsDependentes.linhas()) {
    const QDate referencia =
        Periodo::LeCampos(d[QStringLiteral("MESINICIAL")].texto(), d[QStringLiteral("ANO")].texto(),
                          leitura::Meses::DoAno)
            .primeiroDia();
    if (d[QStringLiteral("PERMANENTE")].texto() == u"S")
      ++n;
    else if (referencia.isValid() && !d[coluna].nulo() && d[coluna].data() >= referencia)
      ++n;
  }
  return n;
}

void TFrm_FichaFinanceiraEventos::QR_RelatorioBeforePrint() {
  TFrm_Relatorio::QR_RelatorioBeforePrint();
  linhas_ = creditos_ = debitos_ = 0;
  geral_ = credito_ = debito_ = liquido_ = Totais13{};
  QR_Relatorio.titulo = Titulo->texto;
}

void TFrm_FichaFinanceiraEventos::DetailBand1BeforePrint(rel::Banda& banda, bool&) {
  banda.cor = CorOuPadrao(FaixaCor ? Global.CorFaixa1 : Global.CorFaixa2, Qt::white);
  FaixaCor = !FaixaCor;
  const bd::Linha& l = cdsDados.atual();
  if (l.quantidade() > 0) {
    ++linhas_;
    const QString tipo = l[QStringLiteral("TIPO")].texto();
    if (tipo == u"C") ++creditos_;
    if (tipo == u"D") ++debitos_;
    for (int k = 0; k < kColunas; ++k) {
      const Dinheiro v = l[QString::fromLatin1(kMeses[k])].dinheiro();
      const size_t j = size_t(k);
      if (tipo == u"C") {
        credito_[j] += v;
        liquido_[j] += v;
      } else if (tipo == u"D") {
        debito_[j] += v;
        liquido_[j] -= v;
      }
      geral_[j] += v;
    }
  }
  rel::Banda& s = *SummaryBand1;
  s.controle(QStringLiteral("DebitoRotulo")).texto =
      rel::FormataMascara(QStringLiteral("Eventos dos Descontos : ###,###,000"), debitos_);
  s.controle(QStringLiteral("GeralRotulo")).texto =
      rel::FormataMascara(QStringLiteral("Total Geral dos Eventos : ###,###,000"), linhas_);
  s.controle(QStringLiteral("LiquidoRotulo")).texto =
      rel::FormataMascara(QStringLiteral("Total Líquido dos Eventos : ###,###,000"), linhas_);
  mostraTotais(s, QStringLiteral("Debito"), debito_);
  mostraTotais(s, QStringLiteral("Geral"), geral_);
  mostraTotais(s, QStringLiteral("Liquido"), liquido_);
}
