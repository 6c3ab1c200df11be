#include "registers/ProtocoloProcura.h"

#include <QPointer>
#include <exception>
#include <stdexcept>

#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/uGlobal.h"
#include "registers/CatalogoProcuras.h"
#include "registers/uFrm_PesqConvenios.h"
#include "registers/uFrm_Procura.h"

namespace cad {

namespace {

const QString kConvenios = QStringLiteral("TFrm_PesqConvenios");

// The single instance of a dialog: the one alive, or a new one owned by `dono`.
QDialog* instancia(const QString& classe, QWidget* dono) {
  QPointer<QDialog>& i = RegistroDeJanelas::instancia(classe);
  if (!i) {
    if (RegistroDeJanelas::temJanela(classe)) {
      i = RegistroDeJanelas::criaJanela(classe, dono);
    } else if (const DescricaoProcura* d = DescricaoDaProcura(classe)) {
      i = new TFrm_Procura(*d, dono);
    } else {
      throw std::logic_error("no lookup named " + classe.toStdString());
    }
  }
  return i;
}

// Destroys the dialog when the caller is done, however it is done.
struct Destroi {
  QString classe;
  ~Destroi() {
    QPointer<QDialog>& i = RegistroDeJanelas::instancia(classe);
    delete i.data();
    i.clear();
  }
};

}  // namespace

EscolhaProcura EscolheNaProcura(const QString& classe, QWidget* dono,
                                const std::function<void(const EscolhaProcura&)>& depois) {
  const DescricaoProcura* d = DescricaoDaProcura(classe);
  if (!d) throw std::logic_error("no lookup named " + classe.toStdString());
  QString TGlobais::*codigo = d->codigo;
  QString TGlobais::*nome = d->nome;
  const Destroi destroi{classe};
  QDialog* f = instancia(classe, dono);
  if (codigo) (Global.*codigo).clear();
  if (nome) (Global.*nome).clear();
  for (const auto& outra : d->outrasVariaveis)
    (Global.*outra.second).clear();
  if (d->limparEscolha) d->limparEscolha();
  // What the dialog answered is used also when showing it failed; the failure goes on after.
  std::exception_ptr falha;
  try {
    f->exec();
  } catch (...) {
    falha = std::current_exception();
  }
  EscolhaProcura r;
  if (codigo) r.codigo = Global.*codigo;
  if (nome) r.nome = Global.*nome;
  if (depois) depois(r);
  if (falha) std::rethrow_exception(falha);
  return r;
}

QString EscolheConvenio(QWidget* dono) {
  const Destroi destroi{kConvenios};
  QDialog* f = instancia(kConvenios, dono);
  if (auto* c = qobject_cast<TFrm_PesqConvenios*>(f)) c->Carrega();
  Global.ConvenioEscolhido = false;
  Global.CodConvenio.clear();
  f->exec();
  return Global.ConvenioEscolhido ? Global.CodConvenio : QString();
}

void RegistraJanelasProcura() {
  for (const DescricaoProcura& d : ProcurasCadastros())
    RegistroDeJanelas::registrar(d.classe, [classe = d.classe](QWidget* dono) {
      return new TFrm_Procura(*DescricaoDaProcura(classe), dono);
    });
  RegistroDeJanelas::registrar(kConvenios,
                               [](QWidget* dono) { return new TFrm_PesqConvenios(dono); });
}

}  // namespace cad
