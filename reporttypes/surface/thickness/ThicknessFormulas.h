#pragma once
// The formula text of each thickness equation, as a report puts it into its settings part.

#include <iosfwd>

class Equation;

// The formula text of each kind, as a report puts it: "t = 3.54 [ -5 / ln(P/Po) ] ^ 0.333"
// for the default Halsey equation with the relative-pressure label P/Po. Numbers are written
// with a decimal point whatever the stream's locale.
std::wostream& WriteHalseyFormula(std::wostream& out, const Equation& equation);
std::wostream& WriteHarkinsJuraFormula(std::wostream& out, const Equation& equation);
std::wostream& WriteCarbonBlackFormula(std::wostream& out, const Equation& equation);
std::wostream& WriteBroekhoffDeBoerFormula(std::wostream& out, const Equation& equation);
std::wostream& WriteKrukJaroniecSayariFormula(std::wostream& out, const Equation& equation);
std::wostream& WriteUserDefinedFormula(std::wostream& out, const Equation& equation);
