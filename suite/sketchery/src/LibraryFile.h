#pragma once

#include <memory>
#include <string>
#include <vector>

class CSymbol;

// Reading and writing the library file (internal to Sketchery).
namespace sketchery {

using SymbolList = std::vector<std::unique_ptr<CSymbol>>;

// Parse options of the library file: texts keep their line ends and whitespace exactly.
unsigned LibraryParseOptions();

// Reads the whole file at path into symbols; false with a reason in error (symbols is then unspecified).
bool ReadLibrary(const std::string& path, int version, SymbolList& symbols, std::string& error);
// The same through a parsed document alone, the way every file that is not read straight from its text
// goes; it accepts and refuses what ReadLibrary does.
bool ReadLibraryDocument(const std::string& path, int version, SymbolList& symbols, std::string& error);

// Writes symbols to path durably through its temporary file beside it, keeping the previous file as
// path + ".bak" (replaced atomically, so once a backup exists there always is one); false with a reason in
// error, the file at path then untouched.
bool WriteLibrary(const std::string& path, int version, const SymbolList& symbols, std::string& error);

} // namespace sketchery
