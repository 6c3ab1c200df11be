#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVector>
#include <cstdint>
#include <optional>

#include "app/arquivos/ErroArquivo.h"
#include "app/arquivos/Problemas.h"
#include "app/arquivos/Quantia.h"
#include "app/dados/uDinheiro.h"
#include "app/naturezas/Natureza.h"

// Fixed-width records of the bank and return files. A layout is data: each field has its
// first position (from 1), its width, how it is written (Tipo) and, for a value taken from
// the registers, its kind (Natureza), which reads and checks it; every position of the record
// belongs to exactly one field, so a record built from a layout always has the layout's length.
namespace arquivos {

enum class Tipo {
  Numero,  // right-aligned, zero-filled on the left; digits only
  Texto,   // left-aligned, blank-filled on the right
  Valor,   // an amount of its kind (Quantia): cents without sign, zero-filled on the left
  Data,    // a date (or date and time) in the field's format; no date writes zeros
};

// What a value longer than its field does.
enum class Excesso {
  Padrao,  // text is cut on the right; numbers, amounts and dates are refused
  Corta,   // cut on the right (a text "first N characters" of a column, an account)
  Recusa,  // the record is refused, naming the field
  Exato,   // the value must already have the field's width (a column written as stored)
};

// How a value shorter than its field is filled, where the layout does not follow its kind's
// rule.
enum class Preenchimento {
  Padrao,            // the kind's: numbers and dates zero-filled on the left, texts on the right
  ZerosAEsquerda,    // right-aligned, zeros before it (a code kept as typed, in a text field)
  ZerosADireita,     // left-aligned, zeros after it
  BrancosAEsquerda,  // right-aligned, blanks before it
};

struct Campo {
  QString nome;    // as the messages name it ("Agência da empresa")
  int inicio = 0;  // first position, from 1
  int tamanho = 0;
  Tipo tipo = Tipo::Texto;
  QString fixo;  // constant content; a field without it must be given a value
  bool temFixo = false;
  Excesso excesso = Excesso::Padrao;
  bool semAcentos = false;  // text through TiraAcentosAscii
  QString formato;          // dates: "ddMMyyyy", "yyyyMMdd", "hhmmss", ...
  Preenchimento preenchimento = Preenchimento::Padrao;
  // A value of the registers: read, checked and cleaned by its kind.
  Natureza natureza = Natureza::Nenhuma;
  bool podeFaltar = false;    // missing is written as blanks or zeros instead of refused
  int parteInicio = 0;        // the part of the read digits the field takes (from 0) ...
  int parteTamanho = 0;       // ... and how many (0: all from parteInicio)
  bool maiusculas = false;    // text in capitals
  bool simplificado = false;  // text trimmed, with single blanks between words
  bool chave = false;         // the document that identifies the record's person in the file
  bool guardado = false;      // written as the register keeps it, once its kind has read it
  bool soDigitos = false;     // text: only its digits are written
  QString rotulo;             // how the messages name the value, when not by the field's name
  QString banco;    // a check digit: the bank (code) whose letters it may be; empty: any bank's
  Quantia quantia;  // an amount's kind (Tipo::Valor)
  // What a fault of the value does to the file: refuses it, or (a value the file's reader
  // identifies nobody by) is written as stored and named in the end message.
  Gravidade seErrado = Gravidade::Recusa;

  // The same field, taking a value of the registers of kind `e`.
  Campo de(Natureza e) const;
  Campo opcional() const;
  // Only the digits [inicio, inicio + tamanho) of the read value (a CPF's nine first, a
  // telephone's DDD); tamanho 0 takes the rest.
  Campo parte(int inicio, int tamanho = 0) const;
  Campo emMaiusculas() const;
  Campo simplificada() const;
  Campo chaveDaPessoa() const;
  // The value as the register keeps it (trimmed), once its kind has read and checked it: a
  // document the layout takes with its punctuation. One that does not fit is written as its
  // digits.
  Campo comoGuardado() const;
  // A text of which only the digits are written (a document typed with its issuer's letters).
  Campo somenteDigitos() const;
  // The name the messages give the value instead of the field's own: the fields that take
  // parts of one value name it alike, so that what is wrong with it is said once.
  Campo comRotulo(const QString& rotulo) const;
  // A check digit of an agency or account of the bank `codigo` ("001"), read by its rules.
  Campo digitoDo(const QString& codigo) const;
  // A value the file's reader identifies nobody by, only shows (a payslip's PIS): one its kind
  // finds wrong, or that does not fit, is written as the register keeps it (cleaned as the
  // field cleans, cut to the field) and named as a warning (Gravidade::Aviso) with why, never
  // refusing the whole file for one person's field.
  Campo informativo() const;
};

// Field helpers for layouts written as tables.
Campo numero(const QString& nome, int inicio, int tamanho, Excesso excesso = Excesso::Padrao);
Campo texto(const QString& nome, int inicio, int tamanho, Excesso excesso = Excesso::Padrao,
            bool semAcentos = false);
// An amount in cents zero-filled to the field's positions, without sign: no fixed-width layout
// the files write has one, so a negative amount is refused, as is one wider than the field.
Campo valor(const QString& nome, int inicio, int tamanho);
Campo data(const QString& nome, int inicio, int tamanho, const QString& formato);
// Constant content ("0001", "CAIXA"), filled to the width by the kind's rule.
Campo fixoNumero(int inicio, int tamanho, const QString& conteudo = {});
Campo fixoTexto(int inicio, int tamanho, const QString& conteudo = {});
// The field filled its own way.
Campo preenchido(Campo campo, Preenchimento preenchimento);

class Layout {
 public:
  // Checks the description once: positions from 1, contiguous, no overlap, widths that add
  // up to `tamanho`, constants that fit, unique names. Throws ErroArquivo otherwise.
  Layout(QString nome, int tamanho, QVector<Campo> campos);

  const QString& nome() const { return nome_; }
  int tamanho() const { return tamanho_; }
  const QVector<Campo>& campos() const { return campos_; }
  // Index of a named field; throws ErroArquivo for an unknown name.
  int indice(const QString& nome) const;
  // A record before its values: the constants in place, blanks elsewhere, and which fields
  // they fill. Every record of the layout starts from these, shared until it is written.
  const QString& linhaInicial() const { return linhaInicial_; }
  const QVector<bool>& fixos() const { return fixos_; }

 private:
  QString nome_;
  int tamanho_;
  QVector<Campo> campos_;
  QHash<QString, int> porNome_;
  QString linhaInicial_;
  QVector<bool> fixos_;
};

// One record being built, of one owner (the employee it credits or declares, or the register
// its values come from). Every field without a constant must be given a value before the
// record is written. A value is checked against its field (and read by its kind) as it is
// given; what is wrong is noted, with the owner, and refuses the record when it is built, so
// that every fault of a record is named at once.
class Registro {
 public:
  Registro(const Layout& layout, const Dono& dono);

  // The next owner of a record reused for each employee: what was noted goes.
  Registro& dono(const Dono& dono);
  const Dono& dono() const { return dono_; }

  // A text, or the register's value of a field with a kind, as stored.
  Registro& texto(const QString& campo, const QString& valor);
  // The value of a field with a kind that belongs to another owner than the record's (the
  // body's CNPJ that every worker's record repeats): what is wrong in it is named under
  // `deQuem`, so the register to correct is named once, not under every worker.
  Registro& texto(const QString& campo, const QString& valor, const Dono& deQuem);
  // Digits as text (a code kept zero-filled), or the register's value of a field with a kind;
  // anything but digits is refused.
  Registro& numero(const QString& campo, const QString& digitos);
  Registro& numero(const QString& campo, std::int64_t valor);
  // An amount, and what it is of (an event, a total), which a refusal names beside the owner.
  Registro& valor(const QString& campo, Dinheiro valor, const Referente& origem);
  // One of the amounts the field's value sums (an employee's entry in his base): refused, as
  // the field would refuse it, when the field could not carry it on its own; nothing written.
  Registro& parcela(const QString& campo, Dinheiro valor, const Referente& origem);
  Registro& data(const QString& campo, const QDateTime& quando);
  Registro& data(const QString& campo, const QDate& dia);

  // What was found wrong (refusals naming the owner) and the people it identifies.
  const ListaProblemas& problemas() const { return problemas_; }
  bool recusado() const { return problemas_.temRecusa(); }

  // The finished line, exactly the layout's width. Throws ErroArquivo naming the owner and
  // every fault noted, or the first field that was never given a value.
  QString montar() const;
  const Layout& layout() const { return *layout_; }

 private:
  void coloca(int indice, QStringView conteudo);
  void anota(const QString& problema, Gravidade gravidade = Gravidade::Recusa);
  // A fault of field `indice`'s value, by what the field says a fault does: refused and the
  // field left empty, or, in an informative field, named and the value written as stored.
  void erroDoCampo(int indice, const QString& problema, const QString& guardado);
  // The field left empty (blanks or zeros) because its value was refused or missing.
  void vazio(int indice);
  // The value in its field, filled to the field's width as the field says; one the field
  // cannot take is noted and the field left empty.
  void ajusta(int indice, QStringView conteudo, bool numerico);
  void doCadastro(int indice, const QString& guardado);
  const Layout* layout_;
  Dono dono_;
  QString linha_;
  QVector<bool> preenchido_;
  ListaProblemas problemas_;
};

// Digits as typed, trimmed and zero-filled on the left to `largura`, so that the characters
// a file takes from them count from the same place whatever was typed.
QString DigitosPreenchidos(const QString& digitos, int largura);

}  // namespace arquivos
