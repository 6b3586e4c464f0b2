#pragma once

#include <ui/ControlBar.h>

#include <string>
#include <vector>

class QLabel;

namespace ui {

// The status bar at a frame's bottom, on QStatusBar: pane 0 (ID_SEPARATOR) shows messages and fly-by
// help, the others show their indicator's string (CAP, NUM, SCRL).
class StatusBar : public ControlBar {
public:
    StatusBar();
    ~StatusBar() override;

    bool Create(FrameWnd* frame, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, unsigned id = 0xE801);
    // The panes' ids in order; false when the bar does not exist.
    bool SetIndicators(const std::vector<unsigned>& ids);
    const std::vector<unsigned>& GetIndicators() const { return indicators; }
    void SetPaneText(int index, const std::string& text);
    std::string GetPaneText(int index) const;
    DWORD GetDockedSide() const override { return CBRS_ALIGN_BOTTOM; }

protected:
    QWidget* CreateWidget(QWidget* parent) override;

private:
    std::vector<unsigned> indicators;
    std::vector<QLabel*> panes;
};

} // namespace ui
