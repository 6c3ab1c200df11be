const auto t = {base("CARGOS", {}), base("USUARIOS", {}), atualizacao("FOLHA", {})};
