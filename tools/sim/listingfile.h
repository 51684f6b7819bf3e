#pragma once

#include <QString>
#include <QStringList>

// A file of lines that several parties share (the ports file, the volumes file): the
// simulator replaces only the lines it wrote itself and leaves every other line alone.
// Each change is written to a temporary file that is then renamed over the old one, so a
// reader never sees half a file.
class ListingFile
{
public:
    void setPath(const QString &path) { m_path = path; }
    QString path() const { return m_path; }

    // Replaces the lines written before by these ones (an empty list removes them).
    bool publish(const QStringList &lines, QString *error);

private:
    QString m_path;
    QStringList m_ours;
};
