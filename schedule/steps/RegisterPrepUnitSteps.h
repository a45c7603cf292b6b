#pragma once
// Fills the degassing unit's step registry (kind 1): tag "Dravelin", step format 1, the eleven
// step types by type code, and the unit's twenty parameter rows. The unit's start-up runs it
// before any kind-1 script is read, edited or compiled; ClearStepRegistries frees the prototypes.

void RegisterPrepUnitSteps();
