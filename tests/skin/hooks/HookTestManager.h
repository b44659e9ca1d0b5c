#pragma once

#include <windows.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "skin/hooks/SkinApiHookServices.h"
#include "tests/skin/SkinFixture.h"

// A window's skin object as far as the hooks reach it: it handles one chosen
// message in the default procedure and counts what the hooks ask of it.
class TestSkinObject : public SkinObjectHookTarget {
public:
    static constexpr UINT HandledMessage = WM_APP + 7;
    static constexpr LRESULT HandledResult = 4242;

    bool IsPaused() const override { return paused; }
    bool IsAttachedWithoutSubclassing() const override { return withoutSubclassing; }
    bool IsHandlingDefProcMessage(UINT message) override {
        return !records.empty() && records.back() == message;
    }
    bool WantsDefProcMessage(UINT message) override { return message != WM_TIMER; }
    bool HandleDefProcMessage(UINT message, WPARAM& wParam, LPARAM& lParam,
                              LRESULT& result) override;
    void PushDefWindowProc(UINT message, int kind, FARPROC realFunction, void* extra) override;
    void PopDefWindowProc() override { records.pop_back(); }
    void RedrawScrollBar(int bar) override { redrawnBars.push_back(bar); }
    bool GetTrackPosition(int bar, int& position) const override;

    bool paused = false;
    bool withoutSubclassing = false;
    int trackingBar = -1;
    int trackPosition = 0;
    std::vector<UINT> records;
    std::vector<int> kinds;
    std::vector<int> redrawnBars;
    int handled = 0;
    // What the framework's current message held while the object handled.
    MSG currentMessage{};
};

// Stands where the skin manager will stand: a skin loaded through the skin's
// own objects, the switches the hooks read, and skin objects per window. It
// registers itself with the process's API hook for its lifetime.
class HookTestManager : public SkinApiHookServices {
public:
    HookTestManager();
    ~HookTestManager() override;

    // Wine's light style; true when it loaded.
    bool LoadLightStyle();
    SkinFixture& Fixture() { return m_fixture; }

    void SetEnabled(bool enabled) { m_enabled = enabled; }
    void SetSkinOptions(int options) { m_fixture.SetSkinOptions(options); }
    void SetAutoApplyNewThreads(bool skinning) { m_skinningNewThreads = skinning; }
    // Threads that asked for their creation hook, in order.
    std::vector<DWORD> HookedThreads() const;

    TestSkinObject& AttachObject(HWND window);

    void FilterColor(COLORREF& color) const override { m_fixture.FilterColor(color); }
    bool HasColorFilters() const override { return m_fixture.HasColorFilters(); }
    int GetSkinOptions() const override { return m_fixture.GetSkinOptions(); }
    CXTPSkinManagerClass* FindThemeClass(const wchar_t* className) override;
    CXTPSkinManagerSchema* GetSchema() const override { return m_fixture.GetSchema(); }
    CXTPSkinManagerMetrics* GetMetrics() const override { return m_fixture.GetMetrics(); }
    CXTPSkinManagerResourceFile* GetResourceFile() const override {
        return m_fixture.GetResourceFile();
    }

    bool IsEnabled() const override { return m_enabled; }
    bool GetAutoApplyNewThreads() const override { return m_skinningNewThreads; }
    void EnableCurrentThread() override;
    CXTPSkinManagerClass* IsSkinClass(HANDLE themeHandle) override;
    COLORREF GetThemeSysColor(int colorId) override;
    BOOL GetThemeSysBool(int boolId) override;
    SkinObjectHookTarget* FindSkinObject(HWND window) override;
    void RemoveSkinObject(HWND window, bool detach) override;

private:
    SkinFixture m_fixture;
    std::atomic<bool> m_enabled{false};
    std::atomic<bool> m_skinningNewThreads{true};
    mutable std::mutex m_lock;
    std::vector<DWORD> m_hookedThreads;
    std::set<HANDLE> m_classes;
    std::map<HWND, std::unique_ptr<TestSkinObject>> m_objects;
};
