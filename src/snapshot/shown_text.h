#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// `text` as a message may show it on a terminal: every control character (C0,
// DEL, and C1 as UTF-8 encodes it) written as \xHH, so that a crafted file
// name cannot move the cursor, retitle the window or hide the message. All
// else, other UTF-8 included, stays as it is.
[[nodiscard]] inline std::string Shown(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    const auto escape = [&shown](unsigned char byte) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned>(byte));
        shown += hex;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool c1 = byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (c1) {
            escape(byte);
            escape(static_cast<unsigned char>(text[++i]));
        } else if (byte < 0x20 || byte == 0x7F) {
            escape(byte);
        } else {
            shown += text[i];
        }
    }
    return shown;
}
