// The symbol library beside its references, in one run:
//  - loading and saving a library of 5 000 symbols of 20 objects each, beside parsing and writing the same
//    file with pugixml alone (goal: within 2x);
//  - rendering 500 symbols into 64 x 64 thumbnails through ui::DC, beside drawing the same primitives
//    straight with QPainter (goal: within 1.5x);
//  - exporting 1 000 symbols in their 13 states as 64 x 64 PNG files, as iconwright --export-all does,
//    beside drawing the same states with QPainter into images alone (goal: within 1.3x).
// Prints the ratios and the peak memory after the runs. The library's save is the durable one (temporary
// file, fsync, backup link, rename, folder fsync) against pugixml writing the parsed document to a file
// without fsync, so its ratio is also given on CPU time, which leaves out waiting for the disk. The
// library's load reads the symbols on several threads once pugixml has parsed the file.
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
#include "support/MinTimeReporter.h"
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

// Symbol i: twenty objects of kinds 1 to 10 spread over its 400 x 400 canvas, two states.
CSymbol* MakeSymbol(unsigned id) {
    auto* symbol = new CSymbol(static_cast<short>(gSymbolInfo[id % kSymbolTypeCount].nType));
    symbol->SetObjectID(id);
    symbol->SetName("symbol " + std::to_string(id));
    for (int i = 0; i < kObjects; ++i) {
        const short kind = static_cast<short>(1 + (id + i) % 10);
        const double x = 20 + (i % 5) * 75.5, y = 20 + (i / 5) * 90.25;
        CDrawObject* object = nullptr;
        if (kind == 10) {
            object = new CDrawText(ui::Rect(int(x), int(y), int(x) + 60, int(y) + 20), 0.0,
                                   std::string("R").append(std::to_string(i)));
        } else {
            auto* shape = new CDrawBase(kind);
            shape->AddPoint(QPointF(x, y));
            shape->AddPoint(QPointF(x + 60, y + 50));
            if (kind == 2 || kind == 8 || kind == 9) {
                shape->AddPoint(QPointF(x + 10, y + 70));
            }
            shape->SetLineColor(ui::RGB(i * 12, 40, 200 - i * 5));
            shape->SetFillColor(ui::RGB(250, 200, i * 10));
            shape->SetLineThick(1 + i % 3);
            object = shape;
        }
        symbol->AddDrawItem(object);
        if (i == kObjects - 1) {
            object->SetState(0x0002);
        }
    }
    symbol->AddGluePoint(ui::Point(200, 0));
    symbol->AddGluePoint(ui::Point(200, 400));
    return symbol;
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

void BM_PugixmlWrite(benchmark::State& state) {
    pugi::xml_document document;
    document.load_file(LibraryFile().c_str(), kParseOptions);
    const std::string copy = (Folder() / "pugixml-copy.xml").string();
    for (auto _ : state) {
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

// The same primitives drawn with QPainter directly: scaled points, pen, brush, one call per shape.
void PaintPlain(QPainter& painter, const CSymbol& symbol, double scale) {
    for (const auto& object : symbol.GetDrawList()) {
        if (object->GetState() != symbol.GetActiveState()) {
            continue;
        }
        const auto& shape = static_cast<const CDrawBase&>(*object);
        const ui::COLORREF line = shape.GetLineColor();
        const ui::COLORREF fill = shape.GetFillColor();
        painter.setPen(QPen(QColor(ui::GetRValue(line), ui::GetGValue(line), ui::GetBValue(line)),
                            std::max(1.0, std::round(shape.GetLineThick() * scale))));
        const short kind = shape.GetType();
        const bool filled = kind == 4 || kind == 6 || kind == 9;
        painter.setBrush(filled
                             ? QBrush(QColor(ui::GetRValue(fill), ui::GetGValue(fill), ui::GetBValue(fill)))
                             : QBrush(Qt::NoBrush));
        QPolygon points;
        for (int i = 0; i < shape.GetPointNumber(); ++i) {
            const ui::Point p = shape.GetPoint(i);
            points << QPoint(int(std::lround(p.x * scale)), int(std::lround(p.y * scale)));
        }
        const QRect box = QRect(points[0], points[1]).normalized();
        switch (kind) {
        case 1:
            painter.drawLine(points[0], points[1]);
            break;
        case 2:
            painter.drawPolyline(points);
            break;
        case 3:
        case 4:
            painter.drawRect(box);
            break;
        case 5:
        case 6:
            painter.drawEllipse(box);
            break;
        case 7:
            painter.drawArc(box, 0, 180 * 16);
            break;
        case 10:
            painter.drawText(box.topLeft() + QPoint(0, 10),
                             QString::fromStdString(static_cast<const CDrawText&>(*object).GetText()));
            break;
        default:
            painter.drawPolygon(points);
            break;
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

// Prints ours / reference on wall-clock time; with cpu, also on the CPU time of the benchmark's thread
// (which leaves out waiting for the disk).
void PrintRatio(const MinTimeReporter& reporter, const char* what, const char* ours, const char* reference,
                double goal, bool cpu = false) {
    const double a = reporter.Time(ours), b = reporter.Time(reference);
    if (a <= 0 || b <= 0) {
        return;
    }
    const double ratio = a / b;
    std::printf("%-34s %6.2fx  (goal %.1fx: %s)", what, ratio, goal, ratio <= goal ? "met" : "missed");
    const double ca = reporter.CpuTime(ours), cb = reporter.CpuTime(reference);
    if (cpu && ca > 0 && cb > 0) {
        std::printf("  CPU time %.2fx", ca / cb);
    }
    std::printf("\n");
}

// Five repetitions of each; the ratios use the fastest, the one least disturbed by other work on the machine.
void Measured(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)
        ->MinTime(0.3)
        ->Repetitions(5)
        ->ComputeStatistics(
            "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ReportAggregatesOnly(true);
}

} // namespace

BENCHMARK(BM_LibraryLoad)->Apply(Measured);
BENCHMARK(BM_PugixmlParse)->Apply(Measured);
BENCHMARK(BM_LibrarySave)->Apply(Measured);
BENCHMARK(BM_PugixmlWrite)->Apply(Measured);
BENCHMARK(BM_ThumbnailsThroughDC)->Apply(Measured);
BENCHMARK(BM_ThumbnailsWithMask)->Apply(Measured);
BENCHMARK(BM_ThumbnailsWithQPainter)->Apply(Measured);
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
    std::printf("library file: %s, %.1f MB, %d symbols of %d objects\n", LibraryFile().c_str(),
                std::filesystem::file_size(LibraryFile()) / 1e6, kSymbols, kObjects);
    benchmark::Initialize(&argc, argv);
    MinTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    PrintRatio(reporter, "load / pugixml parse", "BM_LibraryLoad", "BM_PugixmlParse", 2.0);
    PrintRatio(reporter, "save (durable) / pugixml write", "BM_LibrarySave", "BM_PugixmlWrite", 2.0, true);
    PrintRatio(reporter, "thumbnails (ui::DC) / QPainter", "BM_ThumbnailsThroughDC",
               "BM_ThumbnailsWithQPainter", 1.5);
    PrintRatio(reporter, "thumbnails + mask / QPainter", "BM_ThumbnailsWithMask", "BM_ThumbnailsWithQPainter",
               1.5);
    PrintRatio(reporter, "export PNG files / QPainter", "BM_ExportAllPng", "BM_ExportStatesWithQPainter",
               1.3);
    std::printf("peak memory (VmHWM): %.1f MB\n", PeakMemoryKb() / 1024.0);
    CSymbolManager::Release();
    std::filesystem::remove_all(Folder());
    benchmark::Shutdown();
    return 0;
}
