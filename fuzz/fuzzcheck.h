#pragma once

#include <cstdio>
#include <cstdlib>

// A property that must hold for every input. When it does not, the run stops with the
// property's text: libFuzzer keeps the input as a crash, and the corpus replay test fails.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition);  \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
