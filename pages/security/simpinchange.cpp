#include "pages/security/simpinchange.h"

#include "pages/security/pindialogrules.h"
#include "ui_simpinchange.h"

#include <QCloseEvent>

SIMPINChange::SIMPINChange(QWidget *parent, int slot)
    : QDialog(parent), simNum(slot), ui(new Ui::SIMPINChange)
{
    ui->setupUi(this);
    PinDialogRules::removeHelpButton(this);
    // The SIM fields take any text: the operation checks the codes.
    applyTexts(true);
}

SIMPINChange::~SIMPINChange()
{
    delete ui;
}

void SIMPINChange::setLanguage(bool english)
{
    ui->retranslateUi(this);
    setWindowTitle(QString::fromLatin1(PinDialogRules::kShownTitle));
    applyTexts(english);
}

void SIMPINChange::applyTexts(bool english)
{
    ui->label->setText(tr("Do you want to change SIM%1-PIN codes?").arg(simNum));
    ui->label_2->setText(tr("Enter any numeric 4-8 digits for SIM%1-PIN").arg(simNum));
    ui->lineEdit->setPlaceholderText(tr("Current SIM%1-PIN").arg(simNum));
    if (english) {
        ui->lineEdit_2->setPlaceholderText(tr("New SIM%1-PIN").arg(simNum));
        ui->lineEdit_3->setPlaceholderText(tr("New SIM%1-PIN Comfirmation").arg(simNum));
    } else {
        ui->lineEdit_2->setPlaceholderText(tr("NEW SIM%1-PIN").arg(simNum));
        ui->lineEdit_3->setPlaceholderText(tr("NEW SIM%1-PIN Comfirmation").arg(simNum));
    }
}

void SIMPINChange::on_pushButton_2_clicked()
{
    typedCurrent = ui->lineEdit->text();
    typedNew = ui->lineEdit_2->text();
    typedConfirmation = ui->lineEdit_3->text();
    wasCancelled = false;
    // Ends the run without a close event: the dialog is no longer visible when a close comes.
    done(QDialog::Rejected);
}

void SIMPINChange::on_pushButton_clicked()
{
    wasCancelled = true;
    close();
}

void SIMPINChange::closeEvent(QCloseEvent *event)
{
    // The title-bar close of the shown dialog is a cancel: the caller sends nothing.
    if (isVisible())
        wasCancelled = true;
    QDialog::closeEvent(event);
}

void SIMPINChange::reject()
{
    wasCancelled = true;
    QDialog::reject();
}

// The meta-object code lives in this object file so that the dialog links on its own.
#include "moc_simpinchange.cpp"
