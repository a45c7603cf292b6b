/*
 * Turns drawn canvases into the pages of a PDF file through a library loaded at run time. The
 * constructor loads it and fixes the canvas size; then, for each page, the caller takes a canvas
 * with GetCanvasDC, draws on it and adds it with AddFirstPage or AddNextPage, and SaveToFile comes
 * last. Without a usable library the page steps quietly give null or false, and only saving shows
 * a message. The library's folder is one setting for the whole program, read by both the presence
 * check and the constructor.
 */
#include "report/model/CReportPdfExport.h"

#include "datafiles/FileWriteFailure.h"
#include "foundation/CFileSpec.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "platform/kits/PdfLibrary.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/DC.h"
#include "platform/ui/Window.h"
#include "resources/ids/ReportModel.h"

#include <boost/format.hpp>

#include <array>
#include <cerrno>
#include <filesystem>
#include <utility>

namespace {

// The options value the library is handed with every page.
constexpr int kPdfPageOptions = 3;

// The library's error codes in the order of their messages (the first is IDS_PDF_ERROR_FIRST).
constexpr std::array<int, 24> kPdfErrorCodes = {0,   101, 102, 103, 104, 201, 202, 301, 302, 303, 401, 402,
                                               403, 404, 405, 406, 407, 408, 409, 410, 411, 412, 501, 999};

// The library's code of a save whose file could not be written.
constexpr int kPdfWriteFailed = 302;

// Empty: the program's folder.
std::string& PdfLibraryFolderOverride() {
    // Returned by reference, so that ScopedPdfLibraryFolder can exchange the value in place.
    static std::string folder;
    return folder;
}

std::string PdfLibraryFolder() {
    const std::string& folder = PdfLibraryFolderOverride();
    if (folder.empty()) return sys::ProgramFolder();
    // The file name is appended directly, so "/opt/pdf" becomes "/opt/pdf/" first.
    return folder.back() == '/' ? folder : folder + '/';
}

std::string PdfLibraryPath() { return PdfLibraryFolder() + kits::PdfLibraryFileName(); }

ui::Window* PdfMessageOwner() { return ui::FromHandle(ui::Application::Instance().GetMainWindow()); }

} // namespace

CStr GetPdfLibraryName() { return CStr::FromUtf8(kits::PdfLibraryFileName()); }

bool IsPdfLibraryPresent() {
    std::error_code error;
    // With the error argument, a file that is missing or cannot be examined gives false instead of
    // an exception.
    return std::filesystem::is_regular_file(PdfLibraryPath(), error);
}

// Keeps the folder it replaces and puts it back at the end, so nested scopes must end in reverse
// order. An export reads the folder only while it is constructed; one made earlier keeps its
// library.
ScopedPdfLibraryFolder::ScopedPdfLibraryFolder(std::string utf8Folder)
    : m_previous(std::exchange(PdfLibraryFolderOverride(), std::move(utf8Folder))) {}
ScopedPdfLibraryFolder::~ScopedPdfLibraryFolder() { PdfLibraryFolderOverride() = std::move(m_previous); }

SPdfCanvasSize CReportPdfExport::ComputeCanvasSize(int dpiX, int dpiY, double scaleX, double scaleY) {
    // The negated tests also catch NaN, and one bad scale resets both, so the page keeps its
    // proportions.
    if (!(scaleX > 0.0) || !(scaleY > 0.0)) scaleX = scaleY = 1.0;
    // At 144 dpi and scale 1.5 the width is 144 * 8.27 / 1.5 = 793.92, cut to 793 by the cast; 96
    // dpi at scale 1 gives the same.
    const float w = static_cast<float>(dpiX) * 8.27f / static_cast<float>(scaleX);
    const float h = static_cast<float>(dpiY) * 11.7f / static_cast<float>(scaleY);
    return {static_cast<int>(w), static_cast<int>(h)};
}

unsigned CReportPdfExport::MessageForErrorCode(int code) {
    // The position in the table is the offset of the message id: code 302 at index 8 gives
    // IDS_PDF_ERROR_FIRST + 8. The order of the codes must therefore match that of the string
    // resources. Code 0 has an entry too, so it gives the first id and not the 0 that means no
    // message.
    for (std::size_t i = 0; i < kPdfErrorCodes.size(); ++i)
        if (kPdfErrorCodes[i] == code) return res::IDS_PDF_ERROR_FIRST + static_cast<unsigned>(i);
    return 0;
}

CReportPdfExport::CReportPdfExport() : m_library(std::make_unique<kits::PdfLibrary>(PdfLibraryPath())) {
    const kits::ScreenPdfMetrics screen = kits::GetScreenPdfMetrics();
    m_resolution = screen.dpiX;
    m_resolutionY = screen.dpiY;
    m_canvas = ComputeCanvasSize(screen.dpiX, screen.dpiY, screen.scaleX, screen.scaleY);
}

CReportPdfExport::~CReportPdfExport() = default;

bool CReportPdfExport::IsUsable() const { return m_library->IsUsable(); }

ui::DC* CReportPdfExport::GetCanvasDC() {
    if (!IsUsable()) return nullptr;
    ui::DeviceCaps caps;
    caps.logPixelsX = m_resolution;
    caps.logPixelsY = m_resolutionY;
    return m_library->GetCanvasDC(m_canvas.width, m_canvas.height, caps);
}

bool CReportPdfExport::AddFirstPage() {
    if (!IsUsable()) return false;
    // Only the horizontal resolution goes to the library; the vertical one is used just for the
    // canvas.
    if (m_library->LoadFromCanvas(static_cast<double>(m_resolution), kPdfPageOptions)) return true;
    ReportLastError();
    return false;
}

bool CReportPdfExport::AddNextPage() {
    if (!IsUsable()) return false;
    if (m_library->NewPageFromCanvas(static_cast<double>(m_resolution), kPdfPageOptions)) return true;
    ReportLastError();
    return false;
}

bool CReportPdfExport::SaveToFile(const CStr& path) {
    if (!IsUsable()) {
        ShowMessage(CStr(FormatFromResource(res::IDS_PDF_LIBRARY_MISSING) % GetPdfLibraryName()), PdfMessageOwner(), 2);
        return false;
    }
    for (;;) {
        // Cleared before each try, so that a value left by some earlier call is not taken for the
        // cause of this failure.
        errno = 0;
        if (m_library->SaveToFile(path.Str())) {
            LogInformation(CStr(FormatFromResource(res::IDS_PDF_SAVED) % path), 2);
            return true;
        }
        // A write that failed for a cause the user can act on is told by it, with a retry where
        // one can help; the library's other failures by their own texts.
        const int error = errno;
        if (m_library->LastErrorCode() != kPdfWriteFailed || ClassifyFileWriteError(error) == EFileWriteFailure::kOther) break;
        // True goes round the loop to save again; false ends without a log entry, as the user has
        // already been told.
        if (!TellFileWriteFailure(error, CFileSpec(path), PdfMessageOwner())) return false;
    }
    ReportLastError();
    return false;
}

void CReportPdfExport::ReportLastError() {
    const unsigned id = MessageForErrorCode(m_library->LastErrorCode());
    // A code outside the table is passed over in silence, as is a message whose string resource is
    // empty.
    if (id == 0) return;
    CStr text;
    text.LoadString(id);
    if (!text.IsEmpty()) LogInformation(text, 2);
}
