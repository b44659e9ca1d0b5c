/*
 * The process has one manager, made by GetSkinManager, and it joins three parts. ApplySkinFile and
 * SetSkinOptions load or re-apply a skin under the recursive skin lock and reinstall the API hooks
 * only once a schema is in place. NotifySkinChanged then tells every window of the process outside
 * that lock. Skin objects live in a window-keyed map guarded by m_objectsLock and are reference
 * counted: entries are taken out under the lock and detached and released outside it. Teardown
 * mirrors setup: the hooks go first, then the skin, then the objects, then the window event hook.
 */
#include "skin/SkinManager.h"

#include <shlwapi.h>

#include "framework/DeviceContext.h"
#include "skin/SkinManagerClass.h"
#include "skin/SkinFrameworkMessages.h"
#include "skin/SkinManagerMetrics.h"
#include "skin/SkinManagerResourceFile.h"
#include "skin/SkinManagerSchema.h"
#include "skin/SkinUpperCase.h"
#include "skin/hooks/SkinManagerApiHook.h"
#include "skin/hooks/SkinManagerModuleList.h"
#include "skin/objects/SkinObject.h"

namespace {

// Colour properties of the SYSMETRICS class that stand for the system colours.
constexpr int FirstSysColorProperty = 1601;
// The range is inclusive, 31 properties, passed to the metrics as indexes 0 to 30.
constexpr int LastSysColorProperty = 1631;
// The id of the timer that OnReorderEvent sets on a skinned frame window.
constexpr int FrameRefreshTimer = 2765;

// Asks the already loaded common controls module (GetModuleHandleW does not load it) for its
// version, with the major number in the high word and the minor in the low one. The default is
// kept when the module, the export or the call fails.
DWORD ComCtlVersion() {
    DWORD version = 0x40000;
    HMODULE comctl32 = GetModuleHandleW(L"COMCTL32.DLL");
    if (!comctl32)
        return version;
    auto getVersion = reinterpret_cast<DLLGETVERSIONPROC>(
        reinterpret_cast<void*>(GetProcAddress(comctl32, "DllGetVersion")));
    DLLVERSIONINFO info{};
    info.cbSize = sizeof(info);
    if (getVersion && SUCCEEDED(getVersion(&info)))
        version = MAKELONG(info.dwMinorVersion, info.dwMajorVersion);
    return version;
}

// Eight bits per pixel or fewer counts as a palette screen, on which ApplySkinFile loads no skin.
bool ScreenHasPalette() {
    WindowDC desktop(nullptr);
    return GetDeviceCaps(desktop.Get(), BITSPIXEL) <= 8;
}

// EnumWindows visits top-level windows only; only those owned by this process get the message, and
// TRUE keeps the enumeration going.
BOOL CALLBACK PostSysColorChange(HWND window, LPARAM processId) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == static_cast<DWORD>(processId))
        PostMessageW(window, WM_SYSCOLORCHANGE, 0, 0);
    return TRUE;
}

// The static WinEvent callback forwards to this manager; only the first manager that installs the
// hook sets it.
CXTPSkinManager* windowEventManager = nullptr;

} // namespace

CXTPSkinManager::CXTPSkinManager()
    : m_resourceFile(std::make_unique<CXTPSkinManagerResourceFile>()),
      m_metrics(std::make_unique<CXTPSkinManagerMetrics>(this)) {
    // The resource file needs its back pointer before any skin is opened through it.
    m_resourceFile->SetManager(this);
    m_skinObjects.reserve(199);
    m_comCtlVersion = ComCtlVersion();
    InstallWindowEventHook();
    EnableCurrentThread();
    GetSkinApiHook()->SetSkinManager(this);
}

// Order matters: the creation hooks are cut before the skin is freed under the lock, and the skin
// objects are detached only after that lock is released.
CXTPSkinManager::~CXTPSkinManager() {
    // The replaced functions answer from the skin: they are put back before
    // any of it goes, not after.
    GetSkinApiHook()->RemoveHooks();
    if (GetSkinApiHook()->GetSkinManager() == this)
        GetSkinApiHook()->SetSkinManager(nullptr);
    DisableCreationHooks();
    {
        auto lock = LockSkin();
        FreeSkin();
        m_colorFilters.clear();
        m_schema.reset();
    }
    DetachAllSkinObjects();
    if (m_winEventHook && m_unhookWinEvent)
        m_unhookWinEvent(m_winEventHook);
    if (windowEventManager == this)
        windowEventManager = nullptr;
}

// Destroying the classes invalidates every class pointer that FindThemeClass or IsSkinClass handed
// out.
void CXTPSkinManager::FreeSkin() {
    m_classes.clear();
    m_resourceFile->Close();
}

// Returns true only when the path is non-empty, the screen has no palette, modules can be
// enumerated, the file opens, a schema is created and ParseIniText returns exactly S_OK; S_FALSE
// counts as failure.
bool CXTPSkinManager::ApplySkinFile(const std::wstring& skinPath, const std::wstring& iniFileName) {
    const bool wasEnabled = m_enabled;
    bool loaded = false;
    // Before the schema goes: the replacements answer from it.
    GetSkinApiHook()->RemoveHooks();
    {
        auto lock = LockSkin();
        m_schema.reset();
        // Without a module list the hooks could reach only the program's own
        // module, and the skin would be half applied.
        if (!skinPath.empty() && !ScreenHasPalette() &&
            CXTPSkinManagerModuleList::CanEnumerateModules()) {
            FreeSkin();
            if (m_resourceFile->Open(skinPath, iniFileName)) {
                m_schema = m_resourceFile->CreateSchema();
                loaded = m_schema && m_schema->ParseIniText(m_resourceFile.get()) == S_OK;
            }
        }
        m_enabled = loaded;
        if (loaded)
            GetSkinApiHook()->InstallHooks();
        else
            m_schema.reset();
        // Runs whether or not the load succeeded, so the metrics are reloaded after a failed load
        // too.
        RefreshAfterSkinChange();
    }
    // wasEnabled was captured before the load, so windows learn both the old and the new state;
    // this runs after the skin lock is released.
    NotifySkinChanged(wasEnabled, loaded);
    return loaded;
}

// The options are stored even while no skin is in force; only an enabled skin has its hooks
// reinstalled and its metrics refreshed.
void CXTPSkinManager::SetSkinOptions(int options) {
    m_applyOptions = options;
    if (!m_enabled)
        return;
    {
        auto lock = LockSkin();
        GetSkinApiHook()->RemoveHooks();
        GetSkinApiHook()->InstallHooks();
        RefreshAfterSkinChange();
    }
    NotifySkinChanged(true, true);
}

// The toolkit's colour manager would be refreshed here too; this program has
// none, so the metrics and the schema are all there is to refresh.
void CXTPSkinManager::RefreshAfterSkinChange() {
    m_metrics->ReloadMetrics();
    if (m_schema)
        m_schema->ReloadMetrics();
}

// Names are upper-cased, so "button" and "BUTTON" share one entry, and a null name is treated as
// empty. A class is made on first request only when the schema knows a code for it; code 0 returns
// none and caches nothing.
CXTPSkinManagerClass* CXTPSkinManager::FindThemeClass(const wchar_t* className) {
    auto lock = LockSkin();
    std::wstring name = UpperCased(className ? className : L"");
    if (auto found = m_classes.find(name); found != m_classes.end())
        return found->second.get();
    const int classCode = CXTPSkinManagerSchema::ClassCodeOf(name.c_str());
    if (classCode == 0)
        return nullptr;
    auto themeClass = std::make_unique<CXTPSkinManagerClass>(this, name.c_str(), classCode);
    return m_classes.emplace(name, std::move(themeClass)).first->second.get();
}

// A theme handle is matched by address against each cached class, a linear scan under the skin
// lock.
CXTPSkinManagerClass* CXTPSkinManager::IsSkinClass(HANDLE themeHandle) {
    auto lock = LockSkin();
    for (const auto& [name, themeClass] : m_classes)
        if (themeClass.get() == themeHandle)
            return themeClass.get();
    return nullptr;
}

COLORREF CXTPSkinManager::GetThemeSysColor(int colorId) {
    if (colorId < FirstSysColorProperty || colorId > LastSysColorProperty)
        return 0xFFFFFFFF;
    // Colour id 1605 reads metrics colour 4.
    return m_metrics->GetColor(colorId - FirstSysColorProperty);
}

BOOL CXTPSkinManager::GetThemeSysBool(int boolId) {
    CXTPSkinManagerClass* sysMetrics = FindThemeClass(L"SYSMETRICS");
    // May create the SYSMETRICS class on first use; FALSE when the skin has no such class.
    return sysMetrics ? sysMetrics->GetThemeBool(0, 0, boolId, FALSE) : FALSE;
}

void CXTPSkinManager::FilterColor(COLORREF& color) const {
    // Filters run in the order they were added, each seeing the previous one's output.
    for (const auto& filter : m_colorFilters)
        filter->ApplyColorFilter(color);
}

void CXTPSkinManager::AddColorFilter(std::unique_ptr<CXTPSkinManagerColorFilter> filter) {
    // A null filter is ignored.
    if (filter)
        m_colorFilters.push_back(std::move(filter));
}

CXTPSkinObject* CXTPSkinManager::FindSkinObject(HWND window) {
    std::lock_guard guard(m_objectsLock);
    auto found = m_skinObjects.find(window);
    return found == m_skinObjects.end() ? nullptr : found->second;
}

std::size_t CXTPSkinManager::GetSkinObjectCount() {
    std::lock_guard guard(m_objectsLock);
    return m_skinObjects.size();
}

// A window with no entry is a no-op, so repeated removal does no harm. Detach and the release run
// outside the map lock.
void CXTPSkinManager::RemoveSkinObject(HWND window, bool windowDestroyed) {
    CXTPSkinObject* object = nullptr;
    {
        std::lock_guard guard(m_objectsLock);
        auto found = m_skinObjects.find(window);
        if (found == m_skinObjects.end())
            return;
        object = found->second;
        m_skinObjects.erase(found);
    }
    object->Detach(windowDestroyed);
    object->InternalRelease();
}

void CXTPSkinManager::DetachAllSkinObjects() {
    std::unordered_map<HWND, CXTPSkinObject*> objects;
    {
        std::lock_guard guard(m_objectsLock);
        // The swap empties the shared map in one step; windows that no longer exist are then
        // detached as destroyed.
        objects.swap(m_skinObjects);
    }
    for (auto& [window, object] : objects) {
        object->Detach(!IsWindow(window));
        object->InternalRelease();
    }
}

void CXTPSkinManager::NotifySkinChanged(bool wasEnabled, bool isEnabled) {
    EnumWindows(&PostSysColorChange, static_cast<LPARAM>(GetCurrentProcessId()));
    // References are taken under the lock and the objects told outside it, so
    // that a window being destroyed meanwhile cannot free an object in use.
    std::vector<std::pair<HWND, CXTPSkinObject*>> objects;
    {
        std::lock_guard guard(m_objectsLock);
        objects.reserve(m_skinObjects.size());
        for (auto& [window, object] : m_skinObjects) {
            object->InternalAddRef();
            objects.emplace_back(window, object);
        }
    }
    const DWORD thread = GetCurrentThreadId();
    // Bit 0 holds the old state and bit 1 the new: a skin turned off gives 1, and one turned on
    // from off gives 2.
    const WPARAM change = (wasEnabled ? 1 : 0) | (isEnabled ? 2 : 0);
    for (auto& [window, object] : objects) {
        if (!IsWindow(window))
            RemoveSkinObject(window, true);
        else if (GetWindowThreadProcessId(window, nullptr) == thread)
            object->NotifySkinChanged(wasEnabled, isEnabled);
        else
            // Objects are used on their windows' own threads only.
            PostMessageW(window, SkinObjectSkinChangedMessage(), change, 0);
        object->InternalRelease();
    }
}

// Both functions are looked up at run time, and the hook is installed only by the first manager.
// The events come for this process only and out of context, delivered to the installing thread
// while it pumps messages.
void CXTPSkinManager::InstallWindowEventHook() {
    HMODULE user32 = GetModuleHandleW(L"USER32");
    if (!user32)
        return;
    using SetWinEventHookFunction =
        HWINEVENTHOOK(WINAPI*)(DWORD, DWORD, HMODULE, WINEVENTPROC, DWORD, DWORD, DWORD);
    auto setWinEventHook = reinterpret_cast<SetWinEventHookFunction>(
        reinterpret_cast<void*>(GetProcAddress(user32, "SetWinEventHook")));
    m_unhookWinEvent = reinterpret_cast<UnhookWinEventFunction>(
        reinterpret_cast<void*>(GetProcAddress(user32, "UnhookWinEvent")));
    if (!setWinEventHook || !m_unhookWinEvent)
        return;
    if (windowEventManager)
        return;
    windowEventManager = this;
    m_winEventHook = setWinEventHook(EVENT_OBJECT_REORDER, EVENT_OBJECT_REORDER, nullptr,
                                     &CXTPSkinManager::OnWindowEvent, GetCurrentProcessId(), 0,
                                     WINEVENT_OUTOFCONTEXT);
}

// Only window-level reorder events are passed on, and only while a manager is registered.
void CALLBACK CXTPSkinManager::OnWindowEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG objectId,
                                             LONG, DWORD, DWORD) {
    if (event == EVENT_OBJECT_REORDER && objectId == OBJID_WINDOW && windowEventManager)
        windowEventManager->OnReorderEvent(window);
}

// Acts only when frame skinning is on, a skin is in force and the window has a skin object. A
// bordered or scrolling window gets a one-second timer with no callback, so the window procedure
// receives it as WM_TIMER.
void CXTPSkinManager::OnReorderEvent(HWND window) {
    if (!(m_applyOptions & SkinOptionFrame) || !m_enabled || !FindSkinObject(window))
        return;
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    if (style & (WS_BORDER | WS_DLGFRAME | WS_VSCROLL | WS_HSCROLL))
        ::SetTimer(window, FrameRefreshTimer, 1000, nullptr);
}

CXTPSkinManager* GetSkinManager() {
    // A function-local static is constructed once on first call, even with concurrent callers, and
    // destroyed at process exit.
    static CXTPSkinManager manager;
    return &manager;
}
