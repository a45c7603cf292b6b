#pragma once
// One run of a user script on the Python worker: the program's vht module is built afresh, the
// concrete job fills the input dictionary, the script runs with sys.stdin empty, and what the
// vht builders collected becomes records in the output list. A Python error becomes the whole
// traceback as the error text.

#include "foundation/CSemaphore.h"
#include "foundation/CStr.h"
#include "udr/CPyScriptBase.h"
#include "udr/CUDRControlSet.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace boost::python {
class dict;
class list;
} // namespace boost::python

class CReport;
class CUDRSubReport;

// One metal of the adsorptive data, as scripts see it.
struct SMetalRecord {
    struct SStoichiometry {
        CStr gasName;
        double factor = 0.0;
    };
    CStr name;
    double atomicWeight = 0.0;
    double crossSectionalArea = 0.0;
    double percentOfSampleMass = 0.0;
    double percentReduced = 0.0;
    double density = 0.0;
    std::int16_t metalAtoms = 0;
    std::int16_t oxygenAtoms = 0;
    std::array<SStoichiometry, 12> stoichiometry;
};

// An owner of metal records (the active-metal data of a sample).
struct SMetalRecordSet {
    std::vector<SMetalRecord> records;
};

class CUDRScriptBase : public CPyScriptBase {
public:
    using ModuleSource = std::function<std::string()>;

    CUDRScriptBase(ModuleSource moduleSource, std::shared_ptr<CUDRSubReport> output, const CStr& namePrefix,
                   const CStr& script);
    // With the sample module's source (GetSampleModuleText).
    CUDRScriptBase(std::shared_ptr<CUDRSubReport> output, const CStr& namePrefix, const CStr& script);
    ~CUDRScriptBase() override;

    bool Run() override;
    void OnSucceeded() override;
    void OnFailed() override;
    // The "DataType" of the input ("Physisorption" for the sample job); ASCII.
    virtual CStr GetDataType() const = 0;
    // Adds the job's input keys; false stops the run before anything else runs.
    virtual bool FillInputData(boost::python::dict& input) = 0;
    virtual bool AddMetalRecordsOf(boost::python::dict& input, const SMetalRecordSet& owner);
    virtual bool AddMetalRecords(boost::python::dict& input, const std::vector<SMetalRecord>& records);
    void AddMetalRecord(boost::python::dict& input, const SMetalRecord& record);

    void WaitForCompletion();
    // True once the run has finished (the completion semaphore is taken once and remembered).
    bool WaitForCompletion(std::uint32_t timeoutMs);

    // The caller gave up on the run: nothing the worker still does reaches the output list or
    // the error text from here on (both under the job mutex), and the output list is emptied.
    // With `finished`, the run's traceback follows the cancel text. Waits for the job mutex at
    // most a second: the worker never holds it while a script's code runs, but a finaliser the
    // collector runs while the inputs are filled could; the error text is then the cancel text
    // and the stuck-script message, and the job's data are left to the worker.
    void Abandon(const CStr& cancelText, bool finished);

    // Read after the run (RunScriptJob returned).
    const CStr& GetErrorText() const { return m_bCallerText ? m_CallerText : m_ErrorText; }
    // Messages of the run that did not stop it (a state file that could not be read); shown
    // by RunScriptJob.
    const CStr& GetNoticeText() const;
    const std::shared_ptr<CUDRSubReport>& GetOutput() const { return m_pOutput; }
    const CStr& GetNamePrefix() const { return m_NamePrefix; }
    const CStr& GetScript() const { return m_Script; }
    // The first control set the script declared, and the second and every later one.
    CUDRControlSet& GetMainControlSet() { return m_MainControls; }
    CUDRControlSet& GetFurtherControlSet() { return m_FurtherControls; }

private:
    bool RunScript();
    void SetErrorFromPython();

    std::shared_ptr<CUDRSubReport> m_pOutput;
    CStr m_NamePrefix;
    CStr m_Script;
    CStr m_ErrorText;
    CStr m_NoticeText;
    NThread::CSemaphore m_Completion{0, 1};
    ModuleSource m_ModuleSource;
    CUDRControlSet m_MainControls;
    CUDRControlSet m_FurtherControls;
    bool m_bCompleted = false;  // the submitter's view; only its thread touches it
    std::atomic<bool> m_bAbandoned{false};  // set by the caller, read by the worker under the job mutex
    // The caller's own error text, when Abandon could not have the job mutex in time.
    CStr m_CallerText;
    bool m_bCallerText = false;
};

// Runs `job` on the worker and waits: quietly for 500 ms, then with a "script running" dialog
// whose Cancel interrupts the script (the caller is released with the cancel text, and the
// traceback when the script stopped within three seconds). An error text is shown and added to the
// report's error list. False when Python is not usable (message 1770 in the list) or there is no
// job; true otherwise, whether or not the script succeeded.
bool RunScriptJob(CReport* report, const std::shared_ptr<CUDRScriptBase>& job);
// The submission and wait of RunScriptJob (with its cancel dialog), showing nothing; false when
// there is no job or the worker refused it. The caller reads the job's error text.
bool SubmitAndWaitForScriptJob(const std::shared_ptr<CUDRScriptBase>& job);

// A new list of floats in the same order. Worker thread, interpreter lock held.
boost::python::list ToPyFloatList(const std::vector<double>& values);
