// The user's ways into a sample's imported pore data: a file, the clipboard, the list's dialog
// and the interactive report editors' two commands.

#include "foundation/CFileSpec.h"
#include "foundation/LogDispatch.h"
#include "platform/sys/CodePage.h"
#include "platform/ui/Clipboard.h"
#include "reporttypes/mesopore/editors/CImportedDataDialog.h"
#include "reporttypes/mesopore/imported/ImportedPoreData.h"
#include "reporttypebase/CInteractiveReport.h"
#include "reporttypebase/GADList.h"
#include "reporttypebase/IGADSample.h"
#include "editor/views/CVHFormView.h"
#include "reporttypes/surface/editors/SurfaceEditorFiles.h"
#include "resources/ids/ImportedPoreData.h"
#include "resources/ids/LegacyImport.h"
#include "sample/CImportedPoreDataSet.h"
#include "sample/CReportOptionsSubset.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr std::int32_t kDocumentFolder = 1;
constexpr std::int32_t kOpenBrowse = 1;

// ImportFromStream leaves the report empty when every set went in, and then no message appears.
void ShowImportReport(const CStr& report, ui::Window* parent) {
    if (!report.IsEmpty()) ShowMessage(report, parent);
}

// The list of the sample whose isotherm the editor shows; null without one.
CImportedPoreDataSetList* EditorPoreData(CInteractiveReport& editor) {
    // Only the first data set of the editor's list is looked at, and its sample decides which
    // imported data the commands work on.
    const std::shared_ptr<GADList>& list = editor.GetDataSets();
    if (!list || list->GetCount() == 0) return nullptr;
    IGADSample* sample = list->GetAt(0).GetSample();
    if (!sample) return nullptr;
    // The sample hands its sections out read-only; the editor edits its own sample's options.
    auto* options = const_cast<CReportOptionsSubset*>(
        dynamic_cast<const CReportOptionsSubset*>(sample->GetReportOptionsSection()));
    // The pointer leads into the sample's own options, so it must not be deleted or kept beyond
    // them. A section of another type makes the cast null, and the answer is null too.
    return options ? &options->GetImportedPoreData() : nullptr;
}

} // namespace

bool ImportFromFile(CImportedPoreDataSetList& list, ui::Window* parent) {
    const CFileSpec file = surface_editors::ChooseSurfaceFile(kDocumentFolder, CStr(u"*.TXT"),
                                                              res::IDS_PORE_IMPORT_FILE_TITLE, kOpenBrowse);
    if (file.GetFullPath().IsEmpty()) return false;
    // Binary mode keeps line ends untranslated. ImportDataSet counts bytes and seeks to those
    // counts, so the characters read must match the stream's offsets.
    std::ifstream in(std::filesystem::path(file.GetFullPath().Str()), std::ios::in | std::ios::binary);
    CStr report;
    const int imported = ImportFromStream(list, in, report, file.GetFullPath());
    ShowImportReport(report, parent);
    return imported > 0;
}

bool ImportFromClipboard(CImportedPoreDataSetList& list, ui::Window* parent) {
    const std::u16string text = ui::GetClipboardText();
    // New sets are appended, so those of this paste have the indexes from `before` up to the size
    // found afterwards.
    const std::size_t before = list.GetSize();
    CStr report;
    int imported = 0;
    if (text.empty()) {
        report = CStr(res::IDS_PORE_IMPORT_NO_TEXT);
    } else {
        // The parser compares single Windows-1252 bytes for Å, µ and ³, so the UTF-16 text is
        // narrowed first.
        std::istringstream in(sys::Utf16ToAnsi(text), std::ios::in | std::ios::binary);
        imported = ImportFromStream(list, in, report, CStr(res::IDS_ITI_CLIPBOARD));
    }
    ShowImportReport(report, parent);
    // Only the sets this paste added are renamed.
    const std::size_t after = list.GetSize();
    // Only the first added set's name is tested, and the shared ending "trusion" matches both
    // intrusion and extrusion. The size comparison makes sure that index exists.
    if (imported > 0 && after > before &&
        list.GetImportedPoreDistribution(before).m_name.Str().find(u"trusion for Cycle") != std::u16string::npos) {
        CPoreDataPrefixDialog dialog(parent);
        if (dialog.RunModal()) {
            // Every added set gets the prefix, whatever its own name: "A" turns "Intrusion for
            // Cycle 1" into "A : Intrusion for Cycle 1".
            for (std::size_t i = before; i < after; ++i)
                list.Rename(i, dialog.GetPrefix() + CStr(u" : ") + list.GetImportedPoreDistribution(i).m_name);
        }
    }
    return imported > 0;
}

bool EditInDialog(CImportedPoreDataSetList& list, ui::Window* parent) {
    CImportedDataDialog dialog(list, parent);
    // Tracking has to begin before the dialog runs, so that Cancel can restore the list as it was
    // before any edit.
    dialog.TrackDataContainer(list);
    dialog.RunModal();
    return !dialog.IsCancelled();
}

void InstallImportedPoreDataCommands() {
    // The handler answers false for a sample without a list and for other commands; otherwise it
    // passes on whether a set was added or the dialog was kept.
    CInteractiveReport::SetPoreDataCommand([](CInteractiveReport& editor, unsigned command) {
        CImportedPoreDataSetList* sets = EditorPoreData(editor);
        if (!sets) return false;
        // An editor without a host gives a null parent, which is handed on to the dialogs and
        // messages.
        ui::Window* parent = editor.GetHost() ? editor.GetHost()->GetWindow() : nullptr;
        if (command == CInteractiveReport::kCmdImportPoreData) return ImportFromClipboard(*sets, parent);
        if (command == CInteractiveReport::kCmdEditImported) return EditInDialog(*sets, parent);
        return false;
    });
}
