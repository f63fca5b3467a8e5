// Reports which library mutexes the start-up object created at load and how often
// it asked the host, against the expectation given as four digits (gZEBMutex,
// gZEBMutex_86, gZEBMutex_2010, host queries).
#include <cstdio>
#include <cstring>

#include "JX/build/mac/Init/InitFini.h"
#include "quillon_host.h"

int main(int argc, char** argv)
{
    char have[8];
    std::snprintf(have, sizeof have, "%c%c%c%d", gZEBMutex ? '1' : '0', gZEBMutex_86 ? '1' : '0',
                  gZEBMutex_2010 ? '1' : '0', qhConfigQueryCount());
    std::printf("mutexes at load and host queries: %s\n", have);
    if (argc < 2 || std::strcmp(argv[1], have) != 0) {
        std::printf("expected %s\n", argc > 1 ? argv[1] : "?");
        return 1;
    }
    return 0;
}
