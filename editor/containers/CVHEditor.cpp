/*
 * Ties an editor page to its container, its data object and the hub that reports on its file, each
 * of which may be absent. The constructor sets the title, tracks the data and creates the fields
 * before it joins the container and then the hub; the destructor leaves the container, destroys
 * the window and detaches from the hub. Modified and error states pass up to the container, while
 * file state words come from the hub and switch the registered fields off or on.
 */
#include "editor/containers/CVHEditor.h"

#include "datafiles/CVHIHub.h"
#include "editor/containers/CContainer.h"
#include "editor/fields/CVHField.h"
#include "foundation/CFileSpec.h"
#include "foundation/MessageFormat.h"
#include "foundation/UnitCatalogue.h"
#include "platform/ui/DialogTemplate.h"

#include <boost/format.hpp>

namespace {
constexpr unsigned kDefaultStatusText = 1713;
}

CVHEditor::CVHEditor(int templateId, CContainer* container, CDataContainer* data, const CFileSpec& file,
                     const ui::Rect& rect, ui::Window* host)
    : CVHFormView(container ? container : host, templateId, rect.left, rect.top, rect.right, rect.bottom),
      m_pContainer(container),
      m_pData(data),
      m_defaultStatus(kDefaultStatusText) {
    // The template's caption is the page's title (its tab shows it).
    if (Exists() && ui::Window::GetWindowText().empty())
        if (const auto t = ui::DialogTemplate::Load(static_cast<unsigned>(templateId))) ui::Window::SetWindowText(t->caption);
    if (m_pData) TrackDataContainer(*m_pData);
    CreateTabFields();
    // The derived constructors have not run yet, so virtual calls that the container makes on the
    // editor here reach this class's versions.
    if (m_pContainer) m_pContainer->AddEditor(this);
    if (!file.IsEmpty())
        if (CVHIHub* hub = CVHIHub::GetInstance()) m_fileKey = hub->AttachFile(this, 0, file, VHI_NORMAL);
}

CVHEditor::~CVHEditor() {
    if (m_pContainer) {
        // The panes this page opened show its data: they cannot outlive it.
        m_pContainer->DestroyPanesKeyedBy(this);
        m_pContainer->ForgetEditor(this);
    }
    // The callback is ours to run: the form view's own destruction would no longer reach it.
    if (Exists()) DestroyWindow();
    if (CVHIHub* hub = CVHIHub::GetInstance()) hub->DetachAll(this);
}

void CVHEditor::AddFileStateLockedField(CVHField* field, std::uint32_t mask) {
    m_lockedFields.push_back({field, static_cast<std::uint16_t>(mask)});
}

// With state 5, a field of mask 4 is disabled and one of mask 2 is enabled; with `keep` the second
// is left as it is, so locks can be added but not lifted.
void CVHEditor::ApplyFileStateLock(std::uint16_t state, bool keep) {
    for (const SLockedField& entry : m_lockedFields) {
        if ((state & entry.mask) != 0)
            entry.field->Disable();
        else if (!keep)
            entry.field->Enable(true);
    }
}

void CVHEditor::QueryFileStateAndLock(bool keep) {
    CVHIHub* hub = CVHIHub::GetInstance();
    if (!hub || m_fileKey.IsNull()) return;
    std::uint16_t state = 0;
    if (hub->QueryFileStatus(this, m_fileKey, state) == VHI_HANDLED) ApplyFileStateLock(state, keep);
}

void CVHEditor::SetUnitTitle(const CStr& format, const CUnits& units) {
    m_unitTitleFormat = format;
    m_titleUnits = units;
    UpdateUnitTitle();
}

void CVHEditor::UpdateUnitTitle() {
    if (m_unitTitleFormat.IsEmpty()) return;
    const CUnits& area = UT_CircleArea();
    const CUnits& length = UT_SmallLength();
    CStr title;
    if (m_titleUnits.SharesUnitWith(area.Combine(length))) {
        boost::wformat f = FormatFromText(m_unitTitleFormat);
        // Lets a format with fewer than two placeholders through instead of throwing.
        f.exceptions(boost::io::no_error_bits);
        f % area.GetLabel() % length.GetLabel();
        title = CStr(f);
    }
    // Also reached with an empty title, which replaces the one set for earlier units.
    SetTitle(title);
    if (m_pContainer) m_pContainer->SetWindowText(title.Str());
}

void CVHEditor::SetScrollExtent(int width, int height) { SetScrollSizes({width, height}); }

void CVHEditor::SetModified(bool modified) {
    CVHFormView::SetModified(modified);
    if (m_pContainer) m_pContainer->UpdateEditorState(this);
}

void CVHEditor::ShowFieldMessage(const CStr& text) {
    if (!m_pContainer) return;
    m_pContainer->SetStatusText(text.IsEmpty() && HasErrors() ? m_defaultStatus : text);
}

void CVHEditor::OnFieldErrorRaised(CVHField*) {
    if (m_pContainer) m_pContainer->ReportEditorError(this);
}

void CVHEditor::OnFieldErrorCleared(CVHField*) {
    if (m_pContainer) m_pContainer->UpdateEditorState(this);
}

// A change can lift locks as well as set them, since `keep` is false.
void CVHEditor::OnFileChanged(const SFileKey& key, std::int32_t value) {
    if (key.type == m_fileKey.type && key.file == m_fileKey.file && !m_fileKey.IsNull())
        ApplyFileStateLock(static_cast<std::uint16_t>(value), false);
}

void CVHEditor::OnDestroyHook() {
    if (!m_callback) return;
    // Moved out and cleared before the call, so one setting runs at most once and the callback may
    // set a new one while it runs.
    auto callback = std::move(m_callback);
    m_callback = nullptr;
    callback();
}
