/*
 * Exercises the adsorptive sections from their in-memory values to their files: versioned reading
 * and writing, defaults, derived pressures and factors, editor choice, copying, the gas library
 * and section ids. Value tests use sections under a parent without a file, so nothing is loaded
 * behind their back. File tests write a document or a hand-built binary record, close it, and then
 * read it again through a section or through CSubsetFile. Where features matter, the feature set
 * is chosen first and the root made after it, because a root takes its set at construction.
 */
#include "adsorptive/CAdsorptiveDataSubset.h"
#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "adsorptive/CCompressibilityData.h"

#include "adsorptive/tests/AdsorptiveBytes.h"
#include "adsorptive/tests/AdsorptiveFixture.h"
#include "foundation/COptionKeyNotify.h"
#include "resources/ids/Adsorptive.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// A gas model with fixed answers.
class FixedModel : public CGasCompressibilityBase {
public:
    double GetCompressibility(double, double) const override { return 1; }
    // Writes `p` even when it returns false, so a caller has to go by the return value and not by
    // the pressure.
    bool GetSaturationPressure(double& p, double, bool) const override {
        p = psat;
        return hasPsat;
    }
    bool GetSaturationTemperature(double& t, double, bool) const override {
        t = 0;
        return false;
    }
    double GetLiquidMolarVolume(double) const override { return liquidVolume; }
    int GetNumberOfAtoms() const override { return 2; }
    double GetMolecularWeight() const override { return 28; }
    // The upper bound for the temperatures in DerivedValues: 77 lies below it, and 130 lies above
    // it although the model still reports a saturation pressure.
    double GetCriticalTemperature() const override { return 126.2; }
    double GetCriticalPressure() const override { return 25000; }
    double GetTriplePointTemperature() const override { return 63; }

    // A test changes these fields to steer the model: `hasPsat` off for a gas without a saturation
    // pressure, `liquidVolume` negative for a volume that cannot be used.
    double psat = 760;
    bool hasPsat = true;
    double liquidVolume = 34.7;
};

class CAdsorptiveDataSubsetTest : public AdsorptiveFixture {
protected:
    // A section under a parent without a file: it reads only what a test gives it.
    std::unique_ptr<CGasAdsAdsorptiveData> Loose(std::uint16_t id = 320) {
        // The section keeps a pointer to `parent`, so it must not outlive the fixture; the tests
        // hold it in a local variable.
        return std::make_unique<CGasAdsAdsorptiveData>(&parent, id, u"N2");
    }
    // Declared before `parent`, which binds to it during member initialization. It is made with
    // the fixture, before a test body can pick a feature set, so a test that depends on particular
    // features makes its own root after UseFeatures.
    std::unique_ptr<TestObject> fileless = std::make_unique<TestObject>(300, CFileSpec(), 0);
    TestObject& parent = *fileless;
};

TEST_F(CAdsorptiveDataSubsetTest, RefusedVersionsResetTheObject)
{
    UseFeatures(u"plain", {});
    // Both values lie outside the accepted versions: 0 at the bottom, and 16 one above the version
    // 15 that WriteToStream puts in the first byte.
    for (std::uint8_t v : {0, 16}) {
        auto object = Loose();
        object->SetName(u"Argon");
        object->GetData().IsMixture = 1;
        // The zero bytes after the version give the reader a body to read, so the refusal is tied
        // to the version and not to a stream that ends after one byte.
        std::istringstream in(std::string(1, static_cast<char>(v)) + std::string(600, '\0'));
        EXPECT_FALSE(object->ReadFromStream(in)) << int(v);
        // A refused read does not leave the earlier values in place: the name is the default again
        // and the mixture flag is cleared.
        EXPECT_EQ(object->GetComment(), CStr(res::IDS_ADS_DEFAULT_NAME)) << int(v);
        EXPECT_EQ(object->GetData().IsMixture, 0) << int(v);
    }
    auto object = Loose();
    std::ostringstream out;
    object->SetName(u"Krypton");
    ASSERT_TRUE(object->WriteToStream(out));
    EXPECT_EQ(out.str().front(), 15);
    auto read = Loose();
    std::istringstream in(out.str());
    ASSERT_TRUE(read->ReadFromStream(in));
    EXPECT_EQ(read->GetComment(), u"Krypton");
}

TEST_F(CAdsorptiveDataSubsetTest, ResetFollowsTheFeatures)
{
    struct Case {
        const char16_t* set;
        std::initializer_list<std::int32_t> features;
        double manifold;
        std::uint16_t correction;
    };
    // Feature 8210 raises the default manifold pressure from 925 to 1050 and feature 8209 turns
    // the correction to 1. The last case shows that the two act independently.
    const Case cases[] = {
        {u"none", {}, 925.0, 0},
        {u"high", {8210}, 1050.0, 0},
        {u"factor", {8209}, 925.0, 1},
        {u"both", {8209, 8210}, 1050.0, 1},
    };
    for (const Case& c : cases) {
        // Feature sets first: a root takes its set when it is made.
        UseFeatures(c.set, c.features);
        TestObject root(300, CFileSpec(), 0);
        CGasAdsAdsorptiveData object(&root, 320, u"N2");
        // The value 10 matches neither default, and the check on the next line sets the checked
        // state, so the assertions can pass only if the reset really writes both.
        object.GetData().ManifoldPressure.Set(10);
        object.CheckSaturationRange(FixedModel(), 77);
        object.ResetToDefaults();
        EXPECT_EQ(object.GetData().ManifoldPressure.Get(), c.manifold) << CStr(c.set).ToUtf8();
        EXPECT_EQ(object.GetData().CompressibilityCorrection, c.correction) << CStr(c.set).ToUtf8();
        EXPECT_FALSE(object.IsSaturationChecked()) << CStr(c.set).ToUtf8();
    }
}

TEST_F(CAdsorptiveDataSubsetTest, DerivedValues)
{
    UseFeatures(u"plain", {});
    auto object = Loose();
    auto& d = object->GetData();
    d.ManifoldPressure.Set(900);
    d.CompressibilityCorrection = 0;
    // Without a table, and at T = 0 with one, the stored pressure.
    EXPECT_EQ(object->GetEffectiveManifoldPressure(77).Get(), 900);
    auto& table = object->GetCompressibilityTable();
    table.pressures = CNumVector<double>(2, std::initializer_list<double>{10, 1000}.begin());
    table.temperatures = CNumVector<double>(2, std::initializer_list<double>{70, 90}.begin());
    table.z.Resize(2, 2);
    table.Reset();
    // Written after Reset, so whatever Reset does to the columns cannot touch these two saturation
    // pressures, one for each temperature, 70 and 90.
    table.columns[CGasCompressibilityTable::Psat][0] = 200;
    table.columns[CGasCompressibilityTable::Psat][1] = 2000;
    table.criticalTemperature = 126.2;
    EXPECT_EQ(object->GetEffectiveManifoldPressure(0).Get(), 900);
    double p70 = 0, p89 = 0;
    ASSERT_TRUE(table.GetSaturationPressure(p70, 70, false));
    ASSERT_TRUE(table.GetSaturationPressure(p89, 89, false));
    // The effective pressure is the smaller of the stored one and 0.975 times the saturation
    // pressure. At 70 the table's product is below 900 and wins; at 89 it is above, which takes a
    // saturation pressure over 900 / 0.975, about 923, so 900 stays. Taking the expected value
    // from the table's own answer keeps the test independent of how the table interpolates.
    EXPECT_DOUBLE_EQ(object->GetEffectiveManifoldPressure(70).Get(), 0.975 * p70);
    EXPECT_EQ(object->GetEffectiveManifoldPressure(89).Get(), 900) << "0.975 p is above the stored pressure";
    // Compares addresses: the result must carry the manifold pressure's own descriptor, not merely
    // an equal number.
    EXPECT_EQ(&object->GetEffectiveManifoldPressure(70).GetDesc(), &DManifoldPress::Descriptor());
    d.CompressibilityCorrection = 1;
    // With the correction at 1 the table is left out, so the stored pressure comes back at a
    // temperature where the table had just lowered it.
    EXPECT_EQ(object->GetEffectiveManifoldPressure(70).Get(), 900);

    FixedModel model;
    // The correction is still 1 and the saturation range has not been checked, so a fixed factor
    // is returned and the model's volume plays no part. The model would give 34.7 / 22414, about
    // 0.0015481, close enough that a loose comparison could miss the difference.
    EXPECT_EQ(object->GetDensityConversionFactor(77, model), 0.0015468);
    d.CompressibilityCorrection = 0;
    EXPECT_DOUBLE_EQ(object->GetDensityConversionFactor(77, model), 34.7 / 22414.0);
    model.liquidVolume = -1;
    // A negative liquid volume gives a factor of zero, not a negative one.
    EXPECT_EQ(object->GetDensityConversionFactor(77, model), 0.0);

    struct Case {
        std::uint16_t stored;
        double t;
        bool hasPsat;
        std::uint16_t expected;
    };
    // The flag is raised when the model has no saturation pressure (second case) or when the
    // temperature is above the critical one (130 over 126.2). The last case starts at 1 with a
    // usable pressure and stays at 1: the check never clears the flag.
    const Case cases[] = {{0, 77, true, 0}, {0, 77, false, 1}, {0, 130, true, 1}, {1, 77, true, 1}};
    for (const Case& c : cases) {
        d.NoSaturationPressure = c.stored;
        d.CompressibilityCorrection = 1;
        FixedModel m;
        m.hasPsat = c.hasPsat;
        // Drops the checked state left by the previous case, so that IsSaturationChecked below
        // proves this case's own call.
        object->ResetToDefaults();
        // Set again because the reset works on the same record; the check then starts from the
        // case's value whatever the reset left there.
        d.NoSaturationPressure = c.stored;
        object->CheckSaturationRange(m, c.t);
        EXPECT_TRUE(object->IsSaturationChecked());
        EXPECT_EQ(d.NoSaturationPressure, c.expected) << c.t << " " << c.hasPsat;
        // Once checked, the factor comes from the model even with the non-ideality correction.
        EXPECT_DOUBLE_EQ(object->GetDensityConversionFactor(77, m), 34.7 / 22414.0);
    }
}

TEST_F(CAdsorptiveDataSubsetTest, EditorFormsAndLockMasks)
{
    struct Case {
        const char16_t* set;
        std::initializer_list<std::int32_t> features;
        bool flag10;
        std::uint16_t form;
    };
    // Each pair of features shows which one decides the form: 1029 over 8199, 8193 over 8199, 8199
    // over 8202 and 8202 over 1052. Option flag 10 with 1029 and 8193 gives a form of its own,
    // 5390. Because 8193 and 8202 share form 5177, the pairs with 8199 are what tell their ranks
    // apart.
    const Case cases[] = {
        {u"flag", {1029, 8193}, true, 5390}, {u"f1029", {1029, 8199}, false, 5369},
        {u"f8193", {8193, 8199}, false, 5177}, {u"f8199", {8199, 8202}, false, 5176},
        {u"f8202", {8202, 1052}, false, 5177}, {u"f1052", {1052}, false, 5181},
        {u"plain", {}, false, 5178},
    };
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so flag 10 from the first case does not reach the
        // second, which also has feature 1029 but expects 5369.
        CScopedOptionFlags flags;
        if (c.flag10) SetOptionFlag(10);
        UseFeatures(c.set, c.features);
        TestObject root(300, CFileSpec(), 0);
        CPsatAdsorptiveData psat(&root);
        CGasAdsAdsorptiveData analysis(&root, 320, u"N2");
        EXPECT_EQ(psat.GetEditorFormId(), c.form) << CStr(c.set).ToUtf8();
        EXPECT_EQ(analysis.GetEditorFormId(), c.form) << CStr(c.set).ToUtf8();
        EXPECT_EQ(psat.GetFileStateLockMask(), 7);
        EXPECT_EQ(analysis.GetFileStateLockMask(), 7);
        // Without a document window no editor is made.
        EXPECT_FALSE(analysis.OpenEditor(nullptr));
    }
    TestObject root(300, CFileSpec(), 0);
    CAdsorptiveDataSubset base(&root, 320, u"N2");
    // The base class answers with a fixed form under the same feature set for which the derived
    // classes gave 5178, so the choice by feature belongs to them.
    EXPECT_EQ(base.GetEditorFormId(), 1380);
}

TEST_F(CAdsorptiveDataSubsetTest, CopyTakesEveryMember)
{
    UseFeatures(u"plain", {});
    auto source = Loose();
    auto& s = source->GetData();
    s.Name = u"Carbon dioxide";
    s.SecondName = u"CO2";
    s.MFCGasConstant.Set(0.7);
    // Emptied first so the table holds exactly the one point added next, whatever the defaults
    // contain.
    s.PsatVsT.Clear();
    s.PsatVsT.Add(100, 200);
    s.PsatVsT.SetStoredVersion(1);
    SMassSpecTableEntry entry;
    entry.name = u"CO2";
    entry.masses[0] = 44;
    entry.intensities[0] = 100;
    ASSERT_TRUE(s.MassSpecList.Add(entry));
    s.MassSpecFactors[2] = 0.25;
    s.Compressibility.SetFlag(1);
    s.Compressibility.GetTable().criticalTemperature = 304.1;
    // A different section id from the source's 320, so the test can show that copying values
    // leaves the target's identity alone.
    auto target = Loose(334);
    target->CopyValuesFrom(*source);
    std::ostringstream a, b;
    source->WriteBody(a);
    target->WriteBody(b);
    // Comparing the written bodies byte by byte covers the members that are stored, including ones
    // this test does not name. A new member that is not written to the body needs its own check,
    // as the table's stored version has below.
    EXPECT_EQ(a.str(), b.str());
    EXPECT_EQ(target->GetPsatVsT().GetStoredVersion(), 1);
    EXPECT_EQ(target->GetSubsetId(), 334);
    EXPECT_EQ(target->GetMassSpecList().GetAt(0).name, u"CO2");
}

TEST_F(CAdsorptiveDataSubsetTest, DocumentSavesItsAttributesAndReopens)
{
    RegisterGasAdsAdsorptiveData();
    const auto path = Data() / "argon.ADP";
    {
        // The inner scope closes the exclusively opened document before the file is opened again
        // below.
        std::unique_ptr<CCoordSubset> made(CreateDataObject(320, Spec(path), VHI_EXCLUSIVE, false));
        auto* doc = dynamic_cast<CGasAdsAdsorptiveData*>(made.get());
        ASSERT_NE(doc, nullptr);
        ASSERT_TRUE(doc->IsOpen());
        doc->SetName(u"Argon");
        doc->SetSecondName(u"Ar");
        doc->GetData().IsMixture = 1;
        doc->GetData().DosingMode = 3;
        // An empty file spec saves to the document's own path, which is the file the next block
        // opens.
        EXPECT_EQ(doc->SaveAs(CFileSpec()), 1);
    }
    {
        CSubsetFile file(Spec(path), Key(path), 1);
        // Attributes are texts kept beside the section: 4 holds the name, 6 the short name, 10 the
        // mixture flag and 11 the dosing mode. The numeric ones are therefore expected as "1" and
        // "3".
        const std::pair<std::int16_t, const char16_t*> expected[] = {
            {0, u"Dravelin"}, {1, u"V01.00"}, {2, u"AdsProp"}, {4, u"Argon"}, {6, u"Ar"}, {10, u"1"}, {11, u"3"}};
        for (const auto& [id, text] : expected) EXPECT_EQ(file.GetAttribute(id), text) << id;
        EXPECT_EQ(file.GetSectionIds().count(320), 1u);
    }
    // Reads the name from the attributes without building a section, so it depends on the save
    // having written them.
    EXPECT_EQ(manager->GetFileAttribute(Spec(path), 4), u"Argon");
    CGasAdsAdsorptiveData reread(Spec(path), VHI_EXCLUSIVE, 320, u"N2");
    EXPECT_EQ(reread.GetComment(), u"Argon");
    EXPECT_EQ(reread.GetSecondName(), u"Ar");
    EXPECT_EQ(reread.GetDosingMode(), 3);
}

TEST_F(CAdsorptiveDataSubsetTest, FreshDocumentTakesTheLibraryGas)
{
    const auto n2 = Library() / "N2.ADP";
    const auto fresh = Data() / "fresh.ADP";
    {
        // No library gas: nothing is taken and no library file is made.
        CGasAdsAdsorptiveData doc(Spec(fresh), VHI_EXCLUSIVE, 320, u"N2");
        EXPECT_EQ(doc.GetComment(), CStr(res::IDS_ADS_DEFAULT_NAME));
        EXPECT_FALSE(std::filesystem::exists(n2));
    }
    {
        CGasAdsAdsorptiveData library(Spec(n2), VHI_EXCLUSIVE, 320, u"N2");
        library.SetName(u"Nitrogen");
        library.SetSecondName(u"N2");
        library.GetData().MolecularWeight.Set(28.0134);
        ASSERT_EQ(library.SaveAs(CFileSpec()), 1);
    }
    {
        // The first block never saved this path, so the document is still fresh and takes the
        // library gas while it is being constructed.
        CGasAdsAdsorptiveData doc(Spec(fresh), VHI_EXCLUSIVE, 320, u"N2");
        EXPECT_EQ(doc.GetComment(), u"Nitrogen");
        EXPECT_EQ(doc.GetData().MolecularWeight.Get(), 28.0134);
        // A named document keeps its name: only the default name looks in the library.
        doc.SetName(u"Mine");
        doc.FillFromLibrary(u"N2");
        EXPECT_EQ(doc.GetComment(), u"Mine");
    }
    {
        // A library entry still described by the default name is not taken.
        ASSERT_TRUE(manager->SetFileAttribute(Spec(n2), 4, CStr(res::IDS_ADS_DEFAULT_NAME)));
        // Just the name attribute of the library file was changed; its record still says Nitrogen.
        // The default name here therefore shows that the attribute decides whether the entry is
        // taken. A new path keeps the document fresh.
        CGasAdsAdsorptiveData doc(Spec(Data() / "other.ADP"), VHI_EXCLUSIVE, 320, u"N2");
        EXPECT_EQ(doc.GetComment(), CStr(res::IDS_ADS_DEFAULT_NAME));
    }
    // A section whose parent's file holds it does not look in the library.
    TestObject root(300, CFileSpec(), 0);
    CPrepBackfillAdsorptiveData backfill(&root, u"N2");
    EXPECT_EQ(backfill.GetComment(), CStr(res::IDS_ADS_DEFAULT_NAME));
}

TEST_F(CAdsorptiveDataSubsetTest, Version6LookAheadMeasuresTheTableTheLibraryGave)
{
    // The look-ahead measures the table the object holds when it reads, and a document takes
    // the library gas first: with a one-point library table, a stored one-point table puts the
    // marker where a 6-character short name expects it.
    const auto n2 = Library() / "N2.ADP";
    {
        CGasAdsAdsorptiveData library(Spec(n2), VHI_EXCLUSIVE, 320, u"N2");
        library.SetName(u"Nitrogen");
        library.GetPsatVsT().Clear();
        library.GetPsatVsT().Add(760, 77.35);
        ASSERT_EQ(library.SaveAs(CFileSpec()), 1);
    }
    const auto path = Data() / "v6.ADP";
    {
        CSubsetFile f(Spec(path), Key(path), 2);
        // The short name takes 6 characters here, against 4 in the version 4 and 5 records of the
        // last test. The stored table has one point (700, 77), the same count as the library's
        // table, and that is what makes the measured position come out right.
        RawSection record(320, AdsorptiveBytes().u8(6).narrow("Old nitrogen", 41).narrow("Nitro6", 6).u16(0).f64(800).u16(0)
                                   .f64(5e-5).f64(0.002).f64(3.5).f64(0.2).u8(2).u32(1).f64(700).f64(77)
                                   .legacyText("n2.fpi").u16(1).data);
        EXPECT_TRUE(f.WriteSubset(record));
        f.SetAttribute(0, u"Dravelin");
        EXPECT_TRUE(f.WriteAttributes());
    }
    CGasAdsAdsorptiveData doc(Spec(path), VHI_EXCLUSIVE, 320, u"N2");
    EXPECT_EQ(doc.GetComment(), u"Old nitrogen");
    EXPECT_EQ(doc.GetSecondName(), u"Nitro6");
    // This text lies behind the short name and the table, so a wrongly judged name length would
    // shift it and show up here.
    EXPECT_EQ(doc.GetCompressibilityFile(), u"n2.fpi");
}

TEST_F(CAdsorptiveDataSubsetTest, TubeGasIsSection320OfAnAdsorptiveDocument)
{
    const auto smp = Data() / "s.SMP";
    {
        CSubsetFile f(Spec(smp), Key(smp), 2);
        f.SetAttribute(0, u"Dravelin");
        EXPECT_TRUE(f.WriteAttributes());
    }
    TestObject sample(300, Spec(smp), VHI_EXCLUSIVE);
    sample.Reload();
    CPsatAdsorptiveData tube(&sample);
    CTermBackfillAdsorptiveData backfill(&sample, u"N2");
    tube.SetName(u"Tube gas");
    EXPECT_EQ(tube.GetSubsetId(), 336);
    // Both spellings of the extension must be recognized, so the comparison has to ignore case.
    for (const char* name : {"tube.adp", "TUBE2.ADP"}) {
        const auto adp = Data() / name;
        EXPECT_EQ(tube.SaveAs(Spec(adp)), 1) << name;
        // The section goes by 320 just for the time of the save and must have its own id back, or
        // later saves to the sample's file would land in the wrong section.
        EXPECT_EQ(tube.GetSubsetId(), 336) << name;
        CSubsetFile file(Spec(adp), Key(adp), 1);
        EXPECT_EQ(file.GetSectionIds().count(320), 1u) << name;
        EXPECT_EQ(file.GetSectionIds().count(336), 0u) << name;
        EXPECT_EQ(file.GetAttribute(2), u"AdsProp") << name;
    }
    EXPECT_EQ(sample.SaveAs(CFileSpec()), 1);
    // In the sample's own file the gas keeps id 336, next to the backfill gas at 335. Section 320
    // has to stay unused there, because it would mean the analysis gas.
    EXPECT_EQ(tube.SaveToFile(sample.GetSubsetFile()), 1);
    EXPECT_EQ(backfill.SaveToFile(sample.GetSubsetFile()), 1);
    {
        CSubsetFile file(Spec(smp), Key(smp), 1);
        EXPECT_EQ(file.GetSectionIds().count(336), 1u);
        EXPECT_EQ(file.GetSectionIds().count(335), 1u);
        EXPECT_EQ(file.GetSectionIds().count(320), 0u);
    }
    // Loading from the document reads its section 320; the id is 336 again afterwards.
    tube.SetName(u"changed");
    EXPECT_EQ(tube.ImportFromFile(Spec(Data() / "tube.adp"), VHI_SHARE), 1);
    EXPECT_EQ(tube.GetComment(), u"Tube gas");
    EXPECT_EQ(tube.GetSubsetId(), 336);
}

TEST_F(CAdsorptiveDataSubsetTest, CollectedTubeGasIsSection320OfAnAdsorptiveDocument)
{
    const auto smp = Data() / "c.SMP";
    {
        CSubsetFile f(Spec(smp), Key(smp), 2);
        f.SetAttribute(0, u"Dravelin");
        EXPECT_TRUE(f.WriteAttributes());
    }
    TestObject collected(300, Spec(smp), VHI_EXCLUSIVE);
    collected.Reload();
    CCollPsatAdsorptiveData tube(&collected);
    CPsatAdsorptiveData conditionsTube(&collected);
    CGasAdsAdsorptiveData gas(&collected, 320, u"N2");
    EXPECT_EQ(tube.GetSubsetId(), 337);
    EXPECT_EQ(gas.GetFileStateLockMask(), 7);
    EXPECT_EQ(conditionsTube.GetFileStateLockMask(), 7);
    // Unlike the two other sections under the same sample, which answer 7, this one sets no lock
    // bits.
    EXPECT_EQ(tube.GetFileStateLockMask(), 0);
    tube.SetName(u"Collected tube gas");
    const auto adp = Data() / "x.AdP";
    EXPECT_EQ(tube.SaveAs(Spec(adp)), 1);
    EXPECT_EQ(tube.GetSubsetId(), 337);
    {
        CSubsetFile file(Spec(adp), Key(adp), 1);
        EXPECT_EQ(file.GetSectionIds().count(320), 1u);
        EXPECT_EQ(file.GetSectionIds().count(337), 0u);
    }
    tube.SetName(u"changed");
    EXPECT_EQ(tube.ImportFromFile(Spec(adp), VHI_SHARE), 1);
    EXPECT_EQ(tube.GetComment(), u"Collected tube gas");
    EXPECT_EQ(tube.GetSubsetId(), 337);
    // In the sample's own file it is section 337.
    EXPECT_EQ(tube.SaveToFile(collected.GetSubsetFile()), 1);
    {
        CSubsetFile file(Spec(smp), Key(smp), 1);
        EXPECT_EQ(file.GetSectionIds().count(337), 1u);
        EXPECT_EQ(file.GetSectionIds().count(320), 0u);
    }
    // The form's template is measured; without a document window no editor is made.
    EXPECT_FALSE(tube.OpenEditor(nullptr));
}

TEST_F(CAdsorptiveDataSubsetTest, OlderRecordsReadTheirCompressibilitySections)
{
    UseFeatures(u"plain", {});
    // Records of versions 5 to 8 (their bodies end before the compressibility data) with the
    // sections 1090 to 1094; a version-4 record does not look at them and resets its data.
    CNumMatrix z(9, 2);
    // Both columns fall by 0.01 per row, so row 3 holds 1.0 - 0.03 = 0.97, the value checked at
    // the end.
    for (std::uint32_t r = 0; r < 9; ++r) z(r, 0) = z(r, 1) = 1.0 - r * 0.01;
    struct Case {
        std::uint8_t version;
        int loaded;
        std::uint32_t rows;
    };
    // Version 4 still loads with result 1; just its table stays empty, although the file holds the
    // same sections.
    for (const Case& c : {Case{8, 1, 9}, Case{5, 1, 9}, Case{4, 1, 0}}) {
        const auto path = Data() / ("old" + std::to_string(c.version) + ".ADP");
        {
            CSubsetFile f(Spec(path), Key(path), 2);
            AdsorptiveBytes body;
            body.u8(c.version);
            // From version 8 the names are stored as texts; the older records here use narrow
            // fields of 41 and 4.
            if (c.version >= 8) body.text(u"Nitrogen").text(u"N2");
            else body.narrow("Nitrogen", 41).narrow("N2", 4);
            body.u16(0).f64(800);
            body.u16(0);
            body.f64(5e-5).f64(0.002).f64(3.5).f64(0.2).u8(2).u32(0);
            // The body grows with the version, and a field too many or too few would shift what
            // follows. Version 8 gets the three additions below, version 5 just the text and
            // version 4 none.
            if (c.version >= 5) body.text(u"");
            if (c.version >= 6) body.u16(0);
            if (c.version >= 7) body.u8(1).u16(0).u32(0);
            RawSection record(320, body.data);
            EXPECT_TRUE(f.WriteSubset(record));
            // Nine values in the first array and two in the second match the 9 by 2 matrix `z`,
            // whose contents follow in the segment sections.
            RawSection own(1090, AdsorptiveBytes().u8(5).text(u"x").array({1, 2, 3, 4, 5, 6, 7, 8, 9}).array({77, 87})
                                     .array({700, 800}).array({0, 0}).array({34, 35}).i16(1).data);
            EXPECT_TRUE(f.WriteSubset(own));
            // The matrix is spread over four sections, 1091 to 1094, each starting with a version
            // byte of 1 ahead of the part chosen by `i`.
            for (int i = 0; i < 4; ++i) {
                std::ostringstream segment;
                segment.put(1);
                CCompressibilityData::WriteSegmentBody(segment, i, z);
                RawSection s(static_cast<std::uint16_t>(1091 + i), segment.str());
                EXPECT_TRUE(f.WriteSubset(s));
            }
            f.SetAttribute(0, u"Dravelin");
            EXPECT_TRUE(f.WriteAttributes());
        }
        CGasAdsAdsorptiveData doc(Spec(path), VHI_EXCLUSIVE, 320, u"N2");
        EXPECT_EQ(doc.GetComment(), u"Nitrogen") << int(c.version);
        // The constructor has already read the file, so this second load also shows that reading
        // again leaves the same table and not a doubled one.
        EXPECT_EQ(doc.LoadFromFile(doc.GetSubsetFile()), c.loaded) << int(c.version);
        EXPECT_EQ(doc.GetCompressibilityTable().z.GetRowCount(), c.rows) << int(c.version);
        EXPECT_EQ(doc.GetCompressibilityData().GetFlag(), c.rows ? 1 : 0) << int(c.version);
        if (c.rows) {
            EXPECT_EQ(doc.GetCompressibilityTable().z(3, 1), 0.97) << int(c.version);
        }
    }
}

} // namespace
