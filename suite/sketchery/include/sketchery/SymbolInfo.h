#pragma once

// One device type of the symbol library: a 4-byte type code followed by its display name (44 bytes in all).
struct SYMBOLINFO {
    int nType;
    char szName[40];
};

// Number of device types in gSymbolInfo.
inline constexpr int kSymbolTypeCount = 24;

// The device types in display order; row i of every type list shows entry i.
extern const SYMBOLINFO gSymbolInfo[kSymbolTypeCount];

// The entry whose type code is nType; nullptr when no entry has that code.
const SYMBOLINFO* FindSymbolInfo(int nType);
