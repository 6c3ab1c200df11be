#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include "imports/ComumImportacoes.h"

namespace bd {
class Conexao;
}

// Six kinds of permanent entries of October 2015 brought from another vendor's payroll
// database: the lines of six of its occurrence codes in its September 2015 payroll detail
// become entries of the events 460 to 465.
namespace imp {

// The other vendor's database, in the program folder.
inline const QString kArquivoOutroSistema = QStringLiteral("OutroSistema.FDB");
inline const BancoAntigo kOutroSistema{
    kArquivoOutroSistema,
    QStringLiteral("do sistema de folha do outro fornecedor"),
    {QStringLiteral("FOLHA_PAGAMENTO"), QStringLiteral("SP_DETALHE_FOLHA_PAGAMENTO")}};

inline const QString kMesMigracao = QStringLiteral("10");
inline const QString kAnoMigracao = QStringLiteral("2015");

struct OcorrenciaMigrada {
  int ocorrencia;
  QString evento;
};
// The occurrences and their events, in the order they are migrated.
const QVector<OcorrenciaMigrada>& OcorrenciasMigradas();

struct ResultadoMigracao {
  int lancados = 0;
  QStringList deixados;        // entries the database refused (a key that exists, ...)
  QStringList naoCadastrados;  // entries of employees the register lacks, left out
  // Entries its columns refuse, left out, each named with its employee and why: an event the
  // catalogue lacks, a negative amount (a debit below zero would pay the employee), an amount
  // beyond what the column keeps.
  QStringList ressalvas;
};

// Appends the entries in one transaction on `atual`; nothing is deleted. A line of an
// employee the register lacks is left out: no payroll pays him; so is one of an event the
// catalogue lacks, or of a negative amount, named. An entry takes its
// event's kind, priority and automatic flag, the amount (debits for 'D' lines, credits for
// 'P', 0 for any other type), instalments 999 of 999 and the date 31/10/2015. A failure
// leaves everything as it was and goes to the caller (bd::ErroBanco). `grades` is told, for
// each occurrence, of its source lines (the employee, month, year, event, amount and the two
// instalment columns, as they fill the entry) and, once they are written, of every column of
// the entries of 10/2015 (within the migration's transaction).
ResultadoMigracao MigraOutroSistema(bd::Conexao& antigo, bd::Conexao& atual,
                                    const Progresso& progresso = {},
                                    const MostraLinhas& grades = {});

}  // namespace imp
