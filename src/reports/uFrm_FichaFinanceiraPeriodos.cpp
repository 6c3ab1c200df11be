#include "reports/uFrm_FichaFinanceiraPeriodos.h"

#include "app/esquema/EventosSistema.h"
#include "reports/engine/MascaraExibicao.h"

namespace {

using rel::Alinhamento;
using rel::Arial;

constexpr double kAlturaCabecalhoColunas = 9;
constexpr double kLarguraValor = 22;

// The sum of a column of the period's entries of the events listed, the codes bound under
// `nome`.
QString somaEventos(const char* coluna, const QStringList& eventos, const char* nome,
                    bd::Parametros& codigos) {
  return QStringLiteral(
             "(SELECT COALESCE(SUM(F.%1), 0) FROM FINANCEIRO F WHERE F.IDSERVIDOR = "
             "M.IDSERVIDOR AND F.MES = M.MES AND F.ANO = M.ANO AND F.N_VALOR > 0 AND "
             "F.IDEVENTO IN %2) AS %3")
      .arg(QString::fromLatin1(coluna),
           evento::ListaSql(QString::fromLatin1(nome), eventos, codigos),
           QString::fromLatin1(nome));
}

}  // namespace

TFrm_FichaFinanceiraPeriodos::TFrm_FichaFinanceiraPeriodos(bd::Conexao& conexao)
    : TFrm_Relatorio(conexao) {
  bd::Parametros codigos;
  cdsDados.defineSql(
      QStringLiteral("SELECT M.IDSERVIDOR, M.MES, M.ANO, M.N_BRUTO, M.N_LIQUIDO, M.N_FALTAS, "
                     "P.MES_SEFIP, P.ANO_SEFIP, P.DESCRICAO, ") +
      QStringList{somaEventos("N_VALOR", evento::kSalarioBaseDaFicha, "SALARIO_BASE", codigos),
                  somaEventos("N_BASE", evento::kInssComDecimo, "BASE_INSS", codigos),
                  somaEventos("N_VALOR", evento::kInssComDecimo, "VALOR_INSS", codigos),
                  somaEventos("N_BASE", evento::kRppsComDecimo, "BASE_RPPS", codigos),
                  somaEventos("N_VALOR", evento::kRppsComDecimo, "VALOR_RPPS", codigos),
                  somaEventos("N_BASE", evento::kIrrfComDecimo, "BASE_IRRF", codigos),
                  somaEventos("N_VALOR", evento::kIrrfComDecimo, "VALOR_IRRF", codigos)}
          .join(QStringLiteral(", ")) +
      QStringLiteral(" FROM MENSAL M LEFT JOIN PARAMETROS P ON P.MES = M.MES AND P.ANO = M.ANO "
                     "WHERE M.IDSERVIDOR = :IDSERVIDOR AND M.ANO = :ANO AND M.MES >= :MES AND "
                     "M.N_LIQUIDO > 0 AND M.SITUACAO = 'ATIVO' ORDER BY P.MES_SEFIP, M.MES"));
  cdsDados.defineParametros(codigos);

  Servidor =
      &PageHeaderBand1->rotulo(QStringLiteral("Servidor"), QString(),
                               QRectF(Titulo->area.left(), 27, Titulo->area.width(), 4), Arial(8));

  ColumnHeaderBand1->altura = kAlturaCabecalhoColunas;
  ColumnHeaderBand1->controle(QStringLiteral("LinhaCabecalho2"))
      .area.moveTop(kAlturaCabecalhoColunas - 0.45);
  struct Coluna {
    const char* campo;
    const char16_t* titulo;
    const char16_t* sobre;  // second line of the title
  };
  const Coluna colunas[] = {
      {"SALARIO_BASE", u"Salário Base", nullptr}, {"N_BRUTO", u"Salário Bruto", nullptr},
      {"N_LIQUIDO", u"Salário Líquido", nullptr}, {"BASE_INSS", u"Base de Cálculo", u"I N S S"},
      {"VALOR_INSS", u"Valor", u"I N S S"},       {"BASE_RPPS", u"Base de Cálculo", u"R P P S"},
      {"VALOR_RPPS", u"Valor", u"R P P S"},       {"BASE_IRRF", u"Base de Cálculo", u"I R R F"},
      {"VALOR_IRRF", u"Valor", u"I R R F"},       {"N_FALTAS", u"Faltas", nullptr},
  };
  // The amounts end at the frame's right edge; the period's name takes what is left.
  const double larguraFolha = LarguraUtil() - 1 - double(std::size(colunas)) * kLarguraValor;
  AdicionaColuna(QStringLiteral("Folha"), QStringLiteral("DESCRICAO"), 0, larguraFolha);
  Registros->area.setWidth(larguraFolha);
  double x = larguraFolha + 1;
  int i = 0;
  for (const Coluna& c : colunas) {
    const QString campo = QString::fromLatin1(c.campo);
    rel::Controle& cab = ColumnHeaderBand1->rotulo(
        QStringLiteral("Cab_") + campo, QString::fromUtf16(c.titulo),
        QRectF(x, 0.8, kLarguraValor, 3.5), Arial(7, true), Alinhamento::Direita);
    if (c.sobre)
      ColumnHeaderBand1->rotulo(QStringLiteral("Cab2_") + campo, QString::fromUtf16(c.sobre),
                                QRectF(x, 4.5, kLarguraValor, 3.5), Arial(7, true),
                                Alinhamento::Direita);
    else
      cab.area.moveTop(2.5);
    DetailBand1->campo(campo, campo, QRectF(x, 0.5, kLarguraValor, 3.5), Arial(7),
                       Alinhamento::Direita, kMascaraDinheiro);
    AdicionaTotal(QStringLiteral("T%1").arg(++i), campo, x, kLarguraValor);
    x += kLarguraValor;
  }
}

void TFrm_FichaFinanceiraPeriodos::DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) {
  TFrm_Relatorio::DetailBand1BeforePrint(banda, imprimir);
  // With no period the summary keeps its design caption.
  Registros->texto = cdsDados.vazio()
                         ? QStringLiteral("T O T A L")
                         : rel::FormataMascara(QStringLiteral("Total de Folhas : ###,###,000"),
                                               QuantidadeRegistros);
}
