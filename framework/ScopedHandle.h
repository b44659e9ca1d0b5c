#pragma once

#include <windows.h>
#include <ole2.h>
#include <winsvc.h>

#include <utility>

// Owns one platform handle and closes it when it goes out of scope. Each
// handle kind gets its own alias below, so the type says what is owned and how
// it is released. Movable, never copied.
template <typename Traits> class ScopedHandle {
public:
    using Handle = typename Traits::Handle;

    ScopedHandle() = default;
    explicit ScopedHandle(Handle handle) : m_handle(handle) {}
    ~ScopedHandle() { Reset(); }

    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;
    ScopedHandle(ScopedHandle&& other) noexcept : m_handle(other.Release()) {}
    ScopedHandle& operator=(ScopedHandle&& other) noexcept {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }

    Handle Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != Traits::Invalid(); }

    // For out-parameters of the platform's open functions; whatever was held
    // is closed first.
    Handle* Receive() {
        Reset();
        return &m_handle;
    }

    Handle Release() { return std::exchange(m_handle, Traits::Invalid()); }

    void Reset(Handle handle = Traits::Invalid()) {
        Handle old = std::exchange(m_handle, handle);
        if (old != Traits::Invalid())
            Traits::Close(old);
    }

private:
    Handle m_handle = Traits::Invalid();
};

struct RegistryKeyTraits {
    using Handle = HKEY;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle key) { RegCloseKey(key); }
};
using RegistryKey = ScopedHandle<RegistryKeyTraits>;

struct ServiceHandleTraits {
    using Handle = SC_HANDLE;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle service) { CloseServiceHandle(service); }
};
using ServiceHandle = ScopedHandle<ServiceHandleTraits>;

struct ModuleTraits {
    using Handle = HMODULE;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle module) { FreeLibrary(module); }
};
using ModuleHandle = ScopedHandle<ModuleTraits>;

// Threads, events, processes: kernel objects whose failure value is null.
struct KernelObjectTraits {
    using Handle = HANDLE;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle object) { CloseHandle(object); }
};
using KernelHandle = ScopedHandle<KernelObjectTraits>;

// CreateFileW and the snapshot functions fail with INVALID_HANDLE_VALUE, not null.
struct FileTraits {
    using Handle = HANDLE;
    static Handle Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(Handle file) { CloseHandle(file); }
};
using FileHandle = ScopedHandle<FileTraits>;

// A block from the process heap (HeapAlloc on GetProcessHeap()).
struct ProcessHeapBlockTraits {
    using Handle = void*;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle block) { HeapFree(GetProcessHeap(), 0, block); }
};
using ProcessHeapBlock = ScopedHandle<ProcessHeapBlockTraits>;

struct IconTraits {
    using Handle = HICON;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle icon) { DestroyIcon(icon); }
};
using IconHandle = ScopedHandle<IconTraits>;

struct MenuTraits {
    using Handle = HMENU;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle menu) { DestroyMenu(menu); }
};
using MenuHandle = ScopedHandle<MenuTraits>;

template <typename GdiHandle> struct GdiObjectTraits {
    using Handle = GdiHandle;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle object) { DeleteObject(object); }
};
template <typename GdiHandle> using GdiObject = ScopedHandle<GdiObjectTraits<GdiHandle>>;
using BitmapHandle = GdiObject<HBITMAP>;
using BrushHandle = GdiObject<HBRUSH>;
using FontHandle = GdiObject<HFONT>;
using PenHandle = GdiObject<HPEN>;
using RegionHandle = GdiObject<HRGN>;

// A device context made with CreateCompatibleDC or CreateDCW.
struct MemoryDCTraits {
    using Handle = HDC;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle dc) { DeleteDC(dc); }
};
using MemoryDC = ScopedHandle<MemoryDCTraits>;

// One reference to a COM object, released when the owner goes.
template <typename Interface> struct ComInterfaceTraits {
    using Handle = Interface*;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle object) { object->Release(); }
};
template <typename Interface> using ComInterface = ScopedHandle<ComInterfaceTraits<Interface>>;

// A string from the automation allocator, such as a property's answer.
struct BStringTraits {
    using Handle = BSTR;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle text) { SysFreeString(text); }
};
using BString = ScopedHandle<BStringTraits>;
