/*
 * Checks how a program path is quoted for a desktop entry, and that adding and removing a logon
 * start writes and deletes that entry. The fixture points XDG_CONFIG_HOME at a temporary folder,
 * so the user's own autostart entries stay untouched.
 */
#include "platform/sys/LogonStart.h"
#include "platform/sys/TempFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

TEST(LogonStart, ExecArgumentQuoting) {
    struct Case {
        const char* path;
        const char* argument;
    };
    // Escaping happens twice: one backslash in the path becomes two for the Exec line and four in
    // the file. A percent sign is doubled, and a path with a line break gives an empty argument.
    const Case cases[] = {
        {"/opt/dravelin/dravelin", R"("/opt/dravelin/dravelin")"},
        // The quote is escaped for the Exec line, and that backslash again for the value.
        {"/opt/my app/dra\"velin", R"("/opt/my app/dra\\"velin")"},
        {"/a$b/c`d\\e", R"("/a\\$b/c\\`d\\\\e")"},
        {"/100%/x", R"("/100%%/x")"},
        {"/bad\npath", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(sys::DesktopExecArgument(c.path), c.argument) << c.path;
}

class LogonStartFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = sys::MakeTempFolder({}, "dravelin-autostart-");
        ASSERT_FALSE(dir_.empty());
        // Stays without a value when the variable was not set, so TearDown can tell that from an
        // empty one and unset it again.
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) saved_ = old;
        ::setenv("XDG_CONFIG_HOME", (dir_ + "config").c_str(), 1);
    }
    void TearDown() override {
        if (saved_)
            ::setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        std::error_code error;
        // The error code keeps a failed removal from throwing.
        std::filesystem::remove_all(dir_, error);
    }
    std::string dir_;
    std::optional<std::string> saved_;
};

TEST_F(LogonStartFolder, TheEntryStartsTheProgramAtItsOwnPath) {
    sys::LogonStart& start = sys::SystemLogonStart();
    ASSERT_TRUE(start.Add("dravelin", "/opt/my app/dra\"velin"));
    // The test makes neither "config" nor "autostart", so Add has to create both.
    const std::string file = dir_ + "config/autostart/dravelin.desktop";
    std::ifstream in(file);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text, "[Desktop Entry]\nType=Application\nName=dravelin\n"
                    "Exec=\"/opt/my app/dra\\\\\"velin\"\nNoDisplay=true\n");
    // A path the Exec line cannot carry is not registered.
    EXPECT_FALSE(start.Add("other", "/x\ny"));
    EXPECT_FALSE(std::filesystem::exists(dir_ + "config/autostart/other.desktop"));

    EXPECT_TRUE(start.Remove("dravelin"));
    EXPECT_FALSE(std::filesystem::exists(file));
}
