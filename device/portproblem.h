#pragma once

#include "platform/portaccess.h"

#include <QString>

// What the user is told when the device's port is listed but cannot be opened: the reason in
// plain words and the way out (the group to join, the program that holds the port, the two
// ways to keep ModemManager off the device). One paragraph, no line breaks, so that it fits
// the Home page's information line, a run-log line and a column of linkpanel-cli.
class PortProblem
{
public:
    enum class Language
    {
        English,   // the run log and linkpanel-cli
        Translated // the window: the language the user chose (context "PortProblem")
    };

    // Empty for PortAccessKind::None.
    static QString describe(const platform::PortAccess &access, Language language);

    // The udev rule that keeps ModemManager off the device with these USB ids; "VVVV" and
    // "PPPP" stand in for ids that are not known.
    static QString modemManagerRule(const std::string &vendorId, const std::string &productId);

    // "minicom (process 812), screen (process 901)".
    static QString holderList(const std::vector<platform::PortHolder> &holders,
                              Language language = Language::English);

    static bool heldByModemManager(const platform::PortAccess &access);
};
