/*
 * Holds the category in a function-local static, whose initialisation is thread-safe.
 */
#include "DimeLog.h"

#include <log4cpp/Category.hh>

namespace patchwatch {

log4cpp::Category& DimeLog() {
    static log4cpp::Category& category = log4cpp::Category::getInstance("dime");
    return category;
}

} // namespace patchwatch
