// The control gallery on its own: with no arguments the platform draws it;
// with a skin file (and INI name) our skin manager draws it. A position may
// follow as "x y". It stays until closed.
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <string>

#include "skin/SkinManager.h"
#include "tests/skin/gallery/ControlGallery.h"

int wmain(int argc, wchar_t** argv) {
    INITCOMMONCONTROLSEX controls{sizeof(controls),
                                  ICC_WIN95_CLASSES | ICC_PROGRESS_CLASS | ICC_DATE_CLASSES};
    InitCommonControlsEx(&controls);
    int argument = 1;
    if (argc > 2 && std::wstring(argv[1]) == L"--skin") {
        if (!GetSkinManager()->ApplySkinFile(argv[2], argc > 3 ? argv[3] : L""))
            return 2;
        argument = 4;
    }
    const int x = argc > argument + 1 ? _wtoi(argv[argument]) : 0;
    const int y = argc > argument + 1 ? _wtoi(argv[argument + 1]) : 0;
    HWND gallery = CreateControlGallery(x, y);
    if (!gallery)
        return 1;
    MSG message{};
    while (IsWindow(gallery) && GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
