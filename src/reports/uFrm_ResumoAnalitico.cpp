#include "reports/uFrm_ResumoAnalitico.h"

#include "app/janelas/uCores.h"
#include "app/nucleo/uGlobal.h"
#include "reports/uAbreRelatorio.h"

namespace {

using rel::Alinhamento;
using rel::Arial;
using Membro = TFrm_ResumoAnalitico::Membro;

constexpr double kAlturaGrupo = 7;
constexpr double kAlturaResumo = 15;
// The money columns, from Sal.Base to Liquido, end at the right margin.
constexpr double kLarguraValor = 17;
constexpr double kXValores = 277 - TFrm_ResumoAnalitico::kFiguras * kLarguraValor;

const QColor kCl3DLight{0xE3, 0xE3, 0xE3};

// The summary categories of the events that have a column of their own.
constexpr const char* kCategorias[] = {"01", "02", "03", "04"};

// An employee is without a complete account when the agency is null, blank or five zeros,
// the account null, blank or twelve zeros, or the account's check digit null or blank.
const char kSemConta[] =
    "(B.BANCO_AGENCIA IS NULL OR TRIM(B.BANCO_AGENCIA) = '' OR TRIM(B.BANCO_AGENCIA) = '00000' "
    "OR B.BANCO_CONTA IS NULL OR TRIM(B.BANCO_CONTA) = '' OR TRIM(B.BANCO_CONTA) = "
    "'000000000000' OR B.BANCO_CONTA_DIGITO IS NULL OR TRIM(B.BANCO_CONTA_DIGITO) = '')";

QString sqlServidores(Membro m) {
  QString colunas = QStringLiteral("A.IDSERVIDOR AS COD_FUNCIONARIO, A.IDSERVIDOR, A.MES, A.ANO, ");
  if (m == Membro::Centros) colunas += QStringLiteral("A.IDCENTRO, ");
  colunas += QStringLiteral(
      "A.IDLOCACAO AS COD_LOCACAO, A.N_BRUTO AS BRUTO, A.N_DESCONTOS AS DESCONTOS, A.N_LIQUIDO AS "
      "LIQUIDO, A.I_DIASMATERNIDADE, A.N_VLRMATERNIDADE, B.SERVIDOR AS NOME, B.D_ADMISSAO AS "
      "DT_ADMISSAO, B.CPF, ");
  if (m == Membro::SemConta)
    colunas += QStringLiteral(
        "B.BANCO_AGENCIA, B.BANCO_AGENCIA_DIGITO, B.BANCO_CONTA, B.BANCO_CONTA_DIGITO, ");
  colunas += QStringLiteral("C.CARGO, D.LOCACAO");
  if (m == Membro::Centros) colunas += QStringLiteral(", E.CENTRO");
  QString de = QStringLiteral(
      " FROM MENSAL A LEFT JOIN SERVIDORES B ON A.IDSERVIDOR = B.IDSERVIDOR "
      "LEFT JOIN CARGOS C ON A.IDCARGO = C.IDCARGO LEFT JOIN LOCACOES D ON A.IDLOCACAO = "
      "D.IDLOCACAO");
  if (m == Membro::Centros) de += QStringLiteral(" LEFT JOIN CENTROS E ON A.IDCENTRO = E.IDCENTRO");
  QString onde = QStringLiteral(" WHERE A.MES = :MES AND A.ANO = :ANO AND ");
  QString ordem = QStringLiteral(" ORDER BY B.SERVIDOR");
  switch (m) {
    case Membro::Geral:
      onde += BlocoFiltroPadrao(ColunasFiltro::Padrao(QStringLiteral("B"), QStringLiteral("A")));
      break;
    case Membro::SemConta:
      onde += QString::fromLatin1(kSemConta) + QStringLiteral(" AND ") +
              BlocoFiltroPadrao(ColunasFiltro::Padrao(QStringLiteral("B"), QStringLiteral("A")));
      break;
    case Membro::Centros:
      onde += QStringLiteral("A.SITUACAO = 'ATIVO' AND A.IDCENTRO >= :UM AND A.IDCENTRO <= :DOIS");
      ordem = QStringLiteral(" ORDER BY A.IDLOCACAO, B.SERVIDOR");
      break;
    case Membro::Locacoes:
      onde +=
          QStringLiteral("A.SITUACAO = 'ATIVO' AND A.IDLOCACAO >= :UM AND A.IDLOCACAO <= :DOIS");
      ordem = QStringLiteral(" ORDER BY A.IDLOCACAO, B.SERVIDOR");
      break;
  }
  return QStringLiteral("SELECT ") + colunas + de + onde + ordem;
}

// The column that keys the groups; none for the whole body.
QString colunaGrupo(Membro m) {
  if (m == Membro::Centros) return QStringLiteral("IDCENTRO");
  if (m == Membro::Locacoes) return QStringLiteral("COD_LOCACAO");
  return {};
}

}  // namespace

TFrm_ResumoAnalitico::TFrm_ResumoAnalitico(bd::Conexao& conexao, Membro membro)
    : TFrm_Relatorio(conexao,
                     [membro] {
                       OpcoesFormulario o = OpcoesFormulario::Periodo();
                       o.rotuloSelecionado = membro == Membro::Geral || membro == Membro::SemConta;
                       return o;
                     }()),
      cdsFolha_Previdencia(conexao, sqlServidores(membro)),
      cdsFolha_Rubricas(
          conexao,
          QStringLiteral(
              "SELECT A.IDSERVIDOR AS COD_FUNCIONARIO, A.MES, A.ANO, A.IDEVENTO AS COD_RUBRICA, "
              "A.AUTOMATICA AS TIPO_AUTOMATICO, A.REFERENCIA AS NIVEL, A.N_VALOR AS VLR, "
              "A.I_PRAZO AS PRAZO, A.I_PRAZOT AS PRAZO_TOTAL, A.TIPO AS TIPO_RUBRICA, B.RESUMO "
              "FROM FINANCEIRO A LEFT JOIN EVENTOS B ON A.IDEVENTO = B.IDEVENTO "
              "WHERE A.MES = :MES AND A.ANO = :ANO")),
      membro_(membro) {
  QR_Relatorio.defineDados(&cdsFolha_Previdencia);
  NomeiaConjunto(QStringLiteral("cdsFolha_Previdencia"), cdsFolha_Previdencia);
  NomeiaConjunto(QStringLiteral("cdsFolha_Rubricas"), cdsFolha_Rubricas);

  // The employee: registration, name, admission, CPF and position (or account).
  const bool semConta = membro == Membro::SemConta;
  const double larguraNome = semConta ? 36 : 44;
  const double xAdmissao = 14 + larguraNome + 1, xCpf = xAdmissao + 15, xCargo = xCpf + 20;
  AdicionaColuna(QStringLiteral("Matricula"), QStringLiteral("COD_FUNCIONARIO"), 0, 13,
                 Alinhamento::Centro);
  AdicionaColuna(QStringLiteral("Servidor"), QStringLiteral("NOME"), 14, larguraNome);
  AdicionaColuna(QStringLiteral("Dt.Admissão"), QStringLiteral("DT_ADMISSAO"), xAdmissao, 14,
                 Alinhamento::Centro);
  AdicionaColuna(QStringLiteral("C P F"), QStringLiteral("CPF"), xCpf, 19);
  const double larguraCargo = kXValores - 1 - xCargo;
  if (!semConta) {
    AdicionaColuna(QStringLiteral("Cargo"), QStringLiteral("CARGO"), xCargo, larguraCargo);
  } else {
    ColumnHeaderBand1->rotulo(QStringLiteral("Cab_Conta"), QStringLiteral("Conta Corrente"),
                              QRectF(xCargo, 1.5, larguraCargo, 4), Arial(7, true));
    double x = xCargo;
    const auto parte = [this, &x](const QString& nome, const QString& campo, double largura) {
      rel::Controle& c =
          campo.isEmpty()
              ? DetailBand1->rotulo(nome, QStringLiteral("-"), QRectF(x, 0.5, largura, 3.5),
                                    Arial(7), Alinhamento::Centro)
              : DetailBand1->campo(nome, campo, QRectF(x, 0.5, largura, 3.5), Arial(7));
      x += largura;
      return &c;
    };
    parte(QStringLiteral("BANCO_AGENCIA"), QStringLiteral("BANCO_AGENCIA"), 8);
    parte(QStringLiteral("TracoAgencia"), {}, 2);
    parte(QStringLiteral("BANCO_AGENCIA_DIGITO"), QStringLiteral("BANCO_AGENCIA_DIGITO"), 3);
    parte(QStringLiteral("BANCO_CONTA"), QStringLiteral("BANCO_CONTA"), 17);
    parte(QStringLiteral("TracoConta"), {}, 2);
    parte(QStringLiteral("BANCO_CONTA_DIGITO"), QStringLiteral("BANCO_CONTA_DIGITO"), 3);
  }

  // The nine figures: captions, the row's, the group band's, and the summary's two lines.
  const char16_t* titulos[kFiguras] = {u"Sal.Base",    u"Gratificação",  u"Quinquênio",
                                       u"Sal.Familia", u"S.Maternidade", u"Outros P.",
                                       u"Bruto",       u"Descontos",     u"Liquido"};
  const char* linha[kFiguras] = {"Base", "Grati", "Quinq", "Sala", "Hora", "Outro", "", "", ""};
  const char* total[kFiguras] = {"BaseT",  "GratiT", "QuinqT", "SalaT", "HoraT",
                                 "OutroT", "T1",     "T2",     "T3"};
  const char* campos[3] = {"BRUTO", "DESCONTOS", "LIQUIDO"};

  QRGroup1 = &QR_Relatorio.adicionaGrupo(QStringLiteral("QRGroup1"), kAlturaGrupo, {});
  QRGroup1->imprimeAntesDoPrimeiro = false;
  const QString grupo = colunaGrupo(membro);
  if (!grupo.isEmpty()) QRGroup1->expressao = QStringLiteral("cdsFolha_Previdencia.") + grupo;
  QRGroup1->depoisImprimir = [this](rel::Banda& b, bool i) { QRGroup1AfterPrint(b, i); };
  const double w = LarguraUtil();
  QRGroup1->linhaHorizontal(QStringLiteral("LinhaGrupo"), 0.3, 0, w);
  Registros_T = &QRGroup1->rotulo(QStringLiteral("Registros_T"), QString(), QRectF(0, 2, 90, 4),
                                  Arial(7, true));

  SummaryBand1->altura = kAlturaResumo;
  SummaryBand1->controle(QStringLiteral("LinhaResumo2")).area.moveTop(7);
  SummaryBand1->linhaHorizontal(QStringLiteral("LinhaResumo3"), kAlturaResumo - 0.5, 0, w);
  // The two captions of the summary's lines, under the counts that begin with the same words.
  const QRectF linhaGrupo(0, 2, 90, 4), linhaGeral(0, 9, 90, 4);
  for (const auto& [nome, area] : {std::pair{QStringLiteral("RotuloRegistros"), linhaGrupo},
                                   std::pair{QStringLiteral("RotuloGRegistros"), linhaGeral}})
    SummaryBand1->rotulo(nome, QStringLiteral("Total de Registros :"), area, Arial(7, true));
  GRegistros =
      &SummaryBand1->rotulo(QStringLiteral("GRegistros"), QString(), linhaGeral, Arial(7, true));

  const auto valor = [](rel::Banda& b, const QString& nome, double x, double y, bool negrito) {
    return &b.rotulo(nome, QStringLiteral("0,00"), QRectF(x, y, kLarguraValor, 4),
                     Arial(7, negrito), Alinhamento::Direita)
                .comoNumero();
  };
  for (int i = 0; i < kFiguras; ++i) {
    const double x = kXValores + i * kLarguraValor;
    const QString nome = QString::fromLatin1(total[i]);
    ColumnHeaderBand1->rotulo(QStringLiteral("Cab_") + nome, QString::fromUtf16(titulos[i]),
                              QRectF(x, 1.5, kLarguraValor, 4), Arial(7, true),
                              Alinhamento::Direita);
    linha_[size_t(i)] = i < 6 ? valor(*DetailBand1, QString::fromLatin1(linha[i]), x, 0.5, true)
                              : &DetailBand1->campo(QString::fromLatin1(campos[i - 6]),
                                                    QString::fromLatin1(campos[i - 6]),
                                                    QRectF(x, 0.5, kLarguraValor, 3.5), Arial(7),
                                                    Alinhamento::Direita, kMascaraDinheiro);
    grupoBanda_[size_t(i)] = valor(*QRGroup1, nome + QStringLiteral("_T"), x, 2, true);
    grupo_[size_t(i)] = valor(*SummaryBand1, nome, x, 2, true);
    geral_[size_t(i)] = valor(*SummaryBand1, QStringLiteral("G") + nome, x, 9, true);
  }
}

void TFrm_ResumoAnalitico::Abre(const ValoresPeriodo& v, Ordem ordem) {
  const bool faixa = membro_ == Membro::Centros || membro_ == Membro::Locacoes;
  AbreDadosCom(faixa ? ParametrosComFaixa(v) : ParametrosComFiltros(v));
  QStringList indice;
  if (const QString grupo = colunaGrupo(membro_); !grupo.isEmpty()) indice << grupo;
  indice << (ordem == Ordem::Nome ? QStringLiteral("NOME") : QStringLiteral("LIQUIDO"));
  cdsFolha_Previdencia.ordena(indice);
  cdsFolha_Rubricas.fechar();
  cdsFolha_Rubricas.defineParametros(v.periodo);
  cdsFolha_Rubricas.abrir();
  leRubricas();
  AbreOrgao();
  PreencheCabecalhoDialogo(*this, v.periodo, v.selecionado);
}

void TFrm_ResumoAnalitico::leRubricas() {
  categorias_.clear();
  for (const bd::Linha& l : cdsFolha_Rubricas.linhas()) {
    const QString categoria = TextoDe(l, QStringLiteral("RESUMO")).left(2);
    for (size_t c = 0; c < std::size(kCategorias); ++c)
      if (categoria == QLatin1String(kCategorias[c]))
        categorias_[TextoDe(l, QStringLiteral("COD_FUNCIONARIO"))][c] +=
            DinheiroDe(l, QStringLiteral("VLR"));
  }
}

TFrm_ResumoAnalitico::Figuras TFrm_ResumoAnalitico::figurasDaLinha(const bd::Linha& l) const {
  Figuras f{};
  const auto c = categorias_.value(TextoDe(l, QStringLiteral("IDSERVIDOR")));
  for (size_t i = 0; i < c.size(); ++i)
    f[i] = c[i];
  f[4] = DinheiroDe(l, QStringLiteral("N_VLRMATERNIDADE"));
  f[6] = DinheiroDe(l, QStringLiteral("BRUTO"));
  f[7] = DinheiroDe(l, QStringLiteral("DESCONTOS"));
  f[8] = DinheiroDe(l, QStringLiteral("LIQUIDO"));
  // Everything the four categories and maternity do not explain.
  f[5] = f[6] - (f[0] + f[4] + f[1] + f[2] + f[3]);
  return f;
}

void TFrm_ResumoAnalitico::QR_RelatorioBeforePrint() {
  TFrm_Relatorio::QR_RelatorioBeforePrint();
  registrosGrupo_ = 0;
  totaisGrupo_ = {};
  totaisGerais_ = {};
  QRGroup1->habilitada = false;
  DetailBand1->forcaNovaPagina = false;
}

void TFrm_ResumoAnalitico::PageHeaderBand1BeforePrint(rel::Banda& banda, bool& imprimir) {
  TFrm_Relatorio::PageHeaderBand1BeforePrint(banda, imprimir);
  // The first row of the page names its group.
  const bd::Linha& l = cdsFolha_Previdencia.atual();
  const QString traco = QStringLiteral("   -   ");
  switch (membro_) {
    case Membro::Geral:
      Titulo->texto = QStringLiteral("Resumo Analítico - G E R A L");
      break;
    case Membro::Centros:
      Titulo->texto = QStringLiteral("Resumo Analítico - Centro de Custo : ") +
                      TextoDe(l, QStringLiteral("IDCENTRO")) + traco +
                      TextoDe(l, QStringLiteral("CENTRO"));
      break;
    case Membro::Locacoes:
      Titulo->texto = QStringLiteral("Resumo Analítico - ") +
                      TextoDe(l, QStringLiteral("COD_LOCACAO")) + traco +
                      TextoDe(l, QStringLiteral("LOCACAO"));
      break;
    case Membro::SemConta:
      break;
  }
}

void TFrm_ResumoAnalitico::DetailBand1BeforePrint(rel::Banda& banda, bool&) {
  banda.cor = FaixaCor ? kCl3DLight : QColor(Qt::white);
  FaixaCor = !FaixaCor;
  Figuras f{};
  // The blank row of an empty report is no employee: it counts nothing.
  if (!cdsFolha_Previdencia.vazio()) {
    ++registrosGrupo_;
    ++QuantidadeRegistros;
    f = figurasDaLinha(cdsFolha_Previdencia.atual());
  }
  for (int i = 0; i < kFiguras; ++i) {
    totaisGrupo_[size_t(i)] += f[size_t(i)];
    totaisGerais_[size_t(i)] += f[size_t(i)];
    if (i < 6) linha_[size_t(i)]->texto = FormataDinheiro(f[size_t(i)]);
    grupo_[size_t(i)]->texto = grupoBanda_[size_t(i)]->texto =
        FormataDinheiro(totaisGrupo_[size_t(i)]);
    geral_[size_t(i)]->texto = FormataDinheiro(totaisGerais_[size_t(i)]);
  }
  Registros->texto = Registros_T->texto =
      QStringLiteral("Total de Registros : ") + FormataSeisDigitos(registrosGrupo_);
  GRegistros->texto =
      QStringLiteral("Total de Registros : ") + FormataSeisDigitos(QuantidadeRegistros);
}

void TFrm_ResumoAnalitico::DetailBand1AfterPrint(rel::Banda& banda, bool impressa) {
  TFrm_Relatorio::DetailBand1AfterPrint(banda, impressa);
  DetailBand1->forcaNovaPagina = false;
  QRGroup1->habilitada = true;
}

void TFrm_ResumoAnalitico::QRGroup1AfterPrint(rel::Banda&, bool) {
  // The next group starts on a page of its own, from zero and in the first colour.
  DetailBand1->forcaNovaPagina = true;
  registrosGrupo_ = 0;
  totaisGrupo_ = {};
  FaixaCor = true;
}
