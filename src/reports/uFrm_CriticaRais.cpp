#include "reports/uFrm_CriticaRais.h"

#include <QStringList>
#include <algorithm>
#include <array>

#include "reports/engine/Pintor.h"

namespace {

using rel::Alinhamento;

struct Criterio {
  const char* campo;
  const char* titulo;
  const char* expressao;  // 'S' when the value fits
};

// A NULL value fails every length test, so it gives 'N'; a missing position row gives 'S'
// for its name, which only an empty name fails.
constexpr std::array<Criterio, 12> kCriterios{{
    {"T_CPF", "CPF", "CHAR_LENGTH(S.CPF) = 14"},
    {"T_PISPASEP", "PIS PASEP", "CHAR_LENGTH(S.PISPASEP) = 14"},
    {"T_D_ADMISSAO", "Dt. Admissão", "S.D_ADMISSAO IS NOT NULL"},
    {"T_D_NASCIMENTO", "Dt. Nascimento", "S.D_NASCIMENTO IS NOT NULL"},
    {"T_ESCOLARIDADERAIS", "Escolaridade", "CHAR_LENGTH(S.ESCOLARIDADERAIS) = 2"},
    {"T_CARTEIRA_PROFISSIONAL", "Carteira Profissional",
     "CHAR_LENGTH(S.CARTEIRA_PROFISSIONAL) = 7"},
    {"T_CARTEIRA_SERIE", "Carteira Série", "CHAR_LENGTH(S.CARTEIRA_SERIE) = 5"},
    {"T_RACA", "Raça", "CHAR_LENGTH(S.RACA) = 1"},
    {"T_SEXO", "Sexo", "CHAR_LENGTH(S.SEXO) = 1"},
    {"T_IDCARGO", "Cód. Cargo", "CHAR_LENGTH(M.IDCARGO) = 4"},
    {"T_CARGO", "Cargo", "C.CARGO IS DISTINCT FROM ''"},
    {"T_CBO", "CBO", "CHAR_LENGTH(C.CBO) = 7"},
}};

QString sql() {
  QString colunas;
  for (const Criterio& c : kCriterios)
    colunas += QStringLiteral(", IIF(%1, 'S', 'N') AS %2")
                   .arg(QString::fromLatin1(c.expressao), QString::fromLatin1(c.campo));
  return QStringLiteral("SELECT S.IDSERVIDOR, S.SERVIDOR") + colunas +
         QStringLiteral(
             " FROM SERVIDORES S LEFT JOIN MENSAL M ON M.IDSERVIDOR = S.IDSERVIDOR "
             "AND M.MES = :MES AND M.ANO = :ANO LEFT JOIN CARGOS C ON C.IDCARGO = "
             "COALESCE(M.IDCARGO, '0000') ORDER BY S.SERVIDOR, S.IDSERVIDOR");
}

// Three lines of the captions' font.
constexpr double kAlturaColunas = 11;
constexpr double kMatricula = 0, kLMatricula = 16;
constexpr double kServidor = 17;
// Room between columns and around a caption's widest word.
constexpr double kEntre = 1, kFolga = 1.5;

// A flag column's width: its caption's widest word (the caption breaks between words) and
// the "S"/"N" it holds, in the fonts they print in, so that no caption is cut.
double largura(const Criterio& c) {
  double l = rel::LarguraDoTexto(QStringLiteral("N"), rel::Arial(7));
  for (const QString& palavra : QString::fromUtf8(c.titulo).split(u' ', Qt::SkipEmptyParts))
    l = std::max(l, rel::LarguraDoTexto(palavra, rel::Arial(7, true)));
  return l + kFolga;
}

}  // namespace

TFrm_CriticaRais::TFrm_CriticaRais(bd::Conexao& conexao) : TFrm_Relatorio(conexao) {
  cdsDados.defineSql(sql());
  // Two-line captions: the flag columns are narrow.
  ColumnHeaderBand1->altura = kAlturaColunas;
  ColumnHeaderBand1->controle(QStringLiteral("LinhaCabecalho2")).area.moveTop(kAlturaColunas - 0.3);
  AdicionaColuna(QStringLiteral("Matrícula"), QStringLiteral("IDSERVIDOR"), kMatricula,
                 kLMatricula);
  // The flag columns at the right edge, each as wide as it needs; the name takes the rest.
  double flags = 0;
  for (const Criterio& c : kCriterios)
    flags += largura(c) + kEntre;
  double esquerda = LarguraUtil() - flags + kEntre;
  AdicionaColuna(QStringLiteral("Servidor"), QStringLiteral("SERVIDOR"), kServidor,
                 esquerda - kEntre - kServidor - kEntre);
  for (const Criterio& c : kCriterios) {
    const QString campo = QString::fromLatin1(c.campo);
    const double l = largura(c);
    AdicionaColuna(QString::fromUtf8(c.titulo), campo, esquerda, l, Alinhamento::Centro);
    rel::Controle& titulo = ColumnHeaderBand1->controle(QStringLiteral("Cab_") + campo);
    titulo.area = QRectF(esquerda, 0.8, l, kAlturaColunas - 1.6);
    titulo.quebraLinhas = true;
    esquerda += l + kEntre;
  }
}

void TFrm_CriticaRais::DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) {
  TFrm_Relatorio::DetailBand1BeforePrint(banda, imprimir);
  rel::ConjuntoDados& dados = DadosRelatorio();
  if (dados.vazio()) return;
  for (const Criterio& c : kCriterios) {
    const QString campo = QString::fromLatin1(c.campo);
    const bool falta = dados.atual().valor(campo).texto() != u"S";
    banda.controle(campo).cor = falta ? QColor(Qt::red) : QColor(Qt::black);
  }
}
