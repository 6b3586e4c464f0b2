#pragma once

#include <string>
#include <vector>

namespace ui {

// A tool bar resource: the button ids in order (0 is a separator) and the button artwork, one image of
// width x height pixels per button (separators have none) side by side in one picture. `image` names a Qt
// resource (":/iconwright/toolbar128.png") or is empty for buttons that show their tool tip text.
struct ToolBarTemplate {
    std::vector<unsigned> buttons;
    std::string image;
    int width = 16;
    int height = 15;
};

} // namespace ui
