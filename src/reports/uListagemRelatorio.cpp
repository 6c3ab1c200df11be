/*
 * Presents a report form to the menu as a listing: the menu asks for data sets by name, gives them
 * parameters and opens them, writes header labels by name, then has the form shown. A data-set
 * name is checked against the contract's list and then against the form, and its adapter is kept
 * for later requests. Registration stores a factory, so each run of it builds a new form.
 */
#include "reports/uListagemRelatorio.h"

#include <stdexcept>

#include "app/janelas/uRegistroDeJanelas.h"
#include "reports/uAbreRelatorio.h"
#include "reports/uFrm_Relatorio.h"

// Forwards to a data set of the form, held by reference; formulario_ is declared before
// conjuntos_, so the adapters are destroyed before the form.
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

ListagemDeRelatorio::ListagemDeRelatorio(std::unique_ptr<TFrm_Relatorio> formulario, QString nome)
    : formulario_(std::move(formulario)), nome_(std::move(nome)) {}

// Defaulted here because destroying the members needs Conjunto and TFrm_Relatorio as complete
// types.
ListagemDeRelatorio::~ListagemDeRelatorio() = default;

const QStringList& ListagemDeRelatorio::ConjuntosDoContrato() {
  static const QStringList nomes{
      QStringLiteral("cdsOrgao"), QStringLiteral("cdsDados"), QStringLiteral("cdsUsuarios"),
      QStringLiteral("cdsdados"), QStringLiteral("cdsServidores"),
      // The per-employee reports of the employee register.
      QStringLiteral("cdsFuncionarios"), QStringLiteral("cdsParametros"),
      QStringLiteral("cdsInformacoes"), QStringLiteral("cdsDependentes")};
  return nomes;
}

IConjuntoDados* ListagemDeRelatorio::conjunto(const QString& nome) {
  // Names compare case-sensitively, so cdsDados and cdsdados get an adapter each. A returned
  // pointer stays valid as the vector grows, since only the unique_ptr moves.
  for (const auto& [n, c] : conjuntos_)
    if (n == nome) return c.get();
  const QString relatorio = nome_.isEmpty() ? QStringLiteral("O relatório") : nome_;
  if (!ConjuntosDoContrato().contains(nome))
    throw rel::ErroRelatorio(
        QStringLiteral("%1: conjunto de dados desconhecido: %2").arg(relatorio, nome));
  rel::ConjuntoConsulta* c = formulario_->Conjunto(nome);
  if (!c)
    throw rel::ErroRelatorio(
        QStringLiteral("%1 não tem o conjunto de dados %2").arg(relatorio, nome));
  conjuntos_.emplace_back(nome, std::make_unique<Conjunto>(*c));
  return conjuntos_.back().second.get();
}

void ListagemDeRelatorio::defineRotulo(const QString& nome, const QString& texto) {
  rel::Controle* rotulo = nullptr;
  if (nome == u"Estado") rotulo = formulario_->Estado;
  if (nome == u"EMPRESA") rotulo = formulario_->EMPRESA;
  if (nome == u"Exercicio") rotulo = formulario_->Exercicio;
  if (nome == u"Titulo") rotulo = formulario_->Titulo;
  // A form's own label, by its name.
  if (!rotulo) {
    // A name the report lacks makes the lookup throw; the exception is dropped so that the check
    // below reports it as std::logic_error.
    try {
      rotulo = &formulario_->QR_Relatorio.controle(nome);
    } catch (const rel::ErroRelatorio&) {
    }
  }
  if (!rotulo) throw std::logic_error(("relatório sem o rótulo " + nome).toStdString());
  rotulo->texto = texto;
}

void ListagemDeRelatorio::visualizar(QWidget*) {
  VisualizaFormulario(*formulario_);
}

void RegistraListagemRelatorio(const QString& nome,
                               std::function<std::unique_ptr<TFrm_Relatorio>()> fabrica,
                               std::optional<AberturaListagem> abertura) {
  RegistroDeJanelas::registrarListagem(
      nome,
      [nome, fabrica = std::move(fabrica)] {
        return std::make_unique<ListagemDeRelatorio>(fabrica(), nome);
      },
      abertura);
}
