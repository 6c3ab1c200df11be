#pragma once

#include "app/dados/ErroFolha.h"

#include <QList>
#include <QString>
#include <functional>

#include "app/dados/Periodo.h"

#include "reports/uFrm_Relatorio.h"

class QWidget;

// How a dialog (a period dialog or the report selector) opens its report forms. Each form
// lives only for one preview and is closed and freed also when an error ends the request;
// the error then shows in the application's standard error box. A main-menu listing opens
// its form through the menu's listing handlers instead (see ListagemDeRelatorio).

// Header of a form that a dialog opens: Estado, EMPRESA, Titulo (TituloRelatorio),
// Exercicio "Folha : " month "/" year and, where the form has it and a description is
// given, Selecionado.
void PreencheCabecalhoDialogo(TFrm_Relatorio& formulario, const Periodo& periodo,
                              const QString& selecionado = {});

// Lays out one form and previews it modally.
void VisualizaFormulario(TFrm_Relatorio& formulario);
// Lays out several forms into one document, in order, and previews it (nothing when the
// list is empty).
void VisualizaMontagem(const QList<TFrm_Relatorio*>& formularios);

// A dialog's report request: "Visualizar" and "Fechar" are disabled while `pedido`
// builds, previews and frees its forms, and enabled again afterwards, also when it fails;
// a failure shows in the standard error box. Returns false on failure.
bool ExecutaPedidoRelatorio(QWidget* botaoVisualizar, QWidget* botaoFechar,
                            const std::function<void()>& pedido);
