/*
 * Lists the backup files of one folder with the device details read from each file, newest first,
 * and lets the user pick one. The constructor builds the entry list once, fills one table row per
 * entry in the same order, and maps the selected row back to its entry's path. Compare and Restore
 * accept the dialog and then emit that path, so the page acts after the dialog has closed. Both
 * buttons are enabled only while a row is selected.
 */
#include "pages/system/backuphistory.h"

#include "pages/common/backupfile.h"
#include "platform/desktop.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

QList<BackupHistory::Entry> BackupHistory::list(const QString &folder)
{
    QList<Entry> entries;
    // An empty folder yields no entries rather than letting QDir("") read the working directory.
    if (folder.isEmpty())
        return entries;
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("backupSettings_*.ini")},
                                                           QDir::Files | QDir::Readable);
    for (const QFileInfo &file : files) {
        // Each file's Device group is read here; fields it lacks come back empty and show as
        // "unknown" in the table.
        const BackupFile::DeviceInfo device = BackupFile::readDevice(file.absoluteFilePath());
        entries.append(
            {file.absoluteFilePath(), file.lastModified(), device.imei, device.firmware});
    }
    // Newest first; files of the same second by their names (the time they were taken).
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        if (a.modified != b.modified)
            return a.modified > b.modified;
        // For the same time, the larger path sorts first, so of two names that differ only in
        // their time stamp the later one leads.
        return a.path > b.path;
    });
    return entries;
}

QString BackupHistory::maskedImei(const QString &imei)
{
    // Example: a 15-digit IMEI keeps its last four digits behind 11 stars; four characters or
    // fewer are shown unchanged.
    if (imei.size() <= 4)
        return imei;
    return QString(imei.size() - 4, QLatin1Char('*')) + imei.right(4);
}

BackupHistory::BackupHistory(const QString &folder, QWidget *parent)
    : QDialog(parent), backupFolder(folder), entries(list(folder))
{
    setObjectName(QStringLiteral("backupHistory"));
    setWindowTitle(tr("Backup History"));
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(
        entries.isEmpty()
            ? tr("There are no backup files in %1.").arg(QDir::toNativeSeparators(folder))
            : tr("The backup files in %1, newest first.").arg(QDir::toNativeSeparators(folder)),
        this);
    text->setWordWrap(true);
    layout->addWidget(text);

    // Rows are never re-sorted, so table row n always stands for entries[n], which chosenPath
    // relies on.
    table = new QTableWidget(entries.size(), 4, this);
    table->setObjectName(QStringLiteral("tableBackups"));
    table->setHorizontalHeaderLabels({tr("File"), tr("Date"), tr("Device IMEI"), tr("Firmware")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    const QString unknown = tr("unknown");
    for (int row = 0; row < entries.size(); ++row) {
        const Entry &entry = entries.at(row);
        const QStringList cells{QFileInfo(entry.path).fileName(),
                                QLocale().toString(entry.modified, QLocale::ShortFormat),
                                entry.imei.isEmpty() ? unknown : maskedImei(entry.imei),
                                entry.firmware.isEmpty() ? unknown : entry.firmware};
        for (int column = 0; column < cells.size(); ++column)
            table->setItem(row, column, new QTableWidgetItem(cells.at(column)));
    }
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table);

    auto *buttons = new QDialogButtonBox(this);
    compareButton = buttons->addButton(tr("Compare…"), QDialogButtonBox::ActionRole);
    compareButton->setObjectName(QStringLiteral("historyCompare"));
    restoreButton = buttons->addButton(tr("Restore"), QDialogButtonBox::ActionRole);
    restoreButton->setObjectName(QStringLiteral("historyRestore"));
    QPushButton *showButton =
        buttons->addButton(tr("Show in folder"), QDialogButtonBox::ActionRole);
    showButton->setObjectName(QStringLiteral("historyShowInFolder"));
    QPushButton *closeButton = buttons->addButton(tr("Close"), QDialogButtonBox::RejectRole);
    closeButton->setObjectName(QStringLiteral("historyClose"));
    layout->addWidget(buttons);

    // The dialog closes before the page acts: its preview or comparison opens over the page.
    connect(compareButton, &QPushButton::clicked, this, [this] {
        // The path is read while the selection still exists, before accept() closes the dialog.
        const QString path = chosenPath();
        accept();
        emit compareRequested(path);
    });
    connect(restoreButton, &QPushButton::clicked, this, [this] {
        const QString path = chosenPath();
        accept();
        emit restoreRequested(path);
    });
    connect(showButton, &QPushButton::clicked, this,
            [this] { platform::desktop::openLocalFile(QDir(backupFolder).absolutePath()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(table, &QTableWidget::itemSelectionChanged, this, &BackupHistory::updateButtons);
    // The newest file is chosen at the start; with no files nothing is selected and updateButtons
    // disables Compare and Restore.
    if (!entries.isEmpty())
        table->selectRow(0);
    updateButtons();
    // The dialog is never smaller than 560 by 280, even when the table is short.
    resize(sizeHint().expandedTo(QSize(560, 280)));
}

QString BackupHistory::chosenPath() const
{
    const QList<QTableWidgetSelectionRange> ranges = table->selectedRanges();
    if (ranges.isEmpty())
        return QString();
    // Single row selection gives at most one range; value() returns an empty Entry for a row
    // outside the list, so the path is then "".
    return entries.value(ranges.first().topRow()).path;
}

void BackupHistory::updateButtons()
{
    // An empty path counts as no choice, so a selection that maps to no entry also disables both
    // buttons.
    const bool chosen = !chosenPath().isEmpty();
    compareButton->setEnabled(chosen);
    restoreButton->setEnabled(chosen);
}
