#pragma once

#include <cstdio>
#include <cstdlib>

// A property of a fuzz target: when it does not hold, the input is a finding. Prints where and why and
// aborts, so that libFuzzer keeps the input and the corpus replay fails on it.
#define FUZZ_CHECK(cond, why)                                                                                \
    do {                                                                                                     \
        if (!(cond)) {                                                                                       \
            std::fprintf(stderr, "%s:%d: property failed: %s (%s)\n", __FILE__, __LINE__, why, #cond);       \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (0)
