// The demonstration host: sections register themselves and run in name order.
#pragma once
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace demo {

struct Section {
    const char* name;
    void (*run)(void* library);
};

inline std::vector<Section>& Sections()
{
    static std::vector<Section> all;
    return all;
}

struct Register {
    Register(const char* name, void (*run)(void*)) { Sections().push_back({name, run}); }
};

// Looks up an entry point the way a host does: by name, in the loaded library.
template <class F>
F Entry(void* library, const char* name)
{
    void* p = dlsym(library, name);
    if (!p) {
        std::fprintf(stderr, "entry point %s not found\n", name);
        std::exit(1);
    }
    return reinterpret_cast<F>(p);
}

}  // namespace demo

#define DEMO_SECTION(order_name, fn) static demo::Register demo_section_##fn(order_name, fn)
