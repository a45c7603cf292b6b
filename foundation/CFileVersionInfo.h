#pragma once
// The version information of a program file: version numbers and named strings for the window
// title and the about box.

#include <cstdint>
#include <memory>

class CStr;

class CFileVersionInfo {
public:
    // The fixed block's signature of a file that has version information.
    static constexpr std::uint32_t kSignature = 0xFEEF04BD;

    CFileVersionInfo();
    virtual ~CFileVersionInfo();
    CFileVersionInfo(const CFileVersionInfo&) = delete;
    CFileVersionInfo& operator=(const CFileVersionInfo&) = delete;

    // `module` null is the program itself, the only module that carries version information
    // here. Returns whether the object is valid afterwards.
    bool LoadFromModule(const void* module = nullptr);
    bool Load(const CStr& fileName);
    // Whether a translation table was found.
    bool LoadTranslations();
    void Reset();

    bool IsValid() const { return m_bValid; }
    std::uint32_t GetFileVersionMS() const { return m_FileVersionMS; }
    std::uint32_t GetFileVersionLS() const { return m_FileVersionLS; }
    std::uint32_t GetProductVersionMS() const { return m_ProductVersionMS; }
    std::uint32_t GetProductVersionLS() const { return m_ProductVersionLS; }
    int GetTranslationCount() const { return m_nTranslations; }

    // 0 when the object is not valid, the name is null, a buffer is given with a size below 1,
    // or the value is missing. With a buffer, copies at most size - 1 characters and a zero and
    // returns nonzero; without one, returns 1 when the value exists.
    int GetString(const char16_t* name, char16_t* buffer, int size) const;
    // By index: 0 "Comments", 1 "CompanyName", 2 "FileDescription", 3 "FileVersion",
    // 4 "InternalName", 5 "LegalCopyright", 6 "LegalTrademarks", 7 "OriginalFilename",
    // 8 "PrivateBuild", 9 "ProductName", 10 "ProductVersion", 11 "SpecialBuild",
    // 12 "OLESelfRegister"; any other index returns 0.
    int GetStandardString(int index, char16_t* buffer, int size) const;

private:
    struct Block;

    std::uint32_t m_FileVersionMS = 0;
    std::uint32_t m_FileVersionLS = 0;
    std::uint32_t m_ProductVersionMS = 0;
    std::uint32_t m_ProductVersionLS = 0;
    std::unique_ptr<Block> m_pBlock;  // the whole version information, owned
    int m_nTranslation = 0;           // the translation in use
    int m_nTranslations = 0;
    bool m_bValid = false;
};
