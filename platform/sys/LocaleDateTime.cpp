#include "platform/sys/LocaleDateTime.h"

#include "platform/sys/CodePage.h"

#include <langinfo.h>
#include <locale.h>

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

bool InRange(const std::tm& t) {
    return t.tm_sec >= 0 && t.tm_sec <= 60 && t.tm_min >= 0 && t.tm_min <= 59 && t.tm_hour >= 0 &&
           t.tm_hour <= 23 && t.tm_mday >= 1 && t.tm_mday <= 31 && t.tm_mon >= 0 && t.tm_mon <= 11 &&
           t.tm_wday >= 0 && t.tm_wday <= 6 && t.tm_yday >= 0 && t.tm_yday <= 365;
}

std::u16string Format(const std::tm& local, const char* format, locale_t loc, std::size_t maxBytes) {
    if (!InRange(local) || !loc) return {};
    std::vector<char> buffer(maxBytes + 1);
    const std::size_t n = strftime_l(buffer.data(), buffer.size(), format, &local, loc);
    return n == 0 ? std::u16string{} : Utf8ToUtf16(std::string_view(buffer.data(), n));
}

const char* LocaleEnv(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Opening a locale reads its data from disk, far slower than formatting with it: long listings
// format a date per row. The last one opened is kept per thread, by its name and, for the
// environment's locale (""), the variables that choose it.
locale_t CachedLocale(const std::string& name) {
    struct Cached {
        std::string key;
        LocalePtr loc;
    };
    thread_local Cached cached;
    std::string key = name;
    if (name.empty()) key = std::string("|") + LocaleEnv("LC_ALL") + "|" + LocaleEnv("LC_TIME") + "|" + LocaleEnv("LANG");
    if (!cached.loc || cached.key != key) {
        cached.loc = OpenLocale(name);
        cached.key = key;
    }
    return cached.loc.get();
}

std::u16string FormatItem(const std::tm& local, nl_item item, const std::string& localeName) {
    // The C library's locale data is UTF-8 for the locales the program is tested in.
    const locale_t loc = CachedLocale(localeName);
    if (!loc) return {};
    const std::string format = nl_langinfo_l(item, loc);
    return Format(local, format.c_str(), loc, 256);
}

} // namespace

std::u16string FormatLocaleShortDate(const std::tm& local, const std::string& localeName) {
    return FormatItem(local, D_FMT, localeName);
}

std::u16string FormatLocaleTime(const std::tm& local, const std::string& localeName) {
    return FormatItem(local, T_FMT, localeName);
}

std::u16string FormatFixedTime(const std::tm& local, const char* format, std::size_t maxChars) {
    const LocalePtr loc = OpenLocale("C");
    std::u16string text = Format(local, format, loc.get(), maxChars);
    return text.size() > maxChars ? std::u16string{} : text;
}

} // namespace sys
