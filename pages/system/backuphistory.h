#pragma once

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QString>

class QPushButton;
class QTableWidget;

// The backups folder's files in a small dialog, newest first: file date, the device's IMEI
// (masked but for its last four digits) and firmware version from the file's Device group
// ("unknown" for a file written before it existed). Compare and Restore hand the chosen file
// to the page (the dialog closes first); Show in folder opens the folder on the desktop. The
// dialog reads files only: it never talks to the device.
class BackupHistory : public QDialog
{
    Q_OBJECT

public:
    struct Entry
    {
        QString path;
        QDateTime modified;
        QString imei;     // digits; empty when the file does not say
        QString firmware; // empty when the file does not say
    };

    // The backup files of folder (backupSettings_*.ini), newest first.
    static QList<Entry> list(const QString &folder);
    // All but the last four digits hidden; "" stays "".
    static QString maskedImei(const QString &imei);

    explicit BackupHistory(const QString &folder, QWidget *parent = nullptr);

signals:
    void compareRequested(const QString &path);
    void restoreRequested(const QString &path);

private:
    // The chosen file's path; "" when none is chosen.
    QString chosenPath() const;
    void updateButtons();

    const QString backupFolder;
    QList<Entry> entries;
    QTableWidget *table = nullptr;
    QPushButton *compareButton = nullptr;
    QPushButton *restoreButton = nullptr;
};
