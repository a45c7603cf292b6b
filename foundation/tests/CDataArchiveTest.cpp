/*
 * Checks the archive that wraps either an input or an output stream and uses the same calls for
 * loading and storing. Its direction is fixed by the stream it is built on, and errors are kept in
 * that stream's own state.
 */
#include "foundation/CDataArchive.h"

#include "foundation/tests/TestBytes.h"

#include <gtest/gtest.h>

#include <sstream>
#include <variant>

TEST(CDataArchive, DirectionAndState) {
    std::istringstream in("x");
    std::ostringstream out;
    CDataArchive load(in), store(out);
    EXPECT_TRUE(load.IsLoading());
    EXPECT_TRUE(load.CanRead());
    EXPECT_FALSE(store.IsLoading());
    EXPECT_FALSE(store.CanRead());
    EXPECT_TRUE(store.IsGood());
    EXPECT_THROW(load.GetOutputStream(), std::bad_variant_access);
    EXPECT_THROW(store.GetInputStream(), std::bad_variant_access);
    in.setstate(std::ios::eofbit);
    load.SetBad();
    EXPECT_TRUE(in.bad());
    EXPECT_FALSE(in.eof());  // bad replaces the other bits
    EXPECT_FALSE(load.CanRead());
}

// A bool takes two bytes, and a vector is a four-byte count followed by two bytes per element: 2 +
// 2 + 4 + 3 * 2 = 14 bytes.
TEST(CDataArchive, BoolsAndBoolVectorsGoldenForm) {
    std::ostringstream out;
    CDataArchive store(out);
    bool t = true, f = false;
    std::vector<bool> bits{true, false, true};
    store.SerializeBool(t);
    store.SerializeBool(f);
    store.SerializeBoolVector(bits);
    EXPECT_EQ(out.str(), Bytes({0x01, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00,
                                0x01, 0x00, 0x00, 0x00, 0x01, 0x00}));

    // The values are 0x0107, 0, a count of 2, then 0 and 0x8000. The last has its only set bit in
    // the high byte, so both bytes must be tested.
    std::istringstream in(Bytes({0x07, 0x01, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80}));
    CDataArchive load(in);
    bool a = false, b = true;
    std::vector<bool> read{true, true, true, true};
    load.SerializeBool(a);  // any nonzero reads as true
    load.SerializeBool(b);
    load.SerializeBoolVector(read);
    EXPECT_TRUE(load.IsGood());
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(read, (std::vector<bool>{false, true}));
}

TEST(CDataArchive, BoolVectorCountBeyondTheStreamFails) {
    // The count claims 4294967295 elements while two bytes, enough for one, remain.
    std::istringstream in(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00}));
    CDataArchive load(in);
    std::vector<bool> bits{true};
    load.SerializeBoolVector(bits);
    EXPECT_FALSE(load.IsGood());
    EXPECT_LT(bits.size(), 2u);

    bool untouched = true;
    load.SerializeBool(untouched);  // a failed stream does nothing
    EXPECT_TRUE(untouched);
}
