#pragma once

#include <ui/WinApp.h>

#include <string>

// The Diffhound program: shows the main dialog until it is closed, then ends.
class CDiffhoundApp : public ui::WinApp {
public:
    // The program on a catalogue folder (shown in the dialog at start).
    explicit CDiffhoundApp(std::string catalogue);

    // Runs the dialog modally; false, so the program ends when the dialog closes.
    bool InitInstance() override;

private:
    std::string m_catalogue;
};
