// A comment may name QSaveFile, QFile::rename and QIODevice::WriteOnly.
#include <QPdfWriter>
void f() {
  QByteArray png;
  QBuffer b(&png);
  b.open(QIODevice::WriteOnly);
  imagem.save(&b, "PNG");
  b.close();
  QFile l("x");
  l.open(QIODevice::ReadOnly);
  l.close();
  painter.save();
  std::copy(a.begin(), a.end(), p);
  tr->commit(&st);
  FILE* m = std::fopen("/proc/self/statm", "r");
  gravacao::ArquivoInteiro arquivo(caminho);
  QPdfWriter pdf(&arquivo.dispositivo());
  const QString t = QStringLiteral("http://exemplo // QSaveFile");  // rename( in a comment
}
