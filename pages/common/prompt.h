#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

// The one place through which the program asks or tells the user something: message
// boxes, questions, file and folder dialogs and modal dialog runs. Operations decide the
// texts; the prompt shows them. Tests install a scripted prompt that records and answers.
class Prompt
{
public:
    enum class Icon
    {
        NoIcon,
        Information,
        Warning,
        Critical,
        Question
    };

    struct Message
    {
        Icon icon = Icon::Information;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons = QMessageBox::Ok;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        QWidget *parent = nullptr;
    };

    // A table the user reads before deciding: a text above it, the column headings, the rows,
    // and two buttons (acceptText, and rejectText unless it is empty; no rejectText: one
    // button that closes).
    struct Table
    {
        QString title;
        QString text;
        QStringList headers;
        QList<QStringList> rows;
        QString acceptText;
        QString rejectText;
        QWidget *parent = nullptr;
    };

    virtual ~Prompt() = default;

    // Shows a message box and returns the button the user chose.
    virtual QMessageBox::StandardButton message(const Message &message) = 0;
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;
    virtual QString existingDirectory(QWidget *parent, const QString &caption,
                                      const QString &dir) = 0;
    // Runs a dialog modally and returns its result code.
    virtual int runDialog(QDialog *dialog) = 0;
    // Shows a table and returns at once, without an event loop of its own: answered is called
    // later with true for the accept button, false for the other or a close. The window
    // behind it takes no input meanwhile.
    virtual void showTable(const Table &table, std::function<void(bool accepted)> answered) = 0;

    // The prompt in use: the real one unless a test installed another.
    static Prompt &current();
    // Installs a prompt (not owned); nullptr restores the real one.
    static void install(Prompt *prompt);

    // What stands still while a box or dialog of Qt's own prompt runs its event loop: begin is
    // called as the loop starts, the function it returns when the loop has ended. The window
    // installs it (the device traffic its run policy holds meanwhile); owner tells whose it
    // is, so that only that owner's clearLoopGuard removes it.
    using LoopGuard = std::function<std::function<void()>()>;
    static void setLoopGuard(const void *owner, LoopGuard begin);
    static void clearLoopGuard(const void *owner);
};

// Shorthands used by the pages: a box with the given icon, title and text.
QMessageBox::StandardButton
promptMessage(Prompt::Icon icon, QWidget *parent, const QString &title, const QString &text,
              QMessageBox::StandardButtons buttons = QMessageBox::Ok,
              QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
