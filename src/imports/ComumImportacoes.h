#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "app/dados/Linha.h"
#include "app/dados/Parametros.h"
#include "app/dados/Progresso.h"
#include "app/entrada/Problemas.h"

namespace bd {
class Conexao;
class Transacao;
}  // namespace bd

// What the imports from older databases share: where their files are, the second
// connection, the one way a row is written and how codes and masked numbers are formed.
namespace imp {

// Rows as an import's grids show them: the columns of the statement that read them, in its
// order (an empty result has no row to name them), and the rows.
struct LinhasLidas {
  QStringList colunas;
  bd::Linhas linhas;
};

// What an import tells its two grids, each part optional: a step's source rows as soon as it
// has read them, and what its target holds once the step is done.
struct MostraLinhas {
  std::function<void(const LinhasLidas&)> origem;
  std::function<void(const LinhasLidas&)> destino;
};

// A file of the program folder.
QString ArquivoNaPasta(const QString& nome);

// An older database an import reads: its file, the system it comes from as the messages name
// it ("do sistema Tamaril") and tables or procedures every database of that system has.
struct BancoAntigo {
  QString arquivo;
  QString sistema;
  QStringList objetos;
};

// "O arquivo <arquivo> não é um banco de dados <sistema>.", or, naming what the file lacks,
// "O arquivo <arquivo> não é um banco de dados <sistema>: não tem a coluna IDEVENTO.".
QString TextoNaoEBancoDoSistema(const QString& arquivo, const QString& sistema,
                                const QString& falta = {});

// Points ConectaAntigo at the file of `banco` in the program folder (dialect 3, WIN1252) and
// opens it; it stays open there afterwards. A missing file, or one that is no database of that
// system (not a database at all, or one without its tables), throws ErroFolha in the clerk's
// words, the engine's text logged; other failures throw bd::ErroBanco.
bd::Conexao& AbreAntigo(const BancoAntigo& banco);

// Runs `ler`, which reads the older database `banco` (its file in the program folder): a
// statement that the file cannot answer because it lacks a table, a column or a procedure the
// import reads, or its procedure takes other parameters, shows a database of another system
// with the expected table names. Refused as AbreAntigo refuses one (ErroFolha naming what is
// missing, the engine's text logged); other failures go on as they are.
void LeDoBancoAntigo(const BancoAntigo& banco, const std::function<void()>& ler);

// Runs `ler` on the legacy client database (ConectaTamaril, its installation setting), checked
// as AbreAntigo checks its file and read as LeDoBancoAntigo reads.
void LeTamaril(const std::function<void(bd::Conexao&)>& ler);
// The legacy client database's system and its tables (its file is a setting).
inline const QString kSistemaTamaril = QStringLiteral("do sistema Tamaril");
inline const QStringList kObjetosTamaril{QStringLiteral("CADFUNC"), QStringLiteral("DEPENDEN")};

// `texto` with "0" put in front until it has `tamanho` characters (never cut).
QString Zeros(const QString& texto, int tamanho);
// `texto` with "0" put in front until it is as wide as the column `tabela`.`coluna`.
QString ZerosDaColuna(const QString& tabela, const QString& coluna, const QString& texto);

// An older database's column of an identifier and the employee register's column it goes into
// (an account's number, and the register's column of the check digit the old column carries
// after it).
struct ColunaAntigaIdentificador {
  QString antiga;  // "CPFFUN"
  QString coluna;  // of SERVIDORES: "CPF"
  QString colunaDigito;
  QString rotulo;  // how the messages name it, when not by its kind's name
};

// An older database's column and the register column its value goes into, checked by that
// column's declaration.
struct ColunaAntiga {
  QString antiga;  // "NOMFUN"
  QString tabela, coluna;
};

// An employee's registration from an older database's column, read by its kind for the
// register ("123" is "00000123"). One that is no registration the register could hold (nine
// significant digits, letters) is given back as the old database had it, trimmed: the register
// refuses to store it, and it names nobody the register has.
QString MatriculaDoBancoAntigo(const QString& codigo);

// The heading of the end message that lists the employees an import stored with documents or
// bank data their kinds refuse.
inline const QString kTituloDocumentosQueNaoConferem = QStringLiteral(
    "Atenção, estes servidores foram importados com documentos ou dados bancários que não "
    "conferem; corrija-os no cadastro:");
// One line of it: "00000123 - ANA: CPF "12345678901" no banco antigo, gravado
// "123.456.789-01"; corrija-o no cadastro." (`gravado` already quoted).
QString AvisoDocumento(const QString& quem, const QString& rotulo, const QString& antigo,
                       const QString& gravado);

// The columns of `tabela` in their order.
QStringList ColunasDaTabela(bd::Transacao& t, const QString& tabela);

// A table name as an SQL identifier, quoted ("EVENTOS" -> "\"EVENTOS\"").
QString Identificador(const QString& nome);

// The heading of the end message that lists what an import did not store as the older database
// had it: each value its column refused (the row stored without it, or left out) and each one
// its rule cut, with the employee or row and the old column.
inline const QString kTituloRessalvas = QStringLiteral(
    "Atenção, estes valores do banco antigo não foram gravados como estavam; corrija-os no "
    "cadastro:");
// The lines of that list, in the order they were found; empty when there is none.
QStringList Ressalvas(const entrada::Problemas& problemas);

// The tables whose rows name an employee (month records, entries, dependants, absences, groups),
// as the columns' declaration says.
QStringList TabelasQueNomeiamServidores();
// That line: "FINANCEIRO: 3 linhas", "RUBRI_CONSIGNADOS: 1 linha".
QString TextoDeLinhas(const QString& tabela, int n);

// The confirmation every import asks before it deletes:
// "Atenção, os dados de <tabelas> serão apagados. Confirma?".
QString TextoConfirmacao(const QStringList& tabelas);

// The rows an import left out, one line each; empty when none.
QString TextoDeixados(const QStringList& deixados);

// The rows of the replaced registers an import kept, because other rows still name them, one
// line each with what names it; empty when none.
QString TextoMantidos(const QStringList& mantidos);

}  // namespace imp
