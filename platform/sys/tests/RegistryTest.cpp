#include "platform/sys/KnownFolders.h"
#include "platform/sys/Registry.h"
#include "platform/sys/TempFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each test gets its own empty pair of roots, so a value written by one can't show up in the next.
class RegistryRoots : public ::testing::Test {
protected:
    void SetUp() override {
        std::string made = sys::MakeTempFolder({}, "registry-");
        ASSERT_FALSE(made.empty());
        // A test appends "/Documents/" to dir_.string(), so a slash left here would be doubled in
        // the expected path.
        made.pop_back();  // the trailing "/"
        dir_ = made;
        // Nothing here creates the "user" folder, so a write to the user root succeeds only if the
        // write itself makes it.
        user_ = (dir_ / "user" / "registry.ini").string();
        machine_ = (dir_ / "machine.ini").string();
        ::setenv("DRAVELIN_REGISTRY_USER", user_.c_str(), 1);
        ::setenv("DRAVELIN_REGISTRY_MACHINE", machine_.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("DRAVELIN_REGISTRY_USER");
        ::unsetenv("DRAVELIN_REGISTRY_MACHINE");
        fs::remove_all(dir_);
    }
    fs::path dir_;
    std::string user_;
    std::string machine_;
};

TEST_F(RegistryRoots, ValuesComeBackAsWrittenWhateverTheirCharacters) {
    using sys::RegistryRoot;
    const std::u16string key = u"SOFTWARE\\Maker\\prog\\documents\\";
    // Names and values hold characters with a meaning in an ini-style line: equals sign,
    // semicolon, brackets, quotes and outer blanks. "%41" must not come back as "A", and the empty
    // third value must read back as present, not as missing.
    const std::u16string names[] = {u"/opt/prog/bin/", u"C:\\Program Files\\x=y;[z]\\", u" padded ", u"%41"};
    const std::u16string values[] = {u"/home/u/data/", u" \"quoted\" ", u"", u"a=b;c"};
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(sys::RegistryWriteString(RegistryRoot::CurrentUser, key, names[i], values[i]));
    for (int i = 0; i < 4; ++i) {
        auto read = sys::RegistryReadString(RegistryRoot::CurrentUser, key, names[i], 520);
        ASSERT_TRUE(read.has_value()) << i;
        EXPECT_EQ(*read, values[i]) << i;
    }
    // Keys and names ignore case; the trailing separator of a key path does not matter.
    EXPECT_EQ(sys::RegistryReadString(RegistryRoot::CurrentUser, u"software\\maker\\PROG\\documents", u"/OPT/PROG/BIN/", 520),
              std::u16string(u"/home/u/data/"));
    EXPECT_FALSE(sys::RegistryReadString(RegistryRoot::CurrentUser, key, u"/other/", 520));
    EXPECT_FALSE(sys::RegistryReadString(RegistryRoot::CurrentUser, u"SOFTWARE\\none", names[0], 520));
    EXPECT_TRUE(sys::RegistryKeyExists(RegistryRoot::CurrentUser, key));
    EXPECT_FALSE(sys::RegistryKeyExists(RegistryRoot::LocalMachine, key));
    // A line break in a value is refused at the write.
    EXPECT_FALSE(sys::RegistryWriteString(RegistryRoot::CurrentUser, key, u"n", u"two\nlines"));
}

TEST_F(RegistryRoots, ValueLongerThanTheBufferIsNotRead) {
    const std::u16string value(259, u'x');  // 260 characters with the zero: 520 bytes
    ASSERT_TRUE(sys::RegistryWriteString(sys::RegistryRoot::CurrentUser, u"K", u"n", value));
    EXPECT_TRUE(sys::RegistryReadString(sys::RegistryRoot::CurrentUser, u"K", u"n", 520));
    // One more character makes 261 with the zero, or 522 bytes; the read then gives nothing
    // instead of a shortened value.
    ASSERT_TRUE(sys::RegistryWriteString(sys::RegistryRoot::CurrentUser, u"K", u"n", value + u"x"));
    EXPECT_FALSE(sys::RegistryReadString(sys::RegistryRoot::CurrentUser, u"K", u"n", 520));
}

TEST_F(RegistryRoots, MachineRootIsReadButWritesLandInTheUserRoot) {
    // The machine file is filled directly because a write through the functions would land in the
    // user root. A section is a key path, and a "v" precedes the name of a value, so "vname" is
    // read as "name".
    std::ofstream(machine_) << "[SOFTWARE\\M]\nvname=\"/srv/ini/\"\n";
    EXPECT_EQ(sys::RegistryReadString(sys::RegistryRoot::LocalMachine, u"SOFTWARE\\M", u"name", 520),
              std::u16string(u"/srv/ini/"));
    ASSERT_TRUE(sys::RegistryWriteString(sys::RegistryRoot::LocalMachine, u"SOFTWARE\\M", u"other", u"v"));
    // The redirected write does not show through the machine root; it has to be read from the user
    // root.
    EXPECT_FALSE(sys::RegistryReadString(sys::RegistryRoot::LocalMachine, u"SOFTWARE\\M", u"other", 520));
    EXPECT_EQ(sys::RegistryReadString(sys::RegistryRoot::CurrentUser, u"SOFTWARE\\M", u"other", 520), std::u16string(u"v"));
    ASSERT_TRUE(sys::RegistryDeleteValue(sys::RegistryRoot::CurrentUser, u"SOFTWARE\\M", u"other"));
    EXPECT_FALSE(sys::RegistryReadString(sys::RegistryRoot::CurrentUser, u"SOFTWARE\\M", u"other", 520));
}

TEST_F(RegistryRoots, SubKeysAndTheClassesRootOfUserOverMachine) {
    using sys::RegistryRoot;
    // "@" stands for the value with the empty name.
    std::ofstream(machine_) << "[SOFTWARE\\Classes\\Maker\\412\\path]\n@=\"/m/412\"\n"
                               "[SOFTWARE\\Classes\\Maker\\Old\\path]\n@=\"/m/old\"\n"
                               "[SOFTWARE\\Maker\\A]\nvApp=a\n[SOFTWARE\\Maker\\B\\Deeper]\nvx=1\n[SOFTWARE\\Makers]\nvx=1\n";
    ASSERT_TRUE(sys::RegistryWriteString(RegistryRoot::ClassesRoot, u"Maker\\412\\path", u"", u"/u/412"));
    // The classes root shows this key too, under "Maker", although it is written through the
    // current user's path and in another case.
    ASSERT_TRUE(sys::RegistryWriteString(RegistryRoot::CurrentUser, u"SOFTWARE\\Classes\\maker\\New\\path", u"", u"/u/new"));
    // Direct sub-keys only, each once, the user's first; "Makers" is not under "Maker".
    EXPECT_EQ(sys::RegistryEnumSubKeys(RegistryRoot::ClassesRoot, u"Maker"), (std::vector<std::u16string>{u"412", u"New", u"Old"}));
    // "B" has no section of its own, only "B\Deeper", and still counts as a sub-key.
    EXPECT_EQ(sys::RegistryEnumSubKeys(RegistryRoot::LocalMachine, u"SOFTWARE\\Maker\\"), (std::vector<std::u16string>{u"A", u"B"}));
    EXPECT_TRUE(sys::RegistryEnumSubKeys(RegistryRoot::CurrentUser, u"SOFTWARE\\Maker").empty());
    EXPECT_EQ(sys::RegistryReadString(RegistryRoot::ClassesRoot, u"Maker\\412\\path", u"", 520), std::u16string(u"/u/412"));
    EXPECT_EQ(sys::RegistryReadString(RegistryRoot::ClassesRoot, u"Maker\\Old\\path", u"", 520), std::u16string(u"/m/old"));
    EXPECT_EQ(sys::RegistryReadString(RegistryRoot::LocalMachine, u"SOFTWARE\\Classes\\Maker\\412\\path", u"", 520),
              std::u16string(u"/m/412"));  // the machine's stays as it was
}

TEST_F(RegistryRoots, KnownFoldersFollowUserDirsElseTheHomeFolder) {
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    // The text is copied because a later setenv may invalidate the pointer from getenv. After
    // that, oldXdg serves only to tell a set variable from an unset one.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    ::setenv("HOME", dir_.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (dir_ / "cfg").c_str(), 1);
    // The "cfg" folder doesn't exist yet, so the answer falls back to the home folder.
    EXPECT_EQ(sys::KnownFolderPath(sys::KnownFolder::Documents), dir_.string() + "/Documents/");
    fs::create_directories(dir_ / "cfg");
    std::ofstream(dir_ / "cfg" / "user-dirs.dirs") << "# c\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                                                      "XDG_DOCUMENTS_DIR=\"/data/docs\"\n";
    // The same question gets a new answer once the file exists, so the first result must not be
    // kept. An absolute path is taken as it stands, "$HOME" is replaced, and both gain a closing
    // slash.
    EXPECT_EQ(sys::KnownFolderPath(sys::KnownFolder::Documents), "/data/docs/");
    EXPECT_EQ(sys::KnownFolderPath(sys::KnownFolder::Desktop), dir_.string() + "/Schreibtisch/");
    ::setenv("HOME", oldHome.c_str(), 1);
    if (oldXdg) ::setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
}

} // namespace
