#pragma once
// The container-file tests' tools: files composed byte by byte and a scratch-folder fixture
// that writes a document from sections.

#include "datafiles/ByteFields.h"
#include "datafiles/CSubsetFile.h"
#include "datafiles/SubsetFileFormat.h"
#include "datafiles/tests/RawSection.h"
#include "datafiles/tests/SectionFixture.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

inline std::uint32_t U32At(const std::string& b, std::size_t at) {
    ByteReader r(std::string_view(b).substr(at));
    return r.U32();
}
inline std::uint16_t U16At(const std::string& b, std::size_t at) {
    ByteReader r(std::string_view(b).substr(at));
    return r.U16();
}

// A container file composed byte by byte: the header, the sections in order from 32, the
// directory last. `entries` overrides or adds directory entries {id, position, size} after the
// sections are placed. A free-list capacity of 0 stores no free list (the "01" form).
struct SComposed {
    const char* magic = "^vVHT##&&FS";
    const char* major = "02";
    std::vector<std::pair<std::uint16_t, std::string>> sections; // data bytes, header excluded
    std::uint16_t capacity = 50;
    std::vector<SDirEntry> entries;
};

inline std::string Compose(const SComposed& c) {
    std::string file(32, '\0');
    std::vector<SDirEntry> dir;
    for (const auto& [id, data] : c.sections) {
        dir.push_back({id, std::uint32_t(file.size()), std::uint32_t(data.size())});
        file += SSegmentHeader{false, id, std::uint32_t(data.size())}.Encode() + data;
    }
    for (const auto& e : c.entries) {
        auto it = std::find_if(dir.begin(), dir.end(), [&](const SDirEntry& d) { return d.id == e.id; });
        if (it == dir.end()) dir.push_back(e);
        else *it = e;
    }
    std::string body;
    ByteWriter w(body);
    w.U8(2);
    w.U16(std::uint16_t(dir.size()));
    for (const auto& e : dir) {
        w.U16(e.id);
        w.U32(e.position);
        w.U32(e.size);
    }
    w.Zeros(10u * (CDirectoryData::kMaxEntries - dir.size()));
    if (c.capacity != 0) {
        w.U8(1);
        w.U16(c.capacity);
        w.U16(2);
        w.U32(0xFFFFFFFF);
        w.U32(0);
        w.U32(0x7FFFFFFF);
        w.U32(0);
        w.Zeros(8u * (c.capacity - 2u));
    }
    const auto dirAt = std::uint32_t(file.size());
    file += SSegmentHeader{false, subsetformat::kDirectorySectionId, std::uint32_t(body.size())}.Encode() + body;
    std::string header;
    ByteWriter h(header);
    h.Bytes(std::string_view(c.magic, 11));
    h.U8(0);
    h.Bytes(c.major);
    h.Bytes("00");
    h.I32(0);
    h.I32(0);
    h.U32(dirAt);
    h.U32(std::uint32_t(body.size()));
    return file.replace(0, 32, header);
}

class CSubsetFileTest : public ScratchFolder {
protected:
    std::filesystem::path NewFileWith(std::initializer_list<BytesSection> sections) {
        auto p = dir / "doc.SMP";
        CSubsetFile f(Spec(p), Key(p), 2);
        for (auto s : sections) EXPECT_TRUE(f.WriteSubset(s));
        return p;
    }
};
