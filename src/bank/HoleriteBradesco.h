#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "app/arquivos/ArquivoRegistros.h"
#include "app/dados/Linha.h"
#include "app/dados/Parametros.h"

namespace bd {
class Conexao;
}

// The file of Bradesco's online payslip service ("HOLERITEBRADESCO.REM"): 250-character
// records, a header, one block per employee (employee record, credit lines, credits total,
// debit lines, debits total, net, message, employee trailer) and a trailer; every record
// ends with its sequence number.
namespace holerite {

// The file's default name.
QString NomeArquivoHolerite();

// The employee filters of the payslip-service dialog, as typed (codes; empty: no filter,
// except the situation, where only "TODOS" means no filter and an empty one matches only
// month records with an empty situation).
struct FiltrosHolerite {
  QString servidor, situacao, cargo, centro, locacao, pccs, vinculo, banco, grupo;
};

// The filters as the selection binds them: '0' for no filter.
bd::Parametros ParametrosServidores(const Periodo& periodo, const FiltrosHolerite& filtros);

// The employees of the batch's period, one row per registration marked for payslips, with
// the position of their month record (blank without one); ordered by registration number.
// Columns: CPF, IDSERVIDOR, SERVIDOR, D_ADMISSAO, BANCO_AGENCIA, BANCO_CONTA,
// BANCO_CONTA_DIGITO, PISPASEP, RG, CARTEIRA_PROFISSIONAL, CARGO. Throws bd::ErroBanco.
bd::Linhas CarregaServidores(bd::Conexao& conexao, const Periodo& periodo,
                             const FiltrosHolerite& filtros);

// Reads what a file of the period writes (the employees and the period's entries), as the
// writer reads it; the number of rows read. Throws bd::ErroBanco.
qint64 LeDadosHolerite(bd::Conexao& conexao, const Periodo& periodo,
                       const FiltrosHolerite& filtros);

// The batch a file carries (a row of LOTESHOLERITES as the batch lookup gave it).
struct LoteHolerite {
  QString idLote, idTipo;
  Periodo periodo;
  QString transmissao;  // dd/mm/yyyy, empty while not transmitted
};

// The period's first batch (the smallest number), with its type and transmission date;
// none when the period has no batch. Throws bd::ErroBanco.
std::optional<LoteHolerite> PrimeiroLote(bd::Conexao& conexao, const Periodo& periodo);

// The refusal of kind "I" for a batch already transmitted; empty when the kind is accepted.
QString RecusaTipoRemessa(const LoteHolerite& lote, QChar tipoRemessa);

struct ArquivoHolerite {
  LoteHolerite lote;
  FiltrosHolerite filtros;
  QDate dataRemessa;
  QChar tipoRemessa = u'I';  // "I", "A" or "S"
  QChar operacao = u'I';     // on each employee's payslip: "I" or "E"
  QString codigoEmpresa;     // nine digits ("000000000" when the profile has none)
  QString cnpj;              // the body's, with or without punctuation
  QString mensagem;          // the message line of every employee (up to 40 characters)
};

// Why the file of `a` would be refused, read before the clerk is asked for a path: a batch
// already transmitted asked for with kind "I", or the writer run as a rehearsal, which names
// at once every employee whose values its kinds refuse or that do not fit their fields (a
// CPF missing or invalid, two people under one CPF, a blank name, an agency or account
// missing or wider than its field, a negative net, an amount too wide) and a CNPJ of the body
// that is missing or fails its check digits. Empty when it would be written. Throws
// bd::ErroBanco.
QString RecusaHolerite(bd::Conexao& conexao, const ArquivoHolerite& a);

// Writes the file of the batch's period at `caminho`, or refuses it as above; any refusal or
// failure leaves no file. What it writes as the register keeps it though wrong (a PIS that
// fails its check digit, a work card wider than its field: the bank identifies nobody by them)
// is in the result's problems, for the end message.
arquivos::ResultadoArquivo GeraHoleriteBradesco(bd::Conexao& conexao, const ArquivoHolerite& a,
                                                const QString& caminho);

// The file's record layouts.
QVector<const arquivos::Layout*> Leiautes();

}  // namespace holerite
