#include "preview/job_outcome.h"

#include <gmock/gmock.h>

#include <deque>

namespace {

using testing::ElementsAre;

// Runs the steps on a fresh outcome: P a Print that came out whole, p one that was refused, Q a
// fax queued or an e-mail handed over, S the oldest of these waiting sent, F it failed, G the user
// gave it up.
Shortfall After(const char* steps) {
    const auto outcome = std::make_shared<JobOutcome>();
    std::deque<OutputEnding> faxes;
    for (const char* step = steps; *step; ++step) {
        switch (*step) {
            case 'P':
                outcome->Printed({});
                break;
            case 'p':
                outcome->Printed("refused");
                break;
            case 'Q':
                faxes.push_back(outcome->LaterOutput("dropped"));
                break;
            case 'S':
                faxes.front().Tell({});
                faxes.pop_front();
                break;
            case 'F':
                faxes.front().Tell("busy");
                faxes.pop_front();
                break;
            case 'G':
                faxes.front().GiveUp();
                faxes.pop_front();
                break;
        }
    }
    return outcome->Failure();
}

TEST(JobOutcome, AFailedFaxFailsTheJobUnlessAPrintOrFaxCameOutWholeAfterItWasQueued) {
    const std::pair<const char*, Shortfall> kCases[] = {
        {"QF", "busy"},     {"QS", {}},   {"PQF", "busy"},  {"QPF", {}},      {"QPpF", "refused"},
        {"pQS", {}},        {"QQSF", {}}, {"QQFS", {}},     {"QSQF", "busy"}, {"QFP", {}},
        {"pQG", "refused"}, {"QG", {}},   {"QFQG", "busy"}, {"QQGF", "busy"},
    };
    for (const auto& [steps, failure] : kCases) EXPECT_EQ(After(steps), failure) << steps;
}

TEST(JobOutcome, SettlesOnceTheLastFaxHasEndedEvenAfterItsOwnerLetGo) {
    std::vector<Shortfall> settled;
    auto outcome = std::make_shared<JobOutcome>();
    OutputEnding first = outcome->LaterOutput("the fax was not sent");
    OutputEnding second = outcome->LaterOutput("the fax was not sent");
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
