#pragma once

#include <QChar>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

#include "app/arquivos/RegistroFixo.h"
#include "app/naturezas/Natureza.h"
#include "app/naturezas/NaturezasCadastro.h"

// The responsible's inscription of the federal returns (SEFIP, RAIS): a CNPJ, a CEI or a CPF,
// as the type kept beside it says. Each return has its own list of types in the body's register,
// declared once with the register's columns (arquivos::TiposDeInscricao: "1 - CNPJ", "2 - CEI",
// "3 - CPF" for the SEFIP; "1 - CNPJ", "3 - CEI", "4 - CPF" for the RAIS); the type decides the
// kind the inscription is read and checked by, the same way in both.
namespace retornos {

using arquivos::NaturezaDaInscricao;
using arquivos::TipoDeInscricao;

// The type's code as the file writes it: its first character ("2" of "2 - CEI"); empty when no
// type is stored.
QString CodigoDoTipo(const QString& tipo);

// What is wrong with the stored type: "Tipo de inscrição do responsável não informado", or
// "Tipo de inscrição do responsável "5 - CAEPF" não é 1 - CNPJ, 2 - CEI ou 3 - CPF"; empty when
// it is one of `tipos`.
QString ProblemaDoTipo(const QString& tipo, const QVector<TipoDeInscricao>& tipos);

// The responsible's record in each kind its inscription may be read by, and once more for a
// type none of the register's (its inscription without a kind: the writer names the type and
// the file is not written), each built once by `novo`.
class LeiautesDaInscricao {
 public:
  explicit LeiautesDaInscricao(const std::function<arquivos::Layout(arquivos::Natureza)>& novo);
  // The record whose inscription is read by `natureza`; any kind but a CNPJ, CEI or CPF gives
  // the one without a kind.
  const arquivos::Layout& de(arquivos::Natureza natureza) const;
  // The three with a kind, for the checks that run over all layouts.
  QVector<const arquivos::Layout*> comNatureza() const;

 private:
  arquivos::Layout cnpj_, cei_, cpf_, outro_;
};

}  // namespace retornos
