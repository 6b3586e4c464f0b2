#pragma once

#include <ui/Rect.h>

#include <memory>
#include <string>
#include <vector>

namespace ui {

class Wnd;

// Tool tips for rectangles of one window: resting the mouse in a tool's rectangle shows its text next to
// the cursor. The tips end with the control or with the window.
class ToolTipCtrl {
public:
    ToolTipCtrl();
    ~ToolTipCtrl();
    ToolTipCtrl(const ToolTipCtrl&) = delete;
    ToolTipCtrl& operator=(const ToolTipCtrl&) = delete;

    // Starts showing tips over `owner`'s client area. False when the window does not exist or the control
    // was created already.
    bool Create(Wnd* owner);
    // Adds a tool: `text` for `rect` (owner client coordinates). False before Create.
    bool AddTool(const std::string& text, const Rect& rect, unsigned id);
    // The number of tools added.
    int GetToolCount() const { return int(tools.size()); }
    // The text of the first tool whose rectangle holds `point` (client coordinates); empty when none.
    std::string HitTest(Point point) const;

private:
    struct Tool {
        std::string text;
        Rect rect;
        unsigned id;
    };
    class Filter;
    const Tool* findTool(Point point) const;
    std::vector<Tool> tools;
    std::unique_ptr<Filter> filter;
};

} // namespace ui
