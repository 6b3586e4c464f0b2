#pragma once

#include <ui/Dialog.h>

// The about box (template 100): "Diffhound Version 1.0" and OK.
class CAboutDlg : public ui::Dialog {
public:
    explicit CAboutDlg(ui::Wnd* parent = nullptr);
};
