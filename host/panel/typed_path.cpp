#include "panel/typed_path.h"

namespace gaugehost {

std::filesystem::path file_in(const std::filesystem::path& folder, const std::string& name) {
    const std::string text = folder.string();
    if (text.empty()) return name;
    const char last = text.back();
    // A folder that ends in a separator, or a drive ("C:", its current folder), takes the
    // name as it is.
    if (last == '/' || last == '\\' || last == ':') return text + name;
    const auto separator = text.find_last_of("/\\");
    return text + (separator == std::string::npos ? '\\' : text[separator]) + name;
}

}  // namespace gaugehost
