#include "bank/Leiautes.h"

#include "bank/Cnab240.h"
#include "bank/RemessaBradesco.h"
#include "bank/Siacc150.h"

namespace remessa {

arquivos::Catalogo Leiautes() {
  arquivos::Catalogo c;
  const std::pair<cnab240::Perfil, const char*> perfis[] = {
      {cnab240::Perfil::CaixaNSGD, "CNAB 240 Caixa NSGD"},
      {cnab240::Perfil::BancoDoBrasil, "CNAB 240 Banco do Brasil"},
      {cnab240::Perfil::CaixaSIACC240, "CNAB 240 Caixa SIACC 240"}};
  for (const auto& [p, nome] : perfis)
    for (const arquivos::Layout* l :
         {&cnab240::HeaderArquivo(p), &cnab240::HeaderLote(p), &cnab240::SegmentoA(p),
          &cnab240::SegmentoB(p), &cnab240::TrailerLote(p), &cnab240::TrailerArquivo(p)})
      c.append({QString::fromUtf8(nome), l, nullptr});
  for (const arquivos::Layout* l :
       {&siacc150::Header(), &siacc150::Detalhe(), &siacc150::Trailer()})
    c.append({QStringLiteral("SIACC 150"), l, nullptr});
  for (const arquivos::Layout* l :
       {&bradesco::Header(), &bradesco::Detalhe(), &bradesco::Trailer()})
    c.append({QStringLiteral("Bradesco crédito"), l, nullptr});
  return c;
}

}  // namespace remessa
