/*
 * Splits a line of device output at blanks and has a single process-wide set of recognition tables
 * classify each piece. Creating, destroying, querying and tokenizing all go through the same
 * static holder, without locking, so the tables must not be destroyed while a tokenize call is
 * running.
 */
#include "tokenfen/ZtParserUtil.h"

#include <memory>

#include "ParserResource.h"

namespace ztparser {
namespace {

std::unique_ptr<ParserResource>& resource() {
    static std::unique_ptr<ParserResource> instance;
    return instance;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

void ZtParserUtil::createParserResource() {
    if (!resource())
        resource() = std::make_unique<ParserResource>();
}

void ZtParserUtil::destroyParserResource() {
    resource().reset();
}

bool ZtParserUtil::hasParserResource() {
    return resource() != nullptr;
}

std::vector<Token> ZtParserUtil::tokenize(std::string_view line) {
    std::vector<Token> tokens;
    const ParserResource* tables = resource().get();
    if (!tables)
        return tokens;
    std::size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && isBlank(line[pos]))
            ++pos;
        std::size_t end = pos;
        while (end < line.size() && !isBlank(line[end]))
            ++end;
        // Blanks at the end of the line leave end equal to pos, so this check keeps an empty piece
        // from becoming a token.
        if (end > pos) {
            std::string_view piece = line.substr(pos, end - pos);
            tokens.push_back({tables->classify(piece), std::string(piece)});
        }
        pos = end;
    }
    return tokens;
}

} // namespace ztparser
