void f(QSaveFile& s) {}
void g() { QFile a("x"); a.open(QIODevice::WriteOnly); a.write("x"); a.close(); }
void h() { QFile::rename("a", "b"); std::filesystem::rename(de, para); }
void i() { QPdfWriter pdf("r.pdf"); impressora.setOutputFileName("r.pdf"); imagem.save("r.png"); }
void j() { std::ofstream o("x"); FILE* c = fopen("x", "wb"); QSettings s("x.ini", QSettings::IniFormat); }
void k() { QFile::copy("a", "b"); int fd = ::open("x", O_WRONLY | O_CREAT, 0644); }
