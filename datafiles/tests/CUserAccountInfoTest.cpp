/*
 * Checks the account record and the free functions that answer questions from it. Those functions
 * take no record argument, so each test installs one through CScopedUserAccountInfo and sees
 * changes to it reflected in their answers. The first test leaves the option flags alone, and the
 * second sets flag 7 before the record is created.
 */
#include "datafiles/CUserAccountInfo.h"

#include "foundation/COptionKeyNotify.h"

#include <gtest/gtest.h>

namespace {

// Expected texts come from the same string resources, so the comparisons don't depend on their
// wording.
CStr Text(unsigned id) {
    CStr text;
    text.LoadString(id);
    return text;
}

TEST(UserAccountInfo, ModeOffKeepsTheInitialRecordAndItsAnswers) {
    // Declared before the record holder, so it is destroyed after it.
    CScopedOptionFlags flags;
    CScopedUserAccountInfo scoped;
    const CUserAccountInfo& record = scoped.Get();
    EXPECT_EQ(record.GetAccountType(), CUserAccountInfo::ACCOUNT_UNDETERMINED);
    EXPECT_EQ(record.GetRoleProblem(), CUserAccountInfo::kNoRoleProblem);
    EXPECT_TRUE(record.GetRepositoryFolder().IsEmpty());
    EXPECT_FALSE(record.IsExpiryTimerActive());
    EXPECT_FALSE(IsAnalystAccount());
    EXPECT_FALSE(IsDeveloperAccount());
    EXPECT_FALSE(IsAnalystWithPreviewRight());
    EXPECT_FALSE(IsAnalystWithEditReportsRight());
    EXPECT_TRUE(IsDeveloperOrUnrestricted());
    // With the flag unset the answer depends on the type id alone: 300 may be changed, 301 and 0
    // may not.
    EXPECT_TRUE(MayChangeDocumentType(300));
    EXPECT_FALSE(MayChangeDocumentType(301));
    EXPECT_FALSE(MayChangeDocumentType(0));
    EXPECT_EQ(GetUserDisplayText(), Text(3723));
    // The comparison above would also pass if both texts were empty, so this check shows that the
    // resource was really loaded.
    EXPECT_FALSE(GetUserDisplayText().IsEmpty());
    EXPECT_EQ(GetAccountTypeText(), Text(3590));
}

TEST(UserAccountInfo, AccountTypesAndRightsUnderUserAccountMode) {
    CScopedOptionFlags flags;
    SetOptionFlag(7);
    CScopedUserAccountInfo scoped;
    CUserAccountInfo& record = scoped.Get();
    record.StoreAccountTexts(u"ann", u"LAB", u"app", u"LAB", u"devs", u"analysts", u"/repo/");
    EXPECT_FALSE(IsDeveloperOrUnrestricted());  // type still undetermined

    record.SetAccountType(CUserAccountInfo::ACCOUNT_ANALYST);
    EXPECT_TRUE(IsAnalystAccount());
    // Being an analyst is not enough; the right has to be granted as well. The second argument of
    // SetRights below grants preview and leaves report editing off.
    EXPECT_FALSE(IsAnalystWithPreviewRight());
    record.SetRights(false, true);
    EXPECT_TRUE(IsAnalystWithPreviewRight());
    EXPECT_FALSE(IsAnalystWithEditReportsRight());
    EXPECT_FALSE(MayChangeDocumentType(42));
    // The display text is the user name followed by the account type in parentheses.
    CStr expected(u"ann (");
    expected += Text(3722);
    expected += u")";
    EXPECT_EQ(GetUserDisplayText(), expected);

    record.SetAccountType(CUserAccountInfo::ACCOUNT_DEVELOPER);
    EXPECT_TRUE(IsDeveloperOrUnrestricted());
    EXPECT_TRUE(MayChangeDocumentType(42));
    EXPECT_FALSE(IsAnalystWithPreviewRight());  // rights are the analyst's
    EXPECT_EQ(GetAccountTypeText(), Text(3721));
    EXPECT_EQ(GetRepositoryFolder(), CStr(u"/repo/"));
}

} // namespace
