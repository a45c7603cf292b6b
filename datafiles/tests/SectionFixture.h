/*
 * Gives container tests something to store and a place to store it. What WriteSection puts out,
 * ReadSection takes back, while Slurp and Spit go past the container to fetch or plant the raw
 * bytes of a file.
 */
#pragma once
// A section whose stream form is a version byte and a byte string, and a scratch folder.

#include "datafiles/ISubsetSection.h"
#include "datafiles/SFileKey.h"
#include "platform/sys/CodePage.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <istream>
#include <iterator>
#include <ostream>
#include <random>
#include <string>

class BytesSection : public ISubsetSection {
public:
    BytesSection(std::uint16_t id, std::string payload = {}) : id(id), payload(std::move(payload)) {}
    std::uint16_t SectionId() const override { return id; }
    // A three-byte payload measures 4 with its version byte; a skew of 2 announces 6 while
    // WriteSection still writes 4.
    std::uint32_t MeasureSection() override { return static_cast<std::uint32_t>(payload.size() + 1 + measureSkew); }
    bool WriteSection(std::ostream& out) override {
        out.put(1);
        out.write(payload.data(), static_cast<std::streamsize>(payload.size()));
        return bool(out);
    }
    bool ReadSection(std::istream& in) override {
        // An empty stream gives the end-of-file value, so it fails like an unknown version and
        // leaves no old payload behind.
        const int version = in.get();
        if (version != 1) {
            payload.clear();
            return false;
        }
        // No length is stored, so the stream has to end where the section ends.
        payload.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return true;
    }

    std::uint16_t id;
    std::string payload;
    int measureSkew = 0; // a measured size that disagrees with what is written
};

inline CFileSpec Spec(const std::filesystem::path& p) { return CFileSpec(CStr(sys::Utf8ToUtf16(p.string()))); }
inline SFileKey Key(const std::filesystem::path& p) { return SFileKey{0, Spec(p)}; }

class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and a random number keep test runs that overlap out of each other's
        // folders.
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() /
              ("dravelin-df-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    static std::string Slurp(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Spit(const std::filesystem::path& p, const std::string& bytes) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::path dir;
};
