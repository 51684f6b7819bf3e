#pragma once

class QDialog;
class QLineEdit;

// What the five PIN dialogs (MEPINEnable, MEPINDisable, SIMPINEnable, SIMPINDisable,
// SIMPINChange) share. They only gather text: the operation that opens one checks the codes
// (device/pincodes.h) and reports errors. Codes typed into them are never logged.
namespace PinDialogRules {

// The title a PIN dialog shows once its language is set: one blank. The forms carry a
// designer placeholder that is never shown.
inline constexpr const char *kShownTitle = " ";

// Takes the context-help button off the dialog's title bar.
void removeHelpButton(QDialog *dialog);

// An ME-PIN field: digits only (as typed), at most six.
void applyMePinRule(QLineEdit *edit);

} // namespace PinDialogRules
