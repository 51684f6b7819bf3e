#include "pages/security/mepindisable.h"

#include "pages/security/pindialogrules.h"
#include "ui_mepindisable.h"

#include <QCloseEvent>

MEPINDisable::MEPINDisable(QWidget *parent) : QDialog(parent), ui(new Ui::MEPINDisable)
{
    ui->setupUi(this);
    PinDialogRules::removeHelpButton(this);
    PinDialogRules::applyMePinRule(ui->lineEdit);
    applyTexts();
}

MEPINDisable::~MEPINDisable()
{
    delete ui;
}

void MEPINDisable::setLanguage(bool english)
{
    Q_UNUSED(english)
    ui->retranslateUi(this);
    setWindowTitle(QString::fromLatin1(PinDialogRules::kShownTitle));
    applyTexts();
}

void MEPINDisable::applyTexts()
{
    ui->label->setText(tr("Do you want to disable the ME-PIN lock?"));
    ui->label_2->setText(tr("To disable the ME-PIN lock,the ME-PIN lock code must be entered "
                            "correctly.\nIf the ME-PIN is incorrect,the ME-PIN lock disable will "
                            "be canceled."));
    ui->lineEdit->setPlaceholderText(tr("ME-PIN"));
}

void MEPINDisable::on_pushButton_2_clicked()
{
    typedPin = ui->lineEdit->text();
    wasCancelled = false;
    accept();
}

void MEPINDisable::on_pushButton_clicked()
{
    wasCancelled = true;
    close();
}

void MEPINDisable::closeEvent(QCloseEvent *event)
{
    // The title-bar close of the shown dialog is a cancel. After OK the dialog is hidden and
    // a later close changes nothing.
    if (isVisible())
        wasCancelled = true;
    QDialog::closeEvent(event);
}

void MEPINDisable::reject()
{
    wasCancelled = true;
    QDialog::reject();
}

// The meta-object code lives in this object file so that the dialog links on its own.
#include "moc_mepindisable.cpp"
