// One save and nothing else, for tracing its system calls: save_driver <settings file> <language>.
#include <cstdio>

#include "ini/ini_profile.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: save_driver <settings file> <language>\n", stderr);
        return 2;
    }
    return platform::WritePrivateProfileStringA("OV3_INIT", "Language", argv[2], argv[1]) > 0 ? 0
                                                                                              : 1;
}
