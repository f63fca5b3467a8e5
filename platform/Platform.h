// Stand-in for the platform services the library needs and this system lacks:
// bundles (loaded shared objects that carry an identifier), local time, the modal
// alert and the OS version query. Internal to the library.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kxplat {

// A bundle is a loaded shared object (or the main program) that exports the data
// symbol "QuillonBundleIdentifier" (a NUL-terminated string). The reference is the
// object's dynamic-loader handle.
typedef void* BundleRef;

extern const char kBundleIdentifierSymbol[];

BundleRef BundleWithIdentifier(const char* identifier);
std::vector<BundleRef> AllBundles();                   // in load order
const char* BundleIdentifier(BundleRef bundle);        // null when it has none
void* BundleFunction(BundleRef bundle, const char* name);  // only what the object itself defines
std::string BundleDescription(BundleRef bundle);

// Bundle identifiers, settable through the environment.
const char* BrokerIdentifier();      // KESTREL_BROKER_ID, default "org.quillon.broker"
const char* DevSystemIdentifier();   // KESTREL_DEVSYSTEM_ID, default "org.quillon.devsystem"
const char* RuntimeIdentifier();     // KESTREL_RUNTIME_ID, default "org.quillon.runtime"

struct LocalTime {
    int year, month, day, hour, minute;
    double seconds;
};
LocalTime CurrentLocalTime();

// Modal alert stand-in: one line through the log, then returns at once.
void DisplayAlert(const char* header, const char* message);
int AlertCount();

// System version whose hex digits spell the release (0x1039 for 10.3.9), read from
// KESTREL_SYSTEM_VERSION (hex, with or without 0x); default kDefaultSystemVersion.
constexpr uint32_t kDefaultSystemVersion = 0x1500;
uint32_t SystemVersion();

}  // namespace kxplat
