#pragma once
// Installs the schedule report kinds of this library (log and data reports), the report viewer
// and the show-if condition counts of the units' script kind. Called at start-up and by tests.

void RegisterScheduleReports();
