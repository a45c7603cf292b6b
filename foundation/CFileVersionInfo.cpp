/*
 * Reads the version numbers and named strings of a program file and answers queries from the copy
 * it holds. Load resolves the path, packs the numbers and keeps the whole resource in the block.
 * LoadTranslations comes after it, because its count decides which language and code page
 * GetString asks for. LoadFromModule runs both steps, and both loaders start with Reset, so a
 * failed load leaves nothing of the previous file.
 */
#include "foundation/CFileVersionInfo.h"

#include "foundation/CStr.h"
#include "platform/sys/CodePage.h"
#include "platform/sys/PathMapping.h"
#include "platform/sys/VersionInfo.h"

#include <algorithm>
#include <cstdio>

struct CFileVersionInfo::Block {
    sys::VersionResource resource;
};

namespace {

// The position is the index callers pass to GetStandardString, so a new name goes at the end.
constexpr const char16_t* kStandardNames[] = {
    u"Comments",        u"CompanyName",  u"FileDescription", u"FileVersion", u"InternalName",
    u"LegalCopyright",  u"LegalTrademarks", u"OriginalFilename", u"PrivateBuild", u"ProductName",
    u"ProductVersion",  u"SpecialBuild", u"OLESelfRegister"};

std::uint32_t High(const std::array<std::uint16_t, 4>& v) { return (std::uint32_t{v[0]} << 16) | v[1]; }
std::uint32_t Low(const std::array<std::uint16_t, 4>& v) { return (std::uint32_t{v[2]} << 16) | v[3]; }

} // namespace

CFileVersionInfo::CFileVersionInfo() = default;

// Defined here, where Block is complete, because unique_ptr must be able to delete it.
CFileVersionInfo::~CFileVersionInfo() { Reset(); }

void CFileVersionInfo::Reset() {
    m_FileVersionMS = m_FileVersionLS = m_ProductVersionMS = m_ProductVersionLS = 0;
    m_pBlock.reset();
    m_nTranslation = 0;
    m_nTranslations = 0;
    m_bValid = false;
}

bool CFileVersionInfo::LoadFromModule(const void* module) {
    Reset();
    if (module != nullptr) return false;  // no other module carries version information here
    // A resource whose language and code page are both 0 counts as having no translation, so it
    // ends up invalid here though Load alone accepts it.
    if (!Load(CStr::FromUtf8("/proc/self/exe")) || !LoadTranslations()) Reset();
    return m_bValid;
}

bool CFileVersionInfo::Load(const CStr& fileName) {
    Reset();
    auto resource = sys::ReadVersionResource(sys::ResolvePath(fileName.ToUtf8()));
    if (!resource) return false;
    m_pBlock = std::make_unique<Block>(Block{std::move(*resource)});
    const auto& r = m_pBlock->resource;
    m_FileVersionMS = High(r.fileVersion);
    m_FileVersionLS = Low(r.fileVersion);
    m_ProductVersionMS = High(r.productVersion);
    m_ProductVersionLS = Low(r.productVersion);
    m_bValid = true;  // the build's block always carries kSignature
    return m_bValid;
}

bool CFileVersionInfo::LoadTranslations() {
    if (!m_bValid || !m_pBlock) return false;
    m_nTranslations = m_pBlock->resource.language || m_pBlock->resource.codePage ? 1 : 0;
    return m_nTranslations > 0;
}

int CFileVersionInfo::GetString(const char16_t* name, char16_t* buffer, int size) const {
    if (!m_bValid || !m_pBlock || name == nullptr || (buffer != nullptr && size < 1)) return 0;
    const auto& r = m_pBlock->resource;
    // Strings belong to one translation; without a table the query names language and code page 0.
    const std::uint16_t language = m_nTranslations > 0 ? r.language : 0;
    const std::uint16_t codePage = m_nTranslations > 0 ? r.codePage : 0;
    // After Load without LoadTranslations the query is 0 and 0, so a resource with language 1033
    // gives no strings.
    if (language != r.language || codePage != r.codePage) return 0;

    const std::string wanted = sys::Utf16ToUtf8(name);
    const auto it = std::find_if(r.strings.begin(), r.strings.end(), [&](const auto& entry) {
        return sys::NamesEqualNoCase(entry.first, wanted);
    });
    if (it == r.strings.end()) return 0;
    if (buffer == nullptr) return 1;
    const std::u16string value = sys::Utf8ToUtf16(it->second);
    // One place is kept for the zero: size 5 cuts "1.2.34" to "1.2.", and the result is still 1.
    const std::size_t n = std::min(value.size(), static_cast<std::size_t>(size - 1));
    std::copy_n(value.begin(), n, buffer);
    buffer[n] = u'\0';
    return 1;
}

int CFileVersionInfo::GetStandardString(int index, char16_t* buffer, int size) const {
    if (index < 0 || index >= static_cast<int>(std::size(kStandardNames))) return 0;
    return GetString(kStandardNames[index], buffer, size);
}
