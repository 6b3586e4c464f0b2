/*
 * Holds the one record in a function-local static, so callers share the same address.
 */
#include "basalt/GetCurrBaselineInfo.h"

BaselineInfo* GetCurrBaselineInfo() {
    static BaselineInfo info;
    return &info;
}
