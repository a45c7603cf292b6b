/*
 * Keeps a fixed set of texts in a file section and plugs them into the instrument framework.
 * ReadBody and WriteBody give the section's stream form, while opening, loading and saving are
 * left to the CCoordSubset base. The framework sees the data just as an IProblemDiagnosticData,
 * made by one hook and cast back by the other, so InstallProblemDiagnosticPackage has to run
 * before either hook is used.
 */
#include "instrument/CProblemDiagnosticData.h"

#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "instrument/CProblemDiagnosticDlg.h"
#include "resources/ids/Instrument.h"

CProblemDiagnosticData::CProblemDiagnosticData(const CFileSpec& file) : CCoordSubset(file, 3, 0) {
    Reset();
    // Loading has to wait for this constructor: while the base is being constructed, the overrides
    // of Reset and ReadBody are not yet in effect.
    Reload();
    if (!IsOpen()) LogWarning(CStr(FormatFromResource(res::IDS_PROBDIAG_NOT_OPENED) % file.GetFullPath()), 2);
}

CProblemDiagnosticData::~CProblemDiagnosticData() = default;

void CProblemDiagnosticData::Reset() {
    for (CStr& text : m_Texts) text.Empty();
}

bool CProblemDiagnosticData::WriteBody(std::ostream& out) const {
    for (const CStr& text : m_Texts) text.Write(out);
    return out.good();
}

bool CProblemDiagnosticData::ReadBody(std::istream& in) {
    // Read into a local array first, so a section that breaks off early leaves the present texts
    // untouched.
    std::array<CStr, kTexts> texts;
    for (CStr& text : texts)
        if (text.Read(in); !in) return false;
    m_Texts = std::move(texts);
    return true;
}

bool CProblemDiagnosticSeam::Reload() { return m_Data.LoadFromFileSpec(CFileSpec(), 2) != 0; }

bool CProblemDiagnosticSeam::Save() { return m_Data.SaveToFileSpec(CFileSpec()) != 0; }

void InstallProblemDiagnosticPackage() {
    InstrumentHooks().makeProblemDiagnosticData = [](const CFileSpec& file, const std::shared_ptr<CInstConfigBase>&) {
        return std::unique_ptr<IProblemDiagnosticData>(std::make_unique<CProblemDiagnosticSeam>(file));
    };
    InstrumentHooks().runProblemDiagnosticDialog = [](IProblemDiagnosticData& data, CInstrumentSystemBase& system,
                                                      const std::shared_ptr<CInstLog>& log) {
        // Another implementation of the interface casts to null, and the hook then returns false
        // without showing a dialog.
        auto* seam = dynamic_cast<CProblemDiagnosticSeam*>(&data);
        return seam && RunProblemDiagnosticDialog(seam->GetData(), system, log);
    };
}
