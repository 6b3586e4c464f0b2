#pragma once

#include <basalt/BasaltApi.h>

class GlobalNetworkInfo;

// The current baseline of the process: the network model the suite's libraries work on.
struct BaselineInfo {
    // The current network model, or nullptr; it stays its creator's, who clears this before deleting it.
    GlobalNetworkInfo* pNetworkInfo = nullptr;
};

// The process's current-baseline record, made on first use. Not synchronised: use it on one thread.
BASALT_API BaselineInfo* GetCurrBaselineInfo();
