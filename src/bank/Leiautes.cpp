/*
 * Gathers the record layouts of every bank file into one catalogue, pairing each layout with the
 * display name of its file. The CNAB 240 layouts are chosen by profile, while the SIACC 150,
 * Bradesco credit and payslip ones are taken as their modules give them.
 */
#include "bank/Leiautes.h"

#include "bank/Cnab240.h"
#include "bank/HoleriteBradesco.h"
#include "bank/RemessaBradesco.h"
#include "bank/Siacc150.h"

namespace remessa {

arquivos::Catalogo Leiautes() {
  using cnab240::Perfil;
  arquivos::Catalogo c;
  const std::pair<Perfil, const char*> perfis[] = {
      {Perfil::CaixaNSGD, "CNAB 240 Caixa NSGD"},
      {Perfil::BancoDoBrasil, "CNAB 240 Banco do Brasil"},
      {Perfil::CaixaSIACC240, "CNAB 240 Caixa SIACC 240"}};
  for (const auto& [p, nome] : perfis) {
    QVector<const arquivos::Layout*> l{&cnab240::HeaderArquivo(p), &cnab240::HeaderLote(p),
                                       &cnab240::SegmentoA(p)};
    // The profile decides the list: Banco do Brasil gets five layouts, without segment B, Caixa
    // NSGD six, and SIACC 240 seven, with its second segment A.
    if (p == Perfil::CaixaSIACC240) l << &cnab240::SegmentoASemOperacao();
    if (p != Perfil::BancoDoBrasil) l << &cnab240::SegmentoB(p);
    l << &cnab240::TrailerLote(p) << &cnab240::TrailerArquivo(p);
    for (const arquivos::Layout* layout : l)
      c.append({QString::fromUtf8(nome), layout, nullptr});
  }
  for (const arquivos::Layout* l :
       {&siacc150::Header(), &siacc150::Detalhe(), &siacc150::Trailer()})
    c.append({QStringLiteral("SIACC 150"), l, nullptr});
  for (const arquivos::Layout* l :
       {&bradesco::Header(), &bradesco::Detalhe(), &bradesco::Trailer()})
    c.append({QStringLiteral("Bradesco crédito"), l, nullptr});
  for (const arquivos::Layout* l : holerite::Leiautes())
    c.append({QStringLiteral("Holerite Bradesco"), l, nullptr});
  return c;
}

}  // namespace remessa
