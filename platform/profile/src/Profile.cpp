/*
 * Holds an INI file as a list of lines and answers each lookup by scanning them again, so no index
 * has to be kept in step with edits. Reads find the section line first, then the key line below
 * it, and split that line on demand. SetString edits or inserts single lines, and writeTo joins
 * text and endings back into the file's bytes. Both ways to save go through a ReplacementFile that
 * must be opened before it is written and committed.
 */
#include "profile/Profile.h"

#include <durable/ReplacementFile.h>

#include <climits>
#include <fstream>
#include <sstream>

namespace profile {
namespace {

// Folds only ASCII A to Z, whatever the locale; other bytes, such as those of UTF-8 letters, must
// match exactly.
bool equalNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// Strips blanks and tabs only. A CR is kept, which lets a value end in one.
std::string trim(const std::string& s) {
    const char* blanks = " \t";
    auto first = s.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    auto last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

// The section name of a "[name]" line, or false for any other line.
bool sectionName(const std::string& line, std::string& name) {
    std::string t = trim(line);
    if (t.size() < 2 || t.front() != '[')
        return false;
    // The name ends at the first ']' and the rest of the line is ignored, so "[a] x" names section
    // "a". A '[' line without ']' is no section, and keyValue refuses it too.
    auto close = t.find(']');
    if (close == std::string::npos)
        return false;
    name = trim(t.substr(1, close - 1));
    return true;
}

// Splits a "key=value" line; false for comments, blank and malformed lines.
bool keyValue(const std::string& line, std::string& key, std::string& value) {
    std::string t = trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '[')
        return false;
    // The first '=' splits the line, so "a=b=c" gives key "a" and value "b=c".
    auto eq = t.find('=');
    if (eq == std::string::npos)
        return false;
    key = trim(t.substr(0, eq));
    value = trim(t.substr(eq + 1));
    return !key.empty();
}

// Removes one pair, and only when both ends carry the same quote. A single quote character on its
// own is too short to be a pair and stays.
std::string unquote(const std::string& v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Leaves `out` untouched when no digit follows the optional sign. Numbers out of range are
// clamped: "99999999999" gives INT_MAX and "-99999999999" gives INT_MIN.
bool parseLeadingInt(const std::string& text, int& out) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    if (i >= text.size() || text[i] < '0' || text[i] > '9')
        return false;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping after every digit keeps `value` from overflowing however long the text is. The
        // cap is INT_MAX + 1, so that its negative is exactly INT_MIN.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        value = INT_MAX;
    out = static_cast<int>(value);
    return true;
}

// The end for a line of `text` where the file uses `ending`: a text that ends in a lone CR gets CR LF,
// since a plain LF after it would read back as one CR LF end and take the CR from the text.
std::string endingAfter(const std::string& text, const std::string& ending) {
    return ending == "\n" && !text.empty() && text.back() == '\r' ? "\r\n" : ending;
}

} // namespace

Profile::Profile(std::string filePath) : path(std::move(filePath)) {
    // Binary mode keeps every CR and LF, which parse needs to record each line's own ending.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return;
    std::stringstream buffer;
    buffer << in.rdbuf();
    parse(buffer.str());
}

Profile Profile::FromText(std::string filePath, const std::string& text) {
    Profile profile;
    profile.path = std::move(filePath);
    profile.parse(text);
    return profile;
}

// Splits the data so that joining text and ending of all lines gives back the same bytes. "a\r\nb"
// becomes "a" with "\r\n" and "b" with no ending; a final newline adds no empty line after it.
void Profile::parse(const std::string& data) {
    std::size_t start = 0;
    while (start < data.size()) {
        auto nl = data.find('\n', start);
        Line line;
        if (nl == std::string::npos) {
            line.text = data.substr(start);
            start = data.size();
        } else {
            // Just one CR belongs to the ending, so "k=1\r\r\n" keeps a CR in its text. The nl >
            // start test stops an empty line from looking at a byte before its own start.
            bool cr = nl > start && data[nl - 1] == '\r';
            line.text = data.substr(start, nl - start - (cr ? 1 : 0));
            line.ending = cr ? "\r\n" : "\n";
            start = nl + 1;
        }
        lines.push_back(std::move(line));
    }
}

// The first match wins, so a later section of the same name is not reached.
int Profile::findSection(const std::string& section) const {
    std::string name;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (sectionName(lines[i].text, name) && equalNoCase(name, section))
            return static_cast<int>(i);
    return -1;
}

// Expects a line number from findSection. The scan stops at the next section header, and the first
// of several equal keys wins.
int Profile::findKey(int sectionLine, const std::string& key) const {
    std::string name, k, v;
    for (std::size_t i = sectionLine + 1; i < lines.size(); ++i) {
        if (sectionName(lines[i].text, name))
            break;
        if (keyValue(lines[i].text, k, v) && equalNoCase(k, key))
            return static_cast<int>(i);
    }
    return -1;
}

bool Profile::HasKey(const std::string& section, const std::string& key) const {
    int s = findSection(section);
    return s >= 0 && findKey(s, key) >= 0;
}

std::vector<std::string> Profile::GetKeys(const std::string& section) const {
    std::vector<std::string> keys;
    int s = findSection(section);
    if (s < 0)
        return keys;
    std::string name, k, v;
    // Names keep the case they have in the file, and a repeated key is listed once per line.
    for (std::size_t i = s + 1; i < lines.size() && !sectionName(lines[i].text, name); ++i)
        if (keyValue(lines[i].text, k, v))
            keys.push_back(k);
    return keys;
}

std::string Profile::GetString(const std::string& section, const std::string& key, const std::string& def,
                               std::size_t size) const {
    std::string value = def;
    int s = findSection(section);
    int k = s >= 0 ? findKey(s, key) : -1;
    if (k >= 0) {
        std::string name;
        keyValue(lines[k].text, name, value);
        value = unquote(value);
    }
    // Without this, size - 1 would wrap round to the largest value and nothing would be cut.
    if (size == 0)
        return {};
    if (value.size() > size - 1)
        value.resize(size - 1);
    return value;
}

int Profile::GetInt(const std::string& section, const std::string& key, int def) const {
    // A missing key, an empty value and a pair of quotes with nothing inside all give an empty
    // text, and so `def`.
    const std::string text = HasKey(section, key) ? GetString(section, key, "", 4096) : "";
    if (text.empty())
        return def;
    int value = 0;
    return parseLeadingInt(text, value) ? value : 0;
}

// The first line that has an ending decides for new lines; a file without one gets CR LF.
std::string Profile::newLineEnding() const {
    for (const Line& l : lines)
        if (!l.ending.empty())
            return l.ending;
    return "\r\n";
}

void Profile::SetString(const std::string& section, const std::string& key, const std::string& value) {
    const std::string entry = key + "=" + value;
    const std::string ending = newLineEnding();
    int s = findSection(section);
    if (s < 0) {
        // An unended last line must be closed first, or the new header would run on in the same
        // line.
        if (!lines.empty() && lines.back().ending.empty())
            lines.back().ending = endingAfter(lines.back().text, ending);
        lines.push_back({"[" + section + "]", ending});
        lines.push_back({entry, ending});
        return;
    }
    int k = findKey(s, key);
    if (k >= 0) {
        // Only the text changes: the line keeps its ending, while the key takes the caller's
        // spelling and any blanks around '=' go.
        lines[k].text = entry;
        return;
    }
    // A new key goes after the section's last non-blank line.
    std::size_t insertAt = s + 1;
    std::string name;
    // Blank lines before the next header stay below the new key: in "[A]", "x=1", "", "[B]" the
    // entry goes in at index 2.
    for (std::size_t i = s + 1; i < lines.size() && !sectionName(lines[i].text, name); ++i)
        if (!trim(lines[i].text).empty())
            insertAt = i + 1;
    if (insertAt == lines.size() && !lines.empty() && lines.back().ending.empty())
        lines.back().ending = endingAfter(lines.back().text, ending);
    lines.insert(lines.begin() + insertAt, Line{entry, ending});
}

void Profile::SetInt(const std::string& section, const std::string& key, int value) {
    SetString(section, key, std::to_string(value));
}

bool Profile::writeTo(durable::ReplacementFile& file) const {
    std::string data;
    for (const Line& l : lines)
        data += l.text + l.ending;
    return file.Write(data.data(), data.size()) && file.Commit();
}

// Writes this profile as it stands in memory, replacing whatever others saved since it was loaded.
// Use Modify to keep their changes.
bool Profile::Save() const {
    durable::ReplacementFile file(path);
    return file.Open() && writeTo(file);
}

bool Profile::Modify(const std::string& path, const std::function<void(Profile&)>& change) {
    durable::ReplacementFile file(path);
    // Opening comes before reading. The other way round, another writer could save in between and
    // have its change overwritten by this older copy.
    if (!file.Open())
        return false;
    Profile current(path);
    change(current);
    return current.writeTo(file);
}

std::string GetProfileString(const std::string& file, const std::string& section, const std::string& key,
                             const std::string& def, std::size_t size) {
    return Profile(file).GetString(section, key, def, size);
}

int GetProfileInt(const std::string& file, const std::string& section, const std::string& key, int def) {
    return Profile(file).GetInt(section, key, def);
}

bool WriteProfileString(const std::string& file, const std::string& section, const std::string& key,
                        const std::string& value) {
    return Profile::Modify(file, [&](Profile& p) { p.SetString(section, key, value); });
}

bool WriteProfileInt(const std::string& file, const std::string& section, const std::string& key, int value) {
    return WriteProfileString(file, section, key, std::to_string(value));
}

} // namespace profile
