#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "skin/SkinWindowClassTable.h"
#include "skin/hooks/SkinApiHookServices.h"
#include "skin/objects/SkinObject.h"

class CXTPSkinObject;

// A colour filter of the manager: changes a skin colour in place.
class CXTPSkinManagerColorFilter {
public:
    virtual ~CXTPSkinManagerColorFilter() = default;
    virtual void ApplyColorFilter(COLORREF& color) = 0;
};

// The one object through which the program turns skinning on: it loads a skin
// file, owns what the skin consists of, attaches a skin object to every window
// that a hooked thread creates and tells the skinned windows when the skin
// changes.
class CXTPSkinManager : public SkinApiHookServices {
public:
    CXTPSkinManager();
    ~CXTPSkinManager() override;
    CXTPSkinManager(const CXTPSkinManager&) = delete;
    CXTPSkinManager& operator=(const CXTPSkinManager&) = delete;

    // Loads the skin (a resource module or a folder); an empty INI name takes
    // the skin's default colour scheme. False leaves the process unskinned.
    bool ApplySkinFile(const std::wstring& skinPath, const std::wstring& iniFileName);
    // Stores the option bits; a skin in force is applied again with them.
    void SetSkinOptions(int options);
    int GetSkinOptions() const override { return m_applyOptions; }
    bool IsEnabled() const override { return m_enabled; }
    void SetAutoApplyNewWindows(bool autoApply) { m_autoApplyWindows = autoApply; }
    bool GetAutoApplyNewWindows() const { return m_autoApplyWindows; }
    bool GetAutoApplyNewThreads() const override { return m_autoApplyThreads; }
    DWORD GetComCtlVersion() const { return m_comCtlVersion; }
    bool IsWin9x() const { return m_win9x; }

    CXTPSkinManagerClass* FindThemeClass(const wchar_t* className) override;
    CXTPSkinManagerSchema* GetSchema() const override { return m_schema.get(); }
    CXTPSkinManagerMetrics* GetMetrics() const override { return m_metrics.get(); }
    CXTPSkinManagerResourceFile* GetResourceFile() const override { return m_resourceFile.get(); }
    void FilterColor(COLORREF& color) const override;
    bool HasColorFilters() const override { return !m_colorFilters.empty(); }
    void AddColorFilter(std::unique_ptr<CXTPSkinManagerColorFilter> filter);

    // The theme class behind a theme handle, or none when the handle is no
    // class of the loaded skin.
    CXTPSkinManagerClass* IsSkinClass(HANDLE themeHandle) override;
    // The skin colour of a colour property 1601 to 1631, else 0xFFFFFFFF.
    COLORREF GetThemeSysColor(int colorId) override;
    BOOL GetThemeSysBool(int boolId) override;

    // Attaches the skin object that the window's class calls for; none for
    // the classes that are left alone.
    virtual CXTPSkinObject* AttachNewWindow(HWND window, const wchar_t* className,
                                            const CREATESTRUCTW* creation, bool beingCreated);
    // The window's skin object, or none. The answer holds no reference: only
    // the window's own thread may keep using it.
    CXTPSkinObject* FindSkinObject(HWND window) override;
    void RemoveSkinObject(HWND window, bool windowDestroyed) override;
    // Every skinned window learns that the skin was or is in force.
    virtual void NotifySkinChanged(bool wasEnabled, bool isEnabled);
    std::size_t GetSkinObjectCount();

    // While a captioned window runs its system menu with skinned metrics, how
    // far the skin's borders lie from the platform's frame, by which the menu
    // window is moved; 0,0 at any other time.
    POINT GetMenuPositionOffset() const { return m_menuPositionOffset; }
    void SetMenuPositionOffset(POINT offset) { m_menuPositionOffset = offset; }

    // Installs the window-creation hook for the calling thread, once.
    void EnableCurrentThread() override;

    // Guards the skin's contents (schema, classes, images, metrics) while one
    // thread draws with them and another may load a new skin. Recursive, and
    // held only around drawing and loading, never around a window's own
    // procedure.
    std::unique_lock<std::recursive_mutex> LockSkin() {
        return std::unique_lock<std::recursive_mutex>(m_skinLock);
    }

private:
    // No thread's hook reaches this manager any more.
    void DisableCreationHooks();
    void FreeSkin();
    void RefreshAfterSkinChange();
    void InstallWindowEventHook();
    static void CALLBACK OnWindowEvent(HWINEVENTHOOK hook, DWORD event, HWND window, LONG objectId,
                                       LONG childId, DWORD thread, DWORD time);
    void OnReorderEvent(HWND window);
    CXTPSkinObject* CreateSkinObject(const wchar_t* className, const CREATESTRUCTW* creation,
                                     bool& windowsForms);
    void DetachAllSkinObjects();

    bool m_enabled = false;
    POINT m_menuPositionOffset{};
    bool m_autoApplyWindows = true;
    bool m_autoApplyThreads = true;
    int m_applyOptions = SkinOptionMetrics | SkinOptionFrame | SkinOptionColors;
    DWORD m_comCtlVersion = 0x40000;
    bool m_win9x = false;

    std::recursive_mutex m_skinLock;
    std::unique_ptr<CXTPSkinManagerResourceFile> m_resourceFile;
    std::unique_ptr<CXTPSkinManagerSchema> m_schema;
    std::unique_ptr<CXTPSkinManagerMetrics> m_metrics;
    std::map<std::wstring, std::unique_ptr<CXTPSkinManagerClass>> m_classes;
    std::vector<std::unique_ptr<CXTPSkinManagerColorFilter>> m_colorFilters;
    CXTPSkinWindowClassTable m_windowClasses;

    // The window-to-object map: taken by every thread that creates or
    // destroys windows, held only for the map operation itself.
    std::mutex m_objectsLock;
    std::unordered_map<HWND, CXTPSkinObject*> m_skinObjects;

    HWINEVENTHOOK m_winEventHook = nullptr;
    using UnhookWinEventFunction = BOOL(WINAPI*)(HWINEVENTHOOK);
    UnhookWinEventFunction m_unhookWinEvent = nullptr;
};

// The process's skin manager, made on the first call (which also hooks the
// calling thread's window creation).
CXTPSkinManager* GetSkinManager();
