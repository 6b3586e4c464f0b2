#pragma once

#include <ui/Rect.h>

class CDrawObject;

// rect turned the way pObject's directed rectangle runs (left and right, top and bottom swapped as there),
// so that fitting an object into rect keeps a line's direction.
ui::Rect DirectedLike(const CDrawObject* pObject, ui::Rect rect);
