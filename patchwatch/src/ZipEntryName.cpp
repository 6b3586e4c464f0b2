/*
 * Turns the name stored in a zip entry into a relative UTF-8 path, or into nothing when the entry
 * must not be written. The name is first decoded, then checked as a whole, and at last rebuilt
 * part by part, so the checks see the same text that ends up in the path.
 */
#include "ZipEntryName.h"

#include <cctype>
#include <iconv.h>
#include <vector>

namespace patchwatch {
namespace {

bool isValidUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte tell how many bytes follow: 0xE4 >> 4 is 14, so two. A
        // stray continuation byte gives -1.
        int follow = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (follow < 0 || i + static_cast<std::size_t>(follow) > text.size() - 1) {
            return false;
        }
        for (int k = 1; k <= follow; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) {
                return false;
            }
        }
        i += static_cast<std::size_t>(follow) + 1;
    }
    return true;
}

std::optional<std::string> convert(const std::string& text, const char* codePage) {
    iconv_t cd = iconv_open("UTF-8", codePage);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    // Four bytes for each input byte is enough, as a UTF-8 character takes at most four.
    std::vector<char> out(text.size() * 4 + 4);
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* dst = out.data();
    std::size_t outLeft = out.size();
    std::size_t result = iconv(cd, &in, &inLeft, &dst, &outLeft);
    iconv_close(cd);
    if (result == static_cast<std::size_t>(-1) || inLeft != 0) {
        return std::nullopt;
    }
    return std::string(out.data(), dst);
}

std::string toLocalText(const std::string& stored, bool utf8Flag) {
    if (utf8Flag || isValidUtf8(stored)) {
        return stored;
    }
    // CP936 must come first: CP437 has a character for every byte value and would accept anything.
    for (const char* codePage : {"CP936", "CP437"}) {
        if (auto text = convert(stored, codePage)) {
            return *text;
        }
    }
    return stored;
}

} // namespace

std::optional<std::string> LocalEntryPath(const std::string& storedName, bool utf8Flag) {
    // Decoding comes before the "\" replacement, because the second byte of a CP936 character can
    // be 0x5C.
    std::string name = toLocalText(storedName, utf8Flag);
    for (char& c : name) {
        if (c == '\\') {
            c = '/';
        }
        if (static_cast<unsigned char>(c) < 0x20) {
            return std::nullopt;
        }
    }
    bool driveLetter =
        name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':';
    if (name.empty() || name.front() == '/' || driveLetter) {
        return std::nullopt;
    }
    std::string path;
    std::size_t start = 0;
    // "a//./b/" gives "a/b". With <=, a trailing "/" yields one last empty part, which is dropped.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) {
            end = name.size();
        }
        std::string part = name.substr(start, end - start);
        if (part == "..") {
            return std::nullopt;
        }
        if (!part.empty() && part != ".") {
            path += (path.empty() ? "" : "/") + part;
        }
        start = end + 1;
    }
    if (path.empty()) {
        return std::nullopt;
    }
    return path;
}

} // namespace patchwatch
