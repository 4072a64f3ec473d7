#pragma once

#include <cstdint>
#include <string_view>

// One row of the t_shige table. The text fields are fixed arrays so that a row has the same
// size wherever it is kept; the setters are the only way text gets in, so the arrays always
// hold terminated, valid UTF-8.
struct DBModel {
    static constexpr size_t kTitleSize = 255;
    static constexpr size_t kUrlSize = 257;

    int32_t cid = 0;
    int32_t duration = 0;
    char title[kTitleSize] = {};
    char url[kUrlSize] = {};

    // Longer texts are cut at the last whole UTF-8 character that fits before the terminator.
    void setTitle(std::string_view text);
    void setUrl(std::string_view text);
};
