// The one way itself writes, renames and closes.
void f() { QFile a("x"); a.open(QIODevice::WriteOnly | QIODevice::NewOnly); a.close(); std::filesystem::rename(de, para); }
