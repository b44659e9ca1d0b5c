#pragma once

#include <string>
#include <vector>

#include "app/ResourceIds.h"
#include "control/ServiceDependencies.h"
#include "framework/Dialog.h"

// Lists what one service needs and what needs it, each service with its
// display name and its current state. The lists are read before the dialog
// opens; Close or Escape ends it.
class CDependenciesDlg : public CDialog {
public:
    CDependenciesDlg(HWND parent, std::wstring displayName, std::vector<DependencyService> needed,
                     std::vector<DependencyService> needing);

protected:
    BOOL OnInitDialog() override;

private:
    void FillList(int controlId, const std::vector<DependencyService>& services) const;

    std::wstring m_displayName;
    std::vector<DependencyService> m_needed;
    std::vector<DependencyService> m_needing;
};
