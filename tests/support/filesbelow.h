#pragma once

#include <QStringList>

// Every file below folder (hidden ones too), relative to it and sorted: what a program or a
// check has left there.
QStringList filesBelow(const QString &folder);
