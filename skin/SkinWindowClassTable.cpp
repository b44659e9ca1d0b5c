/*
 * Maps window class names to shared kind records whose factory makes the skin object for windows
 * of that class. Names are upper-cased, so lookups ignore case. The constructor fills the table
 * once, group by group: Kind builds one record per group, and AddClasses enters every name of the
 * group with that same record, so those names share one factory and one kind name. Find
 * upper-cases the asked name the same way and returns a raw pointer to the record, which the table
 * keeps alive through its shared_ptr.
 */
#include "skin/SkinWindowClassTable.h"

#include "skin/SkinUpperCase.h"
#include "skin/objects/SkinObjectButton.h"
#include "skin/objects/SkinObjectColoredControls.h"
#include "skin/objects/SkinObjectComboBox.h"
#include "skin/objects/SkinObjectDateTime.h"
#include "skin/objects/SkinObjectEdit.h"
#include "skin/objects/SkinObjectHeader.h"
#include "skin/objects/SkinObjectListView.h"
#include "skin/objects/SkinObjectMDIClient.h"
#include "skin/objects/SkinObjectMenu.h"
#include "skin/objects/SkinObjectProgress.h"
#include "skin/objects/SkinObjectScrollBar.h"
#include "skin/objects/SkinObjectSpin.h"
#include "skin/objects/SkinObjectTab.h"
#include "skin/objects/SkinObjectTrackBar.h"
#include "skin/objects/SkinObjectToolBar.h"

namespace {

// Each instantiation is a plain function with no captures, so it converts to the Factory pointer
// type.
template <typename Object> CXTPSkinObject* Create() {
    return new Object();
}

std::shared_ptr<CXTPSkinObjectClassInfo> Kind(const wchar_t* kindName,
                                              CXTPSkinObjectClassInfo::Factory factory) {
    return std::make_shared<CXTPSkinObjectClassInfo>(kindName, factory);
}

} // namespace

CXTPSkinObject* CXTPSkinObjectClassInfo::CreateObject() const {
    // A kind built with a null factory yields nullptr here, although Find still returns that kind.
    return m_factory ? m_factory() : nullptr;
}

CXTPSkinWindowClassTable::CXTPSkinWindowClassTable() {
    AddClasses({L"ComboBox", L"TComboBox"}, Kind(L"ComboBox", Create<CXTPSkinObjectComboBox>));
    AddClasses({L"Edit", L"TEdit", L"TMemo", L"TRichEditViewer"}, Kind(L"Edit", Create<CXTPSkinObjectEdit>));
    AddClasses({L"SysDateTimePick32"}, Kind(L"DateTime", Create<CXTPSkinObjectDateTime>));
    AddClasses({L"SysMonthCal32"}, Kind(L"MonthCal", Create<CXTPSkinObjectMonthCal>));
    AddClasses({L"ListBox", L"ComboLBox", L"TListBox"}, Kind(L"ListBox", Create<CXTPSkinObjectListBox>));
    AddClasses({L"ScrollBar", L"ATL:ScrollBar", L"TScrollBar"},
               Kind(L"ScrollBar", Create<CXTPSkinObjectScrollBar>));
    AddClasses({L"SysListView32", L"TListView"}, Kind(L"ListView", Create<CXTPSkinObjectListView>));
    AddClasses({L"SysHeader32"}, Kind(L"Header", Create<CXTPSkinObjectHeader>));
    AddClasses({L"msctls_statusbar32"}, Kind(L"StatusBar", Create<CXTPSkinObjectStatusBar>));
    AddClasses({L"SysTreeView32", L"TTreeView"}, Kind(L"TreeView", Create<CXTPSkinObjectTreeView>));
    AddClasses({L"msctls_progress32", L"TNewProgressBar", L"TProgressBar"},
               Kind(L"Progress", Create<CXTPSkinObjectProgress>));
    AddClasses({L"msctls_trackbar32", L"TTrackBar"},
               Kind(L"TrackBar", Create<CXTPSkinObjectTrackBar>));
    AddClasses({L"SysTabControl32", L"TTabControl"}, Kind(L"Tab", Create<CXTPSkinObjectTab>));
    AddClasses({L"MDIClient"}, Kind(L"MDIClient", Create<CXTPSkinObjectMDIClient>));
    AddClasses({L"msctls_updown32"}, Kind(L"Spin", Create<CXTPSkinObjectSpin>));
    AddClasses({L"ToolbarWindow32"}, Kind(L"ToolBar", Create<CXTPSkinObjectToolBar>));
    AddClasses({L"Button", L"TButton", L"TRadioButton", L"TCheckBox", L"TGroupBox"},
               Kind(L"Button", Create<CXTPSkinObjectButton>));
    // The program needs Windows 7 or later, so the systems whose menu windows
    // must stay unskinned (Windows 95 and NT 4.0) never run it.
    AddClasses({L"#32768"}, Kind(L"Menu", Create<CXTPSkinObjectMenu>));
    // SysPager is listed with a null factory so that Find tells it apart from an unlisted class:
    // it gets a kind named None, but CreateObject gives nullptr.
    AddClasses({L"SysPager"}, Kind(L"None", nullptr));
}

void CXTPSkinWindowClassTable::AddClasses(std::initializer_list<const wchar_t*> classNames,
                                          std::shared_ptr<CXTPSkinObjectClassInfo> kind) {
    // emplace leaves an existing key untouched, so a name already present keeps its first kind and
    // the new kind is dropped for that name.
    for (const wchar_t* name : classNames)
        m_classes.emplace(UpperCased(name), kind);
}

const CXTPSkinObjectClassInfo* CXTPSkinWindowClassTable::Find(const wchar_t* className) const {
    // A null name is looked up as the empty string, which finds nothing unless an empty name was
    // added.
    auto found = m_classes.find(UpperCased(className ? className : L""));
    return found == m_classes.end() ? nullptr : found->second.get();
}
