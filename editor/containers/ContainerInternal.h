#pragma once
// Texts and helpers shared by the container's files; not for use outside editor/containers.

#include "datafiles/CCoordSubset.h"
#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"
#include "foundation/MessageFormat.h"
#include "foundation/NMeta.h"
#include "platform/ui/Window.h"

#include <boost/format.hpp>

#include <functional>
#include <memory>
#include <typeinfo>

namespace container_detail {

constexpr unsigned kTextAccept = 1716;
constexpr unsigned kTextSave = 1717;
constexpr unsigned kTextSaveAs = 1718;
constexpr unsigned kTextClosePane = 1719;
constexpr unsigned kTextClose = 1720;
constexpr unsigned kTextReport = 1734;
constexpr unsigned kTextFirstView = 1722;
constexpr unsigned kTextSecondView = 1721;
constexpr unsigned kAskSaveChanges = 1710;   // (title)
constexpr unsigned kFieldErrors = 1711;
constexpr unsigned kAskDiscardErrors = 1712;
constexpr unsigned kTemplateTitle = 1850;
constexpr unsigned kShareRefusedErrors = 2075;  // (title)
constexpr unsigned kAskSaveForShare = 2076;     // (title)
constexpr unsigned kAnalysisSuffix = 2161;
constexpr unsigned kOtherApplication = 2391;   // (application)
constexpr unsigned kFolderMissing = 2646;      // (path)
constexpr unsigned kNotWritable = 2647;        // (path)
constexpr unsigned kUntitledTitle = 2927;      // (number)
constexpr unsigned kTypeNotChangeable = 3662;  // (file name, user)
constexpr unsigned kAuditFailed = 3663;        // (file name, user)
constexpr unsigned kAuditHeader = 3669;        // (user)

constexpr std::int16_t kApplicationName = 0;
constexpr std::int16_t kCreatingApplication = 8;
constexpr unsigned kStatusBarStyle = 0x54000007;

inline CStr Format1(unsigned id, const CStr& a) {
    boost::wformat f = FormatFromResource(id);
    f.exceptions(boost::io::no_error_bits);
    f % a;
    return CStr(f);
}

inline CStr Format2(unsigned id, const CStr& a, const CStr& b) {
    boost::wformat f = FormatFromResource(id);
    f.exceptions(boost::io::no_error_bits);
    f % a % b;
    return CStr(f);
}

inline bool HasExtension(const CFileSpec& file, const char16_t* extension) {
    return file.GetExtensionWithoutDot().CompareNoCaseText(extension) == 0;
}

inline bool IsKrxFile(const CFileSpec& file) { return HasExtension(file, u"KRX") || HasExtension(file, u"KRX-412"); }

inline int ShowState(const ui::Window& window) {
    ui::WindowPlacement placement;
    return window.GetWindowPlacement(placement) ? placement.showCommand : ui::SW_SHOWNORMAL;
}
inline bool IsMinimised(const ui::Window& window) { return ui::IsIconic(window.GetHandle()); }
inline bool IsMaximised(const ui::Window& window) { return ui::IsZoomed(window.GetHandle()); }

// A tree of the object, or none when its type has no member table.
inline std::unique_ptr<NMeta::STypeValue> DescribeData(const CDataContainer& data) {
    try {
        // Member tables reach members from the whole object, not from its data-container base.
        return std::make_unique<NMeta::STypeValue>(DescribeObject(dynamic_cast<const void*>(&data), typeid(data)));
    } catch (const std::bad_function_call&) {
        return nullptr;
    }
}

} // namespace container_detail
