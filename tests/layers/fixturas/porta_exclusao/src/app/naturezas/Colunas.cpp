const auto t = {txt("IDCENTRO", 4).nomeia("CENTROS", "IDCENTRO", "está no mês"),
                txt("IDGRUPO", 4).parteDe("GRUPOCENTROS", "IDGRUPO", "tem o centro")};
const Composta c[] = {{"MENSAL", {"MES", "ANO"}, "PARAMETROS", AoExcluir::Recusa, "tem a folha"}};
