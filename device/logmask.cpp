#include "device/logmask.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

constexpr const char *kMask = "****";

// A command that carries codes, and which of its comma-separated arguments are codes.
struct SecretCommand
{
    const char *prefix;    // upper case, up to and including "="
    const char *selector;  // first argument that must match (upper case), or nullptr
    int firstCode;         // index of the first code argument
    int lastCode;          // index of the last code argument, -1 for "all that follow"
};

const SecretCommand kSecretCommands[] = {
    {"AT^DEVLOCK=", nullptr, 2, 2},        // AT^DEVLOCK=1,<op>,"<ME-PIN>"[,...]
    {"AT+CLCK=", nullptr, 2, 2},           // AT+CLCK="SC",<mode>,"<PIN>"
    {"AT+CPWD=", nullptr, 1, 2},           // AT+CPWD="SC","<old>","<new>"
    {"AT^CPIN=", nullptr, 0, -1},          // AT^CPIN="<PIN>" or "<PUK>","<new PIN>"
    {"AT+CPIN=", nullptr, 0, -1},          // AT+CPIN="<PIN>" or "<PUK>","<new PIN>"
    {"AT+MGOP=", "NEWPINCODE", 1, -1},     // AT+MGOP=newpincode,<PIN>
};

std::string upper(const std::string &text)
{
    std::string out = text;
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

std::string trimmed(const std::string &text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

struct Span
{
    std::size_t begin;
    std::size_t end;
};

// Splits the arguments that start at from into spans, honouring double quotes; the
// arguments end at the end of the line, a carriage return or a ';'.
std::vector<Span> argumentSpans(const std::string &line, std::size_t from)
{
    std::vector<Span> spans;
    std::size_t begin = from;
    bool quoted = false;
    std::size_t i = from;
    for (; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == '\r' || c == ';')) {
            break;
        } else if (!quoted && c == ',') {
            spans.push_back({begin, i});
            begin = i + 1;
        }
    }
    spans.push_back({begin, i});
    return spans;
}

std::string maskLine(std::string line)
{
    for (const SecretCommand &secret : kSecretCommands) {
        std::size_t searchFrom = 0;
        for (;;) {
            const std::string up = upper(line);
            const std::size_t at = up.find(secret.prefix, searchFrom);
            if (at == std::string::npos)
                break;
            const std::size_t argsFrom = at + std::string(secret.prefix).size();
            std::vector<Span> spans = argumentSpans(line, argsFrom);
            searchFrom = argsFrom;
            if (secret.selector
                && upper(trimmed(line.substr(spans[0].begin, spans[0].end - spans[0].begin)))
                       != secret.selector) {
                continue;
            }
            const int last = secret.lastCode < 0 ? static_cast<int>(spans.size()) - 1
                                                 : secret.lastCode;
            // Replace from the back so the earlier spans stay valid.
            for (int index = std::min(last, static_cast<int>(spans.size()) - 1);
                 index >= secret.firstCode; --index) {
                Span s = spans[static_cast<std::size_t>(index)];
                const std::string field = line.substr(s.begin, s.end - s.begin);
                const auto open = field.find('"');
                const auto close = field.rfind('"');
                if (open != std::string::npos && close != open) {
                    s = {s.begin + open + 1, s.begin + close};
                }
                line.replace(s.begin, s.end - s.begin, kMask);
            }
        }
    }
    return line;
}

} // namespace

std::string maskSecrets(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const bool lastLine = end == std::string::npos;
        if (lastLine)
            end = text.size();
        out += maskLine(text.substr(start, end - start));
        if (!lastLine)
            out += '\n';
        start = end + 1;
    }
    return out;
}
