#include "reporttypes/micropore/MicroporeReportTypes.h"

void RegisterMicroporeReportTypes() {
}
