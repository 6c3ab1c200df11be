#include "app/esquema/EventosSistema.h"

#include <cassert>

namespace {

struct EventoSistema {
  const QString& codigo;
  const char16_t* nome;
  const char* tipo;
};

// The built-in events in their fixed order: thirteen credits, then seven debits.
const EventoSistema kEventosSistema[20] = {
    {evento::kSalarioBase, u"Salário base", "C"},
    {evento::kVencimentos, u"Vencimentos", "C"},
    {evento::kSubsidios, u"Subsídios", "C"},
    {evento::kComissaoCargo, u"Comissão de cargo", "C"},
    {evento::kAnuenio, u"Anuênio", "C"},
    {evento::kTrienio, u"Triênio", "C"},
    {evento::kQuinquenio, u"Quinquênio", "C"},
    {evento::kDecenio, u"Decênio", "C"},
    {evento::kDecimoTerceiro, u"Décimo terceiro", "C"},
    {evento::kMaternidadeRpps, u"Salário Maternidade - RPPS", "C"},
    {evento::kMaternidadeInss, u"Salário Maternidade - INSS", "C"},
    {evento::kFamiliaRpps, u"Salário Família - RPPS", "C"},
    {evento::kFamiliaInss, u"Salário Família - INSS", "C"},
    {evento::kFaltas, u"Faltas", "D"},
    {evento::kRppsDecimo, u"RPPS Décimo", "D"},
    {evento::kInssDecimo, u"INSS Décimo", "D"},
    {evento::kIrrfDecimo, u"IRRF Décimo", "D"},
    {evento::kRpps, u"RPPS", "D"},
    {evento::kInss, u"INSS", "D"},
    {evento::kIrrf, u"IRRF", "D"},
};

}  // namespace

TEventoSistema EventoSistemaPadrao(int i) {
  assert(i >= 1 && i <= 20);
  const EventoSistema& e = kEventosSistema[i - 1];
  return {e.codigo, QString::fromUtf16(e.nome), QString::fromLatin1(e.tipo)};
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
