#pragma once

// Registers the micropore kinds' member tables and constructors by class name; called once at
// start-up before the sample's report list is built.
void RegisterMicroporeReportTypes();
