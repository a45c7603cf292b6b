#pragma once
// The member tables of the thickness equations (Equation and its six kinds) and of the fixed
// pore value of the pore-distribution reports; start-up calls it once.

void RegisterThicknessEquationDescriptors();
