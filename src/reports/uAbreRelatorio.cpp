/*
 * Fills a report form's header, previews one form or several joined into one document, and runs a
 * dialog's request with its two buttons disabled. The header and the failure message both take the
 * report title from Global, so it must be set before either is used.
 */
#include "reports/uAbreRelatorio.h"

#include <QWidget>

#include "app/dados/ErroBanco.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "reports/LogRelatorios.h"
#include "reports/engine/JanelaPrevia.h"
#include "reports/engine/Montagem.h"

void PreencheCabecalhoDialogo(TFrm_Relatorio& f, const Periodo& periodo,
                              const QString& selecionado) {
  f.Estado->texto = Global.NomeEstado;
  f.EMPRESA->texto = Global.OrgaoNome;
  f.Titulo->texto = Global.TituloRelatorio;
  f.Exercicio->texto = QStringLiteral("Folha : ") + periodo.texto();
  // A null text leaves the form's own caption, while an empty but non-null one replaces it.
  if (f.Selecionado && !selecionado.isNull()) f.Selecionado->texto = selecionado;
}

void VisualizaFormulario(TFrm_Relatorio& formulario) {
  rel::Visualiza(formulario.Prepara());
}

void VisualizaMontagem(const QList<TFrm_Relatorio*>& formularios) {
  rel::Montagem montagem;
  for (TFrm_Relatorio* f : formularios)
    montagem.adiciona(f->QR_Relatorio);
  if (montagem.quantidade() == 0) return;
  rel::Visualiza(montagem.prepara());
}

bool ExecutaPedidoRelatorio(QWidget* botaoVisualizar, QWidget* botaoFechar,
                            const std::function<void()>& pedido) {
  // The destructor also runs while an exception from pedido unwinds, so a failed request cannot
  // leave the buttons disabled. Either pointer may be null.
  struct Botoes {
    QWidget* a;
    QWidget* b;
    Botoes(QWidget* x, QWidget* y) : a(x), b(y) {
      if (a) a->setEnabled(false);
      if (b) b->setEnabled(false);
    }
    ~Botoes() {
      if (a) a->setEnabled(true);
      if (b) b->setEnabled(true);
    }
  };
  return ExecutaMostrandoFalha(lcRelatorios, QStringLiteral("Relatório ") + Global.TituloRelatorio,
                               [&] {
                                 Botoes botoes(botaoVisualizar, botaoFechar);
                                 pedido();
                               });
}
