// maskSecrets on any text, with the properties that hold whatever it masks: masking twice
// changes nothing more; the line ends stay where they are; text without "+" or "^" comes back
// unchanged, and so does each line with no "=" or ":" after its first "+" or "^" (no command
// there sets or answers anything).
#include "device/logmask.h"
#include "fuzz/fuzzcheck.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// The text split at every "\r" and "\n" (each ends a line of its own).
std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> out(1);
    for (const char c : text) {
        if (isLineEnd(c))
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

std::string lineEnds(const std::string &text)
{
    std::string out;
    for (const char c : text) {
        if (isLineEnd(c))
            out += c;
    }
    return out;
}

bool setsOrAnswers(const std::string &line)
{
    const std::size_t command = line.find_first_of("+^");
    return command != std::string::npos && line.find_first_of("=:", command) != std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    const std::string masked = maskSecrets(text);

    FUZZ_CHECK(maskSecrets(masked) == masked);
    FUZZ_CHECK(lineEnds(masked) == lineEnds(text));
    if (text.find_first_of("+^") == std::string::npos)
        FUZZ_CHECK(masked == text);

    const std::vector<std::string> before = lines(text);
    const std::vector<std::string> after = lines(masked);
    FUZZ_CHECK(before.size() == after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (!setsOrAnswers(before[i]))
            FUZZ_CHECK(after[i] == before[i]);
    }
    return 0;
}
