/*
 * Pins the stored byte form and the ownership rules of the growable tables, which hold raw values,
 * self-serializing elements or pointers. Form tests fill a table, compare its bytes with a golden
 * string through Written and Hex, and read such bytes into another table. FixedPoreData and
 * Counter serve as elements. The static Counter::alive tells the pointer tests which elements have
 * been deleted.
 */
#include "foundation/CFileSpec.h"
#include "foundation/PtrTable.h"
#include "foundation/TDynamicPtrTable.h"
#include "foundation/TDynamicTableDC.h"
#include "foundation/tests/TestBytes.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Serializes a container and also checks that GetSerializedSize predicts exactly the number of
// bytes produced, so every form test covers both.
std::string Written(const CDataContainer& c) {
    std::ostringstream out;
    EXPECT_TRUE(c.WriteToStream(out));
    EXPECT_EQ(CDataContainer::GetSerializedSize(c), out.str().size());
    return out.str();
}

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    // The loop variable is unsigned so that both indexes stay within 0 to 15. A signed char
    // holding 0xB0 would shift to a negative index; here it gives "B0 ".
    for (unsigned char c : bytes) out += {digits[c >> 4], digits[c & 15], ' '};
    return out;
}

// Shaped like the pore-size element of the pore reports: one double, stored raw behind 8 bytes
// that stood for the object's header.
class FixedPoreData : public CBaseDataContainer {
public:
    explicit FixedPoreData(double size = 0.0) : size_(size) {}
    void Reset() override { size_ = 0.0; }
    bool DoRead(std::istream& in) override { return ReadLE(in, size_); }
    bool DoWrite(std::ostream& out) const override {
        WriteLE(out, size_);
        // The result of the write is taken from the stream state, since WriteLE is called without
        // using a result.
        return out.good();
    }
    double size_;
};

// A container element with its own version byte and a 16-bit body.
class Counter : public CDataContainer {
public:
    // The default of 7 is also what Reset restores, so tests recognize a reset element by it.
    explicit Counter(std::uint16_t value = 7) : value_(value) { ++alive; }
    // Copies count as live objects too, or the destructor would bring the count too low.
    // Assignment creates no object and leaves the count alone.
    Counter(const Counter& other) : CDataContainer(other), value_(other.value_) { ++alive; }
    Counter& operator=(const Counter&) = default;
    ~Counter() override { --alive; }
    void Reset() override { value_ = 7; }
    // Stored as the byte 0x02 in front of each body, as the golden strings below show.
    std::uint8_t GetVersion() const override { return 2; }
    bool ReadBody(std::istream& in) override { return ReadLE(in, value_); }
    bool WriteBody(std::ostream& out) const override {
        WriteLE(out, value_);
        return out.good();
    }
    std::uint16_t value_;
    // Number of existing Counter objects, whoever holds them. Tests therefore compare it with a
    // count taken at their start, not with zero.
    static inline int alive = 0;
};

} // namespace

// Selects the raw form with 8 leading bytes per element, making 16 with the double. The
// specialization has to stand before the first table of FixedPoreData is instantiated.
template <>
struct TRawElement<FixedPoreData> : TRawContainerElement<FixedPoreData, 8> {};

TEST(TDynamicTableBase, IndexesPastTheEndReachTheDefaultElement) {
    TDynamicTableBase<double, 2> table;
    EXPECT_EQ(table.GetCount(), 2);
    table[0] = 1.0;
    table[1] = 2.0;
    // Any index at or past the count refers to one shared default element, so a write there
    // changes what later growth copies in.
    EXPECT_EQ(table.GetAt(65535), 0.0);
    table[65535] = 9.0;  // writes the default element
    EXPECT_EQ(table.GetDefault(), 9.0);
    EXPECT_EQ(table.SetSize(4), 4);
    EXPECT_EQ(table[3], 9.0);  // grown with copies of the default element
    EXPECT_EQ(table.SetSize(1), 1);
    EXPECT_EQ(table[0], 1.0);
    // RemoveAt returns how many elements it removed; with a count of 1, index 1 is already past
    // the end.
    EXPECT_EQ(table.RemoveAt(1), 0);
    EXPECT_EQ(table.RemoveAt(0), 1);
    EXPECT_EQ(table.GetCount(), 0);

    TDynamicTableBase<double, 2> other;
    other.SetSize(3);
    other[2] = 5.0;
    table.Assign(other);  // elements only, not the default element
    EXPECT_EQ(table.GetCount(), 3);
    EXPECT_EQ(table[2], 5.0);
    // The other table's default is 0.0, so 9.0 shows that the target kept its own.
    EXPECT_EQ(table.GetDefault(), 9.0);
    table.RemoveAll();
    EXPECT_EQ(table.GetCount(), 0);
}

TEST(TDynamicTable, RawFormOfNumbers) {
    TDynamicTable<std::uint16_t, 2> table;
    table.GetDefault() = 0x0102;
    table[0] = 0xA0B0;
    table[1] = 3;
    // One version byte 01, the count 2 as 02 00, the default element 0x0102 as 02 01, then the
    // elements. Numbers are little-endian, so 0xA0B0 is stored as B0 A0.
    const std::string golden = Bytes({0x01, 0x02, 0x00, 0x02, 0x01, 0xB0, 0xA0, 0x03, 0x00});
    EXPECT_EQ(Hex(Written(table)), Hex(golden));

    TDynamicTable<std::uint16_t, 0> read;
    read.SetSize(5);  // a larger table shrinks before reading
    std::istringstream in(golden);
    ASSERT_TRUE(read.ReadFromStream(in));
    EXPECT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read.GetDefault(), 0x0102);
    EXPECT_EQ(read[0], 0xA0B0);
    EXPECT_EQ(read[1], 3);

    read.Reset();  // keeps the count, copies the default element everywhere
    EXPECT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read[0], 0x0102);
}

TEST(TDynamicTable, RawPoreElementsAreSixteenBytesWrittenFieldByField) {
    TDynamicTable<FixedPoreData, 0> table;
    table.SetSize(1);
    table[0].size_ = 10.0;
    const std::string golden = Bytes({0x01, 0x01, 0x00,
                                      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,          // default 0.0
                                      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x24, 0x40});  // 10.0
    EXPECT_EQ(Hex(Written(table)), Hex(golden));

    // The header bytes carry nothing: readers skip whatever they hold.
    std::string stored = golden;
    // The table header takes bytes 0 to 2, the default element 3 to 18 and the first element 19 to
    // 34. The offsets changed here lie in the two 8-byte headers, 3 to 10 and 19 to 26, so the
    // doubles stay intact.
    for (int i : {3, 4, 10, 19, 26}) stored[i] = '\xAA';
    TDynamicTable<FixedPoreData, 0> read;
    std::istringstream in(stored);
    ASSERT_TRUE(read.ReadFromStream(in));
    ASSERT_EQ(read.GetCount(), 1);
    EXPECT_EQ(read[0].size_, 10.0);
    EXPECT_EQ(read.GetDefault().size_, 0.0);
}

TEST(TDynamicTableDC, ElementWiseFormOfValuesWithoutVersionBytes) {
    TDynamicTableDC<CFileSpec, 3, 1> table;
    const std::string emptySpec = Bytes({0xE0, 0x01, 0x00, 0xE0, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00});
    // Four empty specs are expected for a count of three, because the default element is stored
    // ahead of the others.
    EXPECT_EQ(Hex(Written(table)),
              Hex(Bytes({0x01, 0x03, 0x00, 0x00, 0x00}) + emptySpec + emptySpec + emptySpec + emptySpec));

    table.SetSize(1);
    table[0] = CFileSpec(u"C:\\a.b");
    // The reading table starts with three elements and must shrink to the single one stored.
    std::istringstream in(Written(table));
    TDynamicTableDC<CFileSpec, 3, 1> read;
    ASSERT_TRUE(read.ReadFromStream(in));
    EXPECT_EQ(read.GetCount(), 1);
    EXPECT_EQ(read[0].GetFullPath(), u"C:\\a.b");
}

TEST(TDynamicTableDC, ElementWiseFormOfContainersWithVersionBytes) {
    TDynamicTableDC<Counter, 0, 0> table;
    table.SetSize(2);
    table[1].value_ = 0x0304;
    // Each element is its version byte 02 and a little-endian body: the default and element 0 hold
    // 7, element 1 holds 0x0304 as 04 03.
    const std::string golden = Bytes({0x01, 0x02, 0x00, 0x00, 0x00, 0x02, 0x07, 0x00, 0x02, 0x07, 0x00, 0x02, 0x04, 0x03});
    EXPECT_EQ(Hex(Written(table)), Hex(golden));

    std::istringstream in(golden);
    TDynamicTableDC<Counter, 0, 0> read;
    ASSERT_TRUE(read.ReadFromStream(in));
    EXPECT_EQ(read[1].value_, 0x0304);
    // A container element remembers the version byte it was read with.
    EXPECT_EQ(read[1].GetStoredVersion(), 2);

    read.Reset();  // every element resets itself
    EXPECT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read[1].value_, 7);
}

TEST(TDynamicTableDC, AFailingElementFailsTheReadAndResetsTheTable) {
    // The second element's version byte is 0.
    const std::string bytes = Bytes({0x01, 0x02, 0x00, 0x00, 0x00, 0x02, 0x07, 0x00, 0x02, 0x09, 0x00, 0x00, 0x04, 0x03});
    TDynamicTableDC<Counter, 0, 0> table;
    std::istringstream in(bytes);
    EXPECT_FALSE(table.ReadFromStream(in));
    EXPECT_EQ(table.GetCount(), 2);  // the count was already set
    EXPECT_EQ(table[0].value_, 7);   // and the table reset
}

TEST(TDynamicTable, CountsLargerThanWhatRemainsFailWithoutGrowing) {
    struct Case {
        const char* form;
        std::string bytes;
    };
    // Each form claims 65535 elements with only a few bytes behind the count. The read must fail
    // before the table is resized, unlike a count that fits, which stays set when an element fails
    // later.
    const Case cases[] = {
        {"raw", Bytes({0x01, 0xFF, 0xFF, 0x01, 0x00, 0x02, 0x00})},
        {"element-wise", Bytes({0x01, 0xFF, 0xFF, 0x00, 0x00, 0x02, 0x07, 0x00})},
        {"pointer", Bytes({0x01, 0xFF, 0xFF, 0x01, 0x00})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        std::istringstream raw(c.bytes), dc(c.bytes), ptr(c.bytes);
        TDynamicTable<std::uint16_t, 1> numbers;
        TDynamicTableDC<Counter, 1, 0> counters;
        TDynamicPtrTable<Counter> pointers(1, true);
        // The first letter of the form picks one table and its stream. The other two tables are
        // not read and simply keep their count of 1.
        std::istringstream& in = c.form[0] == 'r' ? raw : c.form[0] == 'e' ? dc : ptr;
        CDataContainer& table = c.form[0] == 'r' ? static_cast<CDataContainer&>(numbers)
                              : c.form[0] == 'e' ? static_cast<CDataContainer&>(counters)
                                                 : static_cast<CDataContainer&>(pointers);
        EXPECT_FALSE(table.ReadFromStream(in));
        EXPECT_EQ(numbers.GetCount(), 1);
        EXPECT_EQ(counters.GetCount(), 1);
        EXPECT_EQ(pointers.GetCount(), 1);
    }
}

TEST(TDynamicPtrTable, PointerFormWithNullFlags) {
    const int before = Counter::alive;
    {
        TDynamicPtrTable<Counter> table(3, true);
        table.SetAt(0, new Counter(1));
        table.SetAt(2, new Counter(0x0203));
        // Each entry begins with a two-byte flag: 0 means the element follows with its own version
        // byte, 1 means a null pointer with nothing behind it. No default element is stored in
        // this form.
        const std::string golden = Bytes({0x01, 0x03, 0x00,
                                          0x00, 0x00, 0x02, 0x01, 0x00,
                                          0x01, 0x00,
                                          0x00, 0x00, 0x02, 0x03, 0x02});
        EXPECT_EQ(Hex(Written(table)), Hex(golden));

        // An owning table makes the elements it lacks and drops the ones stored as absent.
        TDynamicPtrTable<Counter> read(2, true);
        // The stored entry 1 is null, so reading must delete this element; the count of live
        // objects after the block would reveal a leak.
        read.SetAt(1, new Counter(9));
        std::istringstream in(golden);
        ASSERT_TRUE(read.ReadFromStream(in));
        ASSERT_EQ(read.GetCount(), 3);
        ASSERT_NE(read[0], nullptr);
        EXPECT_EQ(read[0]->value_, 1);
        EXPECT_EQ(read[1], nullptr);
        EXPECT_EQ(read[2]->value_, 0x0203);
        EXPECT_EQ(read[3], nullptr);  // the default element

        // One that does not own its elements refuses and reads nothing.
        TDynamicPtrTable<Counter> borrowed(0, false);
        std::istringstream again(golden);
        EXPECT_FALSE(borrowed.ReadFromStream(again));
        EXPECT_EQ(borrowed.GetCount(), 0);
        // tellg returns -1 on a stream whose fail bit is set, so the refusal leaves the stream
        // failed as well.
        EXPECT_EQ(again.tellg(), -1);  // failed
    }
    EXPECT_EQ(Counter::alive, before);
}

TEST(TDynamicPtrTable, OwningTablesDeleteWhatTheyDrop) {
    const int before = Counter::alive;
    TDynamicPtrTable<Counter> table(4, true);
    for (std::uint16_t i = 0; i < 4; ++i) table.SetAt(i, new Counter(i));
    EXPECT_EQ(Counter::alive, before + 4);
    table.SetAt(0, new Counter(10));   // replaces
    table.SetAt(9, nullptr);           // past the end: nothing
    EXPECT_EQ(table.RemoveAt(1), 1);
    // Four were made and one more replaced entry 0, whose old element was deleted; removing entry
    // 1 leaves three.
    EXPECT_EQ(Counter::alive, before + 3);
    table.SetSize(1);                  // shrinks
    EXPECT_EQ(Counter::alive, before + 1);
    table.SetSize(3);                  // grows with null entries
    EXPECT_EQ(table[2], nullptr);
    table[0]->value_ = 99;
    // Reset works through the pointers and must pass over the null entries 1 and 2.
    table.Reset();
    EXPECT_EQ(table[0]->value_, 7);

    // A table that does not own its elements copies pointers; an owning one ignores that.
    TDynamicPtrTable<Counter> view(0, false);
    view.Assign(table);
    EXPECT_EQ(view.GetCount(), 3);
    EXPECT_EQ(view[0], table[0]);
    TDynamicPtrTable<Counter> owner(0, true);
    // Two owners of the same pointers would delete each element twice, so an owning table stays
    // empty here.
    owner.Assign(table);
    EXPECT_EQ(owner.GetCount(), 0);
    // Dropping borrowed pointers deletes nothing. The view is emptied first, while the elements it
    // points at still exist.
    view.RemoveAll();
    EXPECT_EQ(Counter::alive, before + 1);
    table.RemoveAll();
    EXPECT_EQ(Counter::alive, before);
}

TEST(PtrTable, AssignmentDoesNothingAndOwningTablesDelete) {
    const int before = Counter::alive;
    {
        PtrTable<Counter> owner(true);
        owner.SetSize(2);
        owner.SetAt(0, new Counter);
        owner.SetAt(1, new Counter);
        PtrTable<Counter> other;
        other.Assign(owner);
        // PtrTable copies no pointers on Assign, whereas a TDynamicPtrTable that does not own its
        // elements does.
        EXPECT_EQ(other.GetCount(), 0);
        EXPECT_EQ(owner.RemoveAt(5), 0);
        EXPECT_EQ(owner.RemoveAt(0), 1);
        EXPECT_EQ(Counter::alive, before + 1);
    }
    // The element left in entry 1 is deleted by the owning table's destructor.
    EXPECT_EQ(Counter::alive, before);
}
