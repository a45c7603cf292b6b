#pragma once
// Texts between CStr (UTF-16) and Python str, always as UTF-8 (wchar_t is 32 bits here). For the
// .cpp files of this folder, which use Boost.Python anyway.

#include "foundation/CStr.h"

#include <boost/python/object_fwd.hpp>

#include <string>

// str(value) as a text; a failed conversion leaves as boost::python::error_already_set.
CStr PyToText(const boost::python::object& value);
// A new str.
boost::python::object TextToPy(const CStr& text);
boost::python::object Utf8ToPy(const std::string& utf8);
