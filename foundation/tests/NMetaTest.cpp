/*
 * Checks how registered descriptors turn an object into a tree of STypeValue nodes, which hold a
 * raw text, a literal, a label and nested nodes. RegisterModel fills the type registry with a
 * small model before each fixture test. Describe then follows the rows of the object's type, and
 * the describers add nodes to Values, or to Objects for the base part of a derived container. Some
 * tests call a describer directly on an empty node, and the last one evaluates label sources
 * without any registered type.
 */
#include "foundation/CFileSpec.h"
#include "foundation/FoundationDescriptors.h"
#include "foundation/NMeta.h"
#include "foundation/TDynamicTable.h"
#include "foundation/QuantityTypes.h"
#include "foundation/tests/LocaleScope.h"
#include "resources/ids/Foundation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using NMeta::STypeValue;

// A small described model: a record, a data container holding records, a polymorphic member
// reached through a pointer, and a derived container with its base part.
struct Point {
    CStr name;
    double x = 0;
};

// The virtual destructor makes the type polymorphic, so typeid through a Shape pointer yields the
// run-time type. Without it a Square behind such a pointer could only be seen as a Shape.
struct Shape {
    virtual ~Shape() = default;
    int32_t corners = 0;
};
struct Square : Shape {
    double side = 0;
};

// RegisterModel has no descriptor for this type; the lookup and failure checks depend on that.
struct Unregistered {
    int value = 0;
};

struct Sample : NMeta::IsDataContainer {
    CStr id;
    int16_t flag = 0;
    int32_t code = 0;
    DSampleMass mass;
    Point points[3];
    // Both pointers are borrowed: the tests aim them at locals and nothing here deletes them. Null
    // is described as "(none)".
    Point* origin = nullptr;
    Shape* shape = nullptr;
    Unregistered other;
};

struct Annotated : Sample {
    CStr note;
};

// Only code 1 has a text. For 7 the empty result shows as the literal "(none)", while the raw text
// stays "7".
CStr CodeText(const int32_t& code) {
    return code == 1 ? CStr(u"one") : CStr();
}

// The prefix stands before the element's own label, so member "x" of element 2 is labelled "2: x".
// An element without a label of its own gets just "2: ".
CStr IndexPrefix(const int32_t& index) {
    return CStr::FromUtf8(std::to_string(index) + ": ");
}

NMeta::TextSource Fixed(const char16_t* text) {
    return MakeFixedTextSource(text);
}

// Runs again before each fixture test. The first registration of a type wins, so the repeats leave
// the registry as it was. Row order is node order, and the tests read nodes by position.
void RegisterModel() {
    RegisterTypeDescriptor<Point>(Fixed(u"Point"), {MakeTextMemberEntry(&Point::name, Fixed(u"name")),
                                                    MakeMemberEntry(&Point::x, Fixed(u"x"),
                                                                    NMeta::MakeNumberDescriber<double>(4))});
    RegisterTypeDescriptor<Shape>({}, {MakeMemberEntry(&Shape::corners, Fixed(u"corners"),
                                                       NMeta::MakeNumberDescriber<int32_t>(6))});
    RegisterTypeDescriptor<Square>({}, {MakeBaseEntry<Square, Shape>(),
                                        MakeMemberEntry(&Square::side, Fixed(u"side"),
                                                        NMeta::MakeNumberDescriber<double>(6))});
    // Nine rows give eight nodes, because the row with the empty describer adds none. Points is
    // therefore Values[4], origin Values[5], shape Values[6] and other Values[7]; a row inserted
    // before them shifts these positions.
    RegisterTypeDescriptor<Sample>(
        Fixed(u"Sample"),
        {
            MakeTextMemberEntry(&Sample::id, Fixed(u"id")),
            MakeMemberEntry(&Sample::flag, Fixed(u"skipped"), {}),  // an inert row
            MakeMemberEntry(&Sample::flag, Fixed(u"flag"), NMeta::MakeCodeDescriber<int16_t>(NMeta::BoolCodeText)),
            MakeMemberEntry(&Sample::code, Fixed(u"code"), NMeta::MakeCodeDescriber<int32_t>(CodeText)),
            MakeMemberEntry(&Sample::mass, Fixed(u"mass"), NMeta::MakeQuantityDescriber()),
            MakeMemberEntry(&Sample::points, Fixed(u"points"),
                            NMeta::MakeArrayDescriber<Point, 3>(NMeta::MakeMembersDescriber<Point>(), IndexPrefix)),
            MakeMemberEntry(&Sample::origin, Fixed(u"origin"),
                            NMeta::MakePointerDescriber<Point>(NMeta::MakeRecordDescriber<Point>())),
            MakeMemberEntry(&Sample::shape, Fixed(u"shape"),
                            NMeta::MakePointerDescriber<Shape>(NMeta::MakeDynamicDescriber<Shape>())),
            MakeMemberEntry(&Sample::other, Fixed(u"other"), NMeta::MakeRecordDescriber<Unregistered>()),
        });
    // The lambda builds the literal only: a note "hi" has the literal "<hi>" and still the raw
    // text "hi". Text rows without such a function get a quoted literal.
    RegisterTypeDescriptor<Annotated>({}, {MakeBaseEntry<Annotated, Sample>(Fixed(u"base")),
                                           MakeTextMemberEntry(&Annotated::note, Fixed(u"note"),
                                                               [](const CStr& t) { return u"<" + t + u">"; })});
}

class NMetaTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterModel(); }
    // Constructed before SetUp runs and kept until the test ends, so the expected number texts can
    // rely on the point of the "C" locale.
    LocaleScope m_locale{"C"};
};

// Raw, literal and label of a leaf.
void ExpectLeaf(const STypeValue& node, const char* raw, const char* literal, const char* label) {
    EXPECT_EQ(node.Raw.ToUtf8(), raw);
    EXPECT_EQ(node.Literal.ToUtf8(), literal);
    EXPECT_EQ(node.Label.ToUtf8(), label);
}

TEST_F(NMetaTest, DescribesMembersInTableOrderWithTheirFamilies) {
    Sample sample;
    // A value other than 1 shows that the flag reads "Yes" for it too, while the raw text keeps
    // the 5.
    sample.flag = 5;
    sample.code = 7;
    // Has more digits than either text keeps: the raw text rounds to 1.23457, the literal to
    // 1.2346 with its unit.
    sample.mass.Set(1.23456789);
    for (int i = 0; i < 3; ++i) {
        sample.points[i].name = CStr::FromUtf8("p" + std::to_string(i));
        sample.points[i].x = i + 0.5;
    }
    const STypeValue tree = Describe(sample);
    EXPECT_TRUE(tree.Raw.IsEmpty());
    EXPECT_TRUE(tree.Objects.empty());
    ASSERT_EQ(tree.Values.size(), 8u) << "the inert row adds nothing";
    ExpectLeaf(tree.Values[0], "", "\"\"", "id");
    ExpectLeaf(tree.Values[1], "5", "Yes", "flag");
    ExpectLeaf(tree.Values[2], "7", "(none)", "code") ;  // no text for this code
    ExpectLeaf(tree.Values[3], "1.23457", "1.2346 g", "mass");

    const STypeValue& points = tree.Values[4];
    EXPECT_EQ(points.Label.ToUtf8(), "points");
    // Three elements with two members each give six nodes, so the name of element i is at 2i and
    // its x at 2i + 1.
    ASSERT_EQ(points.Values.size(), 6u) << "one flat list of every element's values";
    ExpectLeaf(points.Values[0], "p0", "\"p0\"", "0: name");
    ExpectLeaf(points.Values[1], "0.5", "0.5", "0: x");
    ExpectLeaf(points.Values[4], "p2", "\"p2\"", "2: name");
    ExpectLeaf(points.Values[5], "2.5", "2.5", "2: x");

    ExpectLeaf(tree.Values[5], "(none)", "(none)", "origin");
    ExpectLeaf(tree.Values[6], "(none)", "(none)", "shape");
    EXPECT_EQ(tree.Values[7].Label.ToUtf8(), "other");
    EXPECT_TRUE(tree.Values[7].Values.empty()) << "an unregistered member type gives only its label";
}

TEST_F(NMetaTest, PointersRecordsAndRunTimeTypes) {
    Sample sample;
    Point origin{u"o", 1.0};
    Square square;
    square.corners = 4;
    square.side = 2.5;
    sample.origin = &origin;
    sample.shape = &square;
    const STypeValue tree = Describe(sample);
    const STypeValue& originNode = tree.Values[5];
    EXPECT_EQ(originNode.Label.ToUtf8(), "origin");
    ASSERT_EQ(originNode.Values.size(), 2u);
    ExpectLeaf(originNode.Values[0], "o", "\"o\"", "name");

    const STypeValue& shapeNode = tree.Values[6];
    ASSERT_EQ(shapeNode.Values.size(), 2u) << "described as the Square it is: base part, then its own member";
    // The base part is a node of its own, so corners lies one level deeper than side.
    EXPECT_EQ(shapeNode.Values[0].Values[0].Raw.ToUtf8(), "4");
    ExpectLeaf(shapeNode.Values[1], "2.5", "2.5", "side");
}

TEST_F(NMetaTest, NullArrayElementsGiveTheNoValueNode) {
    Point point{u"q", 1};
    Point* items[2] = {nullptr, &point};
    const auto describer = NMeta::MakeArrayDescriber<Point*, 2>(
        NMeta::MakePointerDescriber<Point>(NMeta::MakeMembersDescriber<Point>()), IndexPrefix);
    STypeValue node;
    // The describer adds one child to the node it is given and returns that same node, not a copy.
    EXPECT_EQ(&describer({items, Fixed(u"items"), nullptr}, node), &node);
    ASSERT_EQ(node.Values.size(), 1u);
    const auto& list = node.Values[0].Values;
    // The null element takes one entry and the point two, one for each member: 1 + 2 = 3.
    ASSERT_EQ(list.size(), 3u);
    ExpectLeaf(list[0], "(none)", "(none)", "0: ");
    ExpectLeaf(list[1], "q", "\"q\"", "1: name");
}

TEST_F(NMetaTest, ContainerBasePartsLandInObjects) {
    Annotated annotated;
    annotated.id = u"S-1";
    annotated.note = u"hi";
    const STypeValue tree = Describe(annotated);
    ASSERT_EQ(tree.Objects.size(), 1u);
    EXPECT_EQ(tree.Objects[0].Label.ToUtf8(), "base");
    EXPECT_EQ(tree.Objects[0].Values[0].Raw.ToUtf8(), "S-1");
    ASSERT_EQ(tree.Values.size(), 1u);
    ExpectLeaf(tree.Values[0], "hi", "<hi>", "note");
}

TEST_F(NMetaTest, SameObjectGivesEqualTreesAndChangesShow) {
    Annotated annotated;
    annotated.points[1].x = 3;
    EXPECT_EQ(Describe(annotated), Describe(annotated));
    const STypeValue before = Describe(annotated);
    // The earlier tree keeps the text of the old value. The change lies deep inside, at
    // Objects[0], then Values[4] for points, then Values[3] for "1: x", so equality must compare
    // nested nodes too.
    annotated.points[1].x = 4;
    EXPECT_FALSE(before == Describe(annotated));
}

TEST_F(NMetaTest, FirstRegistrationWinsAndUnregisteredTypesHaveNoDescriber) {
    // SetUp has already registered Point, so this second call with another label and no rows must
    // change neither the label nor the two described members.
    RegisterTypeDescriptor<Point>(Fixed(u"Other"), {});
    EXPECT_EQ(FindTypeDescriptor(typeid(Point)).Label().ToUtf8(), "Point");
    Point point{u"a", 1};
    EXPECT_EQ(Describe(point).Values.size(), 2u);

    // The lookup returns a usable entry even for an unknown type. Its label is empty text, but its
    // describer is empty, and Describe throws instead of returning an empty tree.
    const SMemberEntry& missing = FindTypeDescriptor(typeid(Unregistered));
    EXPECT_FALSE(missing.Describer);
    EXPECT_TRUE(missing.Label().IsEmpty());
    EXPECT_THROW(Describe(Unregistered{}), std::bad_function_call);
    // A null object gives an empty node, although its type is registered.
    EXPECT_EQ(DescribeObject(nullptr, typeid(Point)), STypeValue());
}

TEST_F(NMetaTest, RecordTablesAndPaths) {
    TDynamicTable<int32_t> table;
    table.SetSize(2);
    table[0] = 7;
    table[1] = 9;
    const auto describer = NMeta::MakeTableDescriber<TDynamicTable<int32_t>>(
        NMeta::MakeNumberDescriber<int32_t>(6), IndexPrefix);
    STypeValue node;
    describer({&table, Fixed(u"table"), nullptr}, node);
    ASSERT_EQ(node.Values.size(), 1u);
    ASSERT_EQ(node.Values[0].Values.size(), 2u);
    // The numbers have no label of their own, so only the prefix is left.
    ExpectLeaf(node.Values[0].Values[1], "9", "9", "1: ");

    // CFileSpec is not part of RegisterModel, so its descriptor has to be registered before the
    // path is described.
    RegisterFoundationDescriptors();
    const STypeValue path = Describe(CFileSpec(u"C:\\Data\\a.SMP"));
    ASSERT_EQ(path.Values.size(), 1u);
    ExpectLeaf(path.Values[0], "C:\\Data\\a.SMP", "\"C:\\Data\\a.SMP\"", "Path");
}

TEST(NMetaTextSources, JoinAndFormatAtCallTime) {
    // A source is a callable, and the trailing () in the checks below is what produces its text.
    const auto a = MakeFixedTextSource(u"a");
    const auto b = MakeFixedTextSource(u"b");
    EXPECT_EQ(JoinTextSourcesComma(a, b)().ToUtf8(), "a, b");
    EXPECT_EQ(JoinTextSourcesComma3(a, b, a)().ToUtf8(), "a, b, a");
    EXPECT_EQ(JoinTextSourcesParenthesised(a, b)().ToUtf8(), "a (b)");
    EXPECT_EQ(CopyTextSource(b)().ToUtf8(), "b");
    EXPECT_EQ(MakeResourceTextSource(res::IDS_ANSWER_YES)().ToUtf8(), "Yes");
    EXPECT_EQ(MakeFormattedResourceTextSource(res::IDS_SYSTEM_ERROR_TEXT, 42)().ToUtf8(), "Error 42: ")
        << "a missing argument is left empty, not an error";
    // The default source can be called and gives an empty text; a value-initialised TextSource
    // holds no function, so calling it throws.
    EXPECT_TRUE(NMeta::DefaultTextSource()().IsEmpty());
    EXPECT_THROW(NMeta::TextSource()(), std::bad_function_call);
    // A node made with an empty source gets the empty label rather than throwing.
    EXPECT_TRUE(STypeValue(u"r", u"l", NMeta::TextSource()).Label.IsEmpty());
}

} // namespace
