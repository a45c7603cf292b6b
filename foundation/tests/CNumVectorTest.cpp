/*
 * Pins how a numeric vector and a matrix treat their storage when they are copied, assigned and
 * resized. Count and capacity are checked apart, and a buffer address taken before an operation is
 * compared with the one after it to tell reuse from reallocation. Element values are then read
 * back to show what survived.
 */
#include "foundation/CNumMatrix.h"
#include "foundation/CNumVector.h"

#include <gtest/gtest.h>

namespace {

TEST(CNumVectorTest, CopyHoldsExactlyTheElements)
{
    CNumVector<double> source(5);
    for (int i = 0; i < 5; ++i) source[i] = i * 1.5;
    source.Resize(3);  // capacity 5, count 3
    const CNumVector<double> copy(source);
    EXPECT_EQ(copy.GetCount(), 3u);
    EXPECT_EQ(copy.GetCapacity(), 3u);
    EXPECT_EQ(copy[2], 3.0);

    const CNumVector<double> empty;
    const CNumVector<double> emptyCopy(empty);
    EXPECT_EQ(emptyCopy.GetCapacity(), 0u);
    EXPECT_EQ(emptyCopy.data(), nullptr);
}

TEST(CNumVectorTest, AssignKeepsALargeEnoughBufferAndFreesForAnEmptySource)
{
    CNumVector<double> target(10);
    const double* buffer = target.data();
    const double values[] = {1, 2, 3};
    target = CNumVector<double>(3, values);  // move: takes the source's buffer
    CNumVector<double> big(10);
    buffer = big.data();
    const CNumVector<double> small(3, values);
    big = small;
    EXPECT_EQ(big.data(), buffer);
    EXPECT_EQ(big.GetCount(), 3u);
    EXPECT_EQ(big.GetCapacity(), 10u);
    EXPECT_EQ(big[1], 2.0);

    CNumVector<double> tiny(1);
    tiny = small;  // grows
    EXPECT_EQ(tiny.GetCapacity(), 3u);
    EXPECT_EQ(tiny[2], 3.0);

    big = CNumVector<double>();
    big = small;
    // The cast to a const reference selects copy assignment; the bare temporary would be moved
    // from, as two lines above.
    big = static_cast<const CNumVector<double>&>(CNumVector<double>());
    EXPECT_EQ(big.GetCount(), 0u);
    EXPECT_EQ(big.GetCapacity(), 0u);
    EXPECT_EQ(big.data(), nullptr);

    big = small;
    const CNumVector<double>& same = big;
    big = same;  // self-assignment keeps the values
    EXPECT_EQ(big[2], 3.0);
}

TEST(CNumVectorTest, ResizeReallocatesOnlyWhenGrowingPastCapacity)
{
    CNumVector<double> v(8);
    const double* buffer = v.data();
    v[0] = 7.0;
    v[5] = 11.0;
    v.Resize(2);
    v.Resize(8);
    EXPECT_EQ(v.data(), buffer);
    EXPECT_EQ(v[0], 7.0);
    // Elements regained inside the capacity are new ones: zero, not what the buffer held.
    EXPECT_EQ(v[5], 0.0);
    // Index 7 is the last one inside the capacity of 8, so growing to 9 must carry over the whole
    // old buffer.
    v[7] = 3.0;
    v.Resize(9);
    EXPECT_EQ(v[7], 3.0);
    EXPECT_EQ(v[0], 7.0);
    EXPECT_EQ(v[8], 0.0);
    // A resize to 0 frees the buffer, unlike the shrink to 2 above, which kept it.
    v.Resize(0);
    EXPECT_EQ(v.data(), nullptr);
    v.Resize(4);
    v.FreeArrayBuffer();
    EXPECT_EQ(v.GetCount(), 0u);
    EXPECT_EQ(v.GetCapacity(), 0u);
}

TEST(CNumMatrixTest, ResizeKeepsStorageAndAssignCopiesTheShape)
{
    CNumMatrix a(3, 4);
    a(2, 3) = 5.0;
    const double* row2 = a[2].data();
    a.Resize(2, 2);
    a.Resize(3, 4);
    EXPECT_EQ(a[2].data(), row2);
    // Unlike the vector, the matrix shows the old value again, although (2, 3) lay outside the 2
    // by 2 shape.
    EXPECT_EQ(a(2, 3), 5.0);

    CNumMatrix b;
    b = a;
    EXPECT_EQ(b.GetRowCount(), 3u);
    EXPECT_EQ(b.GetColumnCount(), 4u);
    EXPECT_EQ(b(2, 3), 5.0);
    a(2, 3) = 1.0;
    EXPECT_EQ(b(2, 3), 5.0);

    a.Resize(0, 0);
    EXPECT_EQ(a.GetRowCount(), 0u);
}

} // namespace
