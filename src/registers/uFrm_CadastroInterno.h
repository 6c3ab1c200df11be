#pragma once

#include <QString>
#include <functional>

#include "registers/DescricaoCadastro.h"

class QGridLayout;
class QPushButton;
class QTableView;
class QWidget;

namespace cad {
class LigacaoCampos;
}

// What the register window's source files share; not for other units.
namespace cad::interno {

inline const QString kMsgJaExiste =
    QStringLiteral("Atenção, esse registro já existe, confirme informações!");
inline const QString kMsgConfusas = QStringLiteral(
    "Atenção, esse registro tem informações confusas, confirme informações ou cancele "
    "procedimento!");
inline const QString kMsgSelecione = QStringLiteral("Atenção, selecione registro para exclusão!");
inline const QString kMsgConfirmaExclusao = QStringLiteral("Confirma a exclusão ?");
inline const QString kMsgExclusaoCancelada = QStringLiteral("Atenção, exclusão cancelada!");
inline const QString kMsgProcedimentoCancelado = QStringLiteral("Atenção, procedimento cancelado!");
inline const QString kMsgObrigatorio = QStringLiteral("Campo com preenchimento obrigatório!");

// "Campo <name> com preenchimento obrigatório!"
QString MensagemObrigatorio(const QString& nome);
// What a refused post says: the level's own message when it has one; for a required column
// left empty (an empty key among them), that the field is required, named by its caption on
// the form (with no control showing the column, the message without a name); otherwise
// "already exists".
QString MensagemDaRecusa(const ErroPostagem& erro, const LigacaoCampos* ligacoes);

QPushButton* Botao(const QString& nome, const QString& texto, QWidget* pai);
enum class Gravacao { Gravada, PostagemRecusada, AplicacaoFalhou };
// Salvar's last step: posts the row (after `postarAntes`, the detail rows still being typed)
// and applies it. A refused post shows its message (MensagemDaRecusa, with the window's
// controls) and leaves the row as it was. A failed apply is told by MostraFalhaDaAplicacao: rows
// the database refused are "confusing" ("already exists" for a key the database already holds,
// with `chaveRepetidaJaExiste`); a refusal's own message; a row another workstation held or
// changed meanwhile in words, naming who; a lost connection as lost, nothing saved. The row goes
// back to the state it was saved from, the change still pending.
Gravacao PostaEAplica(Conjunto& dados, const std::function<void()>& postarAntes = {},
                      bool chaveRepetidaJaExiste = false, const LigacaoCampos* ligacoes = nullptr);

QTableView* Grade(const QString& nome, QWidget* pai);
// The part of a page or detail panel that holds its fields: laid out by the register's own
// hook, or else a form the template fills with label over control.
QWidget* CorpoDeCampos(const QString& nome, QWidget* pai,
                       const std::function<void(QWidget*)>& montar);
// The control of a field on such a body: the one the register's hook made (found by name and
// made data-aware), or a new one put on the body's form, its label over it.
QWidget* ControleNoCorpo(const CampoTela& campo, QWidget* corpo);
// Puts a control made by the template on a body's default form: below what is there, or in
// the row of `aoLadoDe`, `coluna` columns to its right, with its label above it.
void PoeNoCorpo(QWidget* corpo, QWidget* controle, const QString& rotulo, const QString& aoLadoDe,
                int coluna, bool rotuloOculto = false);

}  // namespace cad::interno
