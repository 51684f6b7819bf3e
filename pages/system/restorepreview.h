#pragma once

#include "pages/common/backupfile.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

// What a restore of a backup file would do to the device, setting by setting: the value on the
// device now, the value in the file, and whether the restore sends it, leaves it (the same),
// or will not restore it (and why). Codes and the APN password are never shown: only "set",
// "not set" or "differs". Rows come in the order the restore sends: Network, Security, System.
//
// The Security rows foresee the Security page's restore rules (a lock change needs a code the
// device took in this session or a valid one in the file; the SIM settings go only to the SIM
// they were saved from while it is in use). The restore itself checks again on the device, the
// attempts left included, and its final message says what it did.
class RestorePreview
{
    Q_DECLARE_TR_FUNCTIONS(RestorePreview)

public:
    enum class Change
    {
        Same,       // nothing is sent for it
        Changes,    // the restore sends it
        NotRestored // the restore leaves it: see reason
    };

    struct Row
    {
        enum class Half
        {
            Network,
            Security,
            System
        };
        Half half = Half::System;
        QString setting;
        QString now;
        QString inFile;
        Change change = Change::Same;
        QString reason; // why it will not be restored
    };

    // now: the device's settings as the backup reads them; file: the backup's.
    static QList<Row> compare(const BackupFile::Contents &now, const BackupFile::Contents &file);

    // True when a row of the half (any half when none is given) changes.
    static bool changes(const QList<Row> &rows);
    static bool changes(const QList<Row> &rows, Row::Half half);

    // The table's headings and a row's cells, in the language in use.
    static QStringList headers();
    static QStringList cells(const Row &row);

    // A setting of the backup file by its key ("System/APN"), as the window names it.
    static QString settingName(const QString &key);
};
