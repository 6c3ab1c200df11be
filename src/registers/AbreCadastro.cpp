#include "registers/AbreCadastro.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>

#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uTitulosConcediveis.h"
#include "registers/uFrm_Cadastro.h"

namespace cad {

bool AbreCadastro(const QString& classe, QWidget* dono,
                  const std::function<void(QDialog&)>& depois) {
  if (!RegistroDeJanelas::temJanela(classe)) return false;
  if (!JanelaConcedida(classe)) {
    Atencao(MensagemNaoAutorizado());
    return false;
  }
  QPointer<QDialog>& instancia = RegistroDeJanelas::instancia(classe);
  if (!instancia) instancia = RegistroDeJanelas::criaJanela(classe, dono);
  struct Destroi {
    QPointer<QDialog>& i;
    ~Destroi() {
      QDialog* f = i.data();
      i.clear();
      delete f;
    }
  } destroi{instancia};
  if (auto* toggle = instancia->findChild<QPushButton*>(QStringLiteral("Botao_AtivaDesativa")))
    toggle->click();
  // A register being edited is left with its changes waiting: the clerk is told so, and
  // where they are saved.
  if (auto* origem = qobject_cast<TFrm_Cadastro*>(dono ? dono->window() : nullptr))
    origem->AvisaNaoSalvo(instancia->windowTitle().isEmpty() ? classe : instancia->windowTitle());
  instancia->exec();
  if (depois && instancia) depois(*instancia);
  return true;
}

}  // namespace cad
