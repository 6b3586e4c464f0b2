#pragma once

namespace log4cpp {
class Category;
}

namespace patchwatch {

// The library's log category "dime", looked up once on first use.
log4cpp::Category& DimeLog();

} // namespace patchwatch
