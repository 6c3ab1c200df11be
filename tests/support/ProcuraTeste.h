#pragma once

#include <QTest>

#include "registers/PainelPesquisa.h"
#include "registers/uFrm_Procura.h"
#include "support/ControlesTeste.h"

// Picks a row in a lookup shown, as the clerk does: a click on the key column's title, the
// code typed into the search, then Enter.
inline void EscolheNaProcura(QDialog& procura, const QString& codigo) {
  cad::PainelPesquisa* p = static_cast<TFrm_Procura&>(procura).painel();
  p->clicaTitulo(0);
  QTest::keyClicks(p->procura(), codigo);
  QTest::keyClick(p->procura(), Qt::Key_Return);
}

// The same in the lookup that the code under test is about to show modally.
inline void EscolheNaProcuraModal(const QString& classe, const QString& codigo) {
  NaJanelaModal(classe, [codigo](QDialog& l) { EscolheNaProcura(l, codigo); });
}
