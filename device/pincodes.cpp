/*
 * ASCII-digit length checks for the device lock code (exactly 6) and for SIM PINs or PUKs (4 to
 * 8), both through isAsciiDigits.
 */
#include "device/pincodes.h"

namespace {

bool isAsciiDigits(const QString &code, int minLength, int maxLength)
{
    if (code.size() < minLength || code.size() > maxLength)
        return false;
    for (const QChar c : code) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

bool isValidMePin(const QString &code)
{
    return isAsciiDigits(code, 6, 6);
}

bool isValidSimPin(const QString &code)
{
    return isAsciiDigits(code, 4, 8);
}
