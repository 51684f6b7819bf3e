#pragma once

#include "device/statusreport.h"
#include "platform/privatefiles.h"

#include <QByteArray>
#include <QString>

class Command;

// The support bundle: what the support desk asks for, in one owner-only zip (README.md,
// "Support bundle"): the doctor's report, the status (redacted), the run logs and the update
// log as kept, linkpanel.ini without codes, the signal history when there is one, and a
// manifest. Every text is redacted on the way in. Made by linkpanel-cli support-bundle and
// by the System page's "Save Support Bundle..." button.

// What the device told that identifies it or its user; empty when not known.
struct BundleIdentifiers
{
    QString imei;
    QString iccid;
    QString phoneNumber;
};

// What the bundle knows of the device: the status reading and the identifiers to redact.
struct BundleReading
{
    StatusReport report;
    BundleIdentifiers ids;
};

// How writing the bundle ended.
struct BundleOutcome
{
    enum class Step
    {
        Written,
        ZipStart,  // the zip could not be started
        ZipEntry,  // `entry` could not be added to the zip
        ZipFinish, // the zip could not be finished
        File       // the file was not written: `file` says why
    };
    Step step = Step::Written;
    QString entry;
    platform::PrivateFile file = platform::PrivateFile::Done;
};

namespace SupportBundle {

// Reads the status and then the card's number (AT^ICCID?), opening the AT port when needed
// (linkpanel-cli). Only questions.
BundleReading readDevice(Command &channel);
// The same questions as one run on a port that is open already (the window's channel);
// nothing is sent when it is closed (the status' "device" is then null).
BundleReading readOpenDevice(Command &channel);

// The redaction every file of the bundle passes: codes and the APN user name and password
// masked as the logs mask them (again, also in text a debug stream printed), then the
// identifiers replaced by their tokens ([IMEI], [ICCID], [PHONE NUMBER], also the number
// without its "+"), then any other run of ten digits or more (with a leading "+" or a trailing
// "F") by "[NUMBER]", so that an identifier read on another day goes too.
QByteArray redact(const QByteArray &text, const BundleIdentifiers &ids);

// linkpanel.ini without the lines of keys that hold codes or passwords (a name holding "pin",
// "puk", "password", "passwd" or "code", in any case).
QByteArray settingsWithoutCodes(const QByteArray &ini);

// Gathers the files, redacts them and writes the zip to target (an absolute path) as a new
// owner-only file, replacing one there as a whole; a failure leaves target as it was.
BundleOutcome write(const QString &target, const BundleReading &reading, const QString &doctor);

// The default file name for a bundle made at `made`: linkpanel-support-YYYYMMDD-HHMMSS.zip.
QString defaultFileName(const QDateTime &made);

} // namespace SupportBundle
