#pragma once

// What storing the symbol being edited came to. Callers only tell Cancelled from the rest.
enum class SaveOutcome {
    Done,         // stored, dropped, or nothing to store
    Cancelled,    // the user cancelled, or the store failed and the working copy was kept
    NoSymbol,     // the view holds no symbol
    NotInLibrary, // the working copy's library symbol is gone
};
