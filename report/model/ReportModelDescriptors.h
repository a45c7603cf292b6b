#pragma once
// The report model's entries in the reflection layer: sub-reports, their lists and the lists of
// report types, which editors and the data export of user-defined reports walk. Registered by
// an explicit call at start-up (and by tests).

#include "foundation/NMeta.h"

void RegisterReportModelDescriptors();
// Describes a report-type identifier member by its display name.
NMeta::Describer MakeReportIdDescriber();
