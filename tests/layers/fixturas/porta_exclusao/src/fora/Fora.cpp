// "DELETE FROM CENTROS" in a comment is no delete.
void a() { executar("DELETE FROM CENTROS WHERE IDCENTRO = :C"); }
void b() { executar("SELECT 1 FROM CENTROS"); }
void c() { executar("DELETE FROM FINANCEIRO WHERE MES = :MES"); }
void d() { executar("ALTER TABLE X ADD CONSTRAINT F FOREIGN KEY (A) REFERENCES B ON DELETE CASCADE"); }
void e() { executar(QStringLiteral("DELETE FROM PARAMETROS WHERE MES = :MES")); }
void f() { executar(QStringLiteral("DELETE ") + QStringLiteral("FROM CENTROS")); }
