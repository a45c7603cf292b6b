// The adsorptive readers under fuzzing: the record body of every version with any features,
// the saturation table, the compressibility container, the older compressibility sections and
// grid segments, gas descriptions and stoichiometry items, and the mass-spectrometer definitions. The first two bytes choose the
// version and the features; the rest is the stream. Whatever a reader leaves is written out
// again, read back, and evaluated.

#include "adsorptive/CCompressibilityData.h"
#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "adsorptive/CMassSpecTable.h"
#include "adsorptive/StoichiometryItem.h"
#include "datafiles/CSubsetOptions.h"

#include <cstdint>
#include <sstream>
#include <string>

void FuzzAdsorptiveReaders(const std::string& input);

namespace {

double Sink(const SAdsorptiveData& d)
{
    double sink = d.ManifoldPressure.Get() + d.MassSpecFactors.GetCount();
    for (const auto& entry : d.MassSpecList) sink += entry.GetFragmentFraction(28);
    double p = 0, t = 0;
    for (double temperature : {0.0, 77.35, 300.0}) {
        if (d.PsatVsT.PsatAtTemperature(p, temperature)) sink += p;
        sink += d.Compressibility.GetTable().GetLiquidMolarVolume(temperature);
    }
    if (d.PsatVsT.TemperatureAtPsat(t, 760)) sink += t;
    return sink;
}

// The object's derived values with its own table as the model.
double Evaluate(CAdsorptiveDataSubset& object)
{
    const CGasCompressibilityTable model = object.GetCompressibilityTable();
    double sink = Sink(object.GetData());
    for (double temperature : {0.0, 77.35, 1e9}) {
        sink += object.GetEffectiveManifoldPressure(temperature).Get();
        sink += object.GetDensityConversionFactor(temperature, model);
        object.CheckSaturationRange(model, temperature);
    }
    return sink;
}

template <class T>
void WriteAndReadBack(const T& written)
{
    std::ostringstream out;
    if (!written.WriteToStream(out)) return;
    T read = written;
    std::istringstream in(out.str());
    read.ReadFromStream(in);
}

} // namespace

void FuzzAdsorptiveReaders(const std::string& input)
{
    if (input.size() < 2) return;
    const std::uint8_t version = static_cast<std::uint8_t>(input[0]);
    const std::uint8_t bits = static_cast<std::uint8_t>(input[1]);
    const std::string bytes = input.substr(2);
    CSubsetOptions features;
    const std::int32_t ids[] = {8199, 8200, 8201, 8209, 8210, 8215};
    for (int i = 0; i < 6; ++i) features.options[ids[i]] = (bits >> i) & 1;
    volatile double keep = 0;

    {
        // The body of the version the first byte names (any value: the reader is called
        // directly, past the version check), and the whole stream form of an object.
        SAdsorptiveData d;
        d.Reset();
        std::istringstream in(bytes);
        ReadAdsorptiveRecord(in, static_cast<std::uint8_t>(version % 16 == 0 ? 15 : version % 16), features, d);
        std::ostringstream out;
        WriteAdsorptiveRecord(out, d);
        SAdsorptiveData again;
        std::istringstream back(out.str());
        ReadAdsorptiveRecord(back, SAdsorptiveData::kVersion, features, again);
        keep = keep + Sink(d);

        CGasAdsAdsorptiveData object(static_cast<CCoordSubset*>(nullptr), 320, u"N2");
        std::istringstream whole(input.substr(1, 1) + bytes);
        object.ReadFromStream(whole);
        keep = keep + Evaluate(object);
    }
    {
        CPsatVsTDC table;
        std::istringstream in(input);
        table.ReadFromStream(in);
        WriteAndReadBack(table);
        CCompressibilityDataContainer container;
        std::istringstream in2(input);
        container.ReadFromStream(in2);
        WriteAndReadBack(container);
    }
    {
        CCompressibilityDataContainer target;
        std::istringstream in(bytes);
        CCompressibilityData::ReadBody(in, static_cast<std::uint8_t>(version % 7), target);
        WriteAndReadBack(target);
        CNumMatrix grid;
        for (int index = 0; index < CCompressibilityData::kSegmentCount; ++index) {
            std::istringstream segment(bytes);
            CCompressibilityData::ReadSegmentBody(segment, index, grid, bytes.size());
        }
        std::ostringstream out;
        for (int index = 0; index < CCompressibilityData::kSegmentCount; ++index)
            CCompressibilityData::WriteSegmentBody(out, index, grid);
    }
    {
        StoichiometryItem item;
        std::istringstream in(input);
        item.Read(in);
        std::ostringstream out;
        item.Write(out);
        StoichiometryItem back;
        std::istringstream again(out.str());
        back.Read(again);
        keep = keep + item.Gas.GetActiveGasConcentration().Get() + back.Factor;
    }
    {
        CMassSpecList list;
        std::istringstream in(input);
        ReadMassSpecDefinitions(in, list);
        WriteAndReadBack(list);
        for (const auto& entry : list) keep = keep + entry.GetFragmentFraction(entry.masses.IsEmpty() ? 0 : entry.masses[0]);
    }
    (void)keep;
}
