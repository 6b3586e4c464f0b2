// The edit view's undo history: recording edits as steps, Undo and Redo with their menu texts.
#include "iconwright_canvas/CIconwrightView.h"

#include <ui/CmdUI.h>
#include <ui/Ids.h>

#include "iconwright_canvas/SymbolFields.h"
#include "sketchery/CSymbol.h"

namespace {

// "Undo Move\tCtrl+Z(&U)" for a step called Move, "Undo\tCtrl+Z(&U)" without one.
std::string HistoryItemText(const char* verb, const std::string& step, const char* keys) {
    std::string text = verb;
    if (!step.empty()) {
        text += " " + step;
    }
    return text + "\t" + keys;
}

} // namespace

void CIconwrightView::MapHistoryCommands() {
    MapCommand(ui::ID_EDIT_UNDO, [this] { Undo(); });
    MapUpdate(ui::ID_EDIT_UNDO, [this](ui::CmdUI& cmdUI) {
        cmdUI.Enable(m_pSymbol && m_history.CanUndo());
        cmdUI.SetText(HistoryItemText("Undo", m_history.UndoName(), "Ctrl+Z(&U)"));
    });
    MapCommand(ui::ID_EDIT_REDO, [this] { Redo(); });
    MapUpdate(ui::ID_EDIT_REDO, [this](ui::CmdUI& cmdUI) {
        cmdUI.Enable(m_pSymbol && m_history.CanRedo());
        cmdUI.SetText(HistoryItemText("Redo", m_history.RedoName(), "Ctrl+Y(&R)"));
    });
}

void CIconwrightView::Record(const std::string& name, const std::function<void()>& edit) {
    m_history.Begin();
    edit();
    m_history.End(name);
}

void CIconwrightView::Undo() {
    StepHistory(false);
}

void CIconwrightView::Redo() {
    StepHistory(true);
}

void CIconwrightView::StepHistory(bool bRedo) {
    if (!m_pSymbol || !(bRedo ? m_history.CanRedo() : m_history.CanUndo())) {
        return;
    }
    // Nothing may point at an object that the step takes out of the symbol.
    m_editCtrl.SelectClear();
    m_editCtrl.m_pHitObject = nullptr;
    const SymbolFields before = SymbolFields::Of(*m_pSymbol);
    const std::vector<CDrawObject*> touched = bRedo ? m_history.Redo() : m_history.Undo();
    for (CDrawObject* object : touched) {
        if (!object->IsDeleted() && object->GetState() == m_pSymbol->GetActiveState()) {
            m_editCtrl.SetObjectSelect(object, 1);
        }
    }
    m_editCtrl.DealForOutChangeSel();
    const SymbolFields after = SymbolFields::Of(*m_pSymbol);
    if (after.name != before.name || after.width != before.width || after.height != before.height) {
        // The name box sits below the canvas and shows the name the step restored.
        const std::string shown = after.name != before.name ? after.name : m_editName.GetWindowText();
        m_editName.DestroyWindow();
        LayoutCanvas();
        CreateNameBox(shown);
    }
    if (IsNameEdited()) {
        m_pSymbol->SetModified(true);
    }
    Invalidate(true);
}

void CIconwrightView::MarkStored() {
    if (!m_pSymbol) {
        return;
    }
    m_history.SetClean();
    m_pSymbol->SetModified(false);
}
