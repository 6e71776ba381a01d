#include "app/windows/console.h"

#include <windows.h>

#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

#include "ini/unique_handle_windows.h"

namespace command_line {
namespace {

// Whether a standard handle is one the process may write to: Windows gives a program of the
// graphical subsystem none (or one it cannot use) unless its output was redirected.
bool Usable(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return ::GetConsoleMode(handle, &mode) != 0;
}

std::wstring Utf16Of(std::string_view utf8) {
    if (utf8.empty()) {
        return {};
    }
    const int length = static_cast<int>(utf8.size());
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, text.data(), size);
    return text;
}

}  // namespace

// The console of the process that started this one, attached when first asked for.
class ConsoleStreams::ParentConsole {
public:
    // Its screen buffer; nothing when the parent has no console. A process attached to a
    // console already (Wine attaches a program of the graphical subsystem to its parent's
    // console itself) writes to that one.
    HANDLE Output() {
        if (!asked_) {
            asked_ = true;
            if (::AttachConsole(ATTACH_PARENT_PROCESS) != 0 ||
                ::GetLastError() == ERROR_ACCESS_DENIED) {
                output_.Reset(::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                            OPEN_EXISTING, 0, nullptr));
            }
        }
        return output_.Valid() ? output_.Get() : nullptr;
    }

private:
    bool asked_ = false;
    ini::UniqueHandle output_;
};

// A stream's bytes, held until it is flushed, then written where they go.
class ConsoleStreams::Output : public std::streambuf {
public:
    Output(DWORD standardHandle, ParentConsole& console)
        : standardHandle_(standardHandle), console_(console) {}
    ~Output() override { Write(pending_.size()); }

protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            pending_ += traits_type::to_char_type(c);
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        pending_.append(text, static_cast<std::size_t>(count));
        return count;
    }
    // Whole lines go out as they are made, as C gives them to a terminal; the rest with the
    // stream's end.
    int sync() override {
        const std::size_t lineEnd = pending_.rfind('\n');
        if (lineEnd != std::string::npos) {
            Write(lineEnd + 1);
        }
        return 0;
    }

private:
    // The handle the stream writes to, found the first time it writes.
    HANDLE Target() {
        if (!target_) {
            const HANDLE standard = ::GetStdHandle(standardHandle_);
            target_ = Usable(standard) ? standard : console_.Output();
        }
        return *target_;
    }

    // Writes the first count bytes held and lets them go; what cannot be written is lost, as
    // it would be to a closed stream.
    void Write(std::size_t count) {
        if (count == 0) {
            return;
        }
        const HANDLE target = Target();
        const std::string_view text(pending_.data(), count);
        if (target != nullptr && IsConsole(target)) {
            const std::wstring wide = Utf16Of(text);
            DWORD written = 0;
            ::WriteConsoleW(target, wide.data(), static_cast<DWORD>(wide.size()), &written,
                            nullptr);
        } else if (target != nullptr) {
            for (std::size_t done = 0; done < text.size();) {
                DWORD written = 0;
                const auto chunk = static_cast<DWORD>(text.size() - done);
                if (::WriteFile(target, text.data() + done, chunk, &written, nullptr) == 0 ||
                    written == 0) {
                    break;
                }
                done += written;
            }
        }
        pending_.erase(0, count);
    }

    DWORD standardHandle_;
    ParentConsole& console_;
    std::optional<HANDLE> target_;
    std::string pending_;
};

ConsoleStreams::ConsoleStreams()
    : console_(std::make_unique<ParentConsole>()),
      outBuffer_(std::make_unique<Output>(STD_OUTPUT_HANDLE, *console_)),
      errBuffer_(std::make_unique<Output>(STD_ERROR_HANDLE, *console_)),
      out_(outBuffer_.get()),
      err_(errBuffer_.get()) {
    // Each write reaches its buffer at once, which writes each line once it is ended: the two
    // streams keep the order of their lines on a console they share.
    out_ << std::unitbuf;
    err_ << std::unitbuf;
}

ConsoleStreams::~ConsoleStreams() {
    out_.flush();
    err_.flush();
}

}  // namespace command_line
