#pragma once

#include <QString>
#include <functional>

#include "app/dados/Linha.h"
#include "app/dados/Parametros.h"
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
// clerk has typed the installation's access code.
struct ImportacaoLegado {
  QString objeto = QStringLiteral("TabImportacao");  // the page's object name
  // Table replaced, from the register's fixed description (never typed).
  QString tabela;
  // The rows read from the legacy database, in the order it returns them.
  QString sqlOrigem;
  // The columns of one new row (named after the table's columns) from one legacy row.
  std::function<bd::Parametros(const bd::Linha&)> mapear;
  // A legacy row the register cannot take (a code too long for its key) is left out: the
  // line that says which and why; empty for a row that is imported.
  std::function<QString(const bd::Linha&)> recusar;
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
// the register's code, with one "0" put in front, and name; the row is stamped as imported
// and given the values of `demais` (read when the import runs); the register then shows
// code "0001".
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
// errada!"); the legacy rows are read before anything changes (a failure shows the
// database's error); the table is then emptied and refilled in one transaction, so that a
// failure leaves it as it was and is reported. Success ends without a message, with the
// register showing `chaveDepois` in the browsing look; the rows left out, if any, are then
// listed in one message. True when the table was replaced.
bool ImportaDoLegado(TFrm_Cadastro& f, const ImportacaoLegado& importacao, const QString& senha);

}  // namespace cad
