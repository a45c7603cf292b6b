#pragma once
// The operator's contact details for a unit's problem-diagnostic package, kept between uses as
// section 1617 of the unit's "probdiag<name>.dat": five texts (name, address, telephone, fax,
// e-mail), each in the text's stream form.

#include "datafiles/CCoordSubset.h"
#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"
#include "instrument/InstrumentHooks.h"

#include <array>
#include <cstdint>

class CProblemDiagnosticData : public CCoordSubset {
public:
    static constexpr std::uint16_t kSectionId = 1617;
    static constexpr int kTexts = 5;

    // Opens `file` (access mode 3) and reads the texts; a file that does not open is warned
    // about (1420 with its path) and the texts stay empty.
    explicit CProblemDiagnosticData(const CFileSpec& file);
    ~CProblemDiagnosticData() override;

    std::uint16_t GetSubsetId() const override { return kSectionId; }
    void Reset() override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // Text i (0 to 4: U1 to U5); an index outside is taken as the nearest.
    CStr& GetText(int i) { return m_Texts[Slot(i)]; }
    const CStr& GetText(int i) const { return m_Texts[Slot(i)]; }

private:
    static std::size_t Slot(int i) { return static_cast<std::size_t>(i < 0 ? 0 : (i >= kTexts ? kTexts - 1 : i)); }

    std::array<CStr, kTexts> m_Texts;
};

// The data as the instrument framework's problem-diagnostic seam.
class CProblemDiagnosticSeam : public IProblemDiagnosticData {
public:
    explicit CProblemDiagnosticSeam(const CFileSpec& file) : m_Data(file) {}

    bool IsOpen() const override { return m_Data.IsOpen(); }
    bool Reload() override;
    bool Save() override;
    CProblemDiagnosticData& GetData() { return m_Data; }

private:
    CProblemDiagnosticData m_Data;
};

// Fills the instrument framework's problem-diagnostic hooks: each unit's data above, and its
// command B + 21 runs the package dialog on it.
void InstallProblemDiagnosticPackage();
