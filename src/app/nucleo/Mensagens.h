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

// Shows what ended an operation: a refusal the clerk can act on (EhRecusa: a period or a
// record another workstation holds or changed, worded by TextoParaOUsuario, naming who holds
// it) as a warning with its own text; any other failure in the standard error box, after
// `antes` when given.
void MostraFalha(const std::exception& erro, const QString& antes = {});

// Runs what a button or a handler of a window does: a failure is logged under the library's
// category with `contexto` and shown (MostraFalha) instead of escaping into the event loop.
// False when it failed.
bool ExecutaMostrandoFalha(const QLoggingCategory& (*categoria)(), const QString& contexto,
                           const std::function<void()>& corpo);
