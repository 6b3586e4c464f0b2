#pragma once

#include <memory>
#include <vector>

#include "iconwright_canvas/SymbolFields.h"

class CDrawObject;
class CSymbol;

// A symbol as it was when an edit began, for the edit to be compared with afterwards: its objects in draw
// order, each with a copy of its contents and its deleted and selected flags, and its other fields.
class SymbolSnapshot {
public:
    // Copies what symbol holds now.
    explicit SymbolSnapshot(const CSymbol& symbol);
    SymbolSnapshot(SymbolSnapshot&&) noexcept;
    SymbolSnapshot& operator=(SymbolSnapshot&&) noexcept;
    ~SymbolSnapshot();

    struct Entry {
        CDrawObject* object;               // the object in the symbol
        std::unique_ptr<CDrawObject> copy; // its contents at the time
        bool deleted;
        bool selected;
    };
    std::vector<Entry> objects;
    SymbolFields fields;
};
