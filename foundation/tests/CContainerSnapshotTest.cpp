/*
 * Checks that a snapshot keeps the serialized bodies of containers and can put them back, for all
 * of its entries or for a single one. Each test takes the snapshot, changes the objects, restores,
 * and looks at which changes were undone. The snapshot works on the live objects, so these must
 * outlive it.
 */
#include "foundation/CContainerSnapshot.h"

#include "foundation/BinaryStream.h"
#include "foundation/CDataArchive.h"
#include "foundation/CDataContainer.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

class Value : public CDataContainer {
public:
    std::int32_t value = 0;
    void Reset() override { value = 0; }
    std::uint8_t GetVersion() const override { return 5; }
    bool ReadBody(std::istream& in) override { return ReadLE(in, value); }
    bool WriteBody(std::ostream& out) const override {
        WriteLE(out, value);
        return true;
    }
};

// Only the whole stream is its own; the body levels keep their empty defaults.
class WholeStreamOnly : public CDataContainer {
public:
    std::int32_t value = 0;
    void Reset() override { value = 0; }
    bool ReadFromStream(std::istream& in) override { return ReadLE(in, value); }
    bool WriteToStream(std::ostream& out) const override {
        WriteLE(out, value);
        return true;
    }
};

} // namespace

TEST(CContainerSnapshot, RestoresBodiesInOrderWithoutTheVersionByte) {
    Value a, b;
    a.value = 1;
    b.value = 2;
    CContainerSnapshot snapshot(a);
    snapshot.Add(b);
    EXPECT_EQ(a.GetStoredVersion(), 5);  // taking a snapshot sets the current version
    a.value = 10;
    b.value = 20;
    // An outdated stored version, set after the snapshot, must not survive the restore: the
    // current version 5 has to come back along with the body.
    a.SetStoredVersion(1);
    snapshot.Restore();
    EXPECT_EQ(a.value, 1);
    EXPECT_EQ(b.value, 2);
    EXPECT_EQ(a.GetStoredVersion(), 5);
}

TEST(CContainerSnapshot, RemoveRestoresOnlyWhenAskedAndIgnoresStrangers) {
    Value a, b, stranger;
    a.value = 1;
    b.value = 2;
    stranger.value = 3;
    CContainerSnapshot snapshot(a);
    snapshot.Add(b);
    a.value = b.value = stranger.value = 9;
    // This object was never added, so even a request to restore it must leave its 9 alone.
    snapshot.Remove(stranger, true);
    EXPECT_EQ(stranger.value, 9);
    snapshot.Remove(a, true);
    EXPECT_EQ(a.value, 1);
    snapshot.Remove(b, false);
    EXPECT_EQ(b.value, 9);
    a.value = 9;
    snapshot.Restore();  // both entries are gone
    EXPECT_EQ(a.value, 9);
    EXPECT_EQ(b.value, 9);
}

TEST(CContainerSnapshot, UsesTheInstalledSerializer) {
    Value v;
    std::int32_t extra = 42;
    // One function serves both directions: it stores the body followed by the four bytes of the
    // captured number, and reads them back in the same order. The capture is by reference, so the
    // number must live as long as the serializer is used.
    v.SetSerializer([&](CDataArchive& archive) {
        CDataContainer::Serialize(archive, v);
        archive.SerializeRaw(&extra, sizeof extra);
    });
    v.value = 1;
    CContainerSnapshot snapshot(v);
    v.value = 2;
    extra = 0;
    snapshot.Restore();
    EXPECT_EQ(v.value, 1);
    EXPECT_EQ(extra, 42);
}

TEST(CContainerSnapshot, WholeStreamClassesGetAnEmptySnapshot) {
    WholeStreamOnly w;
    w.value = 1;
    CContainerSnapshot snapshot(w);
    // Nothing was saved through the empty body functions, so the restore has nothing to undo this
    // with.
    w.value = 2;
    snapshot.Restore();
    EXPECT_EQ(w.value, 2);
}
