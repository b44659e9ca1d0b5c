#include <gtest/gtest.h>

#include <windows.h>

#include "control/ServiceStop.h"
#include "tests/control/TestServiceInstance.h"

namespace {

TEST(StopServiceAndWait, GivesUpOnAServiceThatNeverStopsAfterTheTimeout) {
    TestServiceInstance service(L"TalvoNeverStops", L"never-stops");
    ASSERT_TRUE(service.Start());
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(StopServiceAndWait(service.Name().c_str()), -1);
    const ULONGLONG elapsed = GetTickCount64() - start;
    EXPECT_GT(elapsed, static_cast<ULONGLONG>(StopTimeoutMilliseconds));
    // One more wait hint at most; the routine must not linger.
    EXPECT_LT(elapsed, static_cast<ULONGLONG>(StopTimeoutMilliseconds) + 5000);
    EXPECT_EQ(service.State(), static_cast<DWORD>(SERVICE_STOP_PENDING));
}

} // namespace
