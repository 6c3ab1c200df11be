#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>
#include <vector>

#ifndef Q_OS_WIN
#include <sys/types.h>

// What a file grants and to whom, as the system itself judges it: its owner, group and mode,
// its access control list (ACL), and its extended attributes. The one way of putting a file in
// place reads them from the earlier file to give them to the new one, and asks who would lose
// what where one cannot be given (gravacao::ArquivoInteiro).
namespace gravacao::acesso {

// The extended attribute that holds a file's access control list (ACL), as the system keeps it
// (every file system with POSIX ACLs: ext4, XFS, Btrfs, tmpfs, NFS v3). Its bytes are copied as
// they are: no library of ACLs is needed.
inline constexpr char kAcl[] = "system.posix_acl_access";

// Read, write and execute, as the mode's bits.
enum Pedido : int { Leitura = 4, Gravacao = 2, Execucao = 1 };

// A file's owner, group, mode and access ACL (empty when it has none).
struct Permissoes {
  uid_t dono = 0;
  gid_t grupo = 0;
  mode_t modo = 0;
  QByteArray acl;
};

// An account as the system sees it: its user (none for "any member of these groups") and its
// groups.
struct Conta {
  std::optional<uid_t> usuario;
  std::vector<gid_t> grupos;
};

// Whether `conta` may do `pedido` (a sum of Pedido) with a file of `p`, by the rules the system
// applies (the owner's entry, a named user's, the groups', the others'; the mask over the named
// ones and the group's). The superuser's power is not counted.
bool Permite(const Permissoes& p, const Conta& conta, int pedido);

// Whether `antes` lets `conta` do something (reading, writing, executing, or two or three at
// once) that `depois` does not.
bool Perde(const Permissoes& antes, const Permissoes& depois, const Conta& conta);

// The named users and groups an ACL gives access to, for the clerk: "ao usuário ana leitura e
// gravação e ao grupo rh leitura". Empty when it names none (or cannot be read).
QString QuemAAclAlcanca(const QByteArray& acl);

// The names of an account and of a group, as the computer knows them (the number when it does
// not).
QString NomeDoUsuario(uid_t uid);
QString NomeDoGrupo(gid_t gid);

// "a, b e c".
QString EmLista(const QStringList& itens);

// The groups of the account `uid` (its own and those it is a member of); none for an account
// this computer does not know.
std::vector<gid_t> GruposDe(uid_t uid);

// A file's extended attribute.
struct Atributo {
  QByteArray nome;
  QByteArray valor;
};

// The extended attributes of a file the account can see, each with its value; those it sees but
// may not read (a user attribute of a file it may not read) by name with the error number. A
// file system without extended attributes has none. `erro` is the error number of a listing that
// failed otherwise (0 when it did not).
struct Atributos {
  std::vector<Atributo> lidos;
  std::vector<std::pair<QByteArray, int>> ilegiveis;
  int erro = 0;

  const QByteArray* valor(const QByteArray& nome) const;
};

// Of the file at `caminho` (a link itself is not followed: the caller passes its end), or of the
// open file `fd`.
Atributos DoCaminho(const QByteArray& caminho);
Atributos DoDescritor(int fd);

}  // namespace gravacao::acesso

#endif
