#pragma once
// The statistical-thickness equations t(P/Po) in angstrom as persistent objects: each is a
// CDataContainer (its constants, kind and name on a stream) and a CThicknessFunction (the
// evaluator). A report kind that offers a choice holds one object of each kind and stores the
// selected kind with WriteThicknessType; choosing another kind never touches the constants of
// the others. The user's curve of points is UserDefinedEquation.

#include "conditions/CThicknessFunction.h"
#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"

#include <cstdint>
#include <iosfwd>

class CLabelValueTable;

class Equation : public CDataContainer, public CThicknessFunction {
public:
    static constexpr std::uint8_t kVersion = 4;

    ~Equation() override;

    // The kind's default constants and name (the user curve also resets its points).
    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    bool AcceptVersion(std::uint8_t) const override { return false; }
    // A refused version or a short body resets the object.
    bool ReadFromStream(std::istream& in) override;
    // Constants (three doubles); from version 2 the 16-bit kind and the name. The object's
    // kind is its class's whatever the stream says.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    const CStr& GetName() const { return m_Name; }
    void SetName(const CStr& name) { m_Name = name; }
    // For a text field bound to the name.
    CStr* NameData() { return &m_Name; }
    // The settings rows of a report's settings table: a heading, then the constants.
    virtual void AppendSettingsRows(CLabelValueTable& table) const = 0;
    // Sets the evaluator's kind back to the class's own.
    virtual void ApplyType() = 0;

protected:
    Equation(EType type, const CStr& name);
    Equation(const Equation&) = default;
    Equation& operator=(const Equation&) = default;

    // A heading row and three constants (label id, field, decimals).
    struct SConstantRow {
        unsigned labelId;
        EField field;
        unsigned decimals;
    };
    void AppendConstantRows(CLabelValueTable& table, unsigned headingId, const SConstantRow (&rows)[3]) const;

    CStr m_Name;
    CStr m_DefaultName;
};

class HalseyEquation : public Equation {
public:
    HalseyEquation();
    void AppendSettingsRows(CLabelValueTable& table) const override;
    void ApplyType() override { SetType(Halsey); }
};

class HarkinsEquation : public Equation {
public:
    HarkinsEquation();
    void AppendSettingsRows(CLabelValueTable& table) const override;
    void ApplyType() override { SetType(HarkinsJura); }
};

class CCarbonEquation : public Equation {
public:
    CCarbonEquation();
    void AppendSettingsRows(CLabelValueTable& table) const override;
    void ApplyType() override { SetType(CarbonBlack); }
};

class BroekhoffDeBoerEquation : public Equation {
public:
    BroekhoffDeBoerEquation();
    void AppendSettingsRows(CLabelValueTable& table) const override;
    void ApplyType() override { SetType(BroekhoffDeBoer); }
};

class KrukJaroniecSayariEquation : public Equation {
public:
    KrukJaroniecSayariEquation();
    void AppendSettingsRows(CLabelValueTable& table) const override;
    void ApplyType() override { SetType(KrukJaroniecSayari); }
};

// The selected kind in an owner's record: 16 bits; a stored value above 5 leaves `type` as it
// was. False when the stream ended.
bool ReadThicknessType(std::istream& in, CThicknessFunction::EType& type);
void WriteThicknessType(std::ostream& out, CThicknessFunction::EType type);
// The kind's text, and a constant's name ("<constant> 0" ...); 3433 outside the tables.
CStr ThicknessTypeText(CThicknessFunction::EType type);
CStr ThicknessFieldText(CThicknessFunction::EField field);
