#pragma once

#include <cstdio>

// Prints one figure beside its reference, the same way in every benchmark program:
//   <what>: ours / reference = R (goal <= G: met)
//     reference: <what the reference does>
// ours and reference are times (or any cost, lower is better); nothing is printed when one is missing.
inline void PrintRatio(const char* what, double ours, double reference, double goal,
                       const char* referenceDoes) {
    if (ours <= 0 || reference <= 0) {
        std::printf("%s: not measured\n", what);
        return;
    }
    const double ratio = ours / reference;
    std::printf("%s: ours / reference = %.2f (goal <= %.2f: %s)\n    reference: %s\n", what, ratio, goal,
                ratio <= goal ? "met" : "missed", referenceDoes);
}
