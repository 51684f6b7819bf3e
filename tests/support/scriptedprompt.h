#pragma once

#include "pages/common/prompt.h"

#include <QList>
#include <QStringList>
#include <functional>

// A prompt for tests: records every message and dialog and answers from a script.
// Installs itself while it lives.
class ScriptedPrompt : public Prompt
{
public:
    struct Shown
    {
        Icon icon;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
    };

    ScriptedPrompt() { Prompt::install(this); }
    ~ScriptedPrompt() override { Prompt::install(nullptr); }

    // Answers for the next messages, in order; when none is queued a message gets Ok if it
    // offers Ok, else its first button.
    QList<QMessageBox::StandardButton> answers;
    QStringList fileAnswers;  // next file or folder names returned by the file dialogs
    QList<int> dialogResults; // next results of runDialog (default QDialog::Rejected)
    // When set, runDialog hands the dialog to the next handler instead: it types into the
    // dialog's fields and clicks its buttons as a user would (the dialog is shown while the
    // handler runs) and returns the result. Handlers are used once each, in order.
    QList<std::function<int(QDialog *)>> dialogHandlers;

    // Answers for the next tables, in order (true: the accept button); when none is queued a
    // table with two buttons is accepted. The answer comes at once, from inside showTable.
    QList<bool> tableAnswers;

    QList<Shown> shown;
    QList<Table> tables; // every table shown, in order
    QStringList fileCaptions;
    QStringList fileStartFolders; // the folder each file or folder dialog opens in
    int dialogsRun = 0;
    QStringList dialogClasses; // class names of the dialogs run, in order

    QMessageBox::StandardButton message(const Message &m) override;
    QString openFileName(QWidget *, const QString &caption, const QString &dir,
                         const QString &) override;
    QString saveFileName(QWidget *, const QString &caption, const QString &dir,
                         const QString &) override;
    QString existingDirectory(QWidget *, const QString &caption, const QString &dir) override;
    int runDialog(QDialog *dialog) override;
    void showTable(const Table &table, std::function<void(bool)> answered) override;

private:
    QString nextFile(const QString &caption, const QString &startFolder);
};
