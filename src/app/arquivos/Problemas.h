#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// The one list of what a generated file found wrong in the registers, and of whom it left
// out. Every refusal and every warning of an end message is written from it, so each names
// the employee (registration and name) or the register where the value is corrected, and
// quotes the value as stored.
namespace arquivos {

// Whose value a record carries: an employee, or a register ("Órgão Público", "Convênios",
// the clientes.ini section) where the clerk corrects it. Empty: the file's own record.
struct Dono {
  QString matricula, nome;
  QString cadastro;

  static Dono Servidor(const QString& matricula, const QString& nome);
  static Dono Cadastro(const QString& onde);
  bool vazio() const { return matricula.trimmed().isEmpty() && cadastro.isEmpty(); }
  bool ehServidor() const { return !matricula.trimmed().isEmpty(); }
  // "00000001 - ANA LIMA" (the registration alone when the name is blank); "Órgão Público".
  QString nomeia() const;
};

// How the file treats what is wrong.
enum class Gravidade {
  Recusa,  // the file is not written
  Aviso,   // the file is written as the register stands (publication files); the end message
           // names it
  Fora,    // left out on purpose (a selection rule), named in the end message with the reason
};

// One document under which a file identifies a person (the CPF of a payslip login, the PIS of
// a SEFIP worker): two different people under one is a typing error that would make them one.
struct Chave {
  QString rotulo;        // "CPF", "PIS"
  QString digitos;       // as the kind reads it
  QString comoGuardado;  // quoted in the message
  Dono dono;
  // The name of the person the document is, when not the owner (an employee's dependant,
  // named under the employee).
  QString pessoa = {};

  const QString& nome() const { return pessoa.isEmpty() ? dono.nome : pessoa; }
};

class ListaProblemas {
 public:
  // What is wrong in a value of `dono`; nothing when `problema` is empty. The problems of one
  // owner share his line, each once.
  void anota(const Dono& dono, const QString& problema, Gravidade gravidade = Gravidade::Recusa);
  // `dono` left out of the file, and why.
  void fora(const Dono& dono, const QString& motivo);
  // A fault of several rows at once, as one line.
  void deVarios(const QString& linha, Gravidade gravidade = Gravidade::Recusa);
  // One more person identified by `chave`.
  void chave(const Chave& chave, Gravidade gravidade = Gravidade::Recusa);
  // Everything another list gathered (a record's).
  void junta(const ListaProblemas& outra);
  // Nothing noted any more (a record reused for the next line); an empty list is left as it is.
  void esvazia();

  bool temRecusa() const;
  bool temAviso() const;
  bool vazia() const;

  // "Atenção, arquivo <nome> não gerado. Corrija e gere de novo:" then the registers' lines,
  // "No cadastro do servidor:" and one line per employee, then one line per document under
  // two names. Empty when nothing refuses. `arquivo` may be empty (not yet named).
  QString recusa(const QString& arquivo) const;
  // "Atenção, o arquivo foi gravado com estes dados como estão no cadastro; corrija-os e gere
  // o arquivo de novo:" and the lines; empty when there is none.
  QString avisos() const;
  // `titulo` and one line per employee left out, with the reason; empty when there is none.
  QString deixados(const QString& titulo) const;
  // The heading of those left out, for pendencias() (by default "Servidores que não estão no
  // arquivo:").
  void titulaDeixados(const QString& titulo);
  // What the end message of a file written says after its success: those left out under their
  // heading, then the warnings (avisos()); empty when there is neither.
  QString pendencias() const;
  // The lines alone, for a heading of the caller's.
  QStringList linhas(Gravidade gravidade) const;

 private:
  struct Linha {
    Dono dono;
    QStringList problemas;
  };
  struct Grupo {
    QVector<Linha> cadastros, servidores;
    QHash<QString, int> porDono;
    QStringList varios;
  };
  Grupo& grupo(Gravidade g);
  const Grupo& grupo(Gravidade g) const;
  QStringList linhasDe(const Grupo& g, bool comTitulo) const;
  QStringList chavesEmDoisNomes(Gravidade g) const;
  // Nothing noted, no person identified.
  bool semNada() const;

  Grupo recusas_, avisos_, fora_;
  QString tituloDeixados_;
  QVector<std::pair<Chave, Gravidade>> chaves_;
};

// A name as two registers of one person may differ in it: no accents, capitals, single blanks.
QString NomeComparavel(const QString& nome);

}  // namespace arquivos
