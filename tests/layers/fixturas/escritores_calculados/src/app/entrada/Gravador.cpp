QString sql() { return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)"); }
