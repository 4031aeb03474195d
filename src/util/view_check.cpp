/*
 * Logs why a scene cannot be built, then ends the process.
 */
#include "util/view_check.h"

#include <cstdlib>

namespace Velmora {

void AbortSceneBuild(std::string_view reason) {
    Platform::Log::Error("The scene cannot be built: " + std::string(reason));
    std::abort();
}

}  // namespace Velmora
