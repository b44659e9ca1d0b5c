/*
 * Tests the browser event sink by calling its Invoke directly with hand-built DISPPARAMS, then
 * checking what the parent window recorded from the resulting WM_NOTIFY. The fixture creates a
 * hidden static child with id StripId under a PanelParent, hands it to a new sink, and keeps an
 * address BSTR for the tests to pass. Fire packs an argument array into a dispatch call, and
 * SetAddressArguments wraps the address the way the control does. The tests cover both handled
 * events, the cancel answer flowing back, malformed calls that must not notify, QueryInterface,
 * and AddressText's string forms.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "framework/ScopedHandle.h"
#include "tests/webpanel/PanelWindow.h"
#include "webpanel/BrowserEvents.h"

namespace {

// The sink reports this as idFrom, because Notify reads it back with GetDlgCtrlID from the HMENU
// given at creation.
constexpr int StripId = 1006;

// The sink as the control sees it, with a plain child window as its host.
class EventSinkTest : public testing::Test {
protected:
    void SetUp() override {
        // The host is not made visible; it only needs a parent and an id for Notify to address
        // WM_NOTIFY.
        host = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, parent.Handle(),
                               reinterpret_cast<HMENU>(StripId), nullptr, nullptr);
        ASSERT_TRUE(host);
        sink.Reset(new BrowserEventSink(host));
        address.Reset(SysAllocString(L"https://www.talvosoftware.com/page.html"));
    }

    // The array goes in exactly as given, so callers must already use the reversed order: index
    // count-1 holds the event's first argument.
    HRESULT Fire(DISPID member, VARIANT* arguments, UINT count) {
        DISPPARAMS parameters{arguments, nullptr, count, 0};
        return sink.Get()->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                                  &parameters, nullptr, nullptr, nullptr);
    }

    // The address as the control passes it: a reference to a variant string.
    void SetAddressArguments(VARIANT& reference, VARIANT& value) {
        // value borrows the fixture's BSTR without owning it, so it must never be cleared with
        // VariantClear or the string would be freed twice.
        V_VT(&value) = VT_BSTR;
        V_BSTR(&value) = address.Get();
        V_VT(&reference) = VT_BYREF | VT_VARIANT;
        V_VARIANTREF(&reference) = &value;
    }

    PanelParent parent;
    HWND host = nullptr;
    ComInterface<BrowserEventSink> sink;
    BString address;
};

TEST_F(EventSinkTest, PassesDocumentCompleteWithItsDocumentAndAddress) {
    // The array is reversed: arguments[1] is the event's first argument (the document) and
    // arguments[0] its second (the address).
    VARIANT value{}, arguments[2] = {};
    SetAddressArguments(arguments[0], value);
    V_VT(&arguments[1]) = VT_DISPATCH;
    // Any IDispatch serves as the document; the sink itself is used so the pointer can be compared
    // afterwards.
    V_DISPATCH(&arguments[1]) = sink.Get();

    ASSERT_EQ(Fire(PanelDocumentComplete, arguments, 2), S_OK);
    ASSERT_EQ(parent.Events().size(), 1u);
    const ReceivedEvent& event = parent.Events()[0];
    EXPECT_EQ(event.code, PanelDocumentComplete);
    EXPECT_EQ(event.from, static_cast<UINT_PTR>(StripId));
    EXPECT_EQ(event.document, sink.Get());
    EXPECT_EQ(event.address, address.Get());
}

TEST_F(EventSinkTest, CarriesTheParentsCancelAnswerBackThroughTheReference) {
    // flag starts as the opposite of the expected result so only a real write passes; for example,
    // cancel=true starts flag at VARIANT_FALSE and expects VARIANT_TRUE.
    for (bool cancel : {true, false}) {
        VARIANT value{}, arguments[7] = {};
        VARIANT_BOOL flag = cancel ? VARIANT_FALSE : VARIANT_TRUE;
        // Of the 7 slots, arguments[0] is the event's last argument (the cancel flag),
        // arguments[5] the address and arguments[6] the document.
        V_VT(&arguments[0]) = VT_BYREF | VT_BOOL;
        V_BOOLREF(&arguments[0]) = &flag;
        SetAddressArguments(arguments[5], value);
        V_VT(&arguments[6]) = VT_DISPATCH;
        V_DISPATCH(&arguments[6]) = sink.Get();
        parent.CancelNavigation(cancel);

        ASSERT_EQ(Fire(PanelBeforeNavigate, arguments, 7), S_OK);
        EXPECT_EQ(flag, cancel ? VARIANT_TRUE : VARIANT_FALSE);
        ASSERT_FALSE(parent.Events().empty());
        EXPECT_EQ(parent.Events().back().code, PanelBeforeNavigate);
        EXPECT_EQ(parent.Events().back().address, address.Get());
    }
}

// Every case must be refused before any notification is sent, so the parent's event list stays
// empty.
TEST_F(EventSinkTest, RefusesArgumentsTheEventDoesNotHave) {
    VARIANT value{};
    VARIANT_BOOL flag = VARIANT_FALSE;
    VARIANT byValue[7] = {}, nullReference[7] = {}, tooFew[1] = {};
    SetAddressArguments(byValue[5], value);
    // A by-value VT_BOOL gives the sink no writable flag, so the call is a type mismatch.
    V_VT(&byValue[0]) = VT_BOOL;
    V_VT(&nullReference[0]) = VT_BYREF | VT_BOOL;
    SetAddressArguments(tooFew[0], value);
    struct {
        DISPID member;
        VARIANT* arguments;
        UINT count;
        HRESULT answer;
    } const cases[] = {
        {PanelBeforeNavigate, byValue, 7, DISP_E_TYPEMISMATCH},
        {PanelBeforeNavigate, nullReference, 7, DISP_E_TYPEMISMATCH},
        {PanelBeforeNavigate, byValue, 6, DISP_E_BADPARAMCOUNT},
        {PanelDocumentComplete, tooFew, 1, DISP_E_BADPARAMCOUNT},
        {PanelDocumentComplete, nullptr, 2, E_INVALIDARG},
        {102, tooFew, 1, DISP_E_MEMBERNOTFOUND},
    };
    // The member id is streamed so a failing case can be told apart; byValue with count 6 shows
    // the count check runs before the type check.
    for (const auto& entry : cases)
        EXPECT_EQ(Fire(entry.member, entry.arguments, entry.count), entry.answer) << entry.member;
    EXPECT_TRUE(parent.Events().empty());
    EXPECT_EQ(flag, VARIANT_FALSE);
}

// Only IUnknown, IDispatch and PanelEventsInterface are answered; any other IID gets E_NOINTERFACE
// and a null out pointer.
TEST_F(EventSinkTest, AnswersForTheBrowserEventInterfaceOnly) {
    ComInterface<IUnknown> events;
    EXPECT_EQ(sink.Get()->QueryInterface(PanelEventsInterface,
                                         reinterpret_cast<void**>(events.Receive())),
              S_OK);
    EXPECT_TRUE(events);
    ComInterface<IUnknown> other;
    EXPECT_EQ(
        sink.Get()->QueryInterface(IID_IOleClientSite, reinterpret_cast<void**>(other.Receive())),
        E_NOINTERFACE);
    EXPECT_FALSE(other);
}

// AddressText follows one VT_BYREF|VT_VARIANT level, then reads either a BSTR or a by-reference
// BSTR.
TEST(AddressText, ReadsTheStringForms) {
    BString text(SysAllocString(L"about:blank"));
    BSTR textReference = text.Get();
    VARIANT plain{}, byReference{}, variantReference{}, number{};
    V_VT(&plain) = VT_BSTR;
    V_BSTR(&plain) = text.Get();
    V_VT(&byReference) = VT_BYREF | VT_BSTR;
    V_BSTRREF(&byReference) = &textReference;
    V_VT(&variantReference) = VT_BYREF | VT_VARIANT;
    V_VARIANTREF(&variantReference) = &plain;
    V_VT(&number) = VT_I4;
    // A number is no string form, so AddressText answers null, just as it does for a null variant.
    V_I4(&number) = 7;

    EXPECT_STREQ(AddressText(&plain), L"about:blank");
    EXPECT_STREQ(AddressText(&byReference), L"about:blank");
    EXPECT_STREQ(AddressText(&variantReference), L"about:blank");
    EXPECT_EQ(AddressText(&number), nullptr);
    EXPECT_EQ(AddressText(nullptr), nullptr);
}

} // namespace
