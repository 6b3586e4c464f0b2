#pragma once

#include <memory>
#include <string>
#include <vector>

class CDrawObject;
class CSymbol;
class QUndoStack;
class SymbolSnapshot;

// The undo history of the symbol being edited. An edit runs between Begin and End; when it changed the
// symbol it becomes one named step (SymbolEditCommand) on a QUndoStack. The stack's clean state is the
// symbol as last stored: reaching it clears the symbol's modified flag, leaving it sets the flag.
class SymbolHistory {
public:
    SymbolHistory();
    ~SymbolHistory();
    SymbolHistory(const SymbolHistory&) = delete;
    SymbolHistory& operator=(const SymbolHistory&) = delete;

    // Starts afresh on pSymbol (nullptr for none): no steps, clean.
    void Reset(CSymbol* pSymbol);
    // Starts recording an edit; a Begin inside an edit joins that edit.
    void Begin();
    // Ends the edit the matching Begin started. The outermost End makes the step called name and returns
    // true when the symbol changed; otherwise it puts the symbol's modified flag back as it was at Begin and
    // returns false.
    bool End(const std::string& name);
    // Whether an edit is being recorded.
    bool IsRecording() const { return m_nDepth > 0; }

    // Whether there is a step to undo or to redo (never while recording).
    bool CanUndo() const;
    bool CanRedo() const;
    // The name of the step that Undo or Redo would take; empty when none.
    std::string UndoName() const;
    std::string RedoName() const;
    // Undoes or redoes one step and returns the objects it touched that are in the symbol now; nothing
    // when there is no step or an edit is being recorded.
    std::vector<CDrawObject*> Undo();
    std::vector<CDrawObject*> Redo();

    // Marks the symbol as it is now as stored.
    void SetClean();
    bool IsClean() const;
    // Number of steps, undone ones included.
    int Count() const;
    // The stack itself, for signals and views of the history.
    QUndoStack& Stack() { return *m_pStack; }

private:
    std::vector<CDrawObject*> TouchedAt(int index) const;

    std::unique_ptr<QUndoStack> m_pStack;
    CSymbol* m_pSymbol = nullptr;
    std::unique_ptr<SymbolSnapshot> m_pBefore;
    bool m_bModifiedBefore = false;
    int m_nDepth = 0;
};
