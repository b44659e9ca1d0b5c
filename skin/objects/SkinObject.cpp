/*
 * Carries a skin object's messages along two routes: a comctl32 subclass entry (HookWindowProc,
 * HandleSubclassMessage, PreviewMessage) and the default-procedure hooks (HandleDefProcMessage).
 * Each route pushes a record onto m_records for the message in flight, and DefWindowProc uses the
 * innermost record to reach the window's normal behaviour. The subclass entry and every pushed
 * record each hold a reference, and InternalRelease deletes the object when the count reaches
 * zero. Attach must come before messages are handled, and Detach sets m_detached so that later
 * messages pass straight through.
 */
#include "skin/objects/SkinObject.h"

#include <commctrl.h>

#include "skin/SkinFrameworkMessages.h"
#include "skin/SkinManager.h"
#include "skin/hooks/SystemAddress.h"

namespace {

// The skin object's entry in a window's subclass chain.
constexpr UINT_PTR SkinSubclassId = 0x534B;

using WindowFunction = LRESULT(WINAPI*)(HWND, UINT, WPARAM, LPARAM);
using CallWindowFunction = LRESULT(WINAPI*)(WNDPROC, HWND, UINT, WPARAM, LPARAM);
using FrameFunction = LRESULT(WINAPI*)(HWND, HWND, UINT, WPARAM, LPARAM);

// Keeps the object alive and its record on the list while it handles one
// message.
class DefWindowProcRecord {
public:
    // Pushes on construction and pops on destruction, so the record and its reference go on every
    // exit from the scope.
    DefWindowProcRecord(CXTPSkinObject& object, UINT message, int kind, FARPROC realFunction,
                        void* extra)
        : m_object(object) {
        m_object.PushDefWindowProc(message, kind, realFunction, extra);
    }
    ~DefWindowProcRecord() { m_object.PopDefWindowProc(); }
    DefWindowProcRecord(const DefWindowProcRecord&) = delete;
    DefWindowProcRecord& operator=(const DefWindowProcRecord&) = delete;

private:
    CXTPSkinObject& m_object;
};

} // namespace

CXTPSkinObject::CXTPSkinObject() = default;

CXTPSkinObject::~CXTPSkinObject() {
    m_hWnd = nullptr;
}

void CXTPSkinObject::InternalRelease() {
    // Reaching zero deletes the object, so no member may be touched after a release that could be
    // the last.
    if (--m_references == 0)
        delete this;
}

bool CXTPSkinObject::Attach(HWND window, const CREATESTRUCTW* creation, bool beingCreated) {
    m_hWnd = window;
    // Kept because only the window's own thread may remove the subclass entry in Detach.
    m_windowThread = GetWindowThreadProcessId(window, nullptr);
    m_unicode = IsWindowUnicode(window) != FALSE;
    // Read before subclassing, so this is the window's own procedure, read in the window's
    // character set.
    m_previousProc = reinterpret_cast<WNDPROC>(m_unicode ? GetWindowLongPtrW(window, GWLP_WNDPROC)
                                                         : GetWindowLongPtrA(window, GWLP_WNDPROC));
    if (!m_withoutSubclassing) {
        // The entry carries this pointer as its reference data and holds a reference of its own,
        // which LeaveChain gives back.
        if (!SetWindowSubclass(window, &CXTPSkinObject::HookWindowProc, SkinSubclassId,
                               reinterpret_cast<DWORD_PTR>(this)))
            return false;
        m_inChain = true;
        InternalAddRef();
    }
    // A platform procedure means the window has no procedure of its own, so WantsDefProcMessage
    // then answers false for every message.
    if (IsSystemAddress(reinterpret_cast<const void*>(m_previousProc)))
        m_customProcBound = 0;
    OnAttached(creation, beingCreated);
    return true;
}

void CXTPSkinObject::Detach(bool windowDestroyed) {
    m_detached = true;
    if (m_inChain && GetCurrentThreadId() == m_windowThread)
        LeaveChain();
    OnDetached(windowDestroyed);
}

void CXTPSkinObject::LeaveChain() {
    if (!m_inChain)
        return;
    // Cleared first so that a second call does nothing; the release may delete the object, so it
    // comes last.
    m_inChain = false;
    RemoveWindowSubclass(m_hWnd, &CXTPSkinObject::HookWindowProc, SkinSubclassId);
    InternalRelease();
}

void CXTPSkinObject::PushDefWindowProc(UINT message, int kind, FARPROC realFunction, void* extra) {
    // The reference is taken before the push, and PopDefWindowProc gives it back only when it
    // actually pops a record.
    InternalAddRef();
    std::lock_guard guard(m_recordsLock);
    m_records.push_back({kind, realFunction, extra, message});
}

void CXTPSkinObject::PopDefWindowProc() {
    {
        std::lock_guard guard(m_recordsLock);
        // An empty stack gives back no reference, so pushes and releases stay paired.
        if (m_records.empty())
            return;
        m_records.pop_back();
    }
    // Released outside the lock, because the release may delete the object and the mutex with it.
    InternalRelease();
}

UINT CXTPSkinObject::GetHandledMessage() {
    std::lock_guard guard(m_recordsLock);
    return m_records.empty() ? 0 : m_records.back().message;
}

bool CXTPSkinObject::IsHandlingDefProcMessage(UINT message) {
    std::lock_guard guard(m_recordsLock);
    // Only the innermost record counts: WM_SIZE handled inside a WM_PAINT handler reports WM_SIZE
    // but not WM_PAINT.
    return !m_records.empty() && m_records.back().message == message;
}

LRESULT CXTPSkinObject::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // With no record the subclass kind applies, so the switch falls through to the default branch.
    DEFWINDOW_DESCRIPTIOR record{DefProcSubclass, nullptr, nullptr, 0};
    {
        std::lock_guard guard(m_recordsLock);
        // The record is copied under the lock and used after the lock is released, because the
        // call below can push and pop records.
        if (!m_records.empty())
            record = m_records.back();
    }
    switch (record.defProcType) {
    case DefProcCallWindowProc:
        return reinterpret_cast<CallWindowFunction>(reinterpret_cast<void*>(record.realFunction))(
            reinterpret_cast<WNDPROC>(record.extra), m_hWnd, message, wParam, lParam);
    case DefProcDefWindowProc:
    case DefProcDefMDIChildProc:
    case DefProcDefDlgProc:
        return reinterpret_cast<WindowFunction>(reinterpret_cast<void*>(record.realFunction))(
            m_hWnd, message, wParam, lParam);
    case DefProcDefFrameProc:
        return reinterpret_cast<FrameFunction>(reinterpret_cast<void*>(record.realFunction))(
            m_hWnd, static_cast<HWND>(record.extra), message, wParam, lParam);
    default:
        // Inside the chain, DefSubclassProc passes the message to the next entry; otherwise the
        // previous procedure is called in the window's character set.
        if (m_inChain)
            return DefSubclassProc(m_hWnd, message, wParam, lParam);
        return m_unicode ? CallWindowProcW(m_previousProc, m_hWnd, message, wParam, lParam)
                         : CallWindowProcA(m_previousProc, m_hWnd, message, wParam, lParam);
    }
}

bool CXTPSkinObject::DispatchToMessageMap(UINT message, WPARAM wParam, LPARAM lParam,
                                          LRESULT& result) {
    const MessageMapEntry* entry = FindMessageMapEntry(GetMessageMap(), message, wParam, lParam);
    if (!entry)
        return false;
    // Nothing may unwind into the window manager: a failing handler leaves
    // the message to the window's normal behaviour.
    try {
        result = entry->cracker(*this, wParam, lParam);
    } catch (...) {
        // After a throw the message still counts as handled, with the result of the normal
        // behaviour.
        result = DefWindowProc(message, wParam, lParam);
    }
    return true;
}

bool CXTPSkinObject::IsMessageSkipped(UINT message) {
    // The update-state message is never skipped: it re-reads the paused state by sending the query
    // to the window itself.
    if (message == SkinFrameworkUpdateStateMessage()) {
        const bool paused = SendMessage(SkinFrameworkQueryStateMessage()) != 0;
        if (paused != m_paused) {
            m_paused = paused;
            OnPausedChanged();
        }
        return false;
    }
    return message == WM_ACTIVATE || message == WM_SETCURSOR || message == WM_NOTIFY ||
           message == WM_COMMAND;
}

void CXTPSkinObject::OnPausedChanged() {}

bool CXTPSkinObject::PreviewMessage(UINT message, WPARAM& wParam, LPARAM& lParam, LRESULT& result) {
    // Messages that the default-procedure path will see are left alone here, so that the object
    // does not handle them twice.
    if (IsMessageSkipped(message) || WantsDefProcMessage(message))
        return false;
    return DispatchToMessageMap(message, wParam, lParam, result);
}

bool CXTPSkinObject::HandleDefProcMessage(UINT message, WPARAM& wParam, LPARAM& lParam,
                                          LRESULT& result) {
    if (IsMessageSkipped(message))
        return false;
    // A query that reaches a default procedure answers 0, which IsMessageSkipped reads as not
    // paused.
    if (message == SkinFrameworkQueryStateMessage()) {
        result = 0;
        return true;
    }
    return DispatchToMessageMap(message, wParam, lParam, result);
}

bool CXTPSkinObject::WantsDefProcMessage(UINT message) {
    if (message == WM_TIMER || m_customProcBound == 0)
        return false;
    // The program runs on Windows NT systems only, where any application
    // procedure is served through the default procedures.
    return true;
}

void CXTPSkinObject::OnAttached(const CREATESTRUCTW*, bool) {
    // Only windows with a permanent framework object are asked for the state; the others start
    // unpaused.
    if (CWnd::FromHandlePermanent(m_hWnd))
        m_paused = SendMessage(SkinFrameworkQueryStateMessage()) != 0;
    OnSkinRefresh();
}

void CXTPSkinObject::OnDetached(bool) {}

void CXTPSkinObject::NotifySkinChanged(bool, bool) {}

void CXTPSkinObject::OnSkinRefresh() {}

LRESULT CXTPSkinObject::HandleSubclassMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = m_hWnd;
    // Skin-change notices are answered here and never passed down the chain; bit 0 of wParam gives
    // wasEnabled and bit 1 gives isEnabled.
    if (message == SkinObjectSkinChangedMessage()) {
        if (!m_detached)
            NotifySkinChanged((wParam & 1) != 0, (wParam & 2) != 0);
        return 0;
    }
    // A detached object, or one without a manager, only passes messages on, and it leaves the
    // chain at WM_NCDESTROY.
    if (m_detached || !m_manager) {
        if (message == WM_NCDESTROY)
            LeaveChain();
        return DefSubclassProc(window, message, wParam, lParam);
    }
    if (!m_manager->IsEnabled() || message == WM_NCDESTROY) {
        if (message == WM_NCDESTROY)
            m_manager->RemoveSkinObject(window, true);
        return DefSubclassProc(window, message, wParam, lParam);
    }
    CurrentMessageScope scope(window, message, wParam, lParam);
    // While paused, only the update-state message gets through, so the object can still learn that
    // it is no longer paused.
    if (m_paused && message != SkinFrameworkUpdateStateMessage())
        return DefSubclassProc(window, message, wParam, lParam);
    LRESULT result = 0;
    bool handled;
    {
        // The record ends before DefSubclassProc runs, so a message nested inside the pass-through
        // does not count as being handled.
        DefWindowProcRecord record(*this, message, DefProcSubclass, nullptr, nullptr);
        handled = PreviewMessage(message, wParam, lParam, result);
    }
    return handled ? result : DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK CXTPSkinObject::HookWindowProc(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                                                UINT_PTR, DWORD_PTR objectData) {
    // The chain entry holds a reference, but WM_NCDESTROY may drop it (and
    // the map's) while the object is still needed here.
    auto* object = reinterpret_cast<CXTPSkinObject*>(objectData);
    // At WM_NCDESTROY the manager's reference and the chain's reference can both drop inside the
    // handler; this one keeps the object alive until the release below.
    object->InternalAddRef();
    const LRESULT result = object->HandleSubclassMessage(message, wParam, lParam);
    object->InternalRelease();
    return result;
}
