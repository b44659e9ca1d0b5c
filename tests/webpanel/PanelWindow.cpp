/*
 * Builds the windows the strip tests run in. PanelParent is a visible top-level window whose
 * procedure turns each WM_NOTIFY into a ReceivedEvent, answering BeforeNavigate2 either with a
 * preset cancel or through AnswerBeforeNavigate. PanelStrip creates a host of the CExplorer1 class
 * as child 1006 and subclasses it. The parent's this pointer travels through CreateWindowExW's
 * create parameter into GWLP_USERDATA. Events arrive only while this thread pumps messages, which
 * is what WaitForEvents does.
 */
#include "tests/webpanel/PanelWindow.h"

#include "webpanel/BrowserEvents.h"
#include "webpanel/LinkHandOff.h"

namespace {

constexpr const wchar_t* ParentClassName = L"TalvoPanelTestParent";

void RegisterParentClass(WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = ParentClassName;
    // Each parent registers the class again; repeat registrations fail and the result is ignored,
    // which is harmless because the procedure is always the same static Procedure.
    RegisterClassExW(&windowClass);
}

} // namespace

PanelParent::PanelParent() {
    RegisterParentClass(Procedure);
    // Passing this as the last argument makes it reach WM_NCCREATE as lpCreateParams.
    m_window = CreateWindowExW(0, ParentClassName, L"Panel test", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               0, 0, 640, 200, nullptr, nullptr, GetModuleHandleW(nullptr), this);
}

PanelParent::~PanelParent() {
    if (m_window)
        DestroyWindow(m_window);
}

bool PanelParent::WaitForEvents(std::size_t count, DWORD milliseconds) {
    // The deadline uses 64-bit ticks, so the comparison does not suffer from wraparound.
    ULONGLONG deadline = GetTickCount64() + milliseconds;
    while (m_events.size() < count && GetTickCount64() < deadline) {
        MSG message;
        // Drains every queued message, then sleeps up to 20 ms or until new input arrives, and
        // checks the event count again.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return m_events.size() >= count;
}

LRESULT CALLBACK PanelParent::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_NCCREATE is the earliest message that carries lpCreateParams. Any messages before it find
    // no object and go to DefWindowProcW.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* parent = reinterpret_cast<PanelParent*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NOTIFY && parent) {
        parent->Record(*reinterpret_cast<NMHDR*>(lParam));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void PanelParent::Record(NMHDR& header) {
    // The defaults are no document, an empty address and cancel false; codes other than the two
    // handled ones keep them.
    ReceivedEvent event{header.code, header.idFrom, nullptr, {}, VARIANT_FALSE};
    const VARIANT* address = nullptr;
    if (header.code == PanelDocumentComplete) {
        // The sink sends the header of a DocumentCompleteNotify, so this cast reads the whole
        // structure back from it.
        const auto& complete = reinterpret_cast<const DocumentCompleteNotify&>(header);
        event.document = complete.document;
        address = complete.address;
    } else if (header.code == PanelBeforeNavigate) {
        auto& before = reinterpret_cast<BeforeNavigateNotify&>(header);
        event.document = before.document;
        address = before.address;
        // AnswerBeforeNavigate writes the flag itself; otherwise the value chosen with
        // CancelNavigation is written.
        if (m_answerAsDialog)
            AnswerBeforeNavigate(before);
        else
            *before.cancel = m_cancel ? VARIANT_TRUE : VARIANT_FALSE;
        // The flag is read after either branch, so the event holds the answer actually given to
        // the control.
        event.cancel = *before.cancel;
    }
    // The address stays empty when AddressText finds no string in the variant.
    if (const wchar_t* text = AddressText(address))
        event.address = text;
    m_events.push_back(event);
}

PanelStrip::PanelStrip(HWND parent) {
    // The class must be registered before CreateWindowExW can use its name.
    CExplorer1::RegisterHostClass(GetModuleHandleW(nullptr));
    m_host = CreateWindowExW(0, CExplorer1::HostClassName, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                             10, 10, 600, 40, parent, reinterpret_cast<HMENU>(1006),
                             GetModuleHandleW(nullptr), nullptr);
    // Subclassing after creation lets CExplorer1 handle the host's messages from then on.
    m_explorer.SubclassWindow(m_host);
}

PanelStrip::~PanelStrip() {
    if (m_host)
        DestroyWindow(m_host);
}
