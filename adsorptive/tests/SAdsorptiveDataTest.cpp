/*
 * Checks that an adsorptive record of versions 1 to 15 is decoded into the same in-memory
 * structure. Record() lays out the bytes of a chosen version from an SStored, and Read() passes
 * them with the version and a set of feature ids to ReadAdsorptiveRecord. Fields that a version
 * lacks must come out as defaults, and some stored values are changed according to the version or
 * the features. The version number is not part of the body, so caller and bytes must agree on it.
 * The remaining tests cover cut or irregular input, the fixed number of mass-spectrometer factors,
 * and Reset.
 */
#include "adsorptive/SAdsorptiveData.h"

#include "adsorptive/tests/AdsorptiveBytes.h"
#include "datafiles/CSubsetOptions.h"
#include "resources/ids/Adsorptive.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The values a hand-built record carries where its version has the field.
struct SStored {
    std::uint16_t mode = 1;
    std::uint16_t correction = 1;
    // Three characters fit the narrowest field, 4 bytes, so this default can be used with each
    // version.
    std::string shortName = "Nit";
    bool freshTable = false;  // the ten default points rather than one
    std::uint32_t factorCount = 5;
    // 0 means that the count word is factorCount; another value lets the word disagree with the
    // factors that follow.
    std::uint32_t declaredFactorCount = 0;  // the count word, when it is not factorCount
    std::uint16_t vaporOption = 1;
};

// Uses the table's own writer, so the ten default points have the current table form.
std::string FreshTableBytes()
{
    std::ostringstream out;
    CPsatVsTDC().WriteToStream(out);
    return out.str();
}

std::string ContainerBytes(std::int16_t flag)
{
    CCompressibilityDataContainer c;
    c.SetFlag(flag);
    std::ostringstream out;
    c.WriteToStream(out);
    return out.str();
}

// A body of version v as the writers of each version laid it out.
std::string Record(std::uint8_t v, const SStored& s = {})
{
    // Fields are appended in stored order, each under the versions that have it. A condition that
    // is off by one version shifts the bytes after it, so most later fields would then be misread.
    AdsorptiveBytes b;
    if (v <= 1) b.narrow("Nitrogen", 40);
    else if (v <= 7) b.narrow("Nitrogen", 41);
    else b.text(u"Nitrogen");
    // Version 6 reaches the last branch and is the one case where the width depends on the name:
    // "Nit" takes 4 bytes, "Nitro6" takes 6. The reader has to find out which from the bytes.
    if (v >= 8) b.text(CStr::FromUtf8(s.shortName));
    else if (v <= 5) b.narrow(s.shortName, 4);
    else if (v == 7) b.narrow(s.shortName, 6);
    else b.narrow(s.shortName, s.shortName.size() > 4 ? 6 : 4);
    b.u16(s.mode).f64(800);
    if (v >= 4) b.u16(1);
    b.f64(5e-5).f64(0.002).f64(3.5).f64(0.2);
    if (v >= 11) b.f64(40);
    if (v >= 13) b.f64(1.5);
    // A single point at 700 differs from the ten defaults, so a table that was not read is
    // noticed.
    if (s.freshTable) b.raw(FreshTableBytes());
    else b.u8(2).u32(1).f64(700).f64(77);
    if (v >= 5) {
        // Version 6 stores the file name in another text form than version 5 and versions from 7
        // on.
        if (v == 6) b.legacyText("n2.fpi");
        else b.text(u"n2.fpi");
    }
    if (v >= 6) b.u16(s.correction);
    if (v >= 15) b.u16(1).f64(7).f64(300).f64(-50).f64(60).f64(90);
    if (v >= 7) {
        b.u8(1).u16(1).text(u"N2").array({100, 10, 0, 0, 0, 0, 0, 0, 0, 0}).array({28, 14, 0, 0, 0, 0, 0, 0, 0, 0});
        // The count may claim more factors than the loop writes, which lets a test declare
        // millions without building them.
        b.u32(s.declaredFactorCount ? s.declaredFactorCount : s.factorCount);
        for (std::uint32_t i = 0; i < s.factorCount; ++i) b.f64(i + 1.0);
    }
    if (v >= 9) b.raw(ContainerBytes(4));
    // Version 11 lacks these four fields although version 10 has them, so a plain "from version
    // 10" test would be wrong.
    if (v == 10 || v >= 12) b.u16(1).u16(1).u16(s.vaporOption).f64(30);
    // The balance gas is stored before the active gas.
    if (v >= 14) b.f64(2.5).u16(1).f64(12.5).text(u"He").text(u"N2");
    return b.data;
}

CSubsetOptions Features(std::initializer_list<std::int32_t> on)
{
    // Ids that are not listed have no entry at all, rather than an entry of 0.
    CSubsetOptions f;
    for (std::int32_t id : on) f.options[id] = 1;
    return f;
}

// A record as a fresh object holds it before a read: the defaults, with one factor too many
// so that a read must set all five.
SAdsorptiveData Fresh()
{
    SAdsorptiveData d;
    d.Reset();
    // 1.7 is neither the default 1.0 nor the stored 1.5, so a version without this field must be
    // seen to set it back to 1.0.
    d.MFCGasConstant.Set(1.7);
    return d;
}

// The default features let modes 1 and 2 and the vapour dosing option pass unchanged; without them
// the read would clear these values.
bool Read(const std::string& bytes, std::uint8_t v, SAdsorptiveData& d, const CSubsetOptions& features = Features({8200, 8201, 8215}))
{
    std::istringstream in(bytes);
    return ReadAdsorptiveRecord(in, v, features, d);
}

TEST(SAdsorptiveDataTest, CurrentRecordIsPinnedAndReadsBackWhole)
{
    SAdsorptiveData d;
    d.Reset();
    d.Name = u"N2";
    d.SecondName = u"N2";
    std::ostringstream out;
    // The record writer leaves out the version byte, so it is put first here and counts towards
    // the 512 bytes.
    out.put(static_cast<char>(SAdsorptiveData::kVersion));
    ASSERT_TRUE(WriteAdsorptiveRecord(out, d));
    EXPECT_EQ(out.str().size(), 512u);

    // From here on members get values other than their defaults, so one lost in writing or reading
    // cannot be hidden by a default.
    d.DosingMode = 2;
    d.NoSaturationPressure = 1;
    d.ManifoldPressure.Set(700);
    d.HardSphereDiameter = 3.1;
    d.CompressibilityCorrection = 1;
    d.VaporPressureRelation = 1;
    d.VaporRangeHigh.Set(99);
    d.MassSpecFactors[4] = 0.5;
    d.Compressibility.SetFlag(1);
    d.DosingOption2 = 1;
    d.VaporDosingOption = 1;
    d.IsMixture = 1;
    d.ActiveGasConcentration.Set(12.5);
    d.MixtureActiveGas = u"CO2";
    d.MixtureBalanceGas = u"He";
    std::ostringstream written;
    ASSERT_TRUE(WriteAdsorptiveRecord(written, d));
    SAdsorptiveData read = Fresh();
    ASSERT_TRUE(Read(written.str(), 15, read));
    std::ostringstream again;
    // Writing the read record again and comparing the bytes covers the stored members without
    // naming each one.
    WriteAdsorptiveRecord(again, read);
    EXPECT_EQ(again.str(), written.str());
    EXPECT_EQ(read.MixtureActiveGas, u"CO2");
    EXPECT_EQ(read.MixtureBalanceGas, u"He");
}

TEST(SAdsorptiveDataTest, EveryVersionDecodesMemberByMember)
{
    for (std::uint8_t v = 1; v <= 15; ++v) {
        SAdsorptiveData d = Fresh();
        const std::string bytes = Record(v);
        ASSERT_TRUE(Read(bytes, v, d)) << int(v);
        std::istringstream rest(bytes);
        EXPECT_EQ(d.Name, u"Nitrogen") << int(v);
        EXPECT_EQ(d.SecondName, u"Nit") << int(v);
        EXPECT_EQ(d.DosingMode, 1) << int(v);
        EXPECT_EQ(d.ManifoldPressure.Get(), 800) << int(v);
        EXPECT_EQ(d.NoSaturationPressure, v >= 4 ? 1 : 0) << int(v);
        EXPECT_EQ(d.NonIdeality.Get(), 5e-5) << int(v);
        EXPECT_EQ(d.DensityConversionFactor.Get(), 0.002) << int(v);
        EXPECT_EQ(d.HardSphereDiameter, 3.5) << int(v);
        EXPECT_EQ(d.CrossSectionalArea.Get(), 0.2) << int(v);
        // Where a version has no weight, the default 28.01 must remain; the stored 40 shows that
        // the field was really read.
        EXPECT_EQ(d.MolecularWeight.Get(), v >= 11 ? 40 : 28.01) << int(v);
        EXPECT_EQ(d.MFCGasConstant.Get(), v >= 13 ? 1.5 : 1.0) << int(v);
        ASSERT_EQ(d.PsatVsT.GetCount(), 1u) << int(v);
        EXPECT_EQ(d.PsatVsT.GetPressure(0), 700) << int(v);
        EXPECT_EQ(d.CompressibilityFile, v >= 5 ? u"n2.fpi" : u"") << int(v);
        EXPECT_EQ(d.CompressibilityCorrection, v >= 6 ? 1 : 0) << int(v);
        EXPECT_EQ(d.VaporPressureRelation, v >= 15 ? 1 : 0) << int(v);
        EXPECT_EQ(d.VaporParamC.Get(), v >= 15 ? -50 : 0) << int(v);
        // The fragment list is empty in a fresh record, so it stays empty for versions that do not
        // store it.
        EXPECT_EQ(d.MassSpecList.GetCount(), v >= 7 ? 1 : 0) << int(v);
        ASSERT_EQ(d.MassSpecFactors.GetCount(), 5u) << int(v);
        EXPECT_EQ(d.MassSpecFactors[4], v >= 7 ? 5 : 0) << int(v);
        EXPECT_EQ(d.Compressibility.GetFlag(), v >= 9 ? 4 : 0) << int(v);
        // Must match the condition in Record(): version 10, then 12 and later.
        const bool options = v == 10 || v >= 12;
        EXPECT_EQ(d.DosingOption1, options ? 1 : 0) << int(v);
        EXPECT_EQ(d.VaporDosingOption, options ? 1 : 0) << int(v);
        EXPECT_EQ(d.VaporTemperature.Get(), options ? 30 : 43) << int(v);
        EXPECT_EQ(d.ThermalConductivity.Get(), v >= 14 ? 2.5 : 1.0) << int(v);
        EXPECT_EQ(d.IsMixture, v >= 14 ? 1 : 0) << int(v);
        EXPECT_EQ(d.MixtureBalanceGas, v >= 14 ? u"He" : u"") << int(v);
        EXPECT_EQ(d.MixtureActiveGas, v >= 14 ? u"N2" : u"") << int(v);
    }
}

TEST(SAdsorptiveDataTest, OlderFormsAndTheirRepairs)
{
    struct Case {
        const char* what;
        std::uint8_t v;
        SStored stored;
        std::uint16_t mode;
        const char16_t* shortName;
        std::uint16_t correction;
    };
    // 7 is no ordinary mode here: version 2 turns a non-zero word into mode 1, so the number
    // itself is lost.
    SStored word7;
    word7.mode = 7;
    SStored mode3;
    // The same stored 3 becomes 4 in version 9 and stays 3 in version 10, which shows where the
    // numbering changed.
    mode3.mode = 3;
    SStored six;
    six.shortName = "Nitro6";
    six.freshTable = true;
    // Has the same ten-point table as six, so the two version 6 cases differ just in the width of
    // the short name.
    SStored four;
    four.freshTable = true;
    const Case cases[] = {
        {"version 2 keeps only whether a mode was set", 2, word7, 1, u"Nit", 0},
        {"version 9 moves modes above 1 up by one", 9, mode3, 4, u"Nit", 1},
        {"version 10 already has the new numbers", 10, mode3, 3, u"Nit", 1},
        {"version 6 with the marker 50 + s bytes on: 6 characters", 6, six, 1, u"Nitro6", 1},
        {"version 6 without it: 4 characters", 6, four, 1, u"Nit", 1},
    };
    for (const Case& c : cases) {
        SAdsorptiveData d = Fresh();
        ASSERT_TRUE(Read(Record(c.v, c.stored), c.v, d)) << c.what;
        EXPECT_EQ(d.DosingMode, c.mode) << c.what;
        EXPECT_EQ(d.SecondName, c.shortName) << c.what;
        EXPECT_EQ(d.CompressibilityCorrection, c.correction) << c.what;
        // The table lies after the short name, so a wrong choice of name width would also spoil
        // this count.
        EXPECT_EQ(d.PsatVsT.GetCount(), c.stored.freshTable ? 10u : 1u) << c.what;
    }
}

TEST(SAdsorptiveDataTest, Version6LookAheadPastTheEndLeavesTheStreamUsable)
{
    // A record cut right after its short name: the look-ahead runs past the end, the name is
    // still read as 4 characters and the read then fails where the bytes end.
    const std::string bytes = AdsorptiveBytes().narrow("Nitrogen", 41).narrow("Ar", 4).data;
    SAdsorptiveData d = Fresh();
    std::istringstream in(bytes);
    EXPECT_FALSE(ReadAdsorptiveRecord(in, 6, CSubsetOptions(), d));
    // The name is set although the read returned false: a failed read can leave the record partly
    // filled, and callers should not expect the old values.
    EXPECT_EQ(d.SecondName, u"Ar");
}

TEST(SAdsorptiveDataTest, Version7WithoutSelectorReadsTheListFromThePushedBackBytes)
{
    SStored s;
    std::string bytes = Record(7, s);
    // Drop the selector: the list's version byte and its count of 1 follow the file name at
    // once, so the word read as selector is followed by the count's high byte, 0.
    const std::size_t at = bytes.find(std::string("\x01\x00\x01\x01\x00", 5));
    // Erasing at npos would throw, so a change in the layout is reported here first.
    ASSERT_NE(at, std::string::npos);
    // Takes out the two selector bytes, leaving the list's version byte and count directly after
    // the file name.
    bytes.erase(at, 2);
    SAdsorptiveData d = Fresh();
    ASSERT_TRUE(Read(bytes, 7, d, CSubsetOptions()));
    // The correction comes out as 1 even though its word was removed from the bytes.
    EXPECT_EQ(d.CompressibilityCorrection, 1);
    ASSERT_EQ(d.MassSpecList.GetCount(), 1);
    EXPECT_EQ(d.MassSpecList.GetAt(0).name, u"N2");
    // The factors follow the list, so a correct first one shows that the bytes read too early were
    // given back in full.
    EXPECT_EQ(d.MassSpecFactors[0], 1.0);
}

TEST(SAdsorptiveDataTest, FeatureRepairs)
{
    struct Case {
        const char* what;
        std::initializer_list<std::int32_t> features;
        std::uint8_t v;
        SStored stored;
        std::uint16_t mode;
        std::uint16_t correction;
        std::uint16_t vaporOption;
    };
    // The vapour option keeps its stored value 1, so the 0 expected in the cases without 8215 is
    // the work of the reader.
    auto stored = [](std::uint16_t mode, std::uint16_t correction) {
        SStored s;
        s.mode = mode;
        s.correction = correction;
        return s;
    };
    // Mode 1 needs 8200 or 8201 and mode 2 needs 8201; otherwise the mode falls to 0. For the
    // correction, one of 8199 and 8209 alone forces the value, while both or neither keep what was
    // stored.
    const Case cases[] = {
        {"mode 1 without 8200 or 8201", {}, 15, stored(1, 0), 0, 0, 0},
        {"mode 1 with 8200", {8200}, 15, stored(1, 0), 1, 0, 0},
        {"mode 1 with 8201", {8201}, 15, stored(1, 0), 1, 0, 0},
        {"mode 2 with 8200 only", {8200}, 15, stored(2, 0), 0, 0, 0},
        {"mode 2 with 8201", {8201}, 15, stored(2, 0), 2, 0, 0},
        {"mode 3 needs no feature", {}, 15, stored(3, 0), 3, 0, 0},
        {"8209 alone turns data into the factor", {8209}, 15, stored(0, 0), 0, 1, 0},
        {"8199 alone turns the factor into data", {8199}, 15, stored(0, 1), 0, 0, 0},
        {"both keep 0", {8199, 8209}, 15, stored(0, 0), 0, 0, 0},
        {"both keep 1", {8199, 8209}, 15, stored(0, 1), 0, 1, 0},
        {"neither keeps 1", {}, 15, stored(0, 1), 0, 1, 0},
        {"up to version 5 the factor is 8209's", {8209}, 5, stored(0, 0), 0, 1, 0},
        {"up to version 5 without 8209: data", {}, 5, stored(0, 0), 0, 0, 0},
        {"the vapour dosing option with 8215", {8215}, 15, stored(0, 0), 0, 0, 1},
    };
    for (const Case& c : cases) {
        SAdsorptiveData d = Fresh();
        // Versions up to 5 store no compressibility data, so this 3 survives unless the reader
        // resets it. Version 15 brings its own data, and the flag is therefore not checked there.
        d.Compressibility.SetFlag(3);
        ASSERT_TRUE(Read(Record(c.v, c.stored), c.v, d, Features(c.features))) << c.what;
        EXPECT_EQ(d.DosingMode, c.mode) << c.what;
        EXPECT_EQ(d.CompressibilityCorrection, c.correction) << c.what;
        EXPECT_EQ(d.VaporDosingOption, c.vaporOption) << c.what;
        if (c.v <= 5) {
            EXPECT_EQ(d.Compressibility.GetFlag(), c.correction ? 0 : 3) << c.what << ": 8209 resets the data";
        }
    }
}

TEST(SAdsorptiveDataTest, MassSpecFactorsAreAlwaysFive)
{
    struct Case {
        std::uint32_t stored;
        bool good;
    };
    // Seven factors are cut to the first five, three are filled up with two zeros, and a count of
    // 10,000,001 makes the read fail.
    for (const Case& c : {Case{7, true}, Case{3, true}, Case{0, true}, Case{10'000'001, false}}) {
        SStored s;
        // The rejected count is written without factors, so the test needs no huge buffer.
        s.factorCount = c.good ? c.stored : 0;
        s.declaredFactorCount = c.stored;
        const std::string bytes = Record(15, s);
        SAdsorptiveData d = Fresh();
        // A buffer larger than five with stale values: added factors must still be 0.
        d.MassSpecFactors.Resize(8);
        d.MassSpecFactors.Fill(9);
        EXPECT_EQ(Read(bytes, 15, d), c.good) << c.stored;
        // After a failed read the members are not looked at.
        if (!c.good) continue;
        ASSERT_EQ(d.MassSpecFactors.GetCount(), 5u) << c.stored;
        for (std::uint32_t i = 0; i < 5; ++i) EXPECT_EQ(d.MassSpecFactors[i], i < c.stored ? i + 1.0 : 0.0) << c.stored << " " << i;
    }
}

TEST(SAdsorptiveDataTest, ResetGivesTheRecordDefaultsAndKeepsTheFragments)
{
    // Construction alone gives no record defaults: the diameter is 0 and there are no factors
    // until Reset is called.
    SAdsorptiveData d;
    EXPECT_EQ(d.HardSphereDiameter, 0.0);
    EXPECT_EQ(d.MassSpecFactors.GetCount(), 0u);
    // Fills the record with values that differ from the defaults, such as a diameter of 3.5
    // against 3.86 and one table point against ten, so the checks below show what Reset changes.
    ASSERT_TRUE(Read(Record(15), 15, d));
    d.Reset();
    EXPECT_EQ(d.Name, CStr(res::IDS_ADS_DEFAULT_NAME));
    EXPECT_FALSE(d.Name.IsEmpty());
    EXPECT_TRUE(d.SecondName.IsEmpty());
    EXPECT_EQ(d.HardSphereDiameter, 3.86);
    EXPECT_EQ(d.ManifoldPressure.Get(), 925.0);
    EXPECT_EQ(d.NonIdeality.Get(), 6.2e-05);
    EXPECT_EQ(d.DensityConversionFactor.Get(), 0.0015468);
    EXPECT_EQ(d.VaporTemperature.Get(), 43.0);
    EXPECT_EQ(d.PsatVsT.GetCount(), 10u);
    EXPECT_EQ(d.MassSpecFactors.GetCount(), 5u);
    EXPECT_EQ(d.MassSpecFactors[0], 0.0);
    EXPECT_EQ(d.MassSpecList.GetCount(), 1) << "the fragment list is not the reset's";
    EXPECT_EQ(d.Compressibility.GetFlag(), 0);
    EXPECT_EQ(d.IsMixture, 0);
    EXPECT_TRUE(d.MixtureActiveGas.IsEmpty());
}

} // namespace
