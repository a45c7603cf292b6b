/*
 * Owns at most one dlopen handle: loading, move assignment and destruction release the current one
 * through Unload, and a move leaves its source with none.
 */
#include "platform/sys/Library.h"

#include <dlfcn.h>

#include <utility>

namespace sys {

Library::~Library() { Unload(); }

Library::Library(Library&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), error_(std::move(other.error_)) {}

Library& Library::operator=(Library&& other) noexcept {
    if (this != &other) {
        Unload();
        handle_ = std::exchange(other.handle_, nullptr);
        error_ = std::move(other.error_);
    }
    return *this;
}

bool Library::Load(const std::string& utf8Path) {
    Unload();
    // RTLD_NOW resolves functions at load, so a missing one fails here instead of at its first
    // call.
    handle_ = dlopen(utf8Path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error_ = why ? why : "unknown error";
        return false;
    }
    error_.clear();
    return true;
}

void Library::Unload() {
    if (handle_) {
        dlclose(handle_);
        handle_ = nullptr;
    }
}

void* Library::Symbol(const char* name) const {
    return handle_ ? dlsym(handle_, name) : nullptr;
}

} // namespace sys
