#pragma once

#include <cstddef>
#include <random>
#include <string>

namespace testsupport {

// `size` bytes that look random, the same for the same size (a pack body that compresses badly).
inline std::string RandomBytes(std::size_t size) {
    std::mt19937 random(static_cast<unsigned>(size));
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random());
    }
    return bytes;
}

} // namespace testsupport
