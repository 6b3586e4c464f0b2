#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QUndoCommand>

#include "iconwright_canvas/SymbolFields.h"

class CDrawObject;
class CSymbol;
class SymbolSnapshot;

// One step of a symbol's undo history: what an edit changed, kept as the before and after contents of
// the objects it changed, the draw order before and after when objects were added or reordered, and the
// fields before and after when they changed. Objects keep their identity: undoing an addition takes the
// new objects out of the symbol into this step, and redoing puts the same objects back.
class SymbolEditCommand : public QUndoCommand {
public:
    // The step that turned before into what symbol holds now, called name; nullptr when nothing changed.
    // The step is already done: the stack's first redo leaves the symbol alone.
    static std::unique_ptr<SymbolEditCommand> Make(const std::string& name, SymbolSnapshot before,
                                                   CSymbol& symbol);
    ~SymbolEditCommand() override;

    void undo() override;
    void redo() override;

    // The objects the step changed, added or removed that are in the symbol now.
    std::vector<CDrawObject*> TouchedObjects() const;

private:
    struct Change {
        CDrawObject* object;
        std::unique_ptr<CDrawObject> before;
        std::unique_ptr<CDrawObject> after;
        bool deletedBefore;
        bool deletedAfter;
    };

    SymbolEditCommand(const std::string& name, CSymbol& symbol);
    void Apply(bool bBefore);
    void Reorder(const std::vector<CDrawObject*>& order);

    CSymbol& m_symbol;
    std::vector<Change> m_changes;
    // Both empty when the edit kept the draw list as it was.
    std::vector<CDrawObject*> m_orderBefore;
    std::vector<CDrawObject*> m_orderAfter;
    // The objects of the other side's draw order that are not in the symbol now.
    std::vector<std::unique_ptr<CDrawObject>> m_outside;
    std::optional<SymbolFields> m_fieldsBefore;
    std::optional<SymbolFields> m_fieldsAfter;
    std::vector<CDrawObject*> m_touched;
    bool m_bDone = true;
};
