#include "payroll/janelas/RegistraFolha.h"

#include <QDialog>
#include <QPointer>

#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/uGlobal.h"
#include "payroll/janelas/uFrm_AtualizarFolha.h"
#include "payroll/janelas/uFrm_ExcluiFolha.h"
#include "payroll/janelas/uFrm_ExcluiRubrica.h"
#include "payroll/janelas/uFrm_PrioridadeEventos.h"

namespace {

const QString kAtualizarFolha = QStringLiteral("TFrm_AtualizarFolha");

}  // namespace

void RegistraJanelasFolha() {
  RegistroDeJanelas::registrar<TFrm_AtualizarFolha>("TFrm_AtualizarFolha");
  RegistroDeJanelas::registrar<TFrm_ExcluiFolha>("TFrm_ExcluiFolha");
  RegistroDeJanelas::registrar<TFrm_ExcluiRubrica>("TFrm_ExcluiRubrica");
  RegistroDeJanelas::registrar<TFrm_PrioridadeEventos>("TFrm_PrioridadeEventos");
}

void AbreAtualizacaoAutomatica(QWidget* dono) {
  if (!RegistroDeJanelas::temJanela(kAtualizarFolha)) return;
  // The instance is looked up by name each time: the registry's table may move while the
  // dialog is open.
  if (!RegistroDeJanelas::instancia(kAtualizarFolha))
    RegistroDeJanelas::instancia(kAtualizarFolha) =
        RegistroDeJanelas::criaJanela(kAtualizarFolha, dono);
  QPointer<QDialog> janela = RegistroDeJanelas::instancia(kAtualizarFolha);
  Global.ModoFolha = QStringLiteral("UPDATE");
  Global.AtualizacaoAutomatica = true;
  // Destroyed however the showing ends.
  struct Destroi {
    ~Destroi() {
      QPointer<QDialog>& instancia = RegistroDeJanelas::instancia(kAtualizarFolha);
      QDialog* j = instancia.data();
      instancia.clear();
      delete j;
    }
  } destroi;
  janela->exec();
}
