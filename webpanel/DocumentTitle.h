#pragma once

#include <optional>
#include <string>

class CExplorer1;

// The title of the document the strip's control shows; none when the control
// has no document or the document is not an HTML document.
std::optional<std::wstring> DocumentTitle(const CExplorer1& explorer);
