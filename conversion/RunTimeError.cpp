#include "RunTimeError.h"

namespace exprtree {

std::string_view MessageOf(RunTimeError error) {
    switch (error) {
    case RunTimeError::Range:
        return "範囲チェックエラー";
    case RunTimeError::Overflow:
        return "整数のオーバーフロー";
    case RunTimeError::None:
        break;
    }
    return {};
}

std::string_view NameOf(RunTimeError error) {
    switch (error) {
    case RunTimeError::Range:
        return "range";
    case RunTimeError::Overflow:
        return "overflow";
    case RunTimeError::None:
        break;
    }
    return {};
}

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    const bool endsInLowAscii =
        !text.empty() && static_cast<unsigned char>(text.back()) <= static_cast<unsigned char>('.');
    if (!text.empty() && !endsInLowAscii) {
        text += '.';
    }
    return text;
}

} // namespace exprtree
