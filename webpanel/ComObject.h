#pragma once

#include <windows.h>
#include <unknwn.h>

// The reference count of a COM object of ours that implements Interfaces:
// it starts with one reference, held by the creator, and the object deletes
// itself when the last one goes. Self declares this class its friend, so that
// its destructor can stay private and no one else ends its life.
template <typename Self, typename... Interfaces> class ComObject : public Interfaces... {
public:
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&m_references); }
    STDMETHODIMP_(ULONG) Release() override {
        const LONG left = InterlockedDecrement(&m_references);
        if (left == 0)
            delete static_cast<Self*>(this);
        return left;
    }

protected:
    ComObject() = default;
    ~ComObject() = default;

private:
    LONG m_references = 1;
};
