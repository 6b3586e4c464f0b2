// The symbol catalogue beside its references, in one run, on one type of 1 000 symbols:
//  - listing the type (every thumbnail and its mask rendered once, put into the image list and listed),
//    beside QPainter making the same thumbnails and masks and keeping them with their labels' texts in a
//    list (goal: within 1.2x); GetBitmap alone is shown beside them;
//  - repainting the list 1 000 times, scrolled to each entry in turn so that every cached thumbnail is
//    shown, beside QPainter doing the same work: the background, the same cached thumbnails at the same
//    places, a label under each, the folder buttons, the scroll arrows and the edge, drawn off-screen and
//    copied to a surface of the window's size (goal: within 1.5x).
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <malloc.h>

#include <benchmark/benchmark.h>

#include <QFontMetrics>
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
#include "support/PlainPainter.h"
#include "support/Ratio.h"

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

// What listing does, with QPainter alone: each thumbnail and mask made, kept with the label's text.
void BM_ListWithQPainter(benchmark::State& state) {
    std::vector<CSymbol*> symbols;
    CSymbolManager::Instance()->FindSymbolList(kRouter, symbols);
    struct Entry {
        QImage image, mask;
        std::string label;
    };
    std::vector<Entry> list;
    for (auto _ : state) {
        list.clear();
        for (const CSymbol* symbol : symbols) {
            Entry entry;
            ThumbnailWithQPainter(*symbol, CSymbolBar::kThumbnailSize, entry.image, entry.mask);
            entry.label = symbol->GetName() + " 01";
            list.push_back(std::move(entry));
        }
        benchmark::DoNotOptimize(list.data());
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

// What the list shows at each scroll position: the thumbnails and their labels, and where they go.
struct Shown {
    std::vector<std::pair<QImage, QPoint>> pictures;
};

// A label as the reference draws it: the text centred in the inside width, cut to the text's box.
QImage LabelWithQPainter(const std::string& text, int width, const QColor& background) {
    const QFont font("DejaVu Sans", 9);
    const QRect box = QFontMetrics(font).boundingRect(
        QRect(0, 0, width, 1000), Qt::AlignHCenter | Qt::TextWordWrap, QString::fromStdString(text));
    QImage label(std::max(1, box.width()), std::max(1, box.height()), QImage::Format_RGB32);
    label.fill(background);
    QPainter painter(&label);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, label.width(), label.height()), Qt::AlignHCenter | Qt::TextWordWrap,
                     QString::fromStdString(text));
    return label;
}

QColor SystemColor(int index) {
    const ui::COLORREF color = ui::GetSysColor(index);
    return QColor(ui::GetRValue(color), ui::GetGValue(color), ui::GetBValue(color));
}

std::vector<Shown> ShownPages() {
    COutlookWnd& list = frame->bar.GetOutlook();
    const ui::ImageList& images = frame->bar.GetImageList();
    const ui::Rect inside = list.GetInsideRect();
    std::vector<QImage> labels;
    for (int n = 0; n < kSymbols; ++n) {
        labels.push_back(
            LabelWithQPainter(list.GetItemText(n), inside.Width(), SystemColor(ui::COLOR_BTNSHADOW)));
    }
    std::vector<Shown> shown;
    for (int i = 0; i < kSymbols; ++i) {
        list.SetFirstItem(i);
        Shown page;
        for (int n = i; n < kSymbols; ++n) {
            const ui::Rect icon = list.GetIconRect(n);
            if (icon.IsRectEmpty() || icon.top >= inside.bottom) {
                break;
            }
            page.pictures.emplace_back(images.GetImage(list.GetItemImage(n)), QPoint(icon.left, icon.top));
            const QImage& label = labels[n];
            page.pictures.emplace_back(
                label, QPoint(inside.left + (inside.Width() - label.width()) / 2, icon.bottom + 4));
        }
        shown.push_back(std::move(page));
    }
    list.SetFirstItem(0);
    return shown;
}

// A push button with its text and a scroll arrow, drawn once as the list caches them.
QImage ButtonWithQPainter(const ui::Rect& r, const char* text) {
    QImage button(std::max(1, r.Width()), std::max(1, r.Height()), QImage::Format_RGB32);
    button.fill(SystemColor(ui::COLOR_BTNFACE));
    QPainter painter(&button);
    painter.setPen(SystemColor(ui::COLOR_BTNSHADOW));
    painter.drawRect(button.rect().adjusted(0, 0, -1, -1));
    painter.setPen(SystemColor(ui::COLOR_BTNTEXT));
    painter.drawText(button.rect(), Qt::AlignCenter, text);
    return button;
}

void BM_RepaintWithQPainter(benchmark::State& state) {
    const std::vector<Shown> shown = ShownPages();
    COutlookWnd& list = frame->bar.GetOutlook();
    const QImage& surface = list.GetSurface();
    std::vector<std::pair<QImage, QPoint>> fixed;
    for (int i = 0; i < list.GetFolderCount(); ++i) {
        const ui::Rect r = list.GetFolderRect(i);
        fixed.emplace_back(ButtonWithQPainter(r, "Symbols"), QPoint(r.left, r.top));
    }
    for (const ui::Rect& r : {list.GetUpArrowRect(), list.GetDownArrowRect()}) {
        if (!r.IsRectEmpty()) {
            fixed.emplace_back(ButtonWithQPainter(r, "v"), QPoint(r.left, r.top));
        }
    }
    QImage offscreen(surface.size(), surface.format());
    QImage window(surface.size(), surface.format());
    const QColor background = SystemColor(ui::COLOR_BTNSHADOW);
    const QColor edge = SystemColor(ui::COLOR_BTNHIGHLIGHT);
    for (auto _ : state) {
        for (const Shown& page : shown) {
            QPainter painter(&offscreen);
            painter.fillRect(offscreen.rect(), background);
            for (const auto& [image, at] : page.pictures) {
                painter.drawImage(at, image);
            }
            for (const auto& [image, at] : fixed) {
                painter.drawImage(at, image);
            }
            painter.setPen(edge);
            painter.drawRect(offscreen.rect().adjusted(0, 0, -1, -1));
            painter.end();
            QPainter(&window).drawImage(0, 0, offscreen);
        }
        benchmark::DoNotOptimize(window.constBits());
    }
}

// Five repetitions of each; the ratios use the fastest, the one least disturbed by other work on the machine.
void Measured(benchmark::internal::Benchmark* b) {
    MeasuredFastest(b, 0.3);
}

} // namespace

BENCHMARK(BM_FillCatalogue)->Apply(Measured);
BENCHMARK(BM_GetBitmapAlone)->Apply(Measured);
BENCHMARK(BM_RepaintList)->Apply(Measured);
BENCHMARK(BM_ListWithQPainter)->Apply(Measured);
BENCHMARK(BM_RepaintWithQPainter)->Apply(Measured);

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
    PrintRatio("listing", reporter.Time("BM_FillCatalogue"), reporter.Time("BM_ListWithQPainter"), 1.2,
               "QPainter makes the same thumbnails and masks, kept in a list with their labels' texts");
    std::printf("    GetBitmap alone, beside the same reference: %.2f\n",
                reporter.Time("BM_GetBitmapAlone") / reporter.Time("BM_ListWithQPainter"));
    PrintRatio("1 000 list repaints", reporter.Time("BM_RepaintList"),
               reporter.Time("BM_RepaintWithQPainter"), 1.5,
               "QPainter fills the background, draws the same cached thumbnails, a label under each, the "
               "folder button, the arrows and the edge off-screen and copies the picture to a surface");
    catalogue.DestroyWindow();
    ui::PumpMessages();
    CSymbolManager::Release();
    benchmark::Shutdown();
    return 0;
}
