#pragma once

#include <cstdint>
#include <string>

// What a receiving program's framework hands to a data receiver with each object.
struct DataReceiveContext {
    std::string action;        // "Download" or "Upload"
    std::uintptr_t value1 = 0; // the program's own value, passed unchanged to the handler
    std::uintptr_t value2 = 0; // the program's own value, passed unchanged to the handler
};
