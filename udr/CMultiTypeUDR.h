#pragma once
// The multi-type user-defined report document ("*.UDR"): one script (name and text) and the
// values of the controls it declared at its last run. Its report runs the script with the data
// type "MultiType"; the script's `done` keeps the values in "<document name>.pyrpt" beside the
// document, a file read back only as a Python literal.

#include "datafiles/CCoordSubset.h"
#include "report/model/CReport.h"
#include "udr/CUDRScriptBase.h"

#include <cstdint>
#include <memory>

class CUDRSubReport;

namespace NMultiType {

class CUDRType;

// What the controls text reads under "notify": where the state file lives and what `done` and
// `is_print_mode` do.
struct SNotify {
    CStr saveDirectory;  // the document's folder, ending with a separator
    CStr saveName;       // a plain file name: no separator, no ".."
    bool readState = true;
    bool writeState = true;
    bool print = false;
};

// One report run of the document's script. Everything it hands to Python is copied on the GUI
// thread when it is made; "control" is the kept values' literal, read with ast.literal_eval.
class CScript : public CUDRScriptBase {
public:
    CScript(std::shared_ptr<CUDRSubReport> output, const CStr& script, const SNotify& notify, const CStr& controlValues);
    CStr GetDataType() const override { return u"MultiType"; }
    bool FillInputData(boost::python::dict& input) override;

private:
    SNotify m_Notify;
    CStr m_ControlValues;
};

// The document's page: the controls of the last run (template 1354).
class IControlsPage {
public:
    virtual ~IControlsPage() = default;
    virtual void AttachControls() = 0;
    // The title of the document's window while the document has no file of its own yet (it is
    // untitled until its first save); empty once it has one.
    virtual CStr GetUntitledName() const = 0;
};

// The document's report interface for one report: its error list and its part count.
class CDocumentReport : public CReport {
public:
    explicit CDocumentReport(const CUDRType& document) : m_Document(document) {}
    CStr GetClassName() const override { return u"NMultiType::CUDRType"; }
    CStr GetReportName() const override;
    std::uint16_t HasOptions() const override { return 0; }
    // The output items of the last run.
    std::uint16_t GetPartCount() const override;

private:
    const CUDRType& m_Document;
};

class CUDRType : public CCoordSubset {
public:
    static constexpr std::uint16_t kSectionId = 343;
    static constexpr const char16_t* kPattern = u"*.UDR";

    CUDRType(const CFileSpec& spec, std::int32_t mode);
    ~CUDRType() override;

    std::uint16_t GetSubsetId() const override { return kSectionId; }
    void Reset() override;
    // Script name, script text, the control values' literal.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    CVHEditor* CreateEditor(ui::Window* parent) override;
    int CreateEditors(CContainer* container) override;

    // The report interface of the current report; a new report starts with an empty error list.
    CDocumentReport& GetReport() { return *m_pReport; }
    CDocumentReport& StartReport();

    const CStr& GetScriptName() const { return m_ScriptName; }
    const CStr& GetScriptText() const { return m_ScriptText; }
    void SetScript(const CStr& name, const CStr& text);
    // Whether the script is the one read from the document's file (a document received from
    // someone else holds code of its own, whatever the user's script of that name says), not
    // one given to a new document.
    bool IsScriptFromFile() const { return m_bScriptFromFile; }
    // The values to hand to the next run: those of the last run's controls as the page left
    // them, else the ones the file kept.
    CStr GetControlValues() const;

    const std::shared_ptr<CUDRSubReport>& GetOutput() const { return m_pOutput; }
    // A new job over the output list for one report run; it becomes the document's job.
    std::shared_ptr<CScript> MakeJob(bool print);
    const std::shared_ptr<CScript>& GetJob() const { return m_pJob; }
    // "notify" for this document: its folder and a plain name made from its base name.
    SNotify MakeNotify(bool print) const;
    // After a run: the page shows the new job's controls.
    void OnRunFinished();
    void SetControlsPage(IControlsPage* page) { m_pPage = page; }
    // See IControlsPage::GetUntitledName; empty without a page.
    CStr GetUntitledName() const { return m_pPage ? m_pPage->GetUntitledName() : CStr(); }

private:
    CStr m_ScriptName;
    CStr m_ScriptText;
    CStr m_ControlValues;
    bool m_bScriptFromFile = false;
    std::shared_ptr<CUDRSubReport> m_pOutput;
    std::shared_ptr<CScript> m_pJob;
    std::unique_ptr<CDocumentReport> m_pReport;
    IControlsPage* m_pPage = nullptr;
};

// The state file's name from a document's base name: separators, drive colons and ".." cannot
// take the file out of the document's folder.
CStr MakeStateFileName(const CStr& baseName);
// The controls' values as a Python literal: a list of {"set id", "control set": [{"id",
// "value"}]} for the main set and the further set; kinds whose value the program fills (samples,
// DFT models) and subdialogs are left out.
CStr FormatControlValues(const CUDRControlSet& main, const CUDRControlSet& further);
// A text as a Python str literal (ASCII, escapes for everything else).
std::string PythonStringLiteral(const CStr& text);

CCoordSubset* CreateDocument(const CFileSpec& spec, std::int32_t mode);
// The page factory, set by the editors' folder.
void SetEditorFactory(std::function<CVHEditor*(CUDRType&, CContainer*)> factory);

} // namespace NMultiType
