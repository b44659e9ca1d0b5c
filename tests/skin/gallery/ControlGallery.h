#pragma once

#include <windows.h>

#include <vector>

// One of each control the skin draws, at fixed places in a plain top-level
// window, so that a skinned gallery and the platform's own can be compared
// control by control.
enum GalleryControlId : int {
    GalleryPush = 100,
    GalleryDefaultPush,
    GalleryDisabledPush,
    GalleryCheckBox,
    GalleryCheckedBox,
    GalleryDisabledCheckedBox,
    GalleryIndeterminateBox,
    GalleryRadio,
    GalleryCheckedRadio,
    GalleryGroupBox,
    GalleryRightGroupBox,
    GalleryEdit,
    GalleryReadOnlyEdit,
    GalleryProgress,
    GalleryMarquee,
    GalleryListView,
    GalleryOwnerDrawn,
    GalleryListBox,
    GalleryScrollBar,
    GalleryComboBox,
    GalleryTab,
    GalleryTrackBar,
    GalleryVerticalTrackBar,
    GalleryToolBar,
    GalleryDatePicker,
    GalleryNoneDatePicker,
    GallerySpinBuddy,
    GallerySpin,
};

struct GalleryControl {
    int id;
    const char* name;
};

// Every control of the gallery, in creation order.
const std::vector<GalleryControl>& GalleryControls();

constexpr wchar_t GalleryWindowTitle[] = L"Control gallery";

// The gallery's window, shown at the given screen position; its controls are
// found by id (GetDlgItem).
HWND CreateControlGallery(int x, int y);
