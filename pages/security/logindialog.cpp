#include "pages/security/logindialog.h"

#include "ui_logindialog.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

LoginDialog::LoginDialog(QWidget *parent) : QDialog(parent), ui(new Ui::LoginDialog)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The ME-PIN is six digits; the SIM fields take any text and the check decides.
    ui->lineEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]+$")), this));
    connect(ui->pushButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->pushButton_2, &QPushButton::clicked, this, &QDialog::reject);
}

LoginDialog::~LoginDialog()
{
    delete ui;
}

void LoginDialog::updateUiLanguag()
{
    ui->retranslateUi(this);
}

// The meta-object code lives in this object file so that the dialog links on its own.
#include "moc_logindialog.cpp"
