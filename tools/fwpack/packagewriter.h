#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// Builds a firmware package in the layout firmware/package.h describes, signed with a private
// key: header, entry table, payloads (entry 0 carried as RSA blocks made with the key),
// signature. The options that break a rule exist so that tests can make the packages the
// program must refuse.
struct PackageSpec
{
    struct Entry
    {
        QByteArray name; // written into the 132-byte name field as it is
        QString file;
    };
    QList<Entry> entries;
    QByteArray privateKeyPem;

    bool upperCaseMd5 = false;       // digests in upper-case hexadecimal text
    bool upperCaseSignature = false; // the signature carries the digest in upper case
    bool plainEntry0 = false;        // entry 0 carried as it is, not as RSA blocks
    int cutEntry0 = 0;               // bytes taken off the end of entry 0's carried form
    QMap<int, qint64> lengths;       // entry index -> the length the table declares instead
    QMap<int, QByteArray> digests;   // entry index -> the digest text the table holds instead
};

// Writes the package to path; false with *error when it cannot.
bool writePackage(const PackageSpec &spec, const QString &path, QString *error);
