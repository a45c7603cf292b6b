// The stored forms of the adsorptive-parameter record and of the fixed pore sizes, pinned byte
// for byte, and the reads that must fail.

#include "foundation/BinaryStream.h"
#include "reporttypes/mesopore/records/AdsParameters.h"
#include "reporttypes/mesopore/records/CFixedPoreTable.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

template <class T>
std::string Written(const T& record) {
    std::ostringstream out;
    record.WriteToStream(out);
    return out.str();
}

template <class T>
bool Read(T& record, const std::string& bytes) {
    std::istringstream in(bytes);
    return record.ReadFromStream(in);
}

class Bytes {
public:
    template <class V>
    Bytes& Put(V value) {
        WriteLE(out_, value);
        return *this;
    }
    // The tagged entry: 0xE0, then the name's tagged text (0xE0, version 1, byte length, UTF-16
    // with its zero; nothing for an empty name), then both values.
    Bytes& Entry(const std::u16string& name, double value, double value2) {
        Put<std::uint8_t>(0xE0).Put<std::uint8_t>(0xE0).Put<std::uint16_t>(1);
        Put<std::uint32_t>(name.empty() ? 0 : static_cast<std::uint32_t>(2 * (name.size() + 1)));
        if (!name.empty()) {
            for (char16_t c : name) Put<std::uint16_t>(c);
            Put<std::uint16_t>(0);
        }
        return Put(value).Put(value2);
    }
    std::string Str() const { return out_.str(); }

private:
    std::ostringstream out_;
};

TEST(AdsParamRecordTest, ResetAndNamedBytes) {
    AdsParameters record;
    Bytes reset;
    reset.Put<std::uint8_t>(1);
    for (int k = 0; k < 8; ++k) reset.Entry(u"", 0.0, 0.0);
    EXPECT_EQ(Written(record), reset.Str());
    EXPECT_EQ(Written(record).size(), 1u + 8u * 24u);

    record.SetEntry(u"N2", 9.53, 0.25);
    record.SetEntry(u"Ar", 10.44, 0.0);
    Bytes named;
    named.Put<std::uint8_t>(1).Entry(u"N2", 9.53, 0.25).Entry(u"Ar", 10.44, 0.0);
    for (int k = 2; k < 8; ++k) named.Entry(u"", 0.0, 0.0);
    EXPECT_EQ(Written(record), named.Str());

    // Lookups: case ignored; the empty name is the first entry without one; a ninth name is
    // stored nowhere and the shared empty entry stays empty.
    EXPECT_EQ(record.IndexOfName(u"ar"), 1);
    EXPECT_EQ(record.IndexOfName(u""), 2);
    for (const char16_t* name : {u"Kr", u"CO2", u"He", u"Xe", u"O2", u"CH4"}) record.SetEntry(name, 1.0, 0.0);
    EXPECT_EQ(&record.SetEntry(u"H2", 2.0, 2.0), &AdsData::Empty());
    EXPECT_EQ(record.IndexOfName(u"H2"), AdsParameters::kNotFound);
    EXPECT_TRUE(AdsData::Empty().m_name.IsEmpty());
    EXPECT_EQ(AdsData::Empty().m_value, 0.0);
}

TEST(FixedPoreRecordTest, ResetCountsAndShortBodies) {
    CFixedPoreTable table;
    const std::string reset = Written(table);
    EXPECT_EQ(reset.size(), 29u);
    EXPECT_EQ(reset, Bytes().Put<std::uint8_t>(1).Put<std::uint16_t>(2).Put<std::uint16_t>(0).Put(0.0).Put(10.0).Put(5.0).Str());

    const struct {
        const char* name;
        std::string bytes;
        bool ok;
        std::vector<double> sizes;
    } cases[] = {
        {"no sizes", Bytes().Put<std::uint8_t>(1).Put<std::uint16_t>(0).Put<std::uint16_t>(0).Put(0.0).Str(), true, {}},
        {"three sizes",
         Bytes().Put<std::uint8_t>(1).Put<std::uint16_t>(3).Put<std::uint16_t>(0).Put(0.0).Put(30.0).Put(20.0).Put(10.0).Str(),
         true, {30, 20, 10}},
        // A count the bytes do not hold is refused before the table grows.
        {"short", Bytes().Put<std::uint8_t>(1).Put<std::uint16_t>(3).Put<std::uint16_t>(0).Put(0.0).Put(30.0).Str(), false,
         {10, 5}},
        {"version 2", Bytes().Put<std::uint8_t>(2).Put<std::uint16_t>(0).Put<std::uint16_t>(0).Put(0.0).Str(), false, {10, 5}},
    };
    for (const auto& c : cases) {
        CFixedPoreTable read;
        EXPECT_EQ(Read(read, c.bytes), c.ok) << c.name;
        std::vector<double> sizes;
        for (const CFixedPoreData& entry : read) sizes.push_back(entry.m_Value);
        EXPECT_EQ(sizes, c.sizes) << c.name;
        if (c.ok) { EXPECT_EQ(Written(read), c.bytes) << c.name; }
    }
}

} // namespace
