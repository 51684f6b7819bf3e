#pragma once

#include <cstdio>
#include <cstdlib>

// A property that must hold for every input. When it does not, the run stops with the
// property's text: libFuzzer keeps the input as a crash, and the corpus replay test fails.
[[noreturn]] inline void fuzzCheckFailed(const char *file, int line, const char *property)
{
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, property);
    std::abort();
}

#define FUZZ_CHECK(property) ((property) ? void() : fuzzCheckFailed(__FILE__, __LINE__, #property))
