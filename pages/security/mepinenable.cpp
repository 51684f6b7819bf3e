#include "pages/security/mepinenable.h"

#include "pages/security/pindialogrules.h"
#include "ui_mepinenable.h"

#include <QCloseEvent>

MEPINEnable::MEPINEnable(QWidget *parent) : QDialog(parent), ui(new Ui::MEPINEnable)
{
    ui->setupUi(this);
    PinDialogRules::removeHelpButton(this);
    PinDialogRules::applyMePinRule(ui->lineEdit);
    PinDialogRules::applyMePinRule(ui->lineEdit_2);
    applyTexts();
}

MEPINEnable::~MEPINEnable()
{
    delete ui;
}

void MEPINEnable::setLanguage(bool english)
{
    Q_UNUSED(english)
    ui->retranslateUi(this);
    setWindowTitle(QString::fromLatin1(PinDialogRules::kShownTitle));
    applyTexts();
}

void MEPINEnable::applyTexts()
{
    ui->label->setText(tr("Do you want to set up new ME-PIN codes?"));
    ui->label_2->setText(
        tr("Enter any numeric 6-digit ME-PIN code.\nIf it does not match the confirmation ME-PIN, "
           "ME-PIN enable process will canceled.\nif the Auto Entry checkbox is not cheked,the "
           "device will be placed in standby waiting ME-PIN input each time it is turned on."));
    ui->lineEdit->setPlaceholderText(tr("New ME-PIN"));
    ui->lineEdit_2->setPlaceholderText(tr("confirmation ME-PIN"));
}

void MEPINEnable::on_pushButton_2_clicked()
{
    typedNewPin = ui->lineEdit->text();
    typedConfirmation = ui->lineEdit_2->text();
    wasCancelled = false;
    accept();
}

void MEPINEnable::on_pushButton_clicked()
{
    wasCancelled = true;
    close();
}

void MEPINEnable::closeEvent(QCloseEvent *event)
{
    // The title-bar close of the shown dialog is a cancel. After OK the dialog is hidden and
    // a later close changes nothing.
    if (isVisible())
        wasCancelled = true;
    QDialog::closeEvent(event);
}

void MEPINEnable::reject()
{
    wasCancelled = true;
    QDialog::reject();
}

// The meta-object code lives in this object file so that the dialog links on its own.
#include "moc_mepinenable.cpp"
