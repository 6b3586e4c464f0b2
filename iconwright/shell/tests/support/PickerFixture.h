#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QTest>

#include <ui/Cursor.h>
#include <ui/ScriptedPrompter.h>
#include <ui/WinApp.h>
#include <ui/Wnd.h>

#include "iconwright_canvas/ColorMessages.h"
#include "iconwright_shell/CColorPicker.h"
#include "iconwright_shell/CColorPopup.h"

namespace shelltest {

// The name of a colour message, for readable logs.
inline std::string ColorMessageName(ui::UINT message) {
    switch (message) {
    case WM_COLOR_SELCHANGE:
        return "SELCHANGE";
    case WM_COLOR_DROPDOWN:
        return "DROPDOWN";
    case WM_COLOR_CLOSEUP:
        return "CLOSEUP";
    case WM_COLOR_SELENDOK:
        return "SELENDOK";
    case WM_COLOR_SELENDCANCEL:
        return "SELENDCANCEL";
    case WM_COLOR_APPLY:
        return "APPLY";
    default:
        return std::to_string(message);
    }
}

// One colour message as a window received it.
struct Heard {
    std::string window;
    std::string message;
    ui::COLORREF color;
    unsigned id;
    bool operator==(const Heard&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Heard& h) {
    return out << h.window << " " << h.message << " " << std::hex << h.color << std::dec << " " << h.id;
}

// A window that writes every colour message it receives into a shared log.
struct ColorListener : ui::Wnd {
    ColorListener(std::string nameArg, std::vector<Heard>& logArg) : name(std::move(nameArg)), log(logArg) {}
    ui::LRESULT WindowProc(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam) override {
        if (message >= WM_COLOR_SELCHANGE && message <= WM_COLOR_APPLY) {
            log.push_back({name, ColorMessageName(message), static_cast<ui::COLORREF>(wParam),
                           static_cast<unsigned>(lParam)});
            return 0;
        }
        return ui::Wnd::WindowProc(message, wParam, lParam);
    }
    std::string name;
    std::vector<Heard>& log;
};

// A picker (id 32837, blue) in an active top-level window (notify window 1, "1") with a second listener
// as notify window 2 ("2").
class PickerFixture : public ::testing::Test {
protected:
    static constexpr unsigned kId = 32837;
    static constexpr ui::COLORREF kBlue = ui::RGB(0, 0, 255);

    void SetUp() override {
        ui::EnsureQApplication();
        ASSERT_TRUE(holder.Create(nullptr, ui::Rect(0, 0, 200, 80), 0, ui::WS_VISIBLE));
        PlaceHolder(ui::Point(300, 200));
        ASSERT_TRUE(view.Create(nullptr, ui::Rect(0, 0, 10, 10), 0, 0));
        ASSERT_TRUE(picker.Create("", ui::WS_CHILD | ui::WS_VISIBLE, ui::Rect(10, 10, 50, 35), &holder, kId));
        picker.SetColor(kBlue);
        picker.SetNotifyWindow2(&view);
        holder.GetWidget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(holder.GetWidget()));
    }
    void TearDown() override {
        if (CColorPopup* popup = picker.GetPopup()) {
            popup->Abandon();
        }
        ui::PumpMessages();
    }
    void PlaceHolder(ui::Point screen) { holder.GetWidget()->move(screen.x, screen.y); }

    // A point of the picker in screen coordinates; the cursor is put there too.
    QPoint PickerPoint(ui::Point client) {
        const ui::Point screen = picker.ClientToScreen(client);
        ui::SetCursorPos(screen.x, screen.y);
        return holder.GetWidget()->mapFromGlobal(QPoint(screen.x, screen.y));
    }
    // Clicks the picker at `client` through the window system.
    void ClickPicker(ui::Point client) {
        const QPoint at = PickerPoint(client);
        QTest::mouseClick(holder.GetWidget()->windowHandle(), Qt::LeftButton, {}, at);
    }
    // Opens the palette with a click on the arrow.
    CColorPopup* OpenPopup() {
        ClickPicker(ui::Point(picker.GetClientRect().right - 5, 10));
        return picker.GetPopup();
    }
    QWindow* PopupWindow() { return picker.GetPopup()->GetWidget()->windowHandle(); }
    // Moves the mouse to the middle of a palette cell or box; returns that point (popup coordinates).
    QPoint HoverCell(int cell) {
        const ui::Point middle = picker.GetPopup()->GetGrid().GetCellRect(cell).CenterPoint();
        QTest::mouseMove(PopupWindow(), QPoint(middle.x, middle.y));
        return QPoint(middle.x, middle.y);
    }
    void Key(Qt::Key key) { QTest::keyClick(holder.GetWidget()->windowHandle(), key); }
    std::vector<Heard> MessagesTo(const std::string& window) const {
        std::vector<Heard> out;
        for (const Heard& h : log) {
            if (h.window == window) {
                out.push_back(h);
            }
        }
        return out;
    }

    ui::ScriptedPrompter prompter;
    std::vector<Heard> log;
    ColorListener holder{"1", log};
    ColorListener view{"2", log};
    CColorPicker picker;
};

} // namespace shelltest
