#pragma once

#include <windows.h>
#include <ole2.h>

#include <string>
#include <vector>

#include "webpanel/Explorer1.h"

// One browser event as the strip's parent received it.
struct ReceivedEvent {
    UINT code;
    UINT_PTR from;
    IDispatch* document;
    std::wstring address;
    VARIANT_BOOL cancel;
};

// A top-level window standing in the dialog's place: it records the events
// the strip passes on and answers BeforeNavigate2 with a chosen cancel flag,
// or as the dialog does.
class PanelParent {
public:
    PanelParent();
    ~PanelParent();
    PanelParent(const PanelParent&) = delete;
    PanelParent& operator=(const PanelParent&) = delete;

    HWND Handle() const { return m_window; }
    const std::vector<ReceivedEvent>& Events() const { return m_events; }
    void CancelNavigation(bool cancel) { m_cancel = cancel; }
    void AnswerAsTheDialog() { m_answerAsDialog = true; }

    // Runs this thread's messages until count events have arrived or the
    // time is up; true when they arrived.
    bool WaitForEvents(std::size_t count, DWORD milliseconds);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Record(NMHDR& header);

    HWND m_window = nullptr;
    std::vector<ReceivedEvent> m_events;
    bool m_cancel = false;
    bool m_answerAsDialog = false;
};

// The strip as the dialog has it: a host window of the registered class,
// control 1006 of the parent, wrapped by a CExplorer1.
class PanelStrip {
public:
    explicit PanelStrip(HWND parent);
    ~PanelStrip();
    PanelStrip(const PanelStrip&) = delete;
    PanelStrip& operator=(const PanelStrip&) = delete;

    CExplorer1& Explorer() { return m_explorer; }
    HWND Host() const { return m_host; }

private:
    HWND m_host = nullptr;
    CExplorer1 m_explorer;
};
