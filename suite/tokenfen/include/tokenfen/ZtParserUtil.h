#pragma once

#include <string_view>
#include <vector>

#include "tokenfen/Token.h"

namespace ztparser {

// The process-wide parser resources (the recognition tables) that the device-output parsers share.
// Created once by the host program after its start-up and released at exit; used on the UI thread.
class ZtParserUtil {
public:
    // Builds the parser resources; a second call keeps the existing ones.
    static void createParserResource();
    // Releases the parser resources; nothing happens when there are none.
    static void destroyParserResource();
    // True between createParserResource and destroyParserResource.
    static bool hasParserResource();
    // Splits a line at blanks and classifies each piece; empty when the parser resources are absent.
    static std::vector<Token> tokenize(std::string_view line);
};

} // namespace ztparser
