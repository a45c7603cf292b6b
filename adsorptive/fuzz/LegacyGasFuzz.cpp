// The readers of older instruments' gas data under fuzzing: the bytes as a gas-table file, as a
// mixture gas-table file, as an old fixed-layout sample record (cut or padded to its 19604
// bytes) and as a fluid file whose formula the fluid list reads.

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "adsorptive/CNISTRefProp.h"
#include "adsorptive/LegacyGasTables.h"

#include <cstdint>
#include <sstream>
#include <string>

void FuzzLegacyGasReaders(const std::string& input);

void FuzzLegacyGasReaders(const std::string& input)
{
    volatile double keep = 0;
    {
        SGasTableRecord record;
        SetGasTableDefaults(record);
        std::istringstream in(input);
        if (DecodeGasTableRecord(record, in))
            keep = keep + GasTableFieldText(record.name.data(), record.name.size()).GetLength() + record.constants[0];
        SGasMixtureTableRecord mixture;
        SetGasMixtureTableDefaults(mixture);
        std::istringstream again(input);
        if (DecodeGasMixtureTableRecord(mixture, again))
            keep = keep + GasTableFieldText(mixture.shortName.data(), mixture.shortName.size()).GetLength();
    }
    {
        std::string record = input;
        record.resize(19604, '\0');
        CGasAdsAdsorptiveData object(static_cast<CCoordSubset*>(nullptr), 320, u"N2");
        CStr message;
        object.ImportLegacyValues(message, reinterpret_cast<const std::uint8_t*>(record.data()), record.size());
        keep = keep + object.GetNonIdeality() + object.GetCrossSectionalArea();
    }
    {
        std::istringstream in(input);
        CStr formula;
        if (ReadFluidFormula(in, formula)) keep = keep + formula.GetLength();
    }
    (void)keep;
}
