/*
 * Exports symbols of a library as picture files, either one symbol in one state or the whole
 * library in the states of stateBits. Both entry points load the shared CSymbolManager from a
 * folder, pass its symbols to ExportSymbol through WritePicture, and return 0 or 1 as an exit
 * status. Errors go to err and the closing success line goes to report, so the two can be sent to
 * different streams.
 */
#include "iconwright_shell/SymbolExport.h"

#include <filesystem>
#include <ostream>

#include <QString>

#include "iconwright_shell/StateBits.h"
#include "iconwright_shell/SymbolPicture.h"
#include "sketchery/CSymbol.h"
#include "sketchery/CSymbolManager.h"

namespace {

std::string StateNames() {
    std::string names;
    for (const StateBit& state : stateBits) {
        names += (names.empty() ? "\"" : ", \"") + std::string(state.text) + "\"";
    }
    return names;
}

// Loads into the one shared manager, so the pointer is not the caller's to delete. Null means the
// reason has already been written to err.
CSymbolManager* LoadLibrary(const std::string& folder, std::ostream& err) {
    CSymbolManager* library = CSymbolManager::Instance();
    library->SetFilePath(folder);
    if (!library->Load()) {
        err << "iconwright: cannot load the symbol library in " << folder << ": " << library->GetLastError()
            << "\n";
        return nullptr;
    }
    return library;
}

bool WritePicture(CSymbol& symbol, int state, const std::string& path, int size, std::ostream& err) {
    std::string error;
    if (!ExportSymbol(symbol, state, path, size, error)) {
        err << "iconwright: " << error << "\n";
        return false;
    }
    return true;
}

} // namespace

// Compares without regard to case, so "alarm" finds "Alarm". The result 0 means that no name
// matched.
int StateBitByName(const std::string& name) {
    for (const StateBit& state : stateBits) {
        if (QString::fromStdString(name).compare(QString::fromUtf8(state.text), Qt::CaseInsensitive) == 0) {
            return state.value;
        }
    }
    return 0;
}

int ExportOneSymbol(const std::string& libraryFolder, unsigned id, const std::string& stateName,
                    const std::string& out, int size, std::ostream& report, std::ostream& err) {
    // The name is checked before the library is loaded, so a mistyped state is reported without
    // that work.
    const int state = StateBitByName(stateName);
    if (state == 0) {
        err << "iconwright: unknown state \"" << stateName << "\"; the states are " << StateNames() << "\n";
        return 1;
    }
    CSymbolManager* library = LoadLibrary(libraryFolder, err);
    if (!library) {
        return 1;
    }
    CSymbol* symbol = library->FindSymbol(id);
    if (!symbol) {
        err << "iconwright: no symbol with id " << id << " in the symbol library in " << libraryFolder
            << "\n";
        return 1;
    }
    if (!WritePicture(*symbol, state, out, size, err)) {
        return 1;
    }
    report << "picture written to " << out << "\n";
    return 0;
}

int ExportAllSymbols(const std::string& libraryFolder, const std::string& folder, const std::string& format,
                     int size, std::ostream& report, std::ostream& err) {
    CSymbolManager* library = LoadLibrary(libraryFolder, err);
    if (!library) {
        return 1;
    }
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    // The error code is tested, not the return value, because create_directories also returns
    // false when the folder already exists.
    if (failure) {
        err << "iconwright: cannot make the folder " << folder << ": " << failure.message() << "\n";
        return 1;
    }
    const int written = ExportSymbols(library->GetSymbols(), folder, format, size, err);
    // ExportSymbols has already written its reason to err; a count of 0 from an empty library
    // still counts as success.
    if (written < 0) {
        return 1;
    }
    report << written << " pictures written to " << folder << "\n";
    return 0;
}

int ExportSymbols(const std::vector<std::unique_ptr<CSymbol>>& symbols, const std::string& folder,
                  const std::string& format, int size, std::ostream& err) {
    int written = 0;
    for (const auto& symbol : symbols) {
        for (const StateBit& state : stateBits) {
            // For example, id 12 with the state text "general" and the format "png" gives
            // 12-general.png.
            const std::string name = std::to_string(symbol->GetObjectID()) + "-" + state.text + "." + format;
            if (!WritePicture(*symbol, state.value, (std::filesystem::path(folder) / name).string(), size,
                              err)) {
                // The first failure ends the export; pictures written before it stay in the
                // folder.
                return -1;
            }
            ++written;
        }
    }
    return written;
}
