void a() { executar("DELETE FROM CENTROS WHERE IDCENTRO = :C"); }
