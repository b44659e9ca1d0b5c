/*
 * Forwards the web panel's notifications to the panel helpers; after each finished document a page
 * may be navigated to next.
 */
#include "app/ServiceManagerDlg.h"
#include "webpanel/BrowserEvents.h"
#include "webpanel/DocumentTitle.h"
#include "webpanel/FirstDocument.h"
#include "webpanel/LinkHandOff.h"

void CServiceManagerDlg::OnPanelDocumentComplete(NMHDR*, LRESULT* result) {
    *result = 0;
    // The title is read only if PageAfterFinishedDocument calls the lambda, and m_pageChecked
    // carries its state across calls.
    std::optional<std::wstring> page =
        PageAfterFinishedDocument(m_pageChecked, [this] { return DocumentTitle(m_explorer); });
    if (page)
        m_explorer.Navigate(page->c_str());
}

void CServiceManagerDlg::OnPanelBeforeNavigate(NMHDR* header, LRESULT* result) {
    *result = 0;
    AnswerBeforeNavigate(*reinterpret_cast<BeforeNavigateNotify*>(header));
}
