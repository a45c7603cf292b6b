#pragma once
// The free space of a sample tube in cm3 STP: warm (the whole tube at ambient temperature) and
// cold (the sample end at the analysis temperature), with the free-space factor that the
// amount formulas take and the port volume added on request. The derived models differ only
// in how they are made, so a model's origin shows in its type.

class CTemperatureInfo;

class CFreeSpace {
public:
    CFreeSpace() = default;
    CFreeSpace(double warm, double cold, double factor, double portVolume)
        : m_warm(warm), m_cold(cold), m_factor(factor), m_portVolume(portVolume) {}
    virtual ~CFreeSpace() = default;

    double GetWarmFreeSpace(bool withPortVolume) const { return m_warm + (withPortVolume ? m_portVolume : 0.0); }
    double GetColdFreeSpace(bool withPortVolume) const { return m_cold + (withPortVolume ? m_portVolume : 0.0); }
    double GetFactor() const { return m_factor; }
    double GetPortVolume() const { return m_portVolume; }

protected:
    double m_warm = 0.0;
    double m_cold = 0.0;
    double m_factor = 0.0;
    double m_portVolume = 0.0;
};

class CEnteredFreeSpace : public CFreeSpace {
public:
    using CFreeSpace::CFreeSpace;
};

class CMeasuredFreeSpace : public CFreeSpace {
public:
    using CFreeSpace::CFreeSpace;
};

// The tube's own free spaces less the volume the sample takes (mass / density, none when the
// density is not above 0), scaled by 273.15 K over the ambient and the analysis temperature.
class CCalculatedFreeSpace : public CFreeSpace {
public:
    CCalculatedFreeSpace(const CTemperatureInfo& temperatures, double tubeWarm, double tubeCold, double sampleMass,
                         double sampleDensity, double factor, double portVolume);
};

// The blank cold free space less the sample at the analysis temperature T; warm 0. No sample
// term when the density or T is 0.
CFreeSpace ColdFreeSpaceLessSample(double sampleMass, double sampleDensity, double analysisTemperature,
                                   double blankCold, double factor, double portVolume);
// An empty tube from its warm-zone and cold-zone volumes (cm3): warm (c + w) 273.15/298,
// cold c 273.15/T + w 273.15/298. Both 0 when T is 0.
CFreeSpace EmptyTubeFreeSpace(double warmZone, double coldZone, double analysisTemperature, double factor,
                              double portVolume);
// The zone volumes less the sample volume (cm3) in the cold zone. Both 0 when T is 0.
CFreeSpace ZoneFreeSpaceLessSample(double warmZone, double coldZone, double sampleVolume,
                                   double analysisTemperature, double factor, double portVolume);
