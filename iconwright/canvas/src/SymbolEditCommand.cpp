/*
 * Keeps one edit of a symbol as an undo step, found by comparing a snapshot from before the edit
 * with the symbol after it. Make gathers changed objects, stacking order and symbol fields; undo
 * and redo write one side of that record back through Apply. Objects are moved between the
 * symbol's list and m_outside rather than created anew, so the plain pointers in the step keep
 * identifying them.
 */
#include "iconwright_canvas/SymbolEditCommand.h"

#include <algorithm>
#include <unordered_map>

#include <QString>

#include "iconwright_canvas/SymbolSnapshot.h"
#include "sketchery/CSymbol.h"

namespace {

std::unique_ptr<CDrawObject> CopyOf(const CDrawObject& object) {
    std::unique_ptr<CDrawObject> copy(CDrawObject::CreateObject(object.GetType()));
    copy->CopyObject(&object, false);
    return copy;
}

std::vector<CDrawObject*> OrderOf(const CDrawList& list) {
    std::vector<CDrawObject*> order;
    order.reserve(list.size());
    for (const auto& object : list) {
        order.push_back(object.get());
    }
    return order;
}

} // namespace

SymbolEditCommand::SymbolEditCommand(const std::string& name, CSymbol& symbol)
    : QUndoCommand(QString::fromStdString(name)), m_symbol(symbol) {}

SymbolEditCommand::~SymbolEditCommand() = default;

std::unique_ptr<SymbolEditCommand> SymbolEditCommand::Make(const std::string& name, SymbolSnapshot before,
                                                           CSymbol& symbol) {
    std::unique_ptr<SymbolEditCommand> step(new SymbolEditCommand(name, symbol));
    // Finds an object's earlier entry by its address, which the edit does not change.
    std::unordered_map<const CDrawObject*, SymbolSnapshot::Entry*> earlier;
    earlier.reserve(before.objects.size());
    for (SymbolSnapshot::Entry& entry : before.objects) {
        earlier.emplace(entry.object, &entry);
    }
    for (const auto& object : symbol.GetDrawList()) {
        const auto found = earlier.find(object.get());
        // An added object gets no Change. Undo takes it out of the list through the order lists,
        // and it keeps its contents in m_outside.
        if (found == earlier.end()) {
            step->m_touched.push_back(object.get()); // added by the edit
            continue;
        }
        SymbolSnapshot::Entry& entry = *found->second;
        if (entry.deleted != object->IsDeleted() || !entry.copy->IsSameAs(*object)) {
            // Only the copy is moved out of the entry; the loops below still read its object and
            // selected fields.
            step->m_changes.push_back(
                {object.get(), std::move(entry.copy), CopyOf(*object), entry.deleted, object->IsDeleted()});
            step->m_touched.push_back(object.get());
        }
    }
    std::vector<CDrawObject*> orderAfter = OrderOf(symbol.GetDrawList());
    // The sizes are compared first, because std::equal with three iterators would read past a
    // shorter snapshot. Turning A, B, C into B, A, C keeps the size and is found by the
    // comparison.
    const bool reordered =
        orderAfter.size() != before.objects.size() ||
        !std::equal(orderAfter.begin(), orderAfter.end(), before.objects.begin(),
                    [](const CDrawObject* a, const auto& entry) { return a == entry.object; });
    if (reordered) {
        for (const SymbolSnapshot::Entry& entry : before.objects) {
            step->m_orderBefore.push_back(entry.object);
        }
        step->m_orderAfter = std::move(orderAfter);
        // A change of the stacking order alone moves the objects that were selected.
        for (const SymbolSnapshot::Entry& entry : before.objects) {
            // Equal sizes exclude edits that only add or remove objects, and the search keeps an
            // object from being listed twice.
            if (entry.selected && step->m_orderAfter.size() == before.objects.size() &&
                std::find(step->m_touched.begin(), step->m_touched.end(), entry.object) ==
                    step->m_touched.end()) {
                step->m_touched.push_back(entry.object);
            }
        }
    }
    const SymbolFields fieldsAfter = SymbolFields::Of(symbol);
    // Both sides are set together, so Apply needs to test only m_fieldsAfter.
    if (!(fieldsAfter == before.fields)) {
        step->m_fieldsBefore = std::move(before.fields);
        step->m_fieldsAfter = fieldsAfter;
    }
    if (step->m_changes.empty() && !reordered && !step->m_fieldsAfter) {
        return nullptr;
    }
    return step;
}

void SymbolEditCommand::undo() {
    Apply(true);
    m_bDone = false;
}

void SymbolEditCommand::redo() {
    // QUndoStack calls redo when a command is pushed, at a time when the edit is already in place.
    // The flag keeps a step that is in effect from being applied again; undo clears it.
    if (!m_bDone) {
        Apply(false);
    }
    m_bDone = true;
}

void SymbolEditCommand::Apply(bool bBefore) {
    for (Change& change : m_changes) {
        // Contents are copied into the existing object, also while it is in m_outside, and the
        // stored copies remain for the next undo or redo.
        change.object->CopyObject(bBefore ? change.before.get() : change.after.get(), false);
        change.object->SetDeleted(bBefore ? change.deletedBefore : change.deletedAfter);
    }
    // One of the lists may rightly be empty: adding the first object to an empty symbol has no
    // order before, and undoing it must still clear the list.
    if (!m_orderAfter.empty() || !m_orderBefore.empty()) {
        Reorder(bBefore ? m_orderBefore : m_orderAfter);
    }
    if (m_fieldsAfter) {
        (bBefore ? *m_fieldsBefore : *m_fieldsAfter).ApplyTo(m_symbol);
    }
}

// Gathers the objects of the list and of m_outside, rebuilds the list in the given order and puts
// the rest into m_outside, so each keeps one owner. Undoing the addition of C turns A, B, C into
// A, B with C outside; redo brings the same C back.
void SymbolEditCommand::Reorder(const std::vector<CDrawObject*>& order) {
    CDrawList& list = m_symbol.GetDrawList();
    std::unordered_map<CDrawObject*, std::unique_ptr<CDrawObject>> pool;
    pool.reserve(list.size() + m_outside.size());
    for (auto& object : list) {
        // Taken before the move, which leaves the pointer empty.
        CDrawObject* key = object.get();
        pool.emplace(key, std::move(object));
    }
    for (auto& object : m_outside) {
        CDrawObject* key = object.get();
        pool.emplace(key, std::move(object));
    }
    list.clear();
    m_outside.clear();
    for (CDrawObject* object : order) {
        if (auto found = pool.find(object); found != pool.end()) {
            list.push_back(std::move(found->second));
            // Whatever remains in the pool goes to m_outside, so an object placed in the list has
            // to leave it.
            pool.erase(found);
        }
    }
    for (auto& [key, object] : pool) {
        m_outside.push_back(std::move(object));
    }
}

// Leaves out objects that the step currently holds outside the symbol, such as an added one after
// undo, so that StepHistory cannot select them.
std::vector<CDrawObject*> SymbolEditCommand::TouchedObjects() const {
    std::vector<CDrawObject*> present;
    for (CDrawObject* object : m_touched) {
        const bool outside = std::any_of(m_outside.begin(), m_outside.end(),
                                         [object](const auto& held) { return held.get() == object; });
        if (!outside) {
            present.push_back(object);
        }
    }
    return present;
}
