#pragma once
// What one DFT fit needs: the isotherm (or, for the dual-model report, two isotherms), the
// model headers found in the installed list, the gas and temperature of each data set and the
// smoothing choice. The report type fills it; CDFTCalc only reads it.

#include "foundation/CStr.h"
#include "reporttypes/dft/models/CDFTModelSpecBase.h"

#include <vector>

struct CDFTCalcInput {
    std::vector<double> m_pressures1;  // relative pressures, ascending
    std::vector<double> m_amounts1;
    CDFTModelSpecBase m_model1;  // m_headerRead clear: no installed model matched
    CStr m_gas1;
    double m_temperature1 = 0.0;
    std::vector<double> m_pressures2;
    std::vector<double> m_amounts2;
    CDFTModelSpecBase m_model2;  // m_headerRead set: the dual fit of two isotherms
    CStr m_gas2;
    double m_temperature2 = 0.0;
    double m_regParam = 0.0;
    bool m_logSmoothingFlag = true;
};
