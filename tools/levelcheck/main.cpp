// fenceline-levelcheck FILE...: prints what each level file holds and what
// is wrong with it. Exit status 0 when every file can be played, 1 when one
// can never be completed (or cannot be read), 2 without a file to check.
#include <cstdio>

#include "levels/level_check.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: fenceline-levelcheck FILE...\n", stderr);
        return 2;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const LevelCheck check = check_level_file(argv[i]);
        std::printf("%s\n", argv[i]);
        for (const std::string& line : check.lines)
            std::printf("  %s\n", line.c_str());
        if (!check.completable)
            status = 1;
    }
    return status;
}
