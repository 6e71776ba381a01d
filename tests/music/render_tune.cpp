// Renders an XM module to a 16-bit stereo WAV file, so that the tune can be heard or measured
// with sox: render_tune <module.xm> <seconds> <out.wav>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "music/song.h"

namespace {

// Puts out the lowest byte first by shifting, so the file is little-endian whatever the host's
// byte order: 0x1234 in 2 bytes goes out as 34 12.
void PutLe(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

void WriteWav(const char* path, const std::vector<std::int16_t>& samples) {
    std::ofstream out(path, std::ios::binary);
    const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
    const std::uint32_t rate = music::Song::kRate;
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8 bytes: of the 44 header bytes 36 remain, plus the
    // samples.
    PutLe(out, 36 + data_bytes, 4);
    out.write("WAVEfmt ", 8);
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, 2, 2);  // stereo
    PutLe(out, rate, 4);
    // Bytes per second: a stereo frame is two 2-byte samples, hence the 4 here and in the block
    // size that follows.
    PutLe(out, rate * 4, 4);
    PutLe(out, 4, 2);
    PutLe(out, 16, 2);
    out.write("data", 4);
    PutLe(out, data_bytes, 4);
    for (std::int16_t sample : samples) {
        // Going through the unsigned type keeps the bit pattern without sign extension: -2 is
        // written as FE FF.
        PutLe(out, static_cast<std::uint16_t>(sample), 2);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <module.xm> <seconds> <out.wav>\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::optional<music::Song> song = music::Song::Load(bytes);
    if (!song) {
        std::fprintf(stderr, "%s: not a module the player reads\n", argv[1]);
        return 1;
    }
    // Doubling after the cast keeps the count even, so a fractional length never splits a left and
    // right pair.
    std::vector<std::int16_t> samples(
        static_cast<std::size_t>(std::atof(argv[2]) * music::Song::kRate) * 2);
    song->Render(samples);
    WriteWav(argv[3], samples);
    std::printf("%s: one pass lasts %d ms\n", argv[1], song->LengthMs());
    return 0;
}
