#include "platform/sys/Library.h"
#include "platform/sys/ProgramFolder.h"
#include "resources/ResourceApi.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <map>
#include <string>
#include <vector>

namespace {

// The character after the first lone "&" ("&&" is a literal ampersand), lower-cased; 0 when
// the item has no access key.
char16_t AccessKey(const char16_t* text) {
    for (const char16_t* p = text; p && *p; ++p) {
        if (*p != u'&') continue;
        if (p[1] == u'&') {
            ++p;
            continue;
        }
        return static_cast<char16_t>(std::towlower(static_cast<wint_t>(p[1])));
    }
    return 0;
}

std::string Narrow(const char16_t* text) {
    std::string out;
    for (const char16_t* p = text; p && *p; ++p) out += *p < 0x80 ? static_cast<char>(*p) : '?';
    return out;
}

} // namespace

// Two items of one popup with the same access key: the key selects the first and the user
// never reaches the second from the keyboard.
TEST(MenuTemplates, AccessKeysAreUniqueWithinEachPopup) {
    sys::Library lib(sys::ProgramFolder() + DRAVELIN_RESOURCE_LIBRARY_NAME);
    ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
    auto menu = reinterpret_cast<DravelinResourceMenuFn>(lib.Symbol(DRAVELIN_RESOURCE_MENU_SYMBOL));
    ASSERT_NE(menu, nullptr);
    unsigned menus = 0;
    for (unsigned id = 1; id < 65536; ++id) {
        const DravelinMenuRow* rows = nullptr;
        const unsigned n = menu(id, &rows);
        if (n == 0) continue;
        ++menus;
        // The open popups by level: the index of the row that owns the level's items.
        std::vector<int> owner{-1};
        std::map<std::pair<int, char16_t>, unsigned> seen;
        for (unsigned i = 0; i < n; ++i) {
            const unsigned level = rows[i].level;
            ASSERT_LT(level, owner.size()) << "menu " << id << " row " << i << " skips a level";
            owner.resize(level + 1);
            const char16_t key = AccessKey(rows[i].text);
            if (key != 0) {
                const auto [it, fresh] = seen.emplace(std::make_pair(owner[level], key), i);
                EXPECT_TRUE(fresh) << "menu " << id << ": \"" << Narrow(rows[i].text) << "\" and \""
                                   << Narrow(rows[it->second].text) << "\" share an access key";
            }
            if (rows[i].flags & 0x10) owner.push_back(static_cast<int>(i));
        }
    }
    EXPECT_GT(menus, 0u);
}
