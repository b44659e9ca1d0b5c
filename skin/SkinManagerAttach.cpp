// Which windows get which skin object, decided when they are created.
#include <windows.h>
#include <prsht.h>

#include <cstring>
#include <cstdint>
#include <cwchar>
#include <string>

#include "skin/SkinManager.h"
#include "skin/objects/SkinObjectFrame.h"

namespace {

// The part of a Windows Forms class name between its first two dots
// ("WindowsForms10.BUTTON.app.0.1" gives BUTTON); empty without two dots.
std::wstring WindowsFormsInnerName(const wchar_t* className) {
    // Adjacent dots, as in "WindowsForms10..X", give an empty name, the same as a name with fewer
    // than two dots.
    const wchar_t* first = std::wcschr(className, L'.');
    const wchar_t* second = first ? std::wcschr(first + 1, L'.') : nullptr;
    if (!second)
        return {};
    return std::wstring(first + 1, second);
}

// A dialog's DWLP_USER value is whatever its owner keeps there; it is read
// as a property sheet's record only when that much memory is readable.
bool IsReadable(const void* address, std::size_t size) {
    // The address must lie in committed, readable, unguarded memory, and the whole range must fit
    // within the single region that holds its start; a range running on into the next region is
    // rejected even if that region is readable.
    MEMORY_BASIC_INFORMATION memory{};
    if (!address || !VirtualQuery(address, &memory, sizeof(memory)))
        return false;
    const DWORD readable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                           PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    const auto begin = static_cast<const char*>(address);
    const auto regionEnd = static_cast<const char*>(memory.BaseAddress) + memory.RegionSize;
    return memory.State == MEM_COMMIT && (memory.Protect & readable) &&
           !(memory.Protect & PAGE_GUARD) && begin + size <= regionEnd;
}

// A property sheet (not a wizard) whose page is being created.
bool IsPropertySheet(HWND sheet) {
    // Only a sheet that answers PSM_GETTABCONTROL with a live window is examined further.
    HWND tab = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
    if (!tab || !IsWindow(tab))
        return false;
    const auto* record =
        reinterpret_cast<const unsigned char*>(GetWindowLongPtrW(sheet, DWLP_USER));
    constexpr std::size_t FlagsOffset = 12;
    if (!IsReadable(record, FlagsOffset + sizeof(std::uint32_t)))
        return false;
    HWND owner = nullptr;
    std::memcpy(&owner, record, sizeof(owner));
    std::uint32_t flags = 0;
    std::memcpy(&flags, record + FlagsOffset, sizeof(flags));
    constexpr std::uint32_t WizardStyles = 0x1002020;
    // The record's first pointer-sized value must be the sheet itself, and the flags word must
    // carry none of the WizardStyles bits.
    return owner == sheet && (flags & WizardStyles) == 0;
}

} // namespace

// Any class name that contains "WindowsForms" goes by its inner name, falling back to a frame
// object when the table has no entry or that entry makes no object. Other names found in the table
// get whatever that entry makes, possibly none, with no fallback. Names that match neither are
// framed unless they are among the two excluded names.
CXTPSkinObject* CXTPSkinManager::CreateSkinObject(const wchar_t* className, const CREATESTRUCTW*,
                                                  bool& windowsForms) {
    windowsForms = std::wcsstr(className, L"WindowsForms") != nullptr;
    if (windowsForms) {
        const std::wstring inner = WindowsFormsInnerName(className);
        const CXTPSkinObjectClassInfo* kind =
            inner.empty() ? nullptr : m_windowClasses.Find(inner.c_str());
        CXTPSkinObject* object = kind ? kind->CreateObject() : nullptr;
        if (object) {
            object->SetClassInfo(kind);
            return object;
        }
        return new CXTPSkinObjectFrame();
    }
    if (const CXTPSkinObjectClassInfo* kind = m_windowClasses.Find(className)) {
        CXTPSkinObject* object = kind->CreateObject();
        if (object)
            object->SetClassInfo(kind);
        return object;
    }
    if (std::wcsstr(className, L"Internet Explorer") || std::wcsstr(className, L"OleMainThread"))
        return nullptr;
    return new CXTPSkinObjectFrame();
}

CXTPSkinObject* CXTPSkinManager::AttachNewWindow(HWND window, const wchar_t* className,
                                                 const CREATESTRUCTW* creation, bool beingCreated) {
    // The tooltip name is compared case-sensitively, the IME name case-insensitively.
    if (!className || std::wcscmp(className, L"tooltips_class32") == 0 ||
        _wcsicmp(className, L"IME") == 0)
        return nullptr;
    bool windowsForms = false;
    CXTPSkinObject* object = CreateSkinObject(className, creation, windowsForms);
    if (!object)
        return nullptr;
    object->SetAttachedWithoutSubclassing(windowsForms);
    if (auto* frame = dynamic_cast<CXTPSkinObjectFrame*>(object);
        frame && _wcsicmp(className, L"#32770") == 0) {
        // A window still being created is read from its creation record, otherwise from the window
        // itself.
        HWND parent = creation ? creation->hwndParent : GetParent(window);
        const LONG style =
            creation ? creation->style : static_cast<LONG>(GetWindowLongPtrW(window, GWL_STYLE));
        bool page = false;
        // A child, control-style dialog counts as a property page when its parent is already a
        // skinned page or is a property sheet.
        if (parent && (style & DS_CONTROL) && (style & WS_CHILD)) {
            auto* parentFrame = dynamic_cast<CXTPSkinObjectFrame*>(FindSkinObject(parent));
            page = (parentFrame && parentFrame->GetWindowKind() == FrameKindPropertyPage) ||
                   IsPropertySheet(parent);
        }
        frame->SetWindowKind(page ? FrameKindPropertyPage : FrameKindDialog);
    }
    object->SetManager(this);
    {
        std::lock_guard guard(m_objectsLock);
        // A window already in the map keeps its existing object; the new one is released and the
        // call returns none.
        if (!m_skinObjects.emplace(window, object).second) {
            object->InternalRelease();
            return nullptr;
        }
    }
    if (!object->Attach(window, creation, beingCreated)) {
        // Takes the new entry out again and releases the object, with the window reported as not
        // destroyed.
        RemoveSkinObject(window, false);
        return nullptr;
    }
    return object;
}
