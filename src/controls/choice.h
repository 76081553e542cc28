// One item of a drop-down or list as a model gives it: the id it stands for
// and the text it shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CChoice {
    int32_t id = 0;
    std::string text;
    bool operator==(const CChoice&) const = default;
};

using CChoices = std::vector<CChoice>;
