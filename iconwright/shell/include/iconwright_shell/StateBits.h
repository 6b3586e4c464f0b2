#pragma once

// One row of the state selection box: its text and item value (row i carries 1 << i).
struct StateBit {
    const char* text;
    int value;
};

// Number of display states.
inline constexpr int kStateCount = 13;

// The display states in the order of the state selection box.
inline constexpr StateBit stateBits[kStateCount] = {
    {"general", 0x0001},    {"active", 0x0002},   {"source", 0x0004},     {"destination", 0x0008},
    {"constraint", 0x0010}, {"check ok", 0x0020}, {"check fail", 0x0040}, {"neighbor", 0x0080},
    {"up", 0x0100},         {"down", 0x0200},     {"unstable", 0x0400},   {"q-note", 0x0800},
    {"Alarm", 0x1000},
};
