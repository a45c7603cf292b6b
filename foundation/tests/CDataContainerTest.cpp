/*
 * Checks how containers are stored as a version byte followed by a body, and what a failed load
 * does to the object. A load reads the version, decides whether to take it, and only then calls
 * the body reader. The sample class counts body reads and has adjustable versions, so the tests
 * can tell a refusal before the body from a failure inside it. The last test covers the simpler
 * base class whose data has no version byte.
 */
#include "foundation/CDataContainer.h"

#include "foundation/BinaryStream.h"
#include "foundation/CBaseDataContainer.h"
#include "foundation/CDataArchive.h"
#include "foundation/CStr.h"
#include "foundation/tests/TestBytes.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Version 3 by default; a body of a 16-bit number and a text.
class Sample : public CDataContainer {
public:
    std::uint8_t version = 3;
    std::uint8_t accepts = 0;  // a newer version it can still read
    std::uint16_t number = 7;
    CStr name{u"default"};
    int bodyReads = 0;

    void Reset() override {
        number = 7;
        name = u"default";
    }
    std::uint8_t GetVersion() const override { return version; }
    // With the default of 0 no newer version is accepted, since a newer one is above 3.
    bool AcceptVersion(std::uint8_t v) const override { return v == accepts; }
    // Neither read is checked by itself; a failure in either one remains in the stream state and
    // is returned at the end.
    bool ReadBody(std::istream& in) override {
        ++bodyReads;
        ReadLE(in, number);
        name.Read(in);
        return in.good();
    }
    bool WriteBody(std::ostream& out) const override {
        WriteLE(out, number);
        name.Write(out);
        return out.good();
    }
};

class EmptyBody : public CDataContainer {
public:
    void Reset() override {}
};

std::string Stored(const CDataContainer& c) {
    std::ostringstream out;
    EXPECT_TRUE(c.WriteToStream(out));
    return out.str();
}

} // namespace

TEST(CDataContainer, WritesTheVersionByteThenTheBody) {
    Sample s;
    s.number = 0x0102;
    s.name = u"a";
    std::string bytes = Stored(s);
    // Version 3, the number with its low byte first, then the text. The text's length field is 4
    // because it counts bytes and includes the terminating zero: two for the letter and two for
    // the zero.
    EXPECT_EQ(bytes, Bytes({0x03, 0x02, 0x01, 0xE0, 0x01, 0x00, 0x04, 0x00, 0x00, 0x00, 0x61, 0x00, 0x00, 0x00}));
    EXPECT_EQ(CDataContainer::GetSerializedSize(s), bytes.size());
    EXPECT_EQ(Stored(EmptyBody()), Bytes({0x01}));
    EXPECT_EQ(CDataContainer::GetSerializedSize(EmptyBody()), 1u);

    Sample back;
    back.number = 0;
    std::istringstream in(bytes);
    EXPECT_TRUE(back.ReadFromStream(in));
    EXPECT_EQ(back.number, 0x0102);
    EXPECT_EQ(back.name.Str(), u"a");
    EXPECT_EQ(back.GetStoredVersion(), 3);
}

// A refused version leaves the data alone, while a stream that ends too early or a body that fails
// resets it. The stored version changes as soon as a nonzero version byte has been read, even if
// that version is then refused. Version 0 is refused although AcceptVersion would return true for
// it here.
TEST(CDataContainer, FailedLoadsLeaveOrResetAsTheirCauseDemands) {
    const std::string body = Bytes({0x02, 0x01, 0xE0, 0x01, 0x00, 0x04, 0x00, 0x00, 0x00, 0x61, 0x00, 0x00, 0x00});
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
        bool reset;           // else the object keeps its data
        std::uint8_t stored;  // stored version afterwards
    } cases[] = {
        {"version 0 is refused", Bytes({0x00}) + body, false, false, 1},
        {"newer version not accepted", Bytes({0x04}) + body, false, false, 4},
        {"empty stream", "", false, true, 1},
        {"body cut short", Bytes({0x03, 0x02}), false, true, 3},
        {"text length beyond the stream", Bytes({0x03, 0x02, 0x01, 0xE0, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}), false, true, 3},
        {"older version read", Bytes({0x02}) + body, true, false, 2},
    };
    for (const auto& c : cases) {
        Sample s;
        s.number = 99;
        s.name = u"mine";
        // Version 1 occurs in none of the streams, so finding it afterwards proves that the load
        // did not touch the stored version.
        s.SetStoredVersion(1);
        std::istringstream in(c.bytes);
        EXPECT_EQ(s.ReadFromStream(in), c.ok) << c.what;
        EXPECT_EQ(s.GetStoredVersion(), c.stored) << c.what;
        if (c.ok) {
            EXPECT_EQ(s.number, 0x0102) << c.what;
        } else if (c.reset) {
            EXPECT_EQ(s.number, 7) << c.what;
            EXPECT_EQ(s.name.Str(), u"default") << c.what;
        } else {
            EXPECT_EQ(s.number, 99) << c.what;
            EXPECT_EQ(s.name.Str(), u"mine") << c.what;
            // The refusal has to come before the body reader is called, not be undone after it.
            EXPECT_EQ(s.bodyReads, 0) << c.what;
        }
    }
}

TEST(CDataContainer, EveryTruncationResetsTheObject) {
    Sample written;
    written.number = 3;
    written.name = u"xy";
    std::string full = Stored(written);
    // The full form is 1 + 2 + 3 + 4 + 6 = 16 bytes, so the cuts run from an empty stream to one
    // lacking just the last byte of the text's terminating zero.
    for (size_t n = 0; n < full.size(); ++n) {
        Sample s;
        s.number = 99;
        std::istringstream in(full.substr(0, n));
        EXPECT_FALSE(s.ReadFromStream(in)) << n;
        EXPECT_EQ(s.number, 7) << n;
        EXPECT_EQ(s.name.Str(), u"default") << n;
    }
}

TEST(CDataContainer, AcceptedNewerVersionReachesTheBodyReader) {
    std::uint8_t seen = 0;
    struct Probe : Sample {
        std::uint8_t* seen;
        // Records the version handed down with the body. It must be the 4 from the stream, not the
        // object's own 3.
        void SerializeBody(CDataArchive& a, std::uint8_t v) override {
            *seen = v;
            // Passing the call on is what leads to ReadBody; without it the number would stay 7.
            Sample::SerializeBody(a, v);
        }
    } probe;
    probe.accepts = 4;
    probe.seen = &seen;
    // An empty text is stored with length 0 and no terminating zero, so the stream ends right
    // after the length field.
    std::istringstream in(Bytes({0x04, 0x05, 0x00, 0xE0, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_TRUE(probe.ReadFromStream(in));
    EXPECT_EQ(seen, 4);
    EXPECT_EQ(probe.GetStoredVersion(), 4);
    EXPECT_EQ(probe.number, 5);
}

TEST(CDataContainer, CopiesTakeTheStoredVersionButNoSerializer) {
    Sample s;
    s.SetStoredVersion(9);
    s.SetSerializer([](CDataArchive&) {});
    Sample copy(s);
    EXPECT_EQ(copy.GetStoredVersion(), 9);
    EXPECT_FALSE(copy.GetSerializer());
    Sample assigned;
    // The target has a serializer of its own before the assignment; only the stored version is
    // checked afterwards.
    assigned.SetSerializer([](CDataArchive&) {});
    assigned = s;
    EXPECT_EQ(assigned.GetStoredVersion(), 9);
}

TEST(CDataContainer, NestedContainersCarryTheirOwnVersionByte) {
    struct Outer : CDataContainer {
        Sample inner;
        void Reset() override { inner.Reset(); }
        std::uint8_t GetVersion() const override { return 2; }
        // Going through the whole-stream functions of the inner object, not its body functions, is
        // what gives it a version byte of its own.
        bool ReadBody(std::istream& in) override { return inner.ReadFromStream(in); }
        bool WriteBody(std::ostream& out) const override { return inner.WriteToStream(out); }
    } outer;
    std::string bytes = Stored(outer);
    // The outer version 2 comes first, directly followed by the inner version 3.
    EXPECT_EQ(bytes.substr(0, 2), Bytes({0x02, 0x03}));
    EXPECT_EQ(CDataContainer::GetSerializedSize(outer), bytes.size());
}

namespace {

class ContainerPoint : public CBaseDataContainer {
public:
    std::int32_t x = 0, y = 0;
    void Reset() override { x = y = 0; }
    bool DoRead(std::istream& in) override { return ReadLE(in, x) && ReadLE(in, y); }
    bool DoWrite(std::ostream& out) const override {
        WriteLE(out, x);
        WriteLE(out, y);
        return out.good();
    }
};

} // namespace

TEST(CBaseDataContainer, HasNoVersionByteAndResetsOnFailure) {
    ContainerPoint p;
    p.x = 1;
    p.y = -1;
    std::ostringstream out;
    EXPECT_TRUE(p.Write(out));
    EXPECT_EQ(out.str(), Bytes({0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}));
    ContainerPoint q;
    std::istringstream in(out.str());
    EXPECT_TRUE(q.Read(in));
    EXPECT_EQ(q.y, -1);
    // Six bytes hold all of x but only half of y. Since x reads well before the failure, its zero
    // afterwards shows that the whole object was reset.
    std::istringstream cut(out.str().substr(0, 6));
    EXPECT_FALSE(q.Read(cut));
    EXPECT_EQ(q.x, 0);
    EXPECT_EQ(q.y, 0);
}
