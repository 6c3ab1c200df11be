#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "app/arquivos/Catalogo.h"
#include "app/arquivos/Problemas.h"
#include "app/dados/Linha.h"
#include "app/dados/Periodo.h"
#include "app/dados/Progresso.h"

namespace bd {
class Conexao;
}

// The consignment manager's files of one payroll period: the company, the active employees
// and their payroll (one F, P, D, T, M block per employee), ";"-separated Windows-1252 text
// with CR LF line ends. Every line is a record of its layout, whose fields say the kind of
// each value of the register: a ";", a line break or a tab inside a text becomes a blank, so
// that it can neither shift the fields after it nor split the line, and each value is a cell
// as RFC 4180 reads it (a value holding a quote in quotes, arquivos::CelulaCsv). The manager's
// program imports them: every value as stored, never an apostrophe in front. The files carry the
// register as it stands, and what a value's kind refuses (a CPF, PIS, CEP, telephone or CBO,
// one CPF under two names, a bond's impossible dates) is named for the end message.
namespace consignados {

// The folder under the program folder the files go to.
inline const QString kPastaExportacao = QStringLiteral("GrupoFasitec_Exportar");

struct ParametrosExportacao {
  QString idEmpresa;  // four digits ("0012")
  QString nome;       // the unit's or the body's name
  QString codigoUA, cnpjUA;
  Periodo periodo;  // a calendar month
  // Only the employees whose month record lies in a cost centre of the unit codigoUA/cnpjUA.
  bool porUnidade = false;
};

struct ArquivosExportados {
  QString empresas, servidores, fpdtm;  // full paths
  int servidoresExportados = 0;
  // What the files were written with as the register stands, and the employees paid in the
  // period that they leave out, with the reason, for the end message.
  arquivos::ListaProblemas problemas;
};

// The layouts of the three files' records.
arquivos::Catalogo Leiautes();

// A typed month: a whole number from 1 to 12, with "0" in front of a single digit;
// nullopt otherwise.
std::optional<QString> MesDaExportacao(const QString& texto);

// The file's name: the prefix, month and year, "_", the identifier, "_", the name with every
// character a file name cannot hold replaced by "_", and ".txt".
QString NomeArquivoExportacao(const QString& prefixo, const ParametrosExportacao& p);

// What the files are written from, read in one transaction: the employees with an active
// month record in the period (in the unit's cost centres), the period's credits and debits,
// the base-salary entries, and whether the catalogue has events; and, read by the employees'
// query too, those paid in the month that the files leave out, named with why.
struct LeituraExportacao {
  bd::Linhas servidores, lancamentos, salariosBase;
  bool temEventos = false;
  arquivos::ListaProblemas deixados;
  qint64 deixadosLidos = 0;
  qint64 linhas() const {
    return servidores.size() + deixadosLidos + lancamentos.size() + salariosBase.size();
  }
};
LeituraExportacao LeExportacao(bd::Conexao& conexao, const ParametrosExportacao& p);

// What a dialog shows while each of the three files is written, in the order they are:
// "GrupoFasitec_EMPRESAS.txt", "GrupoFasitec_SERVIDORES.txt", "GrupoFasitec.txt" (the payroll).
using ArquivoEmGravacao = std::function<void(const QString& arquivo)>;

// Writes the three files into `pasta` (created when missing) as one set: all three whole, or
// none of them and the files of an earlier run as they were; `emGravacao` is told as each
// begins. Throws bd::ErroBanco or ErroFolha.
ArquivosExportados ExportaGrupoFasitec(bd::Conexao& conexao, const ParametrosExportacao& p,
                                       const QString& pasta, const Progresso& progresso = {},
                                       const ArquivoEmGravacao& emGravacao = {});

}  // namespace consignados
