#pragma once
// The calling convention of the outside fluid-properties library's routines: every argument by
// address, and after them the length of each text buffer by value, in a width fixed when the
// program is built (DRAVELIN_FLUID_LENGTH_BITS, 32 unless configured otherwise), so that a
// library built for another width is matched by configuration rather than by guess.

#include <cstdint>
#include <type_traits>

#ifndef DRAVELIN_FLUID_LENGTH_BITS
#define DRAVELIN_FLUID_LENGTH_BITS 32
#endif

using FluidTextLength = std::conditional_t<DRAVELIN_FLUID_LENGTH_BITS == 64, std::int64_t, std::int32_t>;

// Text buffer sizes of the routines: paths and error texts 256 bytes, model names 4.
inline constexpr FluidTextLength kFluidPathLength = 256;
inline constexpr FluidTextLength kFluidModelLength = 4;

extern "C" {
using FluidSetModRoutine = void (*)(std::int32_t* count, char* type, char* mixing, char* component, std::int32_t* error,
                                    char* errorText, FluidTextLength, FluidTextLength, FluidTextLength, FluidTextLength);
using FluidSetupRoutine = void (*)(std::int32_t* count, char* fluidFiles, char* mixingFile, char* reference,
                                   std::int32_t* error, char* errorText, FluidTextLength, FluidTextLength,
                                   FluidTextLength, FluidTextLength);
using FluidSatTRoutine = void (*)(double* temperature, double* composition, std::int32_t* phase, double* pressure,
                                  double* liquidDensity, double* vapourDensity, double* liquidComposition,
                                  double* vapourComposition, std::int32_t* error, char* errorText, FluidTextLength);
using FluidSatPRoutine = void (*)(double* pressure, double* composition, std::int32_t* phase, double* temperature,
                                  double* liquidDensity, double* vapourDensity, double* liquidComposition,
                                  double* vapourComposition, std::int32_t* error, char* errorText, FluidTextLength);
using FluidTPRhoRoutine = void (*)(double* temperature, double* pressure, double* composition, std::int32_t* phase,
                                   std::int32_t* guess, double* density, std::int32_t* error, char* errorText,
                                   FluidTextLength);
using FluidInfoRoutine = void (*)(std::int32_t* component, double* molecularWeight, double* triplePoint,
                                  double* normalBoilingPoint, double* criticalTemperature, double* criticalPressure,
                                  double* criticalDensity, double* criticalCompressibility, double* acentricFactor,
                                  double* dipoleMoment, double* gasConstant);
}
