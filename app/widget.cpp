#include "app/widget.h"

Widget *Widget::s_instance = nullptr;

Widget::Widget(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("KTR-70HB Link Panel"));
    s_instance = this;
}

Widget::~Widget()
{
    if (s_instance == this)
        s_instance = nullptr;
}

Widget *Widget::instance()
{
    if (!s_instance)
        new Widget(); // records itself
    return s_instance;
}

void Widget::stopPolling()
{
    deviceReady = false;
}
