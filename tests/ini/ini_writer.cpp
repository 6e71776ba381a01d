// Saves a language into a settings file the way the program does, for tests that need the save to
// run as another user (under setpriv) or in a process they can kill.
//   ini_writer FILE VALUE           one save; prints "written" or "failed: <reason>"
//   ini_writer FILE VALUE --steps   also prints "<step> <mode of the temporary file>" per step
//                                   of the temporary copy (or "in place")
//   ini_writer FILE V1 V2 --loop    saves V1, V2, V1... forever; prints "started" after the first
//   ini_writer FILE --read          prints what the program's read of the language gives
#include <sys/stat.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "ini/ini_document.h"
#include "ini/ini_file.h"
#include "ini/ini_profile.h"

namespace {

std::optional<ini::WriteFailure> Save(const char* file, std::string_view value,
                                      const ini::SaveStepObserver& observer) {
    return ini::RewriteSettingsFile(
        file,
        [&](std::optional<std::string_view> content) -> ini::EditResult {
            return ini::WriteIniValue(content.value_or(""), "OV3_INIT", "Language", value);
        },
        observer);
}

// The steps that make the temporary copy, or that write in place; the looks at the file itself
// before and after its new bytes land are left out.
void PrintStep(std::string_view step, const std::filesystem::path& temporary) {
    if (step == "checked" || step == "landed") {
        return;
    }
    struct stat status {};
    if (::stat(temporary.c_str(), &status) == 0) {
        std::printf("%.*s %04o\n", static_cast<int>(step.size()), step.data(),
                    status.st_mode & 07777);
    } else {
        std::printf("%.*s missing\n", static_cast<int>(step.size()), step.data());
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view last = argc > 1 ? argv[argc - 1] : "";
    if (argc == 5 && last == "--loop") {
        for (unsigned round = 0;; ++round) {
            if (Save(argv[1], argv[2 + round % 2], {})) {
                return 1;
            }
            if (round == 0) {
                std::puts("started");
                std::fflush(stdout);
            }
        }
    }
    if (argc == 3 && last == "--read") {
        const std::optional<std::string> value =
            ini::ReadProfileValue("OV3_INIT", "Language", argv[1]);
        std::printf("%s\n", value.value_or("Language not found").c_str());
        return 0;
    }
    if (argc != 3 && !(argc == 4 && last == "--steps")) {
        std::fputs("usage: ini_writer FILE VALUE [--steps] | FILE V1 V2 --loop | FILE --read\n",
                   stderr);
        return 2;
    }
    const auto failure = Save(argv[1], argv[2], argc == 4 ? PrintStep : nullptr);
    if (failure) {
        std::printf("failed: %s\n", failure->reason.c_str());
        return 1;
    }
    std::puts("written");
    return 0;
}
