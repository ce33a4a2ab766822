#pragma once
#include <stdexcept>
#include <string>

namespace nrbf {

// A save file that is not a well-formed stream of the game's records; the text says why.
class FormatError final : public std::runtime_error {
public:
    explicit FormatError(const std::string& reason) : std::runtime_error(reason) {}
};

}  // namespace nrbf
