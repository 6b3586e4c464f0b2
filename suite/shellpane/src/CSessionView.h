#pragma once

#include <ui/View.h>

#include <string>
#include <vector>

// The terminal area of a session window: the session's description in a fixed-pitch font on a dark screen.
class CSessionView : public ui::View {
public:
    explicit CSessionView(std::vector<std::string> linesArg) : lines(std::move(linesArg)) {}

protected:
    void OnDraw(ui::DC& dc) override;

private:
    std::vector<std::string> lines;
};
