#pragma once
// cm³ STP per mole of an ideal gas. The amount units and every calculation that turns a gas
// volume into moles use this one figure, so that a value shown in mmol agrees with the areas.

inline constexpr double kMolarVolumeSTP = 22414.0;
