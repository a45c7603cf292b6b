// The script guards' descriptors: what the program holds open (its standard output and error,
// its files, sockets and pipes) is not the script's to close or replace, and the standard
// descriptors 0 to 2 are put back after a job where a script changed them anyway.

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "udr/ScriptGuardsParts.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace udr::guards {

namespace {

struct SHeldDescriptor {
    int fd = -1;
    dev_t device = 0;
    ino_t inode = 0;
};

struct SStandardDescriptor {
    bool open = false;
    dev_t device = 0;
    ino_t inode = 0;
    int flags = 0;   // FD_CLOEXEC
    int copy = -1;   // a descriptor of the same open file, kept for the program's run
};

struct SDescriptorState {
    SOriginal close;
    SOriginal closeRange;
    SOriginal dup2;
    SOriginal open;
    // Open when the running job started, by number.
    std::vector<SHeldDescriptor> held;
    SStandardDescriptor standard[3];
};

SDescriptorState& Descriptors() {
    static SDescriptorState state;
    return state;
}

bool SameFile(int fd, dev_t device, ino_t inode) {
    struct stat now {};
    return ::fstat(fd, &now) == 0 && now.st_dev == device && now.st_ino == inode;
}

// Whether `fd` is still the descriptor that was open when the job started (a number the program
// closed since and the script opened again is the script's).
bool IsHeld(long fd) {
    const std::vector<SHeldDescriptor>& held = Descriptors().held;
    const auto found = std::lower_bound(held.begin(), held.end(), fd, [](const SHeldDescriptor& d, long n) { return d.fd < n; });
    return found != held.end() && found->fd == fd && SameFile(found->fd, found->device, found->inode);
}

// The argument at `index`, or by its keyword; null when neither was given (borrowed).
PyObject* Argument(PyObject* args, PyObject* kwargs, Py_ssize_t index, const char* keyword) {
    if (PyTuple_Check(args) && PyTuple_GET_SIZE(args) > index) return PyTuple_GET_ITEM(args, index);
    return kwargs ? PyDict_GetItemString(kwargs, keyword) : nullptr;
}

// A descriptor number as os's functions take it (an int, or an object with __index__); open()
// takes an int alone as one.
bool IntegerArgument(PyObject* args, PyObject* kwargs, Py_ssize_t index, const char* keyword, long& value, bool intOnly = false) {
    PyObject* argument = Argument(args, kwargs, index, keyword);
    if (!argument || !(intOnly ? PyLong_Check(argument) : PyIndex_Check(argument))) return false;
    value = PyLong_AsLong(argument);
    if (value == -1 && PyErr_Occurred()) {
        PyErr_Clear();
        return false;
    }
    return true;
}

constexpr char kHeldByTheProgram[] =
    "the program holds the descriptors that were open before the script and would lose them (its output, files or "
    "connections). A script closes only the descriptors it opened.";

PyObject* RefuseDescriptor(const char* what, long fd) {
    const std::string text = std::string(what) + " of descriptor " + std::to_string(fd) + ", which was open before the script,";
    return RefuseChange(text.c_str(), kHeldByTheProgram);
}

PyObject* GuardedClose(PyObject* self, PyObject* args, PyObject* kwargs) {
    long fd = -1;
    if (InProgram() && IntegerArgument(args, kwargs, 0, "fd", fd) && IsHeld(fd)) return RefuseDescriptor("os.close", fd);
    return CallOriginal(Descriptors().close, self, args, kwargs);
}

PyObject* GuardedCloseRange(PyObject* self, PyObject* args, PyObject* kwargs) {
    long low = -1, high = -1;
    if (InProgram() && IntegerArgument(args, kwargs, 0, "fd_low", low) && IntegerArgument(args, kwargs, 1, "fd_high", high)) {
        for (const SHeldDescriptor& held : Descriptors().held)
            if (held.fd >= low && held.fd < high && IsHeld(held.fd))
                return RefuseChange("os.closerange over descriptors that were open before the script", kHeldByTheProgram);
    }
    return CallOriginal(Descriptors().closeRange, self, args, kwargs);
}

PyObject* GuardedDup2(PyObject* self, PyObject* args, PyObject* kwargs) {
    long fd = -1, target = -1;
    if (InProgram() && IntegerArgument(args, kwargs, 1, "fd2", target) && IsHeld(target) &&
        !(IntegerArgument(args, kwargs, 0, "fd", fd) && fd == target)) {
        const std::string what = "os.dup2 over descriptor " + std::to_string(target) + ", which was open before the script,";
        return RefuseChange(what.c_str(), kHeldByTheProgram);
    }
    return CallOriginal(Descriptors().dup2, self, args, kwargs);
}

// open() of a descriptor number closes it with the file object unless closefd is false.
PyObject* GuardedOpen(PyObject* self, PyObject* args, PyObject* kwargs) {
    long fd = -1;
    if (InProgram() && IntegerArgument(args, kwargs, 0, "file", fd, true) && IsHeld(fd)) {
        PyObject* closeFd = Argument(args, kwargs, 6, "closefd");
        const int closes = closeFd ? PyObject_IsTrue(closeFd) : 1;
        if (closes < 0) return nullptr;
        if (closes) {
            const std::string what = "open of descriptor " + std::to_string(fd) + ", which was open before the script,";
            return RefuseChange(what.c_str(), "the file object would close it, and the program holds it. Pass closefd=False "
                                              "to use it without closing it.");
        }
    }
    return CallOriginal(Descriptors().open, self, args, kwargs);
}

} // namespace

bool InstallDescriptorGuards() {
    SDescriptorState& state = Descriptors();
    return Replace("posix", "close", GuardedClose, &state.close) && Replace("posix", "closerange", GuardedCloseRange, &state.closeRange) &&
           Replace("posix", "dup2", GuardedDup2, &state.dup2) && Replace("_io", "open", GuardedOpen, &state.open);
}

void NoteDescriptorsBeforeJob() {
    std::vector<SHeldDescriptor>& held = Descriptors().held;
    held.clear();
    DIR* folder = ::opendir("/proc/self/fd");
    if (!folder) return;
    while (const dirent* entry = ::readdir(folder)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        struct stat st {};
        if (end == entry->d_name || *end != '\0' || fd == ::dirfd(folder) || ::fstat(static_cast<int>(fd), &st) != 0) continue;
        held.push_back({static_cast<int>(fd), st.st_dev, st.st_ino});
    }
    ::closedir(folder);
    std::sort(held.begin(), held.end(), [](const SHeldDescriptor& a, const SHeldDescriptor& b) { return a.fd < b.fd; });
}

void NoteStandardDescriptors() {
    for (int fd = 0; fd < 3; ++fd) {
        SStandardDescriptor& standard = Descriptors().standard[fd];
        struct stat st {};
        if (standard.open || ::fstat(fd, &st) != 0) continue;
        standard.copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
        if (standard.copy < 0) continue;
        standard.open = true;
        standard.device = st.st_dev;
        standard.inode = st.st_ino;
        standard.flags = ::fcntl(fd, F_GETFD);
    }
}

void PutBackStandardDescriptors() {
    for (int fd = 0; fd < 3; ++fd) {
        const SStandardDescriptor& standard = Descriptors().standard[fd];
        if (!standard.open || SameFile(fd, standard.device, standard.inode)) continue;
        ::dup3(standard.copy, fd, (standard.flags & FD_CLOEXEC) != 0 ? O_CLOEXEC : 0);
    }
}

} // namespace udr::guards
