// Loads the stand-in host and the library as a host would, builds host arrays on
// built-in data, calls entry points and prints what they return.
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Demo.h"
#include "quillon_host.h"

int main()
{
    const char* path = std::getenv("KESTREL_LIBRARY");
    if (!path || !*path) path = KESTREL_LIBRARY_PATH;
    void* lib = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        std::fprintf(stderr, "cannot load %s: %s\n", path, dlerror());
        return 1;
    }
    std::printf("kestrel demonstration host (library %s)\n", path);
    auto& sections = demo::Sections();
    std::sort(sections.begin(), sections.end(),
              [](const demo::Section& a, const demo::Section& b) { return std::strcmp(a.name, b.name) < 0; });
    for (const demo::Section& s : sections) {
        std::printf("\n== %s ==\n", s.name);
        s.run(lib);
    }
    int ran = qhRunCleanups();
    std::printf("\nhost clean-up procedures run: %d\n", ran);
    dlclose(lib);
    return 0;
}
