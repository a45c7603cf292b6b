#pragma once
// Helpers of the message-log tests: a fresh folder per test with the program's .INI and
// database paths in it, a scripted message-box presenter, and direct access to database files.

#include "foundation/CFileSpec.h"
#include "foundation/LogDispatch.h"
#include "platform/sys/CodePage.h"
#include "platform/sys/TempFiles.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

inline CFileSpec Spec(const std::string& utf8Path) { return CFileSpec(CStr::FromUtf8(utf8Path)); }

struct ShownBox {
    std::u16string text;
    ELogKind kind;
};

inline std::vector<ShownBox>& Boxes() {
    static std::vector<ShownBox> boxes;
    return boxes;
}
// Answers given to the next boxes in order; 0 once they run out.
inline std::deque<int>& NextAnswers() {
    static std::deque<int> answers;
    return answers;
}
// Runs while a box is "open", as the message loop would run timers and socket messages.
inline std::function<void()>& WhileShowing() {
    static std::function<void()> action;
    return action;
}

class LogTestFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string made = sys::MakeTempFolder({}, "dravelin-log-");
        ASSERT_FALSE(made.empty());
        made.pop_back();  // the trailing "/"
        folder_ = made;
        Boxes().clear();
        NextAnswers().clear();
        WhileShowing() = nullptr;
        log_ = std::make_unique<ScopedMessageLog>();
        previous_ = SetMessageBoxPresenter([](const SLogEntry& entry, ui::Window*) -> SLogAnswer {
            Boxes().push_back({entry.text.Str(), entry.kind});
            if (auto action = WhileShowing()) {
                WhileShowing() = nullptr;
                action();
            }
            if (NextAnswers().empty()) return 0;
            int answer = NextAnswers().front();
            NextAnswers().pop_front();
            return answer;
        });
    }
    void TearDown() override {
        SetMessageBoxPresenter(previous_);
        log_.reset();
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }

    const std::string& Folder() const { return folder_; }
    std::string IniPath() const { return folder_ + "/DRAVELIN.INI"; }
    std::string DatabasePath() const { return folder_ + "/DRAVELIN.DB3"; }
    void WriteIni(const std::string& text) const { std::ofstream(IniPath()) << text; }

private:
    std::string folder_;
    std::unique_ptr<ScopedMessageLog> log_;
    MessageBoxPresenter previous_;
};

// A connection of the test's own, as another program on the same file would hold it.
class SqliteFile {
public:
    explicit SqliteFile(const std::string& path) {
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
                  SQLITE_OK);
    }
    ~SqliteFile() { sqlite3_close_v2(db_); }
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    sqlite3* Handle() const { return db_; }
    int Exec(const std::string& sql) {
        int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
        return rc;
    }
    std::string Text(const std::string& sql) {
        std::string out;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW &&
            sqlite3_column_text(s, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        return out;
    }
    long long Int(const std::string& sql) { return std::atoll(Text(sql).c_str()); }

private:
    sqlite3* db_ = nullptr;
};

// Adds `count` rows in one transaction, much faster than one entry at a time.
inline void FillRows(const std::string& path, int count) {
    SqliteFile file(path);
    ASSERT_EQ(file.Exec("BEGIN"), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(file.Handle(),
                                 "INSERT INTO VhtAppLog (TimeStamp, UserName, AccountType, Severity, Message) "
                                 "VALUES (?, 'filler', '', 2, 'fill')",
                                 -1, &s, nullptr),
              SQLITE_OK);
    for (int i = 0; i < count; ++i) {
        sqlite3_bind_int64(s, 1, i);
        ASSERT_EQ(sqlite3_step(s), SQLITE_DONE);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    ASSERT_EQ(file.Exec("COMMIT"), SQLITE_OK);
}

// The output of the sqlite3 command-line program for one statement on `path`.
inline std::string RunSqlite3(const std::string& path, const std::string& sql) {
    std::string command = "sqlite3 '" + path + "' '" + sql + "'";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    return out;
}
