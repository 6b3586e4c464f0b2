// The symbol library: a file that is refused leaves the held library exactly as it was; an accepted one
// renders, and saves and loads again with the same symbols.
#include "support/FuzzCheck.h"
#include "support/ScratchFolder.h"

#include <sketchery/CDrawObject.h>
#include <sketchery/CSymbol.h>
#include <sketchery/CSymbolManager.h>
#include <ui/MemoryDC.h>
#include <ui/WinApp.h>

#include <QImage>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace {

// The library held before every input: one symbol with a few objects, glue points and two states.
const char* const kHeldLibrary =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<SymbolLibrary version=\"1\">\n"
    "\t<Symbol id=\"7\" type=\"101\" name=\"Held\" width=\"100\" height=\"80\" glue=\"50,0 100,40\">\n"
    "\t\t<Object kind=\"6\" fill=\"#1e5ac8\" thick=\"3\" points=\"10,10 90,70\" />\n"
    "\t\t<Object kind=\"1\" state=\"2\" line=\"#ffffff\" thick=\"4\" points=\"20,40 80,40\" />\n"
    "\t\t<Object kind=\"10\" points=\"20,50 80,70\" text=\"HELD\" font=\"-12,0,0,0,700,0,0,0,1,0,0,0,0\" "
    "face=\"DejaVu Sans\" />\n"
    "\t</Symbol>\n"
    "</SymbolLibrary>\n";

// Each use has a folder name of its own, so saving one library text does not overwrite another. A
// folder that already exists is accepted.
std::string folder(const char* name) {
    const std::string path = fuzzsupport::ScratchFolder() + name + "/";
    std::filesystem::create_directories(path);
    return path;
}

// The library's file text after a save into `where`.
std::string savedText(CSymbolManager* library, const std::string& where) {
    // The library keeps this path after the call, so a following Load reads the file just saved.
    library->SetFilePath(where);
    FUZZ_CHECK(library->Save() == 1, "cannot save the library");
    return fuzzsupport::ReadFile(library->GetLibraryFile());
}

// Needs the held file on disk; baselineText writes it before its own call.
void holdBaseline(CSymbolManager* library) {
    library->SetFilePath(folder("held"));
    FUZZ_CHECK(library->Load() == 1, "the held library does not load");
}

// The baseline is the library's own save of kHeldLibrary, not the literal, so later comparisons
// set two texts from the same writer side by side. The first call also leaves the held library
// loaded; later calls only return the text.
const std::string& baselineText() {
    static const std::string text = [] {
        CSymbolManager* library = CSymbolManager::Instance();
        fuzzsupport::WriteFile(folder("held") + CSymbolManager::kLibraryFileName, kHeldLibrary,
                               std::char_traits<char>::length(kHeldLibrary));
        holdBaseline(library);
        return savedText(library, folder("baseline"));
    }();
    return text;
}

void render(const CSymbolManager* library) {
    int found = 0;
    std::vector<CSymbol*> symbols;
    // Symbols are reached through their type, and the search stops once all are found. type is an
    // int so that it can pass 32767 and end the loop, which a short could not.
    for (int type = 0; type <= std::numeric_limits<short>::max() && found < library->GetSymbolCount();
         ++type) {
        found += library->FindSymbolList(static_cast<short>(type), symbols);
        for (const CSymbol* symbol : symbols) {
            for (int mode : {kDrawScreen, kDrawPrinter}) {
                ui::MemoryDC dc(ui::Size(48, 48));
                symbol->DrawSymbol(dc, 0.1, mode);
            }
            QImage image, mask;
            symbol->GetBitmap(nullptr, image, mask, 24);
            FUZZ_CHECK(image.width() == 24 && mask.width() == 24, "a thumbnail has the wrong size");
        }
    }
    FUZZ_CHECK(found == library->GetSymbolCount(), "a symbol has a type outside 0..32767");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ui::EnsureQApplication();
    // Called here for its side effect: the first input must find the held library loaded.
    baselineText();
    return 0;
}

// Each input starts with the held library in place. An accepted file replaces it, so that path
// loads it again at the end; the refused path relies on the library being unchanged, which it has
// just checked.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CSymbolManager* library = CSymbolManager::Instance();
    const std::string input = folder("input");
    fuzzsupport::WriteFile(input + CSymbolManager::kLibraryFileName, reinterpret_cast<const char*>(data),
                           size);
    library->SetFilePath(input);
    if (library->Load() == 0) {
        FUZZ_CHECK(!library->GetLastError().empty(), "a refused file gives no reason");
        // The baseline text was made at start-up. Were it first built here, it would reload the
        // held library and could hide a change.
        FUZZ_CHECK(savedText(library, folder("refused")) == baselineText(),
                   "a refused file changed the library");
        return 0;
    }
    render(library);
    const int count = library->GetSymbolCount();
    const std::string first = savedText(library, folder("first"));
    // The path still points to "first", so this reads back the file just saved.
    FUZZ_CHECK(library->Load() == 1, "a saved library does not load again");
    FUZZ_CHECK(library->GetSymbolCount() == count, "a saved library loads with other symbols");
    // Compares two saves instead of a save with the input, which may spell the same symbols
    // differently.
    FUZZ_CHECK(savedText(library, folder("second")) == first, "a saved library loads with other symbols");
    holdBaseline(library);
    return 0;
}
