#pragma once
// The degassing unit's texts about itself and its ports: the unit's message numbers mapped to
// string resources, and the bracketed placeholders those texts hold ("[PR2]", "[TEMPC-U]").
// Every start-up of a unit registers them again; the first matching row and the name already
// present win, so repeating changes nothing.

// Port status texts: message kFirstPortStatus + event code.
constexpr int kFirstPortStatusMessage = 2000;
// Port log texts: message kFirstPortLog + the unit's message number.
constexpr int kFirstPortLogMessage = 2100;

void RegisterUnitMessages();
