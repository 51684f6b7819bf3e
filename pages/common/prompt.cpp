/*
 * Sends every question or message to the user through one replaceable Prompt: current() gives an
 * installed prompt, or else the built-in WidgetPrompt, which shows Qt's message boxes, file
 * dialogs and a table dialog. Each call that blocks runs its event loop through guarded(), which
 * calls the loop guard set by setLoopGuard before the loop starts and calls the function that
 * guard returned once the loop ends. The guard, its owner and the installed prompt are file-wide
 * globals, so only one guard is in place at a time. showTable works differently: it opens the
 * dialog and returns, answers later through a callback, and runs no guard.
 */
#include "pages/common/prompt.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A message box wraps its text at about half the screen's width, and Japanese may break
// between any two characters, so a word ends up cut in two across lines. The box is given the
// width of its longest line instead, as far as Qt lets a box grow on this screen (its limit:
// the whole width of a screen up to 1024 pixels, else 480 less than the screen, at most 1000);
// a line longer than that still wraps.
void keepLinesWhole(QMessageBox &box)
{
    // Both are found through Qt's own object names; if either is missing, or the label is not in
    // the grid, the box is left as Qt built it.
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!label || !grid)
        return;
    const int index = grid->indexOf(label);
    if (index < 0)
        return;
    const QFontMetrics metrics(label->font());
    int widest = 0;
    const QStringList lines = label->text().split(QLatin1Char('\n'));
    for (const QString &line : lines)
        widest = qMax(widest, metrics.horizontalAdvance(line));

    const QWidget *parent = box.parentWidget();
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const int screenWidth = screen->availableGeometry().width();
    // Example: a screen 1920 wide gives min(1440, 1000) = 1000; a screen 1024 wide gives the full
    // 1024.
    const int limit = screenWidth <= 1024 ? screenWidth : qMin(screenWidth - 480, 1000);
    // Beside the text: the margins, the icon and the space between them.
    const QMargins margins = grid->contentsMargins();
    int beside = margins.left() + margins.right() + 2 * label->margin() + 2 * label->indent() + 8;
    if (auto *icon = box.findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label")))
        beside += icon->sizeHint().width() + qMax(grid->horizontalSpacing(), 0);
    // Example: a widest line of 700 px, a limit of 1000 and 100 px beside the text give min(702,
    // 899) = 702. When the margins and icon leave no room, width is 0 or less and nothing is
    // added.
    const int width = qMin(widest + 2, limit - beside - 1);
    if (width <= 0)
        return;
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    // In the text's own cell, so that it adds no row.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), row,
                  column, 1, columnSpan);
}

// Set by setLoopGuard, which replaces any guard already there whoever its owner was.
const void *g_loopGuardOwner = nullptr;
Prompt::LoopGuard g_loopGuard;

// Runs a box's or dialog's own event loop inside the installed loop guard.
template <typename Loop> auto guarded(Loop loop)
{
    // The destructor calls end once loop() has returned, or while an exception unwinds out of it,
    // so the end always follows the begin.
    struct Held
    {
        std::function<void()> end;
        ~Held()
        {
            if (end)
                end();
        }
    };
    // begin is called here, before the loop; with no guard installed, end stays empty and nothing
    // is called afterwards.
    const Held held{g_loopGuard ? g_loopGuard() : std::function<void()>()};
    return loop();
}

// Qt's own dialogs.
class WidgetPrompt final : public Prompt
{
public:
    QMessageBox::StandardButton message(const Message &m) override
    {
        QMessageBox box(iconOf(m.icon), m.title, m.text, m.buttons, m.parent);
        box.setDefaultButton(m.defaultButton);
        keepLinesWhole(box);
        // For standard buttons, exec() returns the chosen StandardButton as an int, so the cast
        // gives it back.
        return static_cast<QMessageBox::StandardButton>(guarded([&box] { return box.exec(); }));
    }

    QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override
    {
        return guarded([&] { return QFileDialog::getOpenFileName(parent, caption, dir, filter); });
    }

    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override
    {
        return guarded([&] { return QFileDialog::getSaveFileName(parent, caption, dir, filter); });
    }

    QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir) override
    {
        return guarded([&] { return QFileDialog::getExistingDirectory(parent, caption, dir); });
    }

    // The dialog is only run here; whoever made it still owns it.
    int runDialog(QDialog *dialog) override
    {
        return guarded([dialog] { return dialog->exec(); });
    }

    void showTable(const Table &t, std::function<void(bool)> answered) override
    {
        auto *dialog = new QDialog(t.parent);
        dialog->setObjectName(QStringLiteral("promptTable"));
        // The dialog deletes itself when it closes, so nothing else has to free it; until then the
        // parent owns it.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // Modal only to its parent's window when there is one, and to the whole application
        // otherwise.
        dialog->setWindowModality(t.parent ? Qt::WindowModal : Qt::ApplicationModal);
        dialog->setWindowTitle(t.title);
        auto *layout = new QVBoxLayout(dialog);
        auto *text = new QLabel(t.text, dialog);
        text->setWordWrap(true);
        layout->addWidget(text);
        auto *table = new QTableWidget(t.rows.size(), t.headers.size(), dialog);
        table->setHorizontalHeaderLabels(t.headers);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setSelectionMode(QAbstractItemView::NoSelection);
        table->setFocusPolicy(Qt::NoFocus);
        table->setWordWrap(false);
        table->verticalHeader()->hide();
        for (int row = 0; row < t.rows.size(); ++row) {
            // Cells beyond the last heading are dropped; a row shorter than the headings leaves
            // its last cells empty.
            for (int column = 0; column < t.rows.at(row).size() && column < t.headers.size();
                 ++column) {
                table->setItem(row, column, new QTableWidgetItem(t.rows.at(row).at(column)));
            }
        }
        table->resizeColumnsToContents();
        table->resizeRowsToContents();
        table->horizontalHeader()->setStretchLastSection(true);
        // As wide and tall as its rows, as far as the screen allows.
        int width = 2 * table->frameWidth();
        for (int column = 0; column < table->columnCount(); ++column)
            width += table->columnWidth(column);
        int height = 2 * table->frameWidth() + table->horizontalHeader()->height();
        for (int row = 0; row < table->rowCount(); ++row)
            height += table->rowHeight(row);
        const QScreen *screen = t.parent ? t.parent->screen() : QGuiApplication::primaryScreen();
        // Example: an available area of 1920×1080 gives a room of 1728×972, so the minimum size is
        // at most 1688×812. With no screen, the room is 800×600.
        const QSize room = screen ? screen->availableGeometry().size() * 0.9 : QSize(800, 600);
        table->setMinimumSize(qMin(width, room.width() - 40), qMin(height, room.height() - 160));
        layout->addWidget(table);
        auto *buttons = new QDialogButtonBox(dialog);
        QPushButton *accept = buttons->addButton(t.acceptText, QDialogButtonBox::AcceptRole);
        accept->setDefault(true);
        if (!t.rejectText.isEmpty())
            buttons->addButton(t.rejectText, QDialogButtonBox::RejectRole);
        QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
        layout->addWidget(buttons);
        // With a single button, answered gets false even when that button is pressed, because that
        // button only closes.
        const bool twoButtons = !t.rejectText.isEmpty();
        // finished fires on accept, on reject and on a window close (which gives Rejected); the
        // dialog is the context, so the lambda goes away with it.
        QObject::connect(dialog, &QDialog::finished, dialog,
                         [answered = std::move(answered), twoButtons](int result) {
                             if (answered)
                                 answered(twoButtons && result == QDialog::Accepted);
                         });
        // As big as the table asks, within the screen (a window is otherwise given at most
        // two thirds of it).
        dialog->resize(layout->sizeHint().boundedTo(room));
        // open() returns at once, unlike exec(), which is why no loop guard runs here.
        dialog->open();
    }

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
        // NoIcon, and any value the switch does not name, gives a box without an icon.
        return QMessageBox::NoIcon;
    }
};

WidgetPrompt g_widgetPrompt;
// Not owned: whoever installs a prompt must keep it alive until it is replaced or nullptr is
// installed.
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

void Prompt::setLoopGuard(const void *owner, LoopGuard begin)
{
    g_loopGuardOwner = owner;
    g_loopGuard = std::move(begin);
}

void Prompt::clearLoopGuard(const void *owner)
{
    // A clear from any other owner is ignored, so it cannot remove a guard that a newer owner has
    // set.
    if (g_loopGuardOwner != owner)
        return;
    g_loopGuardOwner = nullptr;
    g_loopGuard = nullptr;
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
    // Going through current() lets an installed test prompt see every shorthand box.
    return Prompt::current().message(m);
}
