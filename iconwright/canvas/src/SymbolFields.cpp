/*
 * Reads a symbol's name, origin size and glue points into one plain value and writes them back to
 * a symbol.
 */
#include "iconwright_canvas/SymbolFields.h"

#include "sketchery/CSymbol.h"

SymbolFields SymbolFields::Of(const CSymbol& symbol) {
    return {symbol.GetName(), symbol.GetOriginWidth(), symbol.GetOriginHeight(), symbol.GetGluePoints()};
}

void SymbolFields::ApplyTo(CSymbol& symbol) const {
    symbol.SetName(name);
    symbol.SetOriginWidth(width);
    symbol.SetOriginHeight(height);
    symbol.SetGluePoints(gluePoints);
}
