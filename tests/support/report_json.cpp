/*
 * Flattens nested records into a list and filters such lists by field values; with_field is
 * matching with a one-field object.
 */
#include "report_json.h"

namespace gaugetest {

Json parse_json(const std::string& text) { return Json::parse(text); }

namespace {
// Records are copied whole, so an entry in the flat list still carries its own "children".
void walk(const Json& list, std::vector<Json>& into) {
    for (const Json& item : list) {
        into.push_back(item);
        if (item.contains("children")) walk(item["children"], into);
    }
}
}  // namespace

std::vector<Json> flattened(const Json& tree) {
    std::vector<Json> records;
    walk(tree, records);
    return records;
}

std::vector<Json> with_field(const std::vector<Json>& records, const std::string& name, const Json& value) {
    return matching(records, Json{{name, value}});
}

std::vector<Json> matching(const std::vector<Json>& records, const Json& fields) {
    std::vector<Json> found;
    for (const Json& record : records) {
        bool all = true;
        // contains must come first, since operator[] on a const Json requires the key to exist.
        // With no fields given, every record matches.
        for (const auto& [name, value] : fields.items()) all = all && record.contains(name) && record[name] == value;
        if (all) found.push_back(record);
    }
    return found;
}

}  // namespace gaugetest
