#include "app/esquema/EventosSistema.h"

#include <cassert>

namespace {

// What each built-in event is to the returns.
enum class Natureza {
  Remuneracao,     // pay: declared by the SEFIP and taxable in the DIRF
  Decimo,          // the thirteenth salary: the monthly SEFIP declares it apart, not in the
                   // month's remuneration; the DIRF's thirteenth column
  SalarioFamilia,  // a benefit, no pay: the SEFIP takes 898 out itself (and totals it), so
                   // only 897 leaves the file; out of the MANAD remuneration
  Faltas,          // absences: deducted from the remuneration the SEFIP, the DIRF and the
                   // MANAD list declare
  Contribuicao,    // the official social-security contribution (DIRF)
  ImpostoRetido,   // the income tax withheld (DIRF)
};

struct EventoSistema {
  const QString& codigo;
  const char16_t* nome;
  const char* tipo;
  Natureza natureza;
};

// The built-in events in their fixed order: thirteen credits, then seven debits.
const EventoSistema kEventosSistema[20] = {
    {evento::kSalarioBase, u"Salário base", "C", Natureza::Remuneracao},
    {evento::kVencimentos, u"Vencimentos", "C", Natureza::Remuneracao},
    {evento::kSubsidios, u"Subsídios", "C", Natureza::Remuneracao},
    {evento::kComissaoCargo, u"Comissão de cargo", "C", Natureza::Remuneracao},
    {evento::kAnuenio, u"Anuênio", "C", Natureza::Remuneracao},
    {evento::kTrienio, u"Triênio", "C", Natureza::Remuneracao},
    {evento::kQuinquenio, u"Quinquênio", "C", Natureza::Remuneracao},
    {evento::kDecenio, u"Decênio", "C", Natureza::Remuneracao},
    {evento::kDecimoTerceiro, u"Décimo terceiro", "C", Natureza::Decimo},
    {evento::kMaternidadeRpps, u"Salário Maternidade - RPPS", "C", Natureza::Remuneracao},
    {evento::kMaternidadeInss, u"Salário Maternidade - INSS", "C", Natureza::Remuneracao},
    {evento::kFamiliaRpps, u"Salário Família - RPPS", "C", Natureza::SalarioFamilia},
    {evento::kFamiliaInss, u"Salário Família - INSS", "C", Natureza::SalarioFamilia},
    {evento::kFaltas, u"Faltas", "D", Natureza::Faltas},
    {evento::kRppsDecimo, u"RPPS Décimo", "D", Natureza::Contribuicao},
    {evento::kInssDecimo, u"INSS Décimo", "D", Natureza::Contribuicao},
    {evento::kIrrfDecimo, u"IRRF Décimo", "D", Natureza::ImpostoRetido},
    {evento::kRpps, u"RPPS", "D", Natureza::Contribuicao},
    {evento::kInss, u"INSS", "D", Natureza::Contribuicao},
    {evento::kIrrf, u"IRRF", "D", Natureza::ImpostoRetido},
};

RetornosEvento retornos(const QString& codigo, Natureza n) {
  RetornosEvento r;
  switch (n) {
    case Natureza::Remuneracao:
      r.vinculacaoDirf = evento::kDirfTributavel;
      break;
    case Natureza::Decimo:
      r.deduzSefip = true;
      r.vinculacaoDirf = evento::kDirfTributavel;
      break;
    case Natureza::SalarioFamilia:
      r.tiraSefip = codigo == evento::kFamiliaRpps;
      r.manad = evento::kManadIndenizatorias;
      break;
    case Natureza::Faltas:
      r.deduzSefip = true;
      r.vinculacaoDirf = evento::kDirfTributavel;
      r.manad = evento::kManadFaltas;
      break;
    case Natureza::Contribuicao:
      r.vinculacaoDirf = evento::kDirfPrevidenciaOficial;
      break;
    case Natureza::ImpostoRetido:
      r.vinculacaoDirf = evento::kDirfImpostoRetido;
      break;
  }
  return r;
}

QString simNao(bool marcado) {
  return marcado ? QStringLiteral("S") : QStringLiteral("N");
}

bd::Valor textoOuNulo(const QString& t) {
  return t.isEmpty() ? bd::Valor() : bd::Valor(t);
}

}  // namespace

TEventoSistema EventoSistemaPadrao(int i) {
  assert(i >= 1 && i <= 20);
  const EventoSistema& e = kEventosSistema[i - 1];
  return {e.codigo, QString::fromUtf16(e.nome), QString::fromLatin1(e.tipo),
          retornos(e.codigo, e.natureza)};
}

const QString kInsercaoEventoSistema = QStringLiteral(
    "INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, AUTOMATICO, CONSIGNADO, CONSIGNAVEL, "
    "DEDUZCONSIG, PRAZADO, TIRASEFIP, SIOPE, DEDUZSEFIP, BASEHORAEXTRA, PRIORIDADE, "
    "VINCULACAO_DIRF, MANAD) VALUES (:IDEVENTO, :EVENTO, :TIPO, 'S', 'N', 'N', 'N', 'N', "
    ":TIRASEFIP, 'N', :DEDUZSEFIP, 'N', :PRIORIDADE, :VINCULACAO_DIRF, :MANAD)");

bd::Parametros ParametrosEventoSistema(const TEventoSistema& e, int prioridade) {
  return {{QStringLiteral("IDEVENTO"), e.Codigo},
          {QStringLiteral("EVENTO"), e.Nome},
          {QStringLiteral("TIPO"), e.Tipo},
          {QStringLiteral("TIRASEFIP"), simNao(e.Retornos.tiraSefip)},
          {QStringLiteral("DEDUZSEFIP"), simNao(e.Retornos.deduzSefip)},
          {QStringLiteral("PRIORIDADE"), prioridade},
          {QStringLiteral("VINCULACAO_DIRF"), textoOuNulo(e.Retornos.vinculacaoDirf)},
          {QStringLiteral("MANAD"), textoOuNulo(e.Retornos.manad)}};
}

QString evento::ListaSql(const QString& nome, const QStringList& codigos,
                         bd::Parametros& parametros) {
  QStringList marcas;
  for (qsizetype i = 0; i < codigos.size(); ++i) {
    const QString parametro = nome + u'_' + QString::number(i + 1);
    marcas.append(u':' + parametro);
    parametros(parametro, codigos[i]);
  }
  return u'(' + marcas.join(QStringLiteral(", ")) + u')';
}
