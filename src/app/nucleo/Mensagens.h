#pragma once

#include <QString>
#include <exception>
#include <functional>

class QLoggingCategory;

// Every message of the system to the clerk goes through here. The program shows them as
// message boxes (installed by the window layer at start), tests record the texts and script
// the answers instead of blocking on a real box, and without either they go to the log.

enum class TipoMensagem { Atencao, Confirmacao, Erro, Informacao };

struct PedidoMensagem {
  TipoMensagem tipo;
  QString texto;
  QString titulo;
  bool padraoSim = false;  // confirmations: the preselected button
};

// Answers a request: for confirmations true means Yes; ignored otherwise.
using ManipuladorMensagens = std::function<bool(const PedidoMensagem&)>;

// Replaces the message boxes (an empty handler restores them). Returns the previous one.
ManipuladorMensagens InstalaManipuladorMensagens(ManipuladorMensagens m);
// What shows the messages when no handler replaces it: the window layer's boxes.
ManipuladorMensagens InstalaApresentadorMensagens(ManipuladorMensagens m);

// A warning with an OK button ("Atenção, ...").
void Atencao(const QString& texto);
// Yes/No with the system title as caption; No is preselected unless told otherwise.
bool Confirma(const QString& texto, bool padraoSim = false);
// The application's standard error box, for errors that end an operation.
void Erro(const QString& texto);
// The same under a caption of its own.
void Erro(const QString& texto, const QString& titulo);
void Informacao(const QString& texto);

// Tells the clerk of a failure that ended what he asked for, after logging it under the
// library's category with `contexto`: a refusal (Recusa) and a conflict with another
// workstation (in words, naming who held the row: TextoParaOUsuario) as a warning in the
// clerk's words alone; any other failure in the standard error box, its text after `antes`.
void MostraFalha(const QLoggingCategory& (*categoria)(), const QString& contexto,
                 const std::exception& erro, const QString& antes = {});

// Runs what a button or a handler of a window does: a failure is logged under the library's
// category with `contexto` and shown in the standard error box instead of escaping into the
// event loop; a refusal (Recusa) and a conflict with another workstation (in words, naming
// who held the row: MensagemDeConflito) as a warning. False when it failed.
bool ExecutaMostrandoFalha(const QLoggingCategory& (*categoria)(), const QString& contexto,
                           const std::function<void()>& corpo);
