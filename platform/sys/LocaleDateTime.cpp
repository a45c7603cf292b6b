#include "platform/sys/LocaleDateTime.h"

#include "platform/sys/CodePage.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace sys {

namespace {

struct LocaleDeleter {
    void operator()(locale_t loc) const { if (loc) freelocale(loc); }
};
using LocalePtr = std::unique_ptr<std::remove_pointer_t<locale_t>, LocaleDeleter>;

LocalePtr OpenLocale(const std::string& name) {
    locale_t loc = newlocale(LC_ALL_MASK, name.c_str(), static_cast<locale_t>(nullptr));
    if (!loc) loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return LocalePtr(loc);
}

constexpr std::size_t kItemBytes = 256;

bool InRange(const std::tm& t) {
    return t.tm_sec >= 0 && t.tm_sec <= 60 && t.tm_min >= 0 && t.tm_min <= 59 && t.tm_hour >= 0 &&
           t.tm_hour <= 23 && t.tm_mday >= 1 && t.tm_mday <= 31 && t.tm_mon >= 0 && t.tm_mon <= 11 &&
           t.tm_wday >= 0 && t.tm_wday <= 6 && t.tm_yday >= 0 && t.tm_yday <= 365;
}

// Into `out`, whose storage is kept: listings format into the same texts row after row.
void FormatInto(std::u16string& out, const std::tm& local, const char* format, locale_t loc, std::size_t maxBytes) {
    out.clear();
    if (!InRange(local) || !loc) return;
    char small[257];
    std::vector<char> large;
    char* buffer = small;
    if (maxBytes + 1 > sizeof small) {
        large.resize(maxBytes + 1);
        buffer = large.data();
    }
    const std::size_t n = strftime_l(buffer, maxBytes + 1, format, &local, loc);
    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer);
    if (std::all_of(bytes, bytes + n, [](unsigned char b) { return b < 0x80; })) out.assign(bytes, bytes + n);
    else out = Utf8ToUtf16(std::string_view(buffer, n));
}

std::u16string Format(const std::tm& local, const char* format, locale_t loc, std::size_t maxBytes) {
    std::u16string out;
    FormatInto(out, local, format, loc, maxBytes);
    return out;
}

bool SameEnv(const std::string& kept, const char* name) {
    const char* value = std::getenv(name);
    return kept == (value ? value : "");
}

void KeepEnv(std::string& kept, const char* name) {
    const char* value = std::getenv(name);
    kept = value ? value : "";
}

// Opening a locale reads its data from disk, far slower than formatting with it: long listings
// format a date per row. The last one opened is kept per thread, by its name and, for the
// environment's locale (""), the variables that choose it. Those are compared in place: building
// a key per call cost more than the formatting.
locale_t CachedLocale(const std::string& name) {
    struct Cached {
        std::string name;
        std::string lcAll, lcTime, lang;
        LocalePtr loc;
    };
    thread_local Cached cached;
    const bool fromEnv = name.empty();
    if (cached.loc && cached.name == name &&
        (!fromEnv || (SameEnv(cached.lcAll, "LC_ALL") && SameEnv(cached.lcTime, "LC_TIME") && SameEnv(cached.lang, "LANG"))))
        return cached.loc.get();
    cached.loc = OpenLocale(name);
    cached.name = name;
    KeepEnv(cached.lcAll, "LC_ALL");
    KeepEnv(cached.lcTime, "LC_TIME");
    KeepEnv(cached.lang, "LANG");
    return cached.loc.get();
}

// The C library's locale data is UTF-8 for the locales the program is tested in.
std::u16string FormatItem(const std::tm& local, nl_item item, locale_t loc) {
    return loc ? Format(local, nl_langinfo_l(item, loc), loc, kItemBytes) : std::u16string{};
}

} // namespace

std::u16string FormatLocaleShortDate(const std::tm& local, const std::string& localeName) {
    return FormatItem(local, D_FMT, CachedLocale(localeName));
}

std::u16string FormatLocaleTime(const std::tm& local, const std::string& localeName) {
    return FormatItem(local, T_FMT, CachedLocale(localeName));
}

void FormatLocaleDateAndTime(const std::tm& local, std::u16string& date, std::u16string& time, const std::string& localeName) {
    const locale_t loc = CachedLocale(localeName);
    if (!loc) {
        date.clear();
        time.clear();
        return;
    }
    FormatInto(date, local, nl_langinfo_l(D_FMT, loc), loc, kItemBytes);
    FormatInto(time, local, nl_langinfo_l(T_FMT, loc), loc, kItemBytes);
}

std::u16string FormatFixedTime(const std::tm& local, const char* format, std::size_t maxChars) {
    const LocalePtr loc = OpenLocale("C");
    std::u16string text = Format(local, format, loc.get(), maxChars);
    return text.size() > maxChars ? std::u16string{} : text;
}

} // namespace sys
