/*
 * Implements the controls through which a script asks the user for input, each tying a stored
 * value to fields in an editor. Once the control set has an editor, CreateFields adds a control's
 * fields to it, event handlers carry the user's choices back into the control, and RefreshDisplay
 * rewrites labels and texts in fields that already exist. Controls find the editor and the owner
 * through their set, so without an editor CreateFields adds nothing. Several changes end in the
 * owner's Recalculate, which must come after the new value is stored.
 */
#include "udr/CUDRControl.h"

#include "app/fileselector/CFileSelector.h"
#include "app/fileselector/SBrowseInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "editor/fields/CMessageFormDlg.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHEditorBase.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHStaticField.h"
#include "editor/fields/CVHTextEditField.h"
#include "editor/lists/CVHCheckListBoxField.h"
#include "foundation/CEventServer.h"
#include "foundation/CFileSpec.h"
#include "foundation/TFormattedNumeric.h"
#include "reporttypes/dft/models/CDFTModel.h"
#include "reporttypes/dft/models/CDFTModelList.h"
#include "resources/ids/ScriptedReports.h"
#include "udr/CUDRControlSet.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

constexpr int kTextMaxLength = 200;
constexpr std::uint32_t kTextStyle = 0x10020;
constexpr unsigned kNumericDecimals = 3;
constexpr std::int32_t kSampleBrowseKind = 3;
constexpr std::int32_t kSampleFolderKind = 1;

// Handlers find their control by name when the event comes: the set's vectors may have moved.
template <class T, class F>
EventHandler ControlHandler(CUDRControlSet* set, const CStr& name, F call) {
    // The lambda keeps its own copy of the name but only a pointer to the set, so the set must
    // stay at its address while the event can still arrive. If the name is gone or now belongs to
    // a control of another type, the cast gives null and the event counts as not handled.
    return [set, name, call](zEvent*) -> int {
        auto* control = set ? dynamic_cast<T*>(set->FindControl(name)) : nullptr;
        return control ? call(*control) : 0;
    };
}

// A script's number is live: every valid edit is written at once and announced as a new value,
// so an owner recalculates while the user types.
class CUDRNumericEdit : public CVHNumericEditField {
public:
    using CVHNumericEditField::CVHNumericEditField;
    void OnValidChange() override {
        // The notification follows a successful commit, so the handler subscribed in
        // CUDRNumericField::CreateFields recalculates with the new number already in m_dValue.
        if (CommitChange())
            GetChangedServer().Notify(this, CEventServer::EV_VALUE_ACCEPTED, static_cast<std::uint32_t>(GetControlId()), 0);
    }
};

// Without an editor, or when it has no field of that id, nothing happens. This lets RefreshDisplay
// run before the fields exist.
void SetFieldText(CVHEditorBase* editor, std::int32_t id, const CStr& text) {
    if (!editor) return;
    if (CVHField* field = editor->FindFieldById(id)) field->SetText(text);
}

} // namespace

// The match is exact, including case and inner spaces: "file select" is found, while "File Select"
// and "fileselect" give UDR_CONTROL_UNKNOWN.
EUDRControlType ParseControlType(const CStr& word) {
    // The array size must equal the number of words. A larger size would compile but leave null
    // word pointers for the loop to compare with.
    static constexpr std::array<std::pair<const char16_t*, EUDRControlType>, 10> kWords{{
        {u"static", UDR_CONTROL_STATIC},
        {u"numeric", UDR_CONTROL_NUMERIC},
        {u"text", UDR_CONTROL_TEXT},
        {u"file select", UDR_CONTROL_FILE_SELECT},
        {u"xbar", UDR_CONTROL_XBAR},
        {u"sample", UDR_CONTROL_SAMPLE},
        {u"subdialog", UDR_CONTROL_SUBDIALOG},
        {u"checkbox", UDR_CONTROL_CHECKBOX},
        {u"listbox", UDR_CONTROL_LISTBOX},
        {u"dft model", UDR_CONTROL_DFT_MODEL},
    }};
    for (const auto& [text, type] : kWords)
        if (word.Str() == text) return type;
    return UDR_CONTROL_UNKNOWN;
}

CUDRControl::CUDRControl(EUDRControlType type, const CStr& name, std::int32_t controlId, CUDRControlSet* set)
    : m_nControlId(controlId), m_pSet(set), m_nControlType(type), m_Name(name) {}

CUDRControl::~CUDRControl() = default;

// Does nothing unless a control overrides it, as those do whose captions or descriptions are set
// again after creation.
void CUDRControl::RefreshDisplay(CVHEditorBase*) {}

CVHEditorBase* CUDRControl::Editor() const { return m_pSet ? m_pSet->GetEditor() : nullptr; }

CUDRTextField::CUDRTextField(const CStr& name, std::int32_t controlId, CUDRControlSet* set)
    : CUDRStringField(UDR_CONTROL_TEXT, name, controlId, set) {}

CVHField* CUDRTextField::CreateFields() {
    CVHEditorBase* editor = Editor();
    if (!editor) return nullptr;
    // The field works on m_Value through its address, so this control must not move or be
    // destroyed while the field exists.
    return editor->AddField(new CVHTextEditField(m_nControlId, &m_Value, kTextMaxLength, kTextStyle, 0, 0));
}

CUDRStaticField::CUDRStaticField(const CStr& name, std::int32_t controlId, CUDRControlSet* set)
    : CUDRStringField(UDR_CONTROL_STATIC, name, controlId, set) {}

CVHField* CUDRStaticField::CreateFields() {
    CVHEditorBase* editor = Editor();
    if (!editor) return nullptr;
    return editor->AddField(new CVHStaticField(m_nControlId));
}

CUDRFileSelect::CUDRFileSelect(const CStr& name, std::int32_t controlId, std::int32_t pathDisplayId, CUDRControlSet* set)
    : CUDRStringField(UDR_CONTROL_FILE_SELECT, name, controlId, set), m_nPathDisplayId(pathDisplayId) {}

CStr CUDRFileSelect::GetDisplayText() const {
    // With a file chosen, the path is shortened to fit the display field; m_Value itself keeps the
    // full path.
    return m_Value.IsEmpty() ? m_DefaultDescription : CFileSpec(m_Value).GetCompactPath(kCompactPathLength);
}

CVHField* CUDRFileSelect::CreateFields() {
    CVHEditorBase* editor = Editor();
    if (!editor) return nullptr;
    auto* button = new CVHButtonField(m_nControlId);
    // The handler calls OnSelectFile on the control found at the time of the click and reports the
    // event as handled even if the user cancels.
    button->GetClickedServer().Subscribe(button, CEventServer::EV_CLICK, 0, 0,
                                         ControlHandler<CUDRFileSelect>(m_pSet, m_Name, [](CUDRFileSelect& c) {
                                             c.OnSelectFile();
                                             return 1;
                                         }));
    CVHField* main = editor->AddField(button);
    if (main) main->SetText(m_ButtonText);
    if (CVHField* display = editor->AddField(new CVHStaticField(m_nPathDisplayId))) display->SetText(GetDisplayText());
    // The button stands for the whole control; the path display is an extra field, reached later
    // by its own id.
    return main;
}

void CUDRFileSelect::RefreshDisplay(CVHEditorBase* editor) { SetFieldText(editor, m_nPathDisplayId, GetDisplayText()); }

bool CUDRFileSelect::OnSelectFile() {
    const CFileSpec chosen = BrowseForPictureFile();
    // An empty file specification means that the user cancelled; value, display and owner are then
    // left alone.
    if (chosen == CFileSpec()) return false;
    m_Value = chosen.GetFullPath();
    if (CVHEditorBase* editor = Editor()) {
        SetFieldText(editor, m_nPathDisplayId, GetDisplayText());
        editor->SetModified(true);
    }
    // Comes last so that the owner recalculates with the new path. It also runs when no editor is
    // attached.
    if (m_pSet && m_pSet->GetOwner()) m_pSet->GetOwner()->Recalculate();
    return true;
}

CUDRSample::CUDRSample(const CStr& name, const CStr& subtype, std::int32_t controlId, std::int32_t descriptionDisplayId,
                       CUDRControlSet* set)
    : CUDRControl(UDR_CONTROL_SAMPLE, name, controlId, set), m_Subtype(subtype),
      m_nDescriptionDisplayId(descriptionDisplayId) {}

CVHField* CUDRSample::CreateFields() {
    CVHEditorBase* editor = Editor();
    if (!editor) return nullptr;
    auto* button = new CVHButtonField(m_nControlId);
    button->GetClickedServer().Subscribe(button, CEventServer::EV_CLICK, 0, 0,
                                         ControlHandler<CUDRSample>(m_pSet, m_Name, [](CUDRSample& c) {
                                             c.OnSelectSample();
                                             return 1;
                                         }));
    CVHField* main = editor->AddField(button);
    if (main) main->SetText(m_ButtonText);
    if (CVHField* display = editor->AddField(new CVHStaticField(m_nDescriptionDisplayId))) display->SetText(m_Description);
    return main;
}

// Both the button's caption and the description are set again, since either may have been changed
// in the control after the fields were created.
void CUDRSample::RefreshDisplay(CVHEditorBase* editor) {
    SetFieldText(editor, m_nControlId, m_ButtonText);
    SetFieldText(editor, m_nDescriptionDisplayId, m_Description);
}

bool CUDRSample::OnSelectSample() {
    SBrowseInfo request = GetFileTypeBrowseInfo(kSampleBrowseKind);
    SetBrowsePrompt(request, res::IDS_UDR_SELECT_FILES);
    SetBrowsePattern(request, u"*.SMP");
    request.extraColumnA = 0;
    request.extraColumnB = 1;
    // Stays null when there is no file subsystem; the selector is then made without a folder
    // entry.
    CFileSelectorInfo* folder = nullptr;
    if (CFileSubsystem* files = GetFileSubsystem()) folder = &files->FindDirectoryInfo(kSampleFolderKind);
    std::unique_ptr<CFileSelector> selector = MakeFileSelector(&request, u"*.SMP", folder);
    if (!selector) return false;
    // These three categories are offered for each subtype, and "mercury" or "physisorption" adds
    // one more: "mercury" ends up with 1, 5, 7 and 2. An empty or different subtype keeps just the
    // three.
    for (std::int32_t category : {1, 5, 7}) selector->AddApplicationCriteria(category);
    if (m_Subtype == CStr(u"mercury")) selector->AddApplicationCriteria(2);
    else if (m_Subtype == CStr(u"physisorption")) selector->AddApplicationCriteria(4);
    // A cancelled dialog and an empty selection both leave the earlier sample path untouched.
    if (!selector->Run() || selector->GetSelectedFiles().empty()) return false;
    // Only the first selected file counts. Just its path is stored here; the set is then told of
    // the change.
    m_SamplePath = selector->GetSelectedFiles().front();
    if (m_pSet) m_pSet->NotifyChanged();
    return true;
}

CUDRGraphBars::CUDRGraphBars(const CStr& name, CUDRControlSet* set) : CUDRControl(UDR_CONTROL_XBAR, name, 0, set) {}

// Keeps m_dLower at or below m_dUpper whatever the order of the arguments: 8 and 3 give 3 and 8.
// With no second value both ends take the first, so 5 gives 5 and 5. m_nBarCount is 2 for the
// single value and 1 for the pair, so it does not tell how many values were passed.
void CUDRGraphBars::SetBars(double first, const double* second) {
    if (!second) {
        m_dLower = first;
        m_dUpper = first;
        m_nBarCount = 2;
        return;
    }
    m_dLower = std::min(first, *second);
    m_dUpper = std::max(first, *second);
    m_nBarCount = 1;
}

CUDRNumericField::CUDRNumericField(const CStr& name, std::int32_t controlId, std::int32_t labelDisplayId,
                                   CUDRControlSet* set)
    : CUDRControl(UDR_CONTROL_NUMERIC, name, controlId, set), m_nLabelDisplayId(labelDisplayId) {}

CVHField* CUDRNumericField::CreateFields() {
    CVHEditorBase* editor = Editor();
    if (!editor) return nullptr;
    auto* field = new CUDRNumericEdit(m_nControlId, &m_dValue, GetGenericNumericDesc(kNumericDecimals),
                                          m_nLabelDisplayId, 0);
    if (m_pSet && m_pSet->GetOwner()) {
        IUDRControlOwner* owner = m_pSet->GetOwner();
        // Here the owner is captured directly and not looked up through the set, so it must
        // outlive the field.
        field->GetChangedServer().Subscribe(field, CEventServer::EV_VALUE_ACCEPTED, 0, 0, [owner](zEvent*) {
            owner->Recalculate();
            return 0;
        });
    }
    auto* added = dynamic_cast<CVHNumericEditField*>(editor->AddField(field));
    if (!added) return nullptr;
    // A minimum above the maximum stands for "no limits": with 1 and 0 no range is set, while 0
    // and 0 would allow zero alone.
    if (m_dMinimum <= m_dMaximum) added->SetRange(m_dMinimum, m_dMaximum);
    added->SetImmediateChange(true);
    return added;
}

void CUDRNumericField::RefreshDisplay(CVHEditorBase* editor) {
    if (!editor) return;
    // Only the label is refreshed. It was handed to the edit field at creation, so it is changed
    // through that field and not looked up by its own id.
    if (auto* field = dynamic_cast<CVHEditField*>(editor->FindFieldById(m_nControlId))) field->SetLabelText(m_Label);
}

CUDRSubDialog::CUDRSubDialog(const CStr& name, std::int32_t controlId, CUDRControlSet* set)
    : CUDRControl(UDR_CONTROL_SUBDIALOG, name, controlId, set) {}

CVHField* CUDRSubDialog::CreateFields() {
    CVHEditorBase* editor = Editor();
    if (!editor) return nullptr;
    auto* button = new CVHButtonField(m_nControlId);
    button->GetClickedServer().Subscribe(button, CEventServer::EV_CLICK, 0, 0,
                                         ControlHandler<CUDRSubDialog>(m_pSet, m_Name, [](CUDRSubDialog& c) {
                                             c.OnOpenSubDialog();
                                             return 1;
                                         }));
    // The window is remembered for the later click, because OnOpenSubDialog does nothing without a
    // parent.
    if (m_pSet && m_pSet->GetOwner()) m_pParentWindow = m_pSet->GetOwner()->GetParentWindow();
    return editor->AddField(button);
}

void CUDRSubDialog::RefreshDisplay(CVHEditorBase* editor) { SetFieldText(editor, m_nControlId, m_Label); }

// The user edits the nested set directly, so a copy is taken before the dialog opens and put back
// if it does not end with OK.
int CUDRSubDialog::OnOpenSubDialog() {
    if (!m_pParentWindow || !m_pNestedSet) return 0;
    CUDRControlSet& nested = *m_pNestedSet;
    const CUDRControlSet kept(nested);
    auto dialog = std::make_unique<CMessageFormDlg>(static_cast<ui::Window*>(m_pParentWindow),
                                                    static_cast<int>(res::IDD_UDR_CONTROLS), false, true);
    nested.Attach(dialog.get(), nullptr);
    if (!dialog->RunModal()) nested = kept;
    // Detaching must come before the dialog is destroyed, or the nested set would keep a pointer
    // to an editor that is gone.
    nested.Detach();
    dialog.reset();
    return 0;
}

CUDRCheckBoxField::CUDRCheckBoxField(const CStr& name, std::int32_t controlId, CUDRControlSet* set)
    : CUDRControl(UDR_CONTROL_CHECKBOX, name, controlId, set) {}

CVHField* CUDRCheckBoxField::CreateFields() {
    CVHEditorBase* editor = Editor();
    if (!editor) return nullptr;
    // The field is given the address of m_bChecked, so the same rule holds as for the text field:
    // the control has to stay in place.
    return editor->AddField(new CVHCheckField(m_nControlId, &m_bChecked));
}

CUDRListBox::CUDRListBox(const CStr& name, std::int32_t controlId, std::int32_t labelDisplayId, CUDRControlSet* set)
    : CUDRControl(UDR_CONTROL_LISTBOX, name, controlId, set), m_nLabelDisplayId(labelDisplayId) {}

CVHField* CUDRListBox::CreateFields() {
    CVHEditorBase* editor = Editor();
    if (!editor) return nullptr;
    auto* list = new CVHCheckListBoxField(m_nControlId);
    list->GetCheckedServer().Subscribe(list, CEventServer::EV_CHECK_CHANGE, 0, 0,
                                       ControlHandler<CUDRListBox>(m_pSet, m_Name, [](CUDRListBox& c) {
                                           return c.OnItemCheck();
                                       }));
    auto* added = dynamic_cast<CVHCheckListBoxField*>(editor->AddField(list));
    if (added) {
        // The list is filled in the order of m_Items, so that row i shows item i. OnItemCheck
        // relies on this when it uses the row number as an index; a sorted list would mark the
        // wrong item.
        added->ResetContent();
        for (std::size_t i = 0; i < m_Items.size(); ++i)
            added->AddItem(m_Items[i].text, static_cast<std::int32_t>(i), m_Items[i].checked != 0);
    }
    if (CVHField* label = editor->AddField(new CVHStaticField(m_nLabelDisplayId))) label->SetText(m_Label);
    return added;
}

int CUDRListBox::OnItemCheck() {
    CVHEditorBase* editor = Editor();
    if (!editor) return 0;
    auto* list = dynamic_cast<CVHCheckListBoxField*>(editor->FindFieldById(m_nControlId));
    if (!list) return 0;
    // Only the selected row is copied back, not the whole list. With no selection, or a row beyond
    // m_Items, no item changes, yet the event still counts as handled.
    const int index = list->GetCurSel();
    if (index >= 0 && index < static_cast<int>(m_Items.size()))
        m_Items[static_cast<std::size_t>(index)].checked = list->IsCheckListItemChecked(index) ? 1 : 0;
    return 1;
}

// The last of the four ids, that of the model list, also serves as the control's own id.
CUDRDFTModel::CUDRDFTModel(const CStr& name, const std::int32_t (&modelIds)[4], CUDRControlSet* set)
    : CUDRControl(UDR_CONTROL_DFT_MODEL, name, modelIds[3], set), m_ModelIds{modelIds[0], modelIds[1], modelIds[2], modelIds[3]} {}

// Members are copied by name, so a new one must be added here and in operator=. m_pModelField is
// left out because it belongs to the fields made for the other control.
CUDRDFTModel::CUDRDFTModel(const CUDRDFTModel& other)
    : CUDRControl(other), CModelSpecChangeNotify(other), m_ModelIds{other.m_ModelIds[0], other.m_ModelIds[1], other.m_ModelIds[2],
                                                                   other.m_ModelIds[3]},
      m_nReserved(other.m_nReserved), m_ModelSpec(other.m_ModelSpec), m_SampleControlName(other.m_SampleControlName),
      m_dRhoMin(other.m_dRhoMin), m_ModelPressures(other.m_ModelPressures), m_ModelPoreWidths(other.m_ModelPoreWidths),
      m_ModelKernel(other.m_ModelKernel) {}

CUDRDFTModel& CUDRDFTModel::operator=(const CUDRDFTModel& other) {
    if (this == &other) return *this;
    CUDRControl::operator=(other);
    std::copy(std::begin(other.m_ModelIds), std::end(other.m_ModelIds), std::begin(m_ModelIds));
    m_nReserved = other.m_nReserved;
    m_ModelSpec = other.m_ModelSpec;
    m_SampleControlName = other.m_SampleControlName;
    m_dRhoMin = other.m_dRhoMin;
    m_ModelPressures = other.m_ModelPressures;
    m_ModelPoreWidths = other.m_ModelPoreWidths;
    m_ModelKernel = other.m_ModelKernel;
    // The old pointer no longer fits the ids and model taken over. RefreshDisplay returns early
    // until CreateFields sets it again.
    m_pModelField = nullptr;
    return *this;
}

CUDRDFTModel::~CUDRDFTModel() = default;

// Null is the normal result here as well, since the model group consists of several fields and has
// no main one; callers cannot take it as a failure. Passing this makes OnModelSpecChanged the
// receiver of model changes.
CVHField* CUDRDFTModel::CreateFields() {
    CVHEditorBase* editor = Editor();
    if (!editor) return nullptr;
    // Ids {0, geometry list, its label, model list}: no type list, every model kind offered.
    m_pModelField = m_ModelSpec.AddEditor(*editor, m_ModelIds[0], m_ModelIds[1], m_ModelIds[2], m_ModelIds[3], this,
                                          m_ModelIds[0] != 0, false);
    return nullptr;
}

void CUDRDFTModel::RefreshDisplay(CVHEditorBase* editor) {
    // The group belongs to the editor the set is bound to; another editor holds none of it.
    if (!editor || editor != Editor() || !m_pModelField || m_SampleControlName.IsEmpty() || !m_pSet) return;
    // The model takes its temperature and gas from the sample control named in
    // m_SampleControlName; a name that belongs to another type of control ends the refresh.
    const auto* sample = dynamic_cast<const CUDRSample*>(m_pSet->FindControl(m_SampleControlName));
    if (!sample) return;
    const auto temperature = sample->m_Numbers.find("average temperature");
    const auto gas = sample->m_Texts.find("analysis gas");
    // Entries the sample lacks are replaced by 0.0 and an empty gas name, so values from a
    // previous sample do not linger in the model field.
    m_pModelField->SetAdsorptive(1, temperature != sample->m_Numbers.end() ? temperature->second : 0.0,
                                 gas != sample->m_Texts.end() ? gas->second : CStr());
}

void CUDRDFTModel::OnModelSpecChanged() {
    // Everything is cleared first, so a model that is not in the list, has no file or cannot be
    // loaded leaves empty arrays and not the numbers of the previous model.
    m_ModelPressures.clear();
    m_ModelPoreWidths.clear();
    m_ModelKernel.clear();
    m_dRhoMin = 0.0;
    const CDFTModelList& models = CDFTModelList::Instance();
    const int index = models.Find(m_ModelSpec);
    if (index >= 0 && models[static_cast<std::size_t>(index)] && !models[static_cast<std::size_t>(index)]->m_modelFile.IsEmpty()) {
        const CDFTModelSpec& entry = *models[static_cast<std::size_t>(index)];
        m_ModelSpec = entry;
        // The model object lives only inside this block, so its pressures, grid and kernel are
        // copied into the control's own vectors.
        const CDFTModel model(entry.m_modelFile);
        if (!model.IsValid()) return;
        m_dRhoMin = model.GetRhoMin();
        m_ModelPressures.assign(model.GetPressures().begin(), model.GetPressures().end());
        m_ModelPoreWidths.assign(model.GetGrid().begin(), model.GetGrid().end());
        const CNumMatrix& kernel = model.GetKernel();
        m_ModelKernel.reserve(kernel.GetRowCount());
        // Each kernel row becomes one vector cut to the column count: a kernel of 2 rows and 3
        // columns gives two vectors of three values.
        for (std::uint32_t row = 0; row < kernel.GetRowCount(); ++row)
            m_ModelKernel.emplace_back(kernel[row].begin(), kernel[row].begin() + kernel.GetColumnCount());
    }
    if (CVHEditorBase* editor = Editor()) editor->SetModified(true);
    // The vectors are complete by now, so the recalculation sees the new model. It also runs when
    // the model was not found, with the vectors empty.
    if (m_pSet && m_pSet->GetOwner()) m_pSet->GetOwner()->Recalculate();
}
