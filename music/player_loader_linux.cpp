#include "music/player_loader_linux.h"

#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <mutex>
#include <system_error>

#include "text/one_line.h"

namespace music::player_loader {
namespace {

struct Loader {
    std::optional<std::filesystem::path> file;
    std::once_flag started;
    std::shared_future<const OvPlayerModule*> module;
};

Loader& TheLoader() {
    static Loader loader;
    return loader;
}

std::filesystem::path DefaultFile() {
    // Found from the program's own file, never from the current folder or the environment.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return program.parent_path() / OV_PLAYER_MODULE_DIR / kPlayerModuleFile;
}

}  // namespace

const OvPlayerModule* LoadModule(const std::filesystem::path& file) {
    // Each reason on one line, whatever the folder the program lies in is named.
    const std::string shownFile = text::OneLine(file.native());
    // A bare name would be looked for along the library path.
    if (!file.is_absolute()) {
        std::fprintf(stderr, "ostrevane-language: no tune: no player module at \"%s\"\n",
                     shownFile.c_str());
        return nullptr;
    }
    // The module stays loaded for the life of the process: its player plays until the end.
    void* const handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        std::fprintf(stderr, "ostrevane-language: no tune: %s\n", text::OneLine(dlerror()).c_str());
        return nullptr;
    }
    using Entry = const OvPlayerModule* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, kPlayerModuleEntry));
    const OvPlayerModule* const module = entry != nullptr ? entry() : nullptr;
    if (module == nullptr || module->version != kPlayerModuleVersion) {
        std::fprintf(stderr, "ostrevane-language: no tune: %s is not this program's player\n",
                     shownFile.c_str());
        dlclose(handle);
        return nullptr;
    }
    return module;
}

void UseModuleAt(const std::filesystem::path& file) {
    TheLoader().file = file;
}

void StartLoading() {
    Loader& loader = TheLoader();
    std::call_once(loader.started, [&loader] {
        const std::filesystem::path file = loader.file.value_or(DefaultFile());
        loader.module = std::async(std::launch::async, LoadModule, file).share();
    });
}

bool Loaded() {
    const auto& module = TheLoader().module;
    return module.valid() && module.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const OvPlayerModule* Module() {
    StartLoading();
    return TheLoader().module.get();
}

}  // namespace music::player_loader
