#pragma once

#include <string>
#include <vector>

#include <ui/Point.h>

class CSymbol;

// The parts of a symbol outside its drawing objects that editing changes: name, canvas size and glue points.
struct SymbolFields {
    std::string name;
    short width = 0;
    short height = 0;
    std::vector<ui::Point> gluePoints;

    // The fields of symbol as they are now.
    static SymbolFields Of(const CSymbol& symbol);
    // Gives symbol these fields.
    void ApplyTo(CSymbol& symbol) const;

    friend bool operator==(const SymbolFields&, const SymbolFields&) = default;
};
