// Iconwright's undo history beside its reference, in one run: 1 000 edits of a 200-object symbol (moves,
// recolouring, resizing, pasted copies, deletions, stacking order, alignment, glue points), made through the
// edit control as the view makes them,
//  - applied directly (the reference),
//  - applied and recorded as steps of the history, as the editor does,
//  - then all undone, and all redone.
// Prints the time per edit, per undo and per redo (goal: at most 5 ms each on average, given beside the
// direct edit) and the memory the 1 000 steps keep (goal: at most 50 MB).
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <malloc.h>

#include <benchmark/benchmark.h>

#include <QPointF>

#include <ui/WinApp.h>

#include "iconwright_canvas/SymbolHistory.h"
#include "sketchery/CBaseEditControl.h"
#include "sketchery/CDrawBase.h"
#include "sketchery/CDrawText.h"
#include "sketchery/CSymbol.h"
#include "support/MinTimeReporter.h"

namespace {

constexpr int kObjects = 200;
constexpr int kEdits = 1000;

// 200 objects of kinds 1 to 10 spread over a 400 x 400 canvas.
std::unique_ptr<CSymbol> MakeSymbol() {
    auto symbol = std::make_unique<CSymbol>(101);
    for (int i = 0; i < kObjects; ++i) {
        const int x = (i * 37) % 360, y = (i * 53) % 360;
        const short kind = static_cast<short>(i % 10 + 1);
        CDrawObject* object = nullptr;
        if (kind == 10) {
            object = new CDrawText(ui::Rect(x, y, x + 40, y + 16), 0.0, "port " + std::to_string(i));
        } else {
            auto* shape = new CDrawBase(kind);
            shape->AddPoint(QPointF(x, y));
            shape->AddPoint(QPointF(x + 30, y + 20));
            if (kind == 2 || kind == 8 || kind == 9) {
                shape->AddPoint(QPointF(x + 10, y + 35));
            }
            object = shape;
        }
        symbol->AddDrawItem(object);
    }
    return symbol;
}

// Edit i of the run, on objects picked across the symbol, with the step name the editor gives it.
const char* ApplyEdit(CBaseEditControl& ctrl, CSymbol& symbol, int i) {
    CDrawList& list = symbol.GetDrawList();
    CDrawObject* object = list[(i * 7919) % list.size()].get();
    CDrawObject* other = list[(i * 104729 + 1) % list.size()].get();
    ctrl.SelectClear();
    if (!object->IsDeleted()) {
        ctrl.SetObjectSelect(object, 0);
    }
    switch (i % 8) {
    case 0:
        ctrl.MoveSelect(ui::Point(3, 2), 1);
        return "Move";
    case 1:
        ctrl.ModifyContext(-1, -1, ui::RGB(i % 256, 0, 0), -1);
        if (auto* shape = dynamic_cast<CDrawBase*>(object)) {
            shape->SetLineColor(ui::RGB(i % 256, 0, 0));
        }
        return "Line Colour";
    case 2:
        object->OnAdjustRect(ui::Rect(10, 10, 60 + i % 50, 40 + i % 30), 1.0);
        return "Resize";
    case 3: {
        CDrawObject* copy = CDrawObject::CreateObject(object->GetType());
        copy->CopyObject(object, false);
        symbol.AddDrawItem(copy);
        ctrl.SetObjectSelect(copy, 0);
        ctrl.MoveSelect(ui::Point(10, 10), 1);
        return "Paste";
    }
    case 4:
        ctrl.DelSelect();
        return "Delete";
    case 5:
        ctrl.EditPosition(0);
        return "Bring to Front";
    case 6:
        if (!other->IsDeleted()) {
            ctrl.SetObjectSelect(other, 1);
        }
        ctrl.EditAlign(0);
        return "Align";
    default:
        symbol.AddGluePoint(ui::Point(i % 400, (i * 3) % 400));
        return "Add Glue Point";
    }
}

// A symbol, its edit control and its history, as the view holds them.
struct Editor {
    std::unique_ptr<CSymbol> symbol = MakeSymbol();
    CBaseEditControl ctrl;
    SymbolHistory history;
    Editor() {
        ctrl.SetSymbol(symbol.get());
        history.Reset(symbol.get());
    }
    void EditDirectly() {
        for (int i = 0; i < kEdits; ++i) {
            ApplyEdit(ctrl, *symbol, i);
        }
    }
    void EditRecorded() {
        for (int i = 0; i < kEdits; ++i) {
            history.Begin();
            history.End(ApplyEdit(ctrl, *symbol, i));
        }
    }
    // As the view does before a step: nothing selected may be taken out of the symbol.
    void Undo() {
        ctrl.SelectClear();
        history.Undo();
    }
    void Redo() {
        ctrl.SelectClear();
        history.Redo();
    }
};

size_t HeapInUse() {
    return mallinfo2().uordblks;
}

void BM_EditsDirect(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<Editor>();
        state.ResumeTiming();
        editor->EditDirectly();
        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEdits);
}

void BM_EditsRecorded(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<Editor>();
        state.ResumeTiming();
        editor->EditRecorded();
        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEdits);
}

void BM_UndoAll(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<Editor>();
        editor->EditRecorded();
        state.ResumeTiming();
        for (int i = 0; i < kEdits; ++i) {
            editor->Undo();
        }
        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEdits);
}

void BM_RedoAll(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<Editor>();
        editor->EditRecorded();
        for (int i = 0; i < kEdits; ++i) {
            editor->Undo();
        }
        state.ResumeTiming();
        for (int i = 0; i < kEdits; ++i) {
            editor->Redo();
        }
        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEdits);
}

// The heap the history's steps keep: the same edits recorded and applied directly, the difference.
double StackMegabytes() {
    const size_t start = HeapInUse();
    Editor direct;
    direct.EditDirectly();
    const size_t directUse = HeapInUse() - start;
    const size_t middle = HeapInUse();
    Editor recorded;
    recorded.EditRecorded();
    const size_t recordedUse = HeapInUse() - middle;
    std::printf("history: %d steps of %d edits recorded\n", recorded.history.Count(), kEdits);
    return (static_cast<double>(recordedUse) - static_cast<double>(directUse)) / (1024.0 * 1024.0);
}

void PrintPerEdit(const MinTimeReporter& reporter, const char* what, const char* name, double reference) {
    const double perEdit = reporter.Time(name) / kEdits; // milliseconds
    std::printf("%-22s %9.4f ms each  (goal 5 ms: %s)  %6.2fx the direct edit\n", what, perEdit,
                perEdit <= 5.0 ? "met" : "missed", reference > 0 ? perEdit / reference : 0.0);
}

// Five repetitions of each; the figures use the fastest, the one least disturbed by other work.
void Measured(benchmark::internal::Benchmark* b) {
    MeasuredFastest(b, 0.2);
}

} // namespace

BENCHMARK(BM_EditsDirect)->Apply(Measured);
BENCHMARK(BM_EditsRecorded)->Apply(Measured);
BENCHMARK(BM_UndoAll)->Apply(Measured);
BENCHMARK(BM_RedoAll)->Apply(Measured);

int main(int argc, char** argv) {
    ui::EnsureQApplication();
    const double stack = StackMegabytes();
    benchmark::Initialize(&argc, argv);
    MinTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    const double direct = reporter.Time("BM_EditsDirect") / kEdits;
    std::printf("%-22s %9.4f ms each  (the reference)\n", "direct edit", direct);
    PrintPerEdit(reporter, "recorded edit", "BM_EditsRecorded", direct);
    PrintPerEdit(reporter, "undo", "BM_UndoAll", direct);
    PrintPerEdit(reporter, "redo", "BM_RedoAll", direct);
    std::printf("%-22s %9.2f MB  (goal 50 MB: %s)\n", "memory of 1000 steps", stack,
                stack <= 50.0 ? "met" : "missed");
    benchmark::Shutdown();
    return 0;
}
