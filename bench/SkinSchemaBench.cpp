// Reading a real skin: opening Wine's light style and parsing its INI text,
// against the floor of just reading the text's lines; then looking up every
// stored property through the theme classes, against the platform's own
// visual-styles engine answering the same lookups from the same style.
#include <windows.h>

#include <uxtheme.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "skin/SkinManagerClass.h"
#include "tests/skin/PlatformThemeData.h"
#include "tests/skin/SkinFixture.h"

namespace {

const wchar_t LightStylePath[] = L"C:\\windows\\resources\\themes\\light\\light.msstyles";
// With seven runs, MedianOf returns the sorted element at index 3.
constexpr int Runs = 7;

double Milliseconds(const std::function<void()>& work) {
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    work();
    QueryPerformanceCounter(&end);
    return 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

double MedianOf(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Times the same work Runs times and keeps the middle time.
double Median(const std::function<void()>& work) {
    std::vector<double> times;
    for (int run = 0; run < Runs; ++run)
        times.push_back(Milliseconds(work));
    return MedianOf(std::move(times));
}

// The ratio is ours / theirs, so a value above 1 means this code is slower than the reference.
void Report(const char* what, double ours, const char* reference, double theirs) {
    std::printf("%-44s %9.3f ms   %-34s %9.3f ms   ratio %.2f\n", what, ours, reference, theirs,
                ours / theirs);
}

// One stored property. The class name lets both paths find it, and the kind selects which getter
// reads it.
struct Lookup {
    std::wstring className;
    CXTPSkinManagerSchema::PropertyAddress address;
    SkinPropertyKind kind;
};

// FindProperty is consulted only to learn each property's kind. ClassNameOf turns the class code
// into the name that FindThemeClass and OpenThemeData both accept.
std::vector<Lookup> StoredLookups(const CXTPSkinManagerSchema& schema) {
    std::vector<Lookup> lookups;
    for (const auto& address : schema.GetStoredProperties()) {
        const auto* property = schema.FindProperty(address.classCode, address.partCode,
                                                   address.stateCode, address.propertyId);
        lookups.push_back(
            {CXTPSkinManagerSchema::ClassNameOf(address.classCode), address, property->GetKind()});
    }
    return lookups;
}

// Every result is folded into sink so the reads have an observable effect. Strings add their
// length, rects their right edge and positions their x. Kinds not listed add nothing.
long long ReadThroughClasses(SkinFixture& skin, const std::vector<Lookup>& lookups) {
    long long sink = 0;
    for (const Lookup& lookup : lookups) {
        CXTPSkinManagerClass* themeClass = skin.FindThemeClass(lookup.className.c_str());
        const int part = lookup.address.partCode, state = lookup.address.stateCode;
        const int id = lookup.address.propertyId;
        switch (lookup.kind) {
        case SkinPropertyKind::String:
            sink += static_cast<long long>(themeClass->GetThemeString(part, state, id, L"").size());
            break;
        case SkinPropertyKind::Int:
            sink += themeClass->GetThemeInt(part, state, id, 0);
            break;
        case SkinPropertyKind::Bool:
            sink += themeClass->GetThemeBool(part, state, id, 0);
            break;
        case SkinPropertyKind::Color:
            sink += themeClass->GetThemeColor(part, state, id, 0);
            break;
        case SkinPropertyKind::Rect:
            sink += themeClass->GetThemeRect(part, state, id, RECT{}).right;
            break;
        case SkinPropertyKind::Position:
            sink += themeClass->GetThemePosition(part, state, id, POINT{}).x;
            break;
        case SkinPropertyKind::Enum:
            sink += themeClass->GetThemeEnumValue(part, state, id, 0);
            break;
        case SkinPropertyKind::Font: {
            LOGFONTW font{};
            // Fonts are read through the schema by class code, not through the class object.
            skin.GetSchema()->GetFontValue(themeClass->GetClassCode(), part, state, id, font);
            sink += font.lfHeight;
            break;
        }
        default:
            break;
        }
    }
    return sink;
}

// The map keeps one theme handle per class name. operator[] default-constructs an entry for a new
// name, and the !owned test then opens it. As a result, only the first pass over the lookups pays
// for OpenThemeData.
long long ReadThroughPlatform(std::map<std::wstring, PlatformThemeData>& themes,
                              const std::vector<Lookup>& lookups) {
    long long sink = 0;
    for (const Lookup& lookup : lookups) {
        PlatformThemeData& owned = themes[lookup.className];
        if (!owned)
            owned.Reset(OpenThemeData(nullptr, lookup.className.c_str()));
        const HTHEME theme = owned.Get();
        const int part = lookup.address.partCode, state = lookup.address.stateCode;
        const int id = lookup.address.propertyId;
        switch (lookup.kind) {
        case SkinPropertyKind::String: {
            wchar_t text[MAX_PATH] = {};
            GetThemeString(theme, part, state, id, text, MAX_PATH);
            // Adds the first character's code, which is 0 for an empty or unread string.
            sink += text[0];
            break;
        }
        case SkinPropertyKind::Int: {
            int value = 0;
            GetThemeInt(theme, part, state, id, &value);
            sink += value;
            break;
        }
        case SkinPropertyKind::Bool: {
            BOOL value = FALSE;
            GetThemeBool(theme, part, state, id, &value);
            sink += value;
            break;
        }
        case SkinPropertyKind::Color: {
            COLORREF value = 0;
            GetThemeColor(theme, part, state, id, &value);
            sink += value;
            break;
        }
        case SkinPropertyKind::Rect: {
            RECT value{};
            GetThemeRect(theme, part, state, id, &value);
            sink += value.right;
            break;
        }
        case SkinPropertyKind::Position: {
            POINT value{};
            GetThemePosition(theme, part, state, id, &value);
            sink += value.x;
            break;
        }
        case SkinPropertyKind::Enum: {
            int value = 0;
            GetThemeEnumValue(theme, part, state, id, &value);
            sink += value;
            break;
        }
        case SkinPropertyKind::Font: {
            LOGFONTW font{};
            // No device context is passed, so the font comes back unscaled for any display.
            GetThemeFont(theme, nullptr, part, state, id, &font);
            sink += font.lfHeight;
            break;
        }
        default:
            break;
        }
    }
    return sink;
}

} // namespace

int main() {
    SkinFixture skin;
    // This first load only provides the schema for StoredLookups. The timed loads below repeat it.
    if (!skin.LoadSkin(LightStylePath, L"Blue.ini")) {
        std::printf("cannot open %ls\n", LightStylePath);
        return 1;
    }
    const std::vector<Lookup> lookups = StoredLookups(*skin.GetSchema());
    std::printf("light.msstyles: %zu stored properties\n", lookups.size());

    double parse = Median([&] { skin.LoadSkin(LightStylePath, L"Blue.ini"); });
    // The floor opens the same file and reads every line, discarding each one.
    double lines = Median([] {
        CXTPSkinManagerResourceFile file;
        file.Open(LightStylePath, L"Blue.ini");
        std::wstring line;
        while (file.ReadString(line)) {
        }
    });
    Report("open and parse (schema)", parse, "open and read lines only", lines);

    // A first read fills the class caches; the skin is reloaded before each.
    long long sink = 0;
    std::vector<double> firstReads;
    for (int run = 0; run < Runs; ++run) {
        // The reload happens outside the timed part, so each timed read starts with empty class
        // caches.
        skin.LoadSkin(LightStylePath, L"Blue.ini");
        firstReads.push_back(Milliseconds([&] { sink += ReadThroughClasses(skin, lookups); }));
    }
    double coldLookups = MedianOf(std::move(firstReads));
    // Runs after the last cold read, with the caches already filled.
    double warmLookups = Median([&] { sink += ReadThroughClasses(skin, lookups); });

    std::map<std::wstring, PlatformThemeData> themes;
    // Measured once, not as a median, because only the first pass opens theme handles. The map is
    // kept, so the median below measures repeated lookups.
    double platformFirst = Milliseconds([&] { sink += ReadThroughPlatform(themes, lookups); });
    double platform = Median([&] { sink += ReadThroughPlatform(themes, lookups); });

    Report("every stored property, first read", coldLookups, "uxtheme, first read", platformFirst);
    Report("every stored property, cached", warmLookups, "uxtheme, repeated", platform);
    // Printing the checksum keeps every read result in use.
    std::printf("(checksum %lld)\n", sink);
    return 0;
}
