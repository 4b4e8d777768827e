#include "panel/typed_path.h"
#include "base/utf8_path.h"

namespace gaugehost {

std::filesystem::path file_in(const std::filesystem::path& folder, const std::string& name) {
    const std::string text = panelhost::utf8_text(folder);
    if (text.empty()) return panelhost::utf8_path(name);
    const char last = text.back();
    // A folder that ends in a separator, or a drive ("C:", its current folder), takes the
    // name as it is.
    if (last == '/' || last == '\\' || last == ':') return panelhost::utf8_path(text + name);
    const auto separator = text.find_last_of("/\\");
    return panelhost::utf8_path(text + (separator == std::string::npos ? '\\' : text[separator]) + name);
}

}  // namespace gaugehost
