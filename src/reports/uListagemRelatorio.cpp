#include "reports/uListagemRelatorio.h"

#include <stdexcept>

#include "app/janelas/uRegistroDeJanelas.h"
#include "reports/uAbreRelatorio.h"
#include "reports/uFrm_Relatorio.h"

class ListagemDeRelatorio::Conjunto : public IConjuntoDados {
 public:
  explicit Conjunto(rel::ConjuntoConsulta& c) : c_(c) {}
  void fechar() override { c_.fechar(); }
  void definirParametro(const QString& nome, const bd::Valor& valor) override {
    c_.defineParametro(nome, valor);
  }
  void abrir() override { c_.abrir(); }

 private:
  rel::ConjuntoConsulta& c_;
};

ListagemDeRelatorio::ListagemDeRelatorio(std::unique_ptr<TFrm_Relatorio> formulario)
    : formulario_(std::move(formulario)),
      orgao_(std::make_unique<Conjunto>(formulario_->cdsOrgao)),
      dados_(std::make_unique<Conjunto>(formulario_->cdsDados)),
      proprios_(std::make_unique<Conjunto>(formulario_->DadosRelatorio())) {}

ListagemDeRelatorio::~ListagemDeRelatorio() = default;

IConjuntoDados* ListagemDeRelatorio::conjunto(const QString& nome) {
  if (nome == u"cdsOrgao") return orgao_.get();
  if (nome == u"cdsDados") return dados_.get();
  return proprios_.get();
}

void ListagemDeRelatorio::defineRotulo(const QString& nome, const QString& texto) {
  rel::Controle* rotulo = nullptr;
  if (nome == u"Estado") rotulo = formulario_->Estado;
  if (nome == u"EMPRESA") rotulo = formulario_->EMPRESA;
  if (nome == u"Exercicio") rotulo = formulario_->Exercicio;
  if (nome == u"Titulo") rotulo = formulario_->Titulo;
  if (!rotulo) throw std::logic_error(("relatório sem o rótulo " + nome).toStdString());
  rotulo->texto = texto;
}

void ListagemDeRelatorio::visualizar(QWidget*) {
  VisualizaFormulario(*formulario_);
}

void RegistraListagemRelatorio(const QString& nome,
                               std::function<std::unique_ptr<TFrm_Relatorio>()> fabrica) {
  RegistroDeJanelas::registrarListagem(nome, [fabrica = std::move(fabrica)] {
    return std::make_unique<ListagemDeRelatorio>(fabrica());
  });
}
