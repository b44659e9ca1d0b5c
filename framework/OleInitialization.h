#pragma once

#include <ole2.h>

// OLE on the calling thread for as long as this object lives: ActiveX controls
// (the web-browser control among them) can only be created and hosted on a
// thread that has it. Uninitialised only when the initialisation succeeded.
class OleInitialization {
public:
    OleInitialization() : m_initialised(SUCCEEDED(OleInitialize(nullptr))) {}
    ~OleInitialization() {
        if (m_initialised)
            OleUninitialize();
    }
    OleInitialization(const OleInitialization&) = delete;
    OleInitialization& operator=(const OleInitialization&) = delete;

    explicit operator bool() const { return m_initialised; }

private:
    bool m_initialised;
};
