#include "app/nucleo/AcessoDoArquivo.h"

#ifndef Q_OS_WIN

#include <grp.h>
#include <pwd.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QStringList>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <functional>

namespace gravacao::acesso {

namespace {

// The ACL as the system keeps it in its attribute: a version, then entries of a kind, the
// permission bits and the user's or group's number.
constexpr quint32 kVersaoDaAcl = 2;
enum Tipo : quint16 {
  kDonoDoArquivo = 0x01,
  kUsuario = 0x02,
  kGrupoDoArquivo = 0x04,
  kGrupo = 0x08,
  kMascara = 0x10,
  kOutros = 0x20,
};

struct Entrada {
  quint16 tipo;
  int permissao;
  quint32 id;
};

// The entries of an ACL's bytes; none for bytes of another form.
std::optional<std::vector<Entrada>> entradas(const QByteArray& acl) {
  constexpr qsizetype kCabeca = 4, kTamanho = 8;
  if (acl.size() < kCabeca || (acl.size() - kCabeca) % kTamanho != 0 ||
      qFromLittleEndian<quint32>(acl.constData()) != kVersaoDaAcl)
    return std::nullopt;
  std::vector<Entrada> r;
  for (qsizetype i = kCabeca; i < acl.size(); i += kTamanho) {
    const char* e = acl.constData() + i;
    r.push_back({qFromLittleEndian<quint16>(e), qFromLittleEndian<quint16>(e + 2) & 7,
                 qFromLittleEndian<quint32>(e + 4)});
  }
  return r;
}

QString oQuePermite(int permissao) {
  QStringList p;
  if (permissao & Leitura) p << QStringLiteral("leitura");
  if (permissao & Gravacao) p << QStringLiteral("gravação");
  if (permissao & Execucao) p << QStringLiteral("execução");
  return p.isEmpty() ? QStringLiteral("nenhum acesso") : EmLista(p);
}

// Every attribute of a file, by the calls that list them and read one.
Atributos le(const std::function<ssize_t(char*, size_t)>& lista,
             const std::function<ssize_t(const char*, void*, size_t)>& valor) {
  Atributos r;
  const auto semAtributos = [](int erro) { return erro == ENOTSUP || erro == ENOSYS; };
  QByteArray nomes;
  for (;;) {
    const ssize_t n = lista(nullptr, 0);
    if (n < 0) {
      if (!semAtributos(errno)) r.erro = errno;
      return r;
    }
    if (n == 0) return r;
    nomes.resize(n);
    const ssize_t m = lista(nomes.data(), size_t(n));
    if (m >= 0) {
      nomes.truncate(m);
      break;
    }
    // Grown since it was measured: measured again.
    if (errno == ERANGE) continue;
    if (!semAtributos(errno)) r.erro = errno;
    return r;
  }
  for (const QByteArray& nome : nomes.split('\0')) {
    if (nome.isEmpty()) continue;
    for (;;) {
      const ssize_t n = valor(nome.constData(), nullptr, 0);
      QByteArray v(n > 0 ? n : 0, '\0');
      const ssize_t m = n > 0 ? valor(nome.constData(), v.data(), size_t(n)) : n;
      if (m >= 0) {
        v.truncate(m);
        r.lidos.push_back({nome, v});
      } else if (errno == ERANGE) {
        continue;
      } else if (errno != ENODATA) {  // removed meanwhile: nothing to keep
        r.ilegiveis.emplace_back(nome, errno);
      }
      break;
    }
  }
  return r;
}

}  // namespace

bool Permite(const Permissoes& p, const Conta& conta, int pedido) {
  const auto cabe = [pedido](int permissao) { return (permissao & pedido) == pedido; };
  const auto doGrupo = [&conta](gid_t g) {
    return std::find(conta.grupos.begin(), conta.grupos.end(), g) != conta.grupos.end();
  };
  const std::optional<std::vector<Entrada>> lista =
      p.acl.isEmpty() ? std::nullopt : entradas(p.acl);
  if (!lista) {
    if (conta.usuario && *conta.usuario == p.dono) return cabe(int(p.modo >> 6) & 7);
    if (doGrupo(p.grupo)) return cabe(int(p.modo >> 3) & 7);
    return cabe(int(p.modo) & 7);
  }
  int mascara = 7;
  for (const Entrada& e : *lista)
    if (e.tipo == kMascara) mascara = e.permissao;
  for (const Entrada& e : *lista) {
    if (!conta.usuario) break;
    if (e.tipo == kDonoDoArquivo && *conta.usuario == p.dono) return cabe(e.permissao);
    if (e.tipo == kUsuario && *conta.usuario == e.id) return cabe(e.permissao & mascara);
  }
  // The first entry of a group of the account that holds the whole request decides, under the
  // mask; a group entry that matches and holds none of them leaves the others out.
  bool deUmGrupo = false;
  for (const Entrada& e : *lista) {
    const bool casa = (e.tipo == kGrupoDoArquivo && doGrupo(p.grupo)) ||
                      (e.tipo == kGrupo && doGrupo(gid_t(e.id)));
    if (!casa) continue;
    deUmGrupo = true;
    if (cabe(e.permissao)) return cabe(e.permissao & mascara);
  }
  if (deUmGrupo) return false;
  for (const Entrada& e : *lista)
    if (e.tipo == kOutros) return cabe(e.permissao);
  return false;
}

bool Perde(const Permissoes& antes, const Permissoes& depois, const Conta& conta) {
  for (int pedido = 1; pedido <= (Leitura | Gravacao | Execucao); ++pedido)
    if (Permite(antes, conta, pedido) && !Permite(depois, conta, pedido)) return true;
  return false;
}

QString QuemAAclAlcanca(const QByteArray& acl) {
  const std::optional<std::vector<Entrada>> lista = entradas(acl);
  if (!lista) return {};
  int mascara = 7;
  for (const Entrada& e : *lista)
    if (e.tipo == kMascara) mascara = e.permissao;
  QStringList quem;
  for (const Entrada& e : *lista) {
    if (e.tipo == kUsuario)
      quem << QStringLiteral("ao usuário %1 %2")
                  .arg(NomeDoUsuario(uid_t(e.id)), oQuePermite(e.permissao & mascara));
    else if (e.tipo == kGrupo)
      quem << QStringLiteral("ao grupo %1 %2")
                  .arg(NomeDoGrupo(gid_t(e.id)), oQuePermite(e.permissao & mascara));
  }
  return EmLista(quem);
}

QString NomeDoUsuario(uid_t uid) {
  std::vector<char> b(16384);
  struct passwd p, *r = nullptr;
  if (::getpwuid_r(uid, &p, b.data(), b.size(), &r) == 0 && r)
    return QString::fromLocal8Bit(r->pw_name);
  return QString::number(uid);
}

QString NomeDoGrupo(gid_t gid) {
  std::vector<char> b(16384);
  struct group g, *r = nullptr;
  if (::getgrgid_r(gid, &g, b.data(), b.size(), &r) == 0 && r)
    return QString::fromLocal8Bit(r->gr_name);
  return QString::number(gid);
}

QString EmLista(const QStringList& itens) {
  if (itens.size() <= 1) return itens.join(QString());
  return itens.mid(0, itens.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") +
         itens.last();
}

std::vector<gid_t> GruposDe(uid_t uid) {
  std::vector<char> b(16384);
  struct passwd p, *r = nullptr;
  if (::getpwuid_r(uid, &p, b.data(), b.size(), &r) != 0 || !r) return {};
  int n = 64;
  std::vector<gid_t> grupos(static_cast<size_t>(n));
  while (::getgrouplist(r->pw_name, r->pw_gid, grupos.data(), &n) < 0)
    grupos.resize(size_t(n));
  grupos.resize(size_t(n));
  return grupos;
}

const QByteArray* Atributos::valor(const QByteArray& nome) const {
  for (const Atributo& a : lidos)
    if (a.nome == nome) return &a.valor;
  return nullptr;
}

Atributos DoCaminho(const QByteArray& caminho) {
  return le([&](char* b, size_t n) { return ::llistxattr(caminho.constData(), b, n); },
            [&](const char* nome, void* b, size_t n) {
              return ::lgetxattr(caminho.constData(), nome, b, n);
            });
}

Atributos DoDescritor(int fd) {
  return le([fd](char* b, size_t n) { return ::flistxattr(fd, b, n); },
            [fd](const char* nome, void* b, size_t n) { return ::fgetxattr(fd, nome, b, n); });
}

}  // namespace gravacao::acesso

#endif
