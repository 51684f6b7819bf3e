#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// linkpanel-cli support-bundle FILE.zip: what the support desk asks for, in one owner-only zip
// (README.md, "Support bundle"): the doctor's report, the status (redacted), the run logs and
// the update log as kept, linkpanel.ini without codes, the signal history when there is one,
// and a manifest. Every text is redacted on the way in.

// What the device told that identifies it or its user; empty when not known.
struct BundleIdentifiers
{
    QString imei;
    QString iccid;
    QString phoneNumber;
};

// The redaction every file of the bundle passes: codes and the APN user name and password
// masked as the logs mask them (again, also in text a debug stream printed), then the
// identifiers replaced by their tokens ([IMEI], [ICCID], [PHONE NUMBER], also the number
// without its "+"), then any other run of ten digits or more (with a leading "+" or a trailing
// "F") by "[NUMBER]", so that an identifier read on another day goes too.
QByteArray redactForBundle(const QByteArray &text, const BundleIdentifiers &ids);

// linkpanel.ini without the lines of keys that hold codes or passwords (a name holding "pin",
// "puk", "password", "passwd" or "code", in any case).
QByteArray settingsWithoutCodes(const QByteArray &ini);

// Runs the command; returns the exit code: 0 written, 1 not written (why on standard error),
// 64 for wrong arguments.
int runSupportBundle(const QStringList &args);
