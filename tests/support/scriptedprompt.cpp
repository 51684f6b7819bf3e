/*
 * Records each Prompt call in its public list and answers it by taking the front of the matching
 * queue, falling back to a fixed default when that queue is empty. Open, save and folder dialogs
 * share one queue of names through nextFile, so their answers are used in call order whatever kind
 * of dialog asks.
 */
#include "tests/support/scriptedprompt.h"

#include <QDialog>

QMessageBox::StandardButton ScriptedPrompt::message(const Message &m)
{
    shown.append({m.icon, m.title, m.text, m.buttons});
    if (!answers.isEmpty())
        return answers.takeFirst();
    if (m.buttons.testFlag(QMessageBox::Ok))
        return QMessageBox::Ok;
    // The loop walks the standard button flags from the lowest bit upward, so the lowest offered
    // flag wins; an empty button set gives NoButton.
    for (int bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1) {
        if (m.buttons.testFlag(static_cast<QMessageBox::StandardButton>(bit)))
            return static_cast<QMessageBox::StandardButton>(bit);
    }
    return QMessageBox::NoButton;
}

QString ScriptedPrompt::nextFile(const QString &caption, const QString &startFolder)
{
    fileCaptions.append(caption);
    fileStartFolders.append(startFolder);
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}

QString ScriptedPrompt::openFileName(QWidget *, const QString &caption, const QString &dir,
                                     const QString &)
{
    return nextFile(caption, dir);
}

QString ScriptedPrompt::saveFileName(QWidget *, const QString &caption, const QString &dir,
                                     const QString &)
{
    return nextFile(caption, dir);
}

QString ScriptedPrompt::existingDirectory(QWidget *, const QString &caption, const QString &dir)
{
    return nextFile(caption, dir);
}

int ScriptedPrompt::runDialog(QDialog *dialog)
{
    ++dialogsRun;
    dialogClasses.append(QString::fromLatin1(dialog->metaObject()->className()));
    if (!dialogHandlers.isEmpty()) {
        const auto handler = dialogHandlers.takeFirst();
        dialog->show();
        const int result = handler(dialog);
        dialog->hide();
        return result;
    }
    return dialogResults.isEmpty() ? QDialog::Rejected : dialogResults.takeFirst();
}

void ScriptedPrompt::showTable(const Table &table, std::function<void(bool)> answered)
{
    tables.append(table);
    // A table without a reject text is reported as not accepted and uses up no queued answer;
    // otherwise the front of the queue decides, and an empty queue means accepted.
    const bool accepted =
        !table.rejectText.isEmpty() && (tableAnswers.isEmpty() || tableAnswers.takeFirst());
    if (answered)
        answered(accepted);
}
