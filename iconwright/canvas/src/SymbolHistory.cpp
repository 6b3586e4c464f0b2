/*
 * Records edits to one symbol as undo steps on a QUndoStack. The outermost Begin takes a snapshot,
 * and the matching End pushes a step made from it and the symbol's present state, if there is one
 * to make. The stack's clean state drives the symbol's modified flag through the signal connected
 * in the constructor. Reset drops the steps and turns the history to another symbol.
 */
#include "iconwright_canvas/SymbolHistory.h"

#include <QUndoStack>

#include "iconwright_canvas/SymbolEditCommand.h"
#include "iconwright_canvas/SymbolSnapshot.h"
#include "sketchery/CSymbol.h"

SymbolHistory::SymbolHistory() : m_pStack(std::make_unique<QUndoStack>()) {
    QObject::connect(m_pStack.get(), &QUndoStack::cleanChanged, [this](bool clean) {
        if (m_pSymbol) {
            m_pSymbol->SetModified(!clean);
        }
    });
}

SymbolHistory::~SymbolHistory() {
    // The steps go before the symbol they point at could.
    m_pSymbol = nullptr;
    m_pStack->clear();
}

void SymbolHistory::Reset(CSymbol* pSymbol) {
    // With no symbol set, a cleanChanged signal sent by clear leaves the old symbol's flag alone.
    m_pSymbol = nullptr;
    m_pStack->clear();
    m_pBefore.reset();
    m_nDepth = 0;
    m_pSymbol = pSymbol;
}

void SymbolHistory::Begin() {
    // The depth counts up even without a symbol, so that Begin and End stay paired.
    if (m_nDepth++ > 0 || !m_pSymbol) {
        return;
    }
    m_pBefore = std::make_unique<SymbolSnapshot>(*m_pSymbol);
    m_bModifiedBefore = m_pSymbol->IsModified();
}

bool SymbolHistory::End(const std::string& name) {
    if (m_nDepth == 0 || --m_nDepth > 0 || !m_pSymbol || !m_pBefore) {
        return false;
    }
    SymbolSnapshot before = std::move(*m_pBefore);
    m_pBefore.reset();
    std::unique_ptr<SymbolEditCommand> step = SymbolEditCommand::Make(name, std::move(before), *m_pSymbol);
    if (!step) {
        // No step came of it, so the flag returns to its value at Begin.
        m_pSymbol->SetModified(m_bModifiedBefore);
        return false;
    }
    m_pStack->push(step.release());
    // Needed when the stack was already unclean, as cleanChanged is not sent then.
    m_pSymbol->SetModified(true);
    return true;
}

bool SymbolHistory::CanUndo() const {
    return !IsRecording() && m_pStack->canUndo();
}

bool SymbolHistory::CanRedo() const {
    return !IsRecording() && m_pStack->canRedo();
}

std::string SymbolHistory::UndoName() const {
    return m_pStack->undoText().toStdString();
}

std::string SymbolHistory::RedoName() const {
    return m_pStack->redoText().toStdString();
}

std::vector<CDrawObject*> SymbolHistory::TouchedAt(int index) const {
    const auto* step = dynamic_cast<const SymbolEditCommand*>(m_pStack->command(index));
    return step ? step->TouchedObjects() : std::vector<CDrawObject*>();
}

std::vector<CDrawObject*> SymbolHistory::Undo() {
    if (!CanUndo()) {
        return {};
    }
    m_pStack->undo();
    // After undo the index is that of the undone step; after redo it is one past the redone step.
    return TouchedAt(m_pStack->index());
}

std::vector<CDrawObject*> SymbolHistory::Redo() {
    if (!CanRedo()) {
        return {};
    }
    m_pStack->redo();
    return TouchedAt(m_pStack->index() - 1);
}

void SymbolHistory::SetClean() {
    m_pStack->setClean();
}

bool SymbolHistory::IsClean() const {
    return m_pStack->isClean();
}

int SymbolHistory::Count() const {
    return m_pStack->count();
}
