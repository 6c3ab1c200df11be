// QFileInfo(c).absolutePath() in a comment is no call.
QString a(const QString& c) { return QFileInfo(c).absolutePath(); }
QString b(const QString& c) { return QDir(c).absoluteFilePath("x") + "absolutePath()"; }
QString d(const QString& c) { return QDir::cleanPath(c) + caminho::PastaNoSistema(c); }
