/*
 * Turns the attribution settings into fixed lowercase words, which the local attribution backend
 * writes into the fields of its start record.
 */
#include "platform/services/attribution_service.h"

namespace Platform {

const char* AttributionEnvironmentName(AttributionEnvironment environment) {
    return environment == AttributionEnvironment::Sandbox ? "sandbox" : "production";
}

const char* AttributionLogLevelName(AttributionLogLevel level) {
    switch (level) {
        case AttributionLogLevel::Verbose:
            return "verbose";
        case AttributionLogLevel::Debug:
            return "debug";
        case AttributionLogLevel::Info:
            return "info";
        case AttributionLogLevel::Warn:
            return "warn";
        case AttributionLogLevel::Error:
            return "error";
        case AttributionLogLevel::Assert:
            return "assert";
        case AttributionLogLevel::Suppress:
            return "suppress";
    }
    // Reached only by a value that matches no enumerator, such as a cast integer; it then reads
    // like the config's default level.
    return "info";
}

}  // namespace Platform
