#pragma once

#include <optional>
#include <string>

namespace qtest {

// The reason in the program's failure line for the step `label`,
// "Error in CSDL::<label> : <reason>" followed by `end`, when `text` is that
// line and nothing else; none when it is not, or when the reason is blank or
// spans lines. The reason is SDL's own text, whose words change between SDL
// releases, so callers check that there is one rather than what it says.
[[nodiscard]] inline std::optional<std::string> FailureReason(const std::string& text, const std::string& label,
                                                              const std::string& end = "\n")
{
    const std::string start = "Error in CSDL::" + label + " : ";
    if (text.size() < start.size() + end.size() || text.compare(0, start.size(), start) != 0 ||
        text.compare(text.size() - end.size(), end.size(), end) != 0)
        return std::nullopt;
    std::string reason = text.substr(start.size(), text.size() - start.size() - end.size());
    if (reason.find_first_not_of(' ') == std::string::npos || reason.find_first_of("\r\n") != std::string::npos)
        return std::nullopt;
    return reason;
}

}  // namespace qtest
