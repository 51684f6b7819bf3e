#include "pages/security/simpinenable.h"

#include "pages/security/pindialogrules.h"
#include "ui_simpinenable.h"

#include <QCloseEvent>

SIMPINEnable::SIMPINEnable(QWidget *parent, int slot)
    : QDialog(parent), simNum(slot), ui(new Ui::SIMPINEnable)
{
    ui->setupUi(this);
    PinDialogRules::removeHelpButton(this);
    // The SIM field takes any text: the operation checks the code.
    applyTexts();
}

SIMPINEnable::~SIMPINEnable()
{
    delete ui;
}

void SIMPINEnable::setLanguage(bool english)
{
    Q_UNUSED(english)
    ui->retranslateUi(this);
    setWindowTitle(QString::fromLatin1(PinDialogRules::kShownTitle));
    applyTexts();
}

void SIMPINEnable::showDefaultPin(const QString &code)
{
    defaultPin = code;
    applyTexts();
}

void SIMPINEnable::applyTexts()
{
    ui->label->setText(tr("Do you want to enable the SIM%1-PIN lock?\n\nTo enable the SIM%1-PIN "
                          "lock,the SIM%1-PIN lock code must be entered correctly.\nIf the "
                          "SIM%1-PIN is incorrect,the SIM%1-PIN lock enable will be canceled.")
                           .arg(simNum));
    ui->lineEdit->setPlaceholderText(tr("SIM%1-PIN").arg(simNum));
    //: The SIM-PIN of the program's settings (Security/DefaultSimPin), shown as a hint.
    ui->labelDefaultPin->setText(tr("Default SIM-PIN: %1").arg(defaultPin));
    ui->labelDefaultPin->setVisible(!defaultPin.isEmpty());
}

void SIMPINEnable::on_pushButton_2_clicked()
{
    typedPin = ui->lineEdit->text();
    wasCancelled = false;
    // Ends the run without a close event: the dialog is no longer visible when a close comes.
    done(QDialog::Rejected);
}

void SIMPINEnable::on_pushButton_clicked()
{
    wasCancelled = true;
    close();
}

void SIMPINEnable::closeEvent(QCloseEvent *event)
{
    // The title-bar close of the shown dialog is a cancel: the caller sends nothing.
    if (isVisible())
        wasCancelled = true;
    QDialog::closeEvent(event);
}

void SIMPINEnable::reject()
{
    wasCancelled = true;
    QDialog::reject();
}

// The meta-object code lives in this object file so that the dialog links on its own.
#include "moc_simpinenable.cpp"
