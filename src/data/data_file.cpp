#include "data/data_file.h"

namespace Velmora {

bool DataFail(std::string_view file, const std::string& field, std::string_view reason) {
    Platform::Log::Error(std::string(file) + ": " + field + ": " + std::string(reason));
    return false;
}

}  // namespace Velmora
