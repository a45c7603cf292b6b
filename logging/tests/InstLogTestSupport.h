/*
 * Gives each test its own event log in a temporary folder, plus helpers that write raw records and
 * read events back through a query. SetUp makes the folder, then the unit that names it, then the
 * log on that unit; TearDown releases the log before the folder is deleted. Tests either log
 * through log_ or put bytes at LogPath, and then look at what Query returns.
 */
#pragma once
// A unit for the event-log tests: a fresh hardware folder, keys in memory, a stepped clock at a
// fixed time in a zone without daylight saving, and a fresh message log to read warnings from.

#include "foundation/COptionKeyNotify.h"
#include "foundation/LogDispatch.h"
#include "logging/instlog/CInstLog.h"
#include "logging/instlog/CInstLogConfig.h"
#include "logging/instlog/CInstLogFile.h"
#include "platform/sys/Clock.h"
#include "platform/sys/TempFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

class FakeUnit : public NInstLog::CUnit {
public:
    FakeUnit(std::string folder, std::u16string name) : folder_(std::move(folder)), name_(std::move(name)) {}
    CStr GetName() const override { return CStr(name_); }
    int GetUnitNumber() const override { return 1; }
    CStr GetHardwareFolder() const override { return CStr::FromUtf8(folder_); }
    // A key that was not written yields the caller's default. The map is public, so a test can
    // preset or inspect keys.
    CStr ReadUnitKey(const CStr& key, const CStr& defaultText) const override {
        auto it = keys.find(key.Str());
        return it == keys.end() ? defaultText : CStr(it->second);
    }
    void WriteUnitKey(const CStr& key, const CStr& value) override { keys[key.Str()] = value.Str(); }

    std::map<std::u16string, std::u16string> keys;

private:
    std::string folder_;
    std::u16string name_;
};

// 2023-11-14 22:13:20, a Tuesday, day 317 of the year.
constexpr std::int64_t kPinnedTime = 1'700'000'000;

inline CTimeStamp StampAt(std::int64_t seconds) {
    CTimeStamp stamp;
    stamp.SetFromTime64(seconds);
    return stamp;
}

// Binary mode keeps line ends untouched. A missing file gives an empty string, just like an empty
// one.
inline std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class InstLogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string made = sys::MakeTempFolder({}, "dravelin-instlog-");
        ASSERT_FALSE(made.empty());
        folder_ = made;
        unit_ = std::make_shared<FakeUnit>(folder_, u"U1");
        log_ = CreateInstLog(unit_);
    }
    void TearDown() override {
        log_.reset();
        std::error_code error;
        // With the error code, a folder that cannot be removed does not throw out of TearDown.
        std::filesystem::remove_all(folder_, error);
    }

    // Nothing is put between folder and name, so folder_ must already end in a separator. U1
    // repeats the unit name given in SetUp.
    std::string LogPath() const { return folder_ + "U1.log"; }
    // Valid only while the configuration holds its data; after ReleaseData there is no object to
    // refer to.
    CInstLogFile& File() { return static_cast<CInstLogFile&>(*log_->GetConfig()->GetData().lock()); }

    void WriteFile(const std::string& path, const std::string& bytes) {
        // Replaces the former content; the temporary stream is closed at the end of the statement.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Uses the log's own writer, so the bytes have the format that the log reads.
    static std::string Record(int code, const std::u16string& text, std::int64_t seconds) {
        std::ostringstream out;
        NInstLog::WriteRecord(out, code, CStr(text), StampAt(seconds));
        return out.str();
    }
    std::vector<std::u16string> Texts(int maximum, const NInstLog::SEventFilter& filter) {
        NInstLog::IteratorPtr it;
        log_->Query(it, maximum, filter);
        std::vector<std::u16string> texts;
        for (; !it->IsEnd(); it->Next()) texts.push_back(it->Current().text.Str());
        return texts;
    }
    static NInstLog::SEventFilter AllCodes(bool newestFirst = true) {
        NInstLog::SEventFilter filter;
        filter.codes = {0, 1, 2, 3, 4, 5, 7};
        filter.newestFirst = newestFirst;
        return filter;
    }
    std::vector<SLogEntry> Warnings() const {
        std::vector<SLogEntry> out;
        for (const auto& e : PendingLogEntries())
            if (e.kind == ELogKind::Warning) out.push_back(e);
        return out;
    }

    // Declared before scopedClock_, which is built from it and is therefore destroyed first. Both
    // exist before SetUp creates the log.
    sys::SteppedClock clock_{0, kPinnedTime, 0};
    sys::ScopedClock scopedClock_{clock_};
    ScopedMessageLog messageLog_;
    CScopedOptionFlags flags_;
    std::string folder_;
    std::shared_ptr<FakeUnit> unit_;
    std::shared_ptr<CInstLog> log_;
};
