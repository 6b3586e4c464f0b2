// The symbol commands of the main frame and the one routine that writes the working copy back.
#include "iconwright_shell/CMainFrame.h"

#include <memory>
#include <string>

#include <ui/Ids.h>

#include "iconwright_canvas/CIconwrightView.h"
#include "iconwright_canvas/CSymbolPage.h"
#include "sketchery/CSymbol.h"
#include "sketchery/CSymbolManager.h"

namespace {

constexpr const char* kAskCaption = "ask";
constexpr const char* kWarnCaption = "warn";

} // namespace

// The commands that leave the edited symbol pass true for bAsk, while the Save command passes
// false and asks nothing. Callers stop on Cancelled alone, so the other outcomes let them go on.
// Object id 0 marks a symbol not yet in the library and leads to StoreNewSymbol; another id leads
// to StoreLibrarySymbol.
SaveOutcome CMainFrame::SaveCurrentSymbol(bool bAsk) {
    if (!m_pView) {
        return SaveOutcome::Done;
    }
    CSymbol* working = m_pView->GetSymbol();
    if (!working) {
        return SaveOutcome::NoSymbol;
    }
    const std::string name = m_pView->GetNameBox().GetWindowText();
    if (working->GetObjectID() == 0) {
        return StoreNewSymbol(*working, name, bAsk);
    }
    return StoreLibrarySymbol(*working, name, bAsk);
}

// After a successful save the symbol stays in the view with its new id, whereas No empties the
// view. Callers that need the view empty clear it themselves.
SaveOutcome CMainFrame::StoreNewSymbol(CSymbol& working, const std::string& name, bool bAsk) {
    if (bAsk) {
        const int answer = MessageBox("Do you need to save the new symbol?", kAskCaption, ui::MB_YESNOCANCEL);
        if (answer == ui::IDCANCEL) {
            return SaveOutcome::Cancelled;
        }
        if (answer == ui::IDNO) {
            m_pView->SetSymbol(nullptr);
            return SaveOutcome::Done;
        }
    }
    CSymbolManager* library = CSymbolManager::Instance();
    // The id is set before the copy is made, so both carry it: a highest id of 41 gives 42. It
    // goes back to 0 if AddSymbol fails.
    working.SetObjectID(library->GetMaxID() + 1);
    working.SetName(name);
    auto stored = std::make_unique<CSymbol>(0);
    *stored = working;
    stored->SetModified(false);
    // The unique_ptr keeps the copy until AddSymbol has succeeded and frees it on failure. The
    // release call below then leaves it to the library.
    if (!library->AddSymbol(stored.get(), true)) {
        MessageBox("Failed to save the modification.", std::string(), ui::MB_OK);
        // The working copy stays, still new, so that nothing drawn is lost.
        working.SetObjectID(0);
        // With bAsk a failure is reported as Cancelled, which makes OnClose and the other leaving
        // commands stay with the symbol.
        return bAsk ? SaveOutcome::Cancelled : SaveOutcome::Done;
    }
    m_pView->MarkStored();
    m_wndSymbolBar.SymbolCatalogueUpdate(CSymbolBar::kCatalogueAdd, stored.release());
    return SaveOutcome::Done;
}

SaveOutcome CMainFrame::StoreLibrarySymbol(CSymbol& working, const std::string& name, bool bAsk) {
    if (!working.IsModified()) {
        // There is nothing to store or ask, but a caller that is leaving still gets an empty view.
        if (bAsk) {
            m_pView->SetSymbol(nullptr);
        }
        return SaveOutcome::Done;
    }
    const unsigned id = working.GetObjectID();
    CSymbolManager* library = CSymbolManager::Instance();
    // Preset so that a plain Save follows the same path as an answer of Yes.
    int answer = ui::IDYES;
    if (bAsk) {
        answer = MessageBox("Do you need to save the modification?", kAskCaption, ui::MB_YESNOCANCEL);
        if (answer == ui::IDCANCEL) {
            return SaveOutcome::Cancelled;
        }
    }
    if (answer == ui::IDYES) {
        // When the library has no symbol with this id, the method returns before the working copy
        // or the view is changed.
        CSymbol* stored = library->FindSymbol(id);
        if (!stored) {
            return SaveOutcome::NotInLibrary;
        }
        working.SetName(name);
        if (!WriteBack(working, *stored)) {
            MessageBox("Failed to save the modification of symbol.", std::string(), ui::MB_OK);
            // The view keeps the working copy, still modified.
            return bAsk ? SaveOutcome::Cancelled : SaveOutcome::Done;
        }
        m_pView->MarkStored();
    }
    // The entry shows what the library holds, whether the edits were stored or discarded.
    m_wndSymbolBar.SymbolCatalogueUpdate(CSymbolBar::kCatalogueRefresh, library->FindSymbol(id));
    if (bAsk) {
        m_pView->SetSymbol(nullptr);
    }
    return SaveOutcome::Done;
}

// Assigns into the existing library object instead of replacing it, so pointers to it stay valid.
// The copy taken first is put back if saving to the file fails.
bool CMainFrame::WriteBack(const CSymbol& working, CSymbol& stored) {
    const CSymbol previous = stored;
    stored = working;
    stored.SetModified(false);
    if (CSymbolManager::Instance()->Save()) {
        return true;
    }
    // The library in memory goes on matching its file.
    stored = previous;
    return false;
}

CSymbol* CMainFrame::FindCatalogueSymbol() {
    // The selected catalogue row carries the symbol's id as its item data. Callers must handle
    // null, for when the library finds no symbol with that id.
    const unsigned id = m_wndSymbolBar.GetOutlook().GetItemData(m_wndSymbolBar.catalogueSelection);
    return CSymbolManager::Instance()->FindSymbol(id);
}

void CMainFrame::ClearTracker() {
    m_pView->GetEditCtrl().m_tracker.SetGradientRect(ui::Rect(0, 0, 0, 0), 0.0);
}

void CMainFrame::OnSymbolNew() {
    if (!m_pView || SaveCurrentSymbol(true) == SaveOutcome::Cancelled) {
        return;
    }
    ClearTracker();
    CSymbolPage page(this, true);
    if (page.DoModal() != ui::IDOK) {
        return;
    }
    // The first state is chosen before the view takes the symbol, so that the symbol shows that state.
    m_wndStateBox.SetCurSel(0);
    m_pView->SetSymbol(page.m_pSymbol);
    m_pView->Invalidate(false);
    // Clearing the flag doesn't skip the question on leaving: a symbol with id 0 goes to
    // StoreNewSymbol, which doesn't look at the flag.
    page.m_pSymbol->SetModified(false);
}

void CMainFrame::OnSymbolClose() {
    if (!m_pView || SaveCurrentSymbol(true) == SaveOutcome::Cancelled) {
        return;
    }
    m_pView->SetSymbol(nullptr);
    ClearTracker();
    m_pView->Invalidate();
}

void CMainFrame::OnSymbolOpen() {
    if (!m_pView || SaveCurrentSymbol(true) == SaveOutcome::Cancelled) {
        return;
    }
    ClearTracker();
    // Looked up after the save, so that reopening the symbol just edited copies its stored edits.
    const CSymbol* stored = FindCatalogueSymbol();
    if (!stored) {
        MessageBox("Can not pen device symbol.", std::string(), ui::MB_OK);
        return;
    }
    // The view edits this copy. The library's own symbol changes later, when WriteBack assigns the
    // copy to it.
    auto* working = new CSymbol(0);
    *working = *stored;
    m_pView->SetSymbol(working);
    m_pView->Invalidate(false);
    CIconwrightCtrl& ctrl = m_pView->GetEditCtrl();
    // The selection is emptied and the control told of it, so that no selection carries over from
    // the symbol shown before.
    ctrl.GetSelectObjectList().clear();
    ctrl.DealForOutChangeSel();
}

void CMainFrame::OnSymbolProperty() {
    CSymbol* stored = FindCatalogueSymbol();
    if (!stored) {
        return;
    }
    CSymbolPage page(this, false);
    // The page works on the library's own symbol here, not on a copy, so its changes are already
    // in memory when Save runs.
    page.m_pSymbol = stored;
    if (page.DoModal() != ui::IDOK) {
        return;
    }
    stored->SetModified(true);
    // A working copy of the same symbol follows, so that saving it later keeps the new name and size.
    const CSymbol* working = m_pView ? m_pView->GetSymbol() : nullptr;
    // Compared by id because the view holds a separate copy, whose address differs from the
    // library's symbol.
    if (working && working->GetObjectID() == stored->GetObjectID()) {
        m_pView->ApplySymbolProperties(stored->GetName(), stored->GetOriginWidth(),
                                       stored->GetOriginHeight());
    }
    if (!CSymbolManager::Instance()->Save()) {
        MessageBox("Failed to save the modification of symbol.", std::string(), ui::MB_OK);
        return;
    }
    stored->SetModified(false);
    m_wndSymbolBar.SymbolCatalogueUpdate(CSymbolBar::kCatalogueRefresh, stored);
}

void CMainFrame::OnSymbolDelete() {
    CSymbol* stored = FindCatalogueSymbol();
    if (!stored) {
        MessageBox("The device symbol is not found.", std::string(), ui::MB_OK);
        return;
    }
    const CSymbol* working = m_pView ? m_pView->GetSymbol() : nullptr;
    // Deleting a symbol under edit would leave a working copy whose id the library no longer has,
    // and saving that copy would end in NotInLibrary.
    if (working && working->GetObjectID() == stored->GetObjectID()) {
        MessageBox("the device symbol is editing.", std::string(), ui::MB_OK);
        return;
    }
    if (MessageBox("Are you sure to delete this symbol?", kWarnCaption, ui::MB_YESNO) != ui::IDYES) {
        return;
    }
    if (!CSymbolManager::Instance()->DelSymbol(stored, true)) {
        MessageBox("Failed to delete the device symbol.", std::string(), ui::MB_OK);
        return;
    }
    // Fills the list for the current type again, as the rows after the deleted symbol move up. The
    // stored pointer isn't used after the deletion.
    m_wndSymbolBar.FillCatalogue(m_wndSymbolBar.currentType);
    m_wndSymbolBar.Invalidate(true);
}
