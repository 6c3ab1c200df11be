#pragma once

#include "registers/DescricaoCadastro.h"

namespace bd {
class Conexao;
}

// The registers of the payslip service: receipt types (TIPOCOMPROVANTE) and payslip batches
// (LOTESHOLERITES), both on the newer register template, and their two lookups.
namespace holerite {

cad::DescricaoCadastro DescricaoTipoComprovante();
// The batch register; its type list is read from `conexao` when it is built.
cad::DescricaoCadastro DescricaoLotesHolerites(bd::Conexao& conexao);

// The receipt types for the batch register's list: (code, name) sorted by name.
QVector<QPair<QString, QString>> TiposComprovante(bd::Conexao& conexao);

// The two registers and the two lookups, for the window registry and the lookup catalogue.
void RegistraCadastrosHolerite();

}  // namespace holerite
