#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The program's texts are UTF-8; Windows' wide functions take UTF-16.
namespace widgets {

// UTF-8 as UTF-16; each byte that does not begin a well-formed sequence becomes U+FFFD.
std::wstring WideText(std::string_view utf8);

// UTF-16 as UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf8Text(std::wstring_view wide);

// A window's text, as the window holds it.
std::wstring WideWindowText(HWND window);

}  // namespace widgets
