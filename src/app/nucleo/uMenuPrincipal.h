#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <span>

// The main menu as data: every item in menu order, with what its click does. The menu bar
// (built by the main window, above everything else), the menu rights, the users register and
// the installation tool's first user all read this one table. It is plain data, so that
// lower parts of the system can read it too.

// What an item's click does. Each kind is written once, in shell/uPadroesMenu. A listing's
// form declares, where it is registered, what the menu opens on it (AberturaListagem): its
// data sets and its header's period.
enum class Padrao {
  Nenhum,                    // menu, sub-menu header, separator, or an item without a handler
  Cadastro,                  // register: created, switched to browsing, shown, destroyed
  Dialogo,                   // dialog: created, shown, destroyed
  PastaEDialogo,             // export folder made first, then as Dialogo
  Listagem,                  // register listing: report form previewed with the body's header
  ListagemPeriodo,           // listing for the session period
  Usuarios,                  // users register, level "AVANÇADO" only
  Folha,                     // payroll dialog in a mode (ModoFolha)
  Convenios,                 // bank agreements register
  RemessaBB,                 // CNAB 240 dialog, Banco do Brasil layout
  RemessaBradesco,           // CNAB 240 dialog, Bradesco layout
  ProcuraEListagem,          // secretariat lookup, then a period listing for the pick
  DialogoRelatorio,          // report dialog for a report code (TipoRelatorio)
  DialogoRelatorioAgrupado,  // the report selector with "Agrupar por Centro de Custo"
  VisualizacaoDireta,        // report previewed for the session period, no dialog
  DialogoAutoFechante,       // dialog that frees itself when it closes
  ImportacaoConsignados,     // consignment import with the session period in its data sets
  DialogoProtegido,          // dialog refused on a remote-database installation
  DialogoReabrindo,          // dialog whose cdsDados is reopened before it shows
  Mensagem,                  // only shows the item's message
  Sair,                      // closes the main window (which asks first)
};

// A fixed text parameter a listing item gives the data sets of its form that take the
// session period ("SITUACAO" = "ATIVO").
struct FiltroListagem {
  const char* nome = nullptr;
  const char* valor = nullptr;
};

// Session-month condition of the SEFIP dialogs.
enum class ChecagemMes { Nenhuma, AteDoze, Treze };

struct ItemMenu {
  int nivel = 1;                  // 1 menu bar, 2 item of a menu, 3 item of a sub-menu
  const char16_t* legenda = u"";  // caption as shown ("-" for a separator)
  int classe = 0;                 // right class: 1 register, 2 report, 3 procedure, 4 header
  bool visivel = true;            // hidden items exist but nothing shows them
  Padrao padrao = Padrao::Nenhum;
  const char* alvo = nullptr;   // form opened (the lookup, for ProcuraEListagem)
  const char* alvo2 = nullptr;  // ProcuraEListagem: the listing's report form
  const char* atalho = nullptr;
  const char16_t* pasta = nullptr;  // export folder; "{ANO}" stands for AnoFolha
  int codigo = 0;                   // TipoRelatorio of report dialogs
  const char* modoFolha = nullptr;  // ModoFolha of the payroll dialog
  int bancoRemessa = -1;            // BancoRemessa set by a bank-file item; -1 leaves it
  // Listing: its fixed filters, set in this order (filtrosFixos()).
  std::array<FiltroListagem, 2> filtros{};
  std::size_t quantidadeFiltros = 0;
  ChecagemMes checagemMes = ChecagemMes::Nenhuma;
  bool textoNoPrimeiro = false;        // consignment import: cdsDados gets MES/ANO as text
  const char16_t* mensagem = nullptr;  // Padrao::Mensagem

  bool separador() const { return legenda[0] == u'-' && legenda[1] == 0; }
  std::span<const FiltroListagem> filtrosFixos() const {
    return std::span(filtros).first(quantidadeFiltros);
  }

  // Particulars, for a readable table.
  constexpr ItemMenu oculto() const {
    return com([](ItemMenu& i) { i.visivel = false; });
  }
  constexpr ItemMenu comAtalho(const char* a) const {
    return com([a](ItemMenu& i) { i.atalho = a; });
  }
  constexpr ItemMenu comPasta(const char16_t* p) const {
    return com([p](ItemMenu& i) { i.pasta = p; });
  }
  constexpr ItemMenu comCodigo(int c) const {
    return com([c](ItemMenu& i) { i.codigo = c; });
  }
  constexpr ItemMenu comModo(const char* m) const {
    return com([m](ItemMenu& i) { i.modoFolha = m; });
  }
  constexpr ItemMenu comBancoRemessa(int b) const {
    return com([b](ItemMenu& i) { i.bancoRemessa = b; });
  }
  // One filter more; a third does not build (filtros holds two).
  constexpr ItemMenu comFiltro(const char* nome, const char* valor) const {
    return com([nome, valor](ItemMenu& i) { i.filtros.at(i.quantidadeFiltros++) = {nome, valor}; });
  }
  constexpr ItemMenu comChecagem(ChecagemMes c) const {
    return com([c](ItemMenu& i) { i.checagemMes = c; });
  }
  constexpr ItemMenu comListagem(const char* a) const {
    return com([a](ItemMenu& i) { i.alvo2 = a; });
  }
  constexpr ItemMenu comTextoNoPrimeiro() const {
    return com([](ItemMenu& i) { i.textoNoPrimeiro = true; });
  }
  constexpr ItemMenu comMensagem(const char16_t* m) const {
    return com([m](ItemMenu& i) { i.mensagem = m; });
  }

 private:
  template <typename F>
  constexpr ItemMenu com(F f) const {
    ItemMenu i = *this;
    f(i);
    return i;
  }
};

// Every item of the main menu, in menu order: a menu, then each of its items, each item
// followed by the items of its sub-menu.
std::span<const ItemMenu> ItensMenuPrincipal();

// Whether the item at `indice` opens a sub-menu (the next item lies one level deeper).
bool EhCabecalho(std::span<const ItemMenu> itens, std::size_t indice);

QString LegendaDoItem(const ItemMenu& item);

// An item's title: its caption with the first "&" removed (a second "&" stays). Report
// titles and the grants of the users register are titles.
QString TituloDoItem(const QString& legenda);

// The titles the users register lists for a right class (1, 2 or 3), in menu order, hidden
// items included; a caption that several items share appears once per item.
QStringList TitulosDaClasse(int classe);
