#include "LinkTestSupport.h"

#include "link/CComDVLOpDemoBase.h"
#include "link/CComDVLOpFE.h"
#include "link/LinkFrame.h"

#include <memory>

namespace {

using namespace linktest;

// Stores the answer number with the first payload byte, which tells successive answers apart.
// Answer 102 carries no payload and is stored with 0.
class Requester : public CComDVLOpFENotify {
public:
    void OnAnswer101(const std::uint8_t* p) override { answers.push_back({101, p[0]}); }
    void OnAnswer102() override { answers.push_back({102, 0}); }
    void OnAnswer107(const std::uint8_t* p) override { answers.push_back({107, p[0]}); }
    std::vector<std::pair<int, int>> answers;
};

class OperationChannel : public LinkClockTest {
protected:
    OperationChannel() { CPairPhysical::Connect(pc_, unit_); }
    void Settle() { linktest::Run(pc_, unit_); }

    CPairPhysical pc_{true, true}, unit_{true, true};
    CCommDataLink pcLink_{pc_}, unitLink_{unit_};
    CComDVLOpFE channel_{&pcLink_};
    StandInOperation unitSide_{&unitLink_};
};

TEST_F(OperationChannel, AnswersGoToTheirRequestersInOrder) {
    Requester poll, calibration;
    ASSERT_TRUE(channel_.RequestStatusRecord(&poll));
    ASSERT_TRUE(channel_.RequestRecord(&calibration, 0));
    Settle();
    // The requests arrive under their channel numbers, 9 for the status record and 1 for the
    // record, in the order they were made.
    EXPECT_EQ(unitSide_.requests, (std::vector<unsigned>{9, 1}));
    unitSide_.Answer(107);
    unitSide_.Answer(101);
    Settle();
    EXPECT_EQ(poll.answers, (std::vector<std::pair<int, int>>{{107, 1}}));
    EXPECT_EQ(calibration.answers, (std::vector<std::pair<int, int>>{{101, 2}}));
    EXPECT_EQ(channel_.GetWaitingCount(), 0u);
}

TEST_F(OperationChannel, WrongSizedAnswerIsDroppedAndTheRequesterKeepsWaiting) {
    Requester poll;
    ASSERT_TRUE(channel_.RequestStatusRecord(&poll));
    Settle();
    // One byte short of the 152-byte status. It is static because Send is given a bare pointer to
    // it.
    static const Bytes shortStatus(151, 9);
    unitSide_.Send(107, shortStatus.data(), 151);
    Settle();
    EXPECT_TRUE(poll.answers.empty());
    unitSide_.Answer(107);
    Settle();
    EXPECT_EQ(poll.answers.size(), 1u);
    unitSide_.Answer(107);  // nobody waits now
    Settle();
    EXPECT_EQ(poll.answers.size(), 1u);
}

TEST_F(OperationChannel, FullRingRefusesTheRequest) {
    Requester r;
    for (unsigned i = 0; i < CComDVLOpFE::kRingSize; ++i) ASSERT_TRUE(channel_.RequestAnswer3(&r));
    EXPECT_FALSE(channel_.RequestAnswer3(&r));
    EXPECT_TRUE(LogContains("too many requests"));
    // Commands without answers still go.
    EXPECT_TRUE(channel_.SendPortCommand(13, 4));
    Settle();
    // The refused request must not have reached the unit: kRingSize requests and the one port
    // command make the total.
    EXPECT_EQ(unitSide_.requests.size(), CComDVLOpFE::kRingSize + 1);
    EXPECT_EQ(unitSide_.requests.back(), 104u);
}

TEST_F(OperationChannel, DepartedRequesterLeavesAPlaceholderThatKeepsThePairing) {
    auto gone = std::make_unique<Requester>();
    Requester stays;
    ASSERT_TRUE(channel_.RequestStatusRecord(gone.get()));
    ASSERT_TRUE(channel_.RequestStatusRecord(&stays));
    // The first status answer now belongs to nobody and is swallowed by the placeholder, so the
    // remaining requester gets the one marked 2.
    gone.reset();
    Settle();
    unitSide_.Answer(107);
    unitSide_.Answer(107);
    Settle();
    EXPECT_EQ(stays.answers, (std::vector<std::pair<int, int>>{{107, 2}}));
}

TEST_F(OperationChannel, RequestsAbortedByAResetLeaveTheRing) {
    Requester lost, later;
    pcLink_.RequestLinkReset();  // unanswered: nothing goes out while it is pending
    ASSERT_TRUE(channel_.RequestStatusRecord(&lost));
    ASSERT_TRUE(channel_.RequestRecord(&lost, 1));
    EXPECT_EQ(channel_.GetWaitingCount(), 2u);
    // Both requests are given back unsent and have to leave the ring; otherwise the answer below
    // would be paired with the first of them.
    pcLink_.ResetLink(true);
    Settle();
    ASSERT_TRUE(channel_.RequestStatusRecord(&later));
    Settle();
    unitSide_.Answer(107);
    Settle();
    EXPECT_TRUE(lost.answers.empty());
    EXPECT_EQ(later.answers.size(), 1u);
}

TEST_F(OperationChannel, UnitSideChecksEveryPayloadSize) {
    Bytes program(CComDVLOpFE::kDegasProgramSize, 1), evacuate(CComDVLOpFE::kEvacuateSize, 2),
        backfill(CComDVLOpFE::kBackfillSize, 3), record(CComDVLOpFE::kRecordSize, 4);
    Requester r;
    ASSERT_TRUE(channel_.SendDegasProgram(program.data()));
    ASSERT_TRUE(channel_.SendEvacuate(evacuate.data()));
    ASSERT_TRUE(channel_.SendBackfill(backfill.data()));
    ASSERT_TRUE(channel_.WriteRecord(&r, record.data()));
    ASSERT_TRUE(channel_.SendPair4(&r, 1, 2));
    ASSERT_TRUE(channel_.RequestAnswer0(&r));
    Settle();
    // Sent past the typed methods to reach the unit's own checks. Neither frame may show up in the
    // list of requests below.
    static const Bytes wrong(5, 0);
    channel_.Send(10, wrong.data(), 5);  // a degas program of 5 bytes is dropped
    channel_.Send(17, nullptr, 0);       // no request 17
    Settle();
    EXPECT_EQ(unitSide_.requests, (std::vector<unsigned>{10, 11, 12, 2, 4, 0}));
    // The three sends without a requester left nothing in the ring, so its oldest entry is the
    // WriteRecord, and this answer goes there.
    unitSide_.SendAnswer102();
    Settle();
    EXPECT_EQ(r.answers, (std::vector<std::pair<int, int>>{{102, 0}}));
}

} // namespace
