#pragma once

#include <QString>
#include <QStringList>

#include "app/dados/Parametros.h"

// The event codes the system gives a meaning to, by name. Codes are compared as text, so
// "98" or "098" is not "998".
namespace evento {

// The twenty built-in events every database carries.
inline const QString kSalarioBase = QStringLiteral("100");
inline const QString kVencimentos = QStringLiteral("101");
inline const QString kSubsidios = QStringLiteral("102");
inline const QString kComissaoCargo = QStringLiteral("103");
inline const QString kAnuenio = QStringLiteral("191");
inline const QString kTrienio = QStringLiteral("192");
inline const QString kQuinquenio = QStringLiteral("193");
inline const QString kDecenio = QStringLiteral("194");
inline const QString kDecimoTerceiro = QStringLiteral("200");
inline const QString kMaternidadeRpps = QStringLiteral("887");
inline const QString kMaternidadeInss = QStringLiteral("888");
inline const QString kFamiliaRpps = QStringLiteral("897");
inline const QString kFamiliaInss = QStringLiteral("898");
inline const QString kFaltas = QStringLiteral("991");
inline const QString kRppsDecimo = QStringLiteral("994");
inline const QString kInssDecimo = QStringLiteral("995");
inline const QString kIrrfDecimo = QStringLiteral("996");
inline const QString kRpps = QStringLiteral("997");
inline const QString kInss = QStringLiteral("998");
inline const QString kIrrf = QStringLiteral("999");

// The salary events, whose whole month the days worked prorate: the career plan's (the salary
// base, the servant's pay) and the commissioned post's or elected office's (the subsidy, the
// commission).
inline const QStringList kSalariosDoPlano = {kSalarioBase, kVencimentos};
inline const QStringList kSalariosDaFuncao = {kSubsidios, kComissaoCargo};
inline const QStringList kSalarios = kSalariosDoPlano + kSalariosDaFuncao;

// Codes the calculation and the reports read although no database is seeded with them: the
// thirteenth salary at a hundredth per month, the thirteenth summed over the year's base
// events, and the sickness allowance of each regime.
inline const QString kDecimoCentesimos = QStringLiteral("201");
inline const QString kDecimoAnual = QStringLiteral("205");
inline const QString kAuxilioDoencaRpps = QStringLiteral("787");
inline const QString kAuxilioDoencaInss = QStringLiteral("788");

// Credits of another bond of the same person that do not count towards this bond's
// contributions: family allowance, maternity pay and sickness allowance.
inline const QStringList kForaDosOutrosVinculos = {kFamiliaRpps,       kFamiliaInss,
                                                   kMaternidadeRpps,   kMaternidadeInss,
                                                   kAuxilioDoencaRpps, kAuxilioDoencaInss};

// The events of the "Ficha Financeira - A" base salary column: code 001 and the base pay
// events with the thirteenth salary.
inline const QStringList kSalarioBaseDaFicha = {
    QStringLiteral("001"), kSalarioBase, kVencimentos, kSubsidios, kComissaoCargo, kDecimoTerceiro};
// Each contribution with its thirteenth-salary event.
inline const QStringList kInssComDecimo = {kInssDecimo, kInss};
inline const QStringList kRppsComDecimo = {kRppsDecimo, kRpps};
inline const QStringList kIrrfComDecimo = {kIrrfDecimo, kIrrf};

// The events the RAIS month values take out of the gross pay: codes 111, 115 and 116, the
// thirteenth salary (which the file carries apart), the family allowance (a benefit, not
// pay, as the SEFIP takes it out) and the absences (a debit: pay not earned).
inline const QStringList kForaDaRemuneracaoRais = {QStringLiteral("111"),
                                                   QStringLiteral("115"),
                                                   QStringLiteral("116"),
                                                   kDecimoTerceiro,
                                                   kFamiliaRpps,
                                                   kFamiliaInss,
                                                   kFaltas};

// The events of the contract salary the RAIS declares: the monthly pay the bond is engaged for
// (the salary base, the servant's pay, the elected office's subsidy). A commissioned post's
// commission (kComissaoCargo) stands for it where none of them pays one.
inline const QStringList kSalarioContratual = {kSalarioBase, kVencimentos, kSubsidios};

// The MANAD classes of the catalogue (EVENTOS.MANAD): the MANAD list takes the events of either
// out of the remuneration it declares.
inline const QString kManadFaltas = QStringLiteral("F - Faltas");
inline const QString kManadIndenizatorias = QStringLiteral("I - Indenizatórias");

// The DIRF records the built-in events feed (EVENTOS.VINCULACAO_DIRF): the taxable income, the
// official social-security contribution and the tax withheld.
inline const QString kDirfTributavel = QStringLiteral("RTRT");
inline const QString kDirfPrevidenciaOficial = QStringLiteral("RTPO");
inline const QString kDirfImpostoRetido = QStringLiteral("RTIRF");

// An SQL list of event codes as bound parameters, "(:NOME_1, :NOME_2, ...)": each code goes
// into `parametros` under its name, never into the statement's text.
QString ListaSql(const QString& nome, const QStringList& codigos, bd::Parametros& parametros);

}  // namespace evento

// How the federal returns take a built-in event, from what it is: a pay the SEFIP leaves out
// (TIRASEFIP), one it deducts from the remuneration it declares (DEDUZSEFIP), the DIRF record it
// feeds (VINCULACAO_DIRF) and its MANAD class. A new database's row, or one made again, carries
// them; a stored row keeps what the clerk set.
struct RetornosEvento {
  bool tiraSefip = false, deduzSefip = false;
  QString vinculacaoDirf, manad;
};

// Entry i (1..20) of the built-in event table that InitializeGlobals copies into the
// session arrays; also what a new database is seeded with.
struct TEventoSistema {
  QString Codigo, Nome, Tipo;
  RetornosEvento Retornos;
};
TEventoSistema EventoSistemaPadrao(int i);

// The row of a built-in event as the system defines it, however it comes (a new database, the
// catalogue made again): its code, name and kind, computed by the calculation (AUTOMATICO
// "S"), the consignment, instalment, SIOPE and overtime flags "N", its return flags, priority
// :PRIORIDADE, no lists. Its parameters come from ParametrosEventoSistema.
extern const QString kInsercaoEventoSistema;
bd::Parametros ParametrosEventoSistema(const TEventoSistema& e, int prioridade);
