#include "device/logmask.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr const char *kMask = "****";
// The profile's user name and password together, always as two fields.
constexpr const char *kTwoMasks = "****,****";
constexpr int kAllFollowing = -1;

// How a command's secret parameters are found.
enum class Layout
{
    ByIndex, // the parameters firstSecret to lastSecret, quote-aware
    Profile, // the profile's user name and password, by its layout (see logmask.h)
};

// A command that carries secrets: its name (upper case, without "+" or "^"), the selector its
// first parameter must hold (nullptr for none), and which parameters are secret.
struct SecretCommand
{
    const char *name;
    const char *selector;
    int firstSecret;
    int lastSecret; // kAllFollowing: every parameter from firstSecret on
    bool inAnswers; // also after ":" (the device's answer line names the same fields)
    Layout layout;
};

const SecretCommand kSecretCommands[] = {
    {"CPIN", nullptr, 0, kAllFollowing, false, Layout::ByIndex},
    {"CLCK", nullptr, 2, 2, false, Layout::ByIndex},
    {"CPWD", nullptr, 1, 2, false, Layout::ByIndex},
    {"DEVLOCK", nullptr, 2, 2, false, Layout::ByIndex},
    {"MGOP", "NEWPINCODE", 1, kAllFollowing, true, Layout::ByIndex},
    {"MGOP", "PROFILE", 4, 5, true, Layout::Profile},
};

// The longest name of the table: longer names are skipped without a lookup.
constexpr std::size_t kLongestName = 7;

// The profile's fields: "profile", id, name, APN, user name, password, auth, IP type, SIM.
constexpr std::size_t kProfileFields = 9;
constexpr std::size_t kProfileUser = 4;
constexpr std::size_t kProfileNumbersAtEnd = 3;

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

// [begin, end) of the text becomes `text`; begin == end inserts it.
struct Replacement
{
    std::size_t begin;
    std::size_t end;
    const char *text;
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

// A whole decimal number, blanks around it allowed.
bool isNumber(const std::string &text, Span field)
{
    const Span value = valueOf(text, field);
    if (value.begin == value.end)
        return false;
    for (std::size_t i = value.begin; i < value.end; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

bool isSecret(const SecretCommand &command, int index)
{
    return index >= command.firstSecret
           && (command.lastSecret == kAllFollowing || index <= command.lastSecret);
}

// Finds the secrets of a text: the replacements, in the order of the text and apart.
class SecretFinder
{
public:
    SecretFinder(const std::string &text, std::vector<Replacement> &found) : in(text), out(found) {}

    void run()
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
            ++i;
        }
    }

private:
    // An extended command starting at its "+" or "^": notes its secrets and returns where the
    // scan goes on.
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
        if ((!set && !answer) || nameEnd - nameBegin > kLongestName)
            return nameEnd;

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
        if (!secret)
            return i;
        // A profile with parameters after its selector; "profile" alone is the read.
        if (secret->layout == Layout::Profile)
            return fields.size() > 1 ? profile(paramsBegin) : i;
        for (std::size_t index = 0; index < fields.size(); ++index) {
            if (isSecret(*secret, static_cast<int>(index))) {
                const Span value = valueOf(in, fields[index]);
                out.push_back({value.begin, value.end, kMask});
            }
        }
        return i;
    }

    // The parameters of a profile, from its selector: every comma parts them, whatever quotes
    // or semicolons stand between. They run to the line end, or to a ";" that follows the
    // profile's three closing numbers (a command after it on the line).
    std::size_t profile(std::size_t paramsBegin)
    {
        std::vector<Span> &fields = spans;
        fields.clear();
        std::size_t begin = paramsBegin;
        std::size_t end = paramsBegin;
        for (; end < in.size() && !isLineEnd(in[end]); ++end) {
            if (in[end] == ',') {
                fields.push_back({begin, end});
                begin = end + 1;
            } else if (in[end] == ';') {
                fields.push_back({begin, end});
                if (endsInNumbers(fields))
                    break;
                fields.pop_back();
            }
        }
        if (end == in.size() || isLineEnd(in[end]))
            fields.push_back({begin, end});
        if (fields.size() <= kProfileUser)
            return end;
        if (endsInNumbers(fields)) {
            const Span &password = fields[fields.size() - kProfileNumbersAtEnd - 1];
            out.push_back({fields[kProfileUser].begin, password.end, kTwoMasks});
        } else {
            out.push_back({fields[kProfileUser].begin, end, kMask});
        }
        return end;
    }

    // The whole profile, its last three fields numbers.
    bool endsInNumbers(const std::vector<Span> &fields) const
    {
        if (fields.size() < kProfileFields)
            return false;
        for (std::size_t k = 1; k <= kProfileNumbersAtEnd; ++k) {
            if (!isNumber(in, fields[fields.size() - k]))
                return false;
        }
        return true;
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
    std::vector<Replacement> &out;
    std::vector<Span> spans;
};

std::vector<Replacement> secretsOf(const std::string &text)
{
    std::vector<Replacement> found;
    SecretFinder(text, found).run();
    return found;
}

// ---- Text as Qt's debug stream printed it ----

// One piece of the printed text: a character outside quotes, a character or escape inside
// them, or a quote that opens or closes a quoted string. [from, to) in the printed text stands
// for [decodedFrom, decodedTo) of the text read back (a quote stands for nothing).
struct Piece
{
    std::size_t from;
    std::size_t to;
    std::size_t decodedFrom;
    std::size_t decodedTo;
    bool quote;
    bool opens;
};

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The value of `digits` hexadecimal digits at `at`, or -1.
long hexNumber(const std::string &text, std::size_t at, std::size_t digits)
{
    if (at + digits > text.size())
        return -1;
    long value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const int digit = hexValue(text[at + i]);
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

void appendUtf8(std::string &out, std::uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xc0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xe0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
}

// An escape of Qt's debug stream at `at` (its backslash): its length in the printed text and
// what it stands for, appended to `decoded`. 0 when the backslash starts no escape it prints.
std::size_t readEscape(const std::string &text, std::size_t at, std::string &decoded)
{
    if (at + 1 >= text.size())
        return 0;
    switch (text[at + 1]) {
    case '"':
    case '\\':
        decoded += text[at + 1];
        return 2;
    case 'b':
        decoded += '\b';
        return 2;
    case 'f':
        decoded += '\f';
        return 2;
    case 'n':
        decoded += '\n';
        return 2;
    case 'r':
        decoded += '\r';
        return 2;
    case 't':
        decoded += '\t';
        return 2;
    case 'x': { // a byte of a QByteArray
        const long value = hexNumber(text, at + 2, 2);
        if (value < 0)
            return 0;
        decoded += static_cast<char>(value);
        return 4;
    }
    case 'u': { // a UTF-16 unit of a QString
        const long value = hexNumber(text, at + 2, 4);
        if (value < 0)
            return 0;
        appendUtf8(decoded, static_cast<std::uint32_t>(value));
        return 6;
    }
    case 'U': { // a code point of a QString
        const long value = hexNumber(text, at + 2, 8);
        if (value < 0 || value > 0x10ffff)
            return 0;
        appendUtf8(decoded, static_cast<std::uint32_t>(value));
        return 10;
    }
    default:
        return 0;
    }
}

// Reads the printed text back: the quotes dropped, the escapes inside them undone.
std::vector<Piece> readBack(const std::string &text, std::string &decoded)
{
    std::vector<Piece> pieces;
    pieces.reserve(text.size());
    bool quoted = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t decodedFrom = decoded.size();
        if (text[i] == '"') {
            pieces.push_back({i, i + 1, decodedFrom, decodedFrom, true, !quoted});
            quoted = !quoted;
            ++i;
            continue;
        }
        std::size_t length = 0;
        if (quoted && text[i] == '\\')
            length = readEscape(text, i, decoded);
        if (length == 0) {
            decoded += text[i];
            length = 1;
        }
        pieces.push_back({i, i + length, decodedFrom, decoded.size(), false, false});
        i += length;
    }
    return pieces;
}

// A mask to write at `at` in the printed text, for a secret that reaches to `end`.
struct Mark
{
    std::size_t at;
    std::size_t end;
    const char *text;
};

std::string applyReplacements(const std::string &text, const std::vector<Replacement> &found)
{
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    for (const Replacement &r : found) {
        out.append(text, at, r.begin - at);
        out += r.text;
        at = r.end;
    }
    out.append(text, at, std::string::npos);
    return out;
}

} // namespace

std::string maskSecrets(const std::string &text)
{
    return applyReplacements(text, secretsOf(text));
}

std::string maskSecretsInDebugText(const std::string &text)
{
    // The text has two readings: as it is (text the stream did not quote), and read back (the
    // quoted strings undone). A character either reading finds secret is dropped, and each
    // secret's mask written once, where it began.
    std::vector<Mark> marks;
    std::vector<bool> covered(text.size(), false);
    for (const Replacement &r : secretsOf(text)) {
        marks.push_back({r.begin, r.end, r.text});
        for (std::size_t i = r.begin; i < r.end; ++i)
            covered[i] = true;
    }

    // Read back, a secret's characters are the pieces that stand for them; the quotes all stay,
    // so the quoting stays whole. An empty secret ("") goes inside its quotes.
    std::string decoded;
    const std::vector<Piece> pieces = readBack(text, decoded);
    const std::vector<Replacement> found = secretsOf(decoded);
    std::size_t placed = 0;          // replacements given their place
    std::vector<std::size_t> markOf; // the mark of each placed replacement
    std::size_t covering = 0;        // the first replacement that may still cover a piece
    const auto placeBefore = [&](std::size_t at, std::size_t position, bool startingThere,
                                 bool emptyThere) {
        while (placed < found.size()) {
            const Replacement &r = found[placed];
            const bool there =
                r.begin == position && (startingThere || (emptyThere && r.end == r.begin));
            if (r.begin >= position && !there)
                break;
            markOf.push_back(marks.size());
            marks.push_back({at, at, r.text});
            ++placed;
        }
    };
    for (const Piece &piece : pieces) {
        if (piece.quote) {
            placeBefore(piece.from, piece.decodedFrom, false, !piece.opens);
            continue;
        }
        placeBefore(piece.from, piece.decodedFrom, true, true);
        while (covering < found.size() && found[covering].end <= piece.decodedFrom)
            ++covering;
        if (covering < found.size() && found[covering].begin < piece.decodedTo
            && piece.decodedFrom < found[covering].end) {
            // The secret's mark reaches over its pieces.
            if (covering < placed)
                marks[markOf[covering]].end = piece.to;
            for (std::size_t i = piece.from; i < piece.to; ++i)
                covered[i] = true;
        }
    }
    placeBefore(text.size(), decoded.size(), true, true);

    // Both readings usually find the same secret: its mask is written once.
    std::stable_sort(marks.begin(), marks.end(),
                     [](const Mark &a, const Mark &b) { return a.at < b.at; });
    std::string out;
    out.reserve(text.size());
    std::size_t next = 0;
    std::size_t maskedTo = 0; // the end of the last secret whose mask was written
    for (std::size_t i = 0; i <= text.size(); ++i) {
        for (; next < marks.size() && marks[next].at == i; ++next) {
            const Mark &mark = marks[next];
            const bool alreadyMasked =
                mark.end > mark.at ? mark.end <= maskedTo : mark.at < maskedTo;
            if (alreadyMasked)
                continue;
            out += mark.text;
            maskedTo = std::max(maskedTo, mark.end);
        }
        if (i < text.size() && !covered[i])
            out += text[i];
    }
    return out;
}
