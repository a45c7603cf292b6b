#pragma once
// String resource ids of the pore computations (BJH and Dollimore-Heal corrections, the
// Horvath-Kawazoe pore models). 3433, the text of a value outside its enumeration, is
// IDS_META_NO_VALUE (resources/ids/Foundation.h).

namespace res {

constexpr unsigned IDS_BJH_CORRECTION_STANDARD = 3586;
constexpr unsigned IDS_BJH_CORRECTION_KJS = 8774;
constexpr unsigned IDS_BJH_CORRECTION_MEASURED_THINNING = 8775;
constexpr unsigned IDS_HK_PORE_SLIT = 3623;
constexpr unsigned IDS_HK_PORE_CYLINDER = 3624;
constexpr unsigned IDS_HK_PORE_SPHERE = 3625;

} // namespace res
