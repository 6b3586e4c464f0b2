/*
 * Holds a symbol's state at one moment: its fields, plus a separate copy of each object in its
 * draw list, in list order.
 */
#include "iconwright_canvas/SymbolSnapshot.h"

#include "sketchery/CSymbol.h"

SymbolSnapshot::SymbolSnapshot(const CSymbol& symbol) : fields(SymbolFields::Of(symbol)) {
    const CDrawList& list = symbol.GetDrawList();
    objects.reserve(list.size());
    for (const auto& object : list) {
        std::unique_ptr<CDrawObject> copy(CDrawObject::CreateObject(object->GetType()));
        copy->CopyObject(object.get(), false);
        // The original's address stays beside the copy, so the two can be matched later.
        objects.push_back({object.get(), std::move(copy), object->IsDeleted(), object->IsSelected()});
    }
}

SymbolSnapshot::SymbolSnapshot(SymbolSnapshot&&) noexcept = default;

SymbolSnapshot& SymbolSnapshot::operator=(SymbolSnapshot&&) noexcept = default;

SymbolSnapshot::~SymbolSnapshot() = default;
