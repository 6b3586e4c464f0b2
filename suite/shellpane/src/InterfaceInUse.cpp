/*
 * Picks an interface name out of a table by splitting each line into words; an address match wins
 * at once, even over an earlier interface that is up.
 */
#include "InterfaceInUse.h"

#include <sstream>
#include <vector>

namespace shellpane {

std::string InterfaceInUse(const std::string& brief, const std::string& address) {
    std::istringstream lines(brief);
    std::string firstUp;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::vector<std::string> columns;
        for (std::string word; words >> word;)
            columns.push_back(word);
        if (columns.size() < 6 || columns[0] == "Interface")
            continue;
        if (columns[1] == address)
            return columns[0];
        // Counted from the end, because a status such as "administratively down" takes two words.
        if (firstUp.empty() && columns[columns.size() - 2] == "up" && columns.back() == "up")
            firstUp = columns[0];
    }
    return firstUp;
}

} // namespace shellpane
