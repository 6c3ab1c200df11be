#pragma once

#include <QString>
#include <functional>

#include "app/dados/Linha.h"
#include "app/dados/Parametros.h"
#include "app/entrada/Gravador.h"
#include "registers/DescricaoCadastro.h"

class QGridLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;
class TFrm_Cadastro;

namespace cad {

// The "Importação" tab of a register: every row of the register's table is replaced by the
// rows of a table of the legacy client database (the connection ConectaTamaril), once the
// clerk has typed the installation's access code. The rows are written through the checked
// writer, as the legacy database's rows: a value the register cannot keep is named, and the
// row left out (its key or a required value) or stored without it.
struct ImportacaoLegado {
  QString objeto = QStringLiteral("TabImportacao");  // the page's object name
  // Table replaced, from the register's fixed description (never typed).
  QString tabela;
  // The rows read from the legacy database, in the order it returns them.
  QString sqlOrigem;
  // The values of one new row (named after the table's columns, each with the legacy column
  // it came from) from one legacy row.
  std::function<entrada::Campos(const bd::Linha&)> mapear;
  // How the problems name a legacy row ("código "7" (ESCOLA JOSÉ)").
  std::function<QString(const bd::Linha&)> nomear;
  // Key the register shows once the import has ended ({"UM", "0001"}).
  bd::Parametros chaveDepois;
};

// Runs `ler` on the legacy client database (ConectaTamaril), opened for it when nothing else
// holds it open and released again when it ends, however it ends: the legacy file is not
// kept attached once the rows are read. Throws bd::ErroBanco when it cannot be reached.
void LeDoLegado(const std::function<void(bd::Conexao&)>& ler);

// Stamp of every row the import writes.
inline const QString kDigitadoImportacao = QStringLiteral("IMPORTADO PELO SISTEMA");

// The usual import: the legacy code and name (the first two columns of `sqlOrigem`) become
// the register's code, with one "0" put in front (the legacy code without the blanks a fixed
// width leaves after it), and name; a new row is stamped as imported and given the values of
// `demais` (read when the import runs), while a row whose code comes back takes the name alone
// and keeps every other column; the register then shows code "0001". A code that no longer
// fits the key leaves its row out, named with its legacy code.
ImportacaoLegado ImportacaoDeCodigoENome(const QString& tabela, const QString& sqlOrigem,
                                         const QString& colunaCodigo, const QString& colunaNome,
                                         std::function<bd::Parametros()> demais = {});

// The controls of an import tab, one under the other on `corpo`: the code edit "Senha"
// (SSenha), the gauge (Gauge1) and the button "I M P O R T A R" named `nomeBotao`.
struct ControlesImportacao {
  QGridLayout* grade = nullptr;
  QLineEdit* senha = nullptr;
  QProgressBar* medidor = nullptr;
  QPushButton* botao = nullptr;
};
ControlesImportacao MontaControlesImportacao(QWidget* corpo, const char* nomeBotao);

// Adds the tab: its controls, with the button BitBtn5.
void AdicionaPaginaImportacao(DescricaoCadastro& d, ImportacaoLegado importacao);

// The button's work, with the code typed. A wrong code changes nothing ("Atenção, senha
// errada!"); the legacy rows are read and checked before anything changes (a failure shows
// the database's error); the table is then emptied and refilled in one transaction, so that a
// failure leaves it as it was and is reported. The register then shows `chaveDepois` in the
// browsing look, and one message says what came; the rows left out and the values not
// stored, if any, are listed in it. True when the table was replaced.
bool ImportaDoLegado(TFrm_Cadastro& f, const ImportacaoLegado& importacao, const QString& senha);

}  // namespace cad
