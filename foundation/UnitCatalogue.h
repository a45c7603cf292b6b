#pragma once
// The catalogue of unit selections and unit types. Each accessor makes its object on the first
// call and returns that same object afterwards, so that units compare by identity.

#include "foundation/CUnits.h"

#include <memory>

class CUnitSelection;

// The selections; each name is also its key in the .INI file.
std::shared_ptr<CUnitSelection> GetUnitSelectionAbsAnlTemp();
std::shared_ptr<CUnitSelection> GetUnitSelectionAbsTemp();
std::shared_ptr<CUnitSelection> GetUnitSelectionBJHPoreDim();
std::shared_ptr<CUnitSelection> GetUnitSelectionPoresize();
std::shared_ptr<CUnitSelection> GetUnitSelectionGasAdsorbed();
std::shared_ptr<CUnitSelection> GetUnitSelectionGasPressure();
std::shared_ptr<CUnitSelection> GetUnitSelectionGasPressureSym();
std::shared_ptr<CUnitSelection> GetUnitSelectionGaugePressure();
std::shared_ptr<CUnitSelection> GetUnitSelectionIntrusion();
std::shared_ptr<CUnitSelection> GetUnitSelectionLength();

// The unit types, each one simple unit named like its accessor.
const CUnits& UT_AbsAnlTemp();
const CUnits& UT_AbsTemp();
const CUnits& UT_AbsTempInternalC();
const CUnits& UT_AbsTempRate();
const CUnits& UT_RelTemp();
const CUnits& UT_GasPressure();
const CUnits& UT_GasPressureInv();
const CUnits& UT_GasPressureRate();
const CUnits& UT_GasPressureRateMin();
const CUnits& UT_GasSqrtPressure();
const CUnits& UT_GasLnPressure();
const CUnits& UT_GasLogPressure();
const CUnits& UT_GasVacLevel();
const CUnits& UT_GaugePressure();
const CUnits& UT_GasPressureSym();
const CUnits& UT_GasPo();
const CUnits& UT_RelativePressure();
const CUnits& UT_InvRelativePressure();
const CUnits& UT_GasAmountAdsorbed();
const CUnits& UT_GasAmountAdsorbedAbs();
const CUnits& UT_GasAmountAdsorbedInv();
const CUnits& UT_GasLogAmountAdsorbed();
const CUnits& UT_SmallLength();
const CUnits& UT_SmallLength_Inv();
const CUnits& UT_DifferentialArea();
const CUnits& UT_DifferentialVolume();
const CUnits& UT_BJHPoreDim();
const CUnits& UT_BJHPoreDim_Inv();
const CUnits& UT_CircleArea();
const CUnits& UT_IntrusionSpecific();
const CUnits& UT_AtomicArea();
const CUnits& UT_Density();
const CUnits& UT_Energy();
const CUnits& UT_GraphicSize();
const CUnits& UT_InvalidUnits();
const CUnits& UT_Mass();
const CUnits& UT_MolarEnergy();
const CUnits& UT_Percentage();
const CUnits& UT_SurfaceArea();
const CUnits& UT_Time_Hours();
const CUnits& UT_Time_Minutes();
const CUnits& UT_Time_Seconds();
const CUnits& UT_Volume();
const CUnits& UT_Volume_STP();
const CUnits& UT_freeSpaceVolume();
