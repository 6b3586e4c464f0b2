/*
 * Supplies the fixture and the fixed resources that the layer's tests share. SetUp makes sure a
 * QApplication exists and then registers the module, so a test body can load frames, strings and
 * dialogs by id at once. TearDown runs the message queue, so that work left over from one test is
 * done before the next begins. Tests compare against these ids and texts, so changing an entry can
 * break checks elsewhere.
 */
#pragma once

#include <ui/Ids.h>
#include <ui/Resources.h>
#include <ui/VirtualKeys.h>
#include <ui/WinApp.h>

#include <gtest/gtest.h>

namespace uitest {

// Resources of the layer's own tests: a menu, a tool bar, a key table, strings and two dialogs.
inline const ui::ResourceModule& TestResources() {
    // Built on the first call and kept until the program ends, so repeated calls return the same
    // address; the resource tests compare that address with the current module.
    static const ui::ResourceModule module = [] {
        ui::ResourceModule m;
        m.name = "ui-tests";
        m.strings = {
            {128, "Tester\nDoc"}, {57344, "Tester App"}, {100, "first command\nFirst"}, {101, "second"}};
        m.menus[128] = {{"File(&F)", {{"First\tCtrl+F", 100}, {}, {"Second", 101}, {"Exit(&X)", 57665}}},
                        {"Help(&H)", {{"About(&A)...", 57664}}}};
        m.toolBars[128] = {{100, 0, 101, 102}, {}, 16, 15};
        // Ctrl+F sends 100, the same command as the menu item whose label shows that shortcut.
        // FVIRTKEY marks the key as a virtual key code, not a character.
        m.keyTables[128] = {{ui::FVIRTKEY | ui::FCONTROL, 'F', 100}, {ui::FVIRTKEY, ui::VK_F6, 57680}};
        m.dialogs[200] = {"Size of thing",
                          200,
                          100,
                          {{ui::ControlKind::Edit, 1001, "", 60, 10, 100, 12, ui::ES_AUTOHSCROLL},
                           {ui::ControlKind::Edit, 1002, "", 60, 30, 40, 12},
                           {ui::ControlKind::ComboBox, 1000, "", 60, 50, 100, 80, ui::CBS_DROPDOWNLIST},
                           {ui::ControlKind::Static, -1, "Name:", 10, 10, 40, 8},
                           {ui::ControlKind::DefPushButton, ui::IDOK, "OK", 40, 80, 50, 14},
                           {ui::ControlKind::PushButton, ui::IDCANCEL, "Cancel", 110, 80, 50, 14},
                           {ui::ControlKind::PushButton, 1005, "Later", 150, 30, 40, 14}}};
        // This combo box lets the user type a value, whereas the one in dialog 200 is a pick-only
        // list. Control id 1000 can occur in both because ids are looked up within one dialog.
        m.dialogs[201] = {"Pick a kind",
                          160,
                          60,
                          {{ui::ControlKind::ComboBox, 1000, "", 10, 10, 100, 80, ui::CBS_DROPDOWN},
                           {ui::ControlKind::DefPushButton, ui::IDOK, "OK", 10, 40, 50, 14},
                           {ui::ControlKind::PushButton, ui::IDCANCEL, "Cancel", 70, 40, 50, 14},
                           {ui::ControlKind::ProgressBar, 1003, "", 10, 28, 140, 8}}};
        return m;
    }();
    return module;
}

// Every test of the layer runs with a QApplication and the test resources.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::EnsureQApplication();
        ui::AddResourceModule(TestResources());
    }
    void TearDown() override { ui::PumpMessages(); }
};

} // namespace uitest
