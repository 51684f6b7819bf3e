#pragma once

#include <QFile>
#include <QString>

#include <string>

namespace platform {

// A path as the platform layer's file functions take it (privatefiles.h, nolinkfolder.h,
// clearfolder.h): UTF-8 on Windows, where they widen it, and the file system's own bytes
// elsewhere.
inline std::string pathBytes(const QString &path)
{
#ifdef Q_OS_WIN
    return path.toUtf8().toStdString();
#else
    return QFile::encodeName(path).toStdString();
#endif
}

} // namespace platform
