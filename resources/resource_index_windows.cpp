// The program's own resources on Windows, looked up in the executable's resource section (see
// program.rc): texts are matched without regard to case, as Windows does.
#include "resources/resource_index.h"

#include <windows.h>

#include <string>
#include <variant>

#include "text/utf16_text.h"

namespace resources {
namespace {

// A type or name as FindResourceW takes it: a number, or the text in UTF-16.
class WideId {
public:
    explicit WideId(const win32::ResourceId& id) {
        if (const int* number = std::get_if<int>(&id)) {
            number_ = *number;
        } else {
            const std::u16string text = text::Utf8ToUtf16(std::get<std::string_view>(id));
            text_.assign(text.begin(), text.end());
        }
    }

    const wchar_t* Get() const { return number_ ? MAKEINTRESOURCEW(*number_) : text_.c_str(); }

private:
    std::optional<int> number_;
    std::wstring text_;
};

}  // namespace

std::optional<std::span<const std::uint8_t>> FindOwnResource(const win32::ResourceId& type,
                                                             const win32::ResourceId& name) {
    const WideId wideType(type);
    const WideId wideName(name);
    HRSRC found = ::FindResourceW(nullptr, wideName.Get(), wideType.Get());
    if (found == nullptr) {
        return std::nullopt;
    }
    // A loaded resource stays where it lies in the executable's image for as long as the
    // process runs; nothing is to be freed.
    const void* bytes = ::LockResource(::LoadResource(nullptr, found));
    if (bytes == nullptr) {
        return std::nullopt;
    }
    return std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(bytes),
                                         ::SizeofResource(nullptr, found));
}

}  // namespace resources
