/*
 * Decides which menu entries a user may use, working on plain item records: the titles granted in
 * the database are compared with the captions, and the result goes into the flags of the records.
 * The caller fills the records from its menu and copies them back. The passes of
 * AplicaDireitosMenu depend on their order, as the later ones read what the earlier ones set.
 */
#include "shell/uDireitosMenu.h"

#include <QSet>

#include "app/dados/Conexao.h"
#include "app/nucleo/uMenuPrincipal.h"

void AplicaDireitosMenu(QVector<EstadoItemMenu>& itens,
                        const std::optional<QStringList>& titulosConcedidos) {
  for (EstadoItemMenu& i : itens)
    i.concedido = i.nivel < 2 || i.classe == 4;

  if (titulosConcedidos) {
    // A title stored with a blank at its end still grants a level-2 item, but not a level-3 one.
    QSet<QString> exatos, aparados;
    for (const QString& t : *titulosConcedidos) {
      exatos.insert(t);
      aparados.insert(t.trimmed());
    }
    for (EstadoItemMenu& i : itens) {
      const QString titulo = TituloDoItem(i.legenda);
      if ((i.nivel == 2 && aparados.contains(titulo.trimmed())) ||
          (i.nivel == 3 && exatos.contains(titulo)))
        i.concedido = true;
    }
  }
  for (EstadoItemMenu& i : itens)
    if (i.nivel >= 2) i.habilitado = i.concedido;
  if (titulosConcedidos)
    for (EstadoItemMenu& i : itens)
      if (i.nivel >= 2 && i.classe == 1 && !i.concedido) i.visivel = false;

  // Last, so that a grant cannot enable an item without forms; concedido keeps its value.
  for (EstadoItemMenu& i : itens)
    if (!i.disponivel) i.habilitado = false;
}

void AplicaDisponibilidade(QVector<EstadoItemMenu>& itens) {
  for (EstadoItemMenu& i : itens)
    i.habilitado = i.disponivel;
}

QStringList LeTitulosConcedidos(bd::Conexao& conexao, const QString& idUsuario) {
  QStringList titulos;
  const bd::Linhas linhas =
      conexao.consultar(QStringLiteral("SELECT A.TITULO FROM USUARIOS U "
                                       "JOIN USUARIOS_ACESSOS A ON A.IDUSUARIO = U.IDUSUARIO "
                                       "WHERE U.IDUSUARIO = :UM"),
                        {{QStringLiteral("UM"), idUsuario}});
  for (const bd::Linha& l : linhas)
    titulos.append(l[0].texto());
  return titulos;
}
