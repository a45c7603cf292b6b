/*
 * Turns menu text into captions and paths, and a path into a file below the help folder. Reading
 * and resolving are separate steps: ReadExtraMenuLines stores paths without checking them, so a
 * caller must pass each through ResolveExtraMenuPath before opening anything. That function tests
 * the text first and the finished spec again, and gives nullopt if either test fails. The
 * functions share no state.
 */
#include "app/mainframe/ExtraMenuItems.h"

namespace {
constexpr std::size_t kExtraMenuLineLimit = 4094;

bool ExtraMenuClimbsOut(const std::u16string& text) {
    std::size_t start = 0;
    // Whole segments between either kind of slash are compared: "a\..\b" climbs out, "a..b" does
    // not. Equality is allowed so that the empty segment after a trailing slash ends the loop
    // normally.
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(u"\\/", start);
        if (end == std::u16string::npos) end = text.size();
        if (text.compare(start, end - start, u"..") == 0) return true;
        start = end + 1;
    }
    return false;
}
} // namespace

std::vector<SExtraMenuLine> ReadExtraMenuLines(std::istream& in) {
    std::vector<SExtraMenuLine> lines;
    std::string raw;
    while (std::getline(in, raw)) {
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // The stream's line buffer held 4095 bytes: a longer line fails the read and ends it.
        if (raw.size() > kExtraMenuLineLimit) break;
        if (raw.empty() || raw.front() == '#') continue;
        CStr text;
        text.AssignNarrowString(raw);
        SExtraMenuLine line;
        // The first comma divides the line, later ones belong to the path: "Guide, docs\a,b.pdf"
        // gives "Guide" and "docs\a,b.pdf".
        const int comma = text.FindChar(u',');
        if (comma >= 0) {
            line.caption = text.Left(comma);
            line.caption.Trim();
            line.path = text.Mid(comma + 1);
            line.path.Trim();
        } else {
            line.heading = true;
            line.caption = text;
            line.caption.Trim();
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::optional<CFileSpec> ResolveExtraMenuPath(const CStr& helpFolder, const CStr& path) {
    const std::u16string& text = path.Str();
    if (text.empty() || text.front() == u'\\' || text.front() == u'/' || (text.size() > 1 && text[1] == u':') ||
        ExtraMenuClimbsOut(text))
        return std::nullopt;
    CFileSpec file;
    const std::size_t slash = text.rfind(u'\\');
    if (slash != std::u16string::npos && slash > 0) {
        file.SetFolderPath(CStr(helpFolder.Str() + text.substr(0, slash) + u"\\"));
        file.SetFileName(CStr(text.substr(slash + 1)));
    } else {
        file.SetFolderPath(helpFolder);
        file.SetFileName(path);
    }
    // Whatever the path spec made of it (a wildcard folder is dropped), the file stays inside.
    const std::u16string& full = file.GetFullPath().Str();
    // The help folder must be a literal prefix, letter case included.
    if (file.GetFileName().IsEmpty() || full.compare(0, helpFolder.Str().size(), helpFolder.Str()) != 0) return std::nullopt;
    return file;
}
