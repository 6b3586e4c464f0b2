#pragma once

#include <ui/ControlBar.h>
#include <ui/Size.h>

#include <memory>
#include <string>

class CCJFrameWnd;

// A sizable docking bar on QDockWidget: a title (its window text), a gripper (the title bar), a default
// size, and an inside area where child windows go (Create children with this bar as parent). The inside
// area paints itself through the bar's OnPaint and reports its size through the bar's OnSize.
class CCJControlBar : public ui::ControlBar {
public:
    CCJControlBar();
    ~CCJControlBar() override;

    // Creates the bar in `frame` with control id, title, default size (width x height of the inside area)
    // and CBRS_* style (the side it prefers, CBRS_GRIPPER). Runs OnCreate; false when that fails.
    virtual bool Create(ui::FrameWnd* frame, unsigned id, const std::string& title, ui::Size sizeDefault,
                        ui::DWORD style = ui::WS_CHILD | ui::WS_VISIBLE | ui::CBRS_LEFT | ui::CBRS_GRIPPER);
    ui::Size GetDefaultSize() const { return sizeDefault; }
    bool IsFloating() const;
    ui::DWORD GetDockedSide() const override;
    void EnableDocking(ui::DWORD sides) override;

    bool DispatchQtEvent(QEvent* event) override;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    // The inside area's background: the 3-D face colour.
    void OnPaint(ui::DC& dc) override;
    void OnDestroy() override;

private:
    class Inside;
    friend class Inside;
    std::unique_ptr<Inside> inside;
    ui::Size sizeDefault;
};
