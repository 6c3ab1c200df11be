#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

#include "uFrm_Relatorio.h"

class QWidget;

// How report forms are opened: straight from a main-menu item, or from a dialog (the
// period dialogs and the report selector). Either way the form lives only for one
// preview and is closed and freed also when an error ends the request; the error then
// shows in the application's standard error box.

using FabricaRelatorio = std::function<std::unique_ptr<TFrm_Relatorio>()>;

// A main-menu listing.
struct ItemListagem {
  // The clicked item's caption as the menu holds it; its first "&" goes.
  QString legenda;
  // A period listing: opened for the session period (MES and ANO) with the item's fixed
  // parameters, and "Exercício : " month "/" year in the header...
  bool periodo = false;
  // ... unless the item shows the year only.
  bool somenteAno = false;
  QList<QPair<QString, QString>> parametros;

  // A register listing.
  static ItemListagem Registro(const QString& legenda) {
    ItemListagem i;
    i.legenda = legenda;
    return i;
  }
  // A period listing with its fixed parameters.
  static ItemListagem Periodo(const QString& legenda,
                              const QList<QPair<QString, QString>>& parametros = {},
                              bool somenteAno = false) {
    ItemListagem i;
    i.legenda = legenda;
    i.periodo = true;
    i.somenteAno = somenteAno;
    i.parametros = parametros;
    return i;
  }
};

// The caption with its first "&" removed (later ones stay).
QString TiraPrimeiroEComercial(const QString& legenda);

// Register or period listing: sets TituloRelatorio, creates the form, opens the body
// record and the rows, fills Estado, EMPRESA, Exercicio and Titulo, previews modally,
// then closes and frees the form. Returns false when an error ended it (after showing
// it).
bool AbreListagem(const ItemListagem& item, const FabricaRelatorio& cria);

// Header of a form that a dialog opens: Estado, EMPRESA, Titulo (TituloRelatorio),
// Exercicio "Folha : " month "/" year and, where the form has it and a description is
// given, Selecionado.
void PreencheCabecalhoDialogo(TFrm_Relatorio& formulario, const QString& mes, const QString& ano,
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

// The text of an error that ended a report request.
QString TextoDoErro(const std::exception& erro);
