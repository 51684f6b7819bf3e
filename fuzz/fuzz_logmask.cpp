// maskSecrets and maskSecretsInDebugText on any text, with the properties that hold whatever
// they mask.
//
// The input as it is: masking twice changes nothing more; the line ends stay where they are;
// text without "+" or "^" comes back unchanged, and so does each line with no "=" or ":" after
// its first "+" or "^" (no command there sets or answers anything).
//
// Lines built from the input, its pieces between NUL bytes taken as a profile's name, APN,
// user name and password, and its bytes choosing code-carrying commands: no code and no user
// name or password reaches the output, whatever the texts hold (a line end or a comma, which
// no field can hold, excepted): neither as the run log masks the line, nor as the update log
// masks it after Qt's debug stream printed it as a QByteArray or a QString. The profile
// command and answer come out exactly as built, with "****,****" for the user name and
// password.
#include "device/logmask.h"
#include "fuzz/fuzzcheck.h"

#include <QByteArray>
#include <QDebug>
#include <QString>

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

// Secrets in the built lines are made of this letter, which nothing else in them holds.
constexpr char kSecret = 'Q';

std::vector<std::string> piecesOf(const std::string &text)
{
    std::vector<std::string> out(1);
    for (const char c : text) {
        if (c == '\0')
            out.emplace_back();
        else
            out.back() += c;
    }
    out.resize(out.size() < 5 ? 5 : out.size());
    return out;
}

// A profile text field from the input: without the characters no field can hold.
std::string fieldText(const std::string &piece)
{
    std::string out;
    for (const char c : piece) {
        if (!isLineEnd(c) && c != ',')
            out += c;
    }
    return out;
}

std::string withoutSecretLetter(const std::string &text)
{
    std::string out;
    for (const char c : text) {
        if (c != kSecret)
            out += c;
    }
    return out;
}

// A user name or password of the secret letter, keeping the input's characters that could
// mislead a reader of the line (quotes, semicolons, backslashes, blanks, command characters).
std::string secretText(const std::string &piece)
{
    std::string out;
    for (const char c : fieldText(piece))
        out += std::string(";\"\\ '+^=:").find(c) == std::string::npos ? kSecret : c;
    return out + kSecret;
}

// The line as it reaches each log: the run log masks it as it is; the update log masks it as
// Qt's debug stream printed it, as a QByteArray and as a QString.
std::vector<std::string> maskedForms(const std::string &line)
{
    const QByteArray bytes = QByteArray::fromStdString(line);
    QString asBytes;
    QDebug(&asBytes) << bytes;
    QString asText;
    QDebug(&asText) << QString::fromUtf8(bytes);
    return {maskSecrets(line), maskSecretsInDebugText(asBytes.toStdString()),
            maskSecretsInDebugText(asText.toStdString()), maskSecretsInDebugText(line)};
}

void checkNoSecret(const std::string &line)
{
    for (const std::string &masked : maskedForms(line))
        FUZZ_CHECK(masked.find(kSecret) == std::string::npos);
}

void checkProfile(const std::vector<std::string> &pieces, std::uint8_t choice)
{
    const std::string numbers = std::string(",") + char('0' + choice % 3) + ','
                                + char('0' + choice / 3 % 3) + ',' + char('1' + choice / 9 % 2);
    const std::string name = fieldText(pieces[0]);
    const std::string apn = fieldText(pieces[1]);

    // Any user name and password: the line comes out with exactly those two masked.
    const std::string command = "AT+MGOP=profile,1," + name + ',' + apn + ',';
    const std::string user = fieldText(pieces[2]);
    const std::string password = fieldText(pieces[3]);
    FUZZ_CHECK(maskSecrets(command + user + ',' + password + numbers + "\r\n")
               == command + "****,****" + numbers + "\r\n");
    const std::string answer = "\r\n+MGOP: profile,1," + name + ',' + apn + ',';
    FUZZ_CHECK(maskSecrets(answer + user + ',' + password + numbers + "\r\n\r\nOK\r\n")
               == answer + "****,****" + numbers + "\r\n\r\nOK\r\n");

    // In every log, printed or not.
    const std::string plainName = withoutSecretLetter(name);
    const std::string plainApn = withoutSecretLetter(apn);
    const std::string secretUser = secretText(pieces[2]);
    const std::string secretPassword = secretText(pieces[3]);
    checkNoSecret("at+mgop=profile,1," + plainName + ',' + plainApn + ',' + secretUser + ','
                  + secretPassword + numbers + "\r\n");
    checkNoSecret("\r\n+MGOP: profile,1," + plainName + ',' + plainApn + ',' + secretUser + ','
                  + secretPassword + numbers + "\r\n\r\nOK\r\n");
}

std::string code(std::uint8_t choice)
{
    const std::string digits(1 + choice % 8, kSecret);
    return choice & 0x08 ? '"' + digits + '"' : digits;
}

// Commands that carry codes, chosen and chained by the input's bytes.
void checkCodes(const std::string &text, const std::string &secretUser,
                const std::string &secretPassword)
{
    std::string line = "AT";
    for (std::size_t i = 0; i < text.size() && i < 12; ++i) {
        const auto choice = static_cast<std::uint8_t>(text[i]);
        if (i > 0)
            line += ';';
        switch (choice % 7) {
        case 0:
            line += "+CPIN=" + code(choice >> 3);
            break;
        case 1:
            line += "^CPIN=" + code(choice >> 3) + ',' + code(choice >> 4);
            break;
        case 2:
            line += "+CLCK=\"SC\",1," + code(choice >> 3);
            break;
        case 3:
            line += "+CPWD=\"SC\"," + code(choice >> 3) + ',' + code(choice >> 4);
            break;
        case 4:
            line += "^DEVLOCK=1,1," + code(choice >> 3) + ",0,5";
            break;
        case 5:
            line += "+MGOP=newpincode," + code(choice >> 3);
            break;
        default:
            line +=
                "+MGOP=profile,2,home,apn.example," + secretUser + ',' + secretPassword + ",1,2,2";
            break;
        }
    }
    checkNoSecret(line + "\r\n");
    checkNoSecret(line + "\r\r\nOK\r\n");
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

    const std::vector<std::string> pieces = piecesOf(text);
    checkProfile(pieces, size > 0 ? data[0] : 0);
    checkCodes(pieces[4], secretText(pieces[2]), secretText(pieces[3]));
    return 0;
}
