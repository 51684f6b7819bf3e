#pragma once

#include <string>

// Codes (ME-PIN, SIM PIN, PUK) never reach the run log in the clear. maskSecrets returns
// the text with every code of a code-carrying command replaced by "****"; other text is
// returned unchanged. Works line by line, so an echoed command inside an answer is masked
// too. The bytes sent to the device are never changed by this.
std::string maskSecrets(const std::string &text);
