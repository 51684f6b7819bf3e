#pragma once

#include <string>

// Codes (ME-PIN, SIM PIN, PUK), the APN user name and the APN password never reach a log in
// the clear. maskSecrets returns the text with the secret parameters of every secret-carrying
// command replaced by "****" (inside their quotes when quoted); all other text is returned
// unchanged.
//
// It follows the AT syntax rather than fixed spellings: several commands on one line (after
// ";", or an extended command straight after a basic one as in "ATE0+CPIN=1234"), blanks
// around "=", any letter case, "+" or "^" before the name, quoted or unquoted parameters and
// selectors. A line end ("\r" or "\n") ends every command, so nothing is masked across it; an
// echoed command inside an answer is masked like a sent one. One pass over the text: linear
// in its length. The bytes sent to the device are never changed by this.
//
// Secret parameters (0 = first after "="):
//   CPIN, ^CPIN    all                AT+CPIN="<PIN>" / AT^CPIN="<PUK>","<new PIN>"
//   CLCK           2                  AT+CLCK="SC",<mode>,"<PIN>"
//   CPWD           1 and 2            AT+CPWD="SC","<old>","<new>"
//   DEVLOCK        2                  AT^DEVLOCK=1,<op>,"<ME-PIN>"[,...]
//   MGOP newpincode   1 onwards       AT+MGOP=newpincode,<PIN>
//   MGOP profile      4 and 5         AT+MGOP=profile,<id>,<name>,<apn>,<user>,<password>,
//                                     <auth>,<ip type>,<sim>
// The MGOP forms are masked in answers too ("+MGOP: profile,...").
//
// The profile is masked by its own layout, whatever its texts hold (a ";", a quote or a comma
// in a name, APN, user name or password): its parameters run to the line end, and everything
// from the user name to the password, the fields just before the three numbers that end it,
// becomes "****,****". A profile that does not end in three numbers is masked from the user
// name to the line end.
std::string maskSecrets(const std::string &text);

// The same for text as Qt's debug stream printed it: a QByteArray or a QString comes out
// quoted, its quotes, backslashes, line ends and other control characters escaped
// ("AT+CPIN=\"1234\"\r\n"), where maskSecrets alone would see one quoted string and no
// command. The quoted strings are read back first; the secrets are found in what was printed
// and only their characters are replaced, so the rest stays as it was printed. Text outside
// quotes is masked as by maskSecrets.
std::string maskSecretsInDebugText(const std::string &text);
