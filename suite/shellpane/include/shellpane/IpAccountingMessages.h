#pragma once

#include <ui/Message.h>

// Messages of an IP accounting run, sent to the host's main window, which relays them to its accounting
// dialog. Both parameters point at objects the sender made with new.

// wParam: std::string* router, deleted by the receiver. lParam: std::stringstream* collected output,
// still the sender's; the receiver empties it.
constexpr ui::UINT WM_IPACCT_RESULT = ui::WM_USER + 19;
// wParam: std::string* router; lParam: std::string* interface or null. The receiver deletes both.
constexpr ui::UINT WM_IPACCT_HIGHLIGHT = ui::WM_USER + 20;
// The run is over; both parameters are ignored.
constexpr ui::UINT WM_IPACCT_COMPLETE = ui::WM_USER + 21;
