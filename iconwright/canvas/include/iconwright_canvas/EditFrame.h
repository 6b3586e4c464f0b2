#pragma once

#include <memory>
#include <vector>

class CDrawObject;

// What the edit view asks of its main frame: the state chosen in the state selection box, the
// drawing-parameter bar's read-outs and the list of copied drawing objects. The frame's caption, where
// the view shows the mouse position, is the frame window's own text.
class EditFrame {
public:
    virtual ~EditFrame() = default;
    // The item value of the selected state row, -1 when no row is selected.
    virtual int GetSelectedStateBit() const = 0;
    // The line-width box's row + 1 (1 to 10) and the line-style box's row (0 to 5).
    virtual short QueryLineThick() const = 0;
    virtual short QueryLineStyle() const = 0;
    // Gives the view the bar's background colour and the edit control the bar's width, style and colours.
    virtual void ApplyDrawParameters() = 0;
    // The copied objects, in the order they were copied; the frame owns them.
    virtual std::vector<std::unique_ptr<CDrawObject>>& GetClipboardObjects() = 0;
};
