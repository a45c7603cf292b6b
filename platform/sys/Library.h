#pragma once
// A shared library loaded at run time, in place of LoadLibrary/GetProcAddress.

#include <string>

namespace sys {

class Library {
public:
    Library() = default;
    explicit Library(const std::string& utf8Path) { Load(utf8Path); }
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    Library(Library&& other) noexcept;
    Library& operator=(Library&& other) noexcept;

    // False when the library cannot be loaded; Error() then says why.
    bool Load(const std::string& utf8Path);
    void Unload();
    bool IsLoaded() const { return handle_ != nullptr; }
    // Null when the library is not loaded or has no such symbol.
    void* Symbol(const char* name) const;
    const std::string& Error() const { return error_; }

private:
    void* handle_ = nullptr;
    std::string error_;
};

} // namespace sys
