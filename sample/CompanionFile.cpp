/*
 * Reads the binary companion files front to back, without seeking. The header gives the format
 * version, which decides the size of later parts and which fields a dose record has. Blocks that
 * are not needed are still read or skipped by exact size, since each read relies on the position
 * the last one left. The helpers report short data, and ReadHiHeFile turns that into its result
 * codes.
 */
#include "sample/CompanionFile.h"

#include "foundation/BinaryStream.h"
#include "foundation/CFileSpec.h"

#include <fstream>
#include <istream>

namespace {

// A narrow text of `n` bytes, ending at its first zero byte.
bool CompanionText(std::istream& in, std::size_t n, CStr& text) {
    // All n bytes are consumed whatever the text length, so the next field starts at the right
    // place. A 10-byte field holding "AB" and then a zero gives two characters and still advances
    // 10; without a zero all n count.
    std::vector<char> bytes(n);
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    if (!in) return false;
    std::size_t length = 0;
    while (length < n && bytes[length] != 0) ++length;
    text.AssignNarrowCount(bytes.data(), static_cast<int>(length));
    return true;
}

bool CompanionSkip(std::istream& in, std::streamsize n) {
    // Ignoring past the end of the stream sets only the end flag, not the fail flag, so the count
    // is what reveals a short skip.
    in.ignore(n);
    return in.gcount() == n && !in.fail();
}

bool CompanionFloat(std::istream& in, double& value) {
    float f = 0.0f;
    if (!ReadLE(in, f)) return false;
    value = f;
    return true;
}

double CompanionCelsius(std::int16_t celsius) { return celsius + kCompanionCelsiusOffset; }

} // namespace

bool NQRMX::SData::Read(std::istream& in, int version) {
    ReadLE(in, w0);
    ReadLE(in, w1);
    for (double& v : x) ReadLE(in, v);
    extra = version >= 7;
    isNew = version >= 6;
    c8 = version == 5 ? 7.0 : 3.5;
    if (extra)
        for (double& v : e) ReadLE(in, v);
    // The first temperature decides for the whole record: below 273.15 it is taken as Celsius and
    // all temperatures are shifted, so 25 becomes about 298.15. At 300 the record is left as read.
    if (x[3] < kCompanionCelsiusOffset) {
        for (int i : {3, 5, 7, 9, 11}) x[static_cast<std::size_t>(i)] += kCompanionCelsiusOffset;
        if (extra) e[3] += kCompanionCelsiusOffset;
    }
    return in.good();
}

bool ReadCompanionHeader(std::istream& in, SCompanionHeader& header) {
    bool ok = ReadLE(in, header.word) && CompanionText(in, 32, header.textA) && CompanionText(in, 32, header.textB) &&
              CompanionText(in, 10, header.textC) && CompanionText(in, 12, header.textD);
    if (ok) {
        in.read(reinterpret_cast<char*>(header.bytes.data()), 16);
        ok = ReadLE(in, header.word1) && ReadLE(in, header.word2) && CompanionSkip(in, 4) &&
             CompanionFloat(in, header.value) && CompanionSkip(in, 12) && CompanionSkip(in, 238);
    }
    // The version is worked out even after a failed read, because ReadHiHeFile uses it to choose
    // its error code. Text C starting "5.0" gives 5; one starting with a letter gives 0.
    const char16_t first = header.textC.IsEmpty() ? u'\0' : header.textC.GetAt(0);
    header.version = first >= u'0' && first <= u'9' ? first - u'0' : 0;
    return ok;
}

bool ReadCompanionSampleBlock(std::istream& in, SCompanionSample& sample) {
    for (CStr& text : sample.texts)
        if (!CompanionText(in, 32, text)) return false;
    return CompanionFloat(in, sample.mass);
}

bool CompanionFileData::ReadPortBlock(std::istream& in) {
    std::int16_t t1 = 0;
    std::int16_t t2 = 0;
    std::uint8_t flagByte = 0;
    // The chain follows the byte order of the block, 762 bytes in all, and stops at the first
    // short read. A changed field or skip must keep that total.
    const bool ok = ReadLE(in, t1) && CompanionSkip(in, 8 + 12 + 400 + 8) && CompanionText(in, 10, timeText) &&
                    CompanionText(in, 40, gasName) && ReadLE(in, flagByte) && CompanionSkip(in, 1 + 204) &&
                    ReadLE(in, t2) && CompanionSkip(in, 6 + 4 + 4) && CompanionFloat(in, valueA) &&
                    CompanionSkip(in, 12) && CompanionFloat(in, valueB) && CompanionSkip(in, 12) &&
                    CompanionFloat(in, volumeC) && CompanionFloat(in, volumeD) && CompanionSkip(in, 20);
    temperature1 = CompanionCelsius(t1);
    temperature2 = CompanionCelsius(t2);
    flag = flagByte != 0;
    return ok;
}

int ReadHiHeFile(const CFileSpec& file, std::uint16_t port, CompanionFileData& data) {
    if (!file.Exists()) return 1;
    std::ifstream in(file.GetSystemPath(), std::ios::binary);
    if (!in) return 1;
    // A broken header answers 5 when its version is 4 or less, which includes a fresh header cut
    // off before text C, and 2 otherwise.
    if (!ReadCompanionHeader(in, data.header)) return data.header.version <= 4 ? 5 : 2;
    data.version = data.header.version;
    if (data.version <= 4) return 5;
    data.c8 = data.version == 5 ? 7.0 : 3.5;
    if (!ReadCompanionSampleBlock(in, data.sample)) return 2;
    // These results are dropped because the checked skip below fails if the stream has already run
    // out.
    for (int i = 0; i < 3 && in.good(); ++i) CompanionSkip(in, 132);
    // Versions 5 and 6 have 15 entries here, 15 * 12 + 15 * 8 = 300 bytes; from version 7 there
    // are 19, or 380 bytes.
    const std::streamsize texts = data.version < 7 ? 15 : 19;
    if (!CompanionSkip(in, texts * 12) || !CompanionSkip(in, texts * 8)) return 2;
    std::int16_t ports = 0;
    if (!ReadLE(in, ports)) return 2;
    data.portCount = ports <= 0 ? std::int16_t{1} : ports;
    // Ports count from 0: with three ports, 2 is the last one accepted.
    if (port >= data.portCount) return 2;
    // Earlier ports have to be read through, because their length depends on their own dose
    // counts. Each pass overwrites the port fields, so those of the requested port remain at the
    // end.
    for (std::uint16_t p = 0; p <= port; ++p) {
        if (!data.ReadPortBlock(in)) return 2;
        std::int32_t count = 0;
        if (!ReadLE(in, count)) return 2;
        // Nothing is reserved by the stored count: records are taken as they are read, and a
        // count below 0 reads none.
        for (std::int32_t d = 0; d < count; ++d) {
            // Each dose is stored as four records, and only the first is kept, for the requested
            // port alone. Five doses mean 20 records read and 5 appended to data.doses.
            for (int r = 0; r < 4; ++r) {
                auto record = std::make_shared<NQRMX::SData>();
                if (!record->Read(in, data.version)) return 2;
                if (p == port && r == 0) data.doses.push_back(std::move(record));
            }
        }
    }
    return 6;
}

// The caller must provide room for at least 3072 bytes.
void ReadLegacyHeaderBlock(const CFileSpec& file, std::uint8_t* buffer) {
    std::ifstream in(file.GetSystemPath(), std::ios::binary);
    if (!in.good()) return;
    in.read(reinterpret_cast<char*>(buffer), 3072);
    if (in.bad()) buffer[0] = 127;
}
