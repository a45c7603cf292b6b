// The thickness equations: values against scipy (tools/langmuir_thickness_reference.py), their
// formula texts, settings rows and records; the user's curve; the thickness-curve file.
#include "foundation/BinaryStream.h"
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "reporttypes/surface/tests/BETTestSupport.h"
#include "reporttypes/surface/tests/LangmuirReferenceData.inc"
#include "reporttypes/surface/thickness/Equation.h"
#include "reporttypes/surface/thickness/ThicknessCurveFile.h"
#include "reporttypes/surface/thickness/ThicknessFormulas.h"
#include "reporttypes/surface/thickness/UserDefinedEquation.h"
#include "resources/ids/ThicknessEquations.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using FormulaWriter = std::wostream& (*)(std::wostream&, const Equation&);

// Ties one closed-form equation to its factory, the kind it must report, its formula writer and
// the exact text expected with default constants. Tests loop over these rows, so a new closed-form
// equation gets the value, formula and record checks by adding a row here and its reference value.
struct SEquationKind {
    std::unique_ptr<Equation> (*make)();
    CThicknessFunction::EType type;
    FormulaWriter write;
    const wchar_t* formula;
};

// A plain function template gives SEquationKind a function pointer of one type for every class.
// Each call builds a fresh object, so coefficients set in one check cannot leak into the next.
template <class E>
std::unique_ptr<Equation> MakeEquation() {
    return std::make_unique<E>();
}

// The order matters: row k is compared with langmuirref::kThicknessAtHalf[k], so a row inserted in
// the middle needs its reference value at the same index. The user's curve has no row because its
// record holds points instead of three constants, and it is tested separately.
const SEquationKind kEquationKinds[] = {
    {MakeEquation<HalseyEquation>, CThicknessFunction::Halsey, WriteHalseyFormula,
     L"t = 3.54 [ -5 / ln(P/Po) ] ^ 0.333"},
    {MakeEquation<HarkinsEquation>, CThicknessFunction::HarkinsJura, WriteHarkinsJuraFormula,
     L"t = [ 13.99 / ( 0.034 - log(P/Po) ) ] ^ 0.5"},
    {MakeEquation<CCarbonEquation>, CThicknessFunction::CarbonBlack, WriteCarbonBlackFormula,
     L"t = 2.98 + 6.45 (P/Po) + 0.88 (P/Po)\u00B2"},
    {MakeEquation<BroekhoffDeBoerEquation>, CThicknessFunction::BroekhoffDeBoer, WriteBroekhoffDeBoerFormula,
     L"log(P/Po) = -16.11 / t\u00B2 + 0.1682 exp{ -0.1137 t }"},
    {MakeEquation<KrukJaroniecSayariEquation>, CThicknessFunction::KrukJaroniecSayari, WriteKrukJaroniecSayariFormula,
     L"t = [ 60.65 / ( 0.03071 - log(P/Po) ) ] ^ 0.3968"},
};

// The stream takes the global locale current at this call, which is why the German check below
// builds its own stream and imbues it as well.
std::wstring FormulaOf(const SEquationKind& kind, const Equation& e) {
    std::wostringstream out;
    kind.write(out, e);
    return out.str();
}

// The bytes include the version byte that precedes what WriteBody writes, so they compare directly
// with a hand-made record beginning with 4.
std::string EquationBytes(const Equation& e) {
    std::ostringstream out;
    e.WriteToStream(out);
    return out.str();
}

bool ReadEquation(Equation& e, const std::string& bytes) {
    std::istringstream in(bytes);
    return e.ReadFromStream(in);
}

// Collects one column of the settings table as text: column 0 holds the labels and column 1 the
// values. The heading counts as a row, so the constants start at index 1.
std::vector<std::u16string> SettingsRows(const Equation& e, int column) {
    CLabelValueTable table(nullptr, CTableCellText(), 75, 775);
    e.AppendSettingsRows(table);
    std::vector<std::u16string> rows;
    const auto cells = table.GetReportItem()->GetColumn(static_cast<std::uint16_t>(column));
    for (std::size_t r = 0; r < cells->GetColumnDataSet()->GetCells().size(); ++r) rows.push_back(cells->GetCellText(r).Str());
    return rows;
}

TEST(ThicknessEquationTest, ThicknessAtHalfAgainstScipy) {
    for (std::size_t k = 0; k < std::size(kEquationKinds); ++k) {
        const auto e = kEquationKinds[k].make();
        EXPECT_EQ(e->GetType(), kEquationKinds[k].type);
        EXPECT_TRUE(e->IsValid());
        // brentq and the Newton search stop at different residuals.
        const double tolerance = kEquationKinds[k].type == CThicknessFunction::BroekhoffDeBoer ? 1e-6 : 1e-12;
        EXPECT_NEAR(e->Thickness(0.5), langmuirref::kThicknessAtHalf[k], tolerance) << k;
    }
    // These three lines test the reference table itself. Reordered or wrongly regenerated values
    // would fail here, not just as a mismatch with the equations.
    EXPECT_NEAR(langmuirref::kThicknessAtHalf[0], 6.83542, 1e-5);
    EXPECT_NEAR(langmuirref::kThicknessAtHalf[3], 6.49949, 1e-5);
    EXPECT_NEAR(langmuirref::kThicknessAtHalf[4], 7.89905, 1e-5);
}

TEST(ThicknessEquationTest, FormulaTextsWithADecimalPointInAnyLocale) {
    // The expected formulas spell the pressure label out, so with another label every comparison
    // below would fail for a reason unrelated to the formulas.
    ASSERT_EQ(UT_RelativePressure().GetLabel(), CStr(u"P/Po"));
    for (const SEquationKind& kind : kEquationKinds) {
        const auto e = kind.make();
        const std::wstring text = FormulaOf(kind, *e);
        EXPECT_EQ(text, kind.formula);
        // A terminating zero copied along with a piece of text would be invisible in printed
        // output, so it is looked for explicitly.
        EXPECT_EQ(text.find(L'\0'), std::wstring::npos);
    }
    std::locale german;
    try {
        german = std::locale("de_DE.UTF-8");
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "de_DE.UTF-8 is not generated";
    }
    // The global locale is changed as well as the stream's, so that a temporary stream created
    // inside a formula writer would also start with a decimal comma.
    const std::locale before = std::locale::global(german);
    for (const SEquationKind& kind : kEquationKinds) {
        const auto e = kind.make();
        std::wostringstream out;
        out.imbue(german);
        kind.write(out, *e);
        EXPECT_EQ(out.str(), kind.formula);
    }
    // The global locale belongs to the whole process, so it has to go back before other tests run.
    // The loop above uses EXPECT, not ASSERT, so a mismatch there does not skip this line.
    std::locale::global(before);

    // The user's curve has no constants to print: its formula is a fixed text followed directly by
    // the curve's name.
    UserDefinedEquation user;
    user.SetName(u"curve.THK");
    std::wostringstream out;
    WriteUserDefinedFormula(out, user);
    std::wostringstream expected;
    expected << CStr(res::IDS_THK_USER_FORMULA) << CStr(u"curve.THK");
    EXPECT_EQ(out.str(), expected.str());
}

TEST(ThicknessEquationTest, SettingsRowsInTheirOrder) {
    struct Case {
        std::unique_ptr<Equation> equation;
        unsigned heading;
        std::vector<unsigned> labels;
        std::vector<std::u16string> values;
    };
    // Labels are given as resource numbers and values as displayed, after rounding: 0.1682 appears
    // as 0.168, -0.1137 as -0.114 and 0.3968 as 0.397. The carbon black rows run from the constant
    // term up to the quadratic one, the reverse of the order in which the coefficients are stored.
    Case cases[] = {
        {std::make_unique<HalseyEquation>(), 6391, {6400, 6403, 6402}, {u"-5.000", u"3.540", u"0.333"}},
        {std::make_unique<HarkinsEquation>(), 6390, {6400, 6401, 6402}, {u"13.9900", u"0.0340", u"0.500"}},
        {std::make_unique<CCarbonEquation>(), 6392, {6406, 6405, 6404}, {u"2.980", u"6.4500", u"0.8800"}},
        {std::make_unique<BroekhoffDeBoerEquation>(), 6393, {6400, 6403, 6402}, {u"-16.110", u"0.168", u"-0.114"}},
        {std::make_unique<KrukJaroniecSayariEquation>(), 6395, {6400, 6401, 6402}, {u"60.6500", u"0.031", u"0.397"}},
    };
    for (const Case& c : cases) {
        const auto labels = SettingsRows(*c.equation, 0);
        const auto values = SettingsRows(*c.equation, 1);
        // One heading and three constants. The check must stop the test, because the loop below
        // indexes the rows without looking at their number.
        ASSERT_EQ(labels.size(), 4u);
        EXPECT_EQ(labels[0], CStr(c.heading).Str());
        EXPECT_EQ(values[0], u" ");
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(labels[i + 1], CStr(c.labels[i]).Str()) << c.heading;
            // Trailing blanks in a value cell are dropped before the comparison, so only the
            // digits and the sign count.
            std::u16string value = values[i + 1];
            while (!value.empty() && value.back() == u' ') value.pop_back();
            EXPECT_EQ(value, c.values[i]) << c.heading;
        }
    }
    // The user curve after Reset: the heading and the single point (0, 0).
    UserDefinedEquation user;
    user.Reset();
    const auto labels = SettingsRows(user, 0);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0], CStr(6394u).Str());
    // Points are numbered from 1 in the labels. Only that prefix is compared.
    EXPECT_EQ(labels[1].substr(0, 3), u"1: ");
}

// The text's stream form, written out by hand: tag, version 1, byte length, UTF-16 and a zero.
BETBytes& PutStoredText(BETBytes& bytes, const std::u16string& text) {
    // The length counts bytes and includes the final zero: "mine" gives (4 + 1) * 2 = 10.
    bytes.Put<std::uint8_t>(0xE0).Put<std::uint16_t>(1).Put<std::uint32_t>(static_cast<std::uint32_t>((text.size() + 1) * 2));
    for (char16_t c : text) bytes.Put<std::uint16_t>(c);
    return bytes.Put<std::uint16_t>(0);
}

TEST(ThicknessEquationTest, ClosedFormRecords) {
    for (const SEquationKind& kind : kEquationKinds) {
        const auto e = kind.make();
        // All three values are exact in binary, so both the bytes and the values read back can be
        // compared without a tolerance.
        e->SetCoefficients(1.25, -2.5, 0.125);
        e->SetName(u"mine");
        BETBytes golden;
        golden.Put<std::uint8_t>(4).Put(1.25).Put(-2.5).Put(0.125).Put<std::uint16_t>(static_cast<std::uint16_t>(kind.type));
        PutStoredText(golden, u"mine");
        EXPECT_EQ(EquationBytes(*e), golden.Str()) << kind.type;

        const auto back = kind.make();
        ASSERT_TRUE(ReadEquation(*back, golden.Str()));
        EXPECT_EQ(back->GetA(), 1.25);
        EXPECT_EQ(back->GetP(), 0.125);
        EXPECT_EQ(back->GetName(), CStr(u"mine"));

        // Version 1: the constants alone; the constructor's name stays.
        const auto v1 = kind.make();
        // The name is taken before reading, since a version 1 record carries none and must leave
        // it alone.
        const CStr name = v1->GetName();
        ASSERT_TRUE(ReadEquation(*v1, BETBytes().Put<std::uint8_t>(1).Put(3.0).Put(4.0).Put(5.0).Str()));
        EXPECT_EQ(v1->GetB(), 4.0);
        EXPECT_EQ(v1->GetName(), name);

        // A stored kind of another class, or one past the table: the class's own kind.
        for (std::uint16_t stored : {std::uint16_t{4}, std::uint16_t{6}}) {
            const auto other = kind.make();
            BETBytes bytes;
            bytes.Put<std::uint8_t>(4).Put(1.0).Put(2.0).Put(3.0).Put(stored);
            PutStoredText(bytes, u"x");
            ASSERT_TRUE(ReadEquation(*other, bytes.Str()));
            EXPECT_EQ(other->GetType(), kind.type) << stored;
        }

        // Refused versions and short bodies give the defaults.
        for (const std::string& bad : {std::string(1, '\0') + golden.Str().substr(1), std::string(1, '\5') + golden.Str().substr(1),
                                       golden.Str().substr(0, 20)}) {
            const auto reset = kind.make();
            const auto fresh = kind.make();
            // Values that differ from every default, so the comparison with a fresh object shows
            // that the failed read really put the constants back.
            reset->SetCoefficients(9, 9, 9);
            EXPECT_FALSE(ReadEquation(*reset, bad));
            EXPECT_EQ(reset->GetA(), fresh->GetA());
            EXPECT_EQ(reset->GetB(), fresh->GetB());
        }
    }
}

TEST(ThicknessEquationTest, TypeFieldReaderAndTexts) {
    CThicknessFunction::EType type = CThicknessFunction::Halsey;
    // Two fields only: 5 is stored into the type, 6 is consumed but leaves it unchanged, and the
    // third read finds the stream at its end and fails.
    std::istringstream in(BETBytes().Put<std::uint16_t>(5).Put<std::uint16_t>(6).Str());
    ASSERT_TRUE(ReadThicknessType(in, type));
    EXPECT_EQ(type, CThicknessFunction::KrukJaroniecSayari);
    ASSERT_TRUE(ReadThicknessType(in, type));
    EXPECT_EQ(type, CThicknessFunction::KrukJaroniecSayari);
    EXPECT_FALSE(ReadThicknessType(in, type));
    std::ostringstream out;
    WriteThicknessType(out, CThicknessFunction::UserTable);
    // The length is passed explicitly because the second byte is zero and would otherwise end the
    // string.
    EXPECT_EQ(out.str(), std::string("\x04\x00", 2));
    EXPECT_EQ(ThicknessTypeText(CThicknessFunction::UserTable), CStr(3615u));
    EXPECT_EQ(ThicknessTypeText(static_cast<CThicknessFunction::EType>(9)), CStr(3433u));
    EXPECT_EQ(ThicknessFieldText(CThicknessFunction::Constant2), CStr(res::IDS_THK_CONSTANTS_LABEL) + u" 2");
    EXPECT_EQ(ThicknessFieldText(static_cast<CThicknessFunction::EField>(3)), CStr(3433u));
}

TEST(ThicknessEquationTest, UserCurveRecordsAndPoints) {
    UserDefinedEquation curve;
    EXPECT_TRUE(curve.GetName().IsEmpty());
    EXPECT_FALSE(curve.IsValid());
    curve.AddPoint(0.1, 3.5);
    curve.AddPoint(0.3, 4.5);
    curve.SetName(u"c");
    BETBytes golden;
    // The user's record has a 16-bit point count and the points where the other equations have
    // constants and a kind. The name follows in the same stored form.
    golden.Put<std::uint8_t>(4).Put<std::uint16_t>(2).Corner(0.1, 3.5).Corner(0.3, 4.5);
    PutStoredText(golden, u"c");
    std::ostringstream out;
    ASSERT_TRUE(curve.WriteToStream(out));
    EXPECT_EQ(out.str(), golden.Str());

    // Version 3: the name in 40 narrow bytes, even without a zero among them.
    UserDefinedEquation v3;
    ASSERT_TRUE(ReadEquation(v3, BETBytes().Put<std::uint8_t>(3).Put<std::uint16_t>(1).Corner(0.2, 4.0).Raw(std::string(40, 'n')).Str()));
    EXPECT_EQ(v3.GetName(), CStr(std::u16string(40, u'n')));
    EXPECT_EQ(v3.GetPointCount(), 1u);
    // Version 2 has no name: the default one.
    UserDefinedEquation v2;
    ASSERT_TRUE(ReadEquation(v2, BETBytes().Put<std::uint8_t>(2).Put<std::uint16_t>(2).Corner(0.1, 3).Corner(0.2, 4).Str()));
    EXPECT_EQ(v2.GetName(), CStr(5049u));
    EXPECT_TRUE(v2.IsValid());
    // A count the body does not hold: the reset curve, the single point (0, 0).
    UserDefinedEquation cut;
    EXPECT_FALSE(ReadEquation(cut, BETBytes().Put<std::uint8_t>(4).Put<std::uint16_t>(60000).Corner(0.1, 3).Str()));
    TDynamicTableBase<CVHPoint, 0> points;
    cut.GetPoints(points);
    ASSERT_EQ(points.GetCount(), 1);
    EXPECT_EQ(points.GetAt(0).X(), 0.0);
    EXPECT_EQ(points.GetAt(0).Y(), 0.0);
    // One point is not a curve: the object is invalid and gives -1 even at the pressure of that
    // very point.
    EXPECT_FALSE(cut.IsValid());
    EXPECT_EQ(cut.Thickness(0.0), -1.0);

    // No extrapolation beyond 1e-7 past the ends.
    EXPECT_NEAR(curve.Thickness(0.3 + 1e-7), 4.5, 1e-12);
    EXPECT_EQ(curve.Thickness(0.3 + 2e-7), -1.0);
    EXPECT_EQ(curve.Thickness(0.1 - 2e-7), -1.0);

    // Index operations outside the points change nothing; inserting at the count is not appending.
    curve.InsertPoint(0.5, 6.0, 2);
    curve.DeletePoint(-1);
    curve.SetPointX(0.9, 2);
    EXPECT_EQ(curve.GetPointCount(), 2u);
    // Traced through: the points 0.1, 0.2, 0.3 exist after the insertion, the middle thickness
    // becomes 4.1, and deleting the first leaves (0.2, 4.1) and (0.3, 4.5).
    curve.InsertPoint(0.2, 4.0, 1);
    curve.SetPointY(4.1, 1);
    curve.DeletePoint(0);
    // The table still holds the point fetched from the cut record.
    points.RemoveAll();
    curve.GetPoints(points);
    ASSERT_EQ(points.GetCount(), 2);
    EXPECT_EQ(points.GetAt(0).Y(), 4.1);
    curve.ClearPoints();
    EXPECT_EQ(curve.GetPointCount(), 0u);
    EXPECT_FALSE(curve.IsValid());
}

// The thickness unit for one test; angstrom again afterwards.
struct ScopedThicknessUnit {
    explicit ScopedThicknessUnit(std::uint16_t choice) { GetUnitSelectionLength()->SetCurrent(choice); }
    // The destructor also runs when an ASSERT or a skip leaves the test early, so the shared unit
    // selection does not stay changed for later tests. It sets choice 1 and not the earlier one,
    // so these objects are not meant to be nested.
    ~ScopedThicknessUnit() { GetUnitSelectionLength()->SetCurrent(1); }
};

TEST(ThicknessEquationTest, ThicknessCurveFileReading) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<double> xs, ys;
    };
    // In the third case each line but the last fails for its own reason: pressure 1.0, a negative
    // thickness, thickness 100, no number, and a missing thickness. "7abc" is still read as 7. In
    // the last case the overlong line yields its point, but the line after it is lost.
    const Case cases[] = {
        {"blank and comma", "0.1,3.5\n0.2 4.1\n", {0.1, 0.2}, {3.5, 4.1}},
        {"tab and CRLF", "0.1\t3.5\r\n0.2\t4.1\r\n", {0.1, 0.2}, {3.5, 4.1}},
        {"out of range skipped", "1.0 5\n0.5 -2\n0.4 100\nx 3\n0.3\n0.6 7abc\n", {0.6}, {7.0}},
        {"empty lines", "\n\n0.25 5\n", {0.25}, {5.0}},
        {"long line ends reading", "0.1 3\n0.2 4" + std::string(1000, ' ') + "\n0.3 5\n", {0.1, 0.2}, {3.0, 4.0}},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        CNumVector<double> xs, ys;
        EXPECT_EQ(ReadThicknessCurveFile(in, xs, ys), c.xs.size()) << c.name;
        EXPECT_EQ(std::vector<double>(xs.begin(), xs.end()), c.xs) << c.name;
        EXPECT_EQ(std::vector<double>(ys.begin(), ys.end()), c.ys) << c.name;
    }
    // Thicknesses are read in the displayed unit.
    ScopedThicknessUnit nanometres(0);
    // 0.8 nm is stored as 8 angstrom. 12 nm would pass if the limit were applied to the number as
    // typed, but it is 120 angstrom and is skipped, so the range is checked after conversion.
    std::istringstream in("0.5 0.8\n0.6 12\n");
    UserDefinedEquation curve;
    EXPECT_EQ(ReadThicknessCurveFile(in, curve), 1u);
    EXPECT_DOUBLE_EQ(curve.GetTableY()[0], 8.0);
}

TEST(ThicknessEquationTest, ThicknessCurveFileSignsAndPointLimit) {
    {
        // One leading plus is accepted on either number, also after a comma. A doubled sign makes
        // the whole line skipped.
        std::istringstream in("+0.1 +3.5\n0.2,+4.1\n+-0.3 5\n0.4 ++6\n");
        CNumVector<double> xs, ys;
        bool tooMany = true;
        EXPECT_EQ(ReadThicknessCurveFile(in, xs, ys, &tooMany), 2u);
        EXPECT_FALSE(tooMany);
        EXPECT_EQ(std::vector<double>(xs.begin(), xs.end()), (std::vector<double>{0.1, 0.2}));
        EXPECT_EQ(std::vector<double>(ys.begin(), ys.end()), (std::vector<double>{3.5, 4.1}));
    }
    // What a stored curve can hold is read; one acceptable point more ends the reading and says
    // so, lines that are skipped anyway do not.
    auto lines = [](std::size_t n, const std::string& tail) {
        std::string text;
        // Thicknesses cycle from 1 to 90, which keeps every generated line inside the accepted
        // range however many are made.
        for (std::size_t i = 0; i < n; ++i) text += "0.5\t" + std::to_string(1 + i % 90) + "\r\n";
        return text + tail;
    };
    const struct {
        const char* what;
        std::string text;
        std::size_t count;
        bool tooMany;
    } cases[] = {
        {"exactly the limit", lines(kThicknessCurveMaxPoints, ""), kThicknessCurveMaxPoints, false},
        {"the limit and lines skipped", lines(kThicknessCurveMaxPoints, "1.5 3\nx y\n"), kThicknessCurveMaxPoints, false},
        {"one point more", lines(kThicknessCurveMaxPoints + 1, ""), kThicknessCurveMaxPoints, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::istringstream in(c.text);
        UserDefinedEquation curve;
        // Starts as the opposite of the expected answer, so the check fails if the reader leaves
        // the flag unwritten.
        bool tooMany = !c.tooMany;
        EXPECT_EQ(ReadThicknessCurveFile(in, curve, &tooMany), c.count);
        EXPECT_EQ(tooMany, c.tooMany);
        EXPECT_EQ(curve.GetPointCount(), c.count);
    }
}

TEST(ThicknessEquationTest, ThicknessCurveFileWriting) {
    UserDefinedEquation curve;
    curve.AddPoint(0.123456789, 3.5);
    curve.AddPoint(0.5, 8.0);
    std::ostringstream out;
    ASSERT_TRUE(WriteThicknessCurveFile(out, curve));
    // Numbers are written with six significant digits and no trailing zeros, so 0.123456789 loses
    // its last digits and 8.0 becomes "8". A curve read back from such a file need not equal the
    // original exactly.
    EXPECT_EQ(out.str(), "0.123457\t3.5\r\n0.5\t8\r\n");
    {
        ScopedThicknessUnit nanometres(0);
        std::locale german;
        try {
            german = std::locale("de_DE.UTF-8");
        } catch (const std::runtime_error&) {
            GTEST_SKIP() << "de_DE.UTF-8 is not generated";
        }
        const std::locale before = std::locale::global(german);
        std::ostringstream nm;
        nm.imbue(german);
        ASSERT_TRUE(WriteThicknessCurveFile(nm, curve));
        std::locale::global(before);
        // 3.5 angstrom is written as 0.35 nm, and with a decimal point despite the German locale.
        // A comma would collide with the reader, which accepts it as a separator between the two
        // numbers.
        EXPECT_EQ(nm.str(), "0.123457\t0.35\r\n0.5\t0.8\r\n");
    }
}

// A record cut short after its constants resets the equation, name included.
TEST(ThicknessEquationTest, CutRecordResetsTheName) {
    HalseyEquation halsey;
    halsey.SetName(CStr(u"Mine"));
    BETBytes bytes;
    // The record ends after the 16-bit kind. By then ReadBody has already applied the constants 1,
    // 2 and 3, and it is the name that cannot be read.
    bytes.Put<std::uint8_t>(4).Put(1.0).Put(2.0).Put(3.0).Put<std::int16_t>(0);
    std::istringstream in(bytes.Str());
    EXPECT_FALSE(halsey.ReadFromStream(in));
    EXPECT_EQ(halsey.GetName(), CStr(res::IDS_THK_NAME_HALSEY));
}

} // namespace
