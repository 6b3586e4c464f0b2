#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class CSymbol;

// The display state named `name` in the state selection box ("general" ... "Alarm", ignoring case); 0 when
// there is none.
int StateBitByName(const std::string& name);

// iconwright --export: loads the library in libraryFolder and writes symbol `id` in state `stateName` to
// `out` (SVG or PNG by its ending; size as for ExportSymbol), reporting the file on `report`. 0 on success;
// 1 with a message on `err` for a library that cannot be loaded, an unknown id or state, or a file that
// cannot be written.
int ExportOneSymbol(const std::string& libraryFolder, unsigned id, const std::string& stateName,
                    const std::string& out, int size, std::ostream& report, std::ostream& err);

// iconwright --export-all: every symbol of the library in every state as <folder>/<id>-<state>.<format>
// ("svg" or "png"), the folder made when missing. 0 when every file was written; 1 with a message on
// `err` when the library cannot be loaded or a file cannot be written (the run stops there).
int ExportAllSymbols(const std::string& libraryFolder, const std::string& folder, const std::string& format,
                     int size, std::ostream& report, std::ostream& err);

// Every one of `symbols` in every state as <folder>/<id>-<state>.<format> into an existing folder; the
// number of pictures written, or -1 after a message on `err` at the first that cannot be written.
int ExportSymbols(const std::vector<std::unique_ptr<CSymbol>>& symbols, const std::string& folder,
                  const std::string& format, int size, std::ostream& err);
