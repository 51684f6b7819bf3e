#pragma once

#include "platform/portaccess.h"

#include <QByteArray>
#include <QString>

// An event text for the Home page's information line, kept as what happened rather than as
// words in one language: the line can then be shown again in the other language the moment
// the user switches. Four kinds:
//
//     // a text of the translation files (marked for lupdate), with the value of its %1
//     InfoMessage::translated("Network", QT_TRANSLATE_NOOP("Network", "Network Settings Are %1."),
//                             QStringLiteral("5G"));
//     // a text built in for each language
//     InfoMessage::builtIn(QStringLiteral("AutoUpdate Setting Enable."), QStringLiteral("..."));
//     // a text shown as it stands in both languages
//     InfoMessage::plain(text);
//     // why the device's port cannot be opened, worded in the language in use
//     InfoMessage::portProblem(access);
//
// The default message is empty: the line shows nothing.
class InfoMessage
{
public:
    InfoMessage() = default;

    // source is looked up in context through the translators installed at the time the
    // message is shown.
    static InfoMessage translated(const char *context, const char *source);
    // The same, with the value that fills its %1.
    static InfoMessage translated(const char *context, const char *source, const QString &argument);
    static InfoMessage builtIn(const QString &english, const QString &japanese);
    static InfoMessage plain(const QString &text);
    static InfoMessage portProblem(const platform::PortAccess &access);

    // The words for the language in use: english selects the built-in English text; a
    // translated text follows the translators installed now.
    QString text(bool english) const;
    bool isEmpty() const;

    // The same event: the same source (or built-in texts) and the same argument.
    bool operator==(const InfoMessage &other) const;
    bool operator!=(const InfoMessage &other) const { return !(*this == other); }

private:
    enum class Kind
    {
        Plain,
        Translated,
        BuiltIn,
        PortProblem
    };

    Kind m_kind = Kind::Plain;
    QByteArray m_context;
    QByteArray m_source;
    bool m_hasArgument = false;
    QString m_argument;
    QString m_english; // Plain: the text; BuiltIn, PortProblem: the English text
    QString m_japanese;
    platform::PortAccess m_access; // PortProblem
};
