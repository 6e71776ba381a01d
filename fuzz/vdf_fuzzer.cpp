// Arbitrary bytes as a KeyValues text: the reader never fails, and a tree it accepts, written
// back out with every token quoted, reads back as the same tree.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "locate/vdf_reader.h"

namespace {

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

void Write(const std::vector<locate::vdf::Node>& nodes, std::string& out) {
    for (const auto& node : nodes) {
        out += Quoted(node.key);
        if (node.block) {
            out += " {\n";
            Write(node.children, out);
            out += "}\n";
        } else {
            out += ' ' + Quoted(node.value) + '\n';
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)locate::vdf::LibraryFolderPaths(text);
    const auto tree = locate::vdf::Parse(text);
    if (!tree) {
        return 0;
    }
    std::string written;
    Write(*tree, written);
    if (locate::vdf::Parse(written) != tree) {
        std::fprintf(stderr, "written back, the tree reads differently:\n%s\n", written.c_str());
        std::abort();
    }
    return 0;
}
