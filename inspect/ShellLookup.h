#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "catalog/ServiceEntry.h"

// The search engine the lookup commands send the user to. Any engine whose
// query address is host + "/search?q=" + text serves; this one answers the
// query without a scheme, so the shell's scheme guess reaches it too.
inline constexpr std::wstring_view SearchEngineHost = L"www.bing.com";

// The web search for a service: host, "/search?q=", the program name as it
// stands (no percent-encoding) and " Windows Service". With the scheme for the
// list's double click, without it for the button and the menu command.
std::wstring SearchAddress(std::wstring_view programName, bool withScheme);

// The text with its environment strings expanded, bounded to TextBufferLength.
std::wstring ExpandEnvironment(const std::wstring& text);

// The folder that holds a program path: the text before its last backslash
// (a file in a drive's root gives the bare drive). None when there is no backslash.
std::optional<std::wstring> FolderOfPath(std::wstring_view path);

// Asks the shell to open a web address, file or folder with its default handler.
void OpenWithShell(const std::wstring& target);

// Asks the shell for the property sheet of a file.
void ShowFileProperties(const std::wstring& path);
