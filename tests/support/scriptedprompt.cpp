#include "tests/support/scriptedprompt.h"

#include <QDialog>

QMessageBox::StandardButton ScriptedPrompt::message(const Message &m)
{
    shown.append({m.icon, m.title, m.text, m.buttons});
    if (!answers.isEmpty())
        return answers.takeFirst();
    if (m.buttons.testFlag(QMessageBox::Ok))
        return QMessageBox::Ok;
    for (int bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1) {
        if (m.buttons.testFlag(static_cast<QMessageBox::StandardButton>(bit)))
            return static_cast<QMessageBox::StandardButton>(bit);
    }
    return QMessageBox::NoButton;
}

QString ScriptedPrompt::nextFile(const QString &caption)
{
    fileCaptions.append(caption);
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}

QString ScriptedPrompt::openFileName(QWidget *, const QString &caption, const QString &,
                                     const QString &)
{
    return nextFile(caption);
}

QString ScriptedPrompt::saveFileName(QWidget *, const QString &caption, const QString &,
                                     const QString &)
{
    return nextFile(caption);
}

QString ScriptedPrompt::existingDirectory(QWidget *, const QString &caption, const QString &)
{
    return nextFile(caption);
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
