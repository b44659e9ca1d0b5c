// The scan's worker thread, with a scan of our own that can run out of
// memory: whatever the scan does, the thread ends normally and the loading
// dialog is told that the scan is over.
#include <gtest/gtest.h>

#include <windows.h>

#include <new>

#include "app/LoadDlg.h"
#include "catalog/ScanServices.h"
#include "framework/ScopedHandle.h"

namespace {

bool scanRunsOutOfMemory = false;

} // namespace

// Stands in for the catalog's scan in this program only.
void ScanServices(HWND) {
    if (scanRunsOutOfMemory)
        throw std::bad_alloc();
}

namespace {

constexpr DWORD ThreadLimit = 10000;

TEST(ScanWorkerTest, EndsNormallyAndMarksTheScanFinishedWhateverTheScanDoes) {
    const struct {
        bool runsOutOfMemory;
        DWORD exitCode;
    } cases[] = {{false, 0}, {true, 1}};
    for (const auto& entry : cases) {
        scanRunsOutOfMemory = entry.runsOutOfMemory;
        theLoadDlg.scanFinished.store(0);
        KernelHandle worker(CreateThread(nullptr, 0, &ScanThreadProc, nullptr, 0, nullptr));
        ASSERT_TRUE(worker);
        ASSERT_EQ(WaitForSingleObject(worker.Get(), ThreadLimit), WAIT_OBJECT_0);
        DWORD exitCode = STILL_ACTIVE;
        ASSERT_TRUE(GetExitCodeThread(worker.Get(), &exitCode));
        EXPECT_EQ(exitCode, entry.exitCode) << "out of memory: " << entry.runsOutOfMemory;
        EXPECT_EQ(theLoadDlg.scanFinished.load(), 1) << "out of memory: " << entry.runsOutOfMemory;
    }
}

} // namespace
