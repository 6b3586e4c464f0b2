#pragma once

// Resource and command ids of Termbench.

// The main frame's menu, key table, tool bar, icon and document strings.
constexpr unsigned IDR_MAINFRAME = 128;
// The message shown when the start-up's OLE initialisation fails.
constexpr unsigned IDP_OLE_INIT_FAILED = 100;

// The Test menu, in menu order.
constexpr unsigned ID_TEST_NAMED_UNNAMED = 32773;      // "New CShellpaneFrameWnd(Null,5,5)"
constexpr unsigned ID_TEST_NAMED_R1 = 32774;           // "New CShellpaneFrameWnd(Null,0,0)"
constexpr unsigned ID_TEST_EMULATED = 32775;           // "New CEmulatedFrmeWnd(Null,0,"")"
constexpr unsigned ID_TEST_DIRECT = 32778;             // "Direct"
constexpr unsigned ID_TEST_APPLIANCE_PROXY = 32776;    // "ApplianceProxy"
constexpr unsigned ID_TEST_STEP_THROUGH = 32777;       // "StepThrough"
constexpr unsigned ID_TEST_AUTO_IP_ACCOUNTING = 32779; // "TestAutoIpAccounting"
