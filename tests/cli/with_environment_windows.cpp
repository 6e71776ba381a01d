// with_environment.exe [--without-standard-handles] [NAME=VALUE | NAME]... -- <program>
//                      [<argument>...]:
// runs a program with those variables set (NAME=VALUE) or unset (NAME) in its environment, its
// standard handles this program's (none with --without-standard-handles, as Windows starts a
// program of the graphical subsystem from a console), waits for it and gives back its exit
// code. Wine sets APPDATA and the like itself for every program it starts, whatever the Unix
// environment holds; a test that needs its own values starts the program through this one.
#include <windows.h>

#include <string>
#include <string_view>

#include "ini/unique_handle_windows.h"

namespace {

// An argument quoted so that CommandLineToArgvW, and the C runtime, read it back as it is.
std::wstring Quoted(std::wstring_view argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring_view::npos) {
        return std::wstring(argument);
    }
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote escaped; others stand alone.
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        quoted += c;
        backslashes = 0;
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

// Sets or unsets the variable an argument before "--" names.
void Apply(std::wstring_view assignment) {
    const std::size_t equals = assignment.find(L'=');
    const std::wstring name(assignment.substr(0, equals));
    if (equals == std::wstring_view::npos) {
        ::SetEnvironmentVariableW(name.c_str(), nullptr);
    } else {
        ::SetEnvironmentVariableW(name.c_str(),
                                  std::wstring(assignment.substr(equals + 1)).c_str());
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    int program = 1;
    const bool handles = !(argc > 1 && std::wstring_view(argv[1]) == L"--without-standard-handles");
    program += handles ? 0 : 1;
    for (; program < argc && std::wstring_view(argv[program]) != L"--"; ++program) {
        Apply(argv[program]);
    }
    if (++program >= argc) {
        return 125;
    }
    std::wstring commandLine;
    for (int i = program; i < argc; ++i) {
        commandLine += (i > program ? L" " : L"") + Quoted(argv[i]);
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    if (handles) {
        startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
        startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    }
    PROCESS_INFORMATION process{};
    if (::CreateProcessW(argv[program], commandLine.data(), nullptr, nullptr, handles, 0, nullptr,
                         nullptr, &startup, &process) == 0) {
        return 126;
    }
    const ini::UniqueHandle processHandle(process.hProcess);
    const ini::UniqueHandle threadHandle(process.hThread);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(process.hProcess, &code);
    return static_cast<int>(code);
}
