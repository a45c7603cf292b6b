#pragma once
// The window records of a degas unit's run wizards, read by the run wizard types when they hand
// their window to the wizard type base. Made once, on first use; never changed afterwards. (The
// calibration wizards' two records are their types' own, CCalTypeDVLZero/Servo::kDescriptor.)

#include "instrument/CInstrumentControllerBase.h"

const SControllerDescriptor& DegasRunWindow();
const SControllerDescriptor& QuickStartRunWindow();
// One wizard type serves both: the one built for evacuation takes this record, the other the
// backfill record, so each keeps its own placement.
const SControllerDescriptor& EvacuationRunWindow();
const SControllerDescriptor& BackfillRunWindow();
