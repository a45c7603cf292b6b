#include "platform/sys/Library.h"
#include "platform/sys/ProgramFolder.h"
#include "resources/ResourceApi.h"

#include <gtest/gtest.h>

// Two subsystems defining one template id would merge their rows into one dialog: the second
// header row becomes a stray child window and its controls are drawn over the first's.
TEST(DialogTemplates, EachIdHasOneHeaderRow) {
    sys::Library lib(sys::ProgramFolder() + DRAVELIN_RESOURCE_LIBRARY_NAME);
    ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
    using DialogFn = unsigned (*)(unsigned, const DravelinDialogRow**);
    auto dialog = reinterpret_cast<DialogFn>(lib.Symbol("DravelinResourceDialog"));
    ASSERT_NE(dialog, nullptr);
    unsigned templates = 0;
    for (unsigned id = 1; id < 65536; ++id) {
        const DravelinDialogRow* rows = nullptr;
        const unsigned n = dialog(id, &rows);
        if (n == 0) continue;
        ++templates;
        unsigned headers = 0;
        for (unsigned i = 0; i < n; ++i) headers += rows[i].kind == 0 ? 1 : 0;
        EXPECT_EQ(headers, 1u) << "template " << id;
        EXPECT_EQ(rows[0].kind, 0u) << "template " << id << " does not begin with its header row";
    }
    EXPECT_GT(templates, 0u);
}
