#pragma once

#include <ui/DC.h>

namespace ui {

class Wnd;

// A device context on a window's retained surface: what it draws is in the surface at once, and the
// window shows it at its next paint. Take it for the duration of one drawing, as GetDC / ReleaseDC.
class ClientDC : public DC {
public:
    explicit ClientDC(Wnd* wnd);
    ~ClientDC() override;

private:
    Wnd* wnd;
};

} // namespace ui
