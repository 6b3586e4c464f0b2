#include "UpdateFiles.h"

namespace patchwatch {

bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name.find("..") == std::string::npos &&
           name.find_first_of("/\\") == std::string::npos;
}

} // namespace patchwatch
