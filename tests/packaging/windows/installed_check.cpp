// installed_check.exe <what> [<path>]: what Windows itself reads of an installed program, for
// the setup program's test to compare, as lines of name=value on standard output:
//   folders           the programs folder and the all-users Start menu programs folder
//   version <file>    the file's version information (the fixed versions and the texts of its
//                     first translation) and the sizes of its first icon group
//   shortcut <link>   the file a shortcut (.lnk) starts
// Exits with 1 when the file holds no such thing, 2 on a wrong command line.
#include <objbase.h>
#include <shlobj.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "widgets/windows/wide_text.h"

namespace {

struct FreeModule {
    void operator()(HMODULE module) const { ::FreeLibrary(module); }
};
using ModuleHandle = std::unique_ptr<std::remove_pointer_t<HMODULE>, FreeModule>;

struct ReleaseObject {
    void operator()(IUnknown* object) const { object->Release(); }
};
template <typename Interface>
using ComPointer = std::unique_ptr<Interface, ReleaseObject>;

// COM on this thread, for as long as it lives.
class ComApartment {
public:
    ComApartment() : started_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComApartment() {
        if (started_) {
            ::CoUninitialize();
        }
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    bool Started() const { return started_; }

private:
    bool started_;
};

void Print(const char* name, const std::wstring& value) {
    std::printf("%s=%s\n", name, widgets::Utf8Text(value).c_str());
}

std::wstring KnownFolder(const KNOWNFOLDERID& id) {
    PWSTR path = nullptr;
    std::wstring result;
    if (SUCCEEDED(::SHGetKnownFolderPath(id, 0, nullptr, &path))) {
        result = path;
    }
    ::CoTaskMemFree(path);
    return result;
}

int Folders() {
    Print("ProgramFiles", KnownFolder(FOLDERID_ProgramFiles));
    Print("CommonPrograms", KnownFolder(FOLDERID_CommonPrograms));
    return 0;
}

std::wstring Dotted(DWORD high, DWORD low) {
    return std::to_wstring(HIWORD(high)) + L"." + std::to_wstring(LOWORD(high)) + L"." +
           std::to_wstring(HIWORD(low)) + L"." + std::to_wstring(LOWORD(low));
}

// The sizes of the images of the file's first icon group, in the group's order.
std::wstring IconSizes(const wchar_t* file) {
    const ModuleHandle module(
        ::LoadLibraryExW(file, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    if (module == nullptr) {
        return {};
    }
    HRSRC group = nullptr;
    ::EnumResourceNamesW(
        module.get(), RT_GROUP_ICON,
        [](HMODULE from, LPCWSTR type, LPWSTR name, LONG_PTR found) {
            *reinterpret_cast<HRSRC*>(found) = ::FindResourceW(from, name, type);
            return FALSE;
        },
        reinterpret_cast<LONG_PTR>(&group));
    if (group == nullptr) {
        return {};
    }
    // A group: reserved, type and count (three WORDs), then 14 bytes for each image, which start
    // with its width and height (0 for 256).
    const auto* bytes =
        static_cast<const BYTE*>(::LockResource(::LoadResource(module.get(), group)));
    const DWORD size = ::SizeofResource(module.get(), group);
    if (bytes == nullptr || size < 6) {
        return {};
    }
    const unsigned count = bytes[4] | (bytes[5] << 8);
    std::wstring sizes;
    for (unsigned i = 0; i < count && 6 + 14 * (i + 1) <= size; ++i) {
        const unsigned width = bytes[6 + 14 * i];
        sizes += (i > 0 ? L" " : L"") + std::to_wstring(width == 0 ? 256 : width);
    }
    return sizes;
}

int Version(const wchar_t* file) {
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(file, &ignored);
    std::vector<BYTE> info(size);
    if (size == 0 || !::GetFileVersionInfoW(file, 0, size, info.data())) {
        return 1;
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (!::VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) ||
        length < sizeof *fixed) {
        return 1;
    }
    Print("FixedFileVersion", Dotted(fixed->dwFileVersionMS, fixed->dwFileVersionLS));
    Print("FixedProductVersion", Dotted(fixed->dwProductVersionMS, fixed->dwProductVersionLS));
    struct Translation {
        WORD language;
        WORD codePage;
    }* translation = nullptr;
    if (!::VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                          reinterpret_cast<void**>(&translation), &length) ||
        length < sizeof *translation) {
        return 1;
    }
    wchar_t block[32];
    std::swprintf(block, 32, L"\\StringFileInfo\\%04x%04x\\", translation->language,
                  translation->codePage);
    for (const char* name : {"CompanyName", "FileDescription", "FileVersion", "LegalCopyright",
                             "ProductName", "ProductVersion"}) {
        const std::wstring query = block + std::wstring(name, name + std::strlen(name));
        wchar_t* text = nullptr;
        if (::VerQueryValueW(info.data(), query.c_str(), reinterpret_cast<void**>(&text),
                             &length) &&
            length > 0) {
            Print(name, text);
        }
    }
    Print("IconSizes", IconSizes(file));
    return 0;
}

int Shortcut(const wchar_t* file) {
    const ComApartment apartment;
    IShellLinkW* created = nullptr;
    if (!apartment.Started() ||
        FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  reinterpret_cast<void**>(&created)))) {
        return 1;
    }
    const ComPointer<IShellLinkW> link(created);
    IPersistFile* queried = nullptr;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&queried)))) {
        return 1;
    }
    const ComPointer<IPersistFile> stored(queried);
    wchar_t target[MAX_PATH] = {};
    if (FAILED(stored->Load(file, STGM_READ)) ||
        FAILED(link->GetPath(target, MAX_PATH, nullptr, 0))) {
        return 1;
    }
    Print("Target", target);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring what = argc > 1 ? argv[1] : L"";
    if (what == L"folders" && argc == 2) {
        return Folders();
    }
    if (what == L"version" && argc == 3) {
        return Version(argv[2]);
    }
    if (what == L"shortcut" && argc == 3) {
        return Shortcut(argv[2]);
    }
    std::fputs("usage: installed_check.exe folders | version <file> | shortcut <link>\n", stderr);
    return 2;
}
