// A stand-in for the outside fluid-properties library, built by the tests as a shared library:
// the six routines with the library's calling convention, one nitrogen-like fluid (a
// saturation curve ln P = A - B/T on both sides of the triple point, a virial Z) and a log of
// the calls the tests read back. Units as the library's: kPa, K, mol per litre.
//
// Built with FAKE_FLUID_PARTIAL it lacks SATPdll and TPRHOdll.

#include "adsorptive/FluidLibraryAbi.h"
#include "adsorptive/tests/fakefluid/FakeFluidFormulas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string& CallLog()
{
    static std::string log;
    return log;
}

// The fluid set up last: the file's name without folder and extension; empty when the file
// named was missing (every property call then errs).
std::string& CurrentFluid()
{
    static std::string fluid;
    return fluid;
}

// A text argument: up to its NUL, never beyond its length.
std::string FakeText(const char* text, FluidTextLength length)
{
    return std::string(text, strnlen(text, static_cast<std::size_t>(length)));
}

void FakeError(std::int32_t* error, char* text, FluidTextLength length, std::int32_t code, const char* message)
{
    *error = code;
    // Filled to the last byte without a NUL, as a careless library might.
    std::memset(text, 'E', static_cast<std::size_t>(length));
    std::memcpy(text, message, std::min(std::strlen(message), static_cast<std::size_t>(length)));
}

bool FakeReady(std::int32_t* error, char* text, FluidTextLength length)
{
    if (!CurrentFluid().empty()) return true;
    FakeError(error, text, length, 1, "no fluid");
    return false;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) const char* FakeFluidCallLog() { return CallLog().c_str(); }
__attribute__((visibility("default"))) void FakeFluidClearLog() { CallLog().clear(); }

__attribute__((visibility("default"))) void SETMODdll(std::int32_t* count, char* type, char* mixing, char* component,
                                                      std::int32_t* error, char* errorText, FluidTextLength typeLength,
                                                      FluidTextLength mixingLength, FluidTextLength componentLength,
                                                      FluidTextLength errorLength)
{
    CallLog() += "SETMODdll " + std::to_string(*count) + " " + FakeText(type, typeLength) + " " +
                 FakeText(mixing, mixingLength) + " " + FakeText(component, componentLength) + " " +
                 FakeText(errorText, errorLength) + "\n";
    *error = 0;
}

__attribute__((visibility("default"))) void SETUPdll(std::int32_t* count, char* fluidFiles, char* mixingFile,
                                                     char* reference, std::int32_t* error, char* errorText,
                                                     FluidTextLength filesLength, FluidTextLength mixingLength,
                                                     FluidTextLength referenceLength, FluidTextLength errorLength)
{
    const std::string path = FakeText(fluidFiles, filesLength);
    // The buffers reach the library NUL-padded to their lengths.
    const bool padded = fluidFiles[filesLength - 1] == '\0' && mixingFile[mixingLength - 1] == '\0';
    CallLog() += "SETUPdll " + std::to_string(*count) + " " + path + " " + FakeText(mixingFile, mixingLength) + " " +
                 FakeText(reference, referenceLength) + (padded ? "" : " unpadded") + "\n";
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        CurrentFluid().clear();
        FakeError(error, errorText, errorLength, 101, "fluid file missing");
        return;
    }
    std::fclose(file);
    const std::size_t slash = path.find_last_of('/');
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    CurrentFluid() = name.substr(0, name.find_last_of('.'));
    *error = 0;
}

__attribute__((visibility("default"))) void SATTdll(double* temperature, double*, std::int32_t* phase, double* pressure,
                                                    double* liquidDensity, double* vapourDensity, double*, double*,
                                                    std::int32_t* error, char* errorText, FluidTextLength errorLength)
{
    CallLog() += "SATTdll " + CurrentFluid() + "\n";
    if (!FakeReady(error, errorText, errorLength)) return;
    double p = 0;
    if (!fakefluid::SaturationPressure(*temperature, *phase == 3, p)) {
        FakeError(error, errorText, errorLength, 2, "temperature out of range");
        return;
    }
    *pressure = p;
    *liquidDensity = fakefluid::LiquidDensity(*temperature);
    *vapourDensity = p / (fakefluid::kGasConstant * *temperature);
    *error = 0;
}

#ifndef FAKE_FLUID_PARTIAL
__attribute__((visibility("default"))) void SATPdll(double* pressure, double*, std::int32_t* phase, double* temperature,
                                                    double* liquidDensity, double* vapourDensity, double*, double*,
                                                    std::int32_t* error, char* errorText, FluidTextLength errorLength)
{
    CallLog() += "SATPdll " + CurrentFluid() + "\n";
    if (!FakeReady(error, errorText, errorLength)) return;
    double t = 0;
    if (!fakefluid::SaturationTemperature(*pressure, *phase == 3, t)) {
        FakeError(error, errorText, errorLength, 2, "pressure out of range");
        return;
    }
    *temperature = t;
    *liquidDensity = fakefluid::LiquidDensity(t);
    *vapourDensity = *pressure / (fakefluid::kGasConstant * t);
    *error = 0;
}

__attribute__((visibility("default"))) void TPRHOdll(double* temperature, double* pressure, double*, std::int32_t*,
                                                     std::int32_t*, double* density, std::int32_t* error, char* errorText,
                                                     FluidTextLength errorLength)
{
    CallLog() += "TPRHOdll " + CurrentFluid() + "\n";
    if (!FakeReady(error, errorText, errorLength)) return;
    if (*temperature <= 0) {
        FakeError(error, errorText, errorLength, 3, "temperature not positive");
        return;
    }
    *density = *pressure / (fakefluid::Compressibility(*pressure, *temperature) * fakefluid::kGasConstant * *temperature);
    *error = 0;
}
#endif

__attribute__((visibility("default"))) void INFOdll(std::int32_t*, double* molecularWeight, double* triplePoint,
                                                    double* normalBoilingPoint, double* criticalTemperature,
                                                    double* criticalPressure, double* criticalDensity,
                                                    double* criticalCompressibility, double* acentricFactor,
                                                    double* dipoleMoment, double* gasConstant)
{
    CallLog() += "INFOdll " + CurrentFluid() + "\n";
    *molecularWeight = fakefluid::kMolecularWeight;
    *triplePoint = fakefluid::kTriplePoint;
    *normalBoilingPoint = 77.355;
    *criticalTemperature = fakefluid::kCriticalTemperature;
    *criticalPressure = fakefluid::kCriticalPressure;
    *criticalDensity = 11.18;
    *criticalCompressibility = 0.289;
    *acentricFactor = 0.0372;
    *dipoleMoment = 0;
    *gasConstant = fakefluid::kGasConstant;
}

} // extern "C"
