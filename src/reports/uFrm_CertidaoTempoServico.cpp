#include "reports/uFrm_CertidaoTempoServico.h"

#include "app/dados/Conexao.h"
#include "app/nucleo/uExtenso.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uGlobalRotinas.h"
#include "employees/udmServidores.h"
#include "reports/engine/MascaraExibicao.h"
#include "reports/uRelatoriosServidor.h"

namespace {

using rel::Alinhamento;
using rel::Arial;

constexpr double kAlturaItem = 4.6;
constexpr double kXRotulo = 12;
constexpr double kXValor = 70;
constexpr double kLarguraColuna = 25;
constexpr double kXColunas = 10;

const char kMascaraDias[] = "###,###,##0";
const char kMascaraPartes[] = "###,##0";

// Absences as the database gives them: whole numbers without decimals.
QString textoFaltas(Dinheiro faltas) {
  const std::int64_t c = faltas.centavos();
  if (c % 100 == 0) return QString::number(c / 100);
  QString s = rel::FormataMascara(kMascaraDinheiro, faltas);
  while (s.endsWith(u'0'))
    s.chop(1);
  return s;
}

const QStringList& colunasAno() {
  static const QStringList c{QStringLiteral("ANO"),       QStringLiteral("BRUTO"),
                             QStringLiteral("FALTAS"),    QStringLiteral("LICENCAS"),
                             QStringLiteral("SUSPENSAO"), QStringLiteral("SOMA"),
                             QStringLiteral("LIQUIDO")};
  return c;
}

}  // namespace

TFrm_CertidaoTempoServico::TFrm_CertidaoTempoServico(bd::Conexao& conexao)
    : TFrm_Relatorio(conexao, OpcoesRetrato()),
      cdsServidores(
          conexao,
          QStringLiteral(
              "SELECT A.IDSERVIDOR, A.SERVIDOR, A.D_ADMISSAO, A.D_NASCIMENTO, A.PAI, A.MAE, "
              "A.CPF, A.RG, A.RGUF, A.RGORGAO, A.D_RG, A.PISPASEP, A.D_PISPASEP, A.SEXO, "
              "A.CARTEIRA_PROFISSIONAL, A.CARTEIRA_SERIE, A.CARTEIRA_UF, A.D_CARTEIRA, "
              "A.IDVINCULO, A.IDESCOLARIDADE, CAST(:MES AS VARCHAR(2)) AS MES, "
              "CAST(:ANO AS VARCHAR(4)) AS ANO, B.BANCO, V.VINCULO, E.ESCOLARIDADE, C.CARGO, "
              "L.LOCACAO FROM SERVIDORES A "
              "LEFT JOIN BANCOS B ON B.IDBANCO = A.IDBANCO "
              "LEFT JOIN VINCULO V ON V.IDVINCULO = A.IDVINCULO "
              "LEFT JOIN ESCOLARIDADE E ON E.IDESCOLARIDADE = A.IDESCOLARIDADE "
              "LEFT JOIN MENSAL M ON M.IDSERVIDOR = A.IDSERVIDOR AND M.MES = :MES AND "
              "M.ANO = :ANO "
              "LEFT JOIN CARGOS C ON C.IDCARGO = M.IDCARGO "
              "LEFT JOIN LOCACOES L ON L.IDLOCACAO = M.IDLOCACAO "
              "WHERE A.IDSERVIDOR = :UM")),
      cdsAnos([this](const bd::Linha*) { return anos_; }),
      conexao_(conexao),
      periodo_(Global.PeriodoFolha),
      certidao_(rel::LinhasDe({QStringLiteral("CERTIDAO")}, {{1}})) {
  cdsOrgao.defineSql(
      QStringLiteral("SELECT FIRST 1 IDORGAO, ORGAO, B_LOGO, ASSINA1, FUNCAO1, REGISTRO1 FROM "
                     "ORGAO"));
  NomeiaConjunto(QStringLiteral("cdsServidores"), cdsServidores);
  // The certificate body prints once, whatever the body's register holds.
  QR_Relatorio.defineDados(&certidao_);
  const double w = LarguraUtil();

  // Page header: the body's identification beside its logo.
  Estado->area.moveTop(2);
  EMPRESA->area.moveTop(8);
  Titulo->area.moveTop(14);
  Exercicio->area.moveTop(19);

  ColumnHeaderBand1->rotulo(QStringLiteral("TituloCertidao"),
                            QStringLiteral("CTD - Certidão de Tempo de Serviço"),
                            QRectF(0, 1.5, w, 4), Arial(9, true), Alinhamento::Centro);

  // The certificate body: the functional data, the source of the information and the
  // titles of the frequency table.
  rel::Banda& d = *DetailBand1;
  double y = 1;
  d.rotulo(QStringLiteral("Secao1"), QStringLiteral("1 - Dados Funcionais"), QRectF(0, y, w, 4),
           Arial(8, true));
  y += kAlturaItem + 1;
  struct Item {
    const char* nome;
    const char16_t* numero;
    const char16_t* titulo;
    std::function<QString()> valor;
  };
  const Item itens[] = {
      {"OrgaoExpedidor", u"1.1 - ", u"Órgão Expedidor",
       [] { return QStringLiteral("Secretaria de Administração - Recursos Humanos"); }},
      {"NomeServidor", u"1.2 - ", u"Nome do Servidor", [this] { return campo("SERVIDOR"); }},
      {"Matricula", u"1.2.1 - ", u"Matricula", [this] { return campo("IDSERVIDOR"); }},
      {"Pai", u"1.3 - ", u"Filiação", [this] { return campo("PAI"); }},
      {"Mae", nullptr, nullptr, [this] { return campo("MAE"); }},
      {"Nascimento", u"1.4 - ", u"Data de Nascimento", [this] { return campo("D_NASCIMENTO"); }},
      {"CTPS", u"1.4.1 - ", u"CTPS",
       [this] {
         return campo("CARTEIRA_PROFISSIONAL") + QStringLiteral(" / ") + campo("CARTEIRA_UF");
       }},
      {"CPF", u"1.4.2 - ", u"CPF", [this] { return campo("CPF"); }},
      {"PISPASEP", u"1.4.3 - ", u"PIS/PASEP", [this] { return campo("PISPASEP"); }},
      {"Cargo", u"1.5 - ", u"Cargo", [this] { return campo("CARGO"); }},
      {"Lotacao", u"1.5.2 - ", u"Lotação", [this] { return campo("LOCACAO"); }},
      {"Regime", u"1.6 - ", u"Regime de Trabalho", [this] { return campo("VINCULO"); }},
      {"Periodo", u"1.7 - ", u"Período Compreendido na Certidão",
       [this] {
         return QStringLiteral("De : ") + campo("D_ADMISSAO") + QStringLiteral(" até : ") +
                rel::FormataData({}, fim_);
       }},
      {"Fonte", u"1.8 - ", u"Fonte de Informação",
       [] { return Global.OrgaoNome + QStringLiteral(" - Setor de Recursos Humanos"); }},
  };
  for (const Item& i : itens) {
    const QString nome = QString::fromLatin1(i.nome);
    if (i.numero)
      d.rotulo(QStringLiteral("Num") + nome, QString::fromUtf16(i.numero),
               QRectF(0, y, kXRotulo, 4), Arial(8));
    if (i.titulo)
      d.rotulo(QStringLiteral("Rot") + nome, QString::fromUtf16(i.titulo),
               QRectF(kXRotulo, y, kXValor - kXRotulo - 1, 4), Arial(8, true));
    d.rotulo(nome, QString(), QRectF(kXValor, y, w - kXValor, 4), Arial(8)).calculo = i.valor;
    y += kAlturaItem;
  }
  y += 2;
  d.rotulo(QStringLiteral("Lei1"),
           QStringLiteral("A presente CERTIDÃO destina-se a contagem reciproca de tempo de "
                          "serviço embasada na Lei 6226 de 14"),
           QRectF(0, y, w, 4), Arial(8));
  y += kAlturaItem;
  // Law 6.226 is of 14 July 1975: the year stays as the law has it.
  d.rotulo(QStringLiteral("Lei2"), QStringLiteral("de Julho de 1975."), QRectF(0, y, w, 4),
           Arial(8));
  y += kAlturaItem + 2;
  d.rotulo(QStringLiteral("Secao2"), QStringLiteral("2 - Frequência"), QRectF(0, y, w, 4),
           Arial(8, true));
  y += kAlturaItem + 1;
  const char16_t* titulos[][2] = {{u"2.1 - ", u"Ano"},       {u"2.2 - ", u"Dias Bruto"},
                                  {u"2.3 - ", u"Faltas"},    {u"2.4 - ", u"Licenças"},
                                  {u"2.5 - ", u"Suspensão"}, {u"2.6 - ", u"Soma"},
                                  {u"2.7 - ", u"Líquido"}};
  for (int k = 0; k < 7; ++k) {
    const double x = kXColunas + k * kLarguraColuna;
    d.rotulo(QStringLiteral("NumColuna%1").arg(k + 1), QString::fromUtf16(titulos[k][0]),
             QRectF(x, y, 9, 4), Arial(7));
    d.rotulo(QStringLiteral("Coluna%1").arg(k + 1), QString::fromUtf16(titulos[k][1]),
             QRectF(x + 9, y, kLarguraColuna - 9, 4), Arial(7, true));
  }
  d.altura = y + kAlturaItem + 1;

  // The frequency lines and their totals.
  QRSubDetail1 =
      &QR_Relatorio.adicionaSubDetalhe(QStringLiteral("QRSubDetail1"), kAlturaItem, cdsAnos);
  QRSubDetail1->imprimeSeVazio = true;
  Totais = &QR_Relatorio.adicionaRodape(*QRSubDetail1, QStringLiteral("Totais"), kAlturaItem + 1);
  Totais->linhaHorizontal(QStringLiteral("LinhaTotais"), 0.3, kXColunas, 7 * kLarguraColuna);
  Totais->rotulo(QStringLiteral("Total"), QStringLiteral("Total"),
                 QRectF(kXColunas, 1, kLarguraColuna, 4), Arial(8, true), Alinhamento::Centro);
  for (int k = 0; k < 7; ++k) {
    const QString c = colunasAno()[k];
    const QRectF area(kXColunas + k * kLarguraColuna, 0.3, kLarguraColuna - 2, 4);
    QRSubDetail1->campo(c, c, area, Arial(8), k == 0 ? Alinhamento::Centro : Alinhamento::Direita);
    if (k > 0)
      Totais
          ->rotulo(QStringLiteral("Total") + c, QStringLiteral("0"), area.translated(0, 0.7),
                   Arial(8, true), Alinhamento::Direita)
          .comoNumero();
  }

  // The certificate.
  rel::Banda& s = *SummaryBand1;
  Registros->habilitado = false;
  for (const char* linha : {"LinhaResumo1", "LinhaResumo2"})
    s.controle(QString::fromLatin1(linha)).habilitado = false;
  s.rotulo(QStringLiteral("Secao3"), QStringLiteral("3 - Certificado"), QRectF(0, 4, w, 4),
           Arial(8, true));
  s.rotulo(QStringLiteral("Certificamos"), QString(), QRectF(0, 10, w, 4), Arial(8)).calculo =
      [this] {
        const bool masculino = campo("SEXO") == u"M";
        return QStringLiteral(
                   "Certificamos que no período acima referido, %1 conta de efetivo "
                   "exercício, tempo líquido de :")
            .arg(masculino ? QStringLiteral("o interessado") : QStringLiteral("a interessada"));
      };
  Certificado = &s.memo(QStringLiteral("Certificado"), QString(), QRectF(0, 15, w, 13), Arial(8));
  Certificado->calculo = [this] { return sentenca(); };
  s.rotulo(QStringLiteral("DataExtenso"), QString(), QRectF(0, 32, w, 4), Arial(8),
           Alinhamento::Direita)
      .calculo = [] {
    return DataPorExtenso(
        Global.OrgaoCidade + QStringLiteral(" (") + Global.OrgaoUF + QStringLiteral(")"),
        QDate::currentDate());
  };
  s.linhaHorizontal(QStringLiteral("LinhaAssinatura"), 50, w / 2 - 45, 90);
  const auto signatario = [&](const char* nome, const char* coluna, double yy) {
    rel::Controle& c = s.campo(QString::fromLatin1(nome), QString::fromLatin1(coluna),
                               QRectF(0, yy, w, 4), Arial(8), Alinhamento::Centro);
    c.dados = &cdsOrgao;
  };
  signatario("Assina1", "ASSINA1", 51);
  signatario("Funcao1", "FUNCAO1", 55);
  signatario("Registro1", "REGISTRO1", 59);
  s.altura = 65;
}

QString TFrm_CertidaoTempoServico::campo(const char* coluna) const {
  const bd::Linha& l = cdsServidores.atual();
  const QString nome = QString::fromLatin1(coluna);
  return l.tem(nome) ? rel::FormataValor(l[nome], {}) : QString();
}

void TFrm_CertidaoTempoServico::QR_RelatorioBeforePrint() {
  TFrm_Relatorio::QR_RelatorioBeforePrint();
  Estado->texto = Global.OrgaoNome;
  EMPRESA->texto = Global.OrgaoEndereco + u' ' + Global.OrgaoBairro + u' ' + Global.OrgaoCidade +
                   u'/' + Global.OrgaoUF + QStringLiteral(" Fone : ") + Global.OrgaoTelefone +
                   QStringLiteral(" CEP : ") + Global.OrgaoCEP;
  Titulo->texto = QStringLiteral("CNPJ : ") + Global.OrgaoCNPJ + QStringLiteral(" E-Mail : ") +
                  Global.OrgaoEmail;
  Exercicio->texto = QStringLiteral("Secretaria de Administração");
  QR_Relatorio.titulo = QStringLiteral("CTD - Certidão de Tempo de Serviço");
  calculaAnos();
  cdsAnos.fechar();
}

void TFrm_CertidaoTempoServico::calculaAnos() {
  anos_.clear();
  totalBruto_ = totalFaltas_ = totalLiquido_ = 0;
  // The end of the session month, or of its SEFIP competence; the register refuses a period
  // without one before the certificate is made.
  const auto fim = srv::DataDoLancamento(conexao_, periodo_);
  if (!fim) throw rel::ErroRelatorio(srv::MensagemSemCompetenciaSefip(periodo_));
  fim_ = *fim;
  const bd::Linha& s = cdsServidores.atual();
  if (!s.tem(QStringLiteral("D_ADMISSAO")) || s[QStringLiteral("D_ADMISSAO")].nulo()) return;
  const QDate admissao = s[QStringLiteral("D_ADMISSAO")].data();
  const QString id = s[QStringLiteral("IDSERVIDOR")].texto();
  QVector<QVector<bd::Valor>> linhas;
  for (int ano = admissao.year(); ano <= fim_.year(); ++ano) {
    const QDate de = std::max(QDate(ano, 1, 1), admissao);
    const QDate ate = std::min(QDate(ano, 12, 31), fim_);
    const std::int64_t bruto = de <= ate ? de.daysTo(ate) + 1 : 0;
    const Dinheiro faltas =
        conexao_
            .valor(QStringLiteral("SELECT COALESCE(SUM(N_FALTAS), 0) FROM MENSAL WHERE "
                                  "IDSERVIDOR = :ID AND ANO = :ANO"),
                   {{QStringLiteral("ID"), id},
                    {QStringLiteral("ANO"), QString::number(ano).rightJustified(4, u'0')}})
            .dinheiro();
    const std::int64_t inteiras = faltas.centavos() / 100;
    const std::int64_t liquido = bruto - inteiras;
    const QString mascara = QString::fromLatin1(kMascaraDias);
    linhas.append({QString::number(ano), rel::FormataMascara(mascara, bruto), textoFaltas(faltas),
                   QStringLiteral("0"), QStringLiteral("0"), textoFaltas(faltas),
                   rel::FormataMascara(mascara, liquido)});
    totalBruto_ += bruto;
    totalFaltas_ += inteiras;
    totalLiquido_ += liquido;
  }
  anos_ = rel::LinhasDe(colunasAno(), linhas);
  const QString mascara = QString::fromLatin1(kMascaraDias);
  Totais->controle(QStringLiteral("TotalBRUTO")).texto = rel::FormataMascara(mascara, totalBruto_);
  for (const char* c : {"TotalFALTAS", "TotalSOMA"})
    Totais->controle(QString::fromLatin1(c)).texto = rel::FormataMascara(mascara, totalFaltas_);
  for (const char* c : {"TotalLICENCAS", "TotalSUSPENSAO"})
    Totais->controle(QString::fromLatin1(c)).texto = QStringLiteral("0");
  Totais->controle(QStringLiteral("TotalLIQUIDO")).texto =
      rel::FormataMascara(mascara, totalLiquido_);
}

QString TFrm_CertidaoTempoServico::sentenca() const {
  // The net days as whole years of 365 days, months of 30 days and the days left.
  const std::int64_t liquido = std::max<std::int64_t>(totalLiquido_, 0);
  const std::int64_t anos = liquido / 365;
  const std::int64_t meses = liquido % 365 / 30;
  const std::int64_t dias = liquido % 365 % 30;
  const QString partes = QString::fromLatin1(kMascaraPartes);
  return rel::FormataMascara(QString::fromLatin1(kMascaraDias), totalLiquido_) +
         QStringLiteral("  ( ") + NumeroPorExtenso(double(totalLiquido_)) +
         QStringLiteral(" ) dias, ") + QStringLiteral(" Correspondendo a ") +
         rel::FormataMascara(partes, anos) + QStringLiteral("  (") +
         NumeroPorExtenso(double(anos)) + QStringLiteral(") ano(s), ") +
         rel::FormataMascara(partes, meses) + QStringLiteral("  (") +
         NumeroPorExtenso(double(meses)) + QStringLiteral(") mes(es) e ") +
         rel::FormataMascara(partes, dias) + QStringLiteral("  (") +
         NumeroPorExtenso(double(dias)) + QStringLiteral(") dia(s).");
}

void TFrm_CertidaoTempoServico::DetailBand1BeforePrint(rel::Banda&, bool&) {}
