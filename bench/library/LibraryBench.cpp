// The symbol library beside its references, in one run:
//  - loading a library of 5 000 symbols of 20 objects each, beside parsing the same file with pugixml
//    (goal: within 1.2x on many cores, 1.5x on two);
//  - saving it, beside building the same content as a pugixml document (pugixml formatting every number)
//    and writing it with pugixml (goal: CPU time within 1.0x). The save is the durable one (temporary file,
//    fsync, backup link, rename, folder fsync) and pugixml's write is not, so the goal is on CPU time, which
//    leaves out waiting for the disk;
//  - rendering 500 symbols into 64 x 64 thumbnails through ui::DC, beside drawing the same primitives
//    straight with QPainter, and the thumbnails with their masks beside QPainter making the same picture
//    over white and the same mask (goal: within 1.5x);
//  - exporting 1 000 symbols in their 13 states as 64 x 64 PNG files, as iconwright --export-all does,
//    beside drawing the same states with QPainter into images alone (goal: within 1.3x).
// Prints "ours / reference = R" for each, and the peak memory after the runs.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <malloc.h>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <QImage>
#include <QPainter>

#include <ui/MemoryDC.h>
#include <ui/WinApp.h>

#include "sketchery/CDrawBase.h"
#include "sketchery/CDrawText.h"
#include "sketchery/CSymbol.h"
#include "sketchery/CSymbolManager.h"
#include "sketchery/SymbolInfo.h"
#include "support/Cores.h"
#include "support/MinTimeReporter.h"
#include "support/PlainPainter.h"
#include "support/Ratio.h"
#ifdef BENCH_EXPORT
#include "iconwright_shell/SymbolExport.h"
#endif

namespace {

constexpr int kSymbols = 5000;
constexpr int kObjects = 20;
constexpr int kThumbnails = 500;
constexpr int kThumbnailSize = 64;

// Parse options the library uses (texts kept exactly).
constexpr unsigned kParseOptions =
    (pugi::parse_default | pugi::parse_declaration) & ~(pugi::parse_eol | pugi::parse_wconv_attribute);

std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

std::string LibraryFile() {
    return (Folder() / CSymbolManager::kLibraryFileName).string();
}

// Object i of symbol id: kinds 1 to 10 spread over its 400 x 400 canvas, the last one in a second state.
struct ObjectSpec {
    short kind = 1;
    std::vector<QPointF> points;
    ui::COLORREF line = ui::RGB(0, 0, 0);
    ui::COLORREF fill = ui::RGB(255, 255, 255);
    int thick = 1;
    int state = 0x0001;
    std::string text;
};

ObjectSpec SpecOf(unsigned id, int i) {
    ObjectSpec spec;
    spec.kind = static_cast<short>(1 + (id + i) % 10);
    const double x = 20 + (i % 5) * 75.5, y = 20 + (i / 5) * 90.25;
    if (spec.kind == 10) {
        spec.points = {QPointF(int(x), int(y)), QPointF(int(x) + 60, int(y) + 20)};
        spec.text = "R" + std::to_string(i);
    } else {
        spec.points = {QPointF(x, y), QPointF(x + 60, y + 50)};
        if (spec.kind == 2 || spec.kind == 8 || spec.kind == 9) {
            spec.points.emplace_back(x + 10, y + 70);
        }
        spec.line = ui::RGB(i * 12, 40, 200 - i * 5);
        spec.fill = ui::RGB(250, 200, i * 10);
        spec.thick = 1 + i % 3;
    }
    if (i == kObjects - 1) {
        spec.state = 0x0002;
    }
    return spec;
}

short TypeOf(unsigned id) {
    return static_cast<short>(gSymbolInfo[id % kSymbolTypeCount].nType);
}

std::string NameOf(unsigned id) {
    return "symbol " + std::to_string(id);
}

const std::vector<QPointF> kGlue = {QPointF(200, 0), QPointF(200, 400)};

CSymbol* MakeSymbol(unsigned id) {
    auto* symbol = new CSymbol(TypeOf(id));
    symbol->SetObjectID(id);
    symbol->SetName(NameOf(id));
    for (int i = 0; i < kObjects; ++i) {
        const ObjectSpec spec = SpecOf(id, i);
        CDrawObject* object = nullptr;
        if (spec.kind == 10) {
            const QPointF a = spec.points[0], b = spec.points[1];
            object = new CDrawText(ui::Rect(int(a.x()), int(a.y()), int(b.x()), int(b.y())), 0.0, spec.text);
        } else {
            auto* shape = new CDrawBase(spec.kind);
            for (const QPointF& p : spec.points) {
                shape->AddPoint(p);
            }
            shape->SetLineColor(spec.line);
            shape->SetFillColor(spec.fill);
            shape->SetLineThick(spec.thick);
            object = shape;
        }
        symbol->AddDrawItem(object);
        object->SetState(spec.state);
    }
    for (const QPointF& p : kGlue) {
        symbol->AddGluePoint(ui::Point(int(p.x()), int(p.y())));
    }
    return symbol;
}

// The same library as a pugixml document, every number formatted by pugixml (a scratch attribute's
// set_value); point lists and colours, which pugixml has no form for, are joined from those numbers.
class PugixmlLibrary {
public:
    void Build(pugi::xml_document& document) {
        document.reset();
        pugi::xml_node declaration = document.append_child(pugi::node_declaration);
        declaration.append_attribute("version") = "1.0";
        declaration.append_attribute("encoding") = "UTF-8";
        pugi::xml_node root = document.append_child("SymbolLibrary");
        root.append_attribute("version") = CSymbolManager::kFileVersion;
        scratch = root.append_attribute("scratch");
        for (unsigned id = 1; id <= kSymbols; ++id) {
            pugi::xml_node symbol = root.append_child("Symbol");
            symbol.append_attribute("id") = id;
            symbol.append_attribute("type") = TypeOf(id);
            symbol.append_attribute("name") = NameOf(id).c_str();
            symbol.append_attribute("width") = 400;
            symbol.append_attribute("height") = 400;
            symbol.append_attribute("glue") = Points(kGlue);
            for (int i = 0; i < kObjects; ++i) {
                AppendObject(symbol, SpecOf(id, i));
            }
        }
        root.remove_attribute(scratch);
    }

private:
    void AppendObject(pugi::xml_node symbol, const ObjectSpec& spec) {
        pugi::xml_node object = symbol.append_child("Object");
        object.append_attribute("kind") = spec.kind;
        if (spec.state != 0x0001) {
            object.append_attribute("state") = spec.state;
        }
        if (spec.line != ui::RGB(0, 0, 0)) {
            object.append_attribute("line") = Color(spec.line);
        }
        if (spec.fill != ui::RGB(255, 255, 255)) {
            object.append_attribute("fill") = Color(spec.fill);
        }
        if (spec.thick != 1) {
            object.append_attribute("thick") = spec.thick;
        }
        object.append_attribute("points") = Points(spec.points);
        if (spec.kind == 10) {
            object.append_attribute("text") = spec.text.c_str();
            object.append_attribute("font") = "-16,0,0,0,400,0,0,0,1,0,0,0,0";
            object.append_attribute("face") = "DejaVu Sans";
        }
    }
    const char* Points(const std::vector<QPointF>& points) {
        text.clear();
        for (const QPointF& p : points) {
            if (!text.empty()) {
                text += ' ';
            }
            scratch.set_value(p.x());
            text += scratch.value();
            text += ',';
            scratch.set_value(p.y());
            text += scratch.value();
        }
        return text.c_str();
    }
    const char* Color(ui::COLORREF color) {
        std::snprintf(colour, sizeof colour, "#%02x%02x%02x", ui::GetRValue(color), ui::GetGValue(color),
                      ui::GetBValue(color));
        return colour;
    }

    pugi::xml_attribute scratch;
    std::string text;
    char colour[8] = {};
};

std::string PugixmlCopy() {
    return (Folder() / "pugixml-copy.xml").string();
}

void WritePugixmlLibrary() {
    pugi::xml_document document;
    PugixmlLibrary().Build(document);
    document.save_file(PugixmlCopy().c_str(), "\t", pugi::format_default, pugi::encoding_utf8);
}

void WriteBenchLibrary() {
    CSymbolManager::Release();
    CSymbolManager* library = CSymbolManager::Instance();
    library->SetFilePath(Folder().string() + "/");
    for (unsigned id = 1; id <= kSymbols; ++id) {
        library->AddSymbol(MakeSymbol(id), false);
    }
    if (!library->Save()) {
        std::fprintf(stderr, "bench-library: %s\n", library->GetLastError().c_str());
        std::exit(1);
    }
}

// Loads into an empty library, as the program does at start-up (emptying it is not timed).
void BM_LibraryLoad(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        CSymbolManager::Release();
        CSymbolManager* library = CSymbolManager::Instance();
        library->SetFilePath(Folder().string() + "/");
        state.ResumeTiming();
        if (!library->Load()) {
            state.SkipWithError(library->GetLastError().c_str());
        }
    }
    state.counters["symbols"] = CSymbolManager::Instance()->GetSymbolCount();
}

void BM_PugixmlParse(benchmark::State& state) {
    for (auto _ : state) {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_file(LibraryFile().c_str(), kParseOptions));
    }
}

void BM_LibrarySave(benchmark::State& state) {
    CSymbolManager* library = CSymbolManager::Instance();
    for (auto _ : state) {
        if (!library->Save()) {
            state.SkipWithError(library->GetLastError().c_str());
        }
    }
}

// pugixml writing a document it parsed, no numbers to format: not the reference, shown beside it.
void BM_PugixmlWriteParsed(benchmark::State& state) {
    pugi::xml_document document;
    document.load_file(LibraryFile().c_str(), kParseOptions);
    const std::string copy = PugixmlCopy();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            document.save_file(copy.c_str(), "\t", pugi::format_default, pugi::encoding_utf8));
    }
}

void BM_PugixmlBuildAndWrite(benchmark::State& state) {
    PugixmlLibrary library;
    const std::string copy = PugixmlCopy();
    for (auto _ : state) {
        pugi::xml_document document;
        library.Build(document);
        benchmark::DoNotOptimize(
            document.save_file(copy.c_str(), "\t", pugi::format_default, pugi::encoding_utf8));
    }
}

// The first kThumbnails symbols of the library as loaded.
std::vector<const CSymbol*> ThumbnailSymbols() {
    std::vector<const CSymbol*> symbols;
    for (unsigned id = 1; id <= kThumbnails; ++id) {
        symbols.push_back(CSymbolManager::Instance()->FindSymbol(id));
    }
    return symbols;
}

void BM_ThumbnailsThroughDC(benchmark::State& state) {
    const std::vector<const CSymbol*> symbols = ThumbnailSymbols();
    const double scale = double(kThumbnailSize) / 400.0;
    for (auto _ : state) {
        for (const CSymbol* symbol : symbols) {
            ui::MemoryDC dc(ui::Size(kThumbnailSize, kThumbnailSize));
            symbol->DrawSymbol(dc, scale, kDrawScreen);
            benchmark::DoNotOptimize(dc.Image().constBits());
        }
    }
}

void BM_ThumbnailsWithMask(benchmark::State& state) {
    const std::vector<const CSymbol*> symbols = ThumbnailSymbols();
    QImage image, mask;
    for (auto _ : state) {
        for (const CSymbol* symbol : symbols) {
            symbol->GetBitmap(nullptr, image, mask, kThumbnailSize);
            benchmark::DoNotOptimize(mask.constBits());
        }
    }
}

void BM_ThumbnailsWithQPainter(benchmark::State& state) {
    const std::vector<const CSymbol*> symbols = ThumbnailSymbols();
    const double scale = double(kThumbnailSize) / 400.0;
    QFont font("DejaVu Sans");
    font.setPixelSize(std::max(1, int(std::lround(16 * scale))));
    for (auto _ : state) {
        for (const CSymbol* symbol : symbols) {
            QImage image(kThumbnailSize, kThumbnailSize, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setFont(font);
            PaintPlain(painter, *symbol, scale);
            painter.end();
            benchmark::DoNotOptimize(image.constBits());
        }
    }
}

void BM_ThumbnailsAndMasksWithQPainter(benchmark::State& state) {
    const std::vector<const CSymbol*> symbols = ThumbnailSymbols();
    QImage image, mask;
    for (auto _ : state) {
        for (const CSymbol* symbol : symbols) {
            ThumbnailWithQPainter(*symbol, kThumbnailSize, image, mask);
            benchmark::DoNotOptimize(mask.constBits());
        }
    }
}

#ifdef BENCH_EXPORT
constexpr int kExportSymbols = 1000;
constexpr int kExportSize = 64;

// Symbol i for the export: two objects of kinds 1 to 10 in each of the 13 states.
std::unique_ptr<CSymbol> MakeStateSymbol(unsigned id) {
    std::unique_ptr<CSymbol> symbol(MakeSymbol(id));
    int i = 0;
    for (const auto& object : symbol->GetDrawList()) {
        object->SetState(1 << (i++ % 13));
    }
    return symbol;
}

std::vector<std::unique_ptr<CSymbol>>& ExportSet() {
    static std::vector<std::unique_ptr<CSymbol>> symbols = [] {
        std::vector<std::unique_ptr<CSymbol>> made;
        for (unsigned id = 1; id <= kExportSymbols; ++id) {
            made.push_back(MakeStateSymbol(id));
        }
        return made;
    }();
    return symbols;
}

void BM_ExportAllPng(benchmark::State& state) {
    const std::string folder = (Folder() / "export").string();
    std::filesystem::create_directories(folder);
    std::ostringstream err;
    for (auto _ : state) {
        if (ExportSymbols(ExportSet(), folder, "png", kExportSize, err) != kExportSymbols * 13) {
            state.SkipWithError(err.str().c_str());
        }
    }
}

void BM_ExportStatesWithQPainter(benchmark::State& state) {
    const double scale = double(kExportSize) / 400.0;
    QFont font("DejaVu Sans");
    font.setPixelSize(std::max(1, int(std::lround(16 * scale))));
    for (auto _ : state) {
        for (const auto& symbol : ExportSet()) {
            for (int bit = 0; bit < 13; ++bit) {
                symbol->SetActiveState(1 << bit);
                QImage image(kExportSize, kExportSize, QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::transparent);
                QPainter painter(&image);
                painter.setFont(font);
                PaintPlain(painter, *symbol, scale);
                painter.end();
                benchmark::DoNotOptimize(image.constBits());
            }
        }
    }
}
#endif

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

long PeakMemoryKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

// Five repetitions of each; the ratios use the fastest, the one least disturbed by other work on the machine.
void Measured(benchmark::internal::Benchmark* b) {
    MeasuredFastest(b, 0.3);
}

} // namespace

BENCHMARK(BM_LibraryLoad)->Apply(Measured);
BENCHMARK(BM_PugixmlParse)->Apply(Measured);
BENCHMARK(BM_LibrarySave)->Apply(Measured);
BENCHMARK(BM_PugixmlBuildAndWrite)->Apply(Measured);
BENCHMARK(BM_PugixmlWriteParsed)->Apply(Measured);
BENCHMARK(BM_ThumbnailsThroughDC)->Apply(Measured);
BENCHMARK(BM_ThumbnailsWithMask)->Apply(Measured);
BENCHMARK(BM_ThumbnailsWithQPainter)->Apply(Measured);
BENCHMARK(BM_ThumbnailsAndMasksWithQPainter)->Apply(Measured);
#ifdef BENCH_EXPORT
BENCHMARK(BM_ExportAllPng)->Apply(Measured);
BENCHMARK(BM_ExportStatesWithQPainter)->Apply(Measured);
#endif

int main(int argc, char** argv) {
    // Freed memory stays with the process from one iteration to the next, for the library and the
    // references alike. Otherwise glibc hands it back to the kernel at moments that differ between the
    // benchmarks (it depends on what ran before), and faulting 40 MB of pages in again (~25 ms) swamps
    // what is measured: pugixml's parse alone takes 11 ms or 40 ms depending on the benchmark before it.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    ui::EnsureQApplication();
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-library-XXXXXX").string();
    Folder() = mkdtemp(pattern.data());
    WriteBenchLibrary();
    WritePugixmlLibrary();
    if (ReadFile(LibraryFile()) != ReadFile(PugixmlCopy())) {
        std::fprintf(stderr, "bench-library: the pugixml reference does not write the library's bytes\n");
        return 1;
    }
    std::printf("library file: %s, %.1f MB, %d symbols of %d objects\n", LibraryFile().c_str(),
                std::filesystem::file_size(LibraryFile()) / 1e6, kSymbols, kObjects);
    benchmark::Initialize(&argc, argv);
    MinTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    const size_t cores = AllowedCores();
    std::printf("%zu cores allowed\n", cores);
    PrintRatio("load", reporter.Time("BM_LibraryLoad"), reporter.Time("BM_PugixmlParse"),
               cores <= 2 ? 1.5 : 1.2,
               "pugixml parses the same file into a document (load_file, the library's parse options)");
    PrintRatio("save, CPU time", reporter.CpuTime("BM_LibrarySave"),
               reporter.CpuTime("BM_PugixmlBuildAndWrite"), 1.0,
               "the same content built as a pugixml document, every number formatted by pugixml, and "
               "written with save_file (no fsync); same bytes as the save");
    std::printf("    wall-clock time, the save waiting for the disk: ours / reference = %.2f\n",
                reporter.Time("BM_LibrarySave") / reporter.Time("BM_PugixmlBuildAndWrite"));
    std::printf("    beside pugixml writing a document it parsed (no numbers to format), CPU time: %.2f\n",
                reporter.CpuTime("BM_LibrarySave") / reporter.CpuTime("BM_PugixmlWriteParsed"));
    PrintRatio("thumbnails", reporter.Time("BM_ThumbnailsThroughDC"),
               reporter.Time("BM_ThumbnailsWithQPainter"), 1.5,
               "QPainter draws the same primitives into a white picture, one call a shape");
    PrintRatio("thumbnails + masks", reporter.Time("BM_ThumbnailsWithMask"),
               reporter.Time("BM_ThumbnailsAndMasksWithQPainter"), 1.5,
               "QPainter draws the same primitives into a transparent picture, puts it over white and takes "
               "its alpha mask");
#ifdef BENCH_EXPORT
    PrintRatio("export PNG files", reporter.Time("BM_ExportAllPng"),
               reporter.Time("BM_ExportStatesWithQPainter"), 1.3,
               "QPainter draws the same 13 states of each symbol into images, without PNG files");
#endif
    std::printf("peak memory (VmHWM): %.1f MB\n", PeakMemoryKb() / 1024.0);
    CSymbolManager::Release();
    std::filesystem::remove_all(Folder());
    benchmark::Shutdown();
    return 0;
}
