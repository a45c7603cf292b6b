#pragma once
// Section bytes as they stand, whatever their form (damaged files hold anything): shared by the
// container's tests, its fuzz target and its benchmark.

#include "datafiles/CSubsetFile.h"
#include "datafiles/ISubsetSection.h"

#include <cstdint>
#include <map>
#include <istream>
#include <ostream>
#include <string>

class RawSection : public ISubsetSection {
public:
    RawSection(std::uint16_t id, std::string bytes = {}) : id(id), bytes(std::move(bytes)) {}
    std::uint16_t SectionId() const override { return id; }
    std::uint32_t MeasureSection() override { return static_cast<std::uint32_t>(bytes.size()); }
    bool WriteSection(std::ostream& out) override { return bool(out.write(bytes.data(), std::streamsize(bytes.size()))); }
    // In blocks, as data objects read; what the stream holds ready sizes the string at once.
    bool ReadSection(std::istream& in) override {
        bytes.clear();
        std::streambuf* buf = in.rdbuf();
        std::size_t block = 4096;
        if (const std::streamsize ready = buf->in_avail(); ready > 0) block = static_cast<std::size_t>(ready);
        for (;;) {
            const std::size_t at = bytes.size();
            bytes.resize(at + block);
            const auto got = static_cast<std::size_t>(buf->sgetn(bytes.data() + at, static_cast<std::streamsize>(block)));
            bytes.resize(at + got);
            if (got < block) return true;
            block = 4096;
        }
    }
    std::uint16_t id;
    std::string bytes;
};

// Every section below the streamed ids that reads, by id.
inline std::map<std::uint16_t, std::string> ReadableSections(CSubsetFile& f) {
    std::map<std::uint16_t, std::string> sections;
    for (auto id : f.GetSectionIds()) {
        if (id >= f.GetDirectory().firstStreamId) continue;
        RawSection r(id);
        if (f.ReadSection(r)) sections[id] = r.bytes;
    }
    return sections;
}
