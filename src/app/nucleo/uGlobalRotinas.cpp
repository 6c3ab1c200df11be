#include "app/nucleo/uGlobalRotinas.h"

#include <algorithm>
#include <array>

#include "app/naturezas/Natureza.h"

namespace {

// Trimming as the files and templates were always trimmed: blanks and every control
// character at both ends, nothing else (a no-break space stays).
QString apara(const QString& texto) {
  qsizetype inicio = 0;
  qsizetype fim = texto.size();
  while (inicio < fim && texto[inicio].unicode() <= u' ')
    ++inicio;
  while (fim > inicio && texto[fim - 1].unicode() <= u' ')
    --fim;
  return texto.mid(inicio, fim - inicio);
}

bool ehDigito(QChar c) {
  return c >= u'0' && c <= u'9';
}

struct ParTag {
  const char* coluna;
  const char* tag;
};

constexpr std::array<ParTag, 34> kTagsSicap{{
    {"CODUNDGESTORA", "CodUndGestora"},
    {"CODIGOUA", "CodigoUA"},
    {"BIMESTRE", "Bimestre"},
    {"EXERCICIO", "Exercicio"},
    {"CODFUNCAO", "CodFuncao"},
    {"CODCARGO", "CodCargo"},
    {"CODLOTACAO", "CodLotacao"},
    {"CODRUBRICASAL", "CodRubricaSal"},
    {"DESCRICAO", "Descricao"},
    {"TIPO", "Tipo"},
    {"CODTIPORUBRICA", "CodTipoRubrica"},
    {"MATRICULA", "Matricula"},
    {"CPF2", "Cpf"},
    {"NOME", "Nome"},
    {"DATANASCIMENTO", "DataNascimento"},
    {"NOMEMAE", "NomeMae"},
    {"NOMEPAI", "NomePai"},
    {"NOMECONJUGE", "NomeConjuge"},
    {"PISPASEP", "PisPasep"},
    {"TITULOELEITORAL", "TituloEleitoral"},
    {"DATAADMISSAO", "DataAdmissao"},
    {"CODVINCULOEMPREGATICIO", "CodVinculoEmpregaticio"},
    {"CODREGIMEPREVIDENCIARIO", "CodRegimePrevidenciario"},
    {"CODESCOLARIDADE", "CodEscolaridade"},
    {"DESCRICAOESCOLARIDADE", "DescricaoEscolaridade"},
    {"SOBCESSAO", "SobCessao"},
    {"CNPJENTIDADE", "CnpjEntidade"},
    {"NOMEENTIDADE", "NomeEntidade"},
    {"DATACESSAO", "DataCessao"},
    {"DATARETORNOCESSAO", "DataRetornoCessao"},
    {"MARGEMCONSIGNADA", "MargemConsignada"},
    {"CARGAHORARIA", "CargaHoraria"},
    {"CODMESREFERENCIA", "CodMesReferencia"},
    {"VALOR", "Valor"},
}};

const char16_t* const kMeses[12] = {u"janeiro",  u"fevereiro", u"março",    u"abril",
                                    u"maio",     u"junho",     u"julho",    u"agosto",
                                    u"setembro", u"outubro",   u"novembro", u"dezembro"};

}  // namespace

QString SomenteNumeros(const QString& texto) {
  QString r;
  r.reserve(texto.size());
  for (QChar c : texto)
    if (ehDigito(c)) r += c;
  return r;
}

QString SomenteLetras(const QString& texto) {
  QString r;
  for (QChar c : texto) {
    const char16_t u = c.unicode();
    if ((u >= u'a' && u <= u'x') || u == u'z' || (u >= u'A' && u <= u'X') || u == u'Z') r += c;
  }
  return r;
}

QString CompletaEspacos(const QString& texto, int tamanho) {
  if (texto.size() >= tamanho) return texto;
  return QString(tamanho - texto.size(), u' ') + texto;
}

QString CompletaComCaracter(const QString& texto, const QString& preenchimento, int tamanho,
                            const QString& lado) {
  const QString t = apara(texto);
  if (t.size() >= tamanho) return t;
  const QChar c = preenchimento.isEmpty() ? QChar(u' ') : preenchimento[0];
  const QString enchimento(tamanho - t.size(), c);
  const bool direita = !lado.isEmpty() && lado[0].toUpper() == u'D';
  return direita ? t + enchimento : enchimento + t;
}

QString RemoveEspacosDuplos(const QString& texto) {
  QString r;
  r.reserve(texto.size());
  for (QChar c : texto)
    if (c != u' ' || r.isEmpty() || r.back() != u' ') r += c;
  return r;
}

QString NomeDeArquivo(const QString& texto) {
  QString r = texto;
  for (QChar& c : r)
    if (c < u' ' || QStringLiteral("\\/:*?\"<>|").contains(c)) c = u'_';
  return r;
}

QString TrocaTexto(const QString& texto, const QString& procurado, const QString& substituto) {
  QString t = apara(texto);
  if (procurado.isEmpty()) return t;
  const qsizetype pos = t.indexOf(procurado, 0, Qt::CaseSensitive);
  if (pos < 0) return t;
  return t.replace(pos, procurado.size(), substituto);
}

QString NomeTagSicap(const QString& coluna) {
  for (const ParTag& p : kTagsSicap)
    if (coluna == QLatin1StringView(p.coluna)) return QString::fromLatin1(p.tag);
  return coluna;
}

QChar TeclaNumerica(QChar tecla) {
  const char16_t u = tecla.unicode();
  if (ehDigito(tecla) || u == 8 || u == 13) return tecla;
  return QChar(0);
}

QChar TeclaValor(QChar tecla) {
  return tecla == u',' ? tecla : TeclaNumerica(tecla);
}

int DiasNoMes(const QDate& data) {
  if (!data.isValid()) return 0;
  const QDate proximo =
      data.month() == 12 ? QDate(data.year() + 1, 1, 1) : QDate(data.year(), data.month() + 1, 1);
  return proximo.addDays(-1).day();
}

QString NomeDoMes(int mes, bool abreviado) {
  if (mes < 1 || mes > 12) return QString();
  const QString nome = QString::fromUtf16(kMeses[mes - 1]);
  return abreviado ? nome.left(3) : nome;
}

QString ItemDoPeriodo(int periodo) {
  if (periodo < 1 || periodo > kPeriodosFolha) return QString();
  QString nome = QStringLiteral("Complementar");
  if (periodo == 13) nome = QStringLiteral("Décimo");
  if (periodo <= 12) {
    nome = NomeDoMes(periodo, false);
    nome[0] = nome[0].toUpper();
  }
  return QStringLiteral("%1 - %2").arg(periodo, 2, 10, QLatin1Char('0')).arg(nome);
}

QString DataPorExtenso(const QString& texto, const QDate& data) {
  return texto + QStringLiteral(", %1 de %2 de %3.")
                     .arg(data.day())
                     .arg(NomeDoMes(data.month(), false))
                     .arg(data.year());
}

QString DataOuVazio(const QString& texto) {
  return apara(texto) == QLatin1StringView("/  /") ? QString() : texto;
}

bool ValidaCPF(const QString& texto) {
  // The digits stand where the mask "###.###.###-##" puts them; the kind checks them.
  return arquivos::CpfConfere(texto.mid(0, 3) + texto.mid(4, 3) + texto.mid(8, 3) +
                              texto.mid(12, 2));
}

bool ValidaPIS(const QString& texto) {
  if (apara(texto).isEmpty()) return true;
  return arquivos::PisConfere(texto.left(11));
}
