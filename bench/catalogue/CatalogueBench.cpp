// The symbol catalogue beside its references, in one run, on one type of 1 000 symbols:
//  - listing the type (every thumbnail rendered once, put into the image list and listed), per symbol,
//    beside rendering the thumbnails with CSymbol::GetBitmap alone (goal: within 1.2x);
//  - repainting the list 1 000 times, scrolled to each entry in turn so that every cached thumbnail is
//    shown, beside drawing the same cached thumbnails at the same places straight with QPainter (goal:
//    within 1.5x). The list's repaint also draws the labels, the folder button, the arrows and the edge,
//    off-screen, and copies the result to the window's surface.
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <malloc.h>

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <pierline/CCJFrameWnd.h>
#include <ui/ImageList.h>
#include <ui/Resources.h>
#include <ui/SystemMetrics.h>
#include <ui/WinApp.h>

#include "iconwright_resources/IconwrightIds.h"
#include "iconwright_resources/IconwrightResources.h"
#include "iconwright_shell/CSymbolBar.h"
#include "sketchery/CDrawBase.h"
#include "sketchery/CSymbol.h"
#include "sketchery/CSymbolManager.h"
#include "support/MinTimeReporter.h"

namespace {

constexpr int kSymbols = 1000;
constexpr short kRouter = 101;

// The catalogue in a docking frame, as the main window holds it.
class CatalogueFrame : public CCJFrameWnd {
public:
    CatalogueFrame() { m_bAutoDelete = false; }
    int OnCreate() override {
        if (CCJFrameWnd::OnCreate() == -1 ||
            !bar.Create(this, iconwright::IDW_SYMBOLBAR, "Symbol Manager", ui::Size(141, 490),
                        ui::CBRS_LEFT | ui::CBRS_GRIPPER)) {
            return -1;
        }
        EnableDockingSizeBar(ui::CBRS_ALIGN_ANY, 0);
        bar.EnableDocking(ui::CBRS_ALIGN_LEFT);
        DockSizeBar(&bar);
        bar.ShowWindow(ui::SW_SHOW);
        return 0;
    }
    CSymbolBar bar;
};

CatalogueFrame* frame = nullptr;

// Router i: a face, four arrows and a frame, as the sample routers are drawn.
CSymbol* MakeSymbol(unsigned id) {
    auto* symbol = new CSymbol(kRouter);
    symbol->SetObjectID(id);
    symbol->SetName("router " + std::to_string(id));
    const auto shape = [symbol](short kind, std::vector<QPointF> points, ui::COLORREF line,
                                ui::COLORREF fill) {
        auto* object = new CDrawBase(kind);
        for (const QPointF& p : points) {
            object->AddPoint(p);
        }
        object->SetLineColor(line);
        object->SetFillColor(fill);
        object->SetLineThick(3);
        symbol->AddDrawItem(object);
    };
    const ui::COLORREF face = ui::RGB(30, 90 + id % 100, 200);
    shape(6, {{60, 110}, {340, 290}}, ui::RGB(0, 0, 0), face);
    shape(1, {{130, 200}, {270, 200}}, ui::RGB(255, 255, 255), face);
    shape(1, {{200, 130}, {200, 270}}, ui::RGB(255, 255, 255), face);
    shape(2, {{245, 185}, {270, 200}, {245, 215}}, ui::RGB(255, 255, 255), face);
    shape(2, {{155, 185}, {130, 200}, {155, 215}}, ui::RGB(255, 255, 255), face);
    shape(3, {{20, 20}, {380, 380}}, ui::RGB(90, 90, 90), face);
    return symbol;
}

void BM_FillCatalogue(benchmark::State& state) {
    for (auto _ : state) {
        frame->bar.FillCatalogue(kRouter);
    }
    if (frame->bar.GetOutlook().GetItemCount() != kSymbols) {
        state.SkipWithError("the catalogue does not list every symbol");
    }
    state.SetItemsProcessed(state.iterations() * kSymbols);
}

void BM_GetBitmapAlone(benchmark::State& state) {
    std::vector<CSymbol*> symbols;
    CSymbolManager::Instance()->FindSymbolList(kRouter, symbols);
    QImage image, mask;
    for (auto _ : state) {
        for (const CSymbol* symbol : symbols) {
            symbol->GetBitmap(nullptr, image, mask, CSymbolBar::kThumbnailSize);
            benchmark::DoNotOptimize(mask.constBits());
        }
    }
    state.SetItemsProcessed(state.iterations() * kSymbols);
}

void BM_RepaintList(benchmark::State& state) {
    COutlookWnd& list = frame->bar.GetOutlook();
    for (auto _ : state) {
        for (int i = 0; i < kSymbols; ++i) {
            list.SetFirstItem(i);
            list.UpdateWindow();
        }
        benchmark::DoNotOptimize(list.GetSurface().constBits());
    }
    list.SetFirstItem(0);
}

// What the list shows at each scroll position: the thumbnails and where their icons go.
using Shown = std::vector<std::pair<QImage, QPoint>>;

std::vector<Shown> ShownThumbnails() {
    COutlookWnd& list = frame->bar.GetOutlook();
    const ui::ImageList& images = frame->bar.GetImageList();
    std::vector<Shown> shown;
    for (int i = 0; i < kSymbols; ++i) {
        list.SetFirstItem(i);
        Shown page;
        for (int n = i; n < kSymbols; ++n) {
            const ui::Rect icon = list.GetIconRect(n);
            if (icon.IsRectEmpty() || icon.top >= list.GetInsideRect().bottom) {
                break;
            }
            page.emplace_back(images.GetImage(list.GetItemImage(n)), QPoint(icon.left, icon.top));
        }
        shown.push_back(std::move(page));
    }
    list.SetFirstItem(0);
    return shown;
}

void BM_DrawCachedImages(benchmark::State& state) {
    const std::vector<Shown> shown = ShownThumbnails();
    const QImage& surface = frame->bar.GetOutlook().GetSurface();
    QImage target(surface.size(), surface.format());
    const ui::COLORREF shadow = ui::GetSysColor(ui::COLOR_BTNSHADOW);
    const QColor background(ui::GetRValue(shadow), ui::GetGValue(shadow), ui::GetBValue(shadow));
    for (auto _ : state) {
        for (const Shown& page : shown) {
            QPainter painter(&target);
            painter.fillRect(target.rect(), background);
            for (const auto& [image, at] : page) {
                painter.drawImage(at, image);
            }
        }
        benchmark::DoNotOptimize(target.constBits());
    }
}

void PrintRatio(const MinTimeReporter& reporter, const char* what, const char* ours, const char* reference,
                double goal) {
    const double a = reporter.Time(ours), b = reporter.Time(reference);
    if (a <= 0 || b <= 0) {
        return;
    }
    const double ratio = a / b;
    std::printf("%-40s %6.2fx  (goal %.1fx: %s)\n", what, ratio, goal, ratio <= goal ? "met" : "missed");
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

BENCHMARK(BM_FillCatalogue)->Apply(Measured);
BENCHMARK(BM_GetBitmapAlone)->Apply(Measured);
BENCHMARK(BM_RepaintList)->Apply(Measured);
BENCHMARK(BM_DrawCachedImages)->Apply(Measured);

int main(int argc, char** argv) {
    // Freed thumbnails stay with the process from one listing to the next, as they do in the program that
    // lists type after type; otherwise glibc hands the pages back to the kernel at moments that differ
    // between the benchmarks, and faulting them in again swamps what is measured.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    ui::EnsureQApplication();
    ui::AddResourceModule(IconwrightResources());
    for (unsigned id = 1; id <= kSymbols; ++id) {
        CSymbolManager::Instance()->AddSymbol(MakeSymbol(id), false);
    }
    CatalogueFrame catalogue;
    if (!catalogue.CreateFrame("catalogue", ui::Rect(0, 0, 400, 610))) {
        std::fprintf(stderr, "bench-catalogue: cannot create the catalogue window\n");
        return 1;
    }
    catalogue.ShowWindow(ui::SW_SHOWNORMAL);
    ui::PumpMessages();
    frame = &catalogue;
    frame->bar.FillCatalogue(kRouter);
    frame->bar.GetOutlook().UpdateWindow();
    benchmark::Initialize(&argc, argv);
    MinTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    const double fill = reporter.Time("BM_FillCatalogue") / kSymbols * 1000.0;
    const double render = reporter.Time("BM_GetBitmapAlone") / kSymbols * 1000.0;
    std::printf("per symbol: listing %.1f us, GetBitmap alone %.1f us\n", fill, render);
    PrintRatio(reporter, "listing / GetBitmap, per symbol", "BM_FillCatalogue", "BM_GetBitmapAlone", 1.2);
    PrintRatio(reporter, "1 000 list repaints / QPainter", "BM_RepaintList", "BM_DrawCachedImages", 1.5);
    catalogue.DestroyWindow();
    ui::PumpMessages();
    CSymbolManager::Release();
    benchmark::Shutdown();
    return 0;
}
