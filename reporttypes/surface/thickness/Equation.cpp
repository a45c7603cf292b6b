/*
 * Stores and restores the constants, kind and name of the thickness equations, and lays the
 * constants out as rows of a settings table. Each concrete class supplies its kind and name in the
 * constructor and chooses the labels, order and decimals of its rows, while the shared base does
 * the reading, writing and row building. A record's kind is read but never adopted, since
 * ApplyType sets the class's own kind again after the constants are in. The free functions at the
 * end handle the kind as a separate 16-bit field and turn kinds and constants into display text.
 */
#include "reporttypes/surface/thickness/Equation.h"

#include "foundation/BinaryStream.h"
#include "report/model/CLabelValueTable.h"
#include "resources/ids/ThicknessEquations.h"

#include <istream>
#include <ostream>

namespace {

constexpr unsigned kThicknessNoneText = 3433;

} // namespace

Equation::Equation(EType type, const CStr& name) : CThicknessFunction(type), m_Name(name) {}

Equation::~Equation() = default;

void Equation::Reset() { SetDefaults(); }

// ReadBody may fail after it has replaced the constants, so a failure must end in Reset. The call
// is virtual, so a derived class can reset its own data too.
bool Equation::ReadFromStream(std::istream& in) {
    const bool ok = CDataContainer::ReadFromStream(in);
    if (!ok) Reset();
    return ok;
}

bool Equation::ReadBody(std::istream& in) {
    // All three values are collected first, so a stream that ends among them leaves the
    // coefficients untouched.
    double c[3] = {};
    for (double& value : c)
        if (!ReadLE(in, value)) return false;
    SetCoefficients(c[0], c[1], c[2]);
    if (GetStoredVersion() >= 2) {
        // Read only to move past the field. The value is dropped, and ApplyType below decides the
        // kind.
        EType stored = GetType();
        if (!ReadThicknessType(in, stored)) return false;
        CStr name;
        name.Read(in);
        // Checked before the assignment, so a text cut short never reaches m_Name.
        if (!in) return false;
        m_Name = name;
    }
    ApplyType();
    return in.good();
}

// The order must match ReadBody: 24 bytes of constants, 2 of kind, then the name. The version is
// not written here, and a changed layout needs a new version number.
bool Equation::WriteBody(std::ostream& out) const {
    WriteLE(out, GetA());
    WriteLE(out, GetB());
    WriteLE(out, GetP());
    WriteThicknessType(out, GetType());
    m_Name.Write(out);
    return out.good();
}

// The heading row gets a single blank as its value. The constants follow in the caller's order,
// and the array reference makes the compiler insist on exactly three.
void Equation::AppendConstantRows(CLabelValueTable& table, unsigned headingId, const SConstantRow (&rows)[3]) const {
    table.AddRowById(headingId, CStr(u" "));
    for (const SConstantRow& row : rows) table.AddNumericRowById(row.labelId, row.decimals, GetConstant(row.field), nullptr);
}

HalseyEquation::HalseyEquation() : Equation(Halsey, CStr(res::IDS_THK_NAME_HALSEY)) {}

void HalseyEquation::AppendSettingsRows(CLabelValueTable& table) const {
    AppendConstantRows(table, res::IDS_THK_HEADING_HALSEY,
                       {{res::IDS_THK_ROW_A, Constant0, 3}, {res::IDS_THK_ROW_FACTOR, Constant1, 3},
                        {res::IDS_THK_ROW_EXPONENT, Constant2, 3}});
}

HarkinsEquation::HarkinsEquation() : Equation(HarkinsJura, CStr(res::IDS_THK_NAME_HARKINS_JURA)) {}

void HarkinsEquation::AppendSettingsRows(CLabelValueTable& table) const {
    AppendConstantRows(table, res::IDS_THK_HEADING_HARKINS_JURA,
                       {{res::IDS_THK_ROW_A, Constant0, 4}, {res::IDS_THK_ROW_B, Constant1, 4},
                        {res::IDS_THK_ROW_EXPONENT, Constant2, 3}});
}

CCarbonEquation::CCarbonEquation() : Equation(CarbonBlack, CStr(res::IDS_THK_NAME_CARBON_BLACK)) {}

// Constant0 is the quadratic coefficient, so the rows run backwards through the constants to read
// 2.98, 6.45, 0.88 like the formula.
void CCarbonEquation::AppendSettingsRows(CLabelValueTable& table) const {
    AppendConstantRows(table, res::IDS_THK_HEADING_CARBON_BLACK,
                       {{res::IDS_THK_ROW_CONSTANT, Constant2, 3}, {res::IDS_THK_ROW_LINEAR, Constant1, 4},
                        {res::IDS_THK_ROW_QUADRATIC, Constant0, 4}});
}

BroekhoffDeBoerEquation::BroekhoffDeBoerEquation()
    : Equation(BroekhoffDeBoer, CStr(res::IDS_THK_NAME_BROEKHOFF_DE_BOER)) {}

void BroekhoffDeBoerEquation::AppendSettingsRows(CLabelValueTable& table) const {
    AppendConstantRows(table, res::IDS_THK_HEADING_BROEKHOFF_DE_BOER,
                       {{res::IDS_THK_ROW_A, Constant0, 3}, {res::IDS_THK_ROW_FACTOR, Constant1, 3},
                        {res::IDS_THK_ROW_EXPONENT, Constant2, 3}});
}

KrukJaroniecSayariEquation::KrukJaroniecSayariEquation()
    : Equation(KrukJaroniecSayari, CStr(res::IDS_THK_NAME_KJS)) {}

// Decimals affect the display only: 0.03071 is shown as 0.031, while the record keeps the full
// double.
void KrukJaroniecSayariEquation::AppendSettingsRows(CLabelValueTable& table) const {
    AppendConstantRows(table, res::IDS_THK_HEADING_KJS,
                       {{res::IDS_THK_ROW_A, Constant0, 4}, {res::IDS_THK_ROW_B, Constant1, 3},
                        {res::IDS_THK_ROW_EXPONENT, Constant2, 3}});
}

bool ReadThicknessType(std::istream& in, CThicknessFunction::EType& type) {
    std::uint16_t value = 0;
    if (!ReadLE(in, value)) return false;
    // The bound relies on this being the highest kind, so a kind added after it must raise the
    // limit. An unknown value still returns true because its two bytes were consumed and the
    // caller can read on.
    if (value <= CThicknessFunction::KrukJaroniecSayari) type = static_cast<CThicknessFunction::EType>(value);
    return true;
}

void WriteThicknessType(std::ostream& out, CThicknessFunction::EType type) {
    // The enum's numbers are part of the stored format, so renumbering them would change the
    // meaning of existing records. The user's table, for example, is stored as the bytes 04 00.
    WriteLE(out, static_cast<std::uint16_t>(type));
}

CStr ThicknessTypeText(CThicknessFunction::EType type) {
    switch (type) {
    case CThicknessFunction::Halsey: return CStr(res::IDS_THK_KIND_HALSEY);
    case CThicknessFunction::HarkinsJura: return CStr(res::IDS_THK_KIND_HARKINS_JURA);
    case CThicknessFunction::CarbonBlack: return CStr(res::IDS_THK_KIND_CARBON_BLACK);
    case CThicknessFunction::BroekhoffDeBoer: return CStr(res::IDS_THK_KIND_BROEKHOFF_DE_BOER);
    case CThicknessFunction::UserTable: return CStr(res::IDS_THK_KIND_USER);
    case CThicknessFunction::KrukJaroniecSayari: return CStr(res::IDS_THK_KIND_KJS);
    }
    // Reached by a value cast from outside the enumeration. The switch has no default, which lets
    // a compiler warn about a kind without a text.
    return CStr(kThicknessNoneText);
}

CStr ThicknessFieldText(CThicknessFunction::EField field) {
    switch (field) {
    case CThicknessFunction::Constant0: return CStr(res::IDS_THK_CONSTANTS_LABEL) + CStr(u" 0");
    case CThicknessFunction::Constant1: return CStr(res::IDS_THK_CONSTANTS_LABEL) + CStr(u" 1");
    case CThicknessFunction::Constant2: return CStr(res::IDS_THK_CONSTANTS_LABEL) + CStr(u" 2");
    }
    return CStr(kThicknessNoneText);
}
