QString NoSistema(const QString& c) { return QDir::cleanPath(c); }
