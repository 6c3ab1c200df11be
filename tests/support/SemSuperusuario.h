#pragma once

// For a test of what an account without a permission meets (a folder it may not write, a file
// it may not read), run by the superuser as well as by an ordinary account: while it lives,
// this thread meets file permissions as an ordinary account does (the capabilities that pass
// over them are lowered from its effective set, and raised again at the end). For an ordinary
// account it changes nothing.
class SemSuperusuario {
 public:
  SemSuperusuario();
  ~SemSuperusuario();
  SemSuperusuario(const SemSuperusuario&) = delete;
  SemSuperusuario& operator=(const SemSuperusuario&) = delete;

 private:
  unsigned efetivas_[2] = {0, 0};
  bool baixou_ = false;
};
