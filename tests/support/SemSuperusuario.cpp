#include "support/SemSuperusuario.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// What lets the superuser read and write any file and folder.
constexpr unsigned kSobrePermissoes = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool le(__user_cap_header_struct& cabeca, __user_cap_data_struct (&dados)[2]) {
  cabeca = {_LINUX_CAPABILITY_VERSION_3, 0};
  return ::syscall(SYS_capget, &cabeca, dados) == 0;
}

}  // namespace

SemSuperusuario::SemSuperusuario() {
  __user_cap_header_struct cabeca;
  __user_cap_data_struct dados[2];
  if (!le(cabeca, dados) || (dados[0].effective & kSobrePermissoes) == 0) return;
  efetivas_[0] = dados[0].effective;
  efetivas_[1] = dados[1].effective;
  dados[0].effective &= ~kSobrePermissoes;
  baixou_ = ::syscall(SYS_capset, &cabeca, dados) == 0;
}

SemSuperusuario::~SemSuperusuario() {
  __user_cap_header_struct cabeca;
  __user_cap_data_struct dados[2];
  if (!baixou_ || !le(cabeca, dados)) return;
  dados[0].effective = efetivas_[0];
  dados[1].effective = efetivas_[1];
  ::syscall(SYS_capset, &cabeca, dados);
}
