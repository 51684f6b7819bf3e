/*
 * Builds Home-page information messages that keep their source rather than fixed words, and turns
 * them into text only when shown. Each factory sets the kind and just the fields that kind reads;
 * text() and isEmpty() switch on that kind. A translated message is looked up through
 * QCoreApplication::translate on every call, so a language switch changes what it shows without
 * rebuilding it. A port problem keeps its access record and is worded again each time.
 */
#include "pages/common/infomessage.h"

#include "device/portproblem.h"

#include <QCoreApplication>

InfoMessage InfoMessage::translated(const char *context, const char *source)
{
    InfoMessage message;
    message.m_kind = Kind::Translated;
    message.m_context = context;
    message.m_source = source;
    return message;
}

InfoMessage InfoMessage::translated(const char *context, const char *source,
                                    const QString &argument)
{
    // Builds on the one-argument factory, so both overloads set the kind and the looked-up texts
    // the same way.
    InfoMessage message = translated(context, source);
    message.m_hasArgument = true;
    message.m_argument = argument;
    return message;
}

InfoMessage InfoMessage::builtIn(const QString &english, const QString &japanese)
{
    InfoMessage message;
    message.m_kind = Kind::BuiltIn;
    message.m_english = english;
    message.m_japanese = japanese;
    return message;
}

// The kind stays at its default, Plain, so text() returns this text whatever language is asked
// for.
InfoMessage InfoMessage::plain(const QString &text)
{
    InfoMessage message;
    message.m_english = text;
    return message;
}

InfoMessage InfoMessage::portProblem(const platform::PortAccess &access)
{
    InfoMessage message;
    message.m_kind = Kind::PortProblem;
    message.m_access = access;
    // The English wording is stored only so that isEmpty() and operator== have text to look at;
    // text() words the access again instead.
    message.m_english = PortProblem::describe(access, PortProblem::Language::English);
    return message;
}

QString InfoMessage::text(bool english) const
{
    switch (m_kind) {
    case Kind::Plain:
        return m_english;
    case Kind::BuiltIn:
        return english ? m_english : m_japanese;
    case Kind::PortProblem:
        // Worded by the translators installed now, like a translated text.
        return PortProblem::describe(m_access, PortProblem::Language::Translated);
    case Kind::Translated:
        break;
    }
    const QString words = QCoreApplication::translate(m_context.constData(), m_source.constData());
    // Only %1 is filled.
    return m_hasArgument ? words.arg(m_argument) : words;
}

bool InfoMessage::isEmpty() const
{
    switch (m_kind) {
    case Kind::Plain:
        return m_english.isEmpty();
    case Kind::BuiltIn:
        return m_english.isEmpty() && m_japanese.isEmpty();
    case Kind::PortProblem:
        return m_english.isEmpty();
    case Kind::Translated:
        break;
    }
    return m_source.isEmpty();
}

bool InfoMessage::operator==(const InfoMessage &other) const
{
    return m_kind == other.m_kind && m_context == other.m_context && m_source == other.m_source
           && m_hasArgument == other.m_hasArgument && m_argument == other.m_argument
           && m_english == other.m_english && m_japanese == other.m_japanese;
}
