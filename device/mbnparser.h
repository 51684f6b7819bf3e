#pragma once

#include <QString>
#include <QVector>

// One interface of the mobile-broadband tool's interface list ("netsh mbn show interface").
struct MbnEntry
{
    QString state;
    QString deviceId;
};

// Text kept while no complete entry is pending; see takeMbnEntries.
constexpr int kMbnBufferLimit = 16 * 1024;

// Takes every complete interface entry off the front of buffer, in order. An entry is complete
// once its labels "State", "Device type", "Device Id" and "Manufacturer" (English, matched
// case-sensitively) have all arrived, in that order, each at the start of a line and followed
// by its ":"; state and deviceId are the trimmed text after the ":" of their lines. Everything
// up to and including the entry's "Manufacturer" label is dropped, so the rest of the list
// (and any banner, echoed command or prompt before it) goes with the entry that follows it.
// Text without a complete entry stays for the next call; once more than kMbnBufferLimit
// characters are waiting, only the last "State" line onwards is kept (an entry still arriving),
// or else the last whole lines within the limit.
QVector<MbnEntry> takeMbnEntries(QString &buffer);
