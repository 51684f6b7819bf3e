// The peer of the program's launch to first paint: a Qt Widgets program that shows one
// window with one label and nothing else. scripts/bench times both the same way, from the
// start until the window is mapped.
//
//     bench_firstwindow [TITLE]
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString title =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("Link Panel launch peer");
    QLabel label(QStringLiteral("One label"));
    label.setWindowTitle(title);
    label.resize(320, 120);
    label.show();
    return app.exec();
}
