#include "pages/security/simpindisable.h"

#include "pages/security/pindialogrules.h"
#include "ui_simpindisable.h"

#include <QCloseEvent>

SIMPINDisable::SIMPINDisable(QWidget *parent, int slot)
    : QDialog(parent), simNum(slot), ui(new Ui::SIMPINDisable)
{
    ui->setupUi(this);
    PinDialogRules::removeHelpButton(this);
    // The SIM field takes any text: the operation checks the code.
    applyTexts();
}

SIMPINDisable::~SIMPINDisable()
{
    delete ui;
}

void SIMPINDisable::setLanguage(bool english)
{
    Q_UNUSED(english)
    ui->retranslateUi(this);
    setWindowTitle(QString::fromLatin1(PinDialogRules::kShownTitle));
    applyTexts();
}

void SIMPINDisable::applyTexts()
{
    ui->label->setText(tr("Do you want to disable the SIM%1-PIN lock?\n\nTo disable the SIM%1-PIN "
                          "lock,the SIM%1-PIN lock code must be entered correctly.\nIf the "
                          "SIM%1-PIN is incorrect,the SIM%1-PIN lock disable will be canceled.")
                           .arg(simNum));
    ui->lineEdit->setPlaceholderText(tr("SIM%1-PIN").arg(simNum));
}

void SIMPINDisable::on_pushButton_2_clicked()
{
    typedPin = ui->lineEdit->text();
    wasCancelled = false;
    // Ends the run without a close event: the dialog is no longer visible when a close comes.
    done(QDialog::Rejected);
}

void SIMPINDisable::on_pushButton_clicked()
{
    wasCancelled = true;
    close();
}

void SIMPINDisable::closeEvent(QCloseEvent *event)
{
    // The title-bar close of the shown dialog is a cancel: the caller sends nothing.
    if (isVisible())
        wasCancelled = true;
    QDialog::closeEvent(event);
}

void SIMPINDisable::reject()
{
    wasCancelled = true;
    QDialog::reject();
}

// The meta-object code lives in this object file so that the dialog links on its own.
#include "moc_simpindisable.cpp"
