/*
 * Builds the complete input of an isotherm calculation in memory, so that a test can change one
 * part and recalculate. MakeSample first selects a feature set, then constructs a Sample whose
 * objects are filled from the isoref constants and linked to the collected data by pointer. The
 * mass-spectrometer lookup and the ini cache are static, so the fixture sets them up when a test
 * starts and resets them when it ends.
 */
#pragma once
// A sample's collected data in memory for the calculation tests: the reference isotherm's
// points, Po readings and free space, an adsorptive with two mass-spectrometer species and
// report options, under a file-less sample whose feature set the test chooses.

#include "adsorptive/CAdsorptiveDataSubset.h"
#include "adsorptive/CMassSpecList.h"
#include "conditions/CGasCollFreespace.h"
#include "conditions/CGasCollPoAndT.h"
#include "conditions/CGasCollPressTable.h"
#include "datafiles/CSubsetOptions.h"
#include "datafiles/tests/DataObjectFixture.h"
#include "datafiles/tests/SmallSample.h"
#include "sample/CReportOptionsSubset.h"
#include "sampledocument/CGasAdsCollectedData.h"
#include "sampledocument/tests/IsothermReference.h"

#include <memory>
#include <string>

class CollectedDataTest : public DataObjectTest {
protected:
    CollectedDataTest() {
        CGasAdsCollectedData::ResetIniCache();
        // The name S4, for example, gives one fragment at mass 104. A name that matches no branch
        // comes back with empty mass and intensity lists.
        CPressureTableBase::SetMassSpecLookup([](const CStr& name) {
            SMassSpecTableEntry entry;
            entry.name = name;
            if (name == u"N2") {
                entry.masses = CNumVector<double>(2);
                entry.intensities = CNumVector<double>(2);
                entry.masses[0] = 28.0, entry.intensities[0] = 100.0;
                entry.masses[1] = 14.0, entry.intensities[1] = 10.0;
            } else if (name.GetLength() == 2 && name.ToUtf8()[0] == 'S') {
                // S1 to S9: one fragment each, at mass 100 + the digit.
                entry.masses = CNumVector<double>(1);
                entry.intensities = CNumVector<double>(1);
                entry.masses[0] = 100.0 + (name.ToUtf8()[1] - '0'), entry.intensities[0] = 1.0;
            } else if (name == u"CO2") {
                entry.masses = CNumVector<double>(3);
                entry.intensities = CNumVector<double>(3);
                entry.masses[0] = 44.0, entry.intensities[0] = 100.0;
                entry.masses[1] = 28.0, entry.intensities[1] = 11.0;
                entry.masses[2] = 16.0, entry.intensities[2] = 9.0;
            }
            return entry;
        });
    }
    // The lookup would otherwise stay in place for later tests in the same program.
    ~CollectedDataTest() override {
        CPressureTableBase::SetMassSpecLookup({});
        CGasAdsCollectedData::ResetIniCache();
    }

    // A sample with the given features on; the collected data of the reference isotherm.
    struct Sample {
        explicit Sample(const CReportListBase& kinds)
            : sample(300, CFileSpec(), 0), info(&sample), gas(&sample, 320, u"N2"), options(&sample, kinds),
              data(&sample) {
            info.massInfo.sampleMass.Set(isoref::kMass);
            gas.GetNonIdealityField().Set(isoref::kAlpha);
            gas.GetHardSphereDiameterField() = isoref::kMolecule;
            SMassSpecTableEntry n2, co2;
            n2.name = u"N2";
            co2.name = u"CO2";
            n2.masses = CNumVector<double>(1), n2.intensities = CNumVector<double>(1);
            co2.masses = CNumVector<double>(1), co2.intensities = CNumVector<double>(1);
            n2.masses[0] = 28.0, n2.intensities[0] = 1.0;
            co2.masses[0] = 44.0, co2.intensities[0] = 1.0;
            gas.GetMassSpecList().Add(n2);
            gas.GetMassSpecList().Add(co2);
            options.Reset();
            options.SetTubeDiameter(isoref::kTube);
            data.SetAdsorptive(&gas);
            data.SetReportOptions(&options);
            CGasCollPoAndT& po = data.GetPoAndTSection();
            // These choices decide which inputs count: Po comes from the timed readings in
            // m_readings1, the temperature from the entered bath value.
            po.m_poSource = PoMeasuredAtInterval;
            po.m_tempSource = TempEntered;
            po.SetBathTemperature(DBathTemp(isoref::kAnalysisT));
            for (std::size_t i = 0; i < isoref::kPoMinutes.size(); ++i)
                po.m_readings1.SetPoint(static_cast<std::uint16_t>(i), isoref::kPoValues[i],
                                        static_cast<std::uint16_t>(isoref::kPoMinutes[i]));
            CGasCollFreespace& fs = data.GetFreeSpaceSection();
            fs.m_type = FreeSpaceEntered;
            fs.SetEnteredFreeSpace(isoref::kCold, isoref::kWarm);
            fs.m_portVolume.Set(isoref::kPort);
            CGasCollPressTable& table = data.GetPortData();
            for (std::size_t i = 0; i < isoref::kPressures.size(); ++i) {
                // Only pressure, dose and time are filled in; the calculated columns are left to
                // the test. The minutes place each point on the same clock as the Po readings.
                CPressureData row(isoref::kPressures[i]);
                row.GetPointValue(2) = isoref::kDoses[i];
                row.ElapsedMinutes = static_cast<std::uint16_t>(isoref::kMinutes[i]);
                table.GetPoints().InsertRow(row, static_cast<std::uint16_t>(i));
            }
            table.m_adsorptionCount = static_cast<std::uint16_t>(isoref::kAdsorptionCount);
            data.SetSampleInformation(&info);
        }
        // The order matters: sample is built first because the others take its address, and data
        // last, so it is destroyed before the gas, options and information it points to.
        TestObject sample;
        SmallSampleInfo info;
        CAdsorptiveDataSubset gas;
        CReportOptionsSubset options;
        CGasAdsCollectedData data;
    };

    // The counter gives each call in a test its own name, so a second sample doesn't reuse the
    // first one's set. The selection holds until the next call.
    void UseFeatures(std::initializer_list<std::int32_t> on) {
        auto set = std::make_shared<CSubsetOptions>();
        for (std::int32_t id : on) set->options[id] = 1;
        const CStr name = CStr::FromUtf8("collected" + std::to_string(++m_sets));
        RegisterSubsetOptions(name, set);
        SelectFeatureSet(name);
    }
    std::unique_ptr<Sample> MakeSample(std::initializer_list<std::int32_t> features) {
        UseFeatures(features);
        // Lives on the heap because its members hold each other's addresses; a moved or copied
        // Sample would still point into the old one.
        return std::make_unique<Sample>(m_kinds);
    }

    CReportListBase m_kinds;
    int m_sets = 0;
};
