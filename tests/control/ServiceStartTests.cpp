/*
 * Tests StartServiceByName against services registered with the real service control manager. It
 * must answer 0 for a stopped service and -1 for a running or unknown one. It must also leave no
 * process or service-manager handles behind. The handle test makes one failing call before taking
 * its baseline. It then compares both the process handle count and ServiceHandleCounter's net
 * count across a failure, a success and a refusal.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "control/ServiceStart.h"
#include "tests/control/ProcessHandleCount.h"
#include "tests/control/ServiceHandleCounter.h"
#include "tests/control/TestServiceInstance.h"

namespace {

// Milliseconds allowed for a service to reach a state after a start.
constexpr DWORD QuickStateChange = 10000;

TEST(StartServiceByName, StartsAStoppedServiceWithoutWaitingForIt) {
    TestServiceInstance service(L"TalvoStartMe", L"stop-at-once");
    ASSERT_TRUE(service.IsRegistered());
    // The 0 is checked before the state is awaited, so the call is expected to return while the
    // service may still be starting.
    EXPECT_EQ(StartServiceByName(service.Name().c_str()), 0);
    EXPECT_TRUE(service.WaitForState(SERVICE_RUNNING, QuickStateChange));
}

TEST(StartServiceByName, IsRefusedForARunningService) {
    TestServiceInstance service(L"TalvoAlreadyRunning", L"stop-at-once");
    ASSERT_TRUE(service.Start());
    EXPECT_EQ(StartServiceByName(service.Name().c_str()), -1);
    // A refused start must leave the already running service running.
    EXPECT_EQ(service.State(), static_cast<DWORD>(SERVICE_RUNNING));
}

TEST(StartServiceByName, FailsForAServiceThatDoesNotExist) {
    EXPECT_EQ(StartServiceByName(L"TalvoNoSuchService"), -1);
    EXPECT_FALSE(CanOpenServiceWithFullRights(L"TalvoNoSuchService"));
}

TEST(StartServiceByName, ClosesEveryHandleOnEveryPath) {
    TestServiceInstance service(L"TalvoStartHandles", L"stop-at-once");
    ASSERT_TRUE(service.IsRegistered());
    // Made before the baseline so that whatever a first connection to the manager keeps in the
    // process is already inside `before`.
    StartServiceByName(L"TalvoNoSuchService");
    const DWORD before = CountProcessHandles();
    ASSERT_GT(before, 0u);
    // Created after the baseline and the warm-up call, so only the calls below are counted.
    const ServiceHandleCounter serviceHandles;
    ASSERT_TRUE(serviceHandles.IsCounting());
    EXPECT_EQ(StartServiceByName(L"TalvoNoSuchService"), -1);
    EXPECT_EQ(StartServiceByName(service.Name().c_str()), 0);
    EXPECT_TRUE(service.WaitForState(SERVICE_RUNNING, QuickStateChange));
    EXPECT_EQ(StartServiceByName(service.Name().c_str()), -1);
    EXPECT_TRUE(CanOpenServiceWithFullRights(service.Name().c_str()));
    // The process count catches kernel handles; the service counter catches service handles that
    // hold none.
    EXPECT_EQ(CountProcessHandles(), before);
    EXPECT_EQ(serviceHandles.OpenHandles(), 0);
}

} // namespace
