// A Windows program that plays the tune through the binding, a request for each line of its
// standard input, for the tests that listen to it on a sound server; it ends at the input's end.
//   play <source> <module> <flags>   prints PlayModule's result
//   volume <volume>                  SetPlayerVolume; prints "ok"
//   stop                             StopModule; prints "ok"
//   render <samples>                 prints the tune's first samples as the player renders them
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "music/song.h"
#include "music/uF_vb.h"
#include "resources/resource_index.h"

namespace {

void Render(std::size_t count) {
    auto song = music::Song::Load(resources::FindOwnResource(win32::kTypeRcData, 1).value());
    std::vector<std::int16_t> samples(count);
    song->Render(samples);
    for (std::int16_t sample : samples) {
        std::cout << sample << ' ';
    }
    std::cout << '\n';
}

}  // namespace

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        if (verb == "play") {
            std::int32_t source = 0;
            std::intptr_t module = 0;
            std::int32_t flags = 0;
            words >> source >> module >> flags;
            std::cout << uF_vb::PlayModule(source, module, flags) << std::endl;
        } else if (verb == "volume") {
            std::int32_t volume = 0;
            words >> volume;
            uF_vb::SetPlayerVolume(volume);
            std::cout << "ok" << std::endl;
        } else if (verb == "stop") {
            uF_vb::StopModule();
            std::cout << "ok" << std::endl;
        } else if (verb == "render") {
            std::size_t count = 0;
            words >> count;
            Render(count);
            std::cout.flush();
        } else {
            std::cout << "unknown: " << verb << std::endl;
        }
    }
}
