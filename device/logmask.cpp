#include "device/logmask.h"

#include <cctype>
#include <cstring>
#include <vector>

namespace {

constexpr const char *kMask = "****";
constexpr int kAllFollowing = -1;

// A command that carries secrets: its name (upper case, without "+" or "^"), the selector its
// first parameter must hold (nullptr for none), and which parameters are secret.
struct SecretCommand
{
    const char *name;
    const char *selector;
    int firstSecret;
    int lastSecret; // kAllFollowing: every parameter from firstSecret on
    bool inAnswers; // also after ":" (the device's answer line names the same fields)
};

const SecretCommand kSecretCommands[] = {
    {"CPIN", nullptr, 0, kAllFollowing, false},
    {"CLCK", nullptr, 2, 2, false},
    {"CPWD", nullptr, 1, 2, false},
    {"DEVLOCK", nullptr, 2, 2, false},
    {"MGOP", "NEWPINCODE", 1, kAllFollowing, true},
    {"MGOP", "PROFILE", 5, 5, true},
};

// The longest name of the table: longer names are skipped without a lookup.
constexpr std::size_t kLongestName = 7;

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool equalsUpper(const std::string &text, std::size_t begin, std::size_t end, const char *upper)
{
    const std::size_t length = std::strlen(upper);
    if (end - begin != length)
        return false;
    for (std::size_t i = 0; i < length; ++i) {
        if (std::toupper(static_cast<unsigned char>(text[begin + i])) != upper[i])
            return false;
    }
    return true;
}

struct Span
{
    std::size_t begin;
    std::size_t end;
};

// The parameter [begin, end) without its surrounding blanks and quotes. Only a pair of quotes
// is kept out of the value: a parameter like "12"34 is masked whole, since a quote left open in
// the masked text would join the rest of the line to it when the text is masked again.
Span valueOf(const std::string &text, Span field)
{
    while (field.begin < field.end && isBlank(text[field.begin]))
        ++field.begin;
    while (field.end > field.begin && isBlank(text[field.end - 1]))
        --field.end;
    if (field.end - field.begin >= 2 && text[field.begin] == '"' && text[field.end - 1] == '"') {
        ++field.begin;
        --field.end;
    }
    return field;
}

bool isSecret(const SecretCommand &command, int index)
{
    return index >= command.firstSecret
           && (command.lastSecret == kAllFollowing || index <= command.lastSecret);
}

class Masker
{
public:
    explicit Masker(const std::string &text) : in(text) { out.reserve(text.size()); }

    std::string run()
    {
        bool quoted = false;
        std::size_t i = 0;
        while (i < in.size()) {
            const char c = in[i];
            if (isLineEnd(c)) {
                quoted = false;
            } else if (c == '"') {
                quoted = !quoted;
            } else if (!quoted && (c == '+' || c == '^')) {
                i = command(i);
                continue;
            }
            out += c;
            ++i;
        }
        return std::move(out);
    }

private:
    // An extended command starting at its "+" or "^": copies it, masked where it carries
    // secrets, and returns where the scan goes on.
    std::size_t command(std::size_t at)
    {
        // Blanks are ignored in a command line, also between the "+" and the name.
        std::size_t nameBegin = at + 1;
        while (nameBegin < in.size() && isBlank(in[nameBegin]))
            ++nameBegin;
        std::size_t nameEnd = nameBegin;
        while (nameEnd < in.size() && isNameChar(in[nameEnd]))
            ++nameEnd;
        std::size_t next = nameEnd;
        while (next < in.size() && isBlank(in[next]))
            ++next;
        const bool set =
            next < in.size() && in[next] == '=' && !(next + 1 < in.size() && in[next + 1] == '?');
        const bool answer = next < in.size() && in[next] == ':';
        if ((!set && !answer) || nameEnd - nameBegin > kLongestName) {
            out.append(in, at, nameEnd - at);
            return nameEnd;
        }

        // The parameters run to a ";" or the line end outside quotes.
        const std::size_t paramsBegin = next + 1;
        std::vector<Span> &fields = spans;
        fields.clear();
        std::size_t begin = paramsBegin;
        std::size_t i = paramsBegin;
        bool quoted = false;
        for (; i < in.size() && !isLineEnd(in[i]); ++i) {
            const char c = in[i];
            if (c == '"') {
                quoted = !quoted;
            } else if (!quoted && c == ';') {
                break;
            } else if (!quoted && c == ',') {
                fields.push_back({begin, i});
                begin = i + 1;
            }
        }
        fields.push_back({begin, i});

        const SecretCommand *secret = lookup(nameBegin, nameEnd, fields.front(), answer);
        out.append(in, at, paramsBegin - at);
        for (std::size_t index = 0; index < fields.size(); ++index) {
            if (index > 0)
                out += ',';
            const Span field = fields[index];
            if (!secret || !isSecret(*secret, static_cast<int>(index))) {
                out.append(in, field.begin, field.end - field.begin);
                continue;
            }
            const Span value = valueOf(in, field);
            out.append(in, field.begin, value.begin - field.begin);
            out += kMask;
            out.append(in, value.end, field.end - value.end);
        }
        return i;
    }

    const SecretCommand *lookup(std::size_t nameBegin, std::size_t nameEnd, Span first,
                                bool answer) const
    {
        for (const SecretCommand &secret : kSecretCommands) {
            if (answer && !secret.inAnswers)
                continue;
            if (!equalsUpper(in, nameBegin, nameEnd, secret.name))
                continue;
            if (!secret.selector)
                return &secret;
            const Span value = valueOf(in, first);
            if (equalsUpper(in, value.begin, value.end, secret.selector))
                return &secret;
        }
        return nullptr;
    }

    const std::string &in;
    std::string out;
    std::vector<Span> spans;
};

} // namespace

std::string maskSecrets(const std::string &text)
{
    return Masker(text).run();
}
