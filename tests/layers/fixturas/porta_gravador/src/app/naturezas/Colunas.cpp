const auto t = {base("CARGOS", {}), atualizacao("SECRETARIAS", {})};
