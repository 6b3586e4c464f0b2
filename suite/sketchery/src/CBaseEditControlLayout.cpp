// The layout operations of the edit control: moving, aligning, sizing, spacing, centring and stacking.
#include "sketchery/CBaseEditControl.h"

#include <algorithm>
#include <cmath>

#include "sketchery/CDrawObject.h"
#include "sketchery/CSymbol.h"
#include "sketchery/DirectedLike.h"

namespace {

// Rounds half of an edge sum away from zero: 5 gives 3 and -5 gives -3, where integer division
// would give 2 and -2.
int Half(int twice) {
    return static_cast<int>(std::lround(twice / 2.0));
}

} // namespace

// The standard object counts only while it is flagged selected and still listed; otherwise the
// first selected object leads, or null when nothing is selected.
CDrawObject* CBaseEditControl::ReferenceObject() const {
    if (m_pStdObject && m_pStdObject->IsSelected() &&
        std::find(m_selectList.begin(), m_selectList.end(), m_pStdObject) != m_selectList.end()) {
        return m_pStdObject;
    }
    return GetCurrentSelect();
}

// Repaints both the place it leaves and the place it reaches, and adds both to changed. A zero
// move leaves changed alone, which is how callers learn that nothing happened.
void CBaseEditControl::MoveObject(CDrawObject* pObject, int dx, int dy, ui::Rect& changed) {
    if (dx == 0 && dy == 0) {
        return;
    }
    RefreshObject(pObject);
    changed.UnionRect(changed, pObject->GetRealRect(1.0));
    pObject->OnOffset(dx, dy, 1.0);
    changed.UnionRect(changed, pObject->GetRealRect(1.0));
    RefreshObject(pObject);
}

// Marks the symbol modified if something moved; the repainting has been done per object.
void CBaseEditControl::Changed(const ui::Rect& area) {
    if (m_pSymbol && !area.IsRectEmpty()) {
        m_pSymbol->SetModified(true);
    }
}

void CBaseEditControl::MoveSelect(const ui::Point& offset, int nFlag) {
    ui::Rect changed;
    for (CDrawObject* object : m_selectList) {
        MoveObject(object, offset.x, offset.y, changed);
    }
    // Other flag values move and repaint without marking the symbol modified.
    if (nFlag == 1) {
        Changed(changed);
    }
}

// Variants 0 to 3 line up the left, right, top and bottom edges, 4 the vertical centres and 5 the
// horizontal ones. The reference itself stays put.
void CBaseEditControl::EditAlign(int nVariant) {
    const CDrawObject* reference = ReferenceObject();
    if (!reference || GetSelectCount() < 2 || nVariant < 0 || nVariant > 5) {
        return;
    }
    const ui::Rect to = reference->GetNormalRect(1.0);
    ui::Rect changed;
    for (CDrawObject* object : m_selectList) {
        if (object == reference) {
            continue;
        }
        const ui::Rect r = object->GetNormalRect(1.0);
        int dx = 0, dy = 0;
        switch (nVariant) {
        case 0:
            dx = to.left - r.left;
            break;
        case 1:
            dx = to.right - r.right;
            break;
        case 2:
            dy = to.top - r.top;
            break;
        case 3:
            dy = to.bottom - r.bottom;
            break;
        case 4:
            // Edge sums are twice the centres: a reference at 10 to 30 and an object at 40 to 50
            // give -50, so it moves by -25, from centre 45 to 20.
            dy = Half(to.top + to.bottom - r.top - r.bottom);
            break;
        default:
            dx = Half(to.left + to.right - r.left - r.right);
            break;
        }
        MoveObject(object, dx, dy, changed);
    }
    Changed(changed);
}

// Variant 0 takes over the reference's height, 1 its width and 2 both; each object keeps its
// top-left corner.
void CBaseEditControl::EditSize(int nVariant) {
    const CDrawObject* reference = ReferenceObject();
    if (!reference || GetSelectCount() < 2 || nVariant < 0 || nVariant > 2) {
        return;
    }
    const ui::Rect to = reference->GetNormalRect(1.0);
    ui::Rect changed;
    for (CDrawObject* object : m_selectList) {
        ui::Rect r = object->GetNormalRect(1.0);
        const ui::Rect before = r;
        if (nVariant != 1) {
            r.bottom = r.top + to.Height();
        }
        if (nVariant != 0) {
            r.right = r.left + to.Width();
        }
        // Objects that already fit are skipped, so a call that changes nothing does not mark the
        // symbol modified.
        if (object == reference || r == before) {
            continue;
        }
        RefreshObject(object);
        changed.UnionRect(changed, object->GetRealRect(1.0));
        // r is normalised; DirectedLike swaps its sides back so that a line drawn right to left
        // stays so.
        object->OnAdjustRect(DirectedLike(object, r), 1.0);
        changed.UnionRect(changed, object->GetRealRect(1.0));
        RefreshObject(object);
    }
    Changed(changed);
}

// Variant 0 spaces from top to bottom, 1 from left to right.
void CBaseEditControl::EditInterval(int nVariant) {
    const int count = GetSelectCount();
    if (count < 3 || nVariant < 0 || nVariant > 1) {
        return;
    }
    const bool vertical = nVariant == 0;
    const auto start = [vertical](const CDrawObject* o) {
        const ui::Rect r = o->GetNormalRect(1.0);
        return vertical ? r.top : r.left;
    };
    const auto extent = [vertical](const CDrawObject* o) {
        const ui::Rect r = o->GetNormalRect(1.0);
        return vertical ? r.Height() : r.Width();
    };
    std::vector<CDrawObject*> order = m_selectList;
    std::stable_sort(order.begin(), order.end(),
                     [&](const CDrawObject* a, const CDrawObject* b) { return start(a) < start(b); });
    // The outermost two stay; the others share the free space between them equally.
    const int first = start(order.front());
    const int last = start(order.back()) + extent(order.back());
    int occupied = 0;
    for (const CDrawObject* object : order) {
        occupied += extent(object);
    }
    // Extents 10, 20 and 10 starting at 0, 15 and 90 leave 60 of 100 free, so the gap is 30 and
    // the middle one moves to 40. Crowded objects give a negative gap, an equal overlap. As a
    // double it keeps rounding from adding up.
    const double gap = static_cast<double>(last - first - occupied) / (count - 1);
    double position = first + extent(order.front()) + gap;
    ui::Rect changed;
    for (int i = 1; i + 1 < count; ++i) {
        const int delta = static_cast<int>(std::lround(position)) - start(order[i]);
        MoveObject(order[i], vertical ? 0 : delta, vertical ? delta : 0, changed);
        position += extent(order[i]) + gap;
    }
    Changed(changed);
}

// Moves the selection by one common offset, so its inner arrangement stays. Variant 0 centres
// vertically, 1 horizontally.
void CBaseEditControl::EditCenter(int nVariant) {
    if (!m_pSymbol || m_selectList.empty() || nVariant < 0 || nVariant > 1) {
        return;
    }
    ui::Rect group;
    for (const CDrawObject* object : m_selectList) {
        group.UnionRect(group, object->GetNormalRect(1.0));
    }
    if (group.IsRectEmpty()) {
        // Flat objects (a level line) have an empty normal rectangle: take the first one's.
        group = GetCurrentSelect()->GetNormalRect(1.0);
    }
    int dx = 0, dy = 0;
    if (nVariant == 0) {
        // With a height of 200 and a group at 20 to 60 this is 120 / 2 = 60, which puts it at 80
        // to 120.
        dy = Half(m_pSymbol->GetOriginHeight() - group.top - group.bottom);
    } else {
        dx = Half(m_pSymbol->GetOriginWidth() - group.left - group.right);
    }
    ui::Rect changed;
    for (CDrawObject* object : m_selectList) {
        MoveObject(object, dx, dy, changed);
    }
    Changed(changed);
}

void CBaseEditControl::EditPosition(int nVariant) {
    if (!m_pSymbol || m_selectList.empty() || nVariant < 0 || nVariant > 3) {
        return;
    }
    CDrawList& list = m_pSymbol->GetDrawList();
    // Kept to tell a real change of order from a call that moves nothing.
    std::vector<const CDrawObject*> before;
    for (const auto& object : list) {
        before.push_back(object.get());
    }
    const auto selected = [](const std::unique_ptr<CDrawObject>& o) { return o->IsSelected(); };
    const int n = static_cast<int>(list.size());
    switch (nVariant) {
    case 0: // to the tail, drawn last
        std::stable_partition(list.begin(), list.end(), [&](const auto& o) { return !selected(o); });
        break;
    case 1:
        std::stable_partition(list.begin(), list.end(), selected);
        break;
    case 2: // past the next object of the state, starting from the tail
        // Walking from the tail keeps selected neighbours together: with a and b selected, a b c
        // becomes a c b, then c a b. Objects that are not editable are stepped over.
        for (int i = n - 2; i >= 0; --i) {
            int j = i + 1;
            while (j < n && !IsEditable(list[j].get())) {
                ++j;
            }
            if (selected(list[i]) && IsEditable(list[i].get()) && j < n && !selected(list[j])) {
                std::rotate(list.begin() + i, list.begin() + i + 1, list.begin() + j + 1);
            }
        }
        break;
    default:
        // The mirror of case 2, walked from the head, so an object just moved is not met again.
        for (int i = 1; i < n; ++i) {
            int j = i - 1;
            while (j >= 0 && !IsEditable(list[j].get())) {
                --j;
            }
            if (selected(list[i]) && IsEditable(list[i].get()) && j >= 0 && !selected(list[j])) {
                std::rotate(list.begin() + j, list.begin() + i, list.begin() + i + 1);
            }
        }
        break;
    }
    bool reordered = false;
    for (int i = 0; i < n; ++i) {
        reordered = reordered || before[i] != list[i].get();
    }
    if (!reordered) {
        return;
    }
    for (const CDrawObject* object : m_selectList) {
        RefreshObject(object);
    }
    m_pSymbol->SetModified(true);
}
