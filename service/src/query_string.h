#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scores {

struct QueryField {
    std::string key;
    std::string value;
};

// In a query "+" is a blank, as HTML forms send it; in a path it is itself.
enum class Plus { IsBlank, IsPlus };

// "%XY" becomes the byte XY; nullopt when a "%" is not followed by two hex digits, since such a
// field cannot be read the way its sender meant it.
std::optional<std::string> percentDecoded(std::string_view text, Plus plus = Plus::IsBlank);

// The fields of a query ("a=1&b=2"), in order, each key and value decoded; nullopt when any
// of them cannot be decoded. A field without "=" has an empty value.
std::optional<std::vector<QueryField>> parseQuery(std::string_view query);

}  // namespace scores
