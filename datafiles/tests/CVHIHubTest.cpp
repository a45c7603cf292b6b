/*
 * Checks how CVHIHub records which holder has which file open and how it passes questions between
 * holders. AttachFile stores a holder, a key and an access mode, after other holders of that key
 * have had the chance to refuse. Later questions and change notices go to the holders of the key
 * other than the asker. The fake holders write to one shared log, which shows who was asked and in
 * what order.
 */
#include "datafiles/CVHIHub.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// A holder that answers what it is told and notes what it was asked.
class Holder : public CBaseVHI {
public:
    // Keeps a reference to the log, so the log must outlive the holder.
    Holder(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    EVHIResponse CanShareFile(const SFileKey&, std::int32_t mode) override {
        log.push_back(name + " share " + std::to_string(mode));
        // Only an exclusive request is refused. Sharing is answered as handled and other modes as
        // not concerned, and neither answer blocks an attach.
        if (exclusive && mode == VHI_EXCLUSIVE) return VHI_REFUSE;
        return mode == VHI_SHARE ? VHI_HANDLED : VHI_NOT_CONCERNED;
    }
    EVHIResponse ProvideFileData(const SFileKey&, std::iostream& stream) override {
        log.push_back(name + " provide");
        if (provide) stream << "unsaved";
        // The answer is kept as an int so that a test can return a value outside the enum.
        return static_cast<EVHIResponse>(answer);
    }
    EVHIResponse QueryFileStatus(const SFileKey&, std::uint16_t& status) override {
        log.push_back(name + " status");
        status = 42;
        return static_cast<EVHIResponse>(answer);
    }
    void OnFileChanged(const SFileKey&, std::int32_t value) override { log.push_back(name + " changed " + std::to_string(value)); }

    std::string name;
    std::vector<std::string>& log;
    bool exclusive = false;
    bool provide = false;
    int answer = VHI_NOT_CONCERNED;
};

class CVHIHubTest : public ::testing::Test {
protected:
    // Holders are locals of the test bodies, so they are destroyed before this hub and can still
    // be removed from it.
    CVHIHub hub;
    std::vector<std::string> log;
    CFileSpec file{u"C:\\Data\\s1.SMP"};
    CFileSpec sameIgnoringCase{u"c:\\data\\S1.smp"};
};

TEST_F(CVHIHubTest, AttachRules) {
    EXPECT_EQ(CVHIHub::GetInstance(), &hub);
    Holder a("a", log), b("b", log);
    // Asking for no access attaches nothing and gives a null key.
    EXPECT_TRUE(hub.AttachFile(&a, 0, file, VHI_NO_ACCESS).IsNull());
    const SFileKey key = hub.AttachFile(&a, 0, file, VHI_EXCLUSIVE);
    ASSERT_FALSE(key.IsNull());
    a.exclusive = true;
    EXPECT_TRUE(hub.AttachFile(&b, 0, sameIgnoringCase, VHI_EXCLUSIVE).IsNull());
    // A refused attach must leave no record behind.
    EXPECT_FALSE(hub.Holds(&b, key));
    EXPECT_FALSE(hub.AttachFile(&b, 0, sameIgnoringCase, VHI_SHARE).IsNull());
    EXPECT_EQ(hub.GetAccessMode(&b, key), VHI_SHARE);
    // Attaching again changes the mode, adds no record.
    EXPECT_FALSE(hub.AttachFile(&b, 0, file, VHI_NORMAL).IsNull());
    EXPECT_EQ(hub.GetRecordCount(), 2u);
    EXPECT_EQ(hub.GetAccessMode(&b, key), VHI_NORMAL);
    EXPECT_EQ(hub.FindKey(0, sameIgnoringCase), key);
    // The number is part of the key, so the same path under 300 is a different entry.
    EXPECT_TRUE(hub.FindKey(300, file).IsNull());
    std::vector<SFileKey> keys;
    EXPECT_EQ(hub.GetKeysOf(&b, keys).size(), 1u);
}

TEST_F(CVHIHubTest, BroadcastAnswers) {
    Holder asker("asker", log), first("first", log), second("second", log);
    const SFileKey key{300, file};
    // Nobody else holds the key: not concerned.
    EXPECT_EQ(hub.AskProvideData(&asker, key).answer, VHI_NOT_CONCERNED);
    hub.AttachFile(&first, 300, file, VHI_NORMAL);
    hub.AttachFile(&second, 300, file, VHI_NORMAL);

    first.provide = true;
    first.answer = VHI_HANDLED;
    auto provided = hub.AskProvideData(&asker, key);
    // The handled answer stands although the second holder is not concerned.
    EXPECT_EQ(provided.answer, VHI_HANDLED);
    EXPECT_EQ(provided.stream->str(), "unsaved");

    // The first refusal ends the walk.
    log.clear();
    first.answer = VHI_REFUSE;
    EXPECT_EQ(hub.AskProvideData(&asker, key).answer, VHI_REFUSE);
    // A single log entry proves that the second holder was never reached.
    EXPECT_EQ(log, std::vector<std::string>{"first provide"});

    // An answer outside 0..2 counts as not concerned.
    first.answer = 7;
    EXPECT_EQ(hub.AskProvideData(&asker, key).answer, VHI_NOT_CONCERNED);

    // Questions that need the asker to hold the key ask nobody otherwise.
    log.clear();
    std::uint16_t status = 0;
    // Without a record for the asker the result is a refusal, not "not concerned".
    EXPECT_EQ(hub.QueryFileStatus(&asker, key, status), VHI_REFUSE);
    hub.NotifyChanged(&asker, key, 1);
    EXPECT_TRUE(log.empty());

    hub.AttachFile(&asker, 300, file, VHI_NORMAL);
    second.answer = VHI_HANDLED;
    first.answer = VHI_NOT_CONCERNED;
    EXPECT_EQ(hub.QueryFileStatus(&asker, key, status), VHI_HANDLED);
    EXPECT_EQ(status, 42);
    log.clear();
    hub.NotifyChanged(&asker, key, 5);
    // Holders are told in the order they attached, and the sender gets no notice of its own
    // change.
    EXPECT_EQ(log, (std::vector<std::string>{"first changed 5", "second changed 5"}));
}

TEST_F(CVHIHubTest, DestroyedHoldersLeaveTheRegistry) {
    {
        Holder gone("gone", log);
        hub.AttachFile(&gone, 0, file, VHI_NORMAL);
        hub.AttachFile(&gone, 300, file, VHI_NORMAL);
        EXPECT_EQ(hub.GetRecordCount(), 2u);
    }
    // Nothing detached the holder explicitly; its destruction removed both records.
    EXPECT_EQ(hub.GetRecordCount(), 0u);
}

} // namespace
