/*
 * Runs one set of HTTP expectations against a curl-backed side and a scripted side, so the two
 * must behave alike. Each test asks its side for a URL that selects a Service behaviour and makes
 * one call. It then checks three things in the outcome: the body, whether the service was reached,
 * and how long the call took, measured against the side's kTimeoutMs and kSlackMs.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/contracts/http_sides.h"
#include "platform/contracts/side_names.h"

namespace tinselor {
namespace {

using testing::CurlHttpSide;
using testing::ScriptedHttpSide;
using testing::Service;

// This is the largest body a call may return, at 65536 bytes.
const size_t kCap = 64 * 1024;

template <class Side>
class HttpContract : public ::testing::Test {
protected:
    Side side;
};

using Sides = ::testing::Types<CurlHttpSide, ScriptedHttpSide>;
// SideNames gives each instantiation a readable name in the test output.
TYPED_TEST_SUITE(HttpContract, Sides, testing::SideNames);

TYPED_TEST(HttpContract, AnAnswerIsItsWholeBodyUpToTheCapAndNothingBeyond) {
    struct Case {
        const char* what;
        std::string body;
        bool kept;
    };
    const Case cases[] = {
        {"a version", "1.22", true},
        {"a board", "Ann,500|Bo,20|!", true},
        {"exactly the cap", std::string(kCap, '7'), true},
        {"a byte over the cap", std::string(kCap + 1, '7'), false},
    };
    for (const Case& c : cases) {
        const auto outcome = this->side.call(this->side.urlFor(Service::Answers, c.body));
        // A body over the cap comes back empty, not cut down to its first kCap bytes.
        EXPECT_EQ(outcome.body.size(), c.kept ? c.body.size() : 0u) << c.what;
        EXPECT_EQ(outcome.body == c.body, c.kept) << c.what;
        // The service still counts as reached when an oversized body is dropped.
        EXPECT_TRUE(outcome.reachedService) << c.what;
    }
}

TYPED_TEST(HttpContract, ASlowAnswerWithinTheTimeOutIsWaitedFor) {
    const auto outcome = this->side.call(this->side.urlFor(Service::AnswersSlowly, "1"));
    EXPECT_EQ(outcome.body, "1");
    EXPECT_TRUE(outcome.reachedService);
    // Taking at least a quarter of the time-out shows that the answer really was slow and was
    // still waited for.
    EXPECT_GE(outcome.tookMs, TypeParam::kTimeoutMs / 4);
}

TYPED_TEST(HttpContract, ErrorStatusesAndRedirectsAreNoAnswerThoughTheServiceWasReached) {
    for (const Service service : {Service::AnswersWith404, Service::AnswersWith500, Service::Redirects}) {
        const auto outcome = this->side.call(this->side.urlFor(service, "1"));
        EXPECT_EQ(outcome.body, "") << static_cast<int>(service);
        EXPECT_TRUE(outcome.reachedService) << static_cast<int>(service);
    }
    // The redirect case shows that a redirect is reported as no answer and never followed.
    EXPECT_FALSE(this->side.followedARedirect()) << "nothing outside the URL decides where a request goes";
}

TYPED_TEST(HttpContract, ARefusedConnectionIsNoAnswerAtOnceAndNoSignOfTheService) {
    const auto outcome = this->side.call(this->side.urlFor(Service::Refuses, ""));
    EXPECT_EQ(outcome.body, "");
    EXPECT_FALSE(outcome.reachedService);
    // A refusal must return before the time-out, since nothing is left to wait for.
    EXPECT_LT(outcome.tookMs, TypeParam::kTimeoutMs) << "it did not wait for the time-out";
}

TYPED_TEST(HttpContract, ASilentOrTricklingServiceIsGivenUpAtTheTimeOut) {
    struct Case {
        Service service;
        const char* what;
        // A trickling service counts as reached because some bytes arrived, even though the answer
        // never completes.
        bool reached;  // an answer had begun
    };
    for (const Case& c : {Case{Service::Silent, "silent", false}, Case{Service::Trickles, "trickling", true}}) {
        const auto outcome = this->side.call(this->side.urlFor(c.service, ""));
        EXPECT_EQ(outcome.body, "") << c.what;
        EXPECT_EQ(outcome.reachedService, c.reached) << c.what;
        // A real timer may fire a hair early: what matters is that the whole time-out was waited.
        EXPECT_GE(outcome.tookMs, TypeParam::kTimeoutMs * 9 / 10) << c.what;
        // The slack bounds how long after the time-out the call may take to give up.
        EXPECT_LE(outcome.tookMs, TypeParam::kTimeoutMs + TypeParam::kSlackMs) << c.what;
    }
}

TYPED_TEST(HttpContract, EscLetsGoOfACallUnderWayWhichThenEndsSoon) {
    // The side itself starts a call, presses Esc and checks that the call ends soon.
    EXPECT_TRUE(this->side.abandonsACallUnderWay());
}

}  // namespace
}  // namespace tinselor
