// Writes the fixed physics scene's numbers from this native build (platform/physics/physics_probe.h)
// to the file named, or to the standard output, for the browser tests to compare with the page's.
#include <cstdio>

#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/physics/physics_probe.h"

int main(int argc, char** argv) {
    Platform::Log::SetEcho(false);
    Platform::HeadlessApp app;
    const std::string numbers = Platform::RunPhysicsProbe();
    FILE* out = argc > 1 ? std::fopen(argv[1], "w") : stdout;
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::fputs(numbers.c_str(), out);
    std::fputc('\n', out);
    return (argc > 1 ? std::fclose(out) : std::fflush(out)) == 0 ? 0 : 1;
}
