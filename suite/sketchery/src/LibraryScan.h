#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "LibraryFile.h"

// Reading the library file straight from its text (internal to Sketchery).
namespace sketchery {

// Reads the whole file at path into text, with a NUL after its size bytes, on up to threads threads; false
// when it cannot be read.
bool ReadWholeFile(const std::string& path, size_t threads, std::unique_ptr<char[]>& text, size_t& size);

// Reads a library file in the form XmlWriter writes it straight from its text, in one pass shared out
// among up to threads threads; text holds size bytes and a NUL after them and is changed in place (values
// are decoded and ended where they stand). Nothing is refused here: false says only that the text is not
// wholly in the writer's form, or that something in it would be refused, and the document reader decides.
// Any text it reads gives the symbols that the document reader gives.
bool ScanLibrary(char* text, size_t size, int version, size_t threads, SymbolList& symbols);

} // namespace sketchery
