#include "RunTimeError.h"

namespace exprtree {

RangeError::RangeError() : RunTimeError("範囲チェックエラー") {}

OverflowError::OverflowError() : RunTimeError("整数のオーバーフロー") {}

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
