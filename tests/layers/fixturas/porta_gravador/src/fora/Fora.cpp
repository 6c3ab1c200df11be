// "INSERT INTO CARGOS" in a comment is no write.
void a() { executar("INSERT INTO CARGOS (IDCARGO) VALUES (:C)"); }
void b() { executar("SELECT 1 FROM CARGOS"); }
void c() { executar("INSERT INTO OUTRA_BASE (X) VALUES (1)"); }
void d() { executar("ALTER TABLE X ADD CONSTRAINT F FOREIGN KEY (A) REFERENCES B ON UPDATE CASCADE"); }
void e() { executar(QStringLiteral("UPDATE SECRETARIAS SET SECRETARIA = :S")); }
