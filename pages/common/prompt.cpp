#include "pages/common/prompt.h"

#include <QDialog>
#include <QFileDialog>

namespace {

// Qt's own dialogs.
class WidgetPrompt final : public Prompt
{
public:
    QMessageBox::StandardButton message(const Message &m) override
    {
        QMessageBox box(iconOf(m.icon), m.title, m.text, m.buttons, m.parent);
        box.setDefaultButton(m.defaultButton);
        return static_cast<QMessageBox::StandardButton>(box.exec());
    }

    QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, dir, filter);
    }

    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override
    {
        return QFileDialog::getSaveFileName(parent, caption, dir, filter);
    }

    QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir) override
    {
        return QFileDialog::getExistingDirectory(parent, caption, dir);
    }

    int runDialog(QDialog *dialog) override { return dialog->exec(); }

private:
    static QMessageBox::Icon iconOf(Icon icon)
    {
        switch (icon) {
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::Warning:
            return QMessageBox::Warning;
        case Icon::Critical:
            return QMessageBox::Critical;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::NoIcon:
            break;
        }
        return QMessageBox::NoIcon;
    }
};

WidgetPrompt g_widgetPrompt;
Prompt *g_installed = nullptr;

} // namespace

Prompt &Prompt::current()
{
    return g_installed ? *g_installed : g_widgetPrompt;
}

void Prompt::install(Prompt *prompt)
{
    g_installed = prompt;
}

QMessageBox::StandardButton promptMessage(Prompt::Icon icon, QWidget *parent, const QString &title,
                                          const QString &text, QMessageBox::StandardButtons buttons,
                                          QMessageBox::StandardButton defaultButton)
{
    Prompt::Message m;
    m.icon = icon;
    m.parent = parent;
    m.title = title;
    m.text = text;
    m.buttons = buttons;
    m.defaultButton = defaultButton;
    return Prompt::current().message(m);
}
