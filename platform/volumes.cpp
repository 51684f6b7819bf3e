#include "platform/volumes.h"

#include <QFile>
#include <QStorageInfo>

namespace platform {

QVector<VolumeInfo> parseVolumesFile(const QString &text)
{
    QVector<VolumeInfo> volumes;
    const auto lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() < 3 || fields[0].isEmpty())
            continue;
        volumes.push_back({fields[0], fields[1], fields[2], fields.value(3)});
    }
    return volumes;
}

QVector<VolumeInfo> mountedVolumes()
{
    QVector<VolumeInfo> volumes;
    for (const QStorageInfo &storage : QStorageInfo::mountedVolumes()) {
        QString type = QString::fromUtf8(storage.fileSystemType());
        // Optical discs report their own file system on Linux; the program knows them as CDFS.
        if (type == QLatin1String("iso9660") || type == QLatin1String("udf"))
            type = QStringLiteral("CDFS");
        volumes.push_back(
            {storage.rootPath(), type, storage.name(), QString::fromLocal8Bit(storage.device())});
    }
    const QByteArray file = qgetenv("LINKPANEL_VOLUMES_FILE");
    if (!file.isEmpty()) {
        QFile listed(QString::fromLocal8Bit(file));
        if (listed.open(QIODevice::ReadOnly))
            volumes += parseVolumesFile(QString::fromUtf8(listed.readAll()));
    }
    return volumes;
}

} // namespace platform
