// The program: with a verb (--get, --set, --list-games, --help, --version) it answers on the
// command line and needs neither a display nor sound; without one it opens the window.
#include <malloc.h>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/headless_verbs.h"
#include "app/module1.h"

int main(int argc, char** argv) {
    // One malloc arena for all threads. A thread that allocates otherwise gets an arena of its
    // own, whose free space serves no other thread: the font warm-up leaves about 110 KiB free
    // among the configuration it loads, and it is held for as long as the program runs. The
    // program's threads allocate seldom, so they hardly ever wait for one another.
    mallopt(M_ARENA_MAX, 1);
    // Free memory at the top of the heap goes back to the system once 64 KiB of it are free, all
    // but 16 KiB, where malloc would keep up to 128 KiB. The last steps of start-up, loading the
    // tune among them, leave such a stretch free, and the window's steady frames neither grow nor
    // shrink the heap again: what is kept then stays the process's for as long as it runs.
    mallopt(M_TOP_PAD, 16 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024);
    // The arguments as their bytes: a folder's name need not be UTF-8.
    const std::vector<std::string> arguments(argv, argv + argc);
    const command_line::CommandLine commandLine = command_line::Parse(arguments);
    if (commandLine.Headless()) {
        return headless_verbs::Run(commandLine, std::cout, std::cerr);
    }
    const std::optional<StartOptions> options =
        headless_verbs::WindowStartOptions(commandLine, std::cerr);
    if (!options) {
        return command_line::kExitUsage;
    }
    return Module1::Main(argc, argv, *options);
}
