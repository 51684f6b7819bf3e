#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// Everything the simulated device remembers, as flat named values ("imei", "sim1.pin",
// "apn.name"...). Each key has a type and a default; the table in devicestate.cpp is the
// one list of keys (tools/sim/README.md documents them).
class DeviceState
{
public:
    enum class Type
    {
        Bool,
        Int,
        String
    };

    DeviceState();

    // Takes the keys of a state file. Unknown keys and values of the wrong kind are refused
    // with a message naming the key; keys not given keep their defaults.
    bool loadJson(const QJsonObject &object, QString *error);
    QJsonObject toJson() const;

    bool has(const QString &key) const { return m_values.contains(key); }
    // Sets a key from text ("true", "42", "internet.example"); false with a message when the
    // key is unknown or the text does not fit its type or its allowed values.
    bool setFromText(const QString &key, const QString &text, QString *error);
    QString text(const QString &key) const;

    bool flag(const QString &key) const;
    int number(const QString &key) const;
    QString str(const QString &key) const;

    void setFlag(const QString &key, bool value);
    void setNumber(const QString &key, int value);
    void setStr(const QString &key, const QString &value);

    // "sim1." or "sim2." for slot 1 or 2.
    static QString simKey(int slot, const char *name);

    // Keys of the database that "at+mgop=dbget" / "dbset" reach without a state key of their
    // own (any name a dbset stored).
    QVariantMap extraDb;

private:
    struct Definition
    {
        const char *key;
        Type type;
        QVariant defaultValue;
        QStringList allowed; // empty: any value of the type
    };
    static const QList<Definition> &definitions();
    static const Definition *find(const QString &key);
    bool convert(const Definition &def, const QVariant &in, QVariant *out, QString *error) const;

    QVariantMap m_values;
};
