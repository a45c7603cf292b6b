#pragma once
// A modal script that fails the running GoogleTest test on an unexpected interaction.
// Header-only: included by tests, never by the layer.

#include "platform/ui/TestKit.h"

#include <gtest/gtest.h>

namespace ui::test {

inline void FailTest(const std::string& message) { ADD_FAILURE() << message; }

} // namespace ui::test
