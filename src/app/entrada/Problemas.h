#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The one list of what an inbound path found in what it reads, gathered in its check phase
// before anything is asked or written: each value refused, and each one its rule cut or took a
// part of, with where it came from (a sheet's line and column, a staging row and column, an
// employee of an older database, an option, a profile's key) and what was wrong.
namespace entrada {

enum class Gravidade {
  Recusa,  // not written: a sheet is refused whole; an older database's row is named
  Corte,   // written cut, or a part of it, as the path's rule says; named at the end
  Aviso,   // written as it came, named at the end for the clerk to correct
};

struct Problema {
  QString onde;   // "linha 5, coluna AE", "ORD 15 da tabela IMPORTANDO_SERVIDORES, coluna NOME"
  QString texto;  // "vínculo "9" não cadastrado em Vínculos"
  Gravidade gravidade = Gravidade::Recusa;
  // "Linha 5, coluna AE: vínculo "9" não cadastrado em Vínculos."
  QString linha() const;
};

class Problemas {
 public:
  void recusa(const QString& onde, const QString& texto);
  void corte(const QString& onde, const QString& texto);
  void aviso(const QString& onde, const QString& texto);
  void anota(const Problema& p);

  bool temRecusa() const;
  bool vazia() const { return itens_.isEmpty(); }
  int quantidade(Gravidade g) const;
  // The lines of one gravity, in the order they were found.
  QStringList linhas(Gravidade g) const;
  const QVector<Problema>& itens() const { return itens_; }

  // The refusal of a sheet (or table, or option list) that nothing was written for: the one
  // problem in the words a bad cell always had ("Atenção, linha 5, coluna AE da planilha:
  // vínculo "9" não cadastrado em Vínculos.\n\nNada foi importado."), or every one, a line
  // each, under "Atenção, <origem> tem valores que não podem ser gravados:"; `nada` ends it (a
  // tool's "Nada foi gravado."). Empty when nothing is refused.
  QString textoRecusa(const QString& origem = QStringLiteral("a planilha"),
                      const QString& ondeUnico = QStringLiteral("da planilha"),
                      const QString& nada = QStringLiteral("Nada foi importado.")) const;

 private:
  QVector<Problema> itens_;
};

}  // namespace entrada
