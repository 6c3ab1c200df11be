#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// A path as the system reaches it. Qt's absolutePath() and absoluteFilePath() take "x/.." away
// by the letters of the path: where x is a link, the system's ".." is the folder above the
// link's target, another folder. A work that names a folder or a file by a path the clerk gave
// (the folder it writes into, the folder a message names) takes it from here.
namespace caminho {

// `caminho` made absolute from the working folder, "." and doubled separators taken away, and
// each ".." resolved as the system resolves it: what comes before it followed to its end
// (links too) first. A path without ".." keeps its links as written.
QString NoSistema(const QString& caminho);

// The folder of `caminho` (all of it but the last name), the same way.
QString PastaNoSistema(const QString& caminho);

// The nearest folder or file of `caminho` that exists, the same way: itself when it does (a
// file being made is not there yet).
QString ExistenteAcima(const QString& caminho);

#ifndef Q_OS_WIN
// The folder `pasta` (absolute) as the system reaches it, its links followed: its canonical
// path (realpath); where a part of it is missing, the canonical path of what is there followed
// by the rest as written. `erro` gets the error number of its own resolution (0 when it is
// there).
QByteArray Resolvida(const QByteArray& pasta, int* erro = nullptr);
#endif

}  // namespace caminho
