/*
 * Implements the test manager that the process's API hook asks for skin data and per-window skin
 * objects. The skin itself comes from a SkinFixture, while the window objects, the theme classes
 * handed out and the ids of hooked threads sit in containers guarded by one mutex, because hooks
 * call in from any thread. TestSkinObject records what the hooks push and pop and answers a single
 * message with a fixed result.
 */
#include "tests/skin/hooks/HookTestManager.h"

#include "framework/Window.h"
#include "skin/SkinManagerMetrics.h"
#include "skin/SkinManagerSchema.h"
#include "skin/hooks/SkinManagerApiHook.h"

// Any other message is declined; for HandledMessage it counts the call, copies the framework's
// current message for the test to inspect, and sets result to HandledResult, 4242.
bool TestSkinObject::HandleDefProcMessage(UINT message, WPARAM&, LPARAM&, LRESULT& result) {
    if (message != HandledMessage)
        return false;
    ++handled;
    currentMessage = *CWnd::GetCurrentMessage();
    result = HandledResult;
    return true;
}

// Only message and kind are kept; PopDefWindowProc drops the last record, so records works as a
// stack whose top IsHandlingDefProcMessage checks.
void TestSkinObject::PushDefWindowProc(UINT message, int kind, FARPROC, void*) {
    records.push_back(message);
    kinds.push_back(kind);
}

bool TestSkinObject::GetTrackPosition(int bar, int& position) const {
    if (bar != trackingBar)
        return false;
    position = trackPosition;
    return true;
}

// Registers with the process-wide hook for the manager's lifetime; the destructor removes the
// hooks before unregistering, so no installed hook is left pointing at a destroyed manager.
HookTestManager::HookTestManager() {
    GetSkinApiHook()->SetSkinManager(this);
}

HookTestManager::~HookTestManager() {
    GetSkinApiHook()->RemoveHooks();
    GetSkinApiHook()->SetSkinManager(nullptr);
}

bool HookTestManager::LoadLightStyle() {
    m_enabled =
        m_fixture.LoadSkin(L"C:\\windows\\resources\\themes\\light\\light.msstyles", L"Blue.ini");
    return m_enabled;
}

std::vector<DWORD> HookTestManager::HookedThreads() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_hookedThreads;
}

TestSkinObject& HookTestManager::AttachObject(HWND window) {
    std::lock_guard<std::mutex> lock(m_lock);
    auto& object = m_objects[window];
    // An earlier object for the same window is replaced and destroyed.
    object = std::make_unique<TestSkinObject>();
    return *object;
}

CXTPSkinManagerClass* HookTestManager::FindThemeClass(const wchar_t* className) {
    // The fixture lookup runs outside the lock; only non-null results are recorded, so IsSkinClass
    // recognises exactly the handles handed out here.
    CXTPSkinManagerClass* themeClass = m_fixture.FindThemeClass(className);
    std::lock_guard<std::mutex> lock(m_lock);
    if (themeClass)
        m_classes.insert(static_cast<HANDLE>(themeClass));
    return themeClass;
}

void HookTestManager::EnableCurrentThread() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_hookedThreads.push_back(GetCurrentThreadId());
}

CXTPSkinManagerClass* HookTestManager::IsSkinClass(HANDLE themeHandle) {
    std::lock_guard<std::mutex> lock(m_lock);
    // Only a handle FindThemeClass returned before counts; any other value, null included, gives
    // null.
    return m_classes.count(themeHandle) ? static_cast<CXTPSkinManagerClass*>(themeHandle) : nullptr;
}

COLORREF HookTestManager::GetThemeSysColor(int colorId) {
    // Ids 1601 to 1631 map to metric colour index id minus 1601, so 1616 gives colour 15; anything
    // outside, such as 1600, gives 0xFFFFFFFF.
    if (colorId < 1601 || colorId > 1631)
        return 0xFFFFFFFF;
    return GetMetrics()->GetColor(colorId - 1601);
}

BOOL HookTestManager::GetThemeSysBool(int boolId) {
    BOOL value = FALSE;
    CXTPSkinManagerSchema* schema = GetSchema();
    // A missing schema or any result other than S_OK gives FALSE.
    if (!schema || schema->GetBoolValue(CXTPSkinManagerSchema::ClassCodeOf(L"SYSMETRICS"), 0, 0,
                                        boolId, value) != S_OK)
        return FALSE;
    return value;
}

SkinObjectHookTarget* HookTestManager::FindSkinObject(HWND window) {
    std::lock_guard<std::mutex> lock(m_lock);
    auto found = m_objects.find(window);
    return found == m_objects.end() ? nullptr : found->second.get();
}

// The detach flag is not used; erasing destroys the window's object.
void HookTestManager::RemoveSkinObject(HWND window, bool) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_objects.erase(window);
}
