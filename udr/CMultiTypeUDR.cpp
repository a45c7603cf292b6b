/*
 * Turns a script document into a runnable job and carries its control values from one run to the
 * next. Those values travel as the text of a Python literal: read from the document's stream,
 * handed to each new job, and rebuilt from the job's control sets whenever they are asked for.
 * MakeJob replaces the document's job, and OnRunFinished then lets the page attach to the new
 * controls. The text "[]" stands for no values throughout, and both GetControlValues and MakeJob
 * compare against exactly that spelling.
 */
#include "udr/CMultiTypeUDR.h"

#include "datafiles/DataObjectRegistry.h"
#include "editor/containers/CContainer.h"
#include "udr/CUDRSubReport.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <istream>
#include <new>

namespace NMultiType {

namespace {

// The function-local static is constructed on first use, so a factory can be registered during
// static initialisation of another unit, whatever the order.
std::function<CVHEditor*(CUDRType&, CContainer*)>& EditorFactory() {
    static std::function<CVHEditor*(CUDRType&, CContainer*)> factory;
    return factory;
}

std::string PythonFloat(double value) {
    // ast.literal_eval reads no inf or nan: infinity is the literal that overflows to it, as the
    // state file writes it, and a value without a number is None.
    if (std::isnan(value)) return "None";
    if (std::isinf(value)) return value > 0 ? "1e999" : "-1e999";
    // As printf's "%.17g" writes in the "C" locale, whatever the process's is (a script may set
    // one with a decimal comma).
    char text[40];
    // Seventeen significant digits let every finite double read back unchanged: 0.1 becomes
    // 0.10000000000000001. The longest such text is 24 characters, so the buffer always suffices
    // and the error code is not checked.
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 17);
    std::string out(text, written.ptr);
    // Without a point or exponent Python would read an int: 3.0 is written as "3" and becomes
    // "3.0" here, while "1e+20" stays as it is.
    if (out.find_first_of(".eE") == std::string::npos) out += ".0";
    return out;
}

// An empty return means nothing by itself; `known` is what tells the caller that the control is
// missing or of a kind that is not kept. The casts rely on GetControlType matching the control's
// class.
std::string ControlValue(CUDRControlSet& set, const CStr& name, bool& known) {
    known = true;
    CUDRControl* control = set.FindControl(name);
    if (!control) {
        known = false;
        return {};
    }
    switch (control->GetControlType()) {
    case UDR_CONTROL_TEXT:
    case UDR_CONTROL_STATIC:
    case UDR_CONTROL_FILE_SELECT:
        return PythonStringLiteral(static_cast<CUDRStringField*>(control)->m_Value);
    case UDR_CONTROL_NUMERIC:
        return PythonFloat(static_cast<CUDRNumericField*>(control)->m_dValue);
    case UDR_CONTROL_CHECKBOX:
        return static_cast<CUDRCheckBoxField*>(control)->m_bChecked ? "True" : "False";
    case UDR_CONTROL_LISTBOX: {
        std::string out = "[";
        for (const auto& item : static_cast<CUDRListBox*>(control)->m_Items) {
            // The text starts as "[" alone, so a size above 1 means an item is already there and a
            // comma is due.
            if (out.size() > 1) out += ", ";
            out += "(" + PythonStringLiteral(item.text) + ", " + (item.checked == 1 ? "True" : "False") + ")";
        }
        return out + "]";
    }
    case UDR_CONTROL_XBAR: {
        const auto* bars = static_cast<CUDRGraphBars*>(control);
        if (bars->m_nBarCount == 1) return "(" + PythonFloat(bars->m_dLower) + ", " + PythonFloat(bars->m_dUpper) + ")";
        if (bars->m_nBarCount == 2) return "(" + PythonFloat(bars->m_dLower) + ", None)";
        return "(None, None)";
    }
    default:
        known = false;
        return {};
    }
}

std::string FormatSet(CUDRControlSet& set) {
    std::string out = "{\"set id\": " + PythonStringLiteral(set.GetSetId()) + ", \"control set\": [";
    bool first = true;
    for (const CStr& name : set.GetControlOrder()) {
        bool known = false;
        const std::string value = ControlValue(set, name, known);
        // Skipped before the separator is written, so an omitted control leaves no stray comma,
        // even as the first one.
        if (!known) continue;
        if (!first) out += ", ";
        first = false;
        out += "{\"id\": " + PythonStringLiteral(name) + ", \"value\": " + value + "}";
    }
    return out + "]}";
}

} // namespace

std::string PythonStringLiteral(const CStr& text) {
    std::string out = "'";
    const std::u16string& s = text.Str();
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
        if (c == u'\\' || c == u'\'') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            // The longest escape is \U with eight digits, 10 characters plus the terminator.
            char escape[12];
            if (c < 0x100) std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(c));
            else if (c < 0x10000) std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            else std::snprintf(escape, sizeof escape, "\\U%08x", static_cast<unsigned>(c));
            out += escape;
        }
    }
    return out + "'";
}

CStr FormatControlValues(const CUDRControlSet& main, const CUDRControlSet& further) {
    // FindControl is not const; the sets are only read.
    auto& m = const_cast<CUDRControlSet&>(main);
    auto& f = const_cast<CUDRControlSet&>(further);
    std::string out = "[";
    // A set without controls is left out whole, so two empty sets give exactly "[]".
    if (!m.GetControlOrder().empty()) out += FormatSet(m);
    if (!f.GetControlOrder().empty()) out += std::string(out.size() > 1 ? ", " : "") + FormatSet(f);
    return CStr::FromUtf8(out + "]");
}

CStr MakeStateFileName(const CStr& baseName) {
    std::u16string name = baseName.Str();
    for (char16_t& c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c == u'\0') c = u'_';
    // Runs after separators are replaced: "../x" is first ".._x", then "__x". The underscore put
    // in cannot form a new "..", so searching on from the same position misses none.
    for (std::size_t at = name.find(u".."); at != std::u16string::npos; at = name.find(u"..", at)) name.replace(at, 2, u"_");
    return name.empty() ? CStr(u"report") : CStr(name);
}

CScript::CScript(std::shared_ptr<CUDRSubReport> output, const CStr& script, const SNotify& notify, const CStr& controlValues)
    : CUDRScriptBase(std::move(output), CStr(), script), m_Notify(notify), m_ControlValues(controlValues) {}

CUDRType::CUDRType(const CFileSpec& spec, std::int32_t mode)
    : CCoordSubset(spec, mode, 1), m_pOutput(std::make_shared<CUDRSubReport>()), m_pReport(std::make_unique<CDocumentReport>(*this)) {
    // Called from the constructor, this resolves to CUDRType's own Reset, not to an override in a
    // class derived from it.
    Reset();
    Reload();
}

CUDRType::~CUDRType() = default;

void CUDRType::Reset() {
    m_ScriptName = CStr();
    m_ScriptText = CStr();
    m_ControlValues = u"[]";
    m_bScriptFromFile = false;
}

bool CUDRType::ReadBody(std::istream& in) {
    Reset();
    // Read into locals first, so a stream that fails midway leaves the document in its reset
    // state, not half filled. The order must match WriteBody.
    CStr name, text, values;
    name.Read(in);
    text.Read(in);
    values.Read(in);
    if (!in.good()) return false;
    m_ScriptName = name;
    m_ScriptText = text;
    m_ControlValues = values;
    m_bScriptFromFile = true;
    return true;
}

bool CUDRType::WriteBody(std::ostream& out) const {
    m_ScriptName.Write(out);
    m_ScriptText.Write(out);
    GetControlValues().Write(out);
    return out.good();
}

CStr CUDRType::GetControlValues() const {
    if (!m_pJob) return m_ControlValues;
    const CStr values = FormatControlValues(m_pJob->GetMainControlSet(), m_pJob->GetFurtherControlSet());
    // A run that declared no controls keeps the values the file had.
    return values == CStr(u"[]") ? m_ControlValues : values;
}

void CUDRType::SetScript(const CStr& name, const CStr& text) {
    m_ScriptName = name;
    m_ScriptText = text;
    m_bScriptFromFile = false;
}

CStr CDocumentReport::GetReportName() const {
    return m_Document.GetScriptName().IsEmpty() ? m_Document.GetFileSpec().GetName() : m_Document.GetScriptName();
}

std::uint16_t CDocumentReport::GetPartCount() const {
    const auto& output = m_Document.GetOutput();
    return static_cast<std::uint16_t>(output ? output->GetCount() : 0);
}

// Destroys the previous report, so references obtained earlier from GetReport or StartReport are
// invalid afterwards.
CDocumentReport& CUDRType::StartReport() {
    m_pReport = std::make_unique<CDocumentReport>(*this);
    return *m_pReport;
}

SNotify CUDRType::MakeNotify(bool print) const {
    const CFileSpec& spec = GetFileSpec();
    SNotify notify;
    CStr folder = spec.GetFolderPath();
    // An empty folder stays empty; adding a separator would turn it into the root folder.
    if (!folder.IsEmpty() && folder.Str().back() != u'/' && folder.Str().back() != u'\\') folder += u"/";
    notify.saveDirectory = folder;
    notify.saveName = MakeStateFileName(spec.GetName());
    notify.print = print;
    return notify;
}

std::shared_ptr<CScript> CUDRType::MakeJob(bool print) {
    // The values as the page left them, taken before the new job replaces the old one.
    const CStr values = GetControlValues();
    // Stored because the old job's control sets are about to be let go; GetControlValues falls
    // back to this copy while the new job has no controls.
    m_ControlValues = values;
    // Values the document holds (typed on its page, or kept in its file) are the ones the run
    // takes; the state file beside it is read only by a document that has none yet.
    SNotify notify = MakeNotify(print);
    notify.readState = values == CStr(u"[]");
    m_pJob = std::make_shared<CScript>(m_pOutput, m_ScriptText, notify, values);
    return m_pJob;
}

void CUDRType::OnRunFinished() {
    // The page is not owned and may be absent; whoever sets it must clear it with
    // SetControlsPage(nullptr) before it is destroyed.
    if (m_pPage) m_pPage->AttachControls();
}

CVHEditor* CUDRType::CreateEditor(ui::Window* parent) {
    auto* container = dynamic_cast<CContainer*>(parent);
    const auto& make = EditorFactory();
    // Null for a parent that is null or not a CContainer, and while no factory is set.
    return container && make ? make(*this, container) : nullptr;
}

int CUDRType::CreateEditors(CContainer* container) { return CreateEditor(container) ? 1 : 0; }

// Only a failed allocation of the object itself gives null; an exception thrown by the constructor
// still reaches the caller.
CCoordSubset* CreateDocument(const CFileSpec& spec, std::int32_t mode) { return new (std::nothrow) CUDRType(spec, mode); }

void SetEditorFactory(std::function<CVHEditor*(CUDRType&, CContainer*)> factory) { EditorFactory() = std::move(factory); }

} // namespace NMultiType
