#include "listingfile.h"

#include <QFile>
#include <QSaveFile>

bool ListingFile::publish(const QStringList &lines, QString *error)
{
    if (m_path.isEmpty())
        return true;
    QStringList kept;
    QFile current(m_path);
    if (current.open(QIODevice::ReadOnly)) {
        QStringList ours = m_ours;
        const QStringList existing =
            QString::fromUtf8(current.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString &line : existing) {
            if (!ours.removeOne(line))
                kept.append(line);
        }
    }
    kept += lines;

    QSaveFile out(m_path);
    if (!out.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write %1: %2").arg(m_path, out.errorString());
        return false;
    }
    for (const QString &line : kept)
        out.write(line.toUtf8() + '\n');
    if (!out.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(m_path, out.errorString());
        return false;
    }
    m_ours = lines;
    return true;
}
