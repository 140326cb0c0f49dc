#include "preview/job_outcome.h"

#include <gmock/gmock.h>

#include <deque>

namespace {

using testing::ElementsAre;

// Runs the steps on a fresh outcome: P a Print that came out whole, p one that was refused, Q a
// fax queued, S the oldest fax waiting sent, F it failed.
Shortfall After(const char* steps) {
    const auto outcome = std::make_shared<JobOutcome>();
    std::deque<FaxEnding> faxes;
    for (const char* step = steps; *step; ++step) {
        switch (*step) {
            case 'P':
                outcome->Printed({});
                break;
            case 'p':
                outcome->Printed("refused");
                break;
            case 'Q':
                faxes.push_back(outcome->FaxQueued());
                break;
            case 'S':
                faxes.front().Tell({});
                faxes.pop_front();
                break;
            case 'F':
                faxes.front().Tell("busy");
                faxes.pop_front();
                break;
        }
    }
    return outcome->Failure();
}

TEST(JobOutcome, AFailedFaxFailsTheJobUnlessAPrintOrFaxCameOutWholeAfterItWasQueued) {
    const std::pair<const char*, Shortfall> kCases[] = {
        {"QF", "busy"}, {"QS", {}},   {"PQF", "busy"}, {"QPF", {}},      {"QPpF", "refused"},
        {"pQS", {}},    {"QQSF", {}}, {"QQFS", {}},    {"QSQF", "busy"}, {"QFP", {}},
    };
    for (const auto& [steps, failure] : kCases) EXPECT_EQ(After(steps), failure) << steps;
}

TEST(JobOutcome, SettlesOnceTheLastFaxHasEndedEvenAfterItsOwnerLetGo) {
    std::vector<Shortfall> settled;
    auto outcome = std::make_shared<JobOutcome>();
    FaxEnding first = outcome->FaxQueued();
    FaxEnding second = outcome->FaxQueued();
    outcome->WhenSettled([&](const Shortfall& failure) { settled.push_back(failure); });
    outcome.reset();

    first.Tell("busy");
    EXPECT_TRUE(settled.empty());
    second = {};
    const Shortfall dropped = "the fax was not sent";
    EXPECT_THAT(settled, ElementsAre(dropped));

    JobOutcome idle;
    idle.WhenSettled([&](const Shortfall& failure) { settled.push_back(failure); });
    EXPECT_THAT(settled, ElementsAre(dropped, std::nullopt));
}

}  // namespace
