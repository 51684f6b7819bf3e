#pragma once

#include <QByteArray>
#include <QStringList>

// Every file below folder (hidden ones too), relative to it and sorted: what a program or a
// check has left there.
QStringList filesBelow(const QString &folder);

// A test's own files: bytes written whole at path (its folders made first); false when that
// failed. The bytes of the file at path, empty when it cannot be read.
bool writeFileBytes(const QString &path, const QByteArray &bytes);
QByteArray readFileBytes(const QString &path);
