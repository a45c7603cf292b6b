/*
 * Writes each kind of thickness equation as a line of readable text, without a line end, and hands
 * the stream back for chaining. The constants come from the equation's A, B and P, whose places
 * differ from formula to formula. No writer checks the kind, so the caller has to pair each
 * equation with its own writer.
 */
#include "reporttypes/surface/thickness/ThicknessFormulas.h"

#include "foundation/UnitCatalogue.h"
#include "reporttypes/surface/thickness/Equation.h"
#include "resources/ids/ThicknessEquations.h"

#include <locale>
#include <ostream>
#include <sstream>
#include <string>

namespace {

// A number with `digits` significant digits in default notation and the "C" locale, whatever
// the locale of the stream it goes to.
std::wstring FormulaNumber(double value, int digits) {
    // A separate stream keeps the caller's precision and flags out of the number and leaves them
    // unchanged. Default notation drops trailing zeros: with three digits, 3.540 gives "3.54" and
    // -5.0 gives "-5".
    std::wostringstream text;
    text.imbue(std::locale::classic());
    text.precision(digits);
    text << value;
    return text.str();
}

CStr RelativePressureLabel() { return UT_RelativePressure().GetLabel(); }

} // namespace

// B stands before the bracket and A inside it. A is negative by default because the logarithm of a
// relative pressure below 1 is negative too, which makes the quotient positive.
std::wostream& WriteHalseyFormula(std::wostream& out, const Equation& e) {
    out << L"t = " << FormulaNumber(e.GetB(), 3) << L" [ " << FormulaNumber(e.GetA(), 3) << L" / ln("
        << RelativePressureLabel() << L") ] ^ " << FormulaNumber(e.GetP(), 3);
    return out;
}

std::wostream& WriteHarkinsJuraFormula(std::wostream& out, const Equation& e) {
    out << L"t = [ " << FormulaNumber(e.GetA(), 4) << L" / ( " << FormulaNumber(e.GetB(), 4) << L" - log("
        << RelativePressureLabel() << L") ) ] ^ " << FormulaNumber(e.GetP(), 3);
    return out;
}

// Same shape as Harkins-Jura with one more digit for B and P: a B of 0.12347 appears here in full,
// but as 0.1235 there.
std::wostream& WriteKrukJaroniecSayariFormula(std::wostream& out, const Equation& e) {
    out << L"t = [ " << FormulaNumber(e.GetA(), 4) << L" / ( " << FormulaNumber(e.GetB(), 5) << L" - log("
        << RelativePressureLabel() << L") ) ] ^ " << FormulaNumber(e.GetP(), 4);
    return out;
}

// The constants run backwards: P is the constant term, B the linear and A the quadratic
// coefficient.
std::wostream& WriteCarbonBlackFormula(std::wostream& out, const Equation& e) {
    const CStr label = RelativePressureLabel();
    out << L"t = " << FormulaNumber(e.GetP(), 4) << L" + " << FormulaNumber(e.GetB(), 4) << L" (" << label << L") + "
        << FormulaNumber(e.GetA(), 4) << L" (" << label << L")\u00B2";
    return out;
}

std::wostream& WriteBroekhoffDeBoerFormula(std::wostream& out, const Equation& e) {
    out << L"log(" << RelativePressureLabel() << L") = " << FormulaNumber(e.GetA(), 4) << L" / t\u00B2 + "
        << FormulaNumber(e.GetB(), 4) << L" exp{ " << FormulaNumber(e.GetP(), 4) << L" t }";
    return out;
}

std::wostream& WriteUserDefinedFormula(std::wostream& out, const Equation& e) {
    out << CStr(res::IDS_THK_USER_FORMULA) << e.GetName();
    return out;
}
