/*
 * Both directions pass through UTF-8 bytes, and the functions need the interpreter lock held.
 */
#include <boost/python.hpp>

#include "udr/PyText.h"

namespace py = boost::python;

CStr PyToText(const py::object& value) {
    py::handle<> text(PyObject_Str(value.ptr()));
    Py_ssize_t size = 0;
    const char* utf8 = PyUnicode_AsUTF8AndSize(text.get(), &size);
    if (!utf8) py::throw_error_already_set();
    // The bytes belong to `text`; the explicit size keeps embedded NULs.
    return CStr::FromUtf8(std::string_view(utf8, static_cast<std::size_t>(size)));
}

py::object Utf8ToPy(const std::string& utf8) {
    // Bytes that are not valid UTF-8 become U+FFFD instead of raising.
    return py::object(py::handle<>(PyUnicode_DecodeUTF8(utf8.data(), static_cast<Py_ssize_t>(utf8.size()), "replace")));
}

py::object TextToPy(const CStr& text) { return Utf8ToPy(text.ToUtf8()); }
