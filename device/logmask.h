#pragma once

#include <string>

// Codes (ME-PIN, SIM PIN, PUK) and the APN password never reach a log in the clear.
// maskSecrets returns the text with the secret parameters of every secret-carrying command
// replaced by "****" (inside their quotes when quoted); all other text is returned unchanged.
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
//   MGOP profile      5 (password)    AT+MGOP=profile,<id>,<name>,<apn>,<user>,<password>,...
// The MGOP forms are masked in answers too ("+MGOP: profile,...").
std::string maskSecrets(const std::string &text);
