/*
 * Fills the about box from the version data of the running program's file. One read of that data
 * serves the caption and the text fields, each looked up by its name, and the icon is borrowed
 * from the main window. Without version data the texts come out empty and the dialog still opens
 * its fields through the base class.
 */
#include "app/mainframe/CAboutDlg.h"

#include "foundation/MessageFormat.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/VersionInfo.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

#include <boost/format.hpp>

namespace {
constexpr unsigned kAboutTitleId = 2565;  // (product name)
constexpr std::size_t kAboutTextLimit = 255;

// A named text of the version data, cut to what the dialog's buffers held; empty when missing.
CStr AboutVersionText(const std::optional<sys::VersionResource>& version, const char* name) {
    if (!version) return {};
    for (const auto& [key, value] : version->strings)
        if (key == name) {
            // The limit counts units of the converted text, not UTF-8 bytes: a value of 300 units
            // keeps its first 255.
            CStr text = CStr::FromUtf8(value);
            return text.GetLength() > static_cast<int>(kAboutTextLimit) ? text.Left(static_cast<int>(kAboutTextLimit)) : text;
        }
    return {};
}

CStr AboutFormat(unsigned id, const CStr& argument) {
    boost::wformat f = FormatFromResource(id);
    // Boost.Format throws by default when placeholders and arguments don't match; with the error
    // bits cleared, a resource text without a placeholder can't raise an exception here.
    f.exceptions(boost::io::no_error_bits);
    return CStr(f % argument);
}
} // namespace

CAboutDlg::CAboutDlg(ui::Window* owner) : CVHFormDialog(owner, kTemplateId) {}

bool CAboutDlg::AttachFields() {
    const auto version = sys::ReadVersionResource(sys::ProgramFolder() + sys::ProgramBaseName());
    const CStr product = AboutVersionText(version, "ProductName");
    SetWindowText(AboutFormat(kAboutTitleId, product).Str());
    const auto set = [this](int id, const CStr& text) {
        // An id the template lacks is skipped, so the remaining fields are still filled.
        if (ui::Window* control = GetDlgItem(id)) control->SetWindowText(text.Str());
    };
    set(IDC_PRODUCT, product);
    set(IDC_COMPANY, AboutVersionText(version, "CompanyName"));
    // "%d" of the revision prints the text as it stands.
    set(IDC_VERSION, CStr(AboutVersionText(version, "ProductVersion").Str() + u"  (" +
                          CStr::FromUtf8(sys::SourceRevision()).Str() + u")"));
    set(IDC_COPYRIGHT, AboutVersionText(version, "LegalCopyright"));
    set(IDC_TRADEMARKS, AboutVersionText(version, "LegalTrademarks"));
    if (ui::Window* main = ui::FromHandle(ui::Application::Instance().GetMainWindow()))
        if (ui::Window* icon = GetDlgItem(IDC_ICON))
            icon->SendMessage(ui::STM_SETIMAGE, ui::IMAGE_ICON, main->SendMessage(ui::WM_GETICON, ui::ICON_BIG));
    return CVHFormDialog::AttachFields();
}
