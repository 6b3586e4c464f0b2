#pragma once

namespace inet {

// Starts libcurl once per process; true when it is usable.
bool StartCurl();

} // namespace inet
