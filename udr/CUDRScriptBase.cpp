// The script run. Boost.Python and Python.h stay in this folder's .cpp files.

#include <boost/python.hpp>

#include "udr/CUDRScriptBase.h"

#include "foundation/LogDispatch.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/Messages.h"
#include "report/model/CReport.h"
#include "resources/ids/ScriptedReports.h"
#include "udr/CPyManager.h"
#include "udr/CUDRSubReport.h"
#include "udr/PyText.h"
#include "udr/ScriptGuards.h"
#include "udr/UDRControlReader.h"
#include "udr/UDRResultReader.h"
#include "udr/VhtModuleTexts.h"

#include <algorithm>
#include <string>

namespace py = boost::python;

namespace {

constexpr std::uint32_t kQuietWaitMs = 500;
// How long a cancelled script may take to stop before its caller goes on without its traceback.
// Longer than the stuck window, so a script that never takes its interrupts is known as such.
constexpr std::uint32_t kCancelWaitMs = 3000;
// How long a caller that gives up on a script waits for the job's data.
constexpr std::uint32_t kAbandonWaitMs = 1000;
constexpr unsigned kPollTimer = 1;
constexpr unsigned kPollMs = 50;
constexpr std::int32_t kErrorSeverity = 2;
constexpr std::int32_t kNoticeSeverity = 1;

bool IsTrue(const py::object& value) {
    const int truth = PyObject_IsTrue(value.ptr());
    if (truth < 0) py::throw_error_already_set();
    return truth != 0;
}

// The module attribute, or None when it has none.
py::object Attribute(const py::object& module, const char* name) {
    if (!PyObject_HasAttrString(module.ptr(), name)) return py::object();
    return module.attr(name);
}

// The module's functions hold its globals in reference cycles, so a finished run's input would
// live on in "_param" until the cyclic collector comes by, and the next run would build its own
// input beside it. Emptied when the run ends, it goes at once; a pending error is kept as it was.
class CRunInputRelease {
public:
    explicit CRunInputRelease(const py::object& module) : m_Module(module) {}
    ~CRunInputRelease() {
        PyObject *type, *value, *traceback;
        PyErr_Fetch(&type, &value, &traceback);
        PyObject* param = PyObject_GetAttrString(m_Module.ptr(), "_param");
        if (param && PyDict_Check(param)) PyDict_Clear(param);
        Py_XDECREF(param);
        PyErr_Clear();
        PyErr_Restore(type, value, traceback);
    }
    CRunInputRelease(const CRunInputRelease&) = delete;
    CRunInputRelease& operator=(const CRunInputRelease&) = delete;

private:
    const py::object& m_Module;
};

// The module's "_notices" (messages that do not stop the run, such as a state file set aside),
// read when the run ends either way; a pending error is kept as it was.
class CRunNotices {
public:
    CRunNotices(const py::object& module, CStr& notices) : m_Module(module), m_Notices(notices) {}
    ~CRunNotices() {
        PyObject *type, *value, *traceback;
        PyErr_Fetch(&type, &value, &traceback);
        PyObject* list = PyObject_GetAttrString(m_Module.ptr(), "_notices");
        if (list && PyList_Check(list)) {
            for (Py_ssize_t i = 0; i < PyList_GET_SIZE(list); ++i) {
                PyObject* item = PyList_GET_ITEM(list, i);
                Py_ssize_t size = 0;
                const char* text = PyUnicode_Check(item) ? PyUnicode_AsUTF8AndSize(item, &size) : nullptr;
                if (!text) continue;
                if (!m_Notices.IsEmpty()) m_Notices += u"\r\n";
                m_Notices += CStr::FromUtf8(std::string(text, static_cast<std::size_t>(size)));
            }
        }
        Py_XDECREF(list);
        PyErr_Clear();
        PyErr_Restore(type, value, traceback);
    }
    CRunNotices(const CRunNotices&) = delete;
    CRunNotices& operator=(const CRunNotices&) = delete;

private:
    const py::object& m_Module;
    CStr& m_Notices;
};

// A captured stream's text, empty when the stream or its text is false.
CStr StreamText(const py::object& module, const char* name) {
    py::object stream = Attribute(module, name);
    if (!IsTrue(stream)) return {};
    py::object text = stream.attr("getvalue")();
    return IsTrue(text) ? PyToText(text) : CStr();
}

// A set read on the worker becomes the job's: its controls, and the ids they took.
void TakeControls(CUDRControlSet& target, const CUDRControlSet& read) {
    target = read;
    target.m_nNextButtonId = read.m_nNextButtonId;
    target.m_nNextEditId = read.m_nNextEditId;
    target.m_nNextNumericLabelId = read.m_nNextNumericLabelId;
    target.m_nNextStaticId = read.m_nNextStaticId;
    target.m_nNextDFTId = read.m_nNextDFTId;
    target.m_nNextCheckBoxId = read.m_nNextCheckBoxId;
    target.m_nNextListBoxId = read.m_nNextListBoxId;
}

CStr HeldText(int held) {
    switch (held) {
    case CPyManager::kHeldByCancelled: return CStr(res::IDS_UDR_SCRIPT_WAITING);
    case CPyManager::kHeldStuck: return CStr(res::IDS_UDR_SCRIPT_STUCK);
    default: return CStr(res::IDS_UDR_SCRIPT_RUNNING);
    }
}

// Shown while a script runs longer than the quiet wait; ends itself when the run completes.
class CScriptRunningDlg : public ui::Dialog {
public:
    explicit CScriptRunningDlg(CUDRScriptBase& job)
        : ui::Dialog(res::IDD_UDR_SCRIPT_RUNNING, ui::FromHandle(ui::Application::Instance().GetMainWindow())),
          m_Job(job) {}

    bool HasCompleted() const { return m_bCompleted; }
    // What the dialog said when Cancel was pressed: whether the job waited behind a cancelled one.
    int GetHeld() const { return m_held; }

    static const ui::MessageMap* Map() {
        static const ui::MessageMap map(ui::Dialog::Map(), {ui::OnMessage(ui::WM_TIMER, &CScriptRunningDlg::OnTimer)});
        return &map;
    }

protected:
    const ui::MessageMap* GetMessageMap() const override { return Map(); }
    bool OnInitDialog() override {
        SetTimer(kPollTimer, kPollMs);
        return true;
    }

private:
    ui::LResult OnTimer(ui::WParam, ui::LParam) {
        if (!m_bCompleted && m_Job.WaitForCompletion(0)) {
            m_bCompleted = true;
            KillTimer(kPollTimer);
            EndDialog(ui::IDOK);
            return 0;
        }
        // A job queued behind a cancelled script that has not ended yet: the user is told why
        // it does not start, not that it runs.
        const int held = CPyManager::GetInstance().GetHeld(&m_Job);
        if (held != m_held) {
            m_held = held;
            if (ui::Window* text = GetDlgItem(res::IDC_UDR_RUNNING_TEXT)) text->SetWindowText(HeldText(held).Str());
        }
        return 0;
    }

    CUDRScriptBase& m_Job;
    bool m_bCompleted = false;
    int m_held = CPyManager::kHeldNone;
};

} // namespace

CUDRScriptBase::CUDRScriptBase(ModuleSource moduleSource, std::shared_ptr<CUDRSubReport> output, const CStr& namePrefix,
                               const CStr& script)
    : m_pOutput(std::move(output)), m_NamePrefix(namePrefix), m_Script(script), m_ModuleSource(std::move(moduleSource)) {}

CUDRScriptBase::CUDRScriptBase(std::shared_ptr<CUDRSubReport> output, const CStr& namePrefix, const CStr& script)
    : CUDRScriptBase(GetSampleModuleText, std::move(output), namePrefix, script) {}

CUDRScriptBase::~CUDRScriptBase() = default;

void CUDRScriptBase::OnSucceeded() { m_Completion.Release(); }

void CUDRScriptBase::OnFailed() { m_Completion.Release(); }

bool CUDRScriptBase::AddMetalRecordsOf(py::dict& input, const SMetalRecordSet& owner) {
    return AddMetalRecords(input, owner.records);
}

bool CUDRScriptBase::AddMetalRecords(py::dict& input, const std::vector<SMetalRecord>& records) {
    for (const SMetalRecord& record : records) AddMetalRecord(input, record);
    return true;
}

void CUDRScriptBase::AddMetalRecord(py::dict& input, const SMetalRecord& record) {
    py::dict metal;
    metal["atomic weight"] = record.atomicWeight;
    metal["cross sectional area"] = record.crossSectionalArea;
    metal["percent of sample mass"] = record.percentOfSampleMass;
    metal["percent reduced"] = record.percentReduced;
    metal["density"] = record.density;
    metal["metal atoms"] = static_cast<int>(record.metalAtoms);
    metal["oxygen atoms"] = static_cast<int>(record.oxygenAtoms);
    for (const auto& entry : record.stoichiometry)
        if (!entry.gasName.IsEmpty()) metal[TextToPy(u"stoichiometry " + entry.gasName)] = entry.factor;
    input[TextToPy(record.name)] = metal;
}

void CUDRScriptBase::WaitForCompletion() {
    if (m_bCompleted) return;
    m_bCompleted = m_Completion.Wait() == NThread::THREAD_DONE;
}

bool CUDRScriptBase::WaitForCompletion(std::uint32_t timeoutMs) {
    if (!m_bCompleted) m_bCompleted = m_Completion.Wait(timeoutMs) == NThread::THREAD_DONE;
    return m_bCompleted;
}

void CUDRScriptBase::Abandon(const CStr& cancelText, bool finished) {
    // Set first: whatever the worker reaches from here on is dropped, with or without the mutex.
    m_bAbandoned = true;
    NThread::CMutex& mutex = GetJobMutex();
    if (mutex.Lock(kAbandonWaitMs) != NThread::THREAD_DONE) {
        // The worker holds the job's data in code that does not come back (the collector running
        // a script's finaliser while the inputs are filled): the caller goes on with its own text
        // and touches nothing the worker may still write.
        m_CallerText = cancelText + u"\r\n" + CStr(res::IDS_UDR_SCRIPT_STUCK);
        m_bCallerText = true;
        return;
    }
    m_ErrorText = finished && !m_ErrorText.IsEmpty() ? cancelText + u"\r\n" + m_ErrorText : cancelText;
    if (m_pOutput) m_pOutput->Clear();
    mutex.Unlock();
}

const CStr& CUDRScriptBase::GetNoticeText() const {
    static const CStr none;
    return m_bCallerText ? none : m_NoticeText;
}

bool CUDRScriptBase::Run() {
    try {
        const bool succeeded = RunScript();
        udr::EndForkedChild();
        return succeeded;
    } catch (const py::error_already_set&) {
        // A forked child's SystemExit is its exit status, not an error to show.
        udr::EndForkedChild();
        SetErrorFromPython();
        return false;
    }
}

bool CUDRScriptBase::RunScript() {
    // Handed to Python as a C string, the script would run cut at its first NUL.
    if (const std::size_t nul = m_Script.Str().find(u'\0'); nul != std::u16string::npos) {
        const auto line = 1 + std::count(m_Script.Str().begin(), m_Script.Str().begin() + static_cast<std::ptrdiff_t>(nul), u'\n');
        const std::string message = "The script holds a NUL character (code 0) in line " + std::to_string(line) +
                                    " and was not run. Remove the character and run it again.";
        PyErr_SetString(PyExc_ValueError, message.c_str());
        py::throw_error_already_set();
    }
    py::list graphs;
    py::list tables;
    py::list summaries;
    py::list controls;
    py::dict input;
    {
        NThread::CMutexGuard guard(GetJobMutex());
        input["DataType"] = Utf8ToPy(GetDataType().ToUtf8());
        if (!FillInputData(input)) return false;
    }

    // Built afresh for every run, so nothing of a previous run's module is seen.
    PyObject* modules = PyImport_GetModuleDict();
    if (PyDict_GetItemString(modules, "vht") && PyDict_DelItemString(modules, "vht") != 0) py::throw_error_already_set();
    const std::string text = m_ModuleSource ? m_ModuleSource() : std::string();
    py::handle<> code(Py_CompileStringExFlags(text.c_str(), "vht", Py_file_input, nullptr, -1));
    py::object module(py::handle<>(PyImport_ExecCodeModule("vht", code.get())));
    if (!IsTrue(module)) return false;
    const CRunInputRelease release(module);
    CStr notices;
    struct SKeepNotices {
        CUDRScriptBase& job;
        CStr& notices;
        ~SKeepNotices() {
            if (notices.IsEmpty()) return;
            NThread::CMutexGuard guard(job.GetJobMutex());
            if (!job.m_bAbandoned) job.m_NoticeText = notices;
        }
    } keep{*this, notices};
    const CRunNotices collect(module, notices);

    py::object initialise = module.attr("_Initialize");
    py::handle<> initialised(PyObject_CallFunction(initialise.ptr(), "(OOOOO)", graphs.ptr(), tables.ptr(),
                                                   summaries.ptr(), controls.ptr(), input.ptr()));
    if (IsTrue(py::object(initialised))) return false;
    if (PyErr_Occurred()) return false;

    // input() raises instead of waiting for a console nobody sees.
    py::import("sys").attr("stdin") = py::import("io").attr("StringIO")();
    // The script sees nothing of the module until it imports vht.
    py::dict globals;
    globals["__builtins__"] = py::object(module.attr("__dict__"))["__builtins__"];
    py::exec(m_Script.ToUtf8().c_str(), globals, globals);

    // Everything the script left is read into the program's own values first, without the job
    // mutex: reading runs the script's code (a __str__, a __float__, a stream of its own), which
    // may never return, and Abandon on the GUI thread takes that mutex.
    const CStr stdoutText = StreamText(module, "_stdout");
    const CStr stderrText = StreamText(module, "_stderr");
    CStr lastError;
    const bool pending = PyErr_Occurred() != nullptr;
    if (pending) {
        PyObject *type, *value, *traceback;
        PyErr_Fetch(&type, &value, &traceback);
        py::object last = Attribute(module, "_lastError");
        if (!last.is_none()) lastError = PyToText(last);
        PyErr_Restore(type, value, traceback);
    }
    if (pending || !stderrText.IsEmpty() || !lastError.IsEmpty()) {
        auto record = std::make_shared<SUDROutput>();
        record->title = m_NamePrefix + CStr(res::IDS_UDR_OUTPUT_TITLE);
        record->stdoutText = stdoutText;
        record->stderrText = stderrText;
        record->combinedText = stdoutText + stderrText + lastError;
        PyErr_Clear();
        NThread::CMutexGuard guard(GetJobMutex());
        if (!m_bAbandoned && m_pOutput) m_pOutput->AddOutput(std::move(record));
        return false;
    }
    CUDRSubReport results;
    ReadScriptGraphs(graphs, m_NamePrefix, results);
    ReadScriptTables(tables, m_NamePrefix, results);
    ReadScriptSummaries(summaries, m_NamePrefix, results);
    CUDRControlSet main;
    CUDRControlSet further;
    ReadScriptControls(controls, main, further);

    NThread::CMutexGuard guard(GetJobMutex());
    if (m_bAbandoned) return false;
    if (m_pOutput)
        for (int i = 0; i < results.GetCount(); ++i) m_pOutput->Add(results.GetItem(i));
    TakeControls(m_MainControls, main);
    TakeControls(m_FurtherControls, further);
    return true;
}

void CUDRScriptBase::SetErrorFromPython() {
    CStr text;
    bool hadError = false;
    try {
        if (PyErr_Occurred()) {
            hadError = true;
            PyObject *type, *value, *traceback;
            PyErr_Fetch(&type, &value, &traceback);
            PyErr_NormalizeException(&type, &value, &traceback);
            py::handle<> typeHandle(py::allow_null(type));
            py::handle<> valueHandle(py::allow_null(value));
            py::handle<> tracebackHandle(py::allow_null(traceback));
            py::object format = py::import("traceback").attr("format_exception");
            py::object lines(py::handle<>(PyObject_CallFunction(format.ptr(), "(OOO)", type ? type : Py_None,
                                                                value ? value : Py_None,
                                                                traceback ? traceback : Py_None)));
            text = PyToText(py::str("").join(lines));
            // The exception's own text is a repr: its line breaks and apostrophes come back.
            text.ReplaceFrom(u"\\n", u"\n", 0);
            text.ReplaceFrom(u"\n", u"\r\n", 0);
            text.ReplaceFrom(u"\\'", u"'", 0);
            text.ReplaceFrom(u"  File \"<string>\"", CStr(res::IDS_UDR_SCRIPT_TITLE), 0);
        }
    } catch (...) {
        text = u"UDR - Error while attempting to create error message.";
    }
    PyErr_Clear();
    if (!hadError && text.IsEmpty()) return;
    NThread::CMutexGuard guard(GetJobMutex());
    if (!m_bAbandoned) m_ErrorText = text;
}

bool SubmitAndWaitForScriptJob(const std::shared_ptr<CUDRScriptBase>& job) {
    if (!job) return false;
    CPyManager& manager = CPyManager::GetInstance();
    if (!manager.Submit(job)) return false;
    if (!job->WaitForCompletion(kQuietWaitMs)) {
        CScriptRunningDlg dialog(*job);
        const int answer = dialog.DoModal();
        if (answer < 0) {
            // No dialog to cancel with: wait as before.
            job->WaitForCompletion();
        } else if (!dialog.HasCompleted() && !job->WaitForCompletion(0)) {
            const int how = manager.Cancel(job.get());
            const bool finished = how == CPyManager::kCancelInterrupted && job->WaitForCompletion(kCancelWaitMs);
            CStr text(res::IDS_UDR_SCRIPT_CANCELLED);
            // Never started: it waited behind an earlier cancelled script, which the user learns.
            if (how == CPyManager::kCancelDequeued && dialog.GetHeld() != CPyManager::kHeldNone)
                text = HeldText(dialog.GetHeld());
            // Still running after seconds of interrupts it did not take: the worker is lost.
            else if (how == CPyManager::kCancelInterrupted && !finished && manager.GetHeld(nullptr) == CPyManager::kHeldStuck)
                text += CStr(u"\r\n") + CStr(res::IDS_UDR_SCRIPT_STUCK);
            job->Abandon(text, finished);
        }
    }
    return true;
}

bool RunScriptJob(CReport* report, const std::shared_ptr<CUDRScriptBase>& job) {
    if (!CPyManager::IsPythonAvailable()) {
        if (report) report->AddErrorMessage(res::IDS_UDR_PYTHON_MISSING);
        return false;
    }
    if (!job) return false;
    if (!SubmitAndWaitForScriptJob(job)) {
        if (report) report->AddErrorMessage(res::IDS_UDR_PYTHON_MISSING);
        return false;
    }
    const CStr& error = job->GetErrorText();
    if (!error.IsEmpty()) {
        ShowMessage(error, nullptr, kErrorSeverity);
        if (report) report->AddErrorText(error);
    }
    if (!job->GetNoticeText().IsEmpty()) ShowMessage(job->GetNoticeText(), nullptr, kNoticeSeverity);
    return true;
}

py::list ToPyFloatList(const std::vector<double>& values) {
    py::list list;
    for (double value : values) list.append(value);
    return list;
}
