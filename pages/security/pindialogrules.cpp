/*
 * Shared setup for the PIN dialogs: one helper takes the context-help button off a dialog, and the
 * other limits a field to digits, at most six.
 */
#include "pages/security/pindialogrules.h"

#include <QDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace PinDialogRules {

void removeHelpButton(QDialog *dialog)
{
    dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void applyMePinRule(QLineEdit *edit)
{
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]+$")), edit));
    edit->setMaxLength(6);
}

} // namespace PinDialogRules
