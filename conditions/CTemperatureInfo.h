#pragma once
// The ambient and analysis (bath) temperatures of an analysis, in kelvin.

class CTemperatureInfo {
public:
    virtual double GetAmbientTemperature() const = 0;
    virtual double GetAnalysisTemperature() const = 0;

protected:
    // Models are owned through CPoAndT (or CPoInfo), never through this side.
    ~CTemperatureInfo() = default;
};
